/*
 * The C entry only forwards to the C++ one, so both register the same component.
 */
#include "quelt/QueltDataEntry.h"
#include "PackageEntry.h"
#include "vcl/packages/Palette.h"

namespace quelt::package {

void Register() { vcl::RegisterComponents("Quelt", {vcl::ComponentClass::Of<TQueltDataEntry>()}); }

}  // namespace quelt::package

extern "C" void Register() { quelt::package::Register(); }
