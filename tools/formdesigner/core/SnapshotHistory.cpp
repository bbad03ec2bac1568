#include "SnapshotHistory.h"

namespace formdesigner {
namespace {
// The name getters return references, so the empty name needs an object that outlives the call.
const std::string kNoName;
}  // namespace

template <class Steps>
static std::optional<Snapshot> TakeStep(Steps& from, Steps& to, const SnapshotHistory::CurrentState& current) {
    if (from.empty()) return std::nullopt;
    auto step = std::move(from.back());
    from.pop_back();
    to.push_back({current(step.state), step.name});
    return std::move(step.state);
}

void SnapshotHistory::Record(Snapshot before, std::string name) {
    undo_.push_back({std::move(before), std::move(name)});
    redo_.clear();
}

const std::string& SnapshotHistory::UndoName() const { return undo_.empty() ? kNoName : undo_.back().name; }

const std::string& SnapshotHistory::RedoName() const { return redo_.empty() ? kNoName : redo_.back().name; }

std::optional<Snapshot> SnapshotHistory::Undo(const CurrentState& current) { return TakeStep(undo_, redo_, current); }

std::optional<Snapshot> SnapshotHistory::Redo(const CurrentState& current) { return TakeStep(redo_, undo_, current); }

void SnapshotHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

}  // namespace formdesigner
