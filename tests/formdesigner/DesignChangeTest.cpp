// The document's selection, its revisions (whether the form is modified),
// and what each change tells the views: once per change, with what it
// touched.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

#include "DesignDocument.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/ComboBox.h"

namespace {
using namespace formdesigner;

// The selection's members as letters, the primary one in capitals.
std::string Letters(const Selection& selection, const std::map<const vcl::TComponent*, char>& letters) {
    std::string shown;
    for (const vcl::TComponent* member : selection.Members()) {
        // Throws for a member that is not in the map, so a stray component cannot pass unnoticed.
        const char letter = letters.at(member);
        shown += member == selection.Primary() ? static_cast<char>(letter - 'a' + 'A') : letter;
    }
    return shown;
}

// Runs small scripts on a selection and compares the outcome as letters, where "aBc" means a, b
// and c are selected with b as the primary one.
TEST(SelectionTest, MembersKeepTheirOrderOnceEachAndThePrimaryPassesToTheOneSelectedBefore) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    // Two maps, one from letter to component for running the scripts and one back again for
    // showing the result.
    std::map<char, vcl::TComponent*> components;
    std::map<const vcl::TComponent*, char> letters;
    for (char letter : std::string("abcd")) {
        components[letter] = vcl::New<vcl::TComboBox>(form.get());
        letters[components[letter]] = letter;
    }
    struct Case {
        const char* start;  // the members made at once, '_' for a null
        const char* steps;  // "+x" adds x, "-x" removes it
        const char* shown;
        bool removed;  // what the last removal answered
    };
    // At the start nulls and repeats are dropped and the first member left is primary. Adding a
    // member again makes it primary but does not move it, so "abc" with "+b" gives "aBc". After
    // "+c-c" the primary is b, the neighbour before c in the list, and not a, which was primary
    // earlier. Removing a member that is not primary leaves the primary alone, and removing a
    // stranger answers false.
    const Case cases[] = {
        {"abac", "", "Abc", false},
        {"_b", "", "B", false},
        {"", "", "", false},
        {"abc", "+d", "abcD", false},
        {"abc", "+b", "aBc", false},
        {"abc", "-a", "Bc", true},
        {"abc", "+c-c", "aB", true},
        {"abc", "+c-a", "bC", true},
        {"abc", "+b-c", "aB", true},
        {"abc", "-d", "Abc", false},
        {"a", "-a", "", true},
        {"a", "-a+b", "B", true},
    };
    for (const Case& c : cases) {
        std::vector<vcl::TComponent*> start;
        for (const char* p = c.start; *p; ++p) start.push_back(*p == '_' ? nullptr : components.at(*p));
        Selection selection(start);
        bool removed = false;
        // A step is two characters, a sign and a letter. A later addition leaves the answer of the
        // last removal in place, as "-a+b" expects.
        for (const char* p = c.steps; *p; p += 2) {
            if (*p == '+') selection.Add(*components.at(p[1]));
            else removed = selection.Remove(*components.at(p[1]));
        }
        EXPECT_EQ(Letters(selection, letters), c.shown) << c.start << " " << c.steps;
        EXPECT_EQ(removed, c.removed) << c.start << " " << c.steps;
        // Goes through the four letters and not just the members, so a component wrongly reported
        // as contained fails as well. Both cases of the letter are looked for because the primary
        // is shown as a capital.
        for (auto [letter, component] : components)
            EXPECT_EQ(selection.Contains(*component), std::string(c.shown).find(letter) != std::string::npos ||
                                                          std::string(c.shown).find(letter - 'a' + 'A') != std::string::npos)
                << c.start << " " << c.steps << " " << letter;
    }
}

// Keeps every change told, and how often the form object was let go.
struct RecordingObserver final : DesignObserver {
    void FormReleasing() override { ++released; }
    // Stores a copy, since the checks are made after the call that told the change has returned.
    void DesignChanged(const DesignChange& change) override { heard.push_back(change); }
    std::vector<DesignChange> heard;
    int released = 0;
};

