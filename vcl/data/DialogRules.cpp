// The dialog rules of the data layer: accepting a dialog posts the edits of
// the data sets its form shows, and dismissing it cancels them. A refused
// post keeps the dialog open with the record in its edit state (the control
// bound to the field refused has the message and the focus).

#include <algorithm>
#include <vector>

#include "vcl/controls/Form.h"
#include "vcl/data/DataSource.h"

namespace vcl {
namespace {
void AddOnce(std::vector<TDataSet*>& dataSets, TDataSet* dataSet) {
    if (dataSet && std::find(dataSets.begin(), dataSets.end(), dataSet) == dataSets.end()) dataSets.push_back(dataSet);
}

// The data sets of the form, and those its data sources link to (a data set
// may live elsewhere), in the order the form holds them.
void CollectDataSets(const TComponent& owner, std::vector<TDataSet*>& dataSets) {
    for (TComponent* component : owner.Components()) {
        if (auto* dataSet = dynamic_cast<TDataSet*>(component)) AddOnce(dataSets, dataSet);
        if (auto* source = dynamic_cast<TDataSource*>(component)) AddOnce(dataSets, source->GetDataSet());
        CollectDataSets(*component, dataSets);
    }
}

bool ApplyToFormData(TForm& form, TModalResult result) {
    if (result != mrOk && result != mrCancel) return true;
    std::vector<TDataSet*> dataSets;
    CollectDataSets(form, dataSets);
    for (TDataSet* dataSet : dataSets) {
        if (dataSet->State() != dsEdit && dataSet->State() != dsInsert) continue;
        if (result == mrCancel) {
            dataSet->Cancel();
            continue;
        }
        try {
            dataSet->Post();
        } catch (const EDatabaseError&) {
            // Told to the data set's links and OnPostError already.
            return false;
        }
    }
    return true;
}
}  // namespace

void InstallDialogDataRules() { SetDialogDataRule(&ApplyToFormData); }

}  // namespace vcl
