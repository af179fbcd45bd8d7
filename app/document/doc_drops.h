#pragma once
// Files dropped on a document window become layers of the active document, one after another
// in the order they were dropped, once floating work on it has ended.
#include <string>
#include <vector>

namespace kiln {

class CActiveDocHost;
class CDocDialogs;

struct TDropOutcome {
    // Floating work could not be ended: nothing was imported.
    bool refused = false;
    // The files that added no layer and were not told about yet, in drop order.
    std::vector<std::wstring> failed;
};

TDropOutcome ImportDroppedFiles(CActiveDocHost& active, CDocDialogs& dialogs,
                                const std::vector<std::wstring>& paths);

// The message that names the files a drop could not add.
std::wstring DropFailureText(const std::vector<std::wstring>& failed);

} // namespace kiln
