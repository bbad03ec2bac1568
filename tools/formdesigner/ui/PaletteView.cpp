#include "PaletteView.h"

#include <QAccessibleWidget>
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

// A palette entry. It shows the keyboard focus as a frame in the palette's
// highlight, light or dark, drawn by the button itself: a style sheet would
// keep the palette it was polished with when the application's changes.
// To a screen reader it is a button: Enter or Space on it places its class
// at once; chosen by a click (for the next click on the form) it is checked.
// Qt would call a checkable tool button a check box. It has no meta-object
// of its own, so Qt asks by the class it stands on.
class PaletteButton final : public QToolButton {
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

class PaletteEntryAccessible final : public QAccessibleWidget {
public:
    explicit PaletteEntryAccessible(PaletteButton& button) : QAccessibleWidget(&button, QAccessible::Button) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button().isChecked();
        return state;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        if (action == pressAction()) Button().click();
        else QAccessibleWidget::doAction(action);
    }

private:
    QToolButton& Button() const { return *static_cast<QToolButton*>(widget()); }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QToolButton"))
        if (auto* button = dynamic_cast<PaletteButton*>(object)) return new PaletteEntryAccessible(*button);
    return nullptr;
}

// Pages come in the order of their first entry: entries on pages A, B, A give A, B.
std::vector<std::string> PagesInOrder() {
    std::vector<std::string> pages;
    for (const vcl::PaletteEntry& entry : vcl::PaletteEntries())
        if (std::find(pages.begin(), pages.end(), entry.page) == pages.end()) pages.push_back(entry.page);
    return pages;
}
}  // namespace

PaletteView::PaletteView(QWidget* parent) : QTabWidget(parent) {
    static const bool installed = (QAccessible::installFactory(&MakeAccessible), true);
    (void)installed;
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
            auto* button = new PaletteButton(page);
            const QString className = QString::fromStdString(entry.className);
            button->setObjectName(className);
            button->setToolTip(className);
            button->setCheckable(true);
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::StrongFocus);
            // A screen reader says the class in words, and the page it is on;
            // the tooltip keeps its name.
            button->setAccessibleName(QString::fromStdString(ReadableClassName(entry.className)));
            button->setAccessibleDescription(tr("on the %1 page").arg(QString::fromStdString(pageName)));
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
    // The first click of the pair has already toggled the button; PlaceNow clears that again, so
    // that the next click on the form does not place the class once more.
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

// On a page without buttons the focus stays where it was.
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
    // The button is in the list itself, so it is found. The ends do not wrap: on a page of three,
    // a step of 1 from index 2 gives 3, and the focus stays.
    const auto at = std::find(page.begin(), page.end(), button) - page.begin();
    const auto next = at + step;
    if (next >= 0 && next < static_cast<std::ptrdiff_t>(page.size())) page[next]->setFocus(Qt::TabFocusReason);
}

// The chosen button has toggled itself by the time clicked arrives, so only the others are touched
// here.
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
