#pragma once
// Fixed-capacity lists of owned objects with an active entry: the layer stack, the vector
// objects of a layer, its materials, the selections of a page and the objects of a 3D scene.
// class_array holds at most kCapacity owned pointers; class_array_sel adds a parallel list of
// owned selection flags that every move applies to with the same arguments, so a flag travels
// with its entry, and keeps the active entry selected. An operation that cannot be done
// answers false (or null) and changes nothing. The pointer table grows with the entries, so an
// empty list costs a few words, not a table of 1024 pointers.
#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace kiln {

template <class T, int kCapacity = 1024> class class_array {
public:
    class_array() = default;
    ~class_array() { clear(); }
    class_array(const class_array&) = delete;
    class_array& operator=(const class_array&) = delete;

    static constexpr int capacity() { return kCapacity; }
    int count() const { return int(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    bool full() const { return count() >= kCapacity; }
    bool valid(int i) const { return i >= 0 && i < count(); }

    // The active index; -1 when nothing was ever made active. Not range-checked: callers
    // that read it for an empty list check the count first.
    int active() const { return m_active; }
    void set_active(int i) { m_active = i; }
    // The entry at i, null outside the list.
    T* get(int i) const { return valid(i) ? m_items[size_t(i)] : nullptr; }
    T* operator[](int i) const { return get(i); }
    // The active entry, null when the active index lies outside the list.
    T* active_item() const { return get(m_active); }
    // The index of the entry, -1 when the list does not hold it.
    int index_of(const T* item) const {
        for (int i = 0; i < count(); ++i) {
            if (m_items[size_t(i)] == item) return i;
        }
        return -1;
    }

    // Appends a new default-constructed object and makes it active; its index goes to *index
    // when index is not null. Null when the list is full or memory runs out.
    T* add(int* index = nullptr) { return adopt(new (std::nothrow) T(), index); }
    // Appends an object the caller made (the list takes it over) and makes it active. When the
    // list is full or item is null, the item is deleted and the answer is null.
    T* adopt(T* item, int* index = nullptr) {
        if (!item) return nullptr;
        if (full() || !reserve_one()) {
            delete item;
            return nullptr;
        }
        m_items.push_back(item);
        m_active = count() - 1;
        if (index) *index = m_active;
        return item;
    }

    // Moves the entry at from to position to; the entries between shift by one. The active
    // index becomes to.
    bool insert(int to, int from) {
        if (count() < 2 || to == from || !valid(to) || !valid(from)) return false;
        T* item = m_items[size_t(from)];
        m_items.erase(m_items.begin() + from);
        m_items.insert(m_items.begin() + to, item);
        m_active = to;
        return true;
    }

    // Moves the run of n entries starting at from so that it lands just before the entry that
    // stood at to (at the end when to equals the count). The active index becomes the run's
    // last position. A run reaching past the end is cut at the end.
    bool inserts(int to, int from, int n) {
        if (count() < 2 || to == from || to < 0 || from < 0 || to > count() || from >= count()) return false;
        n = std::clamp(n, 0, count() - from);
        if (n == 0) return false;
        std::vector<T*> run(m_items.begin() + from, m_items.begin() + from + n);
        m_items.erase(m_items.begin() + from, m_items.begin() + from + n);
        int start = to < from ? to : std::max(0, to - n);
        start = std::min(start, count());
        m_items.insert(m_items.begin() + start, run.begin(), run.end());
        m_active = start + n - 1;
        return true;
    }

    // Gathers the entries at the listed indexes (ascending) into one run in their listed order.
    // With c = to clamped to 0..count: below the first listed index the run starts at c, else
    // at c minus the number of listed entries (at least 0). The active index is kept. Indexes
    // outside the list or listed twice are ignored.
    bool inserts(int to, const std::vector<int>& indexes) {
        if (count() < 2 || indexes.empty()) return false;
        std::vector<char> taken(m_items.size(), 0);
        std::vector<T*> run;
        for (int i : indexes) {
            if (valid(i) && !taken[size_t(i)]) {
                taken[size_t(i)] = 1;
                run.push_back(m_items[size_t(i)]);
            }
        }
        if (run.empty()) return false;
        std::vector<T*> rest;
        rest.reserve(m_items.size());
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (!taken[i]) rest.push_back(m_items[i]);
        }
        int c = std::clamp(to, 0, count());
        int start = c < indexes.front() ? c : std::max(0, c - int(run.size()));
        start = std::min(start, int(rest.size()));
        rest.insert(rest.begin() + start, run.begin(), run.end());
        m_items.swap(rest);
        return true;
    }

    // Deletes the object at i and closes the gap; an active index at or past the new count
    // drops by one (not below 0).
    bool erase(int i) {
        if (!valid(i)) return false;
        delete m_items[size_t(i)];
        m_items.erase(m_items.begin() + i);
        if (m_active >= count()) m_active = std::max(0, m_active - 1);
        return true;
    }

    // Takes the object at i out of the list without deleting it; the caller owns it.
    T* release(int i) {
        if (!valid(i)) return nullptr;
        T* item = m_items[size_t(i)];
        m_items.erase(m_items.begin() + i);
        if (m_active >= count()) m_active = std::max(0, m_active - 1);
        return item;
    }

    // Puts item at i in place of the entry there, which it returns without deleting (the
    // caller owns it; undo swaps stored layers in and out this way). Null, nothing changed,
    // when i lies outside the list.
    T* replace(int i, T* item) {
        if (!valid(i)) return nullptr;
        std::swap(m_items[size_t(i)], item);
        return item;
    }

    // Deletes every object; the active index is left as it was.
    void clear() {
        for (T* item : m_items) delete item;
        m_items.clear();
    }

    // Exchanges the entries and active indices of two lists; a list built aside so takes another's
    // place without a step that could fail.
    void swap(class_array& other) noexcept {
        m_items.swap(other.m_items);
        std::swap(m_active, other.m_active);
    }

private:
    bool reserve_one() {
        if (m_items.size() < m_items.capacity()) return true;
        try {
            m_items.reserve(std::min<size_t>(kCapacity, std::max<size_t>(4, m_items.size() * 2)));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    std::vector<T*> m_items;
    int m_active = -1;
};

template <class T, int kCapacity = 1024> class class_array_sel {
public:
    static constexpr int capacity() { return kCapacity; }
    int count() const { return items.count(); }
    bool empty() const { return items.empty(); }
    bool full() const { return items.full(); }
    bool valid(int i) const { return items.valid(i); }
    int active() const { return items.active(); }
    // Makes i the active entry of both lists (no range check, as for class_array).
    void set_active(int i) {
        items.set_active(i);
        flags.set_active(i);
    }
    T* get(int i) const { return items.get(i); }
    T* operator[](int i) const { return items.get(i); }
    T* active_item() const { return items.active_item(); }
    int index_of(const T* item) const { return items.index_of(item); }

    bool selected(int i) const {
        const bool* f = flags.get(i);
        return f && *f;
    }
    void set_selected(int i, bool on) {
        if (bool* f = flags.get(i)) *f = on;
    }
    int selected_count() const {
        int n = 0;
        for (int i = 0; i < count(); ++i) n += selected(i) ? 1 : 0;
        return n;
    }
    void clear_selection() {
        for (int i = 0; i < count(); ++i) set_selected(i, false);
    }

    // Appends a new object with a cleared flag, makes it active, then clears every flag and
    // selects the active entry. Null when full.
    T* add(int* index = nullptr) { return adopt(new (std::nothrow) T(), index); }
    // As add, then moves the new entry and its flag to position; a refused move (position
    // negative, the last index or beyond) leaves it at the end.
    T* add(int position) { return adopt_at(new (std::nothrow) T(), position); }
    // add for an object the caller made; the list takes it over (and deletes it on failure).
    T* adopt(T* item, int* index = nullptr) {
        if (!item || full()) {
            delete item;
            return nullptr;
        }
        bool* flag = flags.adopt(new (std::nothrow) bool(false));
        if (!flag) {
            delete item;
            return nullptr;
        }
        if (!items.adopt(item, index)) {
            flags.erase(flags.count() - 1);
            return nullptr;
        }
        clear_selection();
        select_adjust();
        return item;
    }
    T* adopt_at(T* item, int position) {
        int last = -1;
        T* added = adopt(item, &last);
        if (added && insert(position, last)) select_adjust();
        return added;
    }

    bool insert(int to, int from) {
        if (!items.insert(to, from)) return false;
        flags.insert(to, from);
        return true;
    }
    bool inserts(int to, int from, int n) {
        if (!items.inserts(to, from, n)) return false;
        flags.inserts(to, from, n);
        return true;
    }
    bool inserts(int to, const std::vector<int>& indexes) {
        if (!items.inserts(to, indexes)) return false;
        flags.inserts(to, indexes);
        return true;
    }
    bool erase(int i) {
        if (!items.erase(i)) return false;
        flags.erase(i);
        return true;
    }
    T* release(int i) {
        T* item = items.release(i);
        if (item) flags.erase(i);
        return item;
    }
    // Swaps an object in at i, keeping its flag; see class_array::replace.
    T* replace(int i, T* item) { return items.replace(i, item); }
    void clear() {
        flags.clear();
        items.clear();
    }
    void swap(class_array_sel& other) noexcept {
        items.swap(other.items);
        flags.swap(other.flags);
    }

    // Keeps the active entry selected: with flags set and the active one clear, the highest
    // selected entry becomes active; with no flag set, the active entry is selected.
    void select_adjust() {
        if (empty()) return;
        int highest = -1;
        for (int i = 0; i < count(); ++i) {
            if (selected(i)) highest = i;
        }
        if (highest >= 0) {
            if (!selected(active())) set_active(highest);
        } else if (valid(active())) {
            set_selected(active(), true);
            flags.set_active(active());
        }
    }

    class_array<T, kCapacity> items;
    class_array<bool, kCapacity> flags;
};

} // namespace kiln
