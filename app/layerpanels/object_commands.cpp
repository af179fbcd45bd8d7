/*
 * Adds, copies, deletes, converts and selects objects on the active vector layer, and moves them
 * to and from files and the clipboard. The commands start from ActiveVectorLayer and give up when
 * it finds none, except the file import and export, which hand the event straight on. Those that
 * edit the page directly pair the change with an undo record and take back their own steps if a
 * later one fails. Shapes and gears go through the event fill functions instead. A false result
 * means that the command did not go through.
 */
#include "app/layerpanels/object_commands.h"

#include "app/i18n/message_tables.h"
#include "app/layerpanels/object_comic_form.h"
#include "app/layerpanels/vector_read_text.h"
#include "core/base/clipboard_services.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/commands/shape_fill_commands.h"
#include "core/commands/vector_layer_file_commands.h"
#include "core/control/manga_event.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"
#include "core/fileio/image_auto.h"
#include "core/geometry/is_rect.h"
#include "core/geometry/shape.h"
#include "core/image/image32.h"
#include "core/image/page_side.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace kiln {

namespace {

// The one selected object when it is the active one.
CMangaVector* OnlySelected(const CMangaLayer& layer) {
    // Selection and active object are separate states. With one object selected but another active
    // this gives null, so callers may use the active index as the index of the returned object.
    if (layer.vectors.selected_count() != 1 || !layer.vectors.selected(layer.vectors.active()))
        return nullptr;
    return layer.vectors.active_item();
}

std::wstring LowerPathExtension(const std::filesystem::path& file) {
    // The extension keeps its leading dot, so "Page.PNG" gives ".png" and upper and lower case
    // names reach the image loader alike.
    std::wstring extension = PathText(file.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](wchar_t c) { return wchar_t(std::towlower(c)); });
    return extension;
}

// The value truncated into [low, high]; low for a value that is no number.
int BoundedInt(double value, int low, int high) {
    // Written as a negated comparison because every comparison with NaN is false, which sends NaN
    // to low. Both range checks come before the cast, since converting a double that does not fit
    // an int is undefined. With a range of 0 to 100, 3.9 gives 3 and 250 gives 100.
    if (!(value >= low)) return low;
    return value > high ? high : int(value);
}

} // namespace

CMangaLayer* ActiveVectorLayer(const CMangaEngine& page) {
    CMangaLayer* layer = page.ActiveLayer();
    return layer && layer->type == LayerVector ? layer : nullptr;
}

void TakeBackObject(CMangaLayer& layer, int index, int previous) {
    // The erase comes first because previous was taken before the object was inserted, and is a
    // correct index again only once that object is gone. If no valid object was active then, the
    // selection stays empty.
    layer.vectors.erase(index);
    layer.vectors.clear_selection();
    if (layer.vectors.valid(previous)) {
        layer.vectors.set_active(previous);
        layer.vectors.set_selected(previous, true);
    }
    layer.vectors.select_adjust();
}

TObjectBox PlaceObjectBox(double x, double y, double w, double h, int mode, CVector2<double> viewCentre,
                          int pageWidth, int pageHeight) {
    TObjectBox box;
    // The size is bounded before the position, because centring below uses the bounded size.
    box.w = BoundedInt(w, 0, kMaxPageSide);
    box.h = BoundedInt(h, 0, kMaxPageSide);
    if (mode == 1) {
        x = viewCentre.x - box.w / 2;
        y = viewCentre.y - box.h / 2;
    } else if (mode == 2) {
        // Integer halves keep the result on whole pixels: a page 1001 wide and a box 300 wide give
        // 500 - 150 = 350. Modes other than 1 and 2 keep the x and y passed in.
        x = pageWidth / 2 - box.w / 2;
        y = pageHeight / 2 - box.h / 2;
    }
    // Negative positions are allowed, so a box may start left of or above the page.
    box.x = BoundedInt(x, -kMaxPageSide, kMaxPageSide);
    box.y = BoundedInt(y, -kMaxPageSide, kMaxPageSide);
    return box;
}

void AddShapeObject(CMangaEvent& event, TObjectShape shape, const TObjectBox& box, TBpp32 colour,
                    int opacity) {
    const CMangaEngine* page = event.Page();
    if (!page || !ActiveVectorLayer(*page)) return;
    const CWaitCursor wait;
    const double x = box.x, y = box.y, w = box.w, h = box.h;
    switch (shape) {
    case TObjectShape::Rect:
        EventFillRect(&event, x, y, w, h, w, h, colour, opacity);
        break;
    case TObjectShape::Ellipse:
        EventFillEllipse(&event, x, y, w, h, w, h, colour, opacity);
        break;
    case TObjectShape::FrameRect:
        EventFillFrameRect(&event, x, y, w, h, w, h, colour, opacity);
        break;
    case TObjectShape::Frame: {
        // The corners follow the outline round in order; swapping two neighbours would make the
        // frame cross itself.
        std::vector<CVector2<double>> corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        EventFillFrame(&event, corners, colour, opacity);
        break;
    }
    }
}

