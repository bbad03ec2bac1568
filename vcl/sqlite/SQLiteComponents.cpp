#include "vcl/sqlite/SQLiteComponents.h"

#include "vcl/data/DataSource.h"
#include "vcl/packages/Module.h"
#include "vcl/packages/Palette.h"
#include "vcl/packages/StandardPalette.h"
#include "vcl/sqlite/SQLiteDataSet.h"

namespace vcl {

void RegisterSQLiteClasses() {
    RegisterDataClasses();
    RegisterClass<TSQLiteConnection>();
    RegisterClass<TSQLiteDataSet>();
}

void RegisterSQLitePalette() {
    // The library as the module that registers: it is no package and never
    // unloads, so its entries stay while packages come and go.
    static const ModuleRecord sqliteLibrary{ModuleFlags::Library, nullptr, "", nullptr, &SQLitePaletteResources()};
    if (HasPaletteEntries(sqliteLibrary)) return;
    SetRegisteringModule(&sqliteLibrary);
    RegisterComponents(kDataAccessPalettePage,
                       {ComponentClass::Of<TSQLiteConnection>(), ComponentClass::Of<TSQLiteDataSet>()});
    SetRegisteringModule(nullptr);
}

}  // namespace vcl
