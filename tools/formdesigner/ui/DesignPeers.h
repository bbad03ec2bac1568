#pragma once
// The native peers of a designed form's controls, for their looks only: a
// control shows its text, style, colour and enabled state as it would at
// run time, but its widget takes no focus, and the selection overlay above
// takes every click, so the user's hand never reaches the control.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "vcl/controls/Form.h"
#include "vclqt/ControlPeer.h"

namespace formdesigner {

class DesignPeers final : public vclqt::PeerSite {
public:
    explicit DesignPeers(QWidget& area) : area_(area) {}
    ~DesignPeers() override;

    // A peer for each combo box of the form in its style, none for a
    // control that went, each showing its control's state. Null forgets
    // the peers without touching their controls.
    void Show(vcl::TForm* form);
    vclqt::ControlPeer* PeerOf(const vcl::TControl& control) const;

    void RunUserOperation(const std::function<void()>& operation) override;

private:
    struct Shown {
        std::unique_ptr<vclqt::ControlPeer> peer;
        vcl::TComboBoxStyle style;
    };
    QWidget& area_;
    std::map<const vcl::TControl*, Shown> peers_;
};

}  // namespace formdesigner
