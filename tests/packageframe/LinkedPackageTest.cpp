// A program that links the package, written the obvious way: no start-up
// call of its own. The package's units start with the program.

#include <gtest/gtest.h>

#include "PackageEntry.h"
#include "quelt/QueltDataEntry.h"
#include "vcl/controls/Form.h"

namespace {

TEST(LinkedPackage, UnitsStartOnceWithTheProgram) {
    EXPECT_EQ(quelt::package::SysInitCounter(), -1);
}

#if VCL_GENERATION >= 4
TEST(LinkedPackage, RealsKeepTheirValues) {
    vcl::TForm* form = vcl::New<vcl::TForm>(nullptr);
    auto* box = vcl::New<quelt::TQueltDataEntry>(form);
    box->DataType = quelt::dtReal;
    for (const char* text : {"3.25", "-1e300", "1.7976931346e308"}) {
        box->Text = text;
        EXPECT_EQ(box->ChangeTextToReal(), text);
    }
    delete form;
}
#endif

}  // namespace
