// The window tests need one Qt application for the whole run; the test
// environment chooses the platform (offscreen in CI).

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {
class QtApplication : public ::testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[12] = "window_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};
const auto* const application = ::testing::AddGlobalTestEnvironment(new QtApplication);
}  // namespace
