#pragma once
// TDBNavigator: a row of buttons that move through a data source's records
// and edit them. Each button is enabled only while it can act on the data
// set as it is (its state, the current record's place, an empty set, a set
// that cannot be modified); a window shows them from ButtonEnabled and hears
// of a change as Aspect::Look.

#include <array>
#include <cstdint>
#include <span>

#include "vcl/controls/WinControl.h"
#include "vcl/data/DataSource.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// The buttons of a navigator, in the order it shows them.
enum TNavigateBtn : std::uint8_t { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

/// Every button, in order.
inline constexpr std::array<TNavigateBtn, 10> kNavigateButtons{nbFirst,  nbPrior, nbNext, nbLast,   nbInsert,
                                                               nbDelete, nbEdit,  nbPost, nbCancel, nbRefresh};

/// The names of TNavigateBtn's members, as scripts and traces write them.
inline std::span<const char* const> EnumMemberNames(TNavigateBtn) {
    static constexpr const char* names[] = {"nbFirst", "nbPrior", "nbNext",  "nbLast",   "nbInsert",
                                            "nbDelete", "nbEdit", "nbPost", "nbCancel", "nbRefresh"};
    return names;
}

/// The buttons that move through a data source's records and edit them. It takes no focus: a click acts on the
/// data set at once, and what a bound control holds reaches the record through the post's own request for it.
class QUELT_API TDBNavigator : public TWinControl, private TDataLink {
    VCL_CLASS(TDBNavigator, TWinControl)

public:
    /// A navigator of the standard size, linked to no data source.
    void Create(TComponent* AOwner) override;
    bool TakesFocusOnClick() const override { return false; }

    TDataSource* GetDataSource() const { return TDataLink::DataSource(); }
    void SetDataSource(TDataSource* source);

    /// Whether the button can act now: the data set is open, and
    /// - First and Prior: a record before the current one, or a new record that a move would post;
    /// - Next and Last: a record after the current one, or a new record;
    /// - Insert: the data set can be modified;
    /// - Delete: a record is current and not being inserted, and the set can be modified;
    /// - Edit: browsing a record of a set that can be modified;
    /// - Post and Cancel: editing or inserting;
    /// - Refresh: browsing.
    bool ButtonEnabled(TNavigateBtn button) const;
    /// The click on a button: does what it says on the data set when it is enabled, nothing otherwise. Raises what
    /// the data set raises (a refused post leaves the record in its state).
    void BtnClick(TNavigateBtn button);

    /// The data source whose data set it works on.
    VCL_PUBLISHED(TDataSource*, DataSource, Reads(&Self::GetDataSource), Writes(&Self::SetDataSource),
                  Default(nullptr));
    /// Whether the user can use it.
    VCL_PUBLISHED(bool, Enabled, Reads(&Self::GetEnabled), Writes(&Self::SetEnabled), Default(true));
    /// Whether it is shown.
    VCL_PUBLISHED(bool, Visible, Reads(&Self::GetVisible), Writes(&Self::SetVisible), Default(true));

protected:
    bool TabStopByDefault() const override { return false; }

private:
    void ActiveChanged() override { ButtonsMayHaveChanged(); }
    void RecordChanged(TField* field) override;
    void EditingChanged() override { ButtonsMayHaveChanged(); }
    // Tells the platform when the set of enabled buttons differs from the one
    // it was last told.
    void ButtonsMayHaveChanged();
    std::uint16_t EnabledButtons() const;

    std::uint16_t FToldButtons = 0;
};

}  // namespace vcl
