#include "RestingLineEdit.h"

#include <utility>
#include <vector>

namespace vclqt {
namespace {
// Signals of the edit line and of the text control inside it: moving the
// cursor for one painting must neither reach the host nor ask for another.
class Hushed {
public:
    explicit Hushed(QObject& object) {
        Hush(object);
        for (QObject* child : object.children()) Hush(*child);
    }
    ~Hushed() {
        for (auto [object, was] : hushed_) object->blockSignals(was);
    }
    Hushed(const Hushed&) = delete;
    Hushed& operator=(const Hushed&) = delete;

private:
    void Hush(QObject& object) { hushed_.emplace_back(&object, object.blockSignals(true)); }
    std::vector<std::pair<QObject*, bool>> hushed_;
};
}  // namespace

void RestingLineEdit::paintEvent(QPaintEvent* event) {
    const bool atStart = cursorPosition() == 0 && !hasSelectedText();
    if (hasFocus() || atStart) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The edit line works out its scroll position from the cursor as it
    // paints; with the cursor at the start for this painting, it shows the
    // first character. Put back right after, the cursor does not move the
    // view until the line paints with the focus.
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    Hushed quiet(*this);
    setCursorPosition(0);
    QLineEdit::paintEvent(event);
    if (length > 0 && cursor == start)
        setSelection(start + length, -length);
    else if (length > 0)
        setSelection(start, length);
    else
        setCursorPosition(cursor);
}

}  // namespace vclqt
