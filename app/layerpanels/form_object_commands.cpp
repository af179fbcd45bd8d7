// TFormObject: the commands of its Object and Select menus.
#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/layerpanels/form_object.h"
#include "app/layerpanels/form_object3d.h"
#include "app/layerpanels/form_object_add.h"
#include "app/layerpanels/form_object_add_polygon.h"
#include "app/layerpanels/form_object_comic.h"
#include "app/layerpanels/form_object_rules.h"
#include "app/layerpanels/form_object_text.h"
#include "app/layerpanels/object3d_commands.h"
#include "app/layerpanels/object_commands.h"
#include "app/layerpanels/text_object_commands.h"
#include "app/projects/form_move_zoom.h"
#include "app/toolpanels/option_page_tools.h"
#include "core/base/path_text.h"
#include "core/commands/layer_mirror_commands.h"
#include "core/commands/layer_move_commands.h"
#include "core/control/main_config.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/text/message_catalogue.h"
#include "core/view/manga_view.h"
#include "platform/qt_paths.h"

#include <QFileDialog>

#include <algorithm>

namespace {

// 0x8091: a numerically placed shape, drawn where the layer and navigator show it.
constexpr int kShapeAdded = kiln::muLayerView | kiln::muNaviView | kiln::muObjectResize | kiln::muEdited;
// 0x88A0: a polygon added or an object converted.
constexpr int kObjectReshaped =
    kiln::muEdited | kiln::muLayerResize | kiln::muObjectResize | kiln::muNaviResize;
// 0xA20: objects moved.
constexpr int kObjectsMoved = kiln::muLayerResize | kiln::muCanvasResize | kiln::muNaviResize;
// 0x8081: objects deleted.
constexpr int kObjectsDeleted = kiln::muEdited | kiln::muObjectResize | kiln::muLayerView;

// The pictures the program reads as flat colour.
const QString kPictureFilter = QStringLiteral("Image (*.bmp *.jpg *.jpeg *.png *.psd *.tif *.tiff)");
const QString kVectorFileFilter = QStringLiteral("VOV (*.vov)");

} // namespace

// Ties each menu item's name to its action. Items that differ in one choice share a method and
// pass that choice: ObjectFlip takes false for the mirror and true for upside down, Zoom takes
// true for the fixed stretch. The lambdas hold this, so the table must not be used after the form
// is gone.
void TFormObject::BuildCommands() {
    using kiln::TObjectShape;
    m_commands = {
        {"ObjectAddRectItem", [this] { AddShape(TObjectShape::Rect); }},
        {"ObjectAddEllipseItem", [this] { AddShape(TObjectShape::Ellipse); }},
        {"ObjectAddFrameItem", [this] { AddShape(TObjectShape::Frame); }},
        {"ObjectAddFrameRectItem", [this] { AddShape(TObjectShape::FrameRect); }},
        {"ObjectAddPolygonItem", [this] { ObjectAddPolygonItemClick(); }},
        {"ObjectAddImageItem", [this] { ObjectAddImageItemClick(); }},
        {"ObjectAddTextItem", [this] { ObjectAddTextItemClick(); }},
        {"ObjectAddComicItem", [this] { ObjectAddComicItemClick(); }},
        {"ObjectAdd3DItem", [this] { ObjectAdd3DItemClick(); }},
        {"ObjectCopyItem", [this] { ObjectCopyItemClick(); }},
        {"ObjectDeleteItem", [this] { ObjectDeleteItemClick(); }},
        {"ObjectCenterItem", [this] { ObjectCenterItemClick(); }},
        {"ObjectMoveItem", [this] { ObjectMoveItemClick(); }},
        {"ObjectStretchItem", [this] { Zoom(false); }},
        {"ObjectStretchFixedItem", [this] { Zoom(true); }},
        {"ObjectMirrorItem", [this] { ObjectFlip(false); }},
        {"ObjectUpsideItem", [this] { ObjectFlip(true); }},
        {"ObjectConvertPolygonItem", [this] { ObjectConvert(kiln::VectorPolygon); }},
        {"ObjectConvertFrameItem", [this] { ObjectConvert(kiln::VectorFrame); }},
        {"ObjectConvertFrameRectItem", [this] { ObjectConvert(kiln::VectorFrameRect); }},
        {"ObjectConvertImageItem",
         [this] {
             // Works on the page alone: no history is passed and no panel is refreshed here.
             if (kiln::CDocument* child = VectorTarget()) kiln::CopyObjectPicture(child->Page());
         }},
        {"ObjectPropertyItem", [this] { ObjectPropertyItemClick(); }},
        {"ObjectImportFileItem", [this] { ObjectImportFileItemClick(); }},
        {"ObjectExportItem", [this] { ObjectExportItemClick(); }},
        {"SelectAllItem", [this] { SelectObjects(false); }},
        {"SelectInverseItem", [this] { SelectObjects(true); }},
    };
}