bool AddGearObject(CMangaEvent& event, CVector2<double> centre, double radius, double ratio, int count,
                   TBpp32 colour, int opacity) {
    const CMangaEngine* page = event.Page();
    // A gear of no size, or of fewer than three teeth, has no outline to fill.
    if (!page || !ActiveVectorLayer(*page) || !(radius > 0.0) || count < 3) return false;
    CShape shape;
    shape.Gear(centre.x, centre.y, radius, ratio, count);
    // Success is read from the undo revision: if it is the same after the fill, nothing was
    // recorded and the caller gets false.
    const uint64_t revision = event.Undo()->m_revision;
    const CWaitCursor wait;
    EventFillPolygon(&event, shape.vertex, colour, opacity);
    return event.Undo()->m_revision != revision;
}

bool ImportVectorFile(CMangaEvent& event, const std::filesystem::path& file, const CFontList* fonts) {
    bool read = false;
    TVectorLayerRead result;
    {
        const CWaitCursor wait;
        read = ImportVOV(&event, file, fonts, &result);
    }
    // A failed read shows the general message plus the reason, if there is one. A successful read
    // may still warn about objects that were passed over, and the result stays true.
    std::wstring reason = VectorReadReason(result);
    if (!read) {
        ShowDialog(ObjectStr(5) + (reason.empty() ? L"" : L"\n" + reason) + L"\n\n" + PathText(file),
                   DT_Warning, DB_OK);
    } else if (const std::wstring passed = ObjectsLeftOutText(result.passedOver); !passed.empty()) {
        ShowDialog(passed + L"\n\n" + PathText(file), DT_Warning, DB_OK);
    }
    return read;
}

bool ExportVectorFile(CMangaEvent& event, const std::filesystem::path& file) {
    bool written = false;
    {
        const CWaitCursor wait;
        written = ExportVOV(&event, file);
    }
    if (!written) ShowDialog(MainStr(46) + L"\n\n" + PathText(file), DT_Warning, DB_OK);
    return written;
}

bool AddImageObject(CMangaEngine& page, CMangaUndo& undo, const std::filesystem::path& file) {
    CMangaLayer* layer = ActiveVectorLayer(page);
    if (!layer || layer->vectors.full()) return false;
    CImage32 picture;
    int dpi = 0;
    bool loaded = false;
    {
        const CWaitCursor wait;
        loaded = LoadImageAuto(&picture, file, LowerPathExtension(file), &dpi);
    }
    if (!loaded) {
        ShowDialog(ObjectStr(5) + L"\n\n" + PathText(file), DT_Warning, DB_OK);
        return false;
    }
    const int previous = layer->vectors.active();
    const int index = layer->VectorAddIndex();
    CMangaVector* object = page.AddVector(layer, index);
    if (!object) return false;
    // The record is pushed once the object is in place. If it is refused, only the object has to
    // go; if setting the picture fails later, the record must be dropped as well, or undo would
    // refer to an object that no longer exists.
    if (!undo.PushUndoVectorAdd(page.ActiveIndex(), index, "Vector (Add)")) {
        TakeBackObject(*layer, index, previous);
        return false;
    }
    if (!object->SetImg32(&picture, VectorImage)) {
        undo.DropNewest();
        TakeBackObject(*layer, index, previous);
        return false;
    }
    object->m_prop.m_name = PathText(file.filename());
    // One picture pixel per page pixel, whatever resolution the file records.
    object->m_prop.m_dpi = page.Dpi();
    layer->OnUpdate();
    page.Edit();
    return true;
}

bool AddComicObject(CMangaEngine& page, CMangaUndo& undo, const CObjectComicForm& form) {
    CMangaLayer* layer = ActiveVectorLayer(page);
    if (!layer || layer->vectors.full()) return false;
    const int previous = layer->vectors.active();
    const int index = layer->VectorAddIndex();
    CMangaVector* guide = page.AddVector(layer, index);
    if (!guide) return false;
    if (!undo.PushUndoVectorAdd(page.ActiveIndex(), index, "Vector (Add Template)")) {
        TakeBackObject(*layer, index, previous);
        return false;
    }
    guide->SetComic(form.controls.name);
    // SetStyle may stop at a size it cannot read; the guide is still added, with the remaining
    // values as SetComic left them.
    form.SetStyle(guide->m_prop.m_comic);
    page.Edit();
    return true;
}

bool DuplicateObject(CMangaEngine& page, CMangaUndo& undo) {
    CMangaLayer* layer = ActiveVectorLayer(page);
    const CMangaVector* source = layer ? OnlySelected(*layer) : nullptr;
    if (!source || layer->vectors.full()) return false;
    const int previous = layer->vectors.active();
    // The copy goes directly after its source: with object 2 active it becomes object 3.
    // OnlySelected has already established that the active object is the source.
    const int index = previous + 1;
    CMangaVector* copy = page.AddVector(layer, index);
    if (!copy) return false;
    if (!undo.PushUndoVectorAdd(page.ActiveIndex(), index, "Vector (Copy)")) {
        TakeBackObject(*layer, index, previous);
        return false;
    }
    copy->Copy(source, &page);
    layer->OnUpdate();
    page.Edit();
    return true;
}

