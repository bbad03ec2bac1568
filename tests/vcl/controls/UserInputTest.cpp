// The user's hand on a combo box: typing, pasting, editing keys and picks,
// and the Change calls the host makes for them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vcl/controls/UserInput.h"

namespace {

using vcl::EditingKey;
using vcl::String;
using vcl::TComboBox;
using vcl::UserInput;

// Drives one combo box as a user would and checks the text, the caret, the selection and every
// Change it raises. Each test puts the box in a known state with `Show`, sends input through
// `UserInput`, then compares the box with the expected row. The `OnChange` handler from `SetUp`
// records the text at each call, so `changes` shows both how many calls came and what each one
// saw. Offsets and lengths are counted in bytes. The later tests cover drop-down lists, disabled
// boxes, picks from the list and edits reported by a widget.
class UserInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        box->OnChange = [this](vcl::TObject* sender) {
            EXPECT_EQ(sender, box);
            changes.push_back(box->Text());
        };
        // The later tests count on these indexes, 0 to 3. Two items begin with b in different
        // case, which lets the drop-down list test see that the first match wins and that case is
        // ignored.
        box->GetItems()->Assign({"apple", "Banana", "berry", "Cherry"});
    }
    // The box has no owner, so nothing else would free it.
    void TearDown() override { delete box; }

    // The text, then the caret and selection, as a program would place them.
    void Show(const String& text, int selStart, int selLength) {
        // The text comes first because the caret and the selection lie within it.
        box->Text = text;
        box->SelStart = selStart;
        box->SelLength = selLength;
        // Cleared last, so that a Change raised while setting up is not taken for one caused by
        // the input under test.
        changes.clear();
    }

    TComboBox* box = vcl::New<TComboBox>(nullptr);
    std::vector<String> changes;  // the text as each Change saw it
};

TEST_F(UserInputTest, TypingIsOneChangePerKeystroke) {
    struct Case {
        const char* text;
        int selStart, selLength;
        const char* typed;
        // The text after each keystroke, in order; its length is the number of Change calls
        // expected.
        std::vector<String> changes;
        int caret;
    };
    // The first character typed replaces the selection and the rest follow the caret. "Hello" with
    // 3 bytes selected from 1 becomes "H" + "i" + "o", with the caret at 2. In the row with longer
    // characters the caret ends at 1 + 2 + 3 = 6 after three keystrokes.
    const Case cases[] = {
        {"", 0, 0, "abc", {"a", "ab", "abc"}, 3},
        {"Hello", 2, 0, "XY", {"HeXllo", "HeXYllo"}, 4},
        {"Hello", 1, 3, "i", {"Hio"}, 2},
        {"Hello", 0, 5, "ab", {"a", "ab"}, 2},
        {"Hello", 5, 0, "", {}, 5},
        // A character of several bytes is one keystroke.
        {"", 0, 0, "a\xC3\xA9\xE2\x82\xAC", {"a", "a\xC3\xA9", "a\xC3\xA9\xE2\x82\xAC"}, 6},
        // Typing over a selection what it holds is an edit all the same.
        {"Hello", 1, 1, "e", {"Hello"}, 2},
    };
    for (const Case& test : cases) {
        Show(test.text, test.selStart, test.selLength);
        UserInput::Type(*box, test.typed);
        EXPECT_EQ(changes, test.changes) << test.text << " + " << test.typed;
        EXPECT_EQ(box->SelStart(), test.caret) << test.text << " + " << test.typed;
        // Holds even for the row that types nothing, as it starts without a selection.
        EXPECT_EQ(box->SelLength(), 0) << test.text << " + " << test.typed;
    }
}

