#pragma once
// The user's edits of one edit line, to go back and forth through with
// Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y). The control may correct what the user
// typed and then writes the widget's text, which empties Qt's own history;
// this one keeps the texts as the control held them before each edit. Going
// back or forth is itself a user edit through the input model: the control
// sees the text and decides, by its own rule, what it becomes. The keys and
// the Undo and Redo entries of the edit line's context menu go through it.

#include <functional>
#include <string>
#include <vector>

class QContextMenuEvent;
class QEvent;
class QLineEdit;
class QObject;

namespace vclqt {

/// A text as the control held it, with its caret, both in bytes.
struct EditState {
    std::string text;
    int caret = 0;
};

/// The history of one edit line, held by its peer; it refers to the edit
/// line without owning it.
class EditHistory final {
public:
    using Current = std::function<EditState()>;
    using Restore = std::function<void(const EditState&)>;
    /// The history of `edit`; `current` reads the control, `restore` hands
    /// a text to it as the user's edit.
    EditHistory(QLineEdit& edit, Current current, Restore restore);

    /// Takes an event of the edit line, or of the widget that hands it its
    /// keys, when it is the history's: an undo or redo key, or the edit
    /// line's context menu. True when taken.
    bool Handle(QObject* watched, QEvent* event);

    /// A user edit changed the control's text from `before`: it is the next
    /// step back, and nothing is left to go forth to.
    void Edited(EditState before);
    /// Whether there is a step to go back, or forth, to.
    ///@{
    bool CanGoBack() const { return !back_.empty(); }
    bool CanGoForth() const { return !forth_.empty(); }
    ///@}

private:
    void Step(std::vector<EditState>& from, std::vector<EditState>& to);
    void ShowMenu(const QContextMenuEvent& event);

    QLineEdit& edit_;
    Current current_;
    Restore restore_;
    std::vector<EditState> back_;
    std::vector<EditState> forth_;
};

}  // namespace vclqt
