// The control's paths: a form of boxes shown in a window, and a long text
// pasted into a number box.

#include <QApplication>
#include <memory>
#include <string>

#include "Paths.h"
#include "quelt/QueltDataEntry.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/UserInput.h"
#include "vclqt/FormWindow.h"

namespace scaling {
namespace {

using quelt::TQueltDataEntry;

constexpr int kListEvery = 4;

// Three boxes in four are integer boxes (an edit line), the fourth a
// boolean box (a drop-down list), as in the window benchmark.
std::unique_ptr<vcl::TForm> FormOfBoxes(int count) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "Many";
    for (int i = 0; i < count; ++i) {
        auto* box = vcl::New<TQueltDataEntry>(form.get());
        box->Name = "Box" + std::to_string(i);
        const bool list = i % kListEvery == kListEvery - 1;
        box->DataType = list ? quelt::dtBoolean : quelt::dtInteger;
        if (!list) box->Text = std::to_string(i);
        const Place place = PlaceOf(i);
        box->Left = place.left;
        box->Top = place.top;
        box->Width = place.width;
        box->SetParent(form.get());
    }
    return form;
}

// A box of the type on a form of its own.
Cost Paste(quelt::TDataType type, const std::string& text) {
    const std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    auto* box = vcl::New<TQueltDataEntry>(form.get());
    box->DataType = type;
    const Cost cost = Measured([&] { vcl::UserInput::Paste(*box, text); });
    Expect(box->Text().size() > text.size() / 2, "the box took too little of the text");
    return cost;
}

}  // namespace

// From the window's making to its first painting.
Cost ShowFormOfBoxes(int n) {
    const std::unique_ptr<vcl::TForm> form = FormOfBoxes(n);
    std::unique_ptr<vclqt::FormWindow> window;
    bool active = false;
    const Cost cost = Measured([&] {
        window = std::make_unique<vclqt::FormWindow>();
        window->View().Bind(form.get());
        active = window->ShowActive();
        QApplication::processEvents();
    });
    Expect(active, "the window did not become active");
    return cost;
}

// Zeros and then nines: the integer leaves the 32-bit range only after the
// whole run of zeros, so the filter reads all of them.
Cost PasteIntoIntegerBox(int n) {
    std::string text(static_cast<std::size_t>(n), '9');
    text.replace(0, text.size() / 2, text.size() / 2, '0');
    return Paste(quelt::dtInteger, text);
}

// A long fraction that ends in a letter: accepted up to the letter.
Cost PasteIntoRealBox(int n) {
    std::string text = "3.";
    while (text.size() + 1 < static_cast<std::size_t>(n)) text += "1415926535";
    text.resize(static_cast<std::size_t>(n) - 1);
    return Paste(quelt::dtReal, text + "x");
}

}  // namespace scaling
