#include "vcl/packages/PackageLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "ElfDependencies.h"
#include "vcl/packages/Palette.h"

namespace vcl {
namespace {
using Procedure = void (*)();
using TableFunction = const PackageInfoTable* (*)();

// The exported entry points of a package.
constexpr const char* kInitializeSymbol = "Initialize";
constexpr const char* kFinalizeSymbol = "Finalize";
constexpr const char* kTableSymbol = "GetPackageInfoTable";
constexpr const char* kRegisterSymbol = "Register";

class ModuleHandle {
public:
    explicit ModuleHandle(void* handle) : handle_(handle) {}
    ~ModuleHandle() {
        if (handle_) ::dlclose(handle_);
    }
    void* Get() const { return handle_; }
    void* Release() { return std::exchange(handle_, nullptr); }

private:
    void* handle_;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw EPackageError("Cannot load package " + path + ": " + why);
}

bool IsAllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The library's file name without the version that follows ".so" in the
// name it is linked by ("libvcl30.so.2" is "libvcl30.so").
std::string_view WithoutSoVersion(std::string_view name) {
    constexpr std::string_view kSuffix = ".so";
    while (!name.ends_with(kSuffix)) {
        auto dot = name.rfind('.');
        if (dot == std::string_view::npos || !IsAllDigits(name.substr(dot + 1))) break;
        name = name.substr(0, dot);
    }
    return name;
}

// A runtime package of our host library, by the file name of its library
// ("libvcl30.so" and "libvcl30.so.2" are "vcl30"), or nothing.
std::optional<std::string> RuntimePackageOf(const std::string& library) {
    constexpr std::string_view kPrefix = "libvcl";
    constexpr std::string_view kSuffix = ".so";
    std::string_view name = WithoutSoVersion(library);
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
    std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (!IsAllDigits(digits)) return std::nullopt;
    return "vcl" + std::string(digits);
}

// A package's name by its file's ("libquelt-db.so.2" is "quelt-db").
std::string PackageNameOf(const std::string& path) {
    constexpr std::string_view kPrefix = "lib";
    constexpr std::string_view kSuffix = ".so";
    std::string_view name = path;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    name = WithoutSoVersion(name);
    if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
    if (name.ends_with(kSuffix)) name.remove_suffix(kSuffix.size());
    return std::string(name);
}

// The packages loaded now, in the order they were loaded.
std::vector<const LoadedPackage*>& LoadedPackages() {
    static std::vector<const LoadedPackage*> packages;
    return packages;
}

bool IsLoaded(const std::string& name) {
    const auto& loaded = LoadedPackages();
    return std::any_of(loaded.begin(), loaded.end(), [&](const LoadedPackage* p) { return p->Name() == name; });
}

// Refuses a package whose required packages are not all loaded: its code
// stands on theirs, which must have started first.
void CheckRequiredPackagesLoaded(const std::string& path, const PackageInfo& info, const std::string& host) {
    for (const std::string& required : info.requiredPackages)
        if (required != host && !IsLoaded(required))
            Refuse(path, "it requires the package " + required + ", which is not loaded; load " + required +
                             " first");
}

// Reading a named pipe would wait for a writer, maybe for ever; stat does not
// open it. A missing path is left to dlopen's message.
void RefuseWhatIsNotARegularFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) Refuse(path, "not a regular file");
}

// Refuses a package that links another generation of the host library before
// any of its code, or of that library's, can run in this process.
void CheckLinkedRuntime(const std::string& path, const std::string& host) {
    std::optional<std::vector<std::string>> needed;
    try {
        needed = NeededLibraries(path);
    } catch (const EModuleFileError& error) {
        Refuse(path, "malformed module file: " + error.Message());
    }
    if (!needed) return;  // not readable as ELF: dlopen gives the reason
    for (const std::string& library : *needed) {
        auto runtime = RuntimePackageOf(library);
        if (runtime && *runtime != host)
            Refuse(path, "it requires the runtime package " + *runtime + ", but this host provides " + host);
    }
}

// How many packages this thread's loader is opening (a package's static
// objects are built inside dlopen, on the thread that calls it).
thread_local int packagesBeingOpened = 0;

class OpeningPackage {
public:
    OpeningPackage() { ++packagesBeingOpened; }
    ~OpeningPackage() { --packagesBeingOpened; }
    OpeningPackage(const OpeningPackage&) = delete;
    OpeningPackage& operator=(const OpeningPackage&) = delete;
};

