// A form with one box for real numbers. Whatever the user types, the box
// keeps a number: a character that would not make one is taken back, with a
// beep. Output gives the value with "." as the decimal point, whatever the
// user's locale writes.

#include <iostream>
#include <memory>

#include "quelt/QueltDataEntry.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/UserInput.h"
#include "vcl/rtl/Beep.h"

int main() {
    // The box beeps where it corrects what the user typed; here the beeps
    // are printed. The first comes as the box becomes a real box: its empty
    // text is no number, so the box makes it "0", with a beep like any other
    // correction.
    vcl::SetBeepSink([] { std::cout << "(beep)\n"; });
    {
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        auto* price = vcl::New<quelt::TQueltDataEntry>(form.get());
        price->Name = "Price";
        price->DataType = quelt::dtReal;

        auto show = [price](const char* what) {
            std::cout << what << ": Text \"" << price->Text() << "\", Output \"" << price->Output() << "\"\n";
        };
        // An empty text is no number: the box made it "0" when it became a
        // real box.
        show("new real box");
        vcl::UserInput::Edit(*price, "12.5x");
        show("pasted 12.5x");
        vcl::UserInput::Type(*price, "7");
        show("typed 7");
    }
}
