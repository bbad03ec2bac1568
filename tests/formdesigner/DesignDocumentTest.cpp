// The designed form's document: edits, their undo and redo, files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "DesignDocument.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FileIO.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Label.h"

namespace {
using namespace formdesigner;

// Each test edits a fresh document and compares its Text(), so a whole form is checked as one
// string. TComboBox is registered first because Place and Open find classes by name. The document
// is a member, so it is destroyed after TearDown has removed the file and the factory.
class DesignDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { vcl::RegisterClass<vcl::TComboBox>(); }
    void TearDown() override {
        // Removing a file that does not exist is no error, so tests that save nothing need no
        // check here.
        std::filesystem::remove(path);
        vcl::UnregisterClassFactory("TComboBox");
    }
    // Looks the box up again at every call, since Undo and Open put another form object in place
    // and a kept reference would dangle. The name must belong to a combo box on the form.
    vcl::TComboBox& Box(const char* name) { return *dynamic_cast<vcl::TComboBox*>(document.Form().FindComponent(name)); }

    DesignDocument document;
    // The process id keeps test runs that share the temporary directory from writing the same
    // file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("designdoc-" + std::to_string(::getpid()) + ".qfm")).string();
};

TEST_F(DesignDocumentTest, PlacedComponentsAreDesignedNamedAfterTheirClassAndWhereTheyWereDropped) {
    EXPECT_FALSE(document.Modified());
    vcl::TComponent& first = document.Place("TComboBox", 16, 24);
    vcl::TComponent& second = document.Place("TComboBox", 40, 8);
    EXPECT_EQ(first.Name(), "ComboBox1");
    EXPECT_EQ(second.Name(), "ComboBox2");
    EXPECT_TRUE(first.ComponentState().Contains(vcl::csDesigning));
    EXPECT_EQ(BoundsOf(Box("ComboBox1")).left, 16);
    EXPECT_EQ(BoundsOf(Box("ComboBox1")).top, 24);
    EXPECT_GT(BoundsOf(Box("ComboBox1")).width, 0);
    EXPECT_TRUE(document.Modified());
    // Place returns a reference, so an unknown class has to be reported by throwing.
    EXPECT_THROW(document.Place("TNoSuchClass", 0, 0), vcl::Exception);
}

TEST_F(DesignDocumentTest, EveryEditUndoesAndRedoesToTheTextItHadThenAndFailedSettersRecordNothing) {
    // texts[i] is the form's text after i edits: the empty form first, then place, bounds, style
    // and delete, five in all.
    std::vector<std::string> texts{document.Text()};
    document.Place("TComboBox", 8, 8);
    texts.push_back(document.Text());
    document.SetBounds(Box("ComboBox1"), {20, 30, 100, 25});
    texts.push_back(document.Text());
    EXPECT_EQ(document.SetProperty(Box("ComboBox1"), *Box("ComboBox1").FindProperty("Style"),
                                   std::int64_t{vcl::csSimple}),
              std::nullopt);
    texts.push_back(document.Text());
    // A returned message means the value was refused. Nothing is pushed here, so a step recorded
    // for it would put the undo loop below out of line with the texts.
    EXPECT_TRUE(document.SetProperty(Box("ComboBox1"), *Box("ComboBox1").FindProperty("Style"), std::int64_t{99}));
    document.Delete(Box("ComboBox1"));
    texts.push_back(document.Text());
    EXPECT_EQ(document.Form().FindComponent("ComboBox1"), nullptr);

    // The decrement in the condition makes the body run with i = 3, 2, 1, 0: four undos for four
    // edits, ending at the empty form.
    for (std::size_t i = texts.size() - 1; i-- > 0;) {
        ASSERT_TRUE(document.CanUndo());
        document.Undo();
        EXPECT_EQ(document.Text(), texts[i]);
    }
    EXPECT_FALSE(document.CanUndo());
    // Undoing back to the starting state clears the modified flag; it does not merely record that
    // edits once happened.
    EXPECT_FALSE(document.Modified());
    for (std::size_t i = 1; i < texts.size(); ++i) {
        document.Redo();
        EXPECT_EQ(document.Text(), texts[i]);
    }
    EXPECT_FALSE(document.CanRedo());
}

TEST_F(DesignDocumentTest, TheFormObjectIsReplacedOnUndoAndWhoShowsItHearsBeforeAndAfter) {
    struct Heard final : DesignObserver {
        DesignDocument& document;
        std::vector<std::string> lines;
        explicit Heard(DesignDocument& d) : document(d) {}
        // Reads the form's name to show that the old form is still usable when this is called.
        void FormReleasing() override { lines.push_back("before " + document.Form().Name()); }
        void DesignChanged(const DesignChange& change) override {
            // Place also changes the design but keeps the form object, so it must add no line; the
            // Form aspect marks the replacement.
            if (change.Has(DesignAspect::Form)) lines.push_back("after " + document.Form().Name());
        }
    } heard(document);
    document.AddObserver(heard);
    document.Place("TComboBox", 8, 8);
    document.Undo();
    // The observer is a local that dies before the document does, so it has to be removed first.
    document.RemoveObserver(heard);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"before Form1", "after Form1"}));
    EXPECT_TRUE(document.Form().ComponentState().Contains(vcl::csDesigning));
}

