#include "SelectionOverlay.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "SurfaceColours.h"
#include "vcl/rtl/Exception.h"

namespace formdesigner {
namespace {
constexpr int kHandleSize = 7;
constexpr int kMinimumExtent = 4;
// A press that moves less than this is a click, not a drag.
constexpr int kDragThreshold = 3;
constexpr int kFocusFrameWidth = 2;
const char* const kClassMimeType = "application/x-quelt-component-class";

QRect RectOf(const Bounds& b) { return QRect(b.left, b.top, b.width, b.height); }

// The handle's point on the rectangle: corners and edge middles, clockwise
// from the top left.
QPoint HandlePoint(const QRect& r, int handle) {
    const int midX = r.left() + r.width() / 2;
    const int midY = r.top() + r.height() / 2;
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    const QPoint points[kHandleCount] = {{r.left(), r.top()}, {midX, r.top()},   {right, r.top()},
                                         {right, midY},       {right, bottom},   {midX, bottom},
                                         {r.left(), bottom},  {r.left(), midY}};
    return points[handle];
}

bool Free(Qt::KeyboardModifiers modifiers) { return (modifiers & Qt::AltModifier) != 0; }

std::int32_t Grid(std::int32_t value, bool free) { return free ? value : Snapped(value); }
}  // namespace

QRect HandleRect(const Bounds& bounds, int handle) {
    const QPoint at = HandlePoint(RectOf(bounds), handle);
    return QRect(at.x() - kHandleSize / 2, at.y() - kHandleSize / 2, kHandleSize, kHandleSize);
}

Bounds Resized(const Bounds& bounds, int handle, const QPoint& delta, bool free) {
    std::int32_t left = bounds.left, top = bounds.top;
    std::int32_t right = bounds.Right(), bottom = bounds.Bottom();
    const bool movesLeft = handle == 0 || handle == 6 || handle == 7;
    const bool movesRight = handle == 2 || handle == 3 || handle == 4;
    const bool movesTop = handle == 0 || handle == 1 || handle == 2;
    const bool movesBottom = handle == 4 || handle == 5 || handle == 6;
    if (movesLeft) left = std::min(Grid(left + delta.x(), free), right - kMinimumExtent);
    if (movesRight) right = std::max(Grid(right + delta.x(), free), left + kMinimumExtent);
    if (movesTop) top = std::min(Grid(top + delta.y(), free), bottom - kMinimumExtent);
    if (movesBottom) bottom = std::max(Grid(bottom + delta.y(), free), top + kMinimumExtent);
    return {left, top, right - left, bottom - top};
}

QMimeData* ClassDragData(const std::string& className) {
    auto* data = new QMimeData;
    data->setData(kClassMimeType, QByteArray::fromStdString(className));
    return data;
}

std::optional<std::string> DraggedClass(const QMimeData& data) {
    if (!data.hasFormat(kClassMimeType)) return std::nullopt;
    return data.data(kClassMimeType).toStdString();
}

SelectionOverlay::SelectionOverlay(QWidget& parent, DesignDocument& document, PaletteView& palette,
                                   UserPrompts& prompts)
    : QWidget(&parent), document_(document), palette_(palette), prompts_(prompts) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setAcceptDrops(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(tr("Form"));
}

vcl::TControl* SelectionOverlay::PrimaryControl() const {
    vcl::TComponent& primary = document_.Primary();
    if (&primary == &document_.Form()) return nullptr;
    return dynamic_cast<vcl::TControl*>(&primary);
}

std::vector<vcl::TControl*> SelectionOverlay::Movable() const { return Outermost(document_.SelectedControls()); }

void SelectionOverlay::FormReplaced() {
    drag_ = Drag::None;
    dragging_ = false;
    moving_.clear();
    marked_ = MarkedArea();
    update();
}

std::optional<int> SelectionOverlay::HandleAt(const QPoint& point) const {
    vcl::TControl* control = PrimaryControl();
    if (!control) return std::nullopt;
    for (int handle = 0; handle < kHandleCount; ++handle)
        if (HandleRect(BoundsOnForm(*control), handle).contains(point)) return handle;
    return std::nullopt;
}

bool SelectionOverlay::PlaceAt(const std::string& className, const QPoint& point, bool free) {
    vcl::TWinControl& parent = ContainerAt(document_.Form(), point.x(), point.y());
    const Bounds client = ClientOnForm(parent);
    try {
        // What was placed is selected, in the same change.
        ChangeBatch batch(document_);
        document_.Select(&document_.Place(className, Grid(point.x() - client.left, free),
                                          Grid(point.y() - client.top, free), &parent));
    } catch (const vcl::Exception& error) {
        prompts_.Tell(*this, QString::fromStdString(error.Message()));
        return false;
    }
    return true;
}

void SelectionOverlay::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // The context menu acts on what is under the pointer.
        vcl::TControl* control = ControlAt(document_.Form(), point.x(), point.y());
        if (!control || !document_.Selected().Contains(*control)) document_.Select(control);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    Press(point, event->modifiers());
}

