#include "PaletteView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "ComponentNames.h"
#include "PaletteDrag.h"
#include "PaletteIcon.h"
#include "vcl/packages/Palette.h"

namespace formdesigner {
namespace {
constexpr int kPaletteBitmapSize = 28;
constexpr int kButtonMargin = 6;

// A palette button that shows the keyboard focus as a frame in the
// palette's highlight, light or dark. Drawn by the button itself: a style
// sheet would keep the palette it was polished with when the application's
// changes.
class FramedToolButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (!hasFocus()) return;
        constexpr int kFrameWidth = 2;
        constexpr int kCornerRadius = 3;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFrameWidth));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);
    }
};

std::vector<std::string> PagesInOrder() {
    std::vector<std::string> pages;
    for (const vcl::PaletteEntry& entry : vcl::PaletteEntries())
        if (std::find(pages.begin(), pages.end(), entry.page) == pages.end()) pages.push_back(entry.page);
    return pages;
}
}  // namespace

PaletteView::PaletteView(QWidget* parent) : QTabWidget(parent) {
    setDocumentMode(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaletteView::Rebuild() {
    buttons_.clear();
    bitmaps_.clear();
    while (count() > 0) {
        QWidget* page = widget(0);
        removeTab(0);
        delete page;
    }
    for (const std::string& pageName : PagesInOrder()) {
        auto* page = new QWidget;
        auto* layout = new QHBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        for (const vcl::PaletteEntry& entry : vcl::PaletteEntries()) {
            if (entry.page != pageName) continue;
            auto* button = new FramedToolButton(page);
            const QString className = QString::fromStdString(entry.className);
            button->setObjectName(className);
            button->setToolTip(className);
            button->setCheckable(true);
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::StrongFocus);
            // A screen reader says the class in words; the tooltip keeps its name.
            button->setAccessibleName(QString::fromStdString(ReadableClassName(entry.className)));
            button->installEventFilter(this);
            button->setIconSize(QSize(kPaletteBitmapSize, kPaletteBitmapSize));
            button->setFixedSize(kPaletteBitmapSize + kButtonMargin, kPaletteBitmapSize + kButtonMargin);
            if (auto image = PaletteImage(entry))
                bitmaps_.emplace_back(button, std::move(*image));
            else
                button->setText(className);
            connect(button, &QToolButton::clicked, this, [this, button] { Choose(button); });
            DragClassFrom(*button, entry.className);
            layout->addWidget(button);
            buttons_.push_back(button);
        }
        layout->addStretch(1);
        addTab(page, QString::fromStdString(pageName));
    }
    ShowBitmaps();
}

void PaletteView::ShowBitmaps() {
    // The view's palette, which its buttons take: told of a change, the
    // view hears of it before they do.
    for (const auto& [button, bitmap] : bitmaps_)
        button->setIcon(QIcon(QPixmap::fromImage(ForPalette(bitmap, palette()))));
}

void PaletteView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) ShowBitmaps();
    QTabWidget::changeEvent(event);
}

bool PaletteView::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button) return QTabWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        PlaceNow(button);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space: PlaceNow(button); return true;
            case Qt::Key_Left: FocusBeside(button, -1); return true;
            case Qt::Key_Right: FocusBeside(button, 1); return true;
            default: break;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

void PaletteView::FocusCurrentPage() {
    for (QToolButton* button : buttons_)
        if (button->parentWidget() == currentWidget()) {
            button->setFocus(Qt::ShortcutFocusReason);
            return;
        }
}

void PaletteView::FocusStartPage(bool lastUsed) {
    if (!lastUsed) setCurrentIndex(0);
    FocusCurrentPage();
}

void PaletteView::PlaceNow(QToolButton* button) {
    ClearChoice();
    if (place_) place_(button->objectName().toStdString());
}

void PaletteView::FocusBeside(QToolButton* button, int step) {
    std::vector<QToolButton*> page;
    for (QToolButton* other : buttons_)
        if (other->parentWidget() == button->parentWidget()) page.push_back(other);
    const auto at = std::find(page.begin(), page.end(), button) - page.begin();
    const auto next = at + step;
    if (next >= 0 && next < static_cast<std::ptrdiff_t>(page.size())) page[next]->setFocus(Qt::TabFocusReason);
}

void PaletteView::Choose(QToolButton* chosen) {
    // One class at a time; a second click on the chosen one puts it back.
    for (QToolButton* button : buttons_)
        if (button != chosen) button->setChecked(false);
}

std::optional<std::string> PaletteView::ChosenClass() const {
    for (QToolButton* button : buttons_)
        if (button->isChecked()) return button->objectName().toStdString();
    return std::nullopt;
}

void PaletteView::ClearChoice() {
    for (QToolButton* button : buttons_) button->setChecked(false);
}

QToolButton* PaletteView::ButtonOf(const std::string& className) const {
    for (QToolButton* button : buttons_)
        if (button->objectName().toStdString() == className) return button;
    return nullptr;
}

}  // namespace formdesigner
