#pragma once
// What a document window asks of the main window, one narrow interface per kind of service. The
// document window reaches the shell only through these, never by including it: the main window
// implements them and hands itself to every document window it makes.
#include "app/document/active_doc_host.h"
#include "app/document/auto_save_folders.h"
#include "app/document/doc_dialogs.h"
#include "app/document/doc_files.h"
#include "app/document/status_sink.h"
#include "app/document/window_services.h"

namespace kiln {

class CInputRouter;

class CDocHost : public CStatusSink,
                 public CDocFiles,
                 public CAutoSaveFolders,
                 public CDocDialogs,
                 public CActiveDocHost,
                 public CWindowServices {
public:
    // The one road of keys and pen ends into the document windows.
    virtual CInputRouter& Input() = 0;
};

} // namespace kiln
