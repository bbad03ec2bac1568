#include "SnapshotHistory.h"

namespace formdesigner {
namespace {
std::optional<Snapshot> Step(std::vector<Snapshot>& from, std::vector<Snapshot>& to, Snapshot current) {
    if (from.empty()) return std::nullopt;
    Snapshot restored = std::move(from.back());
    from.pop_back();
    to.push_back(std::move(current));
    return restored;
}
}  // namespace

void SnapshotHistory::Record(Snapshot before) {
    undo_.push_back(std::move(before));
    redo_.clear();
}

std::optional<Snapshot> SnapshotHistory::Undo(Snapshot current) { return Step(undo_, redo_, std::move(current)); }

std::optional<Snapshot> SnapshotHistory::Redo(Snapshot current) { return Step(redo_, undo_, std::move(current)); }

void SnapshotHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

}  // namespace formdesigner