TEST_F(UserInputTest, PasteAndEditAreOneChangeEach) {
    struct Case {
        const char* text;
        int selStart, selLength;
        bool edit;  // Edit rather than Paste
        const char* input;
        const char* result;
        int caret;
    };
    // A paste replaces the selection and leaves the caret behind what it inserted: "H" + "ipp" +
    // "o" gives "Hippo" with the caret at 1 + 3 = 4. An edit replaces the whole text whatever is
    // selected, so "Bye" over "Hello" ends with the caret at 3.
    const Case cases[] = {
        {"Hello", 5, 0, false, " World", "Hello World", 11},
        {"Hello", 0, 0, false, ">>", ">>Hello", 2},
        {"Hello", 1, 3, false, "ipp", "Hippo", 4},
        {"Hello", 2, 0, true, "Bye", "Bye", 3},
        {"Hello", 1, 2, true, "", "", 0},
        {"", 0, 0, true, "new", "new", 3},
        // An edit that removes nothing and inserts nothing is none.
        {"", 0, 0, true, "", "", 0},
        {"", 0, 0, false, "", "", 0},
        {"Hello", 2, 0, false, "", "Hello", 2},
    };
    for (const Case& test : cases) {
        Show(test.text, test.selStart, test.selLength);
        if (test.edit)
            UserInput::Edit(*box, test.input);
        else
            UserInput::Paste(*box, test.input);
        EXPECT_EQ(box->Text(), test.result) << test.text << " + " << test.input;
        // The expected calls are derived from the row: none if the text ends as it began,
        // otherwise a single one with the result. Wrapping `test.text` in a `String` makes this
        // compare the characters and not two pointers.
        EXPECT_EQ(changes, test.result == String(test.text) ? std::vector<String>{} : std::vector<String>{test.result})
            << test.text << " + " << test.input;
        EXPECT_EQ(box->SelStart(), test.caret) << test.text << " + " << test.input;
        EXPECT_EQ(box->SelLength(), 0) << test.text << " + " << test.input;
    }
}

TEST_F(UserInputTest, EditingKeys) {
    struct Case {
        int selStart, selLength;
        EditingKey key;
        const char* result;
        // `selected` is the selection length afterwards; only the `SelectAll` row leaves one.
        int caret, selected;
    };
    // On "abc"; a key that leaves the text alone calls no Change.
    const Case cases[] = {
        {3, 0, EditingKey::BackSpace, "ab", 2, 0},  {1, 0, EditingKey::BackSpace, "bc", 0, 0},
        {0, 0, EditingKey::BackSpace, "abc", 0, 0}, {1, 2, EditingKey::BackSpace, "a", 1, 0},
        {0, 0, EditingKey::Delete, "bc", 0, 0},     {2, 0, EditingKey::Delete, "ab", 2, 0},
        {3, 0, EditingKey::Delete, "abc", 3, 0},    {0, 2, EditingKey::Delete, "c", 0, 0},
        {2, 1, EditingKey::Home, "abc", 0, 0},      {1, 1, EditingKey::End, "abc", 3, 0},
        {2, 0, EditingKey::Left, "abc", 1, 0},      {0, 0, EditingKey::Left, "abc", 0, 0},
        {1, 2, EditingKey::Left, "abc", 1, 0},      {1, 0, EditingKey::Right, "abc", 2, 0},
        {3, 0, EditingKey::Right, "abc", 3, 0},     {0, 2, EditingKey::Right, "abc", 2, 0},
        {2, 0, EditingKey::SelectAll, "abc", 0, 3},
    };
    // With a selection, BackSpace and Delete remove just that: 2 bytes from 1 leave "a". Left and
    // Right then drop the selection and go to its near end without a further step, so 2 bytes from
    // 1 give 1 for Left, and 2 bytes from 0 give 2 for Right. At either end of the text a key that
    // would go past it does nothing.
    for (const Case& test : cases) {
        Show("abc", test.selStart, test.selLength);
        UserInput::Key(*box, test.key);
        // Identifies the row in a failure message; the key appears as its number in the
        // enumeration.
        const std::string what = std::to_string(test.selStart) + "/" + std::to_string(test.selLength) + " key " +
                                 std::to_string(static_cast<int>(test.key));
        EXPECT_EQ(box->Text(), test.result) << what;
        EXPECT_EQ(changes, test.result == String("abc") ? std::vector<String>{} : std::vector<String>{test.result})
            << what;
        EXPECT_EQ(box->SelStart(), test.caret) << what;
        EXPECT_EQ(box->SelLength(), test.selected) << what;
    }
}

