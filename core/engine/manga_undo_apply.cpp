// One undo or redo step: taking it from the history, the page-wide restores (whole page,
// resolution, background, pixel rectangles, selections), the dispatch of the others, and the
// repaint afterwards.
#include "core/engine/manga_undo_apply.h"

#include "core/base/ui_services.h"
#include "core/engine/manga_engine.h"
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

template <class Tile, class Packer> void RestoreRect(Tile& image, const Packer* packed, const NRECT& r) {
    if (packed) packed->Deflate(image);
    image.Optimize(&r);
}

// Kinds 3, 4 and 5: only the rectangle is restored and repainted.
void ApplyRect(const TUndoData& data, const TUndoApply& apply) {
    CMangaLayer* layer = apply.page.LayerAt(data.m_value[0]);
    NRECT r = data.m_rect;
    r.Align(128);
    if (data.m_type == UndoRect32) RestoreRect(layer->img32, data.m_packed32.get(), r);
    if (data.m_type == UndoRect8) RestoreRect(layer->img8, data.m_packed8.get(), r);
    if (data.m_type == UndoRect1) RestoreRect(layer->img1, data.m_packed1.get(), r);
    apply.LayerEdit(layer, r);
    if (apply.view) apply.view->UpdateViewPart(r.x + layer->OfsX(), r.y + layer->OfsY(), r.width, r.height);
}

// Kind 6.
void ApplySelection(const TUndoData& data, CMangaEngine& page) {
    CMangaSelect* select = page.SelectAt(data.m_value[0]);
    CImageTile8& mask = select->m_image;
    select->m_type = data.m_selectType;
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
        if (data.m_packed8) data.m_packed8->Deflate(mask);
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
    select->Edit();
}

// Kind 31. Turning the page itself is not built yet: the step cannot be restored, so the
// history is emptied rather than let later steps restore over a page it does not describe.
// Turns the page back (or again). A turn that cannot be made leaves the page as it was, so the
// rest of the history no longer describes it.
bool ApplyRotate(const TUndoData& data, const TUndoApply& apply, CMangaUndo& undo) {
    const int kind = apply.redo ? RedoRotation(data.m_rotType) : UndoRotation(data.m_rotType);
    if (apply.view) apply.view->BeforeProgress(false);
    const bool turned = apply.page.Rotate(kind, apply.view ? apply.view->Progress() : nullptr);
    if (apply.view) {
        apply.view->AfterProgress();
        if (turned) apply.view->SetViewCenter();
    }
    if (!turned) undo.Clear();
    return turned;
}

} // namespace

int UndoRedoAct(int mode, CUndoRedoView* view, CMangaEngine* page, CMangaUndo* undo, int* kind) {
    *kind = -1;
    if (!undo->CanUndo() && !undo->CanRedo()) return 0;
    const TCursor cursor = BeginWaitCursor();
    TUndoData* data = mode == UndoStep   ? undo->PopUndo(*page)
                      : mode == RedoStep ? undo->PopRedo(*page)
                                         : nullptr;
    page->density.ClearDensity();
    if (!data) {
        if (view) {
            view->AddDirty();
            view->UpdateView();
        }
        EndWaitCursor(cursor);
        return 0;
    }
    *kind = data->m_type;
    const int width = page->width, height = page->height;
    const TUndoApply apply{*page, view, mode == RedoStep};
    int bits = kUndoUpdateBits[size_t(data->m_type)];
    switch (data->m_type) {
    case UndoCore:
        if (data->m_enginePacked) data->m_enginePacked->Deflate(page);
        page->Edit();
        if (view && (page->width != width || page->height != height)) view->SetViewCenter();
        break;
    case UndoDpi:
        page->SetDpi(data->m_value[0]);
        page->AfterDpiChanged();
        break;
    case UndoBG:
        page->checkerBG = data->m_value[0] == 1;
        page->bgColor.r = uint8_t(data->m_value[1]);
        page->bgColor.g = uint8_t(data->m_value[2]);
        page->bgColor.b = uint8_t(data->m_value[3]);
        break;
    case UndoRect32:
    case UndoRect8:
    case UndoRect1:
        ApplyRect(*data, apply);
        page->InitCutState();
        EndWaitCursor(cursor);
        return bits;
    case UndoSelectRect:
        ApplySelection(*data, *page);
        break;
    case UndoRotate:
        if (!ApplyRotate(*data, apply, *undo)) bits = 0;
        break;
    case UndoVector:
    case UndoVectorAdd:
    case UndoVectorDelete:
    case UndoVectorProp:
    case UndoVectorInsert:
    case UndoVectorMoves:
    case UndoVectorRotates:
        ApplyVectorStep(*data, apply);
        break;
    case UndoMatAdd:
    case UndoMatDelete:
    case UndoMatMove:
    case UndoMatInsert:
        ApplyMaterialStep(*data, apply);
        break;
    default:
        ApplyLayerStep(*data, apply);
        break;
    }
    page->InitCutState();
    if (view) {
        view->AddDirty();
        view->UpdateView();
    }
    EndWaitCursor(cursor);
    return bits;
}

} // namespace kiln
