#include "vcl/packages/PackageTable.h"

#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Form.h"
#include "vcl/data/DBNavigator.h"
#include "vcl/data/DataSource.h"

namespace vcl {

void InitializePackage(const PackageInfoTable& table) {
    for (std::int32_t i = 0; i < table.UnitCount; ++i)
        if (table.UnitInfo[i].Init) table.UnitInfo[i].Init();
}

void FinalizePackage(const PackageInfoTable& table) {
    // The test sees i before the decrement: a count of 3 visits 2, 1, 0, and a count of 0 visits
    // nothing.
    for (std::int32_t i = table.UnitCount; i-- > 0;)
        if (table.UnitInfo[i].FInit) table.UnitInfo[i].FInit();
}

namespace HostUnits {
namespace {
UnitCounter sysUtils, classes, graphics, controls, stdCtrls, forms, data;

// Taking the counter as a template argument yields a parameterless function per counter, which
// fits the plain pointer UnitProcedure.
template <UnitCounter& counter>
void CountOnly() {
    counter.Start();
}
template <UnitCounter& counter>
void StopCounting() {
    counter.Stop();
}

// The units that register their classes, so that stored forms can name
// them, do it on their first start-up.
void StartStdCtrls() {
    if (!stdCtrls.Start()) return;
    RegisterClass<TComboBox>();
    RegisterClass<TLabel>();
    RegisterClass<TButton>();
    RegisterClass<TCheckBox>();
    RegisterClass<TGroupBox>();
    RegisterClass<TPanel>();
    RegisterClass<TDBNavigator>();
}
void StartForms() {
    if (forms.Start()) RegisterClass<TForm>();
}
void StartData() {
    if (data.Start()) RegisterDataClasses();
}
}  // namespace

const PackageUnitEntry SysUtils{CountOnly<sysUtils>, StopCounting<sysUtils>};
const PackageUnitEntry Classes{CountOnly<classes>, StopCounting<classes>};
const PackageUnitEntry Graphics{CountOnly<graphics>, StopCounting<graphics>};
const PackageUnitEntry Controls{CountOnly<controls>, StopCounting<controls>};
const PackageUnitEntry StdCtrls{StartStdCtrls, StopCounting<stdCtrls>};
const PackageUnitEntry Forms{StartForms, StopCounting<forms>};
const PackageUnitEntry Data{StartData, StopCounting<data>};
}  // namespace HostUnits

}  // namespace vcl
