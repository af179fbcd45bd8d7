// TMDIChild: what the main window's menus read of the window when one opens.
#include "app/docwindow/mdi_child.h"

#include "core/commands/page_commands.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_floating.h"

kiln::TDocMenuFacts TMDIChild::MenuFacts() const {
    const kiln::CMangaView& view = View();
    kiln::TDocMenuFacts facts;
    facts.canUndo = m_document.CanUndo();
    facts.canRedo = m_document.CanRedo();
    facts.meshTransform = view.Floating().TypeMesh();
    facts.canDraftDelete = m_document.Run(kiln::CanDraftDelete);
    facts.mirror = view.UseMirror();
    facts.rotatedOrMirrored = view.UseRM();
    facts.updateViewFast = view.UpdateViewFastEnabled();
    return facts;
}
