#include "InputFiles.h"

#include <unistd.h>

#include <filesystem>

#include "HostVerbs.h"
#include "quelt/hostshared/InputLimits.h"
#include "vcl/classes/FileIO.h"

namespace formhost {
namespace {
constexpr const char* kStandardInputLabel = "<stdin>";

std::string ReadStandardInput() {
    return vcl::ReadOpenFile(STDIN_FILENO, kStandardInputLabel, hostshared::kMaxInputFileBytes);
}
}  // namespace

std::string InputLabel(const std::string& file) { return file == kStandardInput ? kStandardInputLabel : file; }

std::string ReadScript(const std::string& file) {
    try {
        return file == kStandardInput ? ReadStandardInput() : vcl::ReadTextFile(file, hostshared::kMaxInputFileBytes);
    } catch (const vcl::Exception& error) {
        throw FileError("cannot read the script " + InputLabel(file) + ": " + error.Message());
    }
}

std::unique_ptr<vcl::TForm> ReadForm(const std::string& file, const hostshared::FormReading& reading) {
    if (file != kStandardInput) return hostshared::ReadFormFile(file, reading);
    hostshared::FormReading inCurrentFolder = reading;
    inCurrentFolder.fileFolder = std::filesystem::current_path().string();
    return hostshared::FormFromText(ReadStandardInput(), kStandardInputLabel, inCurrentFolder);
}

}  // namespace formhost
