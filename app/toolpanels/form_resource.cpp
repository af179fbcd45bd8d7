/*
 * Renders the panels' SVG icons once, at construction, into small pictures kept by name. Tool
 * buttons reach them in two steps: an index gives a name, and the name gives the picture. A failed
 * load and an unknown name end alike, in a tiny placeholder, so callers always get a valid
 * reference.
 */
#include "app/toolpanels/form_resource.h"

#include "app/toolpanels/panel_pixels.h"
#include "app/toolpanels/tool_buttons.h"
#include "app/widgets/program_resources.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace kiln {

namespace {

struct TPictureSize {
    const char* name;
    int width;
    int height;
};

// The order is free, since pictures are found by name. A name used in kToolPictures has to be
// listed here too, or its button gets the placeholder.
constexpr TPictureSize kPictures[] = {
    {"ImageMove", 24, 24},
    {"ImageViewMove", 24, 24},
    {"ImageFillRect", 24, 24},
    {"ImageFillEllipse", 24, 24},
    {"ImageFillPoly", 24, 24},
    {"ImageFillLine", 24, 24},
    {"ImageSelectRect", 24, 24},
    {"ImageSelectEllipse", 24, 24},
    {"ImageSelectPoly", 24, 24},
    {"ImageSelectWand", 24, 24},
    {"ImageFillBucket", 24, 24},
    {"ImageMaterialGrad", 24, 24},
    {"ImagePathObject", 24, 24},
    {"ImageBrushBrush", 24, 24},
    {"ImageBrushErase", 24, 24},
    {"ImageBrushStamp", 24, 24},
    {"ImageViewZoomIn", 24, 24},
    {"ImageViewZoomOut", 24, 24},
    {"ImageViewSpoit", 24, 24},
    {"ImageViewRuler", 24, 24},
    {"ImageFillFrame", 24, 24},
    {"ImageViewRot", 24, 24},
    {"ImageBrushDot", 24, 24},
    {"ImageSelectNawa", 24, 24},
    {"ImageText", 24, 24},
    {"ImageFillFrameRect", 24, 24},
    {"ImageSelectPen", 24, 24},
    {"ImageKnife", 24, 24},
    {"ImageNone", 24, 22},
    {"ImageAlignBrushOff", 18, 18},
    {"ImageAlignBrushPara", 18, 18},
    {"ImageAlignBrushXY", 18, 18},
    {"ImageAlignBrush3D", 18, 18},
    {"ImageAlignBrushConcent", 18, 18},
    {"ImageAlignBrushCircle", 18, 18},
    {"ImageAlignBrushCurve", 18, 18},
    {"ImageAlignBrushFour", 18, 18},
    {"ImageAlignShapeOff", 18, 18},
    {"ImageAlignShapeGrid", 18, 18},
    {"ImageAlignShapeCm", 18, 18},
    {"ImageAlignShapeMm", 18, 18},
    {"ImageGear18", 18, 18},
    {"ImageGear12", 12, 12},
    {"ImageGear10", 10, 10},
    {"ImageBrushSize", 15, 15},
    {"ImageBrushRate", 15, 15},
    {"ImageBrushTrans", 15, 15},
    {"ImageBrushUnchecked", 22, 15},
    {"ImageBrushChecked", 22, 15},
};

// Here the position counts: index 2 gives "ImageBrushDot". The list must have exactly kToolCount
// names, as missing ones would be null pointers, which cannot become a string_view.
constexpr std::array<const char*, kToolCount> kToolPictures = {
    "ImageBrushBrush",  "ImageBrushErase", "ImageBrushDot",      "ImageBrushStamp",   "ImageFillRect",
    "ImageFillEllipse", "ImageFillPoly",   "ImageFillLine",      "ImageFillFrame",    "ImageFillFrameRect",
    "ImagePathObject",  "ImageKnife",      "ImageFillBucket",    "ImageMaterialGrad", "ImageText",
    "ImageMove",        "ImageSelectRect", "ImageSelectEllipse", "ImageSelectPoly",   "ImageSelectNawa",
    "ImageSelectWand",  "ImageSelectPen",  "ImageViewSpoit",     "ImageViewRuler",    "ImageViewMove",
    "ImageViewRot"};

// The drawing's darkness becomes the grey, its coverage the red channel, over no background.
bool LoadPicture(const TPictureSize& size, CImage32& picture) {
    QSvgRenderer svg(QStringLiteral(":/panels/%1.svg").arg(QLatin1String(size.name)));
    if (!svg.isValid() || !picture.Resize(size.width, size.height)) return false;
    QImage drawn(size.width, size.height, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is cleared before the drawing goes over it.
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    // The format is not premultiplied, so green is copied as it is and not darkened by partial
    // coverage. An opaque white pixel becomes {0, 255, 255, 255}, a half covered black one {0, 0,
    // 128, 255} and an untouched one {0, 0, 0, 255}; the last value, alpha, is always full.
    for (int y = 0; y < size.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < size.width; ++x)
            *picture.PixelAddressNC(x, y) = {0, uint8_t(qGreen(row[x])), uint8_t(qAlpha(row[x])), 255};
    }
    return true;
}

} // namespace

TFormResource::TFormResource() {
    // Comes first, as the ":/panels" files are read from the program's resources.
    InitProgramResources();
    for (const TPictureSize& size : kPictures) {
        const auto [entry, added] = m_pictures.try_emplace(size.name);
        // The picture is loaded in place in its map entry. On failure the entry is removed, so
        // that Picture answers the placeholder and not an empty or half-made image.
        if (!LoadPicture(size, entry->second)) m_pictures.erase(entry);
    }
    m_missing.Resize(1, 1);
    m_missing.Fill(Bpp32(0));
}

// The reference stays valid as long as the store lives, because the map does not change after
// construction.
const CImage32& TFormResource::Picture(std::string_view name) const {
    const auto found = m_pictures.find(name);
    return found == m_pictures.end() ? m_missing : found->second;
}

// An index out of range gives an empty name, for which Picture answers the placeholder.
std::string_view ToolPictureName(int index) {
    return index >= 0 && index < kToolCount ? kToolPictures[size_t(index)] : std::string_view{};
}

} // namespace kiln
