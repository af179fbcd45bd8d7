#pragma once
// The layer panel's import of a file into the active page, which the document window's drops
// use for documents of the program's own format. The layer panel implements it; the main window
// hands it on (null until the panel exists).
#include <string>

namespace kiln {

class CLayerFileImport {
public:
    virtual ~CLayerFileImport() = default;
    // The file's layers join the active page with one undo record. False, the page and its
    // history as they were, when the file adds nothing; the artist has then been told why.
    virtual bool AddLayerFile(const std::wstring& path) = 0;
};

} // namespace kiln
