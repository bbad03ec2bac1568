#include "vcl/postgres/PostgresComponents.h"

#include "vcl/data/DataSource.h"
#include "vcl/packages/Module.h"
#include "vcl/packages/Palette.h"
#include "vcl/packages/StandardPalette.h"
#include "vcl/postgres/PostgresDataSet.h"

namespace vcl {

void RegisterPostgresClasses() {
    RegisterDataClasses();
    RegisterClass<TPostgresConnection>();
    RegisterClass<TPostgresDataSet>();
}

void RegisterPostgresPalette() {
    // The library as the module that registers: it is no package and never
    // unloads, so its entries stay while packages come and go.
    static const ModuleRecord postgresLibrary{ModuleFlags::Library, nullptr, "", nullptr, &PostgresPaletteResources()};
    if (HasPaletteEntries(postgresLibrary)) return;
    SetRegisteringModule(&postgresLibrary);
    RegisterComponents(kDataAccessPalettePage,
                       {ComponentClass::Of<TPostgresConnection>(), ComponentClass::Of<TPostgresDataSet>()});
    SetRegisteringModule(nullptr);
}

}  // namespace vcl
