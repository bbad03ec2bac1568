#include "EditHistory.h"

#include <QKeyEvent>
#include <QLineEdit>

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
}  // namespace

EditHistory::EditHistory(QLineEdit& edit, Current current, Restore restore)
    : QObject(&edit), current_(std::move(current)), restore_(std::move(restore)) {
    edit.installEventFilter(this);
}

void EditHistory::Edited(EditState before) {
    back_.push_back(std::move(before));
    if (back_.size() > kKeptSteps) back_.erase(back_.begin());
    forth_.clear();
}

bool EditHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const Going way = WayOf(*static_cast<QKeyEvent*>(event));
    if (way == Going::Neither) return QObject::eventFilter(watched, event);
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

}  // namespace vclqt
