#include "SelectionOverlay.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "DataForms.h"
#include "FieldList.h"
#include "PaletteIcon.h"
#include "SurfaceColours.h"
#include "vcl/packages/Palette.h"
#include "vcl/rtl/Exception.h"

namespace formdesigner {
namespace {
// Odd, so that a handle has a middle pixel to lie on its point: at 10 it covers 7 to 13.
constexpr int kHandleSize = 7;
// Resizing stops at this width or height instead of letting an edge cross the opposite one.
constexpr int kMinimumExtent = 4;
// A press that moves less than this is a click, not a drag.
constexpr int kDragThreshold = 3;
constexpr int kFocusFrameWidth = 2;
// Written by ClassDragData and looked for by DraggedClass; a drag without this format is not
// accepted by the overlay.
const char* const kClassMimeType = "application/x-quelt-component-class";

QRect RectOf(const Bounds& b) { return QRect(b.left, b.top, b.width, b.height); }

// The handle's point on the rectangle: corners and edge middles, clockwise
// from the top left.
QPoint HandlePoint(const QRect& r, int handle) {
    const int midX = r.left() + r.width() / 2;
    const int midY = r.top() + r.height() / 2;
    // One past the last pixel, unlike QRect::right(), so that the edges agree with Resized, where
    // right minus left is the width.
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    const QPoint points[kHandleCount] = {{r.left(), r.top()}, {midX, r.top()},   {right, r.top()},
                                         {right, midY},       {right, bottom},   {midX, bottom},
                                         {r.left(), bottom},  {r.left(), midY}};
    return points[handle];
}

bool Free(Qt::KeyboardModifiers modifiers) { return (modifiers & Qt::AltModifier) != 0; }

// Callers pass the final coordinate, not the distance moved, so an edge that starts off the grid
// still ends on it.
std::int32_t Grid(std::int32_t value, bool free) { return free ? value : Snapped(value); }
}  // namespace

QRect HandleRect(const Bounds& bounds, int handle) {
    const QPoint at = HandlePoint(RectOf(bounds), handle);
    return QRect(at.x() - kHandleSize / 2, at.y() - kHandleSize / 2, kHandleSize, kHandleSize);
}

// Works on four edges rather than on position and size, so an edge that the handle does not move
// stays exactly where it was, even off the grid.
Bounds Resized(const Bounds& bounds, int handle, const QPoint& delta, bool free) {
    std::int32_t left = bounds.left, top = bounds.top;
    std::int32_t right = bounds.Right(), bottom = bounds.Bottom();
    // Handles count clockwise from the top left corner: 0, 2, 4 and 6 are corners and move two
    // edges, the odd ones are edge middles and move one.
    const bool movesLeft = handle == 0 || handle == 6 || handle == 7;
    const bool movesRight = handle == 2 || handle == 3 || handle == 4;
    const bool movesTop = handle == 0 || handle == 1 || handle == 2;
    const bool movesBottom = handle == 4 || handle == 5 || handle == 6;
    // The limit is applied after snapping, so the minimum wins over the grid. With left 10, width
    // 50 and a free drag of 100 to the right, left becomes min(110, 56) = 56 and the width 4.
    if (movesLeft) left = std::min(Grid(left + delta.x(), free), right - kMinimumExtent);
    if (movesRight) right = std::max(Grid(right + delta.x(), free), left + kMinimumExtent);
    if (movesTop) top = std::min(Grid(top + delta.y(), free), bottom - kMinimumExtent);
    if (movesBottom) bottom = std::max(Grid(bottom + delta.y(), free), top + kMinimumExtent);
    return {left, top, right - left, bottom - top};
}

// The object has no parent: the caller must pass it to an owner, as QDrag::setMimeData is.
QMimeData* ClassDragData(const std::string& className) {
    auto* data = new QMimeData;
    data->setData(kClassMimeType, QByteArray::fromStdString(className));
    return data;
}

// The presence of the format decides, not its content: an empty payload gives an empty name, not
// nullopt.
std::optional<std::string> DraggedClass(const QMimeData& data) {
    if (!data.hasFormat(kClassMimeType)) return std::nullopt;
    return data.data(kClassMimeType).toStdString();
}

SelectionOverlay::SelectionOverlay(QWidget& parent, DesignDocument& document, PaletteView& palette,
                                   UserPrompts& prompts)
    : QWidget(&parent), document_(document), palette_(palette), prompts_(prompts) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, which is all a drag needs.
    setMouseTracking(false);
    setAcceptDrops(true);
    // Qt then fills no background before paintEvent, so the form's controls below stay visible.
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(tr("Form"));
}

