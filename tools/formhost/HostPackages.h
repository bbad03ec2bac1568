#pragma once
// The packages a command line names (--package PATH, as often as needed),
// loaded in the order given, so that a package comes after the packages it
// requires. They are unloaded in the opposite order.

#include <memory>
#include <string>
#include <vector>

#include "vcl/packages/PackageLoader.h"

namespace formhost {

class HostPackages {
public:
    // Registers the host's own components (the data access classes), loads
    // the packages and, when `registers`, runs their Register as a designer
    // installing them does. Raises vcl::EPackageError for a package that is
    // refused; those loaded before it go again.
    HostPackages(const std::vector<std::string>& paths, bool registers);
    ~HostPackages();
    HostPackages(const HostPackages&) = delete;
    HostPackages& operator=(const HostPackages&) = delete;

    const std::vector<std::unique_ptr<vcl::LoadedPackage>>& Loaded() const { return packages_; }

private:
    void UnloadAll();

    std::vector<std::unique_ptr<vcl::LoadedPackage>> packages_;
};

}  // namespace formhost
