#include "RecoveryCopy.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "quelt/hostshared/InputLimits.h"
#include "vcl/classes/FileIO.h"
#include "vcl/rtl/Exception.h"

namespace formdesigner {
namespace {
namespace fs = std::filesystem;
constexpr const char* kSuffix = ".recovery";
constexpr const char* kNeverSaved = "unsaved-form.qfm.recovery";
constexpr const char* kDesignerFolder = "quelt-formdesigner";

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}
}  // namespace

std::string DesignerStateFolder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return (fs::path(state) / kDesignerFolder).string();
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : ".") / ".local" / "state" / kDesignerFolder).string();
}

std::string RecoveryCopies::PathFor(const std::string& formPath) const {
    if (formPath.empty()) return (fs::path(stateFolder_) / kNeverSaved).string();
    const fs::path form(formPath);
    return (form.parent_path() / ("." + form.filename().string() + kSuffix)).string();
}

std::optional<std::string> RecoveryCopies::Read(const std::string& formPath) const {
    const std::string path = PathFor(formPath);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    try {
        return vcl::ReadTextFile(path, hostshared::kMaxInputFileBytes);
    } catch (const vcl::Exception&) {
        return std::nullopt;  // unreadable: nothing to offer
    }
}

void RecoveryCopies::Write(const std::string& formPath, const std::string& text) {
    const std::string path = PathFor(formPath);
    if (formPath.empty()) {
        std::error_code ignored;
        fs::create_directories(stateFolder_, ignored);
    }
    vcl::WriteFileReplacing(path, text);
    if (!written_.empty() && written_ != path) RemoveQuietly(written_);
    written_ = path;
}

void RecoveryCopies::Remove(const std::string& formPath) {
    if (!written_.empty()) RemoveQuietly(std::exchange(written_, {}));
    RemoveQuietly(PathFor(formPath));
}

}  // namespace formdesigner
