// TFormObject: the property round trip of an object, and of the rows of a raster layer's
// information.
#include "app/document/document.h"
#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/form_object.h"
#include "app/layerpanels/form_object3d.h"
#include "app/layerpanels/form_object_comic.h"
#include "app/layerpanels/form_object_img.h"
#include "app/layerpanels/form_object_property.h"
#include "app/layerpanels/form_object_rules.h"
#include "app/layerpanels/form_object_text.h"
#include "app/layerpanels/object3d_commands.h"
#include "app/layerpanels/text_object_commands.h"
#include "core/base/system_dialogs.h"
#include "core/control/main_config.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"
#include "core/engine/manga_vector.h"
#include "core/text/message_catalogue.h"
#include "core/view/manga_view.h"

// Texts are edited in the main window's text dialog; 3D scenes, pictures and comic guides have
// one of their own, every other kind the property dialog.
bool TFormObject::CanPopupProp(const kiln::CMangaVector& object) const {
    // Text is the one kind that can be turned away here: m_textDialog may be null, and
    // PopupTextProperty dereferences it without a test of its own.
    return object.m_prop.m_type != kiln::VectorText || m_textDialog;
}

// The dialog is built at the first request and then kept, so it still holds the values of the last
// object and GetStyle must refill it before each showing. It is both a member and a child widget
// of this form; members are destroyed before the base class deletes its children, so it is deleted
// once.
TFormObjectProperty& TFormObject::PropertyDialog() {
    if (!m_propertyDialog) m_propertyDialog = std::make_unique<TFormObjectProperty>(this);
    return *m_propertyDialog;
}

// An empty object list yields index -1, which PopupProp turns away on a vector layer.
void TFormObject::ObjectPropertyItemClick() {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    const kiln::CMangaLayer* layer = child ? child->Page().ActiveLayer() : nullptr;
    if (layer && layer->type == kiln::LayerVector)
        PopupProp(layer->vectors.empty() ? -1 : layer->vectors.active());
}

// The index counts only on a vector layer; on other layers it is ignored and the pointer's row in
// the information view decides what opens. The lock is tested before either path, so a locked
// layer gives the warning and no dialog. The Popup functions called below rely on the tests made
// here and use the page, layer and object without repeating them.
void TFormObject::PopupProp(int index) {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    kiln::CMangaEngine* page = child ? &child->Page() : nullptr;
    kiln::CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer) return;
    const bool vector = layer->type == kiln::LayerVector;
    if (vector && index < 0) return;
    if (layer->prop.locked) {
        kiln::ShowDialog(kiln::S(kiln::MsgLayerLocked), kiln::DT_Warning, kiln::DB_OK);
        return;
    }
    if (!vector) {
        PopupLayerInformation(page->ActiveIndex());
        return;
    }
    kiln::CMangaVector* object = layer->vectors.get(index);
    if (!object || !CanPopupProp(*object)) return;
    // With several objects selected the view stays where it is.
    if (layer->vectors.selected_count() <= 1) BringIntoView(child, *object);
    if (object->m_prop.m_type == kiln::VectorComic)
        PopupComicProperty(child, index);
    else if (object->m_prop.m_type == kiln::VectorImage)
        PopupImageProperty(child, index);
    else if (object->m_prop.m_type == kiln::VectorText)
        PopupTextProperty(child, index);
    else if (object->m_prop.m_type == kiln::Vector3D)
        Popup3DProperty(child, index);
    else
        PopupShapeProperty(child, index);
    // The Popup functions do not report whether the edit was accepted, so the layer panel and the
    // undo list are refreshed after a cancel too.
    kiln::TPanels& panels = m_host.Panels();
    if (panels.FormLayer) panels.FormLayer->UpdateView();
    m_host.DocHost().status.FormUpdate(kiln::muUndoList);
}

// Only the centre of the object is tested, not its whole box. A box at x 100 with width 50 is
// judged by x 125: if that point falls outside the client area the view is centred on it, even
// when an edge of the object was already showing.
void TFormObject::BringIntoView(kiln::CDocument* child, const kiln::CMangaVector& object) {
    const kiln::NRECT box = object.RegionRect();
    const int x = box.x + box.width / 2;
    const int y = box.y + box.height / 2;
    kiln::CMangaView& view = child->View();
    double cx = 0, cy = 0;
    view.ImageToClient(x, y, &cx, &cy);
    if (cx >= 0 && cx < view.ClientWidth() && cy >= 0 && cy < view.ClientHeight()) return;
    const kiln::CWaitCursor wait;
    view.SetViewCenter(x, y);
    child->FormResize();
}

