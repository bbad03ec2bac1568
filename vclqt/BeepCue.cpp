/*
 * Flashes a highlight-coloured frame around a control: Flash places and shows the overlay,
 * paintEvent draws it, and a single-shot timer hides it.
 */
#include "BeepCue.h"

#include <QApplication>
#include <QPainter>

namespace vclqt {
namespace {
constexpr int kFrameWidth = 2;
}  // namespace

BeepCue::BeepCue(QWidget& surface) : QWidget(&surface) {
    setObjectName(QStringLiteral("beepCue"));
    // Seen, never in the way: clicks and the focus go to what is beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(kFlashMs);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void BeepCue::Flash(const QWidget& control) {
    const QRect around(control.mapTo(parentWidget(), QPoint(0, 0)), control.size());
    // A 100 by 20 control at (10, 10) gets a 104 by 24 frame at (8, 8).
    setGeometry(around.adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth));
    raise();
    show();
    update();
    // Restarts a running timer, so a second beep gets its full time.
    timer_.start();
}

void BeepCue::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(QApplication::palette().color(QPalette::Active, QPalette::Highlight), kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen straddles its path: inset by 2 / 2.0 = 1, the stroke is not clipped.
    const qreal half = kFrameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace vclqt
