#pragma once
// The glass over a designed form: it takes every click and key meant for the
// form, draws the selection with its eight sizing handles, and turns the
// user's hand into designer edits: a click places the chosen class or
// selects, a drag moves or resizes, the arrow keys move by a pixel and
// resize with Shift, Delete deletes.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "DesignDocument.h"

namespace formdesigner {

class SelectionOverlay final : public QWidget {
public:
    struct Hooks {
        std::function<std::optional<std::string>()> chosenClass;  // the palette's choice
        std::function<void()> placed;                             // the choice is used up
        std::function<void(const QString&)> refused;              // an edit that failed
        std::function<void()> edited;                             // the form changed
        std::function<void()> selectionChanged;
    };
    SelectionOverlay(QWidget& parent, DesignDocument& document, Hooks hooks);

    // The selected component: a control of the form, or the form itself.
    vcl::TComponent& Selected() const;
    void Select(vcl::TComponent* component);
    // The form object is about to be replaced: the selection is kept by
    // name, and found again by it once the new one is there.
    void RememberSelection();
    void FormReplaced();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    enum class Drag { None, Move, Resize };
    vcl::TControl* SelectedControl() const;
    vcl::TControl* ControlAt(const QPoint& point) const;
    std::optional<int> HandleAt(const QPoint& point) const;
    void Place(const std::string& className, const QPoint& point);
    void Apply(const Bounds& bounds);

    DesignDocument& document_;
    Hooks hooks_;
    std::string selectedName_;  // empty: the form
    vcl::TComponent* selected_ = nullptr;
    Drag drag_ = Drag::None;
    int handle_ = 0;
    QPoint pressedAt_;
    Bounds pressedBounds_;
    std::optional<Bounds> preview_;
};

// The rectangle of each sizing handle around the bounds, clockwise from the
// top left corner; and the bounds after dragging handle `handle` by `delta`.
QRect HandleRect(const Bounds& bounds, int handle);
inline constexpr int kHandleCount = 8;
Bounds Resized(const Bounds& bounds, int handle, const QPoint& delta);

}  // namespace formdesigner
