#pragma once
// The designed form on screen: its controls' peers on a panel of the form's
// size, and the selection overlay above them.

#include <QWidget>
#include <memory>

#include "DesignDocument.h"
#include "DesignPeers.h"
#include "SelectionOverlay.h"

namespace formdesigner {

class DesignSurface final : public QWidget {
public:
    DesignSurface(DesignDocument& document, SelectionOverlay::Hooks hooks, QWidget* parent = nullptr);
    ~DesignSurface() override;

    // Brings the peers and the panel to the form as it is now.
    void Sync();
    // Before the form object goes: the peers let go of its controls.
    void ReleaseForm();
    // After another form object came: the peers and the selection follow.
    void FormReplaced();

    SelectionOverlay& Overlay() const { return *overlay_; }
    const DesignPeers& Peers() const { return *peers_; }
    QWidget& Area() const { return *area_; }

private:
    DesignDocument& document_;
    QWidget* area_;
    SelectionOverlay* overlay_;
    std::unique_ptr<DesignPeers> peers_;
};

}  // namespace formdesigner
