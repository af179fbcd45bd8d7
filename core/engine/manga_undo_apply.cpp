// One undo or redo step: taking it from the history, the page-wide restores (whole page,
// resolution, background, pixel rectangles, selections), the dispatch of the others, and the
// repaint afterwards.
#include "core/engine/manga_undo_apply.h"

#include "core/base/ui_services.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply_kinds.h"

namespace kiln {

const std::array<int32_t, kUndoTypeCount> kUndoUpdateBits = {
    0xaa0,  0x200,  0x220,  0x11,   0x11,   0x11,   0x100,  0x8a0, 0x8a0, 0x8a0, 0xa20, 0xa20,
    0x8a0,  0x8a0,  0x820,  0x820,  0x820,  0x800,  0x8a0,  0xa20, 0x11,  0x11,  0x11,  0x91,
    0x80a1, 0x8081, 0x8081, 0x80a1, 0x80a1, 0x80a1, 0x80a1, 0xa1,  0x21,  0x21,  0x20,  0x21,
};

void TUndoApply::Reactivate() const {
    page.SetActive(page.LayerCount() > 0 ? page.layers.active() : -1);
}

namespace {

template <class Tile, class Packer> bool RestoreRect(Tile& image, const Packer* packed, const NRECT& r) {
    // The packer checks the whole stream and makes every tile before it writes a pixel.
    if (!packed || !packed->Deflate(image)) return false;
    image.Optimize(&r);
    return true;
}

// Kinds 3, 4 and 5: only the rectangle is restored and repainted.
bool ApplyRect(const TUndoData& data, const TUndoApply& apply) {
    CMangaLayer* layer = apply.page.LayerAt(data.m_value[0]);
    NRECT r = data.m_rect;
    r.Align(128);
    bool restored = false;
    if (data.m_type == UndoRect32) restored = RestoreRect(layer->img32, data.m_packed32.get(), r);
    if (data.m_type == UndoRect8) restored = RestoreRect(layer->img8, data.m_packed8.get(), r);
    if (data.m_type == UndoRect1) restored = RestoreRect(layer->img1, data.m_packed1.get(), r);
    if (!restored) return false;
    apply.LayerEdit(layer, r);
    if (apply.view) apply.view->UpdateViewPart(r.x + layer->OfsX(), r.y + layer->OfsY(), r.width, r.height);
    return true;
}

// Kind 6.
bool ApplySelection(const TUndoData& data, CMangaEngine& page) {
    CMangaSelect* select = page.SelectAt(data.m_value[0]);
    CImageTile8& mask = select->m_image;
    if (data.m_selectType == SelectAll) {
        // Everything selected is stored without a mask.
        mask.Fill(TBpp8{255});
        select->m_ants.GetRegionRect(&mask, 0, 0, mask.Width(), mask.Height());
        select->OnUpdateFill();
        page.UpdateCopySelect();
    } else if (data.m_selectType == SelectNone) {
        mask.Clear();
        select->m_ants.data.clear();
        select->OnUpdateClear();
        page.UpdateCopySelect();
    } else {
        if (!data.m_packed8 || !data.m_packed8->Deflate(mask)) return false;
        const NRECT& r = data.m_rect;
        if (r.Same(mask.Width(), mask.Height())) {
            const NRECT content = mask.AllocatedRect();
            select->OnUpdateNew(content.x, content.y, content.width, content.height);
        } else {
            select->OnUpdate(r.x, r.y, r.width, r.height);
        }
        select->m_ants.GetRegion(&mask);
        page.UpdateCopySelect(r.x, r.y, r.width, r.height);
    }
    select->m_type = data.m_selectType;
    select->Edit();
    return true;
}

// Kind 31: turns the page back (or again). A turn that cannot be made leaves the page as it was.
bool ApplyRotate(const TUndoData& data, const TUndoApply& apply) {
    const int kind = apply.redo ? RedoRotation(data.m_rotType) : UndoRotation(data.m_rotType);
    if (apply.view) apply.view->BeforeProgress(false);
    const bool turned = apply.page.Rotate(kind, apply.view ? apply.view->Progress() : nullptr);
    if (apply.view) {
        apply.view->AfterProgress();
        if (turned) apply.view->SetViewCenter();
    }
    return turned;
}

// Restores the page from the record by its kind; false, the page as it was, when it cannot.
bool Restore(const TUndoData& data, const TUndoApply& apply) {
    CMangaEngine& page = apply.page;
    switch (data.m_type) {
    case UndoCore: {
        const int width = page.width, height = page.height;
        if (!data.m_enginePacked || !data.m_enginePacked->Deflate(&page)) return false;
        page.Edit();
        if (apply.view && (page.width != width || page.height != height)) apply.view->SetViewCenter();
        return true;
    }
    case UndoDpi:
        page.SetDpi(data.m_value[0]);
        page.AfterDpiChanged();
        return true;
    case UndoBG:
        page.checkerBG = data.m_value[0] == 1;
        page.bgColor.r = uint8_t(data.m_value[1]);
        page.bgColor.g = uint8_t(data.m_value[2]);
        page.bgColor.b = uint8_t(data.m_value[3]);
        return true;
    case UndoRect32:
    case UndoRect8:
    case UndoRect1:
        return ApplyRect(data, apply);
    case UndoSelectRect:
        return ApplySelection(data, page);
    case UndoRotate:
        return ApplyRotate(data, apply);
    case UndoVector:
    case UndoVectorAdd:
    case UndoVectorDelete:
    case UndoVectorProp:
    case UndoVectorInsert:
    case UndoVectorMoves:
    case UndoVectorRotates:
        return ApplyVectorStep(data, apply);
    case UndoMatAdd:
    case UndoMatDelete:
    case UndoMatMove:
    case UndoMatInsert:
        return ApplyMaterialStep(data, apply);
    default:
        return ApplyLayerStep(data, apply);
    }
}

} // namespace

int UndoRedoAct(int mode, CUndoRedoView* view, CMangaEngine* page, CMangaUndo* undo, int* kind) {
    *kind = -1;
    if (!undo->CanUndo() && !undo->CanRedo()) return 0;
    const TCursor cursor = BeginWaitCursor();
    TUndoData* data = mode == UndoStep   ? undo->TakeUndo(*page)
                      : mode == RedoStep ? undo->TakeRedo(*page)
                                         : nullptr;
    page->density.ClearDensity();
    // A step whose restore fails leaves the page as it was and stays where it was, to be tried
    // again: it is not counted as done.
    const bool restored = data && Restore(*data, TUndoApply{*page, view, mode == RedoStep});
    undo->FinishStep(restored);
    const bool partial =
        restored && (data->m_type == UndoRect32 || data->m_type == UndoRect8 || data->m_type == UndoRect1);
    if (restored) page->InitCutState();
    // The pixel rectangles repaint only their rectangle; everything else repaints the view.
    if (view && !partial) {
        view->AddDirty();
        view->UpdateView();
    }
    EndWaitCursor(cursor);
    if (!restored) return 0;
    *kind = data->m_type;
    return kUndoUpdateBits[size_t(data->m_type)];
}

} // namespace kiln
