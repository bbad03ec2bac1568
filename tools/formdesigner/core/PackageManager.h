#pragma once
// The packages installed in the designer: installing loads one with the
// host's loader, runs its Initialize and Register; removing runs its
// Finalize and unloads it, which takes its classes off the palette.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/classes/Component.h"
#include "vcl/packages/PackageLoader.h"

namespace formdesigner {

// A package that is not installed or not removed; the message names the
// file and the reason.
class PackageRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PackageManager {
public:
    PackageManager() = default;
    // Removes the packages, the last installed first.
    ~PackageManager();
    PackageManager(const PackageManager&) = delete;
    PackageManager& operator=(const PackageManager&) = delete;

    // Loads the package and runs its Register. Raises PackageRefusal for a
    // file the loader refuses, one already installed, or one whose Register
    // raises; nothing of it stays loaded.
    const vcl::LoadedPackage& Install(const std::string& path);
    const std::vector<std::unique_ptr<vcl::LoadedPackage>>& Packages() const { return packages_; }

    // The classes that the package put on the palette.
    static std::vector<std::string> ClassesOf(const vcl::LoadedPackage& package);
    // Why the package cannot go while the form is open (a component of the
    // form is of one of its classes, or an installed package requires it), or
    // empty.
    std::string RemovalRefusal(const vcl::LoadedPackage& package, const vcl::TComponent& form) const;
    // Runs the package's Finalize and unloads it. The caller has checked
    // that no component of its classes is left.
    void Remove(const vcl::LoadedPackage& package);

private:
    std::vector<std::unique_ptr<vcl::LoadedPackage>> packages_;
};

}  // namespace formdesigner
