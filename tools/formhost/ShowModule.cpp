// show runs in a module of its own, opened only when show runs: the window
// layer and Qt take a good part of a start, and no other command needs them.
// The module sits in the folder "quelt" beside the host's libraries, in the
// build tree as where it is installed.

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "HostVerbs.h"
#include "ShowModule.h"

namespace formhost {
namespace {
std::filesystem::path ShowModulePath() {
    std::error_code failed;
    const std::filesystem::path host = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) throw FileError("cannot find the host program's folder: " + failed.message());
    return (host.parent_path() / QUELT_SHOW_MODULE).lexically_normal();
}

std::string LastLoaderError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}
}  // namespace

int RunShowFromModule(const Invocation& invocation) {
    const std::string path = ShowModulePath().string();
    // Stays open until the program ends: Qt leaves work for its exit.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) throw FileError("cannot open the window layer: " + LastLoaderError());
    auto* show = reinterpret_cast<ShowEntry*>(dlsym(module, kShowEntryName));
    if (!show) throw FileError("the window layer " + path + " has no show: " + LastLoaderError());
    return show(invocation);
}

}  // namespace formhost