// Edits the object live and settles the result afterwards. The properties are copied before the
// dialog opens, the callback overwrites them while it runs, and the copy then serves either as the
// undo record or to put the object back.
void TFormObject::PopupShapeProperty(kiln::CDocument* child, int index) {
    kiln::CMangaEngine& page = child->Page();
    kiln::CMangaLayer* layer = page.ActiveLayer();
    kiln::CMangaVector* object = layer->vectors.get(index);
    const kiln::TMangaVectorProp before = object->m_prop;
    TFormObjectProperty& dialog = PropertyDialog();
    dialog.GetStyle(*object, page.Dpi());
    // The canvas shows every change as it is made.
    dialog.SetApply([this, index] {
        // The object is looked up by index at every change instead of holding a pointer, so a page
        // or object that is gone makes the callback do nothing.
        kiln::CDocument* active = m_host.DocHost().active.AC();
        kiln::CMangaLayer* edited = active ? active->Page().ActiveLayer() : nullptr;
        kiln::CMangaVector* shown = edited ? edited->vectors.get(index) : nullptr;
        if (!shown) return;
        m_propertyDialog->SetStyle(shown->m_prop);
        active->View().AddDirty();
        active->FormResize();
    });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The dialog outlives this call, so the callback with this object's index must not stay in it.
    dialog.SetApply(nullptr);
    // The dialog may have closed on another page; the object is looked up again.
    object = layer->vectors.get(index);
    if (!object || m_host.DocHost().active.AC() != child) return;
    // A cancelled dialog never reaches the history, because the test stops at the first condition.
    // A record that the history refuses is treated like a cancel: the object goes back to its old
    // properties, so no change stays that cannot be undone.
    if (!accepted ||
        !child->History().PushUndoVectorProp(before, page.ActiveIndex(), index, "Vector Property")) {
        object->m_prop = before;
        child->View().AddDirty();
        child->FormResize();
        return;
    }
    // The live callback leaves the name alone, so it is first written here, after the undo record.
    // The thumbnails also wait until now; during the dialog only the canvas is redrawn.
    object->m_prop.m_name = dialog.EditName->text().toStdWString();
    dialog.SetStyle(object->m_prop);
    object->UpdateThumb();
    layer->UpdateThumb();
    if (isVisible()) UpdateControl();
    child->View().AddDirty();
    child->FormResize();
    if (kiln::CNaviPanel* navi = m_host.Panels().FormNavi) navi->FormResize();
    page.Edit();
}

// There is no live display here: the guide stays untouched until the dialog is accepted.
// PushUndoVector is given the guide itself, so it has to run before the name and the template are
// written.
void TFormObject::PopupComicProperty(kiln::CDocument* child, int index) {
    kiln::CMangaLayer* layer = child->Page().ActiveLayer();
    kiln::CMangaVector* guide = layer->vectors.get(index);
    TFormObjectComic& dialog = ComicDialog();
    dialog.Form().GetStyle(guide->m_prop.m_comic);
    dialog.Form().controls.name = guide->m_prop.m_name;
    if (!dialog.Exec() ||
        !child->History().PushUndoVector(guide, child->Page().ActiveIndex(), index, "Comic Template")) {
        child->FormResize();
        return;
    }
    guide->m_prop.m_name = dialog.Form().controls.name;
    dialog.Form().SetStyle(guide->m_prop.m_comic);
    guide->ResizeThumb();
    guide->UpdateThumb();
    child->Page().Edit();
    Refresh(child, layer);
}

// The editor works on copies: the object changes only when OK accepts the edit.
void TFormObject::Popup3DProperty(kiln::CDocument* child, int index) {
    kiln::CMangaEngine& page = child->Page();
    const kiln::CVectorScene3D* scene = kiln::ObjectScene(page, index);
    // An object without a scene opens no dialog.
    if (!scene) return;
    TFormObject3D& dialog = Object3DDialog();
    dialog.Editor().GetStyle(*scene, page.ActiveLayer()->vectors.get(index)->m_box);
    // Apply3DObject is given the history along with the editor, so no record is pushed here. After
    // a cancel or a failed apply nothing is redrawn.
    if (!dialog.ShowModal() || !kiln::Apply3DObject(page, child->History(), index, dialog.Editor())) return;
    child->View().AddDirty();
    Refresh(child, page.ActiveLayer());
}

