#include "DataPeers.h"

#include <QResizeEvent>

namespace vclqt {
namespace {
// What each button shows and what assistive technology and the tool tip
// call it.
struct ButtonFace {
    const char* glyph;
    const char* name;
};
constexpr std::array<ButtonFace, vcl::kNavigateButtons.size()> kFaces{{
    {"|\u25C0", "First record"},
    {"\u25C0", "Prior record"},
    {"\u25B6", "Next record"},
    {"\u25B6|", "Last record"},
    {"+", "Insert record"},
    {"\u2212", "Delete record"},
    {"\u270E", "Edit record"},
    {"\u2713", "Post edit"},
    {"\u2717", "Cancel edit"},
    {"\u21BB", "Refresh data"},
}};

// Lays its buttons out side by side, each an equal share of its width: no
// Qt layout, whose posted requests cost a scan of the event queue each.
class ButtonRow final : public QWidget {
public:
    explicit ButtonRow(QWidget& parent) : QWidget(&parent) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const QList<QToolButton*> buttons = findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        const int count = static_cast<int>(buttons.size());
        for (int i = 0; i < count; ++i) {
            const int left = width() * i / count;
            buttons[i]->setGeometry(left, 0, width() * (i + 1) / count - left, height());
        }
    }
};
}  // namespace

NavigatorPeer::NavigatorPeer(vcl::TDBNavigator& navigator, PeerSite& site, QWidget& parent)
    : ControlPeer(navigator, site), navigator_(navigator) {
    auto* row = new ButtonRow(parent);
    row->setFocusPolicy(Qt::NoFocus);
    for (vcl::TNavigateBtn button : vcl::kNavigateButtons) {
        auto* tool = new QToolButton(row);
        tool->setText(QString::fromUtf8(kFaces[button].glyph));
        tool->setToolTip(QString::fromUtf8(kFaces[button].name));
        tool->setAccessibleName(QString::fromUtf8(kFaces[button].name));
        tool->setObjectName(QString::fromUtf8(vcl::EnumMemberNames(button)[button]));
        // A click acts on the data set without taking the focus from the box
        // whose value it posts.
        tool->setFocusPolicy(Qt::NoFocus);
        QObject::connect(tool, &QToolButton::clicked, this, [this, button] { Clicked(button); });
        buttons_[button] = tool;
    }
    SetWidget(row);
}

void NavigatorPeer::ShowOwnState(vcl::Aspects aspects) {
    if (!aspects.Has(vcl::Aspect::Look)) return;
    for (vcl::TNavigateBtn button : vcl::kNavigateButtons) {
        const bool enabled = navigator_.ButtonEnabled(button);
        if (buttons_[button]->isEnabled() != enabled) buttons_[button]->setEnabled(enabled);
    }
}

void NavigatorPeer::Clicked(vcl::TNavigateBtn button) {
    if (Showing()) return;
    vcl::TDBNavigator& navigator = navigator_;
    Site().RunUserOperation(navigator, [&navigator, button] { navigator.BtnClick(button); });
}

}  // namespace vclqt
