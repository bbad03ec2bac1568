#include "vcl/packages/StandardPalette.h"

#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Label.h"
#include "vcl/data/DBNavigator.h"
#include "vcl/data/DataSource.h"
#include "vcl/packages/Module.h"
#include "vcl/packages/Palette.h"

namespace vcl {

void RegisterStandardPalette() {
    // The class library as the module that registers: it is no package and
    // never unloads, so its entries stay while packages come and go.
    static const ModuleRecord classLibrary{ModuleFlags::Library, nullptr, "", nullptr, &StandardPaletteResources()};
    // Registered again, the page would move behind the packages' pages.
    if (HasPaletteEntries(classLibrary)) return;
    SetRegisteringModule(&classLibrary);
    RegisterComponents(kStandardPalettePage,
                       {ComponentClass::Of<TLabel>(), ComponentClass::Of<TButton>(), ComponentClass::Of<TCheckBox>(),
                        ComponentClass::Of<TGroupBox>(), ComponentClass::Of<TPanel>()});
    RegisterComponents(kDataAccessPalettePage, {ComponentClass::Of<TDataSource>()});
    RegisterComponents(kDataControlsPalettePage, {ComponentClass::Of<TDBNavigator>()});
    SetRegisteringModule(nullptr);
}

}  // namespace vcl