// Also null when the primary is a component that is not a control, since the cast then fails;
// callers must check before using it.
vcl::TControl* SelectionOverlay::PrimaryControl() const {
    vcl::TComponent& primary = document_.Primary();
    if (&primary == &document_.Form()) return nullptr;
    return dynamic_cast<vcl::TControl*>(&primary);
}

std::vector<vcl::TComponent*> SelectionOverlay::Movable() const { return Outermost(document_.SelectedComponents()); }

void SelectionOverlay::FormReplaced() {
    drag_ = Drag::None;
    dragging_ = false;
    moving_.clear();
    // The classes of the icons may have gone with a package.
    iconImages_.clear();
    marked_ = MarkedArea();
    update();
}

// Where the handles of a small control overlap, the lowest number wins.
std::optional<int> SelectionOverlay::HandleAt(const QPoint& point) const {
    vcl::TControl* control = PrimaryControl();
    if (!control) return std::nullopt;
    for (int handle = 0; handle < kHandleCount; ++handle)
        if (HandleRect(BoundsOnForm(*control), handle).contains(point)) return handle;
    return std::nullopt;
}

// The position is snapped relative to the parent's client area, not to the form: with the client
// area at 100 and the point at 137, it is 37 that goes to the grid. When the document throws, the
// batch is closed by unwinding before the handler shows the message.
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
        vcl::TComponent* component = ComponentAt(document_.Form(), point.x(), point.y());
        if (!component || !document_.Selected().Contains(*component)) document_.Select(component);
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
    vcl::TComponent* control = ComponentAt(document_.Form(), point.x(), point.y());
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
    for (const vcl::TComponent* moved : moving_) movingFrom_.push_back(BoundsOnForm(*moved));
}

// Needs at least one entry in movingFrom_. The snapped shift is worked out once and given to all:
// if the lead starts at 13, the pointer moves 10 and 23 snaps to 24, every control moves by 11,
// and their spacing is unchanged.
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
    // The distance is the sum of both axes: (1, 1) is still a click, (2, 1) is a drag. Once past
    // the threshold dragging_ stays set, so coming back to the start does not turn the drag into a
    // click.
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
        document_.Select(ComponentAt(document_.Form(), point.x(), point.y()));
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
    // With the parent's client area starting at 100 on the form, a control at 130 on the form is
    // at 30 in its parent.
    return Shifted(onForm, -client.left, -client.top);
}

// A control without a parent is measured against the form itself.
const vcl::TWinControl& ParentOf(const vcl::TControl& control, const vcl::TForm& form) {
    if (control.GetParent()) return *control.GetParent();
    return form;
}

std::vector<vcl::TComponent*> Components(const std::vector<vcl::TControl*>& controls) {
    return {controls.begin(), controls.end()};
}

std::vector<const vcl::TControl*> ControlsAmong(const std::vector<vcl::TComponent*>& components) {
    std::vector<const vcl::TControl*> controls;
    for (const vcl::TComponent* component : components)
        if (auto* control = dynamic_cast<const vcl::TControl*>(component)) controls.push_back(control);
    return controls;
}
}  // namespace

void SelectionOverlay::Finish(Drag drag, const QPoint& point, bool free) {
    const std::vector<vcl::TComponent*> moving = std::exchange(moving_, {});
    if (moving.empty()) return;
    if (drag == Drag::Resize) {
        vcl::TControl& control = *dynamic_cast<vcl::TControl*>(moving.front());
        const Bounds onForm = Resized(movingFrom_.front(), handle_, point - pressedAt_, free);
        document_.SetBounds(control, InParent(onForm, ParentOf(control, document_.Form())));
        return;
    }
    const std::vector<Bounds> moved = MovedBounds(point, free);
    vcl::TWinControl& target = ContainerAt(document_.Form(), point.x(), point.y(), ControlsAmong(moving));
    ChangeBatch batch(document_, EditName("Move", moving));
    for (std::size_t i = 0; i < moving.size(); ++i) {
        // An icon stays on the form, in its coordinates.
        if (auto* control = dynamic_cast<vcl::TControl*>(moving[i]))
            document_.MoveInto(*control, target, InParent(moved[i], target));
        else
            document_.SetBounds(*moving[i], moved[i]);
    }
}

