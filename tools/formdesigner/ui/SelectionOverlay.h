#pragma once
// The glass over a designed form: it takes every click and key meant for the
// form, draws the selection (sizing handles on the primary member, corner
// marks on the others), the rubber band and the focus, and turns the user's
// hand into designer edits.
//
// Components that are no controls (a data source, a connection) show on the
// glass as icons, their palette bitmaps, above the controls; they are
// selected, moved and deleted as controls are, but never resized nor put
// into a container.
//
// The mouse: a click places the palette's choice (or a class dropped from
// the palette) into the container under it, or selects; a column dropped
// from the field list becomes a labelled control bound to it; Ctrl or Shift with
// a click adds a control to the selection or takes it out; a drag moves the
// selected controls, into the container they are dropped on, or resizes the
// primary one by a handle, or on the bare form draws a rubber band that
// selects what it touches. Placing, moving and resizing snap to the grid;
// with Alt held they do not.
//
// The keys: Tab and Shift+Tab select the next and the previous control,
// Ctrl+arrows the nearest one that way, Escape the parent; the arrow keys
// move the selection by a grid step (Alt: a pixel), with Shift they resize
// it; Delete deletes it. The selection is the document's.

#include <QImage>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DesignDocument.h"
#include "PaletteView.h"
#include "UserPrompts.h"

class QMimeData;
class QPainter;

namespace formdesigner {

class SelectionOverlay final : public QWidget {
public:
    // A click places the palette's choice and uses it up; an edit refused
    // is told through the prompts.
    SelectionOverlay(QWidget& parent, DesignDocument& document, PaletteView& palette, UserPrompts& prompts);

    // Another form object came: a drag under way ends.
    void FormReplaced();
    // The selection, or where its controls are, changed: the marks are
    // painted afresh where they were and where they are, and nowhere else,
    // since painting the glass paints every control under it.
    void SelectionChanged();
    // Places a control of the class with its top left corner at the point
    // (the overlay's), inside the container there; true when placed.
    bool PlaceAt(const std::string& className, const QPoint& point, bool free = false);
    // Where a menu asked for by key opens (the overlay's point): at the
    // centre of the selected control, at the form's corner when none is.
    QPoint MenuPointOfSelection() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The icons' bitmaps are made again for a new palette.
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    enum class Drag { None, Move, Resize, Band };
    // The primary control, null when the form is selected.
    vcl::TControl* PrimaryControl() const;
    // The selected controls that do not sit in another selected one, and
    // the selected icons: those that a move takes along.
    std::vector<vcl::TComponent*> Movable() const;
    // Places a labelled control bound to the column dropped at the point.
    void PlaceField(const QMimeData& dropped, const QPoint& point, bool free);
    // The icon of a component that is no control: its class's palette
    // bitmap, read once per class.
    const QImage& IconImage(const vcl::TComponent& component);
    void PaintIcons(QPainter& painter, const QRect& exposed);
    std::optional<int> HandleAt(const QPoint& point) const;
    void Press(const QPoint& point, Qt::KeyboardModifiers modifiers);
    // The drag ends at the point: what it moved or resized goes there.
    void Finish(Drag drag, const QPoint& point, bool free);
    // The moved controls' bounds on the form at the drag's point.
    std::vector<Bounds> MovedBounds(const QPoint& point, bool free) const;
    void SelectBand(const QRect& band, bool adding);
    void MoveByKey(const QPoint& step, bool free);
    void ResizeByKey(const QPoint& step, bool free);
    void SelectByKey(int key, Qt::KeyboardModifiers modifiers);
    // Where the marks of the selection are: around each selected control.
    QRect MarkedArea() const;

    DesignDocument& document_;
    PaletteView& palette_;
    UserPrompts& prompts_;
    Drag drag_ = Drag::None;
    int handle_ = 0;
    QPoint pressedAt_;
    QPoint draggedTo_;
    bool dragging_ = false;
    bool addingBand_ = false;
    std::vector<vcl::TComponent*> moving_;
    std::vector<Bounds> movingFrom_;
    // Where the marks were when last asked to show the selection.
    QRect marked_;
    std::map<std::string, QImage> iconImages_;
};

// The rectangle of each sizing handle around the bounds, clockwise from the
// top left corner; and the bounds after dragging handle `handle` by `delta`,
// the moved edges on the grid unless `free`.
QRect HandleRect(const Bounds& bounds, int handle);
inline constexpr int kHandleCount = 8;
Bounds Resized(const Bounds& bounds, int handle, const QPoint& delta, bool free = true);

// What the palette puts into a drag of a class, and the class a drag holds.
QMimeData* ClassDragData(const std::string& className);
std::optional<std::string> DraggedClass(const QMimeData& data);

}  // namespace formdesigner
