// A box for whole numbers between 1 and 100. Typing is never checked against
// the bounds; leaving the box is. A value beyond an active bound is reported
// (OnExceedingBounds), replaced by the bound, and reported again
// (OnExceededBounds).

#include <iostream>
#include <memory>

#include "quelt/QueltDataEntry.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/UserInput.h"

namespace {
void Show(const char* what, const quelt::TQueltDataEntry& box) {
    std::cout << what << ": Text \"" << box.Text() << "\"\n";
}
}  // namespace

int main() {
    {
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        auto* quantity = vcl::New<quelt::TQueltDataEntry>(form.get());
        quantity->Name = "Quantity";
        quantity->DataType = quelt::dtInteger;
        // Max first: Min may never exceed Max.
        quantity->Max = 100;
        quantity->Min = 1;
        quantity->CheckMax = true;
        quantity->CheckMin = true;
        quantity->OnExceedingBounds = [](vcl::TObject*) { std::cout << "  OnExceedingBounds\n"; };
        quantity->OnExceededBounds = [quantity](vcl::TObject*) { Show("  OnExceededBounds", *quantity); };

        vcl::UserInput::Focus(*form, quantity);
        vcl::UserInput::Edit(*quantity, "250");
        Show("typed 250", *quantity);
        vcl::UserInput::Focus(*form, nullptr);
        Show("left the box", *quantity);

        try {
            quantity->Min = 500;
        } catch (const quelt::EQueltMinMaxError& error) {
            std::cout << "Min = 500 refused: " << error.Message() << '\n';
        }
    }
}
