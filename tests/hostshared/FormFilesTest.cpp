// Form files as the host and the designer read them: the tracing methods
// that stored events name, a designed reading, and the input limit.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "quelt/hostshared/FormFiles.h"
#include "quelt/hostshared/InputLimits.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/rtl/Exception.h"
#include "vcl/sqlite/SQLiteConnection.h"

namespace {

// Reads forms from text and from files and checks the events, the design state, the dropped
// properties and the size limit. A FormReading carries the choices for one reading: whether the
// form is designed, a callback that offers methods to it, and a list for dropped properties. The
// callback matters for this text, because its events name methods that must have been offered when
// the text is read.
constexpr const char* kForm = R"(object Order: TForm
  object Quantity: TComboBox
    OnChange = TraceOnChange
    OnExit = TraceOnExit
  end
end
)";

// The texts name TComboBox, so it is registered for each test and taken out afterwards, leaving
// the registry as the next fixture expects it.
class FormFiles : public ::testing::Test {
protected:
    void SetUp() override { vcl::RegisterClass<vcl::TComboBox>(); }
    void TearDown() override { vcl::UnregisterClassFactory(vcl::TComboBox::StaticClassName); }
};

// The listener keeps a reference to heard and is called long after the reading has ended. heard is
// therefore declared before the form and outlives it.
TEST_F(FormFiles, TracingMethodsTellWhoSentWhichEvent) {
    std::vector<std::pair<std::string, std::string>> heard;
    const hostshared::FormReading reading{.offerMethods = [&heard](vcl::TForm& form) {
        hostshared::OfferTracingMethods(form, [&heard](vcl::TComponent& sender, const std::string& event) {
            heard.emplace_back(sender.Name(), event);
        });
    }};
    std::unique_ptr<vcl::TForm> form = hostshared::FormFromText(kForm, "<test>", reading);
    auto* box = dynamic_cast<vcl::TComboBox*>(form->FindComponent("Quantity"));
    ASSERT_NE(box, nullptr);
    // The events are fired by hand with the box as sender, in the reverse of their order in the
    // text. The expected list thus follows the firing, not the reading.
    box->OnExit()(box);
    box->OnChange()(box);
    EXPECT_EQ(heard,
              (std::vector<std::pair<std::string, std::string>>{{"Quantity", "OnExit"}, {"Quantity", "OnChange"}}));
    EXPECT_FALSE(form->ComponentState().Contains(vcl::csDesigning));
}

// The methods are offered without a listener here, which is enough for the event names to be
// resolved. The design state must reach the combo box the form owns as well as the form.
TEST_F(FormFiles, ADesignedReadingDesignsTheFormAndWhatItOwns) {
    const hostshared::FormReading reading{
        .designing = true, .offerMethods = [](vcl::TForm& form) { hostshared::OfferTracingMethods(form); }};
    std::unique_ptr<vcl::TForm> form = hostshared::FormFromText(kForm, "<test>", reading);
    EXPECT_TRUE(form->ComponentState().Contains(vcl::csDesigning));
    EXPECT_TRUE(form->FindComponent("Quantity")->ComponentState().Contains(vcl::csDesigning));
}

TEST_F(FormFiles, AnEventNamingNoOfferedMethodIsRefusedWithItsLine) {
    try {
        hostshared::FormFromText(kForm, "<test>", {});
        FAIL() << "read without the tracing methods";
    } catch (const vcl::Exception& error) {
        EXPECT_NE(error.Message().find("<test>:3: "), std::string::npos) << error.Message();
    }
}

// A handler name of the form's own (typed in the designer) reads back under
// its name, traces the event it is bound to, and is written as it was read.
TEST_F(FormFiles, AHandlerOfTheFormsOwnTracesItsEventAndIsWrittenUnderItsName) {
    constexpr const char* kOwn = R"(object Order: TForm
  object Quantity: TComboBox
    OnChange = QuantityChanged
    OnExit = QuantityChanged
  end
end
)";
    std::vector<std::string> heard;
    const hostshared::FormReading reading{.offerMethods = [&heard](vcl::TForm& form) {
        hostshared::OfferTracingMethods(
            form, [&heard](vcl::TComponent& sender, const std::string& event) { heard.push_back(sender.Name() + "." + event); });
    }};
    std::unique_ptr<vcl::TForm> form = hostshared::FormFromText(kOwn, "<test>", reading);
    auto* box = dynamic_cast<vcl::TComboBox*>(form->FindComponent("Quantity"));
    ASSERT_NE(box, nullptr);
    box->OnExit()(box);
    box->OnChange()(box);
    EXPECT_EQ(heard, (std::vector<std::string>{"Quantity.OnExit", "Quantity.OnChange"}));
    const std::string written = hostshared::FormFileText(*form);
    for (const char* line : {"OnChange = QuantityChanged\n", "OnExit = QuantityChanged\n"})
        EXPECT_NE(written.find(line), std::string::npos) << written;
    EXPECT_EQ(hostshared::HandlersFitting(*form, "OnEnter"),
              (std::vector<std::string>{"TraceOnEnter", "QuantityChanged"}));
}

// A form another generation wrote: properties this class library's classes
// do not publish, on the form and on a control.
constexpr const char* kForeignForm = R"(object Order: TForm
  Caption = 'Order'
  Glow = 3
  object Quantity: TComboBox
    ChangeDisabledColor = clRed
    Text = '12'
    Shimmer = clGray
  end
