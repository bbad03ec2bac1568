#pragma once
// The glass over a designed form: it takes every click and key meant for the
// form, draws the selection with its eight sizing handles, and turns the
// user's hand into designer edits: a click places the chosen class or
// selects, a drag moves or resizes, the arrow keys move by a pixel and
// resize with Shift, Delete deletes. The selection is the document's; the
// overlay draws its primary member.

#include <QWidget>
#include <optional>
#include <string>

#include "DesignDocument.h"
#include "PaletteView.h"
#include "UserPrompts.h"

namespace formdesigner {

class SelectionOverlay final : public QWidget {
public:
    // A click places the palette's choice and uses it up; an edit refused
    // is told through the prompts.
    SelectionOverlay(QWidget& parent, DesignDocument& document, PaletteView& palette, UserPrompts& prompts);

    // Another form object came: a drag under way ends.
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
    PaletteView& palette_;
    UserPrompts& prompts_;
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
