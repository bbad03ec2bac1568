#pragma once
// The recovery copy of a form with unsaved changes: its stored text, written
// while the user edits, so that a designer that is killed loses at most the
// last few seconds. It lies beside the form's file, hidden (".NAME.recovery"),
// or, for a form never saved, in the user's state folder. It is written as a
// save is (old or new, never torn), and goes once the form is saved or its
// changes are discarded.

#include <optional>
#include <string>

namespace formdesigner {

// The designer's folder under the user's state folder ($XDG_STATE_HOME, else
// ~/.local/state).
std::string DesignerStateFolder();

class RecoveryCopies {
public:
    explicit RecoveryCopies(std::string stateFolder) : stateFolder_(std::move(stateFolder)) {}

    // Where the copy of the form saved at `formPath` lies; for an empty
    // path, the one of a form never saved.
    std::string PathFor(const std::string& formPath) const;
    // The copy's text, when there is one.
    std::optional<std::string> Read(const std::string& formPath) const;
    // Writes the copy of the form saved at `formPath` (the state folder made
    // when needed), and removes the one written before for another path.
    // Raises vcl::Exception as a save does.
    void Write(const std::string& formPath, const std::string& text);
    // Removes the copy written last, and the one of `formPath`.
    void Remove(const std::string& formPath);

private:
    std::string stateFolder_;
    std::string written_;  // the copy written last, empty when none
};

}  // namespace formdesigner
