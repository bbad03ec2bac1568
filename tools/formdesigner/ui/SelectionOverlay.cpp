#include "SelectionOverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "vcl/rtl/Exception.h"

namespace formdesigner {
namespace {
constexpr int kHandleSize = 6;
constexpr int kMinimumExtent = 4;
// A press that moves less than this is a click, not a drag.
constexpr int kDragThreshold = 3;
constexpr int kGridStep = 8;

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
}  // namespace

QRect HandleRect(const Bounds& bounds, int handle) {
    const QPoint at = HandlePoint(RectOf(bounds), handle);
    return QRect(at.x() - kHandleSize / 2, at.y() - kHandleSize / 2, kHandleSize, kHandleSize);
}

Bounds Resized(const Bounds& bounds, int handle, const QPoint& delta) {
    std::int32_t left = bounds.left, top = bounds.top;
    std::int32_t right = bounds.left + bounds.width, bottom = bounds.top + bounds.height;
    const bool movesLeft = handle == 0 || handle == 6 || handle == 7;
    const bool movesRight = handle == 2 || handle == 3 || handle == 4;
    const bool movesTop = handle == 0 || handle == 1 || handle == 2;
    const bool movesBottom = handle == 4 || handle == 5 || handle == 6;
    if (movesLeft) left = std::min(left + delta.x(), right - kMinimumExtent);
    if (movesRight) right = std::max(right + delta.x(), left + kMinimumExtent);
    if (movesTop) top = std::min(top + delta.y(), bottom - kMinimumExtent);
    if (movesBottom) bottom = std::max(bottom + delta.y(), top + kMinimumExtent);
    return {left, top, right - left, bottom - top};
}

SelectionOverlay::SelectionOverlay(QWidget& parent, DesignDocument& document, PaletteView& palette,
                                   UserPrompts& prompts)
    : QWidget(&parent), document_(document), palette_(palette), prompts_(prompts) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setAttribute(Qt::WA_NoSystemBackground);
}

vcl::TControl* SelectionOverlay::SelectedControl() const {
    vcl::TComponent& primary = document_.Primary();
    if (&primary == &document_.Form()) return nullptr;
    return dynamic_cast<vcl::TControl*>(&primary);
}

void SelectionOverlay::FormReplaced() {
    drag_ = Drag::None;
    preview_.reset();
    update();
}

vcl::TControl* SelectionOverlay::ControlAt(const QPoint& point) const {
    // The topmost, that is the last made, of those under the point.
    const auto& components = document_.Form().Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* control = dynamic_cast<vcl::TControl*>(*it))
            if (RectOf(BoundsOf(*control)).contains(point)) return control;
    return nullptr;
}

std::optional<int> SelectionOverlay::HandleAt(const QPoint& point) const {
    vcl::TControl* control = SelectedControl();
    if (!control) return std::nullopt;
    for (int handle = 0; handle < kHandleCount; ++handle)
        if (HandleRect(BoundsOf(*control), handle).contains(point)) return handle;
    return std::nullopt;
}

void SelectionOverlay::Place(const std::string& className, const QPoint& point) {
    try {
        // What was placed is selected, in the same change.
        ChangeBatch batch(document_);
        document_.Select(&document_.Place(className, point.x(), point.y()));
    } catch (const vcl::Exception& error) {
        prompts_.Tell(*this, QString::fromStdString(error.Message()));
        return;
    }
    palette_.ClearChoice();
}

void SelectionOverlay::Apply(const Bounds& bounds) {
    vcl::TControl* control = SelectedControl();
    if (!control || BoundsOf(*control) == bounds) return;
    document_.SetBounds(*control, bounds);
}

void SelectionOverlay::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    pressedAt_ = point;
    if (auto handle = HandleAt(point)) {
        drag_ = Drag::Resize;
        handle_ = *handle;
        pressedBounds_ = BoundsOf(*SelectedControl());
        return;
    }
    if (auto chosen = palette_.ChosenClass()) {
        Place(*chosen, point);
        return;
    }
    vcl::TControl* control = ControlAt(point);
    document_.Select(control);
    if (control) {
        drag_ = Drag::Move;
        pressedBounds_ = BoundsOf(*control);
    }
}

void SelectionOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == Drag::None) return;
    const QPoint delta = event->position().toPoint() - pressedAt_;
    if (!preview_ && delta.manhattanLength() < kDragThreshold) return;
    if (drag_ == Drag::Move)
        preview_ = Bounds{pressedBounds_.left + delta.x(), pressedBounds_.top + delta.y(), pressedBounds_.width,
                          pressedBounds_.height};
    else
        preview_ = Resized(pressedBounds_, handle_, delta);
    update();
}

void SelectionOverlay::mouseReleaseEvent(QMouseEvent*) {
    const std::optional<Bounds> dropped = std::exchange(preview_, std::nullopt);
    drag_ = Drag::None;
    if (dropped) Apply(*dropped);
}

void SelectionOverlay::keyPressEvent(QKeyEvent* event) {
    vcl::TControl* control = SelectedControl();
    if (event->key() == Qt::Key_Delete && control) {
        document_.Delete(*control);
        return;
    }
    QPoint step;
    switch (event->key()) {
        case Qt::Key_Left: step = {-1, 0}; break;
        case Qt::Key_Right: step = {1, 0}; break;
        case Qt::Key_Up: step = {0, -1}; break;
        case Qt::Key_Down: step = {0, 1}; break;
        default: QWidget::keyPressEvent(event); return;
    }
    if (!control) return;
    Bounds bounds = BoundsOf(*control);
    if (event->modifiers() & Qt::ShiftModifier) {
        bounds.width = std::max(bounds.width + step.x(), kMinimumExtent);
        bounds.height = std::max(bounds.height + step.y(), kMinimumExtent);
    } else {
        bounds.left += step.x();
        bounds.top += step.y();
    }
    Apply(bounds);
}

void SelectionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The designer's grid: it tells the form's surface from the window's;
    // the controls show through it as they are.
    QRegion free(rect());
    for (const vcl::TComponent* component : document_.Form().Components())
        if (auto* placed = dynamic_cast<const vcl::TControl*>(component)) free -= RectOf(BoundsOf(*placed));
    painter.setClipRegion(free);
    painter.setPen(palette().color(QPalette::Dark));
    for (int y = kGridStep; y < height(); y += kGridStep)
        for (int x = kGridStep; x < width(); x += kGridStep) painter.drawPoint(x, y);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setClipping(false);
    vcl::TControl* control = SelectedControl();
    if (!control) return;
    const Bounds bounds = preview_.value_or(BoundsOf(*control));
    if (preview_) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(RectOf(bounds));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int handle = 0; handle < kHandleCount; ++handle) painter.drawRect(HandleRect(bounds, handle));
}

}  // namespace formdesigner
