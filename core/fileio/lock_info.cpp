/*
 * Keeps a list of lock files on disk and creates or deletes the files it names. The list is not
 * held in memory: adding and releasing each load it, change it and write it back whole, so the XML
 * file is the state the calls share. Both do nothing while locking is off, whereas releasing all
 * ignores that switch.
 */
#include "core/fileio/lock_info.h"

#include "charset/wide_text.h"
#include "core/base/file_system.h"
#include "core/base/path_text.h"
#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"

#include <algorithm>
#include <cstdio>

namespace kiln {

namespace {

std::filesystem::path LockListPath(const std::filesystem::path& folder) {
    return folder / "lock.xml";
}

bool IsUntitled(const std::wstring& path) {
    return path == L"Untitled";
}

// Only lock files go: a damaged list must never make the program delete a document.
bool IsLockFileName(const std::wstring& name) {
    // The comparison is exact, so a name ending in ".LOCK" is left alone.
    return name.ends_with(L".lock");
}

// The user's name as UTF-16 little-endian code units, without byte-order mark or terminator.
void WriteLockFile(const std::filesystem::path& path, const std::wstring& user) {
    const std::u16string units = babel::wide_to_utf16(user);
    std::string bytes;
    bytes.reserve(units.size() * 2);
    // Low byte first: U+3042 goes out as 42 30. A character beyond 16 bits is two units and takes
    // four bytes.
    for (const char16_t unit : units) {
        bytes.push_back(char(unit & 0xFF));
        bytes.push_back(char(unit >> 8));
    }
    // A lock file that cannot be written is still listed; its document opens all the same.
    if (FILE* file = NFOpen(path, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

} // namespace

void CLockInfo::GetLockList(const std::filesystem::path& folder, std::vector<std::wstring>& list) const {
    const std::filesystem::path file = LockListPath(folder);
    if (!IsFileExists(file)) return;
    tinyxml2::XMLDocument document;
    if (!LoadXmlFile(file, document)) return;
    const tinyxml2::XMLElement* root = document.FirstChildElement("Files");
    if (!root) return;
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement("File"); entry;
         entry = entry->NextSiblingElement("File"))
        list.push_back(PathFromSetting(Attribute(entry, "name")));
}

void CLockInfo::SaveLockList(const std::filesystem::path& folder,
                             const std::vector<std::wstring>& list) const {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement("Files");
    document.InsertEndChild(root);
    for (const std::wstring& name : list) {
        tinyxml2::XMLElement* entry = document.NewElement("File");
        entry->SetAttribute("name", PathSetting(name).c_str());
        root->InsertEndChild(entry);
    }
    SaveXmlFile(LockListPath(folder), document);
}

void CLockInfo::LockAdd(const std::filesystem::path& folder, const std::wstring& path) const {
    if (!enabled || IsUntitled(path)) return;
    const std::wstring lockPath = path + L".lock";
    std::vector<std::wstring> list;
    GetLockList(folder, list);
    // A listed path keeps its lock file untouched, so the name inside is not replaced by the
    // current user.
    if (std::find(list.begin(), list.end(), lockPath) == list.end()) {
        list.push_back(lockPath);
        WriteLockFile(WidePath(lockPath), user);
    }
    SaveLockList(folder, list);
}

void CLockInfo::LockRelease(const std::filesystem::path& folder, const std::wstring& path) const {
    if (!enabled || IsUntitled(path)) return;
    const std::wstring lockPath = path + L".lock";
    std::vector<std::wstring> list;
    GetLockList(folder, list);
    // Searching from the back finds the newest of several equal entries.
    const auto last = std::find(list.rbegin(), list.rend(), lockPath);
    if (last != list.rend()) {
        // The file goes before the erase, because last points into the list and is invalid
        // afterwards.
        if (IsLockFileName(*last)) NRemoveFile(WidePath(*last));
        // A reverse iterator's base is one element further on, hence the next: in a list of three
        // with the match at index 2, last.base() is the end and next(last).base() is index 2.
        list.erase(std::next(last).base());
    }
    SaveLockList(folder, list);
}

void CLockInfo::LockReleaseAll(const std::filesystem::path& folder) const {
    std::vector<std::wstring> list;
    GetLockList(folder, list);
    for (const std::wstring& name : list)
        if (IsLockFileName(name)) NRemoveFile(WidePath(name));
    // The list goes last, so a run that stops midway still has it to finish from.
    NRemoveFile(LockListPath(folder));
}

} // namespace kiln
