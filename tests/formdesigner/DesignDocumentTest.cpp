// The designed form's document: edits, their undo and redo, files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "DesignDocument.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FileIO.h"
#include "vcl/controls/ComboBox.h"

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

}  // namespace