// The gate the commands pass first: it gives the active document if its active layer is a vector
// layer, and null when there is no document, no active layer or another kind of layer. A floating
// layer move is ended before the test, so the layer looked at is the one left after that move.
// Callers may then use ActiveLayer() without a null test of their own.
kiln::CDocument* TFormObject::VectorTarget() const {
    m_host.DocHost().active.EndFloatingLayerMove();
    kiln::CDocument* child = m_host.DocHost().active.AC();
    const kiln::CMangaLayer* layer = child ? child->Page().ActiveLayer() : nullptr;
    return layer && layer->type == kiln::LayerVector ? child : nullptr;
}

// Made on first use and then kept, which is why AddShape sets the caption and resolution anew each
// time.
TFormObjectAdd& TFormObject::AddDialog() {
    if (!m_addDialog) m_addDialog = std::make_unique<TFormObjectAdd>(this);
    return *m_addDialog;
}

TFormObjectAddPolygon& TFormObject::PolygonDialog() {
    if (!m_polygonDialog) m_polygonDialog = std::make_unique<TFormObjectAddPolygon>(m_control, this);
    return *m_polygonDialog;
}

// Brings the display up to date after an edit of the layer's objects: the layer and the document
// first, then the panels that show them. The navigator and layer panels may be absent and are
// tested for; child must not be null.
void TFormObject::Refresh(kiln::CDocument* child, kiln::CMangaLayer* layer) {
    if (layer) layer->UpdateNavi();
    child->UpdateViewDirty();
    kiln::TPanels& panels = m_host.Panels();
    if (panels.FormNavi) panels.FormNavi->FormResize();
    if (panels.FormLayer) panels.FormLayer->UpdateView();
    m_host.DocHost().status.FormUpdate(kiln::muUndoList);
    FormResize();
}

// Places a shape from typed numbers. The four shapes share one dialog and differ here in caption
// and update bits; nothing is added unless the dialog is accepted.
void TFormObject::AddShape(kiln::TObjectShape shape) {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    // Indexed by the shape's enum value, so the order must stay that of TObjectShape. A further
    // shape passed to this method needs a caption here, or the lookup runs past the end.
    static constexpr kiln::TMangaString kCaptions[] = {kiln::MsgRect, kiln::MsgEllipse, kiln::MsgFrame,
                                                       kiln::MsgFrameRect};
    kiln::CMangaEngine& page = child->Page();
    TFormObjectAdd& dialog = AddDialog();
    dialog.SetShapeCaption(kiln::S(kCaptions[int(shape)]));
    dialog.Initialize(page.Dpi());
    if (dialog.exec() != QDialog::Accepted) return;
    double cx = 0, cy = 0;
    child->View().GetViewCenter(&cx, &cy);
    const kiln::TObjectBox box = kiln::PlaceObjectBox(dialog.X(), dialog.Y(), dialog.W(), dialog.H(),
                                                      dialog.Mode(), {cx, cy}, page.width, page.height);
    const kiln::CMangaControl* control = &m_control;
    child->Run(kiln::AddShapeObject, shape, box, control->Color(), control->fillOpacity);
    // The two panel shapes ask for a resize of the layer and navigator displays, the rectangle and
    // ellipse only for their view bits.
    const bool panel = shape == kiln::TObjectShape::Frame || shape == kiln::TObjectShape::FrameRect;
    m_host.DocHost().status.FormUpdate(panel ? kObjectReshaped : kShapeAdded);
    child->FormResize();
}

void TFormObject::ObjectAddPolygonItemClick() {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    kiln::CMangaEngine& page = child->Page();
    TFormObjectAddPolygon& dialog = PolygonDialog();
    dialog.setWindowTitle(QString::fromStdWString(kiln::S(kiln::MsgPolygon)));
    dialog.Initialize(page.Dpi());
    if (dialog.exec() != QDialog::Accepted) return;
    double radius = 0, ratio = 0;
    int count = 0;
    if (!dialog.GetGear(&radius, &ratio, &count)) return;
    kiln::CMangaView& view = child->View();
    double cx = 0, cy = 0;
    view.ClientToImage(view.ClientWidth() / 2.0, view.ClientHeight() / 2.0, &cx, &cy);
    // Cut to whole pixels, then held to the page: on a page 2000 wide, a view centre of 2300.6
    // becomes 2300 and then 2000, while -12.7 becomes -12 and then 0.
    const kiln::CVector2<double> centre{double(std::clamp(int(cx), 0, page.width)),
                                        double(std::clamp(int(cy), 0, page.height))};
    const kiln::CMangaControl* control = &m_control;
    if (!child->Run(kiln::AddGearObject, centre, radius, ratio, count, control->Color(),
                    control->fillOpacity))
        return;
    child->FormResize();
    m_host.DocHost().status.FormUpdate(kObjectReshaped);
}

