#pragma once
// Undo and redo of a designer's edits, kept as the form's stored text before
// and after each edit. Restoring a text reads it back as opening a file
// would, so an undone edit gives exactly what saving before the edit would
// have kept, whatever the edit touched.
//
// Each step keeps the revision the form had in that state as well, so that
// coming back to a state brings back its revision: the document compares
// revisions, not texts, to tell whether the form differs from the saved one.
// A state keeps the names of the components selected in it, so that the
// selection comes back with it; and each step has the name the Edit menu
// shows for it ("Move Price").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formdesigner {

struct Snapshot {
    std::string text;
    std::uint64_t revision = 0;
    // The selected components' names, the primary first.
    std::vector<std::string> selected = {};
    bool operator==(const Snapshot&) const = default;
};

class SnapshotHistory {
public:
    // An edit named `name` changed the form from `before`; what was undone
    // is gone.
    void Record(Snapshot before, std::string name = {});
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the step that Undo and Redo would take; empty when none.
    const std::string& UndoName() const;
    const std::string& RedoName() const;
    // The state to restore; `current` becomes the other direction's step.
    std::optional<Snapshot> Undo(Snapshot current);
    std::optional<Snapshot> Redo(Snapshot current);
    void Clear();

private:
    struct Step {
        Snapshot state;
        std::string name;
    };
    std::vector<Step> undo_;
    std::vector<Step> redo_;
};

}  // namespace formdesigner
