// Built by scripts/check-install.sh with the README's pkg-config command line
// against an installed tree: shows a form of Quelt boxes in a window and
// prints how many boxes it made and how many line edits Qt finds in the
// window. A program compiled without the position-independent code Qt's
// headers ask for compiles and links, but its QLineEdit is not the
// library's, so Qt finds none; the check wants one per box.

#include <QApplication>
#include <QLineEdit>
#include <iostream>
#include <memory>

#include "quelt/QueltDataEntry.h"
#include "vcl/controls/Form.h"
#include "vclqt/FormWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "Widgets";
    const int boxes = 3;
    for (int i = 0; i < boxes; ++i) {
        auto* box = vcl::New<quelt::TQueltDataEntry>(form.get());
        box->Name = "Box" + std::to_string(i);
        box->Parent = form.get();
        box->Top = 8 + 32 * i;
    }
    vclqt::FormWindow window;
    window.View().Bind(form.get());
    window.show();
    std::cout << "boxes " << boxes << ", line edits " << window.findChildren<QLineEdit*>().size() << '\n';
    window.View().Bind(nullptr);
}
