#include "SnapshotHistory.h"

namespace formdesigner {

void SnapshotHistory::Record(std::string before) {
    undo_.push_back(std::move(before));
    redo_.clear();
}

std::optional<std::string> SnapshotHistory::Undo(std::string current) {
    if (undo_.empty()) return std::nullopt;
    std::string restored = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    return restored;
}

std::optional<std::string> SnapshotHistory::Redo(std::string current) {
    if (redo_.empty()) return std::nullopt;
    std::string restored = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(current));
    return restored;
}

void SnapshotHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

}  // namespace formdesigner
