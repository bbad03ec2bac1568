#include "SimplePeer.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "RestingLineEdit.h"

namespace vclqt {
namespace {
// A list with items shows up to this many rows below the edit line, however
// low the control was made; an empty list takes no room of its own.
constexpr int kLeastRows = 3;
}  // namespace

SimplePeer::SimplePeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent) : ControlPeer(box, site) {
    auto* frame = new QWidget(&parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit_ = new RestingLineEdit(frame);
    list_ = new QListWidget(frame);
    // The list is part of the control: Tab goes past it, a click picks.
    list_->setFocusPolicy(Qt::NoFocus);
    frame->setFocusProxy(edit_);
    layout->addWidget(edit_);
    layout->addWidget(list_, 1);
    list_->hide();
    SetWidget(frame);
    WatchEditLine(*edit_);
    connect(list_, &QListWidget::clicked, this, [this](const QModelIndex& item) { Picked(item.row()); });
    edit_->installEventFilter(this);
}

bool SimplePeer::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down in the edit line pick the item above or below the
    // current one, as they do in a drop-down.
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && list_->count() > 0) {
            const int step = key == Qt::Key_Up ? -1 : 1;
            Picked(std::clamp(list_->currentRow() + step, 0, list_->count() - 1));
            return true;
        }
    }
    return ControlPeer::eventFilter(watched, event);
}

void SimplePeer::ShowTextInWidget(const QString& text, int start, int length) {
    WriteText(*edit_, text, start, length);
}

void SimplePeer::ShowItemsInWidget(const QStringList& items) {
    QSignalBlocker blocked(list_);
    list_->clear();
    list_->addItems(items);
    list_->setVisible(!items.isEmpty());
}

void SimplePeer::ShowItemIndex(int index) {
    if (list_->currentRow() == index) return;
    QSignalBlocker blocked(list_);
    list_->setCurrentRow(index);
}

QRect SimplePeer::BoundsFor(const QRect& asked) const {
    const int lineHeight = edit_->sizeHint().height();
    const int rowHeight = std::max(list_->sizeHintForRow(0), list_->fontMetrics().height());
    const int rows = std::min(list_->count(), kLeastRows);
    const int least = rows > 0 ? lineHeight + rows * rowHeight + 2 * list_->frameWidth() : 0;
    return QRect(asked.topLeft(), QSize(asked.width(), std::max(asked.height(), least)));
}

}  // namespace vclqt
