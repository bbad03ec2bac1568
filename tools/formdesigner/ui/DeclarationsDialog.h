#pragma once
// The C++ that the form compiler will make of the designed form: the class
// with a pointer to each named control and a declaration of each handler
// its events name, shown read-only with a button that copies it, so that a
// user can start writing the handlers from there. A form whose header
// cannot be made (no name, a name that is no C++ member) shows why instead.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

namespace formdesigner {

class DeclarationsDialog final : public QDialog {
public:
    // `text` is the form's stored text, `formFile` the name of its file.
    DeclarationsDialog(const std::string& text, const std::string& formFile, QWidget* parent);

    QPlainTextEdit& Declarations() const { return *declarations_; }
    QPushButton& CopyButton() const { return *copy_; }

private:
    QPlainTextEdit* declarations_;
    QPushButton* copy_;
};

}  // namespace formdesigner