end
)";

TEST_F(FormFiles, ATolerantReadingLeavesOutWhatTheClassesDoNotPublishAndListsItWhileAStrictOneRefuses) {
    EXPECT_THROW(hostshared::FormFromText(kForeignForm, "<test>", {}), vcl::Exception);

    std::vector<hostshared::DroppedProperty> dropped;
    std::unique_ptr<vcl::TForm> form = hostshared::FormFromText(kForeignForm, "<test>", {.designing = false, .offerMethods = {}, .dropped = &dropped});
    EXPECT_EQ(dropped, (std::vector<hostshared::DroppedProperty>{{"Order", "TForm", "Glow", 3},
                                                                 {"Quantity", "TComboBox", "ChangeDisabledColor", 5},
                                                                 {"Quantity", "TComboBox", "Shimmer", 7}}));
    EXPECT_EQ(form->Caption(), "Order");
    auto* box = dynamic_cast<vcl::TComboBox*>(form->FindComponent("Quantity"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), "12");
}

TEST_F(FormFiles, ATolerantReadingThatFailsTellsNothingDropped) {
    // The unknown class is the fault, told as in a strict reading.
    const std::string text = std::string(kForeignForm).replace(std::string(kForeignForm).find("TComboBox"), 9, "TNoSuch");
    std::vector<hostshared::DroppedProperty> dropped{{"before", "TForm", "Kept", 1}};
    try {
        hostshared::FormFromText(text, "<test>", {.designing = false, .offerMethods = {}, .dropped = &dropped});
        FAIL() << "an unknown class was read";
    } catch (const vcl::Exception& error) {
        EXPECT_NE(error.Message().find("TNoSuch"), std::string::npos) << error.Message();
    }
    EXPECT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].property, "Kept");
}

TEST_F(FormFiles, AFileBeyondTheInputLimitIsRefusedUnread) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("oversized-" + std::to_string(::getpid()) + ".qfm");
    // The two sizes are the last one allowed and the first one refused, which pins the limit as
    // inclusive.
    for (std::uintmax_t size : {std::uintmax_t{hostshared::kMaxInputFileBytes}, hostshared::kMaxInputFileBytes + 1}) {
        SCOPED_TRACE(size);
        { std::ofstream(path) << kForm; }
        // Zero bytes after the form: the file within the limit is read (and
        // refused for what it holds), the one beyond it for its size alone.
        std::filesystem::resize_file(path, size);
        // It stays empty if nothing is thrown. For the size within the limit only the message
        // about size is ruled out, so a refusal for another reason passes.
        std::string refusal;
        try {
            hostshared::ReadFormFile(path.string(),
                                     {.offerMethods = [](vcl::TForm& f) { hostshared::OfferTracingMethods(f); }});
        } catch (const vcl::Exception& error) {
            refusal = error.Message();
        }
        if (size > hostshared::kMaxInputFileBytes)
            EXPECT_NE(refusal.find("larger than"), std::string::npos) << refusal;
        else
            EXPECT_EQ(refusal.find("larger than"), std::string::npos) << refusal;
    }
    std::filesystem::remove(path);
}

}  // namespace

// A form file's relative database name is found beside the file, whatever the
// folder the program runs in, and is stored as it was written; a name the
// program gives later is relative to the folder it runs in.
TEST(FormFileDatabase, ARelativeNameReadFromAFormFileIsInItsFolderAndOneAProgramGivesWhereItRuns) {
    vcl::RegisterClass<vcl::TSQLiteConnection>();
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "quelt-formdb-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directory(folder / "forms");
    std::filesystem::create_directory(folder / "elsewhere");
    const std::string text = "object Orders: TForm\n"
                             "  object Db: TSQLiteConnection\n"
                             "    DatabaseName = 'orders.db'\n"
                             "    CreateIfMissing = True\n"
                             "    Connected = True\n"
                             "  end\n"
                             "end\n";
    std::ofstream(folder / "forms" / "orders.qfm") << text;
    // Named relative to where the program runs, as a user names it on the command line.
    std::unique_ptr<vcl::TForm> form;
    {
        struct RunningIn {
            std::filesystem::path before = std::filesystem::current_path();
            ~RunningIn() { std::filesystem::current_path(before); }
        } runningIn;
        std::filesystem::current_path(folder / "elsewhere");
        form = hostshared::ReadFormFile("../forms/orders.qfm", {});
        // A name the program gives afterwards is the program's, relative to where it runs.
        auto* db = dynamic_cast<vcl::TSQLiteConnection*>(form->FindComponent("Db"));
        ASSERT_NE(db, nullptr);
        db->Close();
        db->SetDatabaseName("given.db");
        db->Open();
        db->Close();
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "elsewhere" / "given.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "forms" / "given.db"));

    EXPECT_EQ(form->FileFolder(), (folder / "forms").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "forms" / "orders.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere" / "orders.db"));
    EXPECT_NE(hostshared::FormFileText(*form).find("DatabaseName = 'given.db'"), std::string::npos);
    form.reset();
    vcl::UnregisterClassFactory(vcl::TSQLiteConnection::StaticClassName);
    std::filesystem::remove_all(folder);
}
