#pragma once
// The resources of the package: package information and options, the
// palette bitmap and, in the current build, description, icon and version.
// The source behind it is generated at build time from the resource script
// of the build profile (see quelt_add_package_resources).

#include "vcl/packages/Resources.h"

namespace quelt::package {

const vcl::ResourceTable& PackageResources();

}  // namespace quelt::package