TEST_F(DesignDocumentTest, SavedFormsOpenAsTheyWereAndAFileThatFailsLeavesTheDocumentAsItWas) {
    document.Place("TComboBox", 8, 8);
    ASSERT_EQ(document.SetEvent(Box("ComboBox1"), *Box("ComboBox1").FindProperty("OnChange"), "TraceOnChange"),
              std::nullopt);
    EXPECT_TRUE(document.SetEvent(Box("ComboBox1"), *Box("ComboBox1").FindProperty("OnExit"), "TraceOnEnter"));
    document.SaveAs(path);
    EXPECT_FALSE(document.Modified());
    const std::string saved = document.Text();
    EXPECT_NE(saved.find("OnChange = TraceOnChange"), std::string::npos);

    document.New();
    EXPECT_EQ(document.Form().Components().size(), 0u);
    document.Open(path);
    EXPECT_EQ(document.Text(), saved);
    EXPECT_TRUE(Box("ComboBox1").ComponentState().Contains(vcl::csDesigning));
    // Opening a file starts a new history; undo cannot lead back to the form shown before it.
    EXPECT_FALSE(document.CanUndo());

    // csNone, which is no member of the style, stands on the third line of this text.
    vcl::WriteFileReplacing(path, "object Broken: TForm\n  object X: TComboBox\n    Style = csNone\n  end\nend\n");
    try {
        document.Open(path);
        FAIL() << "a malformed form opened";
    } catch (const vcl::Exception& error) {
        EXPECT_NE(error.Message().find(path), std::string::npos) << error.Message();
        EXPECT_NE(error.Message().find("3"), std::string::npos) << error.Message();
    }
    // The failed Open must leave the earlier form whole, so the text still equals what was saved.
    EXPECT_EQ(document.Text(), saved);
}

// Places `count` boxes, ComboBox1 to ComboBoxN, and gives them back.
std::vector<vcl::TComponent*> PlaceBoxes(DesignDocument& document, int count) {
    std::vector<vcl::TComponent*> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(&document.Place("TComboBox", 8 * (i % 10), 24 * (i / 10)));
    return boxes;
}

TEST_F(DesignDocumentTest, AnEditOfManyComponentsWritesTheFormTextOnceAndAMoveWritesItOnlyWhenAskedFor) {
    const std::vector<vcl::TComponent*> boxes = PlaceBoxes(document, 100);
    auto controls = [&] {
        std::vector<vcl::TControl*> all;
        for (vcl::TComponent* box : boxes) all.push_back(dynamic_cast<vcl::TControl*>(box));
        return all;
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        std::uint64_t written;
    };
    const Case cases[] = {
        {"set a property of 100", [&] { EXPECT_EQ(document.SetShared(boxes, "Enabled", false), std::nullopt); }, 1},
        {"set it again to the same", [&] { document.SetShared(boxes, "Enabled", false); }, 1},
        {"reset it on 100", [&] { EXPECT_EQ(document.ResetToDefault(boxes, "Enabled"), std::nullopt); }, 1},
        {"name a handler for 100", [&] { document.SetSharedEvent(boxes, "OnChange", "TraceOnChange"); }, 1},
        {"align 100", [&] {
             document.Select(boxes);
             document.Align(Alignment::Lefts);
         }, 0},
        {"move 100 in one batch", [&] {
             ChangeBatch batch(document, "Move");
             for (vcl::TControl* control : controls())
                 document.SetBounds(*control, {control->Left() + 3, control->Top(), control->Width(), control->Height()});
         }, 0},
        {"undo the move", [&] { document.Undo(); }, 0},
        {"redo the move", [&] { document.Redo(); }, 0},
        {"ask for the text after moves", [&] { document.Text(); }, 1},
        {"ask for it again", [&] { document.Text(); }, 0},
        {"undo the handlers, which undoes the moves first", [&] {
             document.Undo();
             document.Undo();
             document.Undo();
         }, 1},
        // Undoing named handlers replaced the form object: its boxes are new.
        {"delete 100", [&] {
             const auto& owned = document.Form().Components();
             document.Delete(std::vector<vcl::TComponent*>(owned.begin(), owned.end()));
         }, 1},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = document.FormTextsWritten();
        c.act();
        EXPECT_EQ(document.FormTextsWritten() - before, c.written) << c.what;
    }
    EXPECT_EQ(document.Form().Components().size(), 0u);
}

