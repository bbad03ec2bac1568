#pragma once
// TCustomComboBox and TComboBox: an edit field with a list of items.
//
// The edit portion holds free text in every style. A program's text write
// puts exactly that text into it, leaves the caret after it with nothing
// selected, and selects the first item equal to it (or none). Selecting an
// item shows that item's text. A change of style keeps the text shown.
// The host calls Change after each edit or item pick of the user; the
// program's own writes and selections do not call it.

#include <array>
#include <span>

#include "vcl/classes/Strings.h"
#include "vcl/controls/WinControl.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

enum TComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

inline std::span<const char* const> EnumMemberNames(TComboBoxStyle) {
    static constexpr std::array<const char*, 5> names{"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                                      "csOwnerDrawVariable"};
    return names;
}

class UserInput;

/// An edit field with a list of items: the edit portion with its caret and selection, the item list, the selected
/// item and the combo style, and the Change notification that fires OnChange after each edit of the text.
/// Descendants choose which properties to publish.
class QUELT_API TCustomComboBox : public TWinControl {
    VCL_CLASS(TCustomComboBox, TWinControl)
    friend class UserInput;

public:
    void Create(TComponent* AOwner) override;

    /// The item list, owned by the box.
    TStrings* GetItems() const { return FItems.get(); }
    /// Copies the given list into the items.
    void SetItems(TStrings* value);

    /// The selected item's index, or -1.
    int GetItemIndex() const { return FItemIndex; }
    /// Selects item i; the shown text becomes its text. -1 selects none and
    /// leaves the text. Raises EListError outside the list.
    void SetItemIndex(int index);

    /// The caret: the number of characters before it, and how many after it
    /// are selected.
    ///@{
    int GetSelStart() const { return FSelStart; }
    void SetSelStart(int position);
    int GetSelLength() const { return FSelLength; }
    void SetSelLength(int length);
    ///@}

    /// The combo style.
    TComboBoxStyle GetStyle() const { return FStyle; }

    /// The selected item's index, or -1, as a property (public, not stored).
    VCL_PROPERTY(std::int32_t, ItemIndex, Reads(&Self::GetItemIndex), Writes(&Self::SetItemIndex));
    /// The caret and how many characters after it are selected, as properties
    /// (public, not stored).
    ///@{
    VCL_PROPERTY(std::int32_t, SelStart, Reads(&Self::GetSelStart), Writes(&Self::SetSelStart));
    VCL_PROPERTY(std::int32_t, SelLength, Reads(&Self::GetSelLength), Writes(&Self::SetSelLength));
    ///@}

protected:
    /// Changes the combo style; descendants that keep their style to their data override it.
    virtual void SetStyle(TComboBoxStyle value);
    /// The text changed by the user's hand; fires OnChange.
    virtual void Change();

    void TextBufferWritten() override;

    /// The handler OnChange calls; descendants publish it.
    TNotifyEvent FOnChange;

private:
    void SelectItem(int index);  // shows the item's text, as a pick does
    void ItemsChanged();

    std::unique_ptr<TStrings> FItems;
    int FItemIndex = 0;
    int FSelStart = 0;
    int FSelLength = 0;
    TComboBoxStyle FStyle = csDropDown;
};

/// The combo box with its properties published: the base of TQueltDataEntry.
class QUELT_API TComboBox : public TCustomComboBox {
    VCL_CLASS(TComboBox, TCustomComboBox)

public:
    /// The combo style: csDropDown (an edit field with a list) or csDropDownList (a list only).
    VCL_PUBLISHED(TComboBoxStyle, Style, Reads(&Self::GetStyle), Writes(&Self::SetStyle), Default(csDropDown));
    /// The background colour.
    VCL_PUBLISHED(TColor, Color, Reads(&Self::GetColor), Writes(&Self::SetColor), Default(clWindow));
    /// Whether the user can use the box.
    VCL_PUBLISHED(bool, Enabled, Reads(&Self::GetEnabled), Writes(&Self::SetEnabled), Default(true));
    /// The shown text; a write from code fires no OnChange.
    VCL_PUBLISHED(String, Text, Reads(&Self::GetText), Writes(&Self::SetText));
    /// Fired after the user changed the text.
    VCL_PUBLISHED(TNotifyEvent, OnChange, Reads(&Self::FOnChange), Writes(&Self::FOnChange));
    /// Fired when the box gets and loses the focus.
    ///@{
    VCL_PUBLISHED(TNotifyEvent, OnEnter, Reads(&Self::FOnEnter), Writes(&Self::FOnEnter));
    VCL_PUBLISHED(TNotifyEvent, OnExit, Reads(&Self::FOnExit), Writes(&Self::FOnExit));
    ///@}
    /// The item list; a write copies the list given.
    VCL_PUBLISHED(TStrings*, Items, Reads(&Self::GetItems), Writes(&Self::SetItems));
};

}  // namespace vcl