void SelectionOverlay::Press(const QPoint& point, Qt::KeyboardModifiers modifiers) {
    pressedAt_ = draggedTo_ = point;
    dragging_ = false;
    const bool toggles = (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) != 0;
    if (auto handle = HandleAt(point); handle && !toggles) {
        drag_ = Drag::Resize;
        handle_ = *handle;
        moving_ = {PrimaryControl()};
        movingFrom_ = {BoundsOnForm(*PrimaryControl())};
        return;
    }
    if (auto chosen = palette_.ChosenClass()) {
        if (PlaceAt(*chosen, point, Free(modifiers))) palette_.ClearChoice();
        return;
    }
    vcl::TControl* control = ControlAt(document_.Form(), point.x(), point.y());
    if (toggles) {
        if (control) {
            Selection selection = document_.Selected();
            selection.Remove(document_.Form());
            if (!selection.Remove(*control)) selection.Add(*control);
            // The primary first, as the document takes it.
            std::vector<vcl::TComponent*> members;
            if (selection.Primary()) members.push_back(selection.Primary());
            for (vcl::TComponent* member : selection.Members())
                if (member != selection.Primary()) members.push_back(member);
            document_.Select(members);
        }
        drag_ = control ? Drag::None : Drag::Band;
        addingBand_ = true;
        return;
    }
    if (!control) {
        document_.Select(nullptr);
        drag_ = Drag::Band;
        addingBand_ = false;
        return;
    }
    if (!document_.Selected().Contains(*control)) document_.Select(control);
    drag_ = Drag::Move;
    moving_ = Movable();
    movingFrom_.clear();
    for (const vcl::TControl* moved : moving_) movingFrom_.push_back(BoundsOnForm(*moved));
}

std::vector<Bounds> SelectionOverlay::MovedBounds(const QPoint& point, bool free) const {
    // The first moved control lands on the grid; the others keep their
    // places beside it.
    const QPoint delta = point - pressedAt_;
    const Bounds& lead = movingFrom_.front();
    const std::int32_t dx = Grid(lead.left + delta.x(), free) - lead.left;
    const std::int32_t dy = Grid(lead.top + delta.y(), free) - lead.top;
    std::vector<Bounds> moved;
    for (Bounds bounds : movingFrom_) {
        bounds.left += dx;
        bounds.top += dy;
        moved.push_back(bounds);
    }
    return moved;
}

void SelectionOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == Drag::None) return;
    draggedTo_ = event->position().toPoint();
    if (!dragging_ && (draggedTo_ - pressedAt_).manhattanLength() < kDragThreshold) return;
    dragging_ = true;
    update();
}

void SelectionOverlay::mouseReleaseEvent(QMouseEvent* event) {
    const Drag drag = std::exchange(drag_, Drag::None);
    const QPoint point = event->position().toPoint();
    const bool dragged = dragging_ || (point - pressedAt_).manhattanLength() >= kDragThreshold;
    dragging_ = false;
    update();
    if (!dragged && drag == Drag::Move && document_.SelectedControls().size() > 1) {
        // A click on a member of several, not a drag: it alone stays.
        moving_.clear();
        document_.Select(ControlAt(document_.Form(), point.x(), point.y()));
        return;
    }
    if (!dragged || drag == Drag::None) return;
    if (drag == Drag::Band) {
        SelectBand(QRect(pressedAt_, point).normalized(), addingBand_);
        return;
    }
    Finish(drag, point, Free(event->modifiers()));
}