void TFormObject::ObjectAddImageItemClick() {
    // Tested before the file box opens, so nobody is asked for a picture that has no layer to go
    // to. AddImage looks the target up again and needs only the path.
    if (!VectorTarget()) return;
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), kPictureFilter);
    if (!path.isEmpty()) AddImage(kiln::QtPathText(path));
}

void TFormObject::AddImage(const std::wstring& path) {
    kiln::CDocument* child = VectorTarget();
    if (!child || !kiln::AddImageObject(child->Page(), child->History(), kiln::WidePath(path))) return;
    Refresh(child, child->Page().ActiveLayer());
}

void TFormObject::ObjectImportFileItemClick() {
    if (!VectorTarget()) return;
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), kVectorFileFilter);
    if (!path.isEmpty()) ImportVOV(kiln::QtPathText(path));
}

void TFormObject::ImportVOV(const std::wstring& path) {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    // The font list belongs to the text dialog, so while that dialog does not exist the import is
    // given null in its place.
    const kiln::CFontList* fonts = m_textDialog ? &m_textDialog->Fonts() : nullptr;
    if (!child->Run(kiln::ImportVectorFile, kiln::WidePath(path), fonts)) return;
    Refresh(child, child->Page().ActiveLayer());
}

void TFormObject::ObjectExportItemClick() {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    // A dialog object is built because the static getSaveFileName takes no default suffix.
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(kVectorFileFilter);
    // The suffix is added before the overwrite question, so the artist is asked about the file
    // that will really be replaced.
    dialog.setDefaultSuffix(QStringLiteral("vov"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    child->Run(kiln::ExportVectorFile, kiln::WidePath(kiln::QtPathText(dialog.selectedFiles().front())));
}

void TFormObject::ObjectAddTextItemClick() {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    const kiln::CMangaEngine& page = child->Page();
    double cx = 0, cy = 0;
    child->View().GetViewCenter(&cx, &cy);
    // The view centre can lie off the page, so the point is brought back to the nearest edge.
    AddText(std::clamp(int(cx), 0, page.width), std::clamp(int(cy), 0, page.height));
}

// Adds a text object at a page point in pixels, with the drawing and background colours in its
// style. Unlike the other dialogs, the text dialog is not made on demand here, so without it the
// command ends.
void TFormObject::AddText(int x, int y) {
    kiln::CDocument* child = VectorTarget();
    if (!child || !m_textDialog) return;
    const kiln::CMangaControl* control = &m_control;
    const kiln::TNewTextStyle style{kiln::NewTextAntiAlias(m_host.Panels()), control->Color(),
                                    control->ColorBG()};
    const bool added = kiln::AddTextObject(child->Page(), child->History(), x, y, style, *m_textDialog);
    // Done whether or not a text was added; the recent font list below changes only for an added
    // one.
    Refresh(child, child->Page().ActiveLayer());
    if (added)
        kiln::UpdateRecentFont(m_host.DocHost().window.Config().RecentFont, m_textDialog->Form().FontText());
}

TFormObjectComic& TFormObject::ComicDialog() {
    if (!m_comicDialog) m_comicDialog = std::make_unique<TFormObjectComic>(this);
    return *m_comicDialog;
}

void TFormObject::ObjectAddComicItemClick() {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    TFormObjectComic& dialog = ComicDialog();
    // The dialog is kept between uses, so the name is put back to its starting value each time,
    // while the other controls start from what the form last held.
    dialog.Form().controls.name = L"Custom";
    if (!dialog.Exec() || !kiln::AddComicObject(child->Page(), child->History(), dialog.Form())) return;
    Refresh(child, child->Page().ActiveLayer());
}

TFormObject3D& TFormObject::Object3DDialog() {
    if (!m_object3dDialog) {
        // The dialog is kept while documents come and go, so it is given a function that looks up
        // the active page at each call and not a pointer to one page. The function returns null
        // when no document is active.
        m_object3dDialog = std::make_unique<TFormObject3D>(
            this,
            [this]() -> kiln::CMangaEngine* {
                kiln::CDocument* child = m_host.DocHost().active.AC();
                return child ? &child->Page() : nullptr;
            },
            m_system);
    }
    return *m_object3dDialog;
}

void TFormObject::ObjectAdd3DItemClick() {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    double cx = 0, cy = 0;
    child->View().GetViewCenter(&cx, &cy);
    TFormObject3D& dialog = Object3DDialog();
    kiln::CObject3DEditor& editor = dialog.Editor();
    // The box is made from the view centre, and both it and the scene are set before the dialog
    // opens. Add3DObject then takes the box from the editor, so it gets whatever the editor holds
    // at OK.
    editor.pageRect = kiln::New3DObjectBox({cx, cy});
    editor.InitScene();
    if (!dialog.ShowModal() || !kiln::Add3DObject(child->Page(), child->History(), editor.pageRect, editor))
        return;
    child->View().AddDirty();
    Refresh(child, child->Page().ActiveLayer());
}

void TFormObject::ObjectCopyItemClick() {
    kiln::CDocument* child = VectorTarget();
    if (child && kiln::DuplicateObject(child->Page(), child->History()))
        Refresh(child, child->Page().ActiveLayer());
}

void TFormObject::ObjectDeleteItemClick() {
    kiln::CDocument* child = VectorTarget();
    if (!child || !kiln::DeleteObjects(child->Page(), child->History())) return;
    child->View().AddDirty();
    child->FormResize();
    m_host.DocHost().status.FormUpdate(kObjectsDeleted);
}

void TFormObject::ObjectMoveItemClick() {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    if (!m_moveDialog) m_moveDialog = std::make_unique<TFormMove>(this);
    const std::optional<TMoveAnswer> move = m_moveDialog->Ask(child->Page().Dpi());
    if (!move) return;
    // The offset is put in the layer before the command runs, since EventLayerMove is given none
    // as an argument. ActiveLayer() is not null here, as VectorTarget has tested it.
    child->Page().ActiveLayer()->SetMoving(move->x, move->y);
    child->Run(kiln::EventLayerMove, false);
    m_host.DocHost().status.FormUpdate(kObjectsMoved | kiln::muUndoList);
}

void TFormObject::Zoom(bool fixed) {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    if (!m_zoomDialog) m_zoomDialog = std::make_unique<TFormZoom>(this);
    const std::optional<TZoomAnswer> zoom = m_zoomDialog->Ask(kiln::ObjectStr(fixed ? 4 : 3));
    if (!zoom) return;
    // The result is the set of update bits the stretch calls for; 0 ends the command with no
    // refresh. Otherwise muUndoList is added to them, so the undo list is updated too.
    const int bits = kiln::StretchObjects(&child->Page(), child->History(), zoom->x, zoom->y, fixed);
    if (bits == 0) return;
    child->FormResize();
    m_host.DocHost().status.FormUpdate(bits | kiln::muUndoList);
}

void TFormObject::ObjectCenterItemClick() {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    child->Run(kiln::EventLayerCenter);
    m_host.DocHost().status.FormUpdate(kObjectsMoved | kiln::muUndoList);
}

void TFormObject::ObjectFlip(bool upsideDown) {
    kiln::CDocument* child = VectorTarget();
    if (!child) return;
    if (upsideDown)
        child->Run(kiln::EventLayerUpsideDown, "Vector UpsideDown");
    else
        child->Run(kiln::EventLayerMirror, "Vector Mirror");
    m_host.DocHost().status.FormUpdate(kObjectsMoved | kiln::muUndoList);
}

// The type arrives as an int and is cast back, so it has to be a TVectorType value; the menu table
// passes the polygon and the two frame types. The current fillWidth goes along with it.
void TFormObject::ObjectConvert(int type) {
    kiln::CDocument* child = VectorTarget();
    if (!child ||
        !kiln::ConvertObject(child->Page(), child->History(), kiln::TVectorType(type), m_control.fillWidth))
        return;
    m_host.DocHost().status.FormUpdate(kObjectReshaped);
    child->FormResize();
}

// Changes the selection only: no history is passed and no status bits are sent, just a resize of
// the document and of this panel.
void TFormObject::SelectObjects(bool invert) {
    kiln::CDocument* child = VectorTarget();
    // The kiln:: prefix is needed: without it the name would find this method and not the function
    // that does the work.
    if (!child || !kiln::SelectObjects(child->Page(), invert)) return;
    child->FormResize();
    FormResize();
}