class DesignChangeTest : public ::testing::Test {
protected:
    void SetUp() override { vcl::RegisterClass<vcl::TComboBox>(); }
    void TearDown() override {
        // The observer is declared after the document and so is destroyed before it. Taking it off
        // here keeps the document from holding a reference to a dead object.
        document.RemoveObserver(observer);
        // Most tests here write no file; removing one that does not exist is not an error.
        std::filesystem::remove(path);
        vcl::UnregisterClassFactory("TComboBox");
    }
    vcl::TComboBox& Box(const char* name) { return *dynamic_cast<vcl::TComboBox*>(document.Form().FindComponent(name)); }
    // Taken from ComboBox1 but also used to set the style of ComboBox2, so ComboBox1 has to exist
    // whenever this is called.
    const vcl::PropertyInfo& Style() { return *Box("ComboBox1").FindProperty("Style"); }

    DesignDocument document;
    RecordingObserver observer;
    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("designchange-" + std::to_string(::getpid()) + ".qfm")).string();
};

TEST_F(DesignChangeTest, ModifiedIsTheRevisionDifferingFromTheSavedOneSoUndoingBackToTheSavedStateIsNot) {
    struct Step {
        const char* what;
        std::function<void()> act;
        bool modified;
    };
    // Keeps the revision after each step under the step's label, so the labels must stay unique.
    std::map<std::string, std::uint64_t> revisionAfter;
    // The steps build on one another and cannot be reordered. The first save is made with one box
    // placed, so undoing the move returns to the saved state, while undoing the placing goes past
    // it and counts as modified. The second save is made with an empty form, and that is what is
    // opened later. Selecting and a refused style value are no edits and leave the form
    // unmodified.
    const Step steps[] = {
        {"new document", [] {}, false},
        {"place", [&] { document.Place("TComboBox", 8, 8); }, true},
        {"save", [&] { document.SaveAs(path); }, false},
        {"refused setter", [&] { document.SetProperty(Box("ComboBox1"), Style(), std::int64_t{99}); }, false},
        {"select", [&] { document.Select(&Box("ComboBox1")); }, false},
        {"move", [&] { document.SetBounds(Box("ComboBox1"), {20, 30, 100, 25}); }, true},
        {"undo the move", [&] { document.Undo(); }, false},
        {"undo the place", [&] { document.Undo(); }, true},
        {"redo the place", [&] { document.Redo(); }, false},
        {"undo the place again", [&] { document.Undo(); }, true},
        // As many edits from here as were undone since the save: still not
        // the saved state.
        {"place another", [&] { document.Place("TComboBox", 40, 40); }, true},
        {"undo it", [&] { document.Undo(); }, true},
        {"save again", [&] { document.Save(); }, false},
        {"forget the history", [&] { document.ForgetHistory(); }, false},
        {"place once more", [&] { document.Place("TComboBox", 40, 40); }, true},
        {"open", [&] { document.Open(path); }, false},
        {"place after opening", [&] { document.Place("TComboBox", 40, 40); }, true},
        {"new", [&] { document.New(); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(document.Modified(), step.modified) << step.what;
        revisionAfter[step.what] = document.Revision();
    }
    // A state brought back brings its revision back; a new state has a new one.
    EXPECT_EQ(revisionAfter["undo the move"], revisionAfter["place"]);
    // Redoing gives back the old revision and not a fresh one; otherwise the form would still
    // count as modified after returning to what was saved.
    EXPECT_EQ(revisionAfter["redo the place"], revisionAfter["place"]);
    EXPECT_EQ(revisionAfter["undo the place"], revisionAfter["new document"]);
    // Both states are one edit away from the empty form, so a mere count of edits would take them
    // for the same. The revision has to tell them apart.
    EXPECT_NE(revisionAfter["place another"], revisionAfter["place"]);
    EXPECT_NE(revisionAfter["move"], revisionAfter["place"]);
}

TEST_F(DesignChangeTest, EachChangeIsToldOnceWithTheAspectsAndComponentsItTouched) {
    document.Place("TComboBox", 8, 8);
    document.Place("TComboBox", 8, 40);
    document.AddObserver(observer);
    using A = DesignAspect;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<A> aspects;  // empty: nothing is told
        std::vector<const char*> touched;
        std::vector<const char*> untouched;
        int released;
    };
    const std::vector<A> everything{A::Form, A::Components, A::Properties, A::Selection, A::FileState};
    const Case cases[] = {
        {"select one", [&] { document.Select(&Box("ComboBox1")); }, {A::Selection}, {}, {"ComboBox1"}, 0},
        {"select it again", [&] { document.Select(&Box("ComboBox1")); }, {}, {}, {}, 0},
        {"select two", [&] { document.Select({&Box("ComboBox2"), &Box("ComboBox1")}); }, {A::Selection}, {}, {}, 0},
        {"move one", [&] { document.SetBounds(Box("ComboBox1"), {1, 2, 30, 40}); },
         {A::Bounds, A::FileState}, {"ComboBox1"}, {"ComboBox2"}, 0},
        {"move it nowhere", [&] { document.SetBounds(Box("ComboBox1"), {1, 2, 30, 40}); }, {}, {}, {}, 0},
        // In place: the form object stays.
        {"undo the move", [&] { document.Undo(); }, {A::Bounds, A::FileState}, {"ComboBox1"}, {"ComboBox2"}, 0},
        {"redo the move", [&] { document.Redo(); }, {A::Bounds, A::FileState}, {"ComboBox1"}, {"ComboBox2"}, 0},
        {"set a style", [&] { document.SetProperty(Box("ComboBox2"), Style(), std::int64_t{vcl::csSimple}); },
         {A::Properties, A::FileState}, {"ComboBox2"}, {"ComboBox1"}, 0},
        {"a refused setter", [&] { document.SetProperty(Box("ComboBox2"), Style(), std::int64_t{99}); }, {}, {}, {}, 0},
        {"rename the form", [&] { document.SetProperty(document.Form(), *document.Form().FindProperty("Name"),
                                                       std::string("Order")); },
         {A::Properties, A::Names, A::FileState}, {"Order"}, {"ComboBox1"}, 0},
        {"place and select in one batch",
         [&] {
             ChangeBatch batch(document);
             document.Select(&document.Place("TComboBox", 60, 60));
         },
         {A::Components, A::Selection, A::FileState}, {}, {"ComboBox3"}, 0},
        {"delete the selected", [&] { document.Delete(Box("ComboBox3")); },
         {A::Components, A::Selection, A::FileState}, {}, {"ComboBox1"}, 0},
        {"delete one not selected", [&] { document.Delete(Box("ComboBox2")); }, {A::Components, A::FileState},
         {}, {"ComboBox1"}, 0},
        {"undo", [&] { document.Undo(); }, everything, {"ComboBox1", "ComboBox2"}, {}, 1},
        {"save as", [&] { document.SaveAs(path); }, {A::FileState}, {}, {"ComboBox1"}, 0},
        {"save unchanged", [&] { document.Save(); }, {}, {}, {}, 0},
        {"forget the history", [&] { document.ForgetHistory(); }, {A::FileState}, {}, {}, 0},
        {"undo with nothing to undo", [&] { document.Undo(); }, {}, {}, {}, 0},
        {"open", [&] { document.Open(path); }, everything, {"ComboBox1"}, {}, 1},
        {"new", [&] { document.New(); }, everything, {}, {}, 1},
    };
    for (const Case& c : cases) {
        observer.heard.clear();
        observer.released = 0;
        c.act();
        EXPECT_EQ(observer.released, c.released) << c.what;
        if (c.aspects.empty()) {
            EXPECT_TRUE(observer.heard.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(observer.heard.size(), 1u) << c.what;
        const DesignChange& change = observer.heard.front();
        unsigned expected = 0;
        for (A aspect : c.aspects) expected |= static_cast<unsigned>(aspect);
        EXPECT_EQ(change.Mask(), expected) << c.what;
        for (const char* name : c.touched) {
            vcl::TComponent* component =
                document.Form().Name() == name ? &document.Form() : document.Form().FindComponent(name);
            ASSERT_NE(component, nullptr) << c.what << " " << name;
            EXPECT_TRUE(change.Touches(*component)) << c.what << " " << name;
        }
        for (const char* name : c.untouched) {
            vcl::TComponent* component = document.Form().FindComponent(name);
            ASSERT_NE(component, nullptr) << c.what << " " << name;
            EXPECT_FALSE(change.Touches(*component)) << c.what << " " << name;
        }
    }
}

TEST_F(DesignChangeTest, ABatchOfEditsIsOneStepToUndoAndAnUndoWithinABatchUndoesItsEditsSoFar) {
    const std::string empty = document.Text();
    {
        ChangeBatch outer(document);
        document.Place("TComboBox", 8, 8);
        {
            // The end of an inner batch makes no step of its own; its edits join those of the
            // outer one.
            ChangeBatch inner(document);
            document.SetBounds(Box("ComboBox1"), {1, 2, 30, 40});
        }
        document.SetProperty(Box("ComboBox1"), Style(), std::int64_t{vcl::csSimple});
        EXPECT_FALSE(document.CanUndo()) << "the step is made when the outermost batch ends";
    }
    const std::string placed = document.Text();
    // Placing, moving and setting the style are taken back together, which leads straight to the
    // empty form.
    document.Undo();
    EXPECT_EQ(document.Text(), empty);
    EXPECT_FALSE(document.CanUndo());
    document.Redo();
    EXPECT_EQ(document.Text(), placed);

    {
        ChangeBatch batch(document);
        document.SetBounds(Box("ComboBox1"), {5, 5, 30, 40});
        // Within the batch this takes back the move to (5, 5) but not the step before the batch,
        // so the box itself remains. The edit that follows becomes the batch's step.
        document.Undo();
        EXPECT_EQ(document.Text(), placed);
        document.SetBounds(Box("ComboBox1"), {9, 9, 30, 40});
    }
    const std::string moved = document.Text();
    // Two undos lead from the moved box to the empty form, one for each batch. The move undone
    // inside the second batch has no step of its own.
    document.Undo();
    EXPECT_EQ(document.Text(), placed);
    document.Undo();
    EXPECT_EQ(document.Text(), empty);
    EXPECT_FALSE(document.CanUndo());
    document.Redo();
    document.Redo();
    EXPECT_EQ(document.Text(), moved);
    // After the two redos nothing is left, so the move to (5, 5) has not stayed behind as
    // something to redo either.
    EXPECT_FALSE(document.CanRedo());
}

TEST_F(DesignChangeTest, TheSelectionIsNeverEmptyAndIsFoundAgainByNameWhenTheFormObjectIsReplaced) {
    EXPECT_EQ(&document.Primary(), &document.Form());
    document.Place("TComboBox", 8, 8);
    document.Place("TComboBox", 8, 40);
    // The form is named between two boxes and is left out: it is selected alone or not at all.
    document.Select({&Box("ComboBox2"), &document.Form(), &Box("ComboBox1")});
    ASSERT_EQ(document.Selected().Members().size(), 2u) << "the form joined the controls";
    EXPECT_EQ(&document.Primary(), &Box("ComboBox2"));

    document.SetBounds(Box("ComboBox1"), {1, 2, 30, 40});
    document.Undo();
    // Stops the test when the count is wrong, as the next two checks index into the members.
    ASSERT_EQ(document.Selected().Members().size(), 2u);
    // Undo made new boxes, so the old pointers are of no use; the members are found by name and
    // keep their order, with ComboBox2 still first.
    EXPECT_EQ(document.Selected().Members()[0], &Box("ComboBox2"));
    EXPECT_EQ(document.Selected().Members()[1], &Box("ComboBox1"));

    // Deleting the primary control hands its place to the one that remains, and deleting that one
    // leads back to the form.
    document.Delete(Box("ComboBox2"));
    EXPECT_EQ(&document.Primary(), &Box("ComboBox1"));
    document.Delete(Box("ComboBox1"));
    EXPECT_EQ(&document.Primary(), &document.Form());
    EXPECT_EQ(document.Selected().Members().size(), 1u);

    document.Undo();  // ComboBox1 is back; the selection was the form then
    document.Select(&Box("ComboBox1"));
    // A new document has no ComboBox1 to find again, so the selection falls back to the new form.
    document.New();
    EXPECT_EQ(&document.Primary(), &document.Form());
    // Selecting null stands for selecting the form, so Primary has a component to refer to even
    // then.
    document.Select(nullptr);
    EXPECT_EQ(&document.Primary(), &document.Form());
}

}  // namespace
