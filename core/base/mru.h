#pragma once
// A most-recently-used list of paths kept in the settings file with their bytes: entry i is the
// string value under the key prefix followed by i ("MRUFiles0", ...), most recent first.
#include <string>
#include <vector>

#include "core/base/config_file.h"

namespace kiln {

// The main window's two lists, both in the folder "Config".
constexpr int kRecentFileCapacity = 16;
constexpr int kRecentFolderCapacity = 8;

class CMRU {
public:
    // Binds the list to its settings and makes room for `capacity` empty entries.
    void Initialize(CConfigFile* settings, int capacity, std::string folder, std::string keyPrefix);
    // Reads the list, skipping missing keys, empty values and repeated paths; always true.
    bool Open();
    // Writes entries 0..count-1; keys beyond them stay as the file holds them.
    void Save();
    // Puts the path first: true when it was new; false for an empty path and for one already
    // listed, which moves to the top. A full list drops its last entry.
    bool Add(const std::wstring& path);
    bool Exists(const std::wstring& path) const;
    // Moves entry n to the top; false when n is not listed.
    bool Top(int n);
    // Removes entry n; nothing when n is not listed.
    void Remove(int n);

    // The owner reads these to build its menus: entries 0..count-1 are the list.
    std::vector<std::wstring> entries;
    int count = 0;

private:
    std::string Key(int i) const { return keyPrefix_ + std::to_string(i); }

    CConfigFile* settings_ = nullptr;
    int capacity_ = 0;
    std::string folder_;
    std::string keyPrefix_;
};

} // namespace kiln
