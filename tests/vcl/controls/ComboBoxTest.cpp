// TCustomComboBox: program writes of the text, item selection, style and
// items, and what each hands to the platform.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/PlatformObserver.h"

namespace {

using vcl::String;
using vcl::TComboBox;
using vcl::TComboBoxStyle;

class Observer : public vcl::IPlatformObserver {
public:
    Observer() { vcl::SetPlatformObserver(this); }
    ~Observer() override { vcl::SetPlatformObserver(nullptr); }

    void Notified(const vcl::PlatformNotice& notice) override {
        if (notice.kind != vcl::NoticeKind::Changed) return;
        const vcl::NoticeValue& value = notice.value;
        switch (notice.aspect) {
            case vcl::Aspect::Text: log.push_back("text " + *std::get<const String*>(value)); break;
            case vcl::Aspect::Style: log.push_back("style " + vcl::EnumName(std::get<TComboBoxStyle>(value))); break;
            case vcl::Aspect::ItemIndex: log.push_back("index " + std::to_string(std::get<int>(value))); break;
            case vcl::Aspect::Items: {
                std::string line = "items";
                for (const String& item : std::get<const vcl::TStrings*>(value)->ToVector()) line += " " + item;
                log.push_back(line);
                break;
            }
            default: break;
        }
    }

    std::vector<std::string> log;
};

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counts the OnChange events. The tests that write text, item index or style expect this
        // to stay 0: a write by the program is not reported as a change.
        box->OnChange = [this](vcl::TObject*) { ++changes; };
        // "Apple" stands at 0 and 2 to show which of two equal items is chosen, and the empty
        // string at 3 gives an empty text something to match. Assign itself notifies, hence the
        // clear after it.
        box->GetItems()->Assign({"Apple", "Banana", "Apple", ""});
        observer.log.clear();
    }
    void TearDown() override { delete box; }

    // Puts a selection in place so that a write has something to undo.
    void SelectPart() {
        // Start 2 and length 3 select "met". The text equals no item, so the item selection is
        // gone as well before the write under test.
        box->SetTextBuf("something");
        box->SelStart = 2;
        box->SelLength = 3;
        observer.log.clear();
    }

    // Members are built in this order, so the observer is registered before the box is created. It
    // also outlives the box, which TearDown deletes before the members are destroyed.
    Observer observer;
    TComboBox* box = vcl::New<TComboBox>(nullptr);
    int changes = 0;
};

