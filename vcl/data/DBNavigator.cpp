#include "vcl/data/DBNavigator.h"

#include "vcl/controls/PlatformObserver.h"

namespace vcl {
namespace {
// The size it is made with: ten buttons of 24 pixels.
constexpr std::int32_t kNavigatorWidth = 240;
constexpr std::int32_t kNavigatorHeight = 25;

constexpr std::uint16_t Bit(TNavigateBtn button) { return static_cast<std::uint16_t>(1u << button); }
}  // namespace

void TDBNavigator::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    SetWidth(kNavigatorWidth);
    SetHeight(kNavigatorHeight);
}

void TDBNavigator::SetDataSource(TDataSource* source) { TDataLink::SetDataSource(source); }

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const { return (EnabledButtons() & Bit(button)) != 0; }

std::uint16_t TDBNavigator::EnabledButtons() const {
    const TDataSet* dataSet = TDataLink::DataSet();
    if (!dataSet || dataSet->State() == dsInactive) return 0;
    const TDataSetState state = dataSet->State();
    const bool inserting = state == dsInsert;
    const bool browsing = state == dsBrowse;
    const bool modifiable = dataSet->CanModify();
    // RecNo is 0 on an empty set and for a new record: a new record is posted
    // by any move, which then acts even where a record would stay put.
    const int at = dataSet->RecNo();
    const bool before = inserting || at > 1;
    const bool after = inserting || (at > 0 && at < dataSet->RecordCount());
    std::uint16_t enabled = 0;
    const auto set = [&enabled](TNavigateBtn button, bool on) {
        if (on) enabled |= Bit(button);
    };
    set(nbFirst, before);
    set(nbPrior, before);
    set(nbNext, after);
    set(nbLast, after);
    set(nbInsert, modifiable);
    set(nbDelete, modifiable && !inserting && at > 0);
    set(nbEdit, modifiable && browsing && at > 0);
    set(nbPost, !browsing);
    set(nbCancel, !browsing);
    set(nbRefresh, browsing);
    return enabled;
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
    if (!ButtonEnabled(button)) return;
    OperationGuard clicked(this);
    TDataSet& dataSet = *TDataLink::DataSet();
    switch (button) {
        case nbFirst: dataSet.First(); break;
        case nbPrior: dataSet.Prior(); break;
        case nbNext: dataSet.Next(); break;
        case nbLast: dataSet.Last(); break;
        case nbInsert: dataSet.Insert(); break;
        case nbDelete: dataSet.Delete(); break;
        case nbEdit: dataSet.Edit(); break;
        case nbPost: dataSet.Post(); break;
        case nbCancel: dataSet.Cancel(); break;
        case nbRefresh: dataSet.Refresh(); break;
    }
}

void TDBNavigator::RecordChanged(TField* field) {
    // A field written changes no button: only a new record, or the same read
    // again after a post, a delete or a refresh, can.
    if (!field) ButtonsMayHaveChanged();
}

void TDBNavigator::ButtonsMayHaveChanged() {
    const std::uint16_t enabled = EnabledButtons();
    if (enabled == FToldButtons) return;
    FToldButtons = enabled;
    NotifyChanged(*this, Aspect::Look);
}

}  // namespace vcl