TEST_F(DesignDocumentTest, MovesUndoInPlaceAndABatchThatMovesThenPlacesUndoesToTheTextBeforeIt) {
    PlaceBoxes(document, 3);
    const std::string placed = document.Text();
    vcl::TComponent* box = &Box("ComboBox1");
    document.SetBounds(Box("ComboBox1"), {50, 60, 70, 20});
    const std::string moved = document.Text();
    // A move undoes and redoes on the same control object.
    document.Undo();
    EXPECT_EQ(document.Form().FindComponent("ComboBox1"), box);
    EXPECT_EQ(document.Text(), placed);
    document.Redo();
    EXPECT_EQ(document.Form().FindComponent("ComboBox1"), box);
    EXPECT_EQ(document.Text(), moved);
    {
        // A move, an edit that needs the whole text, the same control moved
        // again, another moved.
        ChangeBatch batch(document, "Rearrange");
        document.SetBounds(Box("ComboBox2"), {90, 90, 70, 20});
        document.Place("TComboBox", 200, 8);
        document.SetBounds(Box("ComboBox2"), {100, 90, 70, 20});
        document.SetBounds(Box("ComboBox1"), {5, 5, 70, 20});
    }
    const std::string rearranged = document.Text();
    EXPECT_EQ(BoundsOf(Box("ComboBox2")), (Bounds{100, 90, 70, 20}));
    {
        // Moves that end where they began are no step.
        const Bounds where = BoundsOf(Box("ComboBox3"));
        ChangeBatch batch(document, "There and back");
        document.SetBounds(Box("ComboBox3"), {1, 1, 70, 20});
        document.SetBounds(Box("ComboBox3"), where);
    }
    EXPECT_EQ(document.UndoName(), "Rearrange");
    const std::string texts[] = {placed, moved, rearranged};
    for (int i = 1; i >= 0; --i) {
        document.Undo();
        EXPECT_EQ(document.Text(), texts[i]) << "undo to " << i;
    }
    for (int i = 1; i <= 2; ++i) {
        document.Redo();
        EXPECT_EQ(document.Text(), texts[i]) << "redo to " << i;
    }
    EXPECT_EQ(BoundsOf(Box("ComboBox2")), (Bounds{100, 90, 70, 20}));
}

TEST_F(DesignDocumentTest, ANameIsRefusedByTheDocumentUnlessTheFormTextReadsItBackAsTheComponentsOwn) {
    PlaceBoxes(document, 2);
    const vcl::PropertyInfo& name = *Box("ComboBox1").FindProperty("Name");
    struct Case {
        const char* name;
        bool taken;  // false: refused, and the box keeps its name
    };
    const Case cases[] = {
        {"", false},           {"2x", false},        {"a b", false},        {"Price-1", false},
        {"ComboBox2", false},  {"combobox2", false}, {"Form1", false},      {"NaN", false},
        {"Inf", false},        {"comboBox1", true},  {"Quantity_2", true},  {"nan", true},
        {"Infinity", true},
    };
    for (const Case& c : cases) {
        vcl::TComponent& box = Box("ComboBox1");
        const std::string before = box.Name();
        const std::uint64_t revision = document.Revision();
        const std::string undoName = document.UndoName();
        const std::optional<std::string> refused = document.SetProperty(box, name, std::string(c.name));
        EXPECT_EQ(!refused, c.taken) << c.name << ": " << refused.value_or("");
        if (c.taken) {
            EXPECT_EQ(box.Name(), c.name);
            document.Undo();
        } else {
            EXPECT_EQ(box.Name(), before) << c.name;
            EXPECT_EQ(document.Revision(), revision) << c.name;
            EXPECT_EQ(document.UndoName(), undoName) << c.name;
        }
    }
    // The same rule for several at once: the second may not take the first's new name.
    EXPECT_TRUE(document.SetShared({&Box("ComboBox1"), &Box("ComboBox2")}, "Name", std::string("Price")));
    EXPECT_EQ(Box("ComboBox2").Name(), "ComboBox2");
    EXPECT_NE(document.Form().FindComponent("Price"), nullptr);
}

TEST_F(DesignDocumentTest, AnEditThatLeavesAFormItsWriterRefusesPutsTheFormBackInsteadOfAborting) {
    vcl::RegisterClass<vcl::TLabel>();
    vcl::TComponent& label = document.Place("TLabel", 8, 8);
    document.Place("TComboBox", 8, 40);
    const std::string before = document.Text();
    const std::uint64_t revision = document.Revision();
    // Named behind the document's back: a reference to it would read back
    // as a real.
    Box("ComboBox1").Name = "NaN";
    document.SetProperty(label, *label.FindProperty("FocusControl"), document.Form().FindComponent("NaN"));
    EXPECT_EQ(document.Text(), before);
    EXPECT_EQ(document.Revision(), revision);
    EXPECT_NE(document.Form().FindComponent("ComboBox1"), nullptr);
    EXPECT_EQ(dynamic_cast<vcl::TLabel&>(*document.Form().FindComponent("Label1")).GetFocusControl(), nullptr);
    vcl::UnregisterClassFactory("TLabel");
}

}  // namespace