TEST_F(ComboBoxTest, TextWriteLeavesCaretAtTheEndAndSelectsTheFirstEqualItem) {
    struct Case {
        const char* text;
        int itemIndex;
    };
    // A match needs the whole text in the same case: "apple", "App" and "Apple " find nothing.
    // "Apple" gives 0 rather than 2, and the empty text finds the empty item at 3.
    const Case cases[] = {
        {"Apple", 0}, {"Banana", 1}, {"apple", -1}, {"App", -1}, {"Apple ", -1}, {"", 3},
    };
    // The list style is held to the same results: a text that equals no item is kept there too,
    // with item index -1.
    for (TComboBoxStyle style : {vcl::csDropDown, vcl::csSimple, vcl::csDropDownList}) {
        box->Style = style;
        for (const Case& test : cases) {
            SelectPart();
            box->SetTextBuf(test.text);
            const std::string what = std::string(test.text) + " in " + vcl::EnumName(style);
            EXPECT_EQ(box->GetText(), test.text) << what;
            EXPECT_EQ(box->SelStart(), static_cast<int>(std::strlen(test.text))) << what;
            EXPECT_EQ(box->SelLength(), 0) << what;
            EXPECT_EQ(box->ItemIndex(), test.itemIndex) << what;
            // One line is expected even when the write also changes ItemIndex; the new selection
            // is not handed over as an index of its own.
            EXPECT_EQ(observer.log, std::vector<std::string>{"text " + std::string(test.text)}) << what;
        }
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, SetItemIndexShowsTheItem) {
    struct Case {
        int from;  // the item selected first, or -1
        int index;
        bool valid;
        const char* text;
        int itemIndex;
    };
    // The valid range runs from -1 to 3, the last of four items. Going from 1 to -1 drops the
    // selection but leaves "Banana" in the text, while choosing item 3 empties the text because
    // that item is empty. The indexes 4 and -2 are refused, and both text and selection stay as
    // they were.
    const Case cases[] = {
        {-1, 1, true, "Banana", 1},  {1, 0, true, "Apple", 0},    {1, -1, true, "Banana", -1},
        {-1, -1, true, "typed", -1}, {-1, 4, false, "typed", -1}, {1, 4, false, "Banana", 1},
        {1, -2, false, "Banana", 1}, {-1, 3, true, "", 3},
    };
    for (const Case& test : cases) {
        // "typed" equals no item, so this write also brings ItemIndex back to -1. A case starting
        // from -1 therefore needs no further step.
        box->SetTextBuf("typed");
        if (test.from >= 0) box->ItemIndex = test.from;
        observer.log.clear();
        const std::string what = std::to_string(test.from) + " -> " + std::to_string(test.index);
        if (test.valid) {
            EXPECT_NO_THROW(box->ItemIndex = test.index) << what;
            // The text changes along with the item, yet no "text" line is expected beside the
            // index.
            EXPECT_EQ(observer.log, std::vector<std::string>{"index " + std::to_string(test.index)}) << what;
            EXPECT_EQ(box->SelStart(), box->GetTextLen()) << what;
            EXPECT_EQ(box->SelLength(), 0) << what;
        } else {
            EXPECT_THROW(box->ItemIndex = test.index, vcl::EListError) << what;
            // The index has to be checked before the platform is told, or a refused write would
            // leave a line here.
            EXPECT_TRUE(observer.log.empty()) << what;
        }
        EXPECT_EQ(box->Text(), test.text) << what;
        EXPECT_EQ(box->ItemIndex(), test.itemIndex) << what;
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, StyleChangeKeepsTheText) {
    // Neighbouring entries differ, so each write is a real change. The list style comes twice,
    // entered once from csSimple and once from an owner-drawn style, because the text must survive
    // both ways in although it is not an item.
    const TComboBoxStyle styles[] = {vcl::csSimple,         vcl::csDropDownList,      vcl::csDropDown,
                                     vcl::csOwnerDrawFixed, vcl::csOwnerDrawVariable, vcl::csDropDownList};
    box->SetTextBuf("not an item");
    for (TComboBoxStyle style : styles) {
        observer.log.clear();
        box->Style = style;
        EXPECT_EQ(box->Style(), style);
        EXPECT_EQ(box->Text(), "not an item") << vcl::EnumName(style);
        EXPECT_EQ(observer.log, std::vector<std::string>{"style " + vcl::EnumName(style)});
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, ItemChangesAreHandedToThePlatform) {
    // The pointer is kept for the whole test and compared at the end, so code that holds on to the
    // list may go on using it after the property is written.
    vcl::TStrings* items = box->Items;
    items->Clear();
    items->Add("a");
    items->Add("b");
    items->Delete(0);
    // Writing the property by name replaces the whole content in one go: three strings give the
    // single line "items x y z", not one line for each string.
    box->FindProperty("Items")->Set(*box, std::vector<String>{"x", "y", "z"});
    items->Clear();
    EXPECT_EQ(observer.log,
              (std::vector<std::string>{"items", "items a", "items a b", "items b", "items x y z", "items"}));
    EXPECT_EQ(box->GetItems(), items);  // the list is copied into, not replaced
}

TEST_F(ComboBoxTest, ItemIndexIsDroppedWhenItsItemGoes) {
    // Item 3 is the last one, so after the deletion the old index would point just past the end of
    // the list.
    box->ItemIndex = 3;
    box->GetItems()->Delete(3);
    EXPECT_EQ(box->ItemIndex(), -1);

    box->ItemIndex = 1;
    box->GetItems()->Clear();
    EXPECT_EQ(box->ItemIndex(), -1);
    // With no items left, 0 equals the count and is refused like any other index past the end.
    EXPECT_THROW(box->ItemIndex = 0, vcl::EListError);
}

TEST_F(ComboBoxTest, CaretIsKeptInsideTheText) {
    box->SetTextBuf("abcd");
    struct Case {
        int start, length;
        int expectedStart, expectedLength;
    };
    // The text has 4 characters. Start 5 is cut to 4, where nothing is left to select, so length 1
    // becomes 0. Start -3 becomes 0. From start 3, length 9 is cut to 4 - 3 = 1, and a negative
    // length counts as 0.
    const Case cases[] = {{1, 2, 1, 2}, {5, 1, 4, 0}, {-3, 2, 0, 2}, {3, 9, 3, 1}, {2, -1, 2, 0}};
    for (const Case& test : cases) {
        // The start goes first because the room for the length depends on it.
        box->SelStart = test.start;
        box->SelLength = test.length;
        EXPECT_EQ(box->SelStart(), test.expectedStart) << test.start << "," << test.length;
        EXPECT_EQ(box->SelLength(), test.expectedLength) << test.start << "," << test.length;
    }
}

}  // namespace
