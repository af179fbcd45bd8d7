#pragma once
// The object panel's commands on the active vector layer, without a window: shapes placed by
// number, gears, a picture from a file, duplicating, deleting, converting between polygon,
// frame and rectangular frame, and the selection of every or the other objects. Each is one
// undo step (the selection none) and does nothing, and records nothing, where it cannot act:
// no page, no vector layer, a full object list, or no object of the kind it needs. The caller
// refreshes the windows.
#include "core/engine/manga_vector_prop.h"
#include "core/geometry/vector2.h"
#include "core/image/pixel_types.h"

#include <filesystem>

namespace kiln {

class CFontList;

class CMangaEngine;
class CObjectComicForm;
class CMangaEvent;
class CMangaLayer;
class CMangaUndo;

// The active layer when it is a vector layer.
CMangaLayer* ActiveVectorLayer(const CMangaEngine& page);
// The object just added at index goes again, and the object active before becomes active and
// alone selected once more.
void TakeBackObject(CMangaLayer& layer, int index, int previous);

// Where a numerically placed shape's box goes: 0 at the given position, 1 centred on the view
// centre, 2 centred on the page. Sizes are truncated first, then positions. A size is kept to what
// a page can hold (0 to 32760) and a position to a page's width either side of it, as Image Size
// keeps a page: a typed 999999999 must not be stored, nor overflow.
struct TObjectBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};
TObjectBox PlaceObjectBox(double x, double y, double w, double h, int mode, CVector2<double> viewCentre,
                          int pageWidth, int pageHeight);

enum class TObjectShape { Rect, Ellipse, Frame, FrameRect };
// The shape as one object in the colour and fill opacity, with the tool options' anti-alias
// and rounding ("Add (Rect)", "Add (Ellipse)", "Add (Frame)", "Add (RectFrame)").
void AddShapeObject(CMangaEvent& event, TObjectShape shape, const TObjectBox& box, TBpp32 colour,
                    int opacity);
// A gear (a regular polygon when ratio is 1) about the centre ("Add (Polygon)"); nothing for a
// radius of 0 or less or fewer than 3 vertices.
bool AddGearObject(CMangaEvent& event, CVector2<double> centre, double radius, double ratio, int count,
                   TBpp32 colour, int opacity);
// The picture of the file as an image object shown at the page's resolution, named after the
// file ("Vector (Add)"). A file that cannot be read shows "Failed to open file", a blank line and
// the path, and changes nothing.
bool AddImageObject(CMangaEngine& page, CMangaUndo& undo, const std::filesystem::path& file);

// The objects of a ".vov" file in place of the active vector layer's, as one "Vector (Import)"
// step. A file that does not read whole changes nothing and shows "Failed to open file", a blank
// line and the path: the artist learns why the layer stayed empty.
bool ImportVectorFile(CMangaEvent& event, const std::filesystem::path& file, const CFontList* fonts);
// The active vector layer's objects written to a ".vov" file; a file that cannot be written (an
// existing one is kept) shows "Failed to save the file", a blank line and the path.
bool ExportVectorFile(CMangaEvent& event, const std::filesystem::path& file);

// A comic page guide of the name and the dialog's sizes ("Vector (Add Template)").
bool AddComicObject(CMangaEngine& page, CMangaUndo& undo, const CObjectComicForm& form);

// A copy of the one selected object just above it, active and alone selected ("Vector (Copy)").
bool DuplicateObject(CMangaEngine& page, CMangaUndo& undo);
// The selected objects: one under "Vector (Delete)", several under "Vector (Deletes)".
bool DeleteObjects(CMangaEngine& page, CMangaUndo& undo);
// The one selected object becomes a polygon (from a frame), a frame (from a polygon, with the
// frame line width, or from a rectangular frame) or a rectangular frame (from a frame whose
// corners make an upright rectangle), under "Vector Convert".
bool ConvertObject(CMangaEngine& page, CMangaUndo& undo, TVectorType to, double frameLineWidth);
// The picture of the one selected image or text object onto the system clipboard at its depth;
// no record. False without such an object or when the clipboard took nothing.
bool CopyObjectPicture(const CMangaEngine& page);
// Selects every object, or inverts every object's selection; no record.
bool SelectObjects(CMangaEngine& page, bool invert);

} // namespace kiln
