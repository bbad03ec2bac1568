#pragma once
// Undo and redo of a designer's edits, kept as the form's stored text before
// and after each edit. Restoring a text reads it back as opening a file
// would, so an undone edit gives exactly what saving before the edit would
// have kept, whatever the edit touched.
//
// Each step keeps the revision the form had in that state as well, so that
// coming back to a state brings back its revision: the document compares
// revisions, not texts, to tell whether the form differs from the saved one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formdesigner {

struct Snapshot {
    std::string text;
    std::uint64_t revision = 0;
    bool operator==(const Snapshot&) const = default;
};

class SnapshotHistory {
public:
    // An edit changed the form from `before`; what was undone is gone.
    void Record(Snapshot before);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The state to restore; `current` becomes the other direction's step.
    std::optional<Snapshot> Undo(Snapshot current);
    std::optional<Snapshot> Redo(Snapshot current);
    void Clear();

private:
    std::vector<Snapshot> undo_;
    std::vector<Snapshot> redo_;
};

}  // namespace formdesigner
