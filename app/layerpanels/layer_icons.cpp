/*
 * Builds the layer list's pictures once and hands their addresses to the view. SVG drawings are
 * rendered by Drawn, then finished by Keyed for marks with hard edges or by Alpha for soft ones;
 * the gear alone comes ready drawn from the form pictures.
 */
#include "app/layerpanels/layer_icons.h"

#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/panel_pixels.h"
#include "app/widgets/program_resources.h"
#include "core/engine/manga_layer.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace kiln {

namespace {

constexpr int kGearGrey = 128;

// A drawing that can't be loaded leaves the picture fully transparent, which Keyed turns into
// solid blue.
QImage Drawn(const char* name, int width, int height) {
    QImage drawn(width, height, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/layers/%1.svg").arg(QLatin1String(name)));
    QPainter painter(&drawn);
    if (svg.isValid()) svg.render(&painter);
    return drawn;
}

// Opaque where the drawing covers at least half a pixel, pure blue elsewhere.
CImage32 Keyed(const char* name, int width, int height) {
    const QImage drawn = Drawn(name, width, height);
    CImage32 icon;
    if (!icon.Resize(width, height)) return icon;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // The colour bytes run blue, green, red, alpha, so {255, 0, 0, 255} is the blue key.
            // Alpha 128 keeps the pixel's colour, made opaque; 127 becomes blue.
            const QRgb p = row[x];
            *icon.PixelAddressNC(x, y) =
                qAlpha(p) >= 128 ? TBpp32{uint8_t(qBlue(p)), uint8_t(qGreen(p)), uint8_t(qRed(p)), 255}
                                 : TBpp32{255, 0, 0, 255};
        }
    }
    return icon;
}

// The drawing's coverage and grey, turned into an alpha picture.
CImage32 Alpha(const char* name, int width, int height) {
    const QImage drawn = Drawn(name, width, height);
    CImage32 icon;
    // When the memory can't be had, the icon goes back without pixels instead of being written to.
    if (!icon.Resize(width, height)) return icon;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < width; ++x)
            *icon.PixelAddressNC(x, y) = {0, uint8_t(qGreen(row[x])), uint8_t(qAlpha(row[x])), 255};
    }
    // Reads the picture prepared above, with coverage in red and grey in green, so it must come
    // after the loop.
    MakeAlphaImage(icon);
    return icon;
}

} // namespace

TLayerIcons::TLayerIcons(const TFormResource& pictures) {
    // Must come before the first drawing, which reads from the ":/layers/" resources.
    InitProgramResources();
    constexpr const char* kKinds[] = {"ImageLayerColor",  "ImageLayerGray", "ImageLayerMono",
                                      "ImageLayerVector", "ImageLayerMask", "ImageLayerMaskInv",
                                      "ImageLayerText"};
    // The position in kKinds is the icon number given to the view, so reordering the names changes
    // which layer kind shows which picture.
    for (size_t i = 0; i < kinds.size(); ++i) kinds[i] = Keyed(kKinds[i], 11, 11);
    pins[0] = Keyed("ImagePin", 16, 40);
    pins[1] = Keyed("ImagePin2", 16, 40);
    draft = Keyed("ImageDraft", 12, 12);
    lock = Keyed("ImageLock", 9, 14);
    clip = Keyed("ImageClip", 9, 10);
    folders[0] = Alpha("ImageFolderOpen", 41, 41);
    folders[1] = Alpha("ImageFolderClose", 41, 41);
    gear = pictures.Picture("ImageGear18");
    MakeAlphaImage(gear);
    SetRGB(gear, kGearGrey, kGearGrey, kGearGrey);
}

// The view receives addresses, not pictures, so this object must outlive the view's use of them
// and stay where it is in memory.
void TLayerIcons::HandTo(CMangaViewLayer& view) const {
    for (size_t i = 0; i < kinds.size(); ++i) view.SetLayerIcon(&kinds[i], int(i));
    for (size_t i = 0; i < pins.size(); ++i) view.SetPinIcon(&pins[i], int(i));
    view.SetDraftIcon(&draft);
    view.SetLockIcon(&lock);
    view.SetClipIcon(&clip);
    for (size_t i = 0; i < folders.size(); ++i) view.SetFolderIcon(&folders[i], int(i));
    view.SetGearIcon(&gear);
}

} // namespace kiln
