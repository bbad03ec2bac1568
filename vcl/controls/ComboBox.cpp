#include "vcl/controls/ComboBox.h"

#include <algorithm>
#include <utility>

#include "vcl/controls/PlatformObserver.h"

namespace vcl {
namespace {
// The size a combo box gets when it is made.
constexpr std::int32_t kDefaultWidth = 145;
constexpr std::int32_t kDefaultHeight = 21;
}  // namespace

void TCustomComboBox::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    FItems = std::make_unique<TStrings>();
    FItems->OnChange = [this] { ItemsChanged(); };
    FItemIndex = -1;
    SetWidth(kDefaultWidth);
    SetHeight(kDefaultHeight);
}

void TCustomComboBox::SetItems(TStrings* value) {
    static const TStrings kNoItems;
    // Assigning the box's own list to itself is skipped; null empties the list.
    if (value != FItems.get()) FItems->Assign(value ? *value : kNoItems);
}

void TCustomComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= FItems->Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    SelectItem(index);
    NotifyChanged(*this, Aspect::ItemIndex, index);
}

void TCustomComboBox::SetSelStart(int position) {
    FSelStart = std::clamp(position, 0, GetTextLen());
    FSelLength = 0;
    // Told as the program asked it; the caret itself is the clamped one.
    NotifyChanged(*this, Aspect::Caret, position);
}

void TCustomComboBox::SetSelLength(int length) {
    FSelLength = std::clamp(length, 0, GetTextLen() - FSelStart);
    NotifyChanged(*this, Aspect::Selection);
}

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
    FStyle = value;
    NotifyChanged(*this, Aspect::Style, value);
}

void TCustomComboBox::Change() {
    if (FOnChange) FOnChange(this);
}

void TCustomComboBox::TextBufferWritten() {
    FSelStart = GetTextLen();
    FSelLength = 0;
    // The list may not exist yet if text is written before Create makes it. The const view avoids
    // the TextBuffer overload that takes a new stamp.
    FItemIndex = FItems ? FItems->IndexOf(std::as_const(*this).TextBuffer()) : -1;
}

void TCustomComboBox::SelectItem(int index) {
    FItemIndex = index;
    // Writing through TextBuffer bypasses TextBufferWritten, whose search finds the first equal
    // string: with items "a", "a", choosing 1 would end as 0. Index -1 leaves the text alone.
    if (index >= 0) TextBuffer() = FItems->Strings(index);
    FSelStart = GetTextLen();
    FSelLength = 0;
}

void TCustomComboBox::ItemsChanged() {
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    NotifyChanged(*this, Aspect::Items, FItems.get());
}

}  // namespace vcl
