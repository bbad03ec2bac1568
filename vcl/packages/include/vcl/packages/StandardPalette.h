#pragma once
// The class library's standard controls on the designer's palette, with
// pictures from the class library's own resources.

#include "vcl/packages/Resources.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// The name of the palette page that holds the standard controls.
inline constexpr const char* kStandardPalettePage = "Standard";
/// The name of the palette page that holds the class library's data-aware controls.
inline constexpr const char* kDataControlsPalettePage = "Data Controls";

/// The name of the palette page that holds the components that reach a database: TDataSource, and the connections
/// and data sets of the database libraries (vclsqlite's RegisterSQLitePalette).
inline constexpr const char* kDataAccessPalettePage = "Data Access";

/// The class library's own resources: a palette bitmap for each standard
/// control, named as PaletteBitmapName names it.
QUELT_API const ResourceTable& StandardPaletteResources();

/// Puts TLabel, TButton, TCheckBox, TGroupBox and TPanel on the palette page
/// kStandardPalettePage, TDataSource on kDataAccessPalettePage and TDBNavigator on kDataControlsPalettePage, on
/// behalf of the class library itself, whose
/// resources hold their bitmaps. A designer calls it before it reads the
/// palette; calling it again changes nothing.
QUELT_API void RegisterStandardPalette();

}  // namespace vcl
