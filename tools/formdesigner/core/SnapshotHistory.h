#pragma once
// Undo and redo of a designer's edits, kept as the form's stored text before
// and after each edit. Restoring a text reads it back as opening a file
// would, so an undone edit gives exactly what saving before the edit would
// have kept, whatever the edit touched.

#include <optional>
#include <string>
#include <vector>

namespace formdesigner {

class SnapshotHistory {
public:
    // An edit changed the form from `before`; what was undone is gone.
    void Record(std::string before);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The text to restore; `current` becomes the other direction's step.
    std::optional<std::string> Undo(std::string current);
    std::optional<std::string> Redo(std::string current);
    void Clear();

private:
    std::vector<std::string> undo_;
    std::vector<std::string> redo_;
};

}  // namespace formdesigner
