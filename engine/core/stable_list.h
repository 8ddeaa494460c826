// An ordered list of registered pointers whose removal costs constant time: a removed entry
// leaves a hole that iteration skips, and the holes are squeezed out in one pass once they are
// half of the list. Registering and removing n entries in any order costs time in proportion
// to n, so a scene of many objects unloads in linear time. Iteration keeps the order of
// registration and reads by position, so entries added during a walk are reached too.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

template <class T>
class StableList {
public:
    void add(T* p) {
        if (!p || at_.count(p)) return;
        at_.emplace(p, slots_.size());
        slots_.push_back(p);
    }

    void remove(T* p) {
        auto it = at_.find(p);
        if (it == at_.end()) return;
        slots_[it->second] = nullptr;
        at_.erase(it);
        if (++holes_ * 2 > slots_.size()) compact();
    }

    bool contains(T* p) const { return at_.count(p) > 0; }
    size_t size() const { return at_.size(); }
    bool empty() const { return at_.empty(); }
    void clear() {
        slots_.clear();
        at_.clear();
        holes_ = 0;
    }

    // Positions, holes included, for walks by index: slot(i) is null at a hole.
    size_t slotCount() const { return slots_.size(); }
    T* slot(size_t i) const { return slots_[i]; }

    // The end is read when compared, so a walk also reaches entries added during it. Removing
    // during a walk may squeeze the list, so removals wait for the walks to end.
    struct sentinel {};
    class iterator {
    public:
        iterator(const StableList* list, size_t i) : list_(list), i_(i) { skip(); }
        T* operator*() const { return list_->slots_[i_]; }
        iterator& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator!=(sentinel) const { return i_ < list_->slots_.size(); }
        bool operator==(sentinel s) const { return !(*this != s); }

    private:
        void skip() {
            while (i_ < list_->slots_.size() && !list_->slots_[i_]) ++i_;
        }
        const StableList* list_;
        size_t i_;
    };
    iterator begin() const { return iterator(this, 0); }
    sentinel end() const { return {}; }

private:
    void compact() {
        size_t out = 0;
        for (T* p : slots_)
            if (p) {
                at_[p] = out;
                slots_[out++] = p;
            }
        slots_.resize(out);
        holes_ = 0;
    }

    std::vector<T*> slots_;
    std::unordered_map<T*, size_t> at_;
    size_t holes_ = 0;
};

}  // namespace eng
