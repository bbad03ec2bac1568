// A Boolean box: a drop-down list of "False" and "True". A keystroke selects
// the item that begins with it; the item's index is the value.

#include <iostream>
#include <memory>

#include "quelt/QueltDataEntry.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/UserInput.h"

int main() {
    {
        std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
        auto* paid = vcl::New<quelt::TQueltDataEntry>(form.get());
        paid->Name = "Paid";
        paid->OnDataTypeChanged = [](vcl::TObject*) { std::cout << "OnDataTypeChanged\n"; };
        paid->DataType = quelt::dtBoolean;
        std::cout << "Style is csDropDownList: " << std::boolalpha << (paid->Style() == vcl::csDropDownList) << '\n';
        std::cout << "Text \"" << paid->Text() << "\", ItemIndex " << paid->ItemIndex() << '\n';

        vcl::UserInput::Type(*paid, "t");
        std::cout << "typed t: Text \"" << paid->Text() << "\", ItemIndex " << paid->ItemIndex() << '\n';
        vcl::UserInput::Pick(*paid, 0);
        std::cout << "picked 0: Text \"" << paid->Text() << "\", ItemIndex " << paid->ItemIndex() << '\n';
    }
}
