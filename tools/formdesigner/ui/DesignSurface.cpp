#include "DesignSurface.h"

#include <QPalette>

namespace formdesigner {
namespace {
// Room for a form whose stored size is none.
constexpr int kSmallestExtent = 40;
}  // namespace

DesignSurface::DesignSurface(DesignDocument& document, SelectionOverlay::Hooks hooks, QWidget* parent)
    : QWidget(parent), document_(document), area_(new QWidget(this)) {
    area_->setAutoFillBackground(true);
    area_->setBackgroundRole(QPalette::Button);
    peers_ = std::make_unique<DesignPeers>(*area_);
    overlay_ = new SelectionOverlay(*this, document, std::move(hooks));
    Sync();
}

DesignSurface::~DesignSurface() { peers_->Show(nullptr); }

void DesignSurface::Sync() {
    peers_->Show(&document_.Form());
    const QSize extent(std::max<int>(document_.Form().Width(), kSmallestExtent),
                       std::max<int>(document_.Form().Height(), kSmallestExtent));
    area_->setGeometry(QRect(QPoint(0, 0), extent));
    overlay_->setGeometry(area_->geometry());
    overlay_->raise();
    setMinimumSize(extent);
    resize(extent);
    overlay_->update();
}

void DesignSurface::ReleaseForm() {
    overlay_->RememberSelection();
    peers_->Show(nullptr);
}

void DesignSurface::FormReplaced() {
    Sync();
    overlay_->FormReplaced();
}

}  // namespace formdesigner
