#include "app/docwindow/material_icons.h"

#include "app/docwindow/program_resources.h"
#include "core/image/image32.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstring>

bool LoadMaterialOpIcon(int index, kiln::CImage32* image) {
    static constexpr const char* kNames[kMaterialOpIconCount] = {"ImageMaterialRot", "ImageMaterialUp",
                                                                 "ImageMaterialDown", "ImageMaterialDelete",
                                                                 "ImageMaterialProp"};
    if (index < 0 || index >= kMaterialOpIconCount) return false;
    InitProgramResources();
    QSvgRenderer svg(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(kNames[index])));
    if (!svg.isValid()) return false;
    QImage picture(kMaterialOpIconSide, kMaterialOpIconSide, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    svg.render(&painter);
    painter.end();
    if (!image->Resize(kMaterialOpIconSide, kMaterialOpIconSide)) return false;
    // Format_ARGB32 holds B, G, R, A in memory, as the image does.
    for (int y = 0; y < kMaterialOpIconSide; ++y)
        std::memcpy(image->PixelAddress(0, y), picture.constScanLine(y), kMaterialOpIconSide * 4);
    return true;
}
