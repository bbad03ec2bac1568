#include "SpokenNotice.h"

#include <algorithm>

#include "AccessibleWidgets.h"

namespace vclqt {
namespace {
constexpr int kGap = 2;
}  // namespace

SpokenNotice& SpokenNotice::Of(QWidget& window) {
    auto* notice = window.findChild<SpokenNotice*>(QStringLiteral("spokenNotice"), Qt::FindDirectChildrenOnly);
    return notice ? *notice : *new SpokenNotice(window);
}

SpokenNotice::SpokenNotice(QWidget& window) : QLabel(&window) {
    InstallAccessibleWidgets();
    setObjectName(QStringLiteral("spokenNotice"));
    // Read, never in the way: clicks and the focus go to what is beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFrameShape(QFrame::Box);
    setMargin(kGap);
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMs);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void SpokenNotice::Tell(const QString& words, const QWidget& control) {
    // Hidden first: the notification shows anew, and is heard anew.
    hide();
    setText(words);
    setAccessibleName(words);
    adjustSize();
    const QPoint below = control.mapTo(parentWidget(), QPoint(0, control.height() + kGap));
    move(std::max(0, std::min(below.x(), parentWidget()->width() - width())),
         std::max(0, std::min(below.y(), parentWidget()->height() - height())));
    raise();
    show();
    timer_.start();
}

}  // namespace vclqt
