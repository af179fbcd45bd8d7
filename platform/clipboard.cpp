#include "platform/clipboard.h"

#include "core/image/dib.h"
#include "core/image/packed_dib.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdlib>
#include <cstring>

namespace kiln {

namespace {

QClipboard* Clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

QByteArray Bytes(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// What other programs see: colour with its alpha, or ink as greys and black on white.
QImage Picture(const CImage32& image) {
    QImage picture(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(picture.scanLine(y), image.PixelAddress(0, y), size_t(image.width) * 4);
    return picture;
}
template <class Image> QImage InkPicture(const Image& image) {
    QImage picture(image.width, image.height, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < image.width; ++x) {
            const int ink =
                std::is_same_v<Image, CImage1> ? image.PixelGet(x, y).v * 255 : image.PixelGet(x, y).v;
            row[x] = uchar(255 - ink);
        }
    }
    return picture;
}

template <class Image> bool SetPicture(const Image* image, const QImage& picture) {
    QClipboard* clipboard = Clipboard();
    std::vector<uint8_t> dib, record;
    TClipboardHeader header;
    header.marker = kClipMarkerPicture;
    if (!clipboard || !image || !PackedDib(*image, &dib) || !EncodeClipboardRecord(header, nullptr, &record))
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) return false;
    auto* data = new QMimeData;
    data->setData("image/png", png);
    data->setData(kClipDibMime, Bytes(dib));
    data->setData(kClipRecordMime, Bytes(record));
    clipboard->setMimeData(data);
    return true;
}

template <class Image> void Take(const CMemoryImage& dib, Image* image) {
    if (image && image->Resize(dib.width, dib.height)) dib.Blt(image);
}

bool ReadDib(const QByteArray& block, CImage32* image32, CImage8* image8, CImage1* image1, int* depth) {
    const CDIB dib(reinterpret_cast<const uint8_t*>(block.constData()), size_t(block.size()));
    if (!dib.IsValid()) return false;
    switch (dib.bitCount) {
    case 1:
        Take(dib, image1);
        *depth = 1;
        return true;
    case 8:
        Take(dib, image8);
        *depth = 8;
        return true;
    default: // 4, 16, 24 or 32: colour
        Take(dib, image32);
        *depth = 32;
        return true;
    }
}

} // namespace

bool SetClipboardOwn(const TClipboardHeader* header, const void* payload, bool empty) {
    QClipboard* clipboard = Clipboard();
    std::vector<uint8_t> record;
    if (!clipboard || !EncodeClipboardRecord(*header, payload, &record)) return false;
    auto* data = new QMimeData;
    if (const QMimeData* current = clipboard->mimeData(); current && !empty)
        for (const QString& format : current->formats()) data->setData(format, current->data(format));
    data->setData(kClipRecordMime, Bytes(record));
    clipboard->setMimeData(data);
    return true;
}

bool GetClipboardOwn(TClipboardHeader* header, void** payload) {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasFormat(kClipRecordMime)) return false;
    const QByteArray bytes = data->data(kClipRecordMime);
    std::vector<uint8_t> body;
    if (!DecodeClipboardRecord(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                               header, payload ? &body : nullptr))
        return false;
    if (payload && !body.empty()) {
        void* copy = std::malloc(body.size());
        if (!copy) return false;
        std::memcpy(copy, body.data(), body.size());
        *payload = copy;
    }
    return true;
}

void SetClipboardEmpty() {
    if (QClipboard* clipboard = Clipboard()) clipboard->clear();
}

bool SetClipboard(const CImage32* image) {
    return image && SetPicture(image, Picture(*image));
}

bool SetClipboard(const CImage8* image) {
    return image && SetPicture(image, InkPicture(*image));
}

bool SetClipboard(const CImage1* image) {
    return image && SetPicture(image, InkPicture(*image));
}

bool SetClipboard(const std::string& text) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    clipboard->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    return true;
}

bool GetClipImage(CImage32* image32, CImage8* image8, CImage1* image1, int* depth) {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return false;
    if (data->hasFormat(kClipDibMime))
        return ReadDib(data->data(kClipDibMime), image32, image8, image1, depth);

    QImage picture;
    if (data->hasFormat("image/png"))
        picture = QImage::fromData(data->data("image/png"), "PNG");
    else if (data->hasImage())
        picture = qvariant_cast<QImage>(data->imageData());
    if (picture.isNull()) return false;
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    if (image32 && image32->Resize(picture.width(), picture.height()))
        for (int y = 0; y < image32->height; ++y)
            std::memcpy(image32->PixelAddress(0, y), picture.constScanLine(y), size_t(image32->width) * 4);
    *depth = 32;
    return true;
}

bool ClipboardIsImage() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && (data->hasFormat(kClipDibMime) || data->hasFormat("image/png") || data->hasImage());
}

bool ClipboardIsText() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

bool IsLocalClippedBitmap() {
    TClipboardHeader header;
    return GetClipboardOwn(&header, nullptr) && header.marker == kClipMarkerPicture;
}

} // namespace kiln
