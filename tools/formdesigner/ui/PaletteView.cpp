#include "PaletteView.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <algorithm>

#include "PaletteDrag.h"
#include "PaletteIcon.h"
#include "vcl/packages/Palette.h"

namespace formdesigner {
namespace {
constexpr int kPaletteBitmapSize = 28;
constexpr int kButtonMargin = 6;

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
            auto* button = new QToolButton(page);
            const QString className = QString::fromStdString(entry.className);
            button->setObjectName(className);
            button->setToolTip(className);
            button->setCheckable(true);
            button->setAutoRaise(true);
            button->setIconSize(QSize(kPaletteBitmapSize, kPaletteBitmapSize));
            button->setFixedSize(kPaletteBitmapSize + kButtonMargin, kPaletteBitmapSize + kButtonMargin);
            if (auto image = PaletteImage(entry))
                button->setIcon(QIcon(QPixmap::fromImage(*image)));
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
