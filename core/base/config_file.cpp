/*
 * Holds settings as typed values under a folder name and a key. Names, value lists and key indexes
 * are parallel lists in which one position means one folder, and folderIndex_ maps a folder's name
 * to that position. Within a folder, keyIndex_ maps a key to its place in the value list, so every
 * insertion or removal must keep lists and indexes in step. The ConfigSet functions build a value
 * and store it through SetValue; the ConfigGet functions look it up and accept it only when its
 * kind matches.
 */
#include "core/base/config_file.h"

#include "core/base/path_text.h"
#include "core/base/text_convert.h"

namespace kiln {

// Like the other setters, changes the kind, the key and one data field. The remaining fields keep
// what they held, so a reader must check kind before choosing a field.
void CConfigValue::SetBool(const std::string& newKey, bool value) {
    kind = kConfigBool, key = newKey, boolValue = value;
}

void CConfigValue::SetNum(const std::string& newKey, int value) {
    kind = kConfigNum, key = newKey, numValue = value;
}

void CConfigValue::SetReal(const std::string& newKey, double value) {
    kind = kConfigReal, key = newKey, realValue = value;
}

void CConfigValue::SetStr(const std::string& newKey, const std::string& text) {
    kind = kConfigStr, key = newKey, strValue = text;
}

// Converted to UTF-8 before storing, as SetStrW does, so that both kinds of text share kConfigStr.
// SetStr itself stores its bytes unchanged.
void CConfigValue::SetStrSJIS(const std::string& newKey, const std::string& text) {
    SetStr(newKey, sjis_to_utf8(text));
}

void CConfigValue::SetStrW(const std::string& newKey, const std::wstring& text) {
    SetStr(newKey, unicode_to_utf8(text));
}

void CConfigValue::SetBin(const std::string& newKey, const std::vector<uint8_t>& bytes) {
    kind = kConfigBin, key = newKey, binValue = bytes;
}

// *index is written only when the folder is found. The position holds until a folder is removed.
bool CConfigFile::FolderExists(const std::string& name, size_t* index) const {
    const auto found = folderIndex_.find(name);
    if (found == folderIndex_.end()) return false;
    *index = found->second;
    return true;
}

// Scans the list it is given from the front, without the key index; the first match wins.
bool CConfigFile::ValueExists(const std::vector<CConfigValue>& values, const std::string& key,
                              size_t* index) {
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].key == key) {
            *index = i;
            return true;
        }
    }
    return false;
}

// Answers the position of the folder, appending an empty one when the name is new.
size_t CConfigFile::SetFolder(const std::string& name) {
    size_t index = 0;
    if (FolderExists(name, &index)) return index;
    // The lists grow first and the index last, so that running out of memory halfway leaves
    // them matching.
    folderNames_.push_back(name);
    try {
        folderValues_.emplace_back();
        keyIndex_.emplace_back();
        folderIndex_.emplace(name, folderNames_.size() - 1);
    } catch (...) {
        folderNames_.pop_back();
        // Shrinks whichever lists had already grown back to the length of the names, so that one
        // position again means the same folder in all three.
        folderValues_.resize(folderNames_.size());
        keyIndex_.resize(folderNames_.size());
        throw;
    }
    return folderNames_.size() - 1;
}

bool CConfigFile::RemoveFolder(const std::string& name) {
    size_t index = 0;
    if (!FolderExists(name, &index)) return false;
    folderNames_.erase(folderNames_.begin() + static_cast<ptrdiff_t>(index));
    folderValues_.erase(folderValues_.begin() + static_cast<ptrdiff_t>(index));
    keyIndex_.erase(keyIndex_.begin() + static_cast<ptrdiff_t>(index));
    folderIndex_.erase(name);
    // The folders behind the removed one moved down by one place. Removing position 1 of four
    // turns positions 2 and 3 into 1 and 2, while position 0 stays.
    for (auto& [folderName, position] : folderIndex_)
        if (position > index) --position;
    return true;
}

