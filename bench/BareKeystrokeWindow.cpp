// The bare Qt side of the keystroke benchmark under X: a window with the
// edit lines of the benchmark's form where its boxes are, the first with a
// validator for whole numbers from 1 to 99, holding "3" with the focus, as
// the form's Quantity box does. Each change of its text writes
// "Quantity.OnChange" and each refused keystroke "beep" to the standard
// output, unbuffered, one line in one write, as the host writes its trace.
// With --log the lines go to a log pane under the edit lines as well, each
// appended at once.
//
//   quelt_bare_keystroke_window [--log]

#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>
#include <iostream>
#include <string>
#include <tuple>

int main(int argc, char** argv) {
    const bool withLog = argc > 1 && std::strcmp(argv[1], "--log") == 0;
    QApplication application(argc, argv);
    std::cout << std::unitbuf;

    QWidget window;
    window.setWindowTitle("Bare");
    auto* layout = new QVBoxLayout(&window);
    auto* surface = new QWidget(&window);
    surface->setMinimumSize(336, 124);
    layout->addWidget(surface, 1);
    auto* edit = new QLineEdit("3", surface);
    edit->setGeometry(8, 8, 145, 22);
    edit->setValidator(new QIntValidator(1, 99, edit));
    for (const auto& [text, left, top] : {std::tuple{"9.75", 168, 8}, {"-2.5", 8, 40}, {"12", 168, 40}})
        (new QLineEdit(text, surface))->setGeometry(left, top, 145, 22);
    QPlainTextEdit* log = nullptr;
    if (withLog) {
        log = new QPlainTextEdit(&window);
        log->setReadOnly(true);
        log->setFocusPolicy(Qt::NoFocus);
        log->setMinimumHeight(140);
        layout->addWidget(log);
    }

    auto trace = [log](const char* line) {
        std::cout << (std::string(line) + '\n');
        if (log) log->appendPlainText(line);
    };
    QObject::connect(edit, &QLineEdit::textChanged, edit, [trace] { trace("Quantity.OnChange"); });
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [trace] { trace("beep"); });

    // The size of the host's window for the benchmark's form.
    window.resize(358, 364);
    window.show();
    edit->setFocus();
    return QApplication::exec();
}