TEST_F(UserInputTest, EditingKeysGoByCharactersNotBytes) {
    struct Case {
        int selStart;
        EditingKey key;
        const char* result;
        int caret;
    };
    // On "a", "é" (two bytes) and "€" (three bytes).
    const String text = "a\xC3\xA9\xE2\x82\xAC";
    // The characters start at bytes 0, 1 and 3 and the text ends at 6, so each caret here stands
    // on a boundary. BackSpace at 6 takes all three bytes of the last character and leaves the
    // caret at 3; removing a single byte would leave a broken character. The rows borrow
    // `text.c_str()`, so `text` must outlive them unchanged.
    const Case cases[] = {
        {6, EditingKey::BackSpace, "a\xC3\xA9", 3}, {3, EditingKey::BackSpace, "a\xE2\x82\xAC", 1},
        {1, EditingKey::Delete, "a\xE2\x82\xAC", 1}, {3, EditingKey::Delete, "a\xC3\xA9", 3},
        {6, EditingKey::Left, text.c_str(), 3},        {3, EditingKey::Left, text.c_str(), 1},
        {1, EditingKey::Right, text.c_str(), 3},       {3, EditingKey::Right, text.c_str(), 6},
    };
    for (const Case& test : cases) {
        Show(text, test.selStart, 0);
        UserInput::Key(*box, test.key);
        const std::string what = std::to_string(test.selStart) + " key " + std::to_string(static_cast<int>(test.key));
        EXPECT_EQ(box->Text(), test.result) << what;
        EXPECT_EQ(box->SelStart(), test.caret) << what;
    }
}

// Covers the edge where there is no character on either side of the caret, so even `SelectAll`
// ends with a selection of length 0.
TEST_F(UserInputTest, KeysOnAnEmptyTextChangeNothing) {
    for (EditingKey key :
         {EditingKey::BackSpace, EditingKey::Delete, EditingKey::SelectAll, EditingKey::Left, EditingKey::Right}) {
        Show("", 0, 0);
        UserInput::Key(*box, key);
        EXPECT_TRUE(changes.empty()) << static_cast<int>(key);
        EXPECT_EQ(box->SelStart(), 0);
        EXPECT_EQ(box->SelLength(), 0);
    }
}

TEST_F(UserInputTest, KeyNames) {
    const std::pair<const char*, EditingKey> known[] = {
        {"BackSpace", EditingKey::BackSpace}, {"Delete", EditingKey::Delete},
        {"Home", EditingKey::Home},           {"End", EditingKey::End},
        {"Left", EditingKey::Left},           {"Right", EditingKey::Right},
        {"SelectAll", EditingKey::SelectAll},
    };
    for (const auto& [name, key] : known) EXPECT_EQ(vcl::EditingKeyFromName(name), key) << name;
    // Names must match whole: "Back" is refused although "BackSpace" begins with it, and an empty
    // name yields no key either.
    for (const char* name : {"Tab", "", "Back"}) EXPECT_EQ(vcl::EditingKeyFromName(name), std::nullopt) << name;
}