// The folder itself stays, even when its last value goes.
bool CConfigFile::RemoveValue(const std::string& folder, const std::string& key) {
    size_t folderIndex = 0;
    if (!FolderExists(folder, &folderIndex)) return false;
    const auto found = keyIndex_[folderIndex].find(key);
    if (found == keyIndex_[folderIndex].end()) return false;
    std::vector<CConfigValue>& values = folderValues_[folderIndex];
    values.erase(values.begin() + static_cast<ptrdiff_t>(found->second));
    // The values behind the erased one have moved down, so their indexed positions no longer fit.
    RebuildKeyIndex(folderIndex);
    return true;
}

void CConfigFile::RebuildKeyIndex(size_t folder) {
    std::unordered_map<std::string, size_t>& index = keyIndex_[folder];
    index.clear();
    // emplace does not replace an entry, so if a key occurred twice in the list the first one
    // would be found.
    for (size_t i = 0; i < folderValues_[folder].size(); ++i) index.emplace(folderValues_[folder][i].key, i);
}

// Hands out a pointer into the folder's value list, not a copy: changes through it reach the
// stored value, and adding or removing values can leave it dangling. The key must not be changed
// through it, since keyIndex_ would still hold the old one.
bool CConfigFile::GetValue(const std::string& folder, const std::string& key, CConfigValue** out) {
    size_t folderIndex = 0;
    if (!FolderExists(folder, &folderIndex)) return false;
    const auto found = keyIndex_[folderIndex].find(key);
    if (found == keyIndex_[folderIndex].end()) return false;
    *out = &folderValues_[folderIndex][found->second];
    return true;
}

// Creates the folder when it is missing. True means that the key was new and the list grew; false
// means that an existing value was overwritten.
bool CConfigFile::SetValue(const std::string& folder, const CConfigValue& value) {
    const size_t folderIndex = SetFolder(folder);
    const size_t before = folderValues_[folderIndex].size();
    // StoreValue moves from its argument, so it gets a copy and the caller's value stays whole.
    StoreValue(folderIndex, CConfigValue(value));
    return folderValues_[folderIndex].size() != before;
}

// Overwrites the value of the same key in place or appends it.
void CConfigFile::StoreValue(size_t folder, CConfigValue&& value) {
    std::vector<CConfigValue>& values = folderValues_[folder];
    std::unordered_map<std::string, size_t>& index = keyIndex_[folder];
    if (const auto found = index.find(value.key); found != index.end()) {
        // The key is the same and the position does not change, so the index needs no update, even
        // when the new value has another kind.
        values[found->second] = std::move(value);
        return;
    }
    values.push_back(std::move(value));
    try {
        // The key is read from the list, because value has been moved from by now.
        index.emplace(values.back().key, values.size() - 1);
    } catch (...) {
        // Without its index entry the value could not be found by GetValue, and storing the key
        // again would append a second one, so the append is undone.
        values.pop_back();
        throw;
    }
}

namespace {

// Lets the callback fill in a fresh value, including its key, then stores it. Whether the key was
// new is not passed on.
template <class Setter> void StoreValue(CConfigFile& file, const std::string& folder, Setter set) {
    CConfigValue value;
    set(value);
    file.SetValue(folder, value);
}

// The stored value when it exists with the wanted kind, else null.
const CConfigValue* FindValue(CConfigFile& file, const std::string& folder, const std::string& key,
                              int32_t kind) {
    CConfigValue* value = nullptr;
    // A value of another kind counts as missing; nothing is converted between kinds, so a number
    // stored with ConfigSetNum is not found by ConfigGetReal.
    if (!file.GetValue(folder, key, &value) || value->kind != kind) return nullptr;
    return value;
}

} // namespace

void ConfigSetNum(CConfigFile& file, const std::string& folder, const std::string& key, int value) {
    StoreValue(file, folder, [&](CConfigValue& v) { v.SetNum(key, value); });
}

