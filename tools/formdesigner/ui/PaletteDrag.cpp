/*
 * An event filter on a palette button turns a left press, followed by a move that is long enough,
 * into a drag carrying the class name. The press position is kept between events, and its presence
 * is what arms the drag. Presses and releases pass through the filter, so a plain click still
 * reaches the button.
 */
#include "PaletteDrag.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QToolButton>

#include "SelectionOverlay.h"

namespace formdesigner {
namespace {
class ClassDragStarter final : public QObject {
public:
    ClassDragStarter(QToolButton& button, std::string className)
        : QObject(&button), button_(button), className_(std::move(className)) {
        button.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) pressedAt_ = press->position().toPoint();
        } else if (event->type() == QEvent::MouseMove && pressedAt_) {
            auto* move = static_cast<QMouseEvent*>(event);
            if ((move->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance())
                return false;
            // Disarmed before exec(), which blocks until the drop, so that no further move starts
            // a second drag from the same press.
            pressedAt_.reset();
            auto* drag = new QDrag(&button_);
            drag->setMimeData(ClassDragData(className_));
            drag->setPixmap(button_.icon().pixmap(button_.iconSize()));
            // The button saw the press, but the drag takes the release; without this it would stay
            // drawn as pressed.
            button_.setDown(false);
            drag->exec(Qt::CopyAction);
            return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            pressedAt_.reset();
        }
        return false;
    }

private:
    QToolButton& button_;
    std::string className_;
    std::optional<QPoint> pressedAt_;
};
}  // namespace

// The starter is a child of the button and is deleted with it, so nobody has to keep the pointer.
void DragClassFrom(QToolButton& button, const std::string& className) { new ClassDragStarter(button, className); }

}  // namespace formdesigner
