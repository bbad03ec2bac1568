#pragma once
// PlacedList: a list of objects, in an order of its own, from which any
// object leaves in constant time wherever it stands.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vcl {

/// Pointers to objects in the order they were appended or moved to. Each object knows its index in the list through
/// its member `Place`, so that finding it costs nothing: a leaving object clears its entry, and the list closes its
/// gaps when it is next read whole or asked for an index, or when the gaps outnumber the objects. Leaving therefore
/// costs constant time, amortised, in any order, and a read after a leaving costs one pass. The list never ends in a
/// gap. An object is in at most one list of a kind at a time.
template <class T, std::size_t T::*Place>
class PlacedList {
public:
    /// The objects in order.
    const std::vector<T*>& Items() const {
        CloseGaps();
        return items_;
    }
    /// The number of objects, and the last of them (nullptr for none), read
    /// without closing the gaps.
    ///@{
    std::size_t Count() const { return items_.size() - gaps_; }
    T* Last() const { return items_.empty() ? nullptr : items_.back(); }
    ///@}
    /// The object's index in Items(); the object is in the list.
    std::size_t IndexOf(const T& object) const {
        CloseGaps();
        return object.*Place;
    }

    /// Puts the object last; it is not in the list yet.
    void Append(T& object) {
        object.*Place = items_.size();
        items_.push_back(&object);
    }
    /// Takes the object out, if it is in the list.
    void Remove(const T& object) {
        const std::size_t place = object.*Place;
        if (place >= items_.size() || items_[place] != &object) return;
        items_[place] = nullptr;
        ++gaps_;
        while (!items_.empty() && !items_.back()) {
            items_.pop_back();
            --gaps_;
        }
        // Each closing follows as many leavings as it moves objects.
        if (gaps_ > items_.size() / 2) CloseGaps();
    }
    /// Moves the object, which is in the list, to the index (or last, for
    /// an index beyond the end); the others keep their order. It costs the
    /// distance moved.
    void Move(T& object, std::size_t index) {
        CloseGaps();
        const std::size_t from = object.*Place;
        const std::size_t to = std::min(index, items_.size() - 1);
        const auto at = [this](std::size_t i) { return items_.begin() + static_cast<std::ptrdiff_t>(i); };
        if (from < to)
            std::rotate(at(from), at(from + 1), at(to + 1));
        else
            std::rotate(at(to), at(from), at(from + 1));
        Number(std::min(from, to), std::max(from, to) + 1);
    }
    /// Puts the objects in a new order: the same objects, rearranged.
    void Reorder(std::vector<T*> order) {
        items_ = std::move(order);
        gaps_ = 0;
        Number(0, items_.size());
    }
    /// Empties the list; the objects are not told.
    void Clear() {
        items_.clear();
        gaps_ = 0;
    }

private:
    void CloseGaps() const {
        if (gaps_ == 0) return;
        std::erase(items_, nullptr);
        gaps_ = 0;
        Number(0, items_.size());
    }
    void Number(std::size_t begin, std::size_t end) const {
        for (std::size_t i = begin; i < end; ++i) items_[i]->*Place = i;
    }

    mutable std::vector<T*> items_;
    mutable std::size_t gaps_ = 0;
};

}  // namespace vcl
