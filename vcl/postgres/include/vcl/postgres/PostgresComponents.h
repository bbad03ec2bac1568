#pragma once
// The PostgreSQL components as a host and a designer know them: registered for
// form files, and on the designer's palette with their pictures.

#include "vcl/packages/Resources.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// Registers TPostgresConnection and TPostgresDataSet with the class registry, and the data layer's components
/// (RegisterDataClasses), so that form files can name them. A host that reads forms calls it once; calling it again
/// changes nothing.
QUELT_API void RegisterPostgresClasses();

/// The library's own resources: a palette bitmap for each of its components, named as PaletteBitmapName names it.
QUELT_API const ResourceTable& PostgresPaletteResources();

/// Puts TPostgresConnection and TPostgresDataSet on the palette page kDataAccessPalettePage, on behalf of this library,
/// whose resources hold their bitmaps. A designer calls it after RegisterStandardPalette (which puts TDataSource
/// there first); calling it again changes nothing.
QUELT_API void RegisterPostgresPalette();

}  // namespace vcl
