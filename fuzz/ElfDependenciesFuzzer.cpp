// The pre-load ELF reader takes any file a user names as a package: it must
// read within the file and never allocate more than the file could hold; a
// file whose headers claim more is refused with EModuleFileError.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "ElfDependencies.h"

namespace {

// The reader takes a path, so each input goes through a file of this process
// that goes with it.
struct ScratchPath {
    std::string path = "/tmp/quelt-fuzz-elf-" + std::to_string(::getpid()) + ".so";
    ~ScratchPath() { std::remove(path.c_str()); }
};

const std::string& ScratchFile() {
    static const ScratchPath scratch;
    return scratch.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(ScratchFile(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        (void)vcl::NeededLibraries(ScratchFile());
    } catch (const vcl::EModuleFileError&) {
        // A claim beyond the file is refused: what it must do.
    }
    return 0;
}
