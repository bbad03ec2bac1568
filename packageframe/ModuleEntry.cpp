// The module entry: when the module is attached to the process it enters
// itself into the runtime's module list and finds the module that serves its
// resources; when it is detached it leaves the list and frees that module.
// A module that a program links (rather than one the package loader opens)
// also starts its units on attaching and shuts them down on detaching, so a
// program that links the package needs no start-up call of its own; the
// loader's Initialize and Finalize count as before.

#include <dlfcn.h>

#include "PackageEntry.h"
#include "resources/PackageResources.h"
#include "vcl/packages/Module.h"
#include "vcl/packages/PackageLoader.h"

namespace QUELT_PACKAGE_NAMESPACE {
namespace {
vcl::ModuleRecord moduleRecord;

// The module's base address serves as its instance handle.
void* OwnInstance(std::string& fileName) {
    Dl_info where{};
    if (!::dladdr(reinterpret_cast<void*>(&GetPackageInfoTable), &where)) return nullptr;
    fileName = where.dli_fname ? where.dli_fname : "";  // the full path, as the loader opened it
    return where.dli_fbase;
}

void AttachModule() {
    moduleRecord.flags = vcl::ModuleFlags::Library | vcl::ModuleFlags::Package;
    moduleRecord.instance = OwnInstance(moduleRecord.fileName);
    void* resourceModule = vcl::LoadResourceModule(moduleRecord.fileName);
    if (resourceModule) {
        moduleRecord.resourceInstance = resourceModule;
        moduleRecord.resources = vcl::ModuleResources(resourceModule);
    } else {
        moduleRecord.resourceInstance = moduleRecord.instance;
        moduleRecord.resources = &quelt::package::PackageResources();
    }
    vcl::RegisterModule(&moduleRecord);
}

void DetachModule() {
    vcl::UnregisterModule(&moduleRecord);
    if (moduleRecord.resourceInstance != moduleRecord.instance) vcl::FreeLibrary(moduleRecord.resourceInstance);
}
// Attached when the module's static objects are built, after the record
// above; detached when they are destroyed as the module is unloaded.
struct ModuleEntry {
    ModuleEntry() : startsUnits(!vcl::PackageLoaderIsOpening()) {
        AttachModule();
        if (startsUnits) Initialize();
    }
    ~ModuleEntry() {
        if (startsUnits) Finalize();
        DetachModule();
    }
    ModuleEntry(const ModuleEntry&) = delete;
    ModuleEntry& operator=(const ModuleEntry&) = delete;

    const bool startsUnits;
} moduleEntry;
}  // namespace
}  // namespace QUELT_PACKAGE_NAMESPACE

// The resources are each module's own (hidden) table, whatever the namespace
// of its entry points.
extern "C" const vcl::ResourceTable* vclModuleResources() { return &quelt::package::PackageResources(); }
