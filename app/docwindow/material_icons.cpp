/*
 * Renders SVG pictures from the program's resources at a requested size, as opaque 32-bit images
 * or as clear-backed button icons. LoadProgramIcon does the drawing for both the material and the
 * curve ruler loaders, which differ in what they keep: the first caches each picture and hands out
 * copies, the second writes straight into the ruler state. A picture that is not valid SVG gives
 * false or a null icon.
 */
#include "app/docwindow/material_icons.h"

#include "app/widgets/program_resources.h"
#include "core/control/manga_align.h"
#include "core/image/image32.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cstring>
#include <iterator>
#include <tuple>

bool LoadProgramIcon(const char* name, int side, kiln::CImage32* image) {
    InitProgramResources();
    QSvgRenderer svg(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
    if (!svg.isValid()) return false;
    QImage picture(side, side, QImage::Format_ARGB32);
    // The opaque ground keeps every pixel's alpha at 255 whatever the picture leaves uncovered or
    // half covered.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    svg.render(&painter);
    painter.end();
    // Rows are copied one at a time because the two images need not pad their rows alike; at side
    // 30 each row is 120 bytes.
    if (!image->Resize(side, side)) return false;
    // Format_ARGB32 holds B, G, R, A in memory, as the image does.
    for (int y = 0; y < side; ++y)
        std::memcpy(image->PixelAddress(0, y), picture.constScanLine(y), size_t(side) * 4);
    return true;
}

QIcon ProgramButtonIcon(const char* name, int side) {
    InitProgramResources();
    QSvgRenderer svg(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
    if (!svg.isValid()) return {};
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter);
    painter.end();
    return QIcon(QPixmap::fromImage(picture));
}

bool LoadMaterialOpIcon(int index, kiln::CImage32* image) {
    static constexpr const char* kNames[kMaterialOpIconCount] = {"ImageMaterialRot", "ImageMaterialUp",
                                                                 "ImageMaterialDown", "ImageMaterialDelete",
                                                                 "ImageMaterialProp"};
    if (index < 0 || index >= kMaterialOpIconCount) return false;
    // Every new document window shows them: each is drawn from its picture once, on the window
    // side's one thread.
    static kiln::CImage32 drawn[kMaterialOpIconCount];
    // Only a success is remembered, so an icon that failed to load is tried again at the next
    // call.
    static bool loaded[kMaterialOpIconCount] = {};
    if (!loaded[index]) loaded[index] = LoadProgramIcon(kNames[index], kMaterialOpIconSide, &drawn[index]);
    // The caller gets its own copy and cannot alter the cached picture; a failed copy also answers
    // false.
    return loaded[index] && image->Copy(drawn[index]);
}

bool LoadCurveRulerButtons(kiln::CMangaAlign* align) {
    if (!align) return false;
    // In the order of CMangaAlign::TCurveButton.
    static constexpr const char* kNames[] = {"CurveRulerRotate", "CurveRulerUpdown", "CurveRulerMirror",
                                             "CurveRulerClose"};
    // The index is shared by both arrays, so their lengths must agree; the order is not checked
    // and has to be kept by hand.
    static_assert(std::size(kNames) == std::tuple_size_v<decltype(align->curveButtons)>);
    // One failure does not end the loop: the remaining buttons still get their pictures.
    bool all = true;
    for (size_t i = 0; i < std::size(kNames); ++i) {
        kiln::CImage32 picture;
        if (LoadProgramIcon(kNames[i], kiln::CMangaAlign::kButtonSide, &picture))
            align->curveButtons[i].picture.Copy(picture);
        else
            all = false;
    }
    return all;
}
