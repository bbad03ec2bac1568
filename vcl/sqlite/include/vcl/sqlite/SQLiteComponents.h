#pragma once
// The SQLite components as a host and a designer know them: registered for
// form files, and on the designer's palette with their pictures.

#include "vcl/packages/Resources.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// Registers TSQLiteConnection and TSQLiteDataSet with the class registry, and the data layer's components
/// (RegisterDataClasses), so that form files can name them. A host that reads forms calls it once; calling it again
/// changes nothing.
QUELT_API void RegisterSQLiteClasses();

/// The library's own resources: a palette bitmap for each of its components, named as PaletteBitmapName names it.
QUELT_API const ResourceTable& SQLitePaletteResources();

/// Puts TSQLiteConnection and TSQLiteDataSet on the palette page kDataAccessPalettePage, on behalf of this library,
/// whose resources hold their bitmaps. A designer calls it after RegisterStandardPalette (which puts TDataSource
/// there first); calling it again changes nothing.
QUELT_API void RegisterSQLitePalette();

}  // namespace vcl
