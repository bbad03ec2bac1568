// A form with a real box in a real window. The box is the same control as in
// the other examples; the window layer gives it a native widget that shows
// its state and hands the user's keystrokes to it. Run it with no argument
// to use the window; with --demo it plays a few keystrokes as real key events
// and prints what the box made of them (Qt's offscreen platform,
// QT_QPA_PLATFORM=offscreen, needs no display for that).

#include <QApplication>
#include <iostream>
#include <memory>
#include <string_view>

#include "quelt/QueltDataEntry.h"
#include "vcl/controls/Form.h"
#include "vclqt/FormWindow.h"
#include "vclqt/StartUp.h"
#include "vclqt/playback/WidgetInput.h"

int main(int argc, char** argv) {
    const bool demo = argc == 2 && std::string_view(argv[1]) == "--demo";
    if (argc > 2 || (argc == 2 && !demo)) {
        std::cerr << "usage: " << argv[0] << " [--demo]\n";
        return 2;
    }
    // Without a display the window cannot open; the demo can, offscreen.
    if (!vclqt::DisplayAvailable()) {
        std::cerr << vclqt::NoDisplayLine(argv[0], "--demo") << '\n';
        return 2;
    }
    vclqt::QuietQtStartUp();
    QApplication application(argc, argv);
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "Order";
    auto* quantity = vcl::New<quelt::TQueltDataEntry>(form.get());
    quantity->Name = "Quantity";
    quantity->DataType = quelt::dtInteger;
    quantity->Left = 8;
    quantity->Top = 8;

    vclqt::FormWindow window;
    window.setWindowTitle("Order");
    window.View().Bind(form.get());
    window.ShowActive();
    if (!demo) return QApplication::exec();

    vclqt::WidgetInput user(window.View());
    user.Focus(quantity);
    user.Edit(*quantity, "12");
    user.Type(*quantity, "a");
    std::cout << "typed 12a into the window: Text \"" << quantity->Text() << "\", Output \"" << quantity->Output()
              << "\"\n";
    window.View().Bind(nullptr);
}
