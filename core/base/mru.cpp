/*
 * Keeps the list in a vector of fixed size whose first count places are in use. Initialize must
 * come first, as it sizes that vector and sets the keys. Only Open and Save touch the settings;
 * Add, Top and Remove change memory alone, so their effect lasts only after a Save.
 */
#include "core/base/mru.h"

#include <algorithm>

namespace kiln {

void CMRU::Initialize(CConfigFile* settings, int capacity, std::string folder, std::string keyPrefix) {
    settings_ = settings;
    capacity_ = std::max(capacity, 0);
    folder_ = std::move(folder);
    keyPrefix_ = std::move(keyPrefix);
    entries.assign(static_cast<size_t>(capacity_), std::wstring());
    count = 0;
}

bool CMRU::Open() {
    count = 0;
    for (int i = 0; i < capacity_; ++i) entries[i].clear();
    if (!settings_) return true;
    for (int i = 0; i < capacity_; ++i) {
        std::wstring path;
        // An empty value names no file: a blank menu entry would open nothing.
        if (ConfigGetPath(*settings_, folder_, Key(i), path) && !path.empty() && !Exists(path))
            entries[count++] = path;
    }
    return true;
}

void CMRU::Save() {
    if (!settings_) return;
    for (int i = 0; i < count; ++i) ConfigSetPath(*settings_, folder_, Key(i), entries[i]);
}

bool CMRU::Add(const std::wstring& path) {
    if (path.empty() || capacity_ == 0) return false;
    for (int i = 0; i < count; ++i) {
        if (entries[i] == path) {
            Top(i);
            return false;
        }
    }
    // A full list of 16 shifts 15 entries and overwrites the last; a list of 3 shifts all 3.
    const int kept = std::min(count, capacity_ - 1);
    std::move_backward(entries.begin(), entries.begin() + kept, entries.begin() + kept + 1);
    entries[0] = path;
    count = std::min(count + 1, capacity_);
    return true;
}

bool CMRU::Exists(const std::wstring& path) const {
    return std::find(entries.begin(), entries.begin() + count, path) != entries.begin() + count;
}

bool CMRU::Top(int n) {
    if (n < 0 || n >= count) return false;
    // Entries above n move down one place and keep their order: with n = 2, A B C becomes C A B.
    std::rotate(entries.begin(), entries.begin() + n, entries.begin() + n + 1);
    return true;
}

void CMRU::Remove(int n) {
    if (n < 0 || n >= count) return;
    std::move(entries.begin() + n + 1, entries.begin() + count, entries.begin() + n);
    entries[--count].clear();
}

} // namespace kiln
