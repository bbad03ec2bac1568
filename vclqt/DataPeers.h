#pragma once
// The peers of the data layer's controls: the navigator, a row of tool
// buttons enabled as its control says, each click one operation of the
// user's on the navigator.

#include <QToolButton>
#include <QWidget>
#include <array>

#include "vcl/data/DBNavigator.h"
#include "vclqt/ControlPeer.h"

namespace vclqt {

class NavigatorPeer final : public ControlPeer {
public:
    NavigatorPeer(vcl::TDBNavigator& navigator, PeerSite& site, QWidget& parent);

    /// The tool button of one of the navigator's buttons.
    QToolButton& Button(vcl::TNavigateBtn button) const { return *buttons_[button]; }

private:
    void ShowOwnState(vcl::Aspects aspects) override;
    void Clicked(vcl::TNavigateBtn button);

    vcl::TDBNavigator& navigator_;
    std::array<QToolButton*, vcl::kNavigateButtons.size()> buttons_{};
};

}  // namespace vclqt