bool DeleteObjects(CMangaEngine& page, CMangaUndo& undo) {
    CMangaLayer* layer = ActiveVectorLayer(page);
    if (!layer || layer->vectors.selected_count() == 0) return false;
    const int layerIndex = page.ActiveIndex();
    // A single active object is recorded by itself. Several objects, or one that is selected but
    // not active, are recorded as a whole layer. Either way the record is made before anything is
    // removed, so a refused record leaves the layer unchanged.
    if (CMangaVector* only = OnlySelected(*layer)) {
        const int index = layer->vectors.active();
        if (!undo.PushUndoVectorDelete(only, layerIndex, index, "Vector (Delete)")) return false;
        layer->vectors.erase(index);
        layer->vectors.select_adjust();
    } else {
        if (!undo.PushUndoLayer(layer, layerIndex, "Vector (Deletes)")) return false;
        layer->VectorDelete();
    }
    layer->OnUpdate();
    layer->Edit();
    page.Edit();
    return true;
}

bool ConvertObject(CMangaEngine& page, CMangaUndo& undo, TVectorType to, double frameLineWidth) {
    CMangaLayer* layer = ActiveVectorLayer(page);
    CMangaVector* object = layer ? OnlySelected(*layer) : nullptr;
    if (!object) return false;
    const TVectorType from = object->m_prop.m_type;
    double x = 0, y = 0, w = 0, h = 0;
    // The check runs before the undo push, so a conversion that is not offered leaves no record.
    // IsRect is reached only for frame to frame rectangle, and the x, y, w and h it fills are used
    // in that branch alone.
    const bool convertible =
        (to == VectorPolygon && from == VectorFrame) ||
        (to == VectorFrame && (from == VectorPolygon || from == VectorFrameRect)) ||
        (to == VectorFrameRect && from == VectorFrame && IsRect(object->m_vertex, &x, &y, &w, &h));
    if (!convertible) return false;
    if (!undo.PushUndoVector(object, page.ActiveIndex(), layer->vectors.active(), "Vector Convert"))
        return false;
    // Vertices and line width are copied out first, because the setters below rewrite the object
    // they come from.
    const std::vector<CVector2<double>> vertices = object->m_vertex;
    const double ownWidth = object->m_prop.m_lineWidth;
    bool converted = true;
    if (to == VectorPolygon) {
        converted = object->SetPolygon(vertices, false, 1.0);
    } else if (to == VectorFrameRect) {
        object->SetFrameRect(x, y, w, h, ownWidth);
    } else if (from == VectorPolygon) {
        // A polygon takes the frame width supplied by the caller, while the conversions between
        // frame and frame rectangle keep the object's own width.
        converted = object->SetFrame(vertices, frameLineWidth);
    } else {
        // The four corners are built from the box: x 10, y 20, width 100 and height 50 give
        // (10,20), (110,20), (110,70) and (10,70).
        const NRECT& b = object->m_box;
        converted = object->SetFrame({{double(b.x), double(b.y)},
                                      {double(b.x + b.width), double(b.y)},
                                      {double(b.x + b.width), double(b.y + b.height)},
                                      {double(b.x), double(b.y + b.height)}},
                                     ownWidth);
    }
    if (!converted) {
        // The object's record was pushed before the attempt, so a failed conversion has to remove
        // it again.
        undo.DropNewest();
        return false;
    }
    object->ResizeThumb();
    object->UpdateThumb();
    layer->OnUpdate();
    page.Edit();
    return true;
}

bool CopyObjectPicture(const CMangaEngine& page) {
    const CMangaLayer* layer = ActiveVectorLayer(page);
    const CMangaVector* object = layer ? OnlySelected(*layer) : nullptr;
    CClipboardServices* clipboard = ClipboardServices();
    if (!object || !clipboard) return false;
    const TVectorType type = object->m_prop.m_type;
    if (type != VectorImage && type != VectorText) return false;
    // The bit depth tells which of the object's three images to copy; other depths copy nothing.
    switch (object->m_bpp) {
    case 32:
        return clipboard->SetClipboard(object->m_image32);
    case 8:
        return clipboard->SetClipboard(object->m_image8);
    case 1:
        return clipboard->SetClipboard(object->m_image1);
    default:
        return false;
    }
}

bool SelectObjects(CMangaEngine& page, bool invert) {
    CMangaLayer* layer = ActiveVectorLayer(page);
    if (!layer) return false;
    for (int i = 0; i < layer->vectors.count(); ++i)
        layer->vectors.set_selected(i, invert ? !layer->vectors.selected(i) : true);
    // Runs once after the loop, when every flag has its final value. No undo record is pushed for
    // a selection, and true only means that there was a vector layer, even an empty one.
    layer->vectors.select_adjust();
    return true;
}

} // namespace kiln
