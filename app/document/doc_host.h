#pragma once
// What a document window takes from the main window, one narrow interface per kind of service,
// handed over when the window is made. The document window reaches the shell only through these,
// never by including it; a caller that needs one of them takes that one alone.
#include "app/document/active_doc_host.h"
#include "app/document/auto_save_folders.h"
#include "app/document/doc_dialogs.h"
#include "app/document/doc_files.h"
#include "app/document/status_sink.h"
#include "app/document/window_services.h"

namespace kiln {

class CInputRouter;

struct TDocHost {
    CStatusSink& status;
    CActiveDocHost& active;
    CWindowServices& window;
    CDocFiles& files;
    CAutoSaveFolders& autoSaves;
    CDocDialogs& dialogs;
    // The one road of keys and pen ends into the document windows.
    CInputRouter& input;
};

} // namespace kiln