namespace {
Bounds Shifted(Bounds bounds, std::int32_t dx, std::int32_t dy) {
    bounds.left += dx;
    bounds.top += dy;
    return bounds;
}

// The bounds on the form as the control's parent counts them.
Bounds InParent(const Bounds& onForm, const vcl::TWinControl& parent) {
    const Bounds client = ClientOnForm(parent);
    return Shifted(onForm, -client.left, -client.top);
}

const vcl::TWinControl& ParentOf(const vcl::TControl& control, const vcl::TForm& form) {
    if (control.GetParent()) return *control.GetParent();
    return form;
}

std::vector<vcl::TComponent*> Components(const std::vector<vcl::TControl*>& controls) {
    return {controls.begin(), controls.end()};
}
}  // namespace

void SelectionOverlay::Finish(Drag drag, const QPoint& point, bool free) {
    const std::vector<vcl::TControl*> moving = std::exchange(moving_, {});
    if (moving.empty()) return;
    if (drag == Drag::Resize) {
        vcl::TControl& control = *moving.front();
        const Bounds onForm = Resized(movingFrom_.front(), handle_, point - pressedAt_, free);
        document_.SetBounds(control, InParent(onForm, ParentOf(control, document_.Form())));
        return;
    }
    const std::vector<Bounds> moved = MovedBounds(point, free);
    vcl::TWinControl& target = ContainerAt(document_.Form(), point.x(), point.y(),
                                           std::vector<const vcl::TControl*>(moving.begin(), moving.end()));
    ChangeBatch batch(document_, EditName("Move", Components(moving)));
    for (std::size_t i = 0; i < moving.size(); ++i) document_.MoveInto(*moving[i], target, InParent(moved[i], target));
}

void SelectionOverlay::SelectBand(const QRect& band, bool adding) {
    // The band selects among the children of the container it began in.
    const vcl::TWinControl& container = ContainerAt(document_.Form(), pressedAt_.x(), pressedAt_.y());
    std::vector<vcl::TComponent*> members;
    if (adding)
        for (vcl::TControl* control : document_.SelectedControls()) members.push_back(control);
    for (vcl::TControl* control : container.Controls())
        if (RectOf(BoundsOnForm(*control)).intersects(band) &&
            std::find(members.begin(), members.end(), control) == members.end())
            members.push_back(control);
    document_.Select(members);
}

void SelectionOverlay::MoveByKey(const QPoint& step, bool free) {
    const std::vector<vcl::TControl*> moving = Movable();
    if (moving.empty()) return;
    // The first lands on the next grid line that way; the others follow.
    const Bounds lead = BoundsOf(*moving.front());
    const std::int32_t dx = step.x() == 0 ? 0 : free ? step.x() : Snapped(lead.left + step.x() * kGridStep) - lead.left;
    const std::int32_t dy = step.y() == 0 ? 0 : free ? step.y() : Snapped(lead.top + step.y() * kGridStep) - lead.top;
    ChangeBatch batch(document_, EditName("Move", Components(moving)));
    for (vcl::TControl* control : moving) document_.SetBounds(*control, Shifted(BoundsOf(*control), dx, dy));
}

void SelectionOverlay::ResizeByKey(const QPoint& step, bool free) {
    const std::vector<vcl::TControl*> resizing = document_.SelectedControls();
    if (resizing.empty()) return;
    ChangeBatch batch(document_, EditName("Resize", Components(resizing)));
    for (vcl::TControl* control : resizing) {
        Bounds bounds = BoundsOf(*control);
        auto extent = [&](std::int32_t start, std::int32_t size, int by) {
            if (by == 0) return size;
            const std::int32_t end = free ? start + size + by : Snapped(start + size + by * kGridStep);
            return std::max(end - start, kMinimumExtent);
        };
        bounds.width = extent(bounds.left, bounds.width, step.x());
        bounds.height = extent(bounds.top, bounds.height, step.y());
        document_.SetBounds(*control, bounds);
    }
}

void SelectionOverlay::SelectByKey(int key, Qt::KeyboardModifiers modifiers) {
    const std::vector<vcl::TControl*> controls = ControlsInOrder(document_.Form());
    if (controls.empty()) return;
    vcl::TControl* primary = PrimaryControl();
    if (key == Qt::Key_Escape) {
        if (primary && primary->GetParent() != &document_.Form()) document_.Select(primary->GetParent());
        else document_.Select(nullptr);
        return;
    }
    const bool backwards = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
    auto at = primary ? std::find(controls.begin(), controls.end(), primary) : controls.end();
    std::size_t index;
    if (at == controls.end())
        index = backwards ? controls.size() - 1 : 0;
    else
        index = (static_cast<std::size_t>(at - controls.begin()) + (backwards ? controls.size() - 1 : 1)) %
                controls.size();
    document_.Select(controls[index]);
}