void* OpenPackageModule(const std::string& path) {
    OpeningPackage opening;
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// Registrations made while a package's own code runs are credited to its
// module, and to none once that code has returned or raised.
class RegisteringScope {
public:
    explicit RegisteringScope(const ModuleRecord* module) { SetRegisteringModule(module); }
    ~RegisteringScope() { SetRegisteringModule(nullptr); }
    RegisteringScope(const RegisteringScope&) = delete;
    RegisteringScope& operator=(const RegisteringScope&) = delete;
};

template <class F>
F Symbol(void* handle, const char* name) {
    return reinterpret_cast<F>(::dlsym(handle, name));
}
}  // namespace

const char* HostRuntimePackage() {
#if VCL_GENERATION >= 4
    return "vcl40";
#else
    return "vcl30";
#endif
}

bool PackageLoaderIsOpening() { return packagesBeingOpened > 0; }

std::unique_ptr<LoadedPackage> LoadPackage(const std::string& path) {
    RefuseWhatIsNotARegularFile(path);
    CheckLinkedRuntime(path, HostRuntimePackage());
    ::dlerror();
    ModuleHandle handle(OpenPackageModule(path));
    if (!handle.Get()) {
        const char* why = ::dlerror();
        Refuse(path, why ? why : "not a loadable module");
    }
    auto initialize = Symbol<Procedure>(handle.Get(), kInitializeSymbol);
    auto finalize = Symbol<Procedure>(handle.Get(), kFinalizeSymbol);
    auto table = Symbol<TableFunction>(handle.Get(), kTableSymbol);
    if (!initialize || !finalize || !table) Refuse(path, "it lacks the package entry points");

    const ResourceTable* resources = ModuleResources(handle.Get());
    auto infoData = resources ? FindResource(*resources, ResourceType::RCData, "PACKAGEINFO") : std::nullopt;
    if (!infoData) Refuse(path, "it carries no package information");
    PackageInfo info;
    try {
        info = DecodePackageInfo(*infoData);
    } catch (const Exception& e) {
        Refuse(path, "malformed package information: " + e.Message());
    }
    if ((info.flags & PackageFlags::ModuleTypeMask) != PackageFlags::ModuleTypePackage)
        Refuse(path, "it is not marked as a package");
    const std::string host = HostRuntimePackage();
    if (std::find(info.requiredPackages.begin(), info.requiredPackages.end(), host) == info.requiredPackages.end()) {
        std::string required;
        for (const auto& name : info.requiredPackages) required += (required.empty() ? "" : ", ") + name;
        Refuse(path, "it requires the runtime package " + (required.empty() ? std::string("(none)") : required) +
                         ", but this host provides " + host);
    }

    CheckRequiredPackagesLoaded(path, info, host);

    Dl_info where{};
    if (!::dladdr(reinterpret_cast<void*>(table), &where)) Refuse(path, "its module cannot be located");
    ModuleRecord* module = FindModule(where.dli_fbase);
    if (!module) Refuse(path, "its module did not register itself");
    const PackageInfoTable* units = table();
    if (!units || units->UnitCount < 0 || (units->UnitCount > 0 && !units->UnitInfo))
        Refuse(path, "malformed unit table");

    std::unique_ptr<LoadedPackage> package(new LoadedPackage);
    package->path_ = path;
    package->name_ = PackageNameOf(path);
    package->info_ = std::move(info);
    package->module_ = module;
    package->table_ = units;
    package->finalize_ = finalize;
    package->register_ = Symbol<Procedure>(handle.Get(), kRegisterSymbol);
    {
        const RegisteringScope registering(module);
        initialize();
    }
    package->handle_ = handle.Release();
    LoadedPackages().push_back(package.get());
    return package;
}

LoadedPackage::~LoadedPackage() {
    std::erase(LoadedPackages(), this);
    try {
        const RegisteringScope registering(module_);
        if (finalize_) finalize_();
    } catch (...) {
        // Nobody is left to tell; the package goes all the same, so that
        // none of its classes outlives its code.
    }
    ForgetModuleComponents(module_);
    if (handle_) ::dlclose(handle_);
}

void LoadedPackage::Register() {
    if (!register_) return;
    const RegisteringScope registering(module_);
    register_();
}

}  // namespace vcl
