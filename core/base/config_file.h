#pragma once
// The typed settings file ("config.xml", "label.xml"): folders of typed values kept in
// first-insertion order, read from and written to a small XML file. Each window reads its own
// folder through the ConfigGet... functions, which leave the caller's default untouched when the
// value is missing or of another kind, and writes it back with ConfigSet....
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/file_system.h"

namespace kiln {

enum ConfigKind : int32_t {
    kConfigNone = 0,
    kConfigBool = 1,
    kConfigStr = 2,
    kConfigReal = 3,
    kConfigNum = 4,
    kConfigBin = 5,
};

// One typed value. A setter sets the kind, the key and its own field and leaves the others.
class CConfigValue {
public:
    void Copy(const CConfigValue& other) { *this = other; }
    void SetBool(const std::string& newKey, bool value);
    void SetNum(const std::string& newKey, int value);
    void SetReal(const std::string& newKey, double value);
    // The text is stored as it is: UTF-8.
    void SetStr(const std::string& newKey, const std::string& text);
    void SetStrSJIS(const std::string& newKey, const std::string& text);
    void SetStrW(const std::string& newKey, const std::wstring& text);
    // Binary values stay in memory: Save writes the key only.
    void SetBin(const std::string& newKey, const std::vector<uint8_t>& bytes);

    std::string key;
    int32_t kind = kConfigNone;
    bool boolValue = false;
    std::string strValue;
    double realValue = 0.0;
    int32_t numValue = 0;
    std::vector<uint8_t> binValue;
};

class CConfigFile {
public:
    const std::string& RootStr() const { return rootName_; }
    void SetRootStr(const std::string& name) { rootName_ = name; }
    const std::vector<std::string>& FolderNames() const { return folderNames_; }
    const std::vector<std::vector<CConfigValue>>& FolderValues() const { return folderValues_; }

    // True and the folder's index when it exists; index untouched otherwise.
    bool FolderExists(const std::string& name, size_t* index) const;
    static bool ValueExists(const std::vector<CConfigValue>& values, const std::string& key, size_t* index);
    // The folder's index, appending an empty folder when there is none.
    size_t SetFolder(const std::string& name);
    bool RemoveFolder(const std::string& name);
    bool RemoveValue(const std::string& folder, const std::string& key);
    // The pointer stays valid until values or folders of this object are added or removed.
    bool GetValue(const std::string& folder, const std::string& key, CConfigValue** out);
    // Stores a copy under the value's key: true when the key was new (appended), false when an
    // existing value was overwritten in place.
    bool SetValue(const std::string& folder, const CConfigValue& value);

    // Adds what the file holds to what the object holds. A damaged file (cut, malformed, too
    // large or unreadable) gives every value read before the fault and answers false; so does a
    // value with a missing or unknown type, or a number text that is not a number of its type
    // (that value is skipped, the rest is read). A missing file or another root element adds
    // nothing and answers true.
    bool Open(const std::filesystem::path& path);
    // Writes every folder and value in order; false when the file could not be replaced, and
    // then the old file is left as it was. Before the first save over a file that Open could
    // not read whole, that file is kept beside it as "<name>.bad" (a free variant of it), so
    // nothing the user had is lost; when it cannot be kept, nothing is saved.
    bool Save(const std::filesystem::path& path) const;

private:
    void StoreValue(size_t folder, CConfigValue&& value);
    bool ReadXml(std::string_view text);
    void RebuildKeyIndex(size_t folder);

    std::string rootName_ = "Config";
    std::vector<std::string> folderNames_;
    std::vector<std::vector<CConfigValue>> folderValues_;
    // Positions by name, so that loading and setting stay linear in the number of values.
    std::unordered_map<std::string, size_t> folderIndex_;
    std::vector<std::unordered_map<std::string, size_t>> keyIndex_;
    // Files that Open read only in part.
    std::vector<TFileIdentity> damaged_;
};

void ConfigSetNum(CConfigFile& file, const std::string& folder, const std::string& key, int value);
void ConfigSetReal(CConfigFile& file, const std::string& folder, const std::string& key, double value);
void ConfigSetBool(CConfigFile& file, const std::string& folder, const std::string& key, bool value);
void ConfigSetStr(CConfigFile& file, const std::string& folder, const std::string& key,
                  const std::string& text);
void ConfigSetStrSJIS(CConfigFile& file, const std::string& folder, const std::string& key,
                      const std::string& text);
void ConfigSetStrW(CConfigFile& file, const std::string& folder, const std::string& key,
                   const std::wstring& text);
inline void ConfigSetStrN(CConfigFile& file, const std::string& folder, const std::string& key,
                          const std::wstring& text) {
    ConfigSetStrW(file, folder, key, text);
}
// A path keeps its bytes, whatever they are (see path_text.h).
void ConfigSetPath(CConfigFile& file, const std::string& folder, const std::string& key,
                   const std::wstring& path);

// Each getter writes `value` only when the key exists with the kind it reads, and says so.
bool ConfigGetNum(CConfigFile& file, const std::string& folder, const std::string& key, int& value);
bool ConfigGetReal(CConfigFile& file, const std::string& folder, const std::string& key, double& value);
bool ConfigGetBool(CConfigFile& file, const std::string& folder, const std::string& key, bool& value);
bool ConfigGetStr(CConfigFile& file, const std::string& folder, const std::string& key, std::string& value);
bool ConfigGetStrSJIS(CConfigFile& file, const std::string& folder, const std::string& key,
                      std::string& value);
bool ConfigGetStrW(CConfigFile& file, const std::string& folder, const std::string& key, std::wstring& value);
inline bool ConfigGetStrN(CConfigFile& file, const std::string& folder, const std::string& key,
                          std::wstring& value) {
    return ConfigGetStrW(file, folder, key, value);
}
bool ConfigGetPath(CConfigFile& file, const std::string& folder, const std::string& key, std::wstring& path);

bool ConfigRemoveValue(CConfigFile& file, const std::string& folder, const std::string& key);
bool ConfigRemoveFolder(CConfigFile& file, const std::string& folder);

} // namespace kiln
