// Programs that link the component unit run its start-up before any test,
// as an application's start-up code would.

#include <gtest/gtest.h>

#include "quelt/QueltDataEntry.h"

namespace {
class UnitStartup : public ::testing::Environment {
public:
    void SetUp() override { quelt::QueltDataEntryStartup(); }
    void TearDown() override { quelt::QueltDataEntryShutdown(); }
};
const auto* const startup = ::testing::AddGlobalTestEnvironment(new UnitStartup);
}  // namespace
