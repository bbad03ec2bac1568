#pragma once
// The designed form on screen: its controls' peers on a panel of the form's
// size, and the selection overlay above them, with the commands on its
// controls in a context menu. It observes the document: a change that
// placed or deleted components brings every peer to the form, one that
// changed values only the peers whose controls told the platform of a
// change (DesignPeers).

#include <QWidget>
#include <memory>

#include "DesignDocument.h"
#include "DesignPeers.h"
#include "SelectionOverlay.h"
#include "SurfaceCommands.h"

namespace formdesigner {

class DesignSurface final : public QWidget, private DesignObserver {
public:
    DesignSurface(DesignDocument& document, PaletteView& palette, UserPrompts& prompts, QWidget* parent = nullptr);
    ~DesignSurface() override;

    SelectionOverlay& Overlay() const { return *overlay_; }
    SurfaceCommands& Commands() const { return *commands_; }
    const DesignPeers& Peers() const { return *peers_; }
    QWidget& Area() const { return *area_; }
    // How often the peers were brought to the form (every peer, or those a
    // change touched), for whoever checks that one change costs one.
    int Updates() const { return updates_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FormReleasing() override;
    void DesignChanged(const DesignChange& change) override;
    // Brings the peers and the panel to the form as it is now.
    void Sync();
    // The panel and the glass of the form's size.
    void ShowExtent();

    DesignDocument& document_;
    QWidget* area_;
    SelectionOverlay* overlay_;
    SurfaceCommands* commands_;
    std::unique_ptr<DesignPeers> peers_;
    int updates_ = 0;
};

}  // namespace formdesigner