TEST_F(UserInputTest, DropDownListKeystrokeSelectsTheFirstItemBeginningWithIt) {
    struct Case {
        char typed;
        int itemIndex;  // -1: nothing found, nothing changes
    };
    // 'b' and 'B' both stop at "Banana", index 1, and never reach "berry" at 2.
    const Case cases[] = {{'b', 1}, {'B', 1}, {'a', 0}, {'A', 0}, {'c', 3}, {'z', -1}, {'1', -1}};
    box->Style = vcl::csDropDownList;
    for (const Case& test : cases) {
        // Clears the previous row's choice. Without it the 'z' row would still show the item
        // picked for 'c' rather than -1.
        Show("", 0, 0);
        UserInput::Type(*box, std::string(1, test.typed));
        const String expected = test.itemIndex >= 0 ? box->GetItems()->Strings(test.itemIndex) : "";
        EXPECT_EQ(box->ItemIndex(), test.itemIndex) << test.typed;
        EXPECT_EQ(box->Text(), expected) << test.typed;
        EXPECT_EQ(changes, test.itemIndex >= 0 ? std::vector<String>{expected} : std::vector<String>{}) << test.typed;
    }
    Show("", 0, 0);
    // Each keystroke starts a new search. The second letter looks for an item beginning with "c",
    // not with "bc", so both letters find one and raise a Change.
    UserInput::Type(*box, "bc");
    EXPECT_EQ(changes, (std::vector<String>{"Banana", "Cherry"}));
    // A character of several bytes is one keystroke, matched whole.
    box->GetItems()->Assign({"a", "\xC3\xA0 la carte", "\xC3\xA9t\xC3\xA9"});
    Show("", 0, 0);
    // The second and third items begin with the same byte, 0xC3. Matching by the first byte alone
    // would stop at index 1; comparing the whole character finds index 2.
    UserInput::Type(*box, "\xC3\xA9");
    EXPECT_EQ(changes, (std::vector<String>{"\xC3\xA9t\xC3\xA9"}));
}

// Actions on the control, for the tables of ignored input.
using Action = std::function<void(TComboBox&)>;
struct NamedAction {
    const char* name;
    Action act;
};

TEST_F(UserInputTest, DropDownListIgnoresTextEdits) {
    const NamedAction actions[] = {
        {"Paste", [](TComboBox& b) { UserInput::Paste(b, "berry"); }},
        {"Edit", [](TComboBox& b) { UserInput::Edit(b, "berry"); }},
        {"BackSpace", [](TComboBox& b) { UserInput::Key(b, EditingKey::BackSpace); }},
        {"Delete", [](TComboBox& b) { UserInput::Key(b, EditingKey::Delete); }},
    };
    box->Style = vcl::csDropDownList;
    for (const NamedAction& action : actions) {
        // Chosen afresh for each action, with the caret inside "Banana", so BackSpace and Delete
        // both have a character they could remove. An unchanged text then means the key was
        // ignored.
        box->ItemIndex = 1;
        box->SelStart = 2;
        changes.clear();
        action.act(*box);
        EXPECT_EQ(box->Text(), "Banana") << action.name;
        EXPECT_EQ(box->ItemIndex(), 1) << action.name;
        EXPECT_TRUE(changes.empty()) << action.name;
    }
}

TEST_F(UserInputTest, DisabledControlIgnoresInput) {
    const NamedAction actions[] = {
        {"Type", [](TComboBox& b) { UserInput::Type(b, "x"); }},
        {"Paste", [](TComboBox& b) { UserInput::Paste(b, "x"); }},
        {"Edit", [](TComboBox& b) { UserInput::Edit(b, "x"); }},
        {"BackSpace", [](TComboBox& b) { UserInput::Key(b, EditingKey::BackSpace); }},
        {"Home", [](TComboBox& b) { UserInput::Key(b, EditingKey::Home); }},
        {"SelectAll", [](TComboBox& b) { UserInput::Key(b, EditingKey::SelectAll); }},
        {"Pick", [](TComboBox& b) { UserInput::Pick(b, 0); }},
    };
    for (vcl::TComboBoxStyle style : {vcl::csDropDown, vcl::csDropDownList}) {
        box->Style = style;
        for (const NamedAction& action : actions) {
            // The row before left the box disabled, so it is enabled for the set-up and disabled
            // only just before the action. The text is one of the items, which suits both styles.
            box->Enabled = true;
            Show("berry", 2, 0);
            box->Enabled = false;
            action.act(*box);
            EXPECT_EQ(box->Text(), "berry") << action.name;
            EXPECT_EQ(box->SelStart(), 2) << action.name;
            EXPECT_EQ(box->SelLength(), 0) << action.name;
            EXPECT_TRUE(changes.empty()) << action.name;
        }
    }
}

