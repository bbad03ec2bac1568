#include "DesignSurface.h"

#include <QContextMenuEvent>
#include <QPalette>

namespace formdesigner {
namespace {
// Room for a form whose stored size is none.
constexpr int kSmallestExtent = 40;
}  // namespace

DesignSurface::DesignSurface(DesignDocument& document, PaletteView& palette, UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), document_(document), area_(new QWidget(this)) {
    area_->setAutoFillBackground(true);
    area_->setBackgroundRole(QPalette::Button);
    peers_ = std::make_unique<DesignPeers>(*area_);
    overlay_ = new SelectionOverlay(*this, document, palette, prompts);
    commands_ = new SurfaceCommands(document, *overlay_, prompts);
    // The keys for the form go to the glass.
    setFocusProxy(overlay_);
    Sync();
    document_.AddObserver(*this);
}

DesignSurface::~DesignSurface() {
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
}

void DesignSurface::contextMenuEvent(QContextMenuEvent* event) {
    commands_->ContextMenu().popup(event->globalPos());
    event->accept();
}

void DesignSurface::FormReleasing() { peers_->Show(nullptr); }

void DesignSurface::DesignChanged(const DesignChange& change) {
    if (change.Has(DesignAspect::Form)) overlay_->FormReplaced();
    if (change.Has(DesignAspect::Form) || change.Has(DesignAspect::Components)) {
        Sync();
    } else if (change.Has(DesignAspect::Properties)) {
        ++updates_;
        peers_->Follow(change.Touched());
        if (change.Touches(document_.Form())) ShowExtent();
        overlay_->update();
    } else if (change.Has(DesignAspect::Selection)) {
        overlay_->update();
    }
}

}  // namespace formdesigner