void SelectionOverlay::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool free = Free(modifiers);
    switch (event->key()) {
        case Qt::Key_Delete: {
            const std::vector<vcl::TControl*> selected = document_.SelectedControls();
            if (!selected.empty()) document_.Delete(Components(selected));
            return;
        }
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape: SelectByKey(event->key(), modifiers); return;
        default: break;
    }
    QPoint step;
    switch (event->key()) {
        case Qt::Key_Left: step = {-1, 0}; break;
        case Qt::Key_Right: step = {1, 0}; break;
        case Qt::Key_Up: step = {0, -1}; break;
        case Qt::Key_Down: step = {0, 1}; break;
        default: QWidget::keyPressEvent(event); return;
    }
    if (modifiers & Qt::ControlModifier) {
        vcl::TControl* primary = PrimaryControl();
        const std::vector<vcl::TControl*> controls = ControlsInOrder(document_.Form());
        if (!primary && !controls.empty()) document_.Select(controls.front());
        else if (vcl::TControl* next = primary ? Neighbour(document_.Form(), *primary, step.x(), step.y()) : nullptr)
            document_.Select(next);
    } else if (modifiers & Qt::ShiftModifier) {
        ResizeByKey(step, free);
    } else {
        MoveByKey(step, free);
    }
}

void SelectionOverlay::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void SelectionOverlay::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void SelectionOverlay::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() && DraggedClass(*event->mimeData())) event->acceptProposedAction();
}

void SelectionOverlay::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() && DraggedClass(*event->mimeData())) event->acceptProposedAction();
}

void SelectionOverlay::dropEvent(QDropEvent* event) {
    const std::optional<std::string> className = event->mimeData() ? DraggedClass(*event->mimeData()) : std::nullopt;
    if (!className) return;
    event->acceptProposedAction();
    setFocus(Qt::OtherFocusReason);
    if (PlaceAt(*className, event->position().toPoint(), Free(event->modifiers()))) palette_.ClearChoice();
}

QRect SelectionOverlay::MarkedArea() const {
    QRect marked;
    for (const vcl::TControl* member : document_.SelectedControls())
        marked |= RectOf(BoundsOnForm(*member)).adjusted(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize);
    return marked;
}

void SelectionOverlay::SelectionChanged() {
    const QRect now = MarkedArea();
    update(marked_ | now);
    marked_ = now;
}

void SelectionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Button);
    const QColor ink = ContrastingInk(background);

    // The others of the selection: their corners marked, hollow.
    vcl::TControl* primary = PrimaryControl();
    painter.setBrush(background);
    painter.setPen(QPen(ink, 1));
    for (const vcl::TControl* member : document_.SelectedControls()) {
        if (member == primary) continue;
        for (int handle : {0, 2, 4, 6}) painter.drawRect(HandleRect(BoundsOnForm(*member), handle).adjusted(0, 0, -1, -1));
    }

    // Where a drag would put what it drags, dotted.
    const bool free = Free(QGuiApplication::keyboardModifiers());
    std::vector<Bounds> previews;
    if (dragging_ && drag_ == Drag::Move) previews = MovedBounds(draggedTo_, free);
    if (dragging_ && drag_ == Drag::Resize) previews = {Resized(movingFrom_.front(), handle_, draggedTo_ - pressedAt_, free)};
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1, Qt::DotLine));
    for (const Bounds& preview : previews) painter.drawRect(RectOf(preview));
    if (dragging_ && drag_ == Drag::Band) painter.drawRect(QRect(pressedAt_, draggedTo_).normalized());

    // The focus on the surface: a frame inside its edge.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth, Qt::DashLine));
        painter.drawRect(rect().adjusted(1, 1, -kFocusFrameWidth, -kFocusFrameWidth));
    }

    // The primary's sizing handles: filled with the ink, framed in the
    // background, so they read on the control and on the form alike.
    if (!primary) return;
    const Bounds bounds = drag_ == Drag::Resize && dragging_ ? previews.front() : BoundsOnForm(*primary);
    painter.setPen(QPen(background, 1));
    painter.setBrush(ink);
    for (int handle = 0; handle < kHandleCount; ++handle) painter.drawRect(HandleRect(bounds, handle).adjusted(0, 0, -1, -1));
}

}  // namespace formdesigner