void SelectionOverlay::SelectBand(const QRect& band, bool adding) {
    // The band selects among the children of the container it began in.
    const vcl::TWinControl& container = ContainerAt(document_.Form(), pressedAt_.x(), pressedAt_.y());
    std::vector<vcl::TComponent*> members;
    if (adding) members = document_.SelectedComponents();
    std::vector<vcl::TComponent*> candidates(container.Controls().begin(), container.Controls().end());
    if (&container == &document_.Form())
        for (vcl::TComponent* icon : IconComponents(document_.Form())) candidates.push_back(icon);
    for (vcl::TComponent* candidate : candidates)
        if (RectOf(BoundsOnForm(*candidate)).intersects(band) &&
            std::find(members.begin(), members.end(), candidate) == members.end())
            members.push_back(candidate);
    document_.Select(members);
}

void SelectionOverlay::MoveByKey(const QPoint& step, bool free) {
    const std::vector<vcl::TComponent*> moving = Movable();
    if (moving.empty()) return;
    // The first lands on the next grid line that way; the others follow.
    const Bounds lead = BoundsOf(*moving.front());
    const std::int32_t dx = step.x() == 0 ? 0 : free ? step.x() : Snapped(lead.left + step.x() * kGridStep) - lead.left;
    const std::int32_t dy = step.y() == 0 ? 0 : free ? step.y() : Snapped(lead.top + step.y() * kGridStep) - lead.top;
    ChangeBatch batch(document_, EditName("Move", moving));
    for (vcl::TComponent* component : moving) document_.SetBounds(*component, Shifted(BoundsOf(*component), dx, dy));
}

// Takes every selected control, also one inside another selected one, as resizing a parent here
// does not resize its child a second time.
void SelectionOverlay::ResizeByKey(const QPoint& step, bool free) {
    const std::vector<vcl::TControl*> resizing = document_.SelectedControls();
    if (resizing.empty()) return;
    ChangeBatch batch(document_, EditName("Resize", Components(resizing)));
    for (vcl::TControl* control : resizing) {
        Bounds bounds = BoundsOf(*control);
        // Keeps the start edge and snaps the far one, so each control's right or bottom edge meets
        // the grid by itself. A free step of -1 on start 10 and size 4 gives end 13 and size 3,
        // which is raised to 4.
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
    // The controls in the tab walk's order, then the icons.
    const std::vector<vcl::TControl*> inOrder = ControlsInOrder(document_.Form());
    std::vector<vcl::TComponent*> walk(inOrder.begin(), inOrder.end());
    for (vcl::TComponent* icon : IconComponents(document_.Form())) walk.push_back(icon);
    if (walk.empty()) return;
    vcl::TControl* control = PrimaryControl();
    vcl::TComponent* primary = &document_.Primary() == &document_.Form() ? nullptr : &document_.Primary();
    if (key == Qt::Key_Escape) {
        if (control && control->GetParent() != &document_.Form()) document_.Select(control->GetParent());
        else document_.Select(nullptr);
        return;
    }
    const bool backwards = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
    auto at = primary ? std::find(walk.begin(), walk.end(), primary) : walk.end();
    std::size_t index;
    if (at == walk.end())
        index = backwards ? walk.size() - 1 : 0;
    else
        index = (static_cast<std::size_t>(at - walk.begin()) + (backwards ? walk.size() - 1 : 1)) %
                walk.size();
    document_.Select(walk[index]);
}

QPoint SelectionOverlay::MenuPointOfSelection() const {
    if (vcl::TControl* control = PrimaryControl()) return RectOf(BoundsOnForm(*control)).center();
    return {kHandleSize, kHandleSize};
}

void SelectionOverlay::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool free = Free(modifiers);
    // The menu key, and Shift+F10 where there is none: the context menu at
    // the selection (the surface, our parent, opens it).
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        const QPoint at = MenuPointOfSelection();
        QContextMenuEvent asked(QContextMenuEvent::Keyboard, at, mapToGlobal(at), modifiers);
        QCoreApplication::sendEvent(this, &asked);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Delete: {
            const std::vector<vcl::TComponent*> selected = document_.SelectedComponents();
            if (!selected.empty()) document_.Delete(selected);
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
    // The focus frame is drawn only while the widget has the focus, so both focus events repaint.
    update();
}

void SelectionOverlay::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

namespace {
bool Droppable(const QMimeData* data) { return data && (DraggedClass(*data) || DraggedField(*data)); }
}  // namespace

void SelectionOverlay::dragEnterEvent(QDragEnterEvent* event) {
    if (Droppable(event->mimeData())) event->acceptProposedAction();
}

void SelectionOverlay::dragMoveEvent(QDragMoveEvent* event) {
    if (Droppable(event->mimeData())) event->acceptProposedAction();
}

void SelectionOverlay::PlaceField(const QMimeData& dropped, const QPoint& point, bool free) {
    const std::optional<DraggedColumn> column = DraggedField(dropped);
    auto* dataSet = dynamic_cast<vcl::TDataSet*>(document_.Form().FindComponent(column->dataSet));
    if (!dataSet) return;
    const LiveFields live = ReadLiveFields(*dataSet, document_.Path());
    const auto field = std::find_if(live.fields.begin(), live.fields.end(),
                                    [&](const vcl::TFieldDef& def) { return def.name == column->field; });
    if (field == live.fields.end()) {
        prompts_.Tell(*this, live.problem.empty() ? tr("The data set %1 has no column %2 now")
                                                        .arg(QString::fromStdString(column->dataSet),
                                                             QString::fromStdString(column->field))
                                                  : QString::fromStdString(live.problem));
        return;
    }
    vcl::TWinControl& parent = ContainerAt(document_.Form(), point.x(), point.y());
    const Bounds client = ClientOnForm(parent);
    try {
        PlaceBoundField(document_, *dataSet, *field, Grid(point.x() - client.left, free),
                        Grid(point.y() - client.top, free), &parent);
    } catch (const vcl::Exception& error) {
        prompts_.Tell(*this, QString::fromStdString(error.Message()));
    }
}

void SelectionOverlay::dropEvent(QDropEvent* event) {
    if (event->mimeData() && DraggedField(*event->mimeData())) {
        event->acceptProposedAction();
        setFocus(Qt::OtherFocusReason);
        PlaceField(*event->mimeData(), event->position().toPoint(), Free(event->modifiers()));
        return;
    }
    const std::optional<std::string> className = event->mimeData() ? DraggedClass(*event->mimeData()) : std::nullopt;
    if (!className) return;
    event->acceptProposedAction();
    setFocus(Qt::OtherFocusReason);
    if (PlaceAt(*className, event->position().toPoint(), Free(event->modifiers()))) palette_.ClearChoice();
}

QRect SelectionOverlay::MarkedArea() const {
    QRect marked;
    for (const vcl::TComponent* member : document_.SelectedComponents())
        marked |= RectOf(BoundsOnForm(*member)).adjusted(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize);
    return marked;
}

void SelectionOverlay::SelectionChanged() {
    const QRect now = MarkedArea();
    update(marked_ | now);
    marked_ = now;
}

const QImage& SelectionOverlay::IconImage(const vcl::TComponent& component) {
    const std::string className = component.ClassName();
    if (auto known = iconImages_.find(className); known != iconImages_.end()) return known->second;
    QImage image;
    for (const vcl::PaletteEntry& entry : vcl::PaletteEntries())
        if (entry.className == className)
            if (auto bitmap = PaletteImage(entry)) image = ForPalette(*bitmap, palette());
    return iconImages_.emplace(className, std::move(image)).first->second;
}

void SelectionOverlay::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) iconImages_.clear();
    QWidget::changeEvent(event);
}

