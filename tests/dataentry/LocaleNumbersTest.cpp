/*
 * Checks how numbers pass between the user's decimal character and the dot form, and that a text
 * write is finished, filter included, when it returns. DecimalSeparator sets the character for a
 * scope; the control shows the localised text, and Output turns it back into the dot form for
 * numbers.
 */
#include <gtest/gtest.h>

#include "support/DecimalSeparator.h"
#include "support/BoxFixture.h"
#include "support/Probe.h"
#include "support/Recorder.h"

namespace quelt::testing {
namespace {

using TextAccess = BoxFixture<>;

TEST_F(TextAccess, LocalizeReplacesOnlyTheFirstDot) {
    DecimalSeparator comma(",");
    struct Case {
        const char* text;
        const char* localized;
    };
    for (auto [text, localized] :
         {Case{"3.14", "3,14"}, Case{"1.2.3", "1,2.3"}, Case{"3,14", "3,14"}, Case{"42", "42"}, Case{"", ""}}) {
        String s = text;
        // Changes the string in place and touches one dot per call: "1.2.3" becomes "1,2.3".
        box->LocalizeString(s);
        EXPECT_EQ(s, localized) << text;
    }
    EXPECT_EQ(box->LocalStrToFloat("2.5"), 2.5L);
    // Both the dot and the user's character are read; 2.5 is exact in binary, so plain equality is
    // enough.
    EXPECT_EQ(box->LocalStrToFloat("2,5"), 2.5L);
    EXPECT_THROW(box->LocalStrToFloat("abc"), vcl::EConvertError);
}

TEST_F(TextAccess, DotLocaleChangesNothing) {
    DecimalSeparator dot(".");
    String s = "1,5.2";
    box->LocalizeString(s);
    EXPECT_EQ(s, "1,5.2");
    box->DataType = dtReal;
    box->Text = "1.5";
    EXPECT_EQ(box->Output(), box->Text());
}

TEST_F(TextAccess, OutputGivesTheDotFormForNumbersOnly) {
    DecimalSeparator comma(",");
    box->Text = "3,14";
    EXPECT_EQ(box->Output(), "3,14");  // dtString
    box->DataType = dtReal;
    EXPECT_EQ(box->Output(), "3.14");
    box->DataType = dtCustom;
    // Under dtCustom the text is taken unfiltered, which dtReal would not allow for two commas; as
    // dtString it comes out with both commas unchanged.
    box->Text = "1,5,2";
    box->DataType = dtString;
    EXPECT_EQ(box->Output(), "1,5,2");
}

TEST_F(TextAccess, DecimalCharacterFollowsTheSettingAtEveryCall) {
    {
        DecimalSeparator several(",;");
        EXPECT_EQ(box->GetDecChar(), ',');
    }
    {
        DecimalSeparator none("");
        // With no character set, the dot is used; of several, the first counts. The same control
        // is asked throughout, so the character cannot have been kept from creation.
        EXPECT_EQ(box->GetDecChar(), '.');
    }
    DecimalSeparator dot(".");
    EXPECT_EQ(box->GetDecChar(), '.');
}

TEST_F(TextAccess, WritingTheShownTextDoesNothing) {
    box->Text = "abc";
    recorder.Clear();
    box->Text = "abc";
    EXPECT_TRUE(recorder.lines.empty());
    EXPECT_TRUE(recorder.platform.empty());
    box->Text = "ABC";  // case counts
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Box.OnChange"}));
}

TEST_F(TextAccess, WriteIsFilteredBeforeItReturns) {
    box->DataType = dtInteger;
    box->Text = "12a";
    EXPECT_EQ(box->Text(), "12");
    EXPECT_EQ(box->StoredOutput(), "12");
}

}  // namespace
}  // namespace quelt::testing