void ConfigSetReal(CConfigFile& file, const std::string& folder, const std::string& key, double value) {
    StoreValue(file, folder, [&](CConfigValue& v) { v.SetReal(key, value); });
}

void ConfigSetBool(CConfigFile& file, const std::string& folder, const std::string& key, bool value) {
    StoreValue(file, folder, [&](CConfigValue& v) { v.SetBool(key, value); });
}

void ConfigSetStr(CConfigFile& file, const std::string& folder, const std::string& key,
                  const std::string& text) {
    StoreValue(file, folder, [&](CConfigValue& v) { v.SetStr(key, text); });
}

void ConfigSetStrSJIS(CConfigFile& file, const std::string& folder, const std::string& key,
                      const std::string& text) {
    StoreValue(file, folder, [&](CConfigValue& v) { v.SetStrSJIS(key, text); });
}

void ConfigSetStrW(CConfigFile& file, const std::string& folder, const std::string& key,
                   const std::wstring& text) {
    StoreValue(file, folder, [&](CConfigValue& v) { v.SetStrW(key, text); });
}

// Stored as an ordinary string in the form PathSetting gives, so ConfigGetStr finds it too but
// answers that stored form.
void ConfigSetPath(CConfigFile& file, const std::string& folder, const std::string& key,
                   const std::wstring& path) {
    StoreValue(file, folder, [&](CConfigValue& v) { v.SetStr(key, PathSetting(path)); });
}

// When nothing fits, value is left untouched, so a caller can set its default beforehand and
// ignore the answer. The other ConfigGet functions work the same way.
bool ConfigGetNum(CConfigFile& file, const std::string& folder, const std::string& key, int& value) {
    const CConfigValue* stored = FindValue(file, folder, key, kConfigNum);
    if (stored) value = stored->numValue;
    return stored != nullptr;
}

bool ConfigGetReal(CConfigFile& file, const std::string& folder, const std::string& key, double& value) {
    const CConfigValue* stored = FindValue(file, folder, key, kConfigReal);
    if (stored) value = stored->realValue;
    return stored != nullptr;
}

bool ConfigGetBool(CConfigFile& file, const std::string& folder, const std::string& key, bool& value) {
    const CConfigValue* stored = FindValue(file, folder, key, kConfigBool);
    if (stored) value = stored->boolValue;
    return stored != nullptr;
}

bool ConfigGetStr(CConfigFile& file, const std::string& folder, const std::string& key, std::string& value) {
    const CConfigValue* stored = FindValue(file, folder, key, kConfigStr);
    if (stored) value = stored->strValue;
    return stored != nullptr;
}

bool ConfigGetStrSJIS(CConfigFile& file, const std::string& folder, const std::string& key,
                      std::string& value) {
    const CConfigValue* stored = FindValue(file, folder, key, kConfigStr);
    // The stored text is converted on each read; the stored value itself does not change.
    if (stored) value = utf8_to_sjis(stored->strValue);
    return stored != nullptr;
}

bool ConfigGetStrW(CConfigFile& file, const std::string& folder, const std::string& key,
                   std::wstring& value) {
    const CConfigValue* stored = FindValue(file, folder, key, kConfigStr);
    if (stored) value = utf8_to_unicode(stored->strValue);
    return stored != nullptr;
}

bool ConfigGetPath(CConfigFile& file, const std::string& folder, const std::string& key, std::wstring& path) {
    const CConfigValue* stored = FindValue(file, folder, key, kConfigStr);
    // Goes through PathFromSetting, so the caller gets a path and not the text as stored.
    if (stored) path = PathFromSetting(stored->strValue);
    return stored != nullptr;
}

// False when the folder or the key does not exist; nothing is changed then.
bool ConfigRemoveValue(CConfigFile& file, const std::string& folder, const std::string& key) {
    return file.RemoveValue(folder, key);
}

bool ConfigRemoveFolder(CConfigFile& file, const std::string& folder) {
    return file.RemoveFolder(folder);
}

} // namespace kiln