TFormObjectImg& TFormObject::ImageDialog() {
    if (!m_imageDialog) m_imageDialog = std::make_unique<TFormObjectImg>(this);
    return *m_imageDialog;
}

// Works live like PopupShapeProperty, but records differently: PushUndoVector takes the object and
// not a saved copy of its properties, so the old properties are put back first and the dialog's
// values written again after the record.
void TFormObject::PopupImageProperty(kiln::CDocument* child, int index) {
    kiln::CMangaEngine& page = child->Page();
    kiln::CMangaLayer* layer = page.ActiveLayer();
    kiln::CMangaVector* picture = layer->vectors.get(index);
    const kiln::TMangaVectorProp before = picture->m_prop;
    TFormObjectImg& dialog = ImageDialog();
    dialog.GetStyle(*picture);
    dialog.SetApply([this, index] {
        kiln::CDocument* active = m_host.DocHost().active.AC();
        kiln::CMangaLayer* edited = active ? active->Page().ActiveLayer() : nullptr;
        kiln::CMangaVector* shown = edited ? edited->vectors.get(index) : nullptr;
        if (!shown) return;
        m_imageDialog->SetStyle(shown->m_prop);
        active->View().AddDirty();
        active->FormResize();
    });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    dialog.SetApply(nullptr);
    picture = layer->vectors.get(index);
    if (!picture || m_host.DocHost().active.AC() != child) return;
    // The record keeps the object as it was before the dialog showed its changes.
    picture->m_prop = before;
    // The object already has its old properties at this point, so a cancel or a refused record
    // only needs the canvas redrawn.
    if (!accepted ||
        !child->History().PushUndoVector(picture, page.ActiveIndex(), index, "Vector Property")) {
        child->View().AddDirty();
        child->FormResize();
        return;
    }
    picture->m_prop.m_name = dialog.EditName->text().toStdWString();
    dialog.SetStyle(picture->m_prop);
    page.Edit();
    Refresh(child, layer);
}

// This way in bypasses PopupProp and its CanPopupProp test, so the text dialog is tested here.
void TFormObject::EditText(int index) {
    if (kiln::CDocument* child = VectorTarget(); child && m_textDialog) PopupTextProperty(child, index);
}

// PopupTextObject gets the history and does the edit itself. Only a successful edit refreshes the
// panels and moves the font to the front of the recent list.
void TFormObject::PopupTextProperty(kiln::CDocument* child, int index) {
    kiln::CMangaEngine& page = child->Page();
    if (!kiln::PopupTextObject(page, child->History(), index, *m_textDialog)) {
        child->FormResize();
        return;
    }
    Refresh(child, page.ActiveLayer());
    kiln::UpdateRecentFont(m_host.DocHost().window.Config().RecentFont, m_textDialog->Form().FontText());
}

// Called by PopupProp for layers that hold no vectors; a page must be active. PopupProp returns
// right after this call, so the undo list is refreshed here where needed.
void TFormObject::PopupLayerInformation(int layerIndex) {
    const kiln::CMangaLayer* layer = ActPage()->LayerAt(layerIndex);
    // The information rows are 70 pixels high: the first shows the levels (or, on a 1-bit layer,
    // the output rule), the second an 8-bit layer's screen tone or a colour layer's channels.
    const int row = m_view->PointerY() / 70;
    // The division makes y 0 to 69 row 0 and y 70 to 139 row 1; a pointer at 150 gives row 2,
    // which opens nothing.
    if (layer->type == kiln::Layer1bpp && row == 0) {
        PopupDither();
    } else if (layer->type == kiln::Layer8bpp && row <= 1) {
        if (row == 0) {
            if (m_openLevels) m_openLevels(0);
        } else if (auto* layers = dynamic_cast<TFormLayer*>(m_host.Panels().FormLayer)) {
            layers->PopupHalftone(layerIndex);
        }
        m_host.DocHost().status.FormUpdate(kiln::muUndoList);
    } else if (layer->type == kiln::Layer32bpp && row <= 1) {
        // Both rows of a colour layer open the levels, and the row number is passed on to tell
        // them apart; an 8-bit layer always passes 0.
        if (m_openLevels) m_openLevels(row);
        m_host.DocHost().status.FormUpdate(kiln::muUndoList);
    }
}
