/*
 * Ends floating work on the active document, then offers the dropped paths one by one to the layer
 * import or to the document's AddImage. A file that fails doesn't stop the ones after it; its path
 * is collected for DropFailureText to list.
 */
#include "app/document/doc_drops.h"

#include "app/document/active_doc_host.h"
#include "app/document/doc_dialogs.h"
#include "app/document/doc_paths.h"
#include "app/document/document.h"
#include "app/document/layer_file_import.h"
#include "app/i18n/message_tables.h"
#include "core/base/path_text.h"

namespace kiln {

TDropOutcome ImportDroppedFiles(CActiveDocHost& active, CDocDialogs& dialogs,
                                const std::vector<std::wstring>& paths) {
    TDropOutcome outcome;
    active.EndFloatingLayerMove();
    if (!active.EndFloating()) {
        // The failed list stays empty here, so a caller has to look at refused to learn that
        // nothing was tried.
        outcome.refused = true;
        return outcome;
    }
    for (const std::wstring& path : paths) {
        // Asked again for each path, because the active window may be another one, or none, after
        // the import before it.
        CDocument* document = active.AC();
        if (!document) {
            outcome.failed.push_back(path);
        } else if (LowerExt(path) == L".wqm") {
            // The layers of a document of our own format: the layer panel imports them, and
            // says itself why a file it refuses adds nothing.
            CLayerFileImport* import = dialogs.LayerFileImport();
            if (!import)
                outcome.failed.push_back(path);
            else
                import->AddLayerFile(path);
        } else if (!document->AddImage(path)) {
            outcome.failed.push_back(path);
        }
    }
    return outcome;
}

std::wstring DropFailureText(const std::vector<std::wstring>& failed) {
    std::wstring text = MainStr(34) + L"\n";
    for (const std::wstring& path : failed) text += L"\n" + PathDisplayText(path);
    return text;
}

} // namespace kiln
