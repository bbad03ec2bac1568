#include "DesignSurface.h"

#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "Arrangement.h"
#include "FormGeometry.h"

namespace formdesigner {
namespace {
// Room for a form whose stored size is none.
constexpr int kSmallestExtent = 40;

// The panel behind the peers: the designer's grid tells the form's surface
// from the window's. It shows only on the bare form: where a control on the
// form sits the panel is plain, so that a control which paints less than
// its bounds shows as it would at run time. Only the part the window asks
// for is painted, so that moving a control repaints its few neighbours.
class FormPanel final : public QWidget {
public:
    FormPanel(QWidget& parent, const DesignDocument& document) : QWidget(&parent), document_(document) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect exposed = event->rect();
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        // The grid's points from the first one in the exposed part on.
        auto firstFrom = [](int at) { return std::max(kGridStep, (at + kGridStep - 1) / kGridStep * kGridStep); };
        for (int y = firstFrom(exposed.top()); y <= exposed.bottom() && y < height(); y += kGridStep)
            for (int x = firstFrom(exposed.left()); x <= exposed.right() && x < width(); x += kGridStep)
                painter.drawPoint(x, y);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        const QColor plain = palette().color(QPalette::Button);
        for (const vcl::TControl* placed : document_.Form().Controls()) {
            const Bounds b = BoundsOnForm(*placed);
            const QRect covered(b.left, b.top, b.width, b.height);
            if (covered.intersects(exposed)) painter.fillRect(covered & exposed, plain);
        }
    }

private:
    const DesignDocument& document_;
};
}  // namespace

DesignSurface::DesignSurface(DesignDocument& document, PaletteView& palette, UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), document_(document), area_(new FormPanel(*this, document)) {
    peers_ = std::make_unique<DesignPeers>(*area_);
    overlay_ = new SelectionOverlay(*this, document, palette, prompts);
    commands_ = new SurfaceCommands(document, *overlay_, prompts);
    // The keys for the form go to the glass.
    setFocusProxy(overlay_);
    Sync();
    document_.AddObserver(*this);
}

DesignSurface::~DesignSurface() {
    // Stops notifications first, then lets the peers forget their controls.
    document_.RemoveObserver(*this);
    peers_->Show(nullptr);
}

void DesignSurface::Sync() {
    ++updates_;
    peers_->Show(&document_.Form());
    ShowExtent();
}

void DesignSurface::ShowExtent() {
    const QSize extent(std::max<int>(document_.Form().Width(), kSmallestExtent),
                       std::max<int>(document_.Form().Height(), kSmallestExtent));
    area_->setGeometry(QRect(QPoint(0, 0), extent));
    overlay_->setGeometry(area_->geometry());
    overlay_->raise();
    setMinimumSize(extent);
    resize(extent);
    overlay_->update();
    // Where the marks are now, for the next change to repaint them.
    overlay_->SelectionChanged();
}

void DesignSurface::contextMenuEvent(QContextMenuEvent* event) {
    // Asked for by key, the menu opens at the selection, not at the pointer.
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    commands_->ContextMenu().popup(byKey ? overlay_->mapToGlobal(overlay_->MenuPointOfSelection()) : event->globalPos());
    event->accept();
}

// Peers must let go of the controls while the old form is still there.
void DesignSurface::FormReleasing() { peers_->Show(nullptr); }

void DesignSurface::DesignChanged(const DesignChange& change) {
    if (change.Has(DesignAspect::Form)) overlay_->FormReplaced();
    if (change.Has(DesignAspect::Form) || change.Has(DesignAspect::Components)) {
        Sync();
    } else if (change.Has(DesignAspect::Properties) || change.Has(DesignAspect::Bounds)) {
        ++updates_;
        peers_->ShowChanged();
        if (change.Touches(document_.Form())) ShowExtent();
        overlay_->SelectionChanged();
        // The glass draws the icons: when one moved or changed, the glass is
        // painted afresh.
        for (vcl::TComponent* icon : IconComponents(document_.Form()))
            if (change.Touches(*icon)) {
                overlay_->update();
                break;
            }
    } else if (change.Has(DesignAspect::Selection)) {
        overlay_->SelectionChanged();
    }
}

}  // namespace formdesigner
