#include "PaletteChoiceMenu.h"

#include <QActionGroup>
#include <QSettings>

namespace formdesigner {
namespace {
const char* const kOrganization = "Quelt";
const char* const kApplication = "formdesigner";
const char* const kPaletteKey = "view/palette";

QAction* AddEntry(QMenu& menu, QActionGroup& group, const QString& text, vclqt::PaletteChoice choice) {
    QAction* entry = menu.addAction(text);
    entry->setCheckable(true);
    entry->setChecked(vclqt::AppliedPaletteChoice() == choice);
    group.addAction(entry);
    QObject::connect(entry, &QAction::triggered, &menu, [choice] {
        vclqt::ApplyPaletteChoice(choice);
        QSettings(kOrganization, kApplication)
            .setValue(kPaletteKey, QString::fromLatin1(vclqt::PaletteChoiceWord(choice)));
    });
    return entry;
}
}  // namespace

std::optional<vclqt::PaletteChoice> RememberedPaletteChoice() {
    const QString word = QSettings(kOrganization, kApplication).value(kPaletteKey).toString();
    return vclqt::ParsePaletteChoice(word.toStdString());
}

PaletteChoiceMenu::PaletteChoiceMenu(QMenu& menu) {
    auto* group = new QActionGroup(&menu);
    group->setExclusive(true);
    system_ = AddEntry(menu, *group, QMenu::tr("&System"), vclqt::PaletteChoice::System);
    light_ = AddEntry(menu, *group, QMenu::tr("&Light"), vclqt::PaletteChoice::Light);
    dark_ = AddEntry(menu, *group, QMenu::tr("&Dark"), vclqt::PaletteChoice::Dark);
}

QAction& PaletteChoiceMenu::EntryFor(vclqt::PaletteChoice choice) const {
    switch (choice) {
        case vclqt::PaletteChoice::Light: return *light_;
        case vclqt::PaletteChoice::Dark: return *dark_;
        case vclqt::PaletteChoice::System: break;
    }
    return *system_;
}

}  // namespace formdesigner
