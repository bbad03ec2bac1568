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
//
// A step that only moved or resized controls keeps where they were instead
// of the text: on a form of thousands of controls, writing and reading the
// whole form for an arrow key takes seconds, putting a few controls back
// takes nothing. Such a state is told by its moved controls; it differs
// from the state beside it in the history only in where they are.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Bounds.h"

namespace formdesigner {

// A control by its name, and where it is in a state.
struct PlacedControl {
    std::string name;
    Bounds bounds;
    bool operator==(const PlacedControl&) const = default;
};

struct Snapshot {
    // The whole form's text; empty for a state told by its moved controls.
    std::string text;
    std::uint64_t revision = 0;
    // The selected components' names, the primary first.
    std::vector<std::string> selected = {};
    // The controls a step moved, each where it is in this state.
    std::vector<PlacedControl> placed = {};
    bool Moves() const { return !placed.empty(); }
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
    // The state the form is in, told the way the state to restore is: the
    // same moved controls where they are now, or the whole text.
    using CurrentState = std::function<Snapshot(const Snapshot& restoring)>;
    // The state to restore; the current one becomes the other direction's
    // step.
    std::optional<Snapshot> Undo(const CurrentState& current);
    std::optional<Snapshot> Redo(const CurrentState& current);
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