TEST_F(UserInputTest, TypingStopsWhenAChangeDisablesTheControl) {
    // Replaces the handler from `SetUp` and disables the box from within the first Change. `Type`
    // must therefore look at the box again before each keystroke: after "a", the remaining "bc" is
    // dropped.
    box->OnChange = [this](vcl::TObject*) {
        changes.push_back(box->Text());
        box->Enabled = false;
    };
    UserInput::Type(*box, "abc");
    EXPECT_EQ(changes, std::vector<String>{"a"});
}

TEST_F(UserInputTest, PickShowsTheItemAndCallsChange) {
    for (vcl::TComboBoxStyle style : {vcl::csDropDown, vcl::csSimple, vcl::csDropDownList}) {
        box->Style = style;
        // Starts from a text that is no item and with a selection, so the checks can show that
        // both are replaced by the pick.
        Show("typed", 1, 2);
        UserInput::Pick(*box, 2);
        EXPECT_EQ(box->Text(), "berry");
        EXPECT_EQ(box->ItemIndex(), 2);
        // The caret goes behind the picked text, which is 5 bytes long.
        EXPECT_EQ(box->SelStart(), 5);
        EXPECT_EQ(box->SelLength(), 0);
        EXPECT_EQ(changes, std::vector<String>{"berry"});
    }
}

TEST_F(UserInputTest, PickOutsideTheListRaises) {
    // With four items, 4 is the first index past the end. -1 is what `ItemIndex` reports for no
    // item, but it cannot be picked.
    for (int index : {-1, 4, 100}) {
        Show("typed", 5, 0);
        EXPECT_THROW(UserInput::Pick(*box, index), vcl::EListError) << index;
        EXPECT_EQ(box->Text(), "typed");
        // The failed pick leaves everything as it was, including the index, which is -1 because
        // "typed" is not in the list.
        EXPECT_EQ(box->ItemIndex(), -1);
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(UserInputTest, AWidgetsEditIsOneChangeWithTheCaretItReports) {
    box->Text = "apple";
    changes.clear();
    // The length is given because a string built from the bare literal would end at the zero byte.
    // With 6 the bytes behind it are passed too, and the box has to cut them off itself.
    UserInput::EditTo(*box, std::string("ap\0ple", 6), 9);
    EXPECT_EQ(box->Text(), "ap");  // ends at the zero byte, as a paste does
    EXPECT_EQ(box->SelStart(), 2);  // the caret stays inside the text
    // "apple" was an item; "ap" is only the beginning of one, and that does not count as a match.
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(changes, std::vector<String>{"ap"});

    // A drop-down list takes no typed text.
    box->Style = vcl::csDropDownList;
    Show("apple", 5, 0);
    UserInput::EditTo(*box, "typed", 5);
    EXPECT_EQ(box->Text(), "apple");
    EXPECT_TRUE(changes.empty());
}

TEST_F(UserInputTest, AWidgetsSelectionMovesTheCaretOnly) {
    Show("Hello", 0, 0);
    UserInput::Select(*box, 1, 3);
    EXPECT_EQ(box->SelStart(), 1);
    EXPECT_EQ(box->SelLength(), 3);
    // Only one byte follows offset 4 in "Hello", so the length of 10 is cut to 1.
    UserInput::Select(*box, 4, 10);
    EXPECT_EQ(box->SelStart(), 4);
    EXPECT_EQ(box->SelLength(), 1);
    // A start before the text is taken as 0 and is not an error.
    UserInput::Select(*box, -2, 0);
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->Text(), "Hello");
    EXPECT_TRUE(changes.empty());
}

}  // namespace
