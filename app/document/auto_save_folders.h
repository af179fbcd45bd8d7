#pragma once
// Where the documents' auto-save folders live, and which of their ids the open documents hold.
#include <filesystem>
#include <string>

namespace kiln {

class CAutoSaveFolders {
public:
    virtual ~CAutoSaveFolders() = default;

    // The folder that holds each document's auto-save folder.
    virtual std::filesystem::path AutoSaveFolder() const = 0;
    // Whether an open document window already uses the auto-save id.
    virtual bool AutoSaveIdInUse(const std::string& id) const = 0;
    // Deletes the auto-save files of a document window, and with removeFolder its folder.
    virtual void AutoSaveClean(const std::string& id, bool removeFolder) = 0;
};

} // namespace kiln
