#include "PackageManager.h"

#include <algorithm>
#include <filesystem>

#include "vcl/packages/Palette.h"
#include "vcl/rtl/Exception.h"

namespace formdesigner {
namespace {
// Makes different spellings of one path compare equal, such as "./a.so" and "a.so". When the path
// cannot be resolved, the text itself is compared.
std::string SameFile(const std::string& path) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

// The first component of the form, itself included, whose class is one of
// the given, or null.
const vcl::TComponent* FirstOfClasses(const vcl::TComponent& owner, const std::vector<std::string>& classes) {
    // The owner is tested before its components, and the search goes down through each component's
    // own components.
    if (std::find(classes.begin(), classes.end(), owner.ClassName()) != classes.end()) return &owner;
    for (const vcl::TComponent* component : owner.Components())
        if (const vcl::TComponent* found = FirstOfClasses(*component, classes)) return found;
    return nullptr;
}
}  // namespace

// Popping from the back fixes the order, which a vector's own destructor does not promise.
PackageManager::~PackageManager() {
    while (!packages_.empty()) packages_.pop_back();
}

const vcl::LoadedPackage& PackageManager::Install(const std::string& path) {
    for (const auto& installed : packages_)
        if (SameFile(installed->Path()) == SameFile(path))
            throw PackageRefusal("Cannot install package " + path + ": it is installed already");
    // Declared outside both try blocks so that the handler for a failed Register can still release
    // it.
    std::unique_ptr<vcl::LoadedPackage> package;
    try {
        package = vcl::LoadPackage(path);
    } catch (const vcl::Exception& refused) {
        throw PackageRefusal(refused.Message());
    }
    try {
        package->Register();
    } catch (const vcl::Exception& raised) {
        // Dropping the package runs its Finalize and takes back what its
        // Register managed to register.
        package.reset();
        throw PackageRefusal("Cannot install package " + path + ": its Register raised " + raised.ClassName() +
                             ": " + raised.Message());
    }
    packages_.push_back(std::move(package));
    // The reference stays good while the list grows, since the vector moves only the pointers; it
    // ends when the package is removed.
    return *packages_.back();
}

std::vector<std::string> PackageManager::ClassesOf(const vcl::LoadedPackage& package) {
    std::vector<std::string> classes;
    // An entry belongs to the package when it points at the same module object; names are not
    // compared.
    for (const vcl::PaletteEntry& entry : vcl::PaletteEntries())
        if (entry.module == &package.Module()) classes.push_back(entry.className);
    return classes;
}

std::string PackageManager::RemovalRefusal(const vcl::LoadedPackage& package, const vcl::TComponent& form) const {
    for (const auto& installed : packages_) {
        const auto& required = installed->Info().requiredPackages;
        if (std::find(required.begin(), required.end(), package.Name()) != required.end())
            return "Cannot remove package " + package.Path() + ": the package " + installed->Name() +
                   " requires it; remove that first";
    }
    const vcl::TComponent* used = FirstOfClasses(form, ClassesOf(package));
    if (!used) return {};
    return "Cannot remove package " + package.Path() + ": the form holds " + used->Name() + " of its class " +
           used->ClassName() + "; delete it or close the form first";
}

void PackageManager::Remove(const vcl::LoadedPackage& package) {
    // Matches by address, so a package that is not in the list changes nothing. The argument
    // refers to the destroyed object afterwards.
    std::erase_if(packages_, [&](const auto& installed) { return installed.get() == &package; });
}

}  // namespace formdesigner