void SelectionOverlay::PaintIcons(QPainter& painter, const QRect& exposed) {
    const QColor face = palette().color(QPalette::Button);
    for (vcl::TComponent* icon : IconComponents(document_.Form())) {
        const QRect box = RectOf(BoundsOf(*icon));
        if (!box.intersects(exposed)) continue;
        // A raised tile, as a button stands on the form: the bitmap on it, or
        // the class's initials where the package carries none.
        painter.setPen(QPen(palette().color(QPalette::Dark), 1));
        painter.setBrush(face);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        const QImage& image = IconImage(*icon);
        if (!image.isNull()) {
            const QRect room = box.adjusted(2, 2, -2, -2);
            painter.drawImage(room.topLeft() + QPoint((room.width() - image.width()) / 2,
                                                      (room.height() - image.height()) / 2),
                              image);
        } else {
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(box, Qt::AlignCenter, QString::fromUtf8(icon->ClassName()).mid(1, 3));
        }
    }
}

void SelectionOverlay::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Button);
    const QColor ink = ContrastingInk(background);
    PaintIcons(painter, event->rect());

    // The others of the selection: their corners marked, hollow; a
    // primary icon's filled, since an icon has no size to take.
    vcl::TControl* primary = PrimaryControl();
    painter.setPen(QPen(ink, 1));
    for (const vcl::TComponent* member : document_.SelectedComponents()) {
        if (member == primary) continue;
        painter.setBrush(member == &document_.Primary() ? ink : background);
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
