// A package whose entry point raises: the one that QUELT_TEST_RAISE_IN names
// (Initialize, Register or Finalize). Everything else about it is as a host
// expects of a package, so that the host gets as far as that entry point.

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "vcl/packages/Module.h"
#include "vcl/packages/PackageInfo.h"
#include "vcl/packages/PackageLoader.h"
#include "vcl/packages/PackageTable.h"
#include "vcl/packages/Resources.h"

namespace {
const vcl::PackageInfoTable kNoUnits{0, nullptr};

// Built on the first call, so the bytes exist even when that call comes from a constructor running
// while the module loads.
const std::vector<std::uint8_t>& Information() {
    static const std::vector<std::uint8_t> bytes = vcl::EncodePackageInfo(
        {vcl::PackageFlags::ModuleTypePackage, {vcl::HostRuntimePackage()}, {{vcl::UnitFlags::MainUnit, "Raising"}}});
    return bytes;
}

const vcl::ResourceTable& Resources() {
    // The entry refers to the bytes held by Information(), which are complete before this array
    // and outlive it.
    static const vcl::ResourceEntry entries[] = {{vcl::ResourceType::RCData, "PACKAGEINFO", Information()}};
    static const vcl::ResourceTable table{entries};
    return table;
}

// Reads the variable at each call, so one load can raise where the next does not. The whole name
// must match, and nothing is raised while the variable is unset.
void RaiseIf(std::string_view entryPoint) {
    const char* chosen = std::getenv("QUELT_TEST_RAISE_IN");
    if (chosen && entryPoint == chosen) throw vcl::Exception(std::string(entryPoint) + " raised");
}

// Declared before moduleEntry, so it is constructed earlier and destroyed later than the object
// that registers it.
vcl::ModuleRecord moduleRecord;

// Ties registration to the life of the module. The constructor calls Resources(), so the table is
// finished before this object is and is still there when the destructor unregisters the record.
struct ModuleEntry {
    ModuleEntry() {
        // Looking up the address of a function defined here yields the load base of this module,
        // not that of the program.
        Dl_info where{};
        ::dladdr(reinterpret_cast<void*>(&Resources), &where);
        moduleRecord.flags = vcl::ModuleFlags::Library | vcl::ModuleFlags::Package;
        moduleRecord.instance = where.dli_fbase;
        moduleRecord.resourceInstance = where.dli_fbase;
        moduleRecord.resources = &Resources();
        vcl::RegisterModule(&moduleRecord);
    }
    ~ModuleEntry() { vcl::UnregisterModule(&moduleRecord); }
    ModuleEntry(const ModuleEntry&) = delete;
    ModuleEntry& operator=(const ModuleEntry&) = delete;
} moduleEntry;
}  // namespace

extern "C" {
QUELT_API const vcl::ResourceTable* vclModuleResources() { return &Resources(); }
QUELT_API const vcl::PackageInfoTable* GetPackageInfoTable() { return &kNoUnits; }
QUELT_API void Initialize() { RaiseIf("Initialize"); }
QUELT_API void Finalize() { RaiseIf("Finalize"); }
QUELT_API void Register() { RaiseIf("Register"); }
}
