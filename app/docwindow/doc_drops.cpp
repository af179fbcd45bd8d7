/*
 * Adds dropped files as images to the active document and words a message for those that failed. A
 * failing file doesn't stop the ones after it.
 */
#include "app/docwindow/doc_drops.h"

#include "app/docwindow/doc_host.h"
#include "app/docwindow/doc_paths.h"
#include "app/docwindow/doc_window.h"
#include "app/i18n/message_tables.h"
#include "core/base/path_text.h"

namespace kiln {

TDropOutcome ImportDroppedFiles(CDocHost& host, const std::vector<std::wstring>& paths) {
    TDropOutcome outcome;
    host.EndFloatingLayerMove();
    if (!host.EndFloating()) {
        // No file has been tried at this point, so failed is empty and only refused tells this
        // from a full success.
        outcome.refused = true;
        return outcome;
    }
    for (const std::wstring& path : paths) {
        // Documents of our own format are imported by the layer panel, which is not there yet.
        CDocWindow* document = host.AC();
        // The tests run left to right, so AddImage is never called for a .wqm file or without a
        // document.
        if (LowerExt(path) == L".wqm" || !document || !document->AddImage(path))
            outcome.failed.push_back(path);
    }
    return outcome;
}

std::wstring DropFailureText(const std::vector<std::wstring>& failed) {
    std::wstring text = MainStr(34) + L"\n";
    for (const std::wstring& path : failed) text += L"\n" + PathDisplayText(path);
    return text;
}

} // namespace kiln
