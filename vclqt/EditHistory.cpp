#include "EditHistory.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace vclqt {
namespace {
// A long session keeps the newest steps only.
constexpr std::size_t kKeptSteps = 200;

enum class Going { Back, Forth, Neither };

Going WayOf(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Undo)) return Going::Back;
    const QKeyCombination combination = key.keyCombination();
    if (key.matches(QKeySequence::Redo) || combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))
        return Going::Forth;
    return Going::Neither;
}

// An entry of the edit line's standard menu, by the name newer Qt versions
// give it, else by its place: the menu of an edit line that is not read-only
// begins with Undo and Redo.
QAction* StandardEntry(const QMenu& menu, const char* name, qsizetype place) {
    if (auto* named = menu.findChild<QAction*>(QString::fromLatin1(name))) return named;
    const QList<QAction*> entries = menu.actions();
    return place < entries.size() ? entries[place] : nullptr;
}

// The entry does `step` instead of what Qt connected it to (while `context`
// lives), enabled as `enabled` says.
void Rewire(QAction* action, bool enabled, QObject* context, const std::function<void()>& step) {
    if (!action) return;
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, context, step);
}
}  // namespace

EditHistory::EditHistory(QLineEdit& edit, Current current, Restore restore)
    : edit_(edit), current_(std::move(current)), restore_(std::move(restore)) {}

void EditHistory::Edited(EditState before) {
    back_.push_back(std::move(before));
    if (back_.size() > kKeptSteps) back_.erase(back_.begin());
    forth_.clear();
}

bool EditHistory::Handle(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu && watched == &edit_) {
        ShowMenu(*static_cast<QContextMenuEvent*>(event));
        return true;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    const Going way = WayOf(*static_cast<QKeyEvent*>(event));
    if (way == Going::Neither) return false;
    // The keys are the edit line's, never a shortcut of the window's.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        if (way == Going::Back)
            Step(back_, forth_);
        else
            Step(forth_, back_);
    }
    return true;
}

void EditHistory::Step(std::vector<EditState>& from, std::vector<EditState>& to) {
    if (from.empty()) return;
    EditState wanted = std::move(from.back());
    from.pop_back();
    to.push_back(current_());
    restore_(wanted);
}

void EditHistory::ShowMenu(const QContextMenuEvent& event) {
    // The edit line's own menu, as Qt shows it, but for Undo and Redo: Qt's
    // history is emptied by every correction the control writes.
    QMenu* menu = edit_.createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Rewire(StandardEntry(*menu, "edit-undo", 0), CanGoBack(), &edit_, [this] { Step(back_, forth_); });
    Rewire(StandardEntry(*menu, "edit-redo", 1), CanGoForth(), &edit_, [this] { Step(forth_, back_); });
    menu->popup(event.globalPos());
}

}  // namespace vclqt
