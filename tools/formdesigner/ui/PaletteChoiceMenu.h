#pragma once
// The View menu's choice of the windows' colours: the desktop's, light or
// dark, applied at once and kept in the settings for the next start.

#include <QAction>
#include <QMenu>
#include <optional>

#include "vclqt/PaletteChoice.h"

namespace formdesigner {

/// The choice the user last made from the menu, if any.
std::optional<vclqt::PaletteChoice> RememberedPaletteChoice();

/// One checkable entry a choice, the applied one checked.
class PaletteChoiceMenu {
public:
    explicit PaletteChoiceMenu(QMenu& menu);
    QAction& EntryFor(vclqt::PaletteChoice choice) const;

private:
    QAction* system_;
    QAction* light_;
    QAction* dark_;
};

}  // namespace formdesigner
