#pragma once
// An edit line that, while it has no focus, shows its text from the first
// character. Qt scrolls an edit line so that its cursor stays in view, with
// the focus or without; a box at rest should read from its beginning, as a
// platform's boxes do. Only the view scrolls: the cursor and selection stay
// where the control put them, and no signal tells of the painting.

#include <QLineEdit>

namespace vclqt {

class RestingLineEdit final : public QLineEdit {
public:
    explicit RestingLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vclqt
