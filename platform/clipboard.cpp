#include "platform/clipboard.h"

#include "core/image/dib.h"
#include "core/image/image_row_access.h"
#include "core/image/packed_dib.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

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
template <class Image> QImage Picture(const Image& image) {
    using Pixel = typename Image::PixelType;
    const int w = ImageWidth(&image), h = ImageHeight(&image);
    QImage picture(w, h, std::is_same_v<Pixel, TBpp32> ? QImage::Format_ARGB32 : QImage::Format_Grayscale8);
    if (picture.isNull()) return picture;
    for (int y = 0; y < h; ++y) {
        const Pixel* row = ReadRow(image, y);
        if (!row) return QImage();
        uchar* out = picture.scanLine(y);
        if constexpr (std::is_same_v<Pixel, TBpp32>) {
            std::memcpy(out, row, size_t(w) * 4);
        } else if constexpr (std::is_same_v<Pixel, TBpp8>) {
            for (int x = 0; x < w; ++x) out[x] = uchar(255 - row[x].v);
        } else {
            const auto* bits = reinterpret_cast<const uint8_t*>(row);
            for (int x = 0; x < w; ++x) out[x] = (bits[x >> 3] >> (x & 7)) & 1 ? 0 : 255;
        }
    }
    return picture;
}

// The PNG of a packed DIB of ours, at its depth; empty when it does not read or memory runs out.
QByteArray PngOfDib(const QByteArray& block);

// Our picture on the clipboard: the packed DIB and our record at once, the PNG that other
// programs read only when one of them asks for it. Copying a big layer then takes what copying
// its pixels takes, not a compression that nobody may need.
class CPictureMimeData : public QMimeData {
public:
    QStringList formats() const override {
        QStringList list = QMimeData::formats();
        if (!list.contains(kPng)) list.prepend(kPng);
        return list;
    }
    bool hasFormat(const QString& mime) const override { return mime == kPng || QMimeData::hasFormat(mime); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType type) const override {
        if (mime != kPng) return QMimeData::retrieveData(mime, type);
        if (png.isEmpty()) png = PngOfDib(data(kClipDibMime));
        return png;
    }

private:
    static inline const QString kPng = QStringLiteral("image/png");
    mutable QByteArray png;
};

// The packed DIB made straight in the bytes the clipboard keeps, without a copy; empty when
// memory runs out.
template <class Image> QByteArray DibBytes(const Image& image) {
    const int64_t size = PackedDibSize<typename Image::PixelType>(ImageWidth(&image), ImageHeight(&image));
    QByteArray dib;
    if (size > std::numeric_limits<qsizetype>::max()) return dib;
    try {
        dib = QByteArray(qsizetype(size), '\0');
    } catch (const std::bad_alloc&) {
        return QByteArray();
    }
    WritePackedDib(image, reinterpret_cast<uint8_t*>(dib.data()));
    return dib;
}

// The data this program last put on the clipboard: while the clipboard still hands it back, no
// other program (nor another copy of this one) has taken the clipboard since.
const QMimeData* g_ownData = nullptr;

void SetOwnData(QClipboard* clipboard, QMimeData* data) {
    clipboard->setMimeData(data);
    g_ownData = data;
}

template <class Image> bool SetPicture(const Image* image) {
    QClipboard* clipboard = Clipboard();
    std::vector<uint8_t> record;
    TClipboardHeader header;
    header.marker = kClipMarkerPicture;
    if (!clipboard || !image || !EncodeClipboardRecord(header, nullptr, &record)) return false;
    const QByteArray dib = DibBytes(*image);
    if (dib.isEmpty()) return false;
    auto* data = new CPictureMimeData;
    data->setData(kClipDibMime, dib);
    data->setData(kClipRecordMime, Bytes(record));
    SetOwnData(clipboard, data);
    return true;
}

// Copies the picture into the image, when one is given; false when its pixels cannot be
// allocated (the image is then its 1 x 1 fallback, not the picture).
template <class Image> bool Take(const CMemoryImage& dib, Image* image) {
    if (!image) return true;
    if (!image->Resize(dib.width, dib.height)) return false;
    dib.Blt(image);
    return true;
}

bool ReadDib(const QByteArray& block, CImage32* image32, CImage8* image8, CImage1* image1, int* depth) {
    const CDIB dib(reinterpret_cast<const uint8_t*>(block.constData()), size_t(block.size()));
    if (!dib.IsValid()) return false;
    switch (dib.bitCount) {
    case 1:
        *depth = 1;
        return Take(dib, image1);
    case 8:
        *depth = 8;
        return Take(dib, image8);
    default: // 4, 16, 24 or 32: colour
        *depth = 32;
        return Take(dib, image32);
    }
}

// The other program waits for the PNG, and so does our window while it is encoded: a middle
// compression (zlib level 4) writes a page in less than half the time of the default for a file
// a sixth larger, which lives only as long as the clipboard holds it.
constexpr int kPngQuality = 50;

template <class Image> QByteArray PngOf(const Image& image) {
    QByteArray png;
    const QImage picture = Picture(image);
    QBuffer buffer(&png);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG", kPngQuality))
        return {};
    return png;
}

QByteArray PngOfDib(const QByteArray& block) {
    CImage32 image32;
    CImage8 image8;
    CImage1 image1;
    int depth = 0;
    if (!ReadDib(block, &image32, &image8, &image1, &depth)) return {};
    switch (depth) {
    case 1:
        return PngOf(image1);
    case 8:
        return PngOf(image8);
    default:
        return PngOf(image32);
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
    SetOwnData(clipboard, data);
    return true;
}

bool ClipboardOwnedHere() {
    const QClipboard* clipboard = Clipboard();
    return clipboard && g_ownData && clipboard->mimeData() == g_ownData;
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
    return SetPicture(image);
}

bool SetClipboard(const CImage8* image) {
    return SetPicture(image);
}

bool SetClipboard(const CImage1* image) {
    return SetPicture(image);
}

bool SetClipboard(const CImageTile32* image) {
    return SetPicture(image);
}

bool SetClipboard(const CImageTile8* image) {
    return SetPicture(image);
}

bool SetClipboard(const CImageTile1* image) {
    return SetPicture(image);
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
    *depth = 32;
    if (!image32) return true;
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull() || !image32->Resize(picture.width(), picture.height())) return false;
    for (int y = 0; y < image32->height; ++y)
        std::memcpy(image32->PixelAddress(0, y), picture.constScanLine(y), size_t(image32->width) * 4);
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

bool ClipboardIsXML() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText()) return false;
    const QByteArray text = data->text().toUtf8();
    if (text.isEmpty()) return false;
    tinyxml2::XMLDocument document;
    return document.Parse(text.constData(), size_t(text.size())) == tinyxml2::XML_SUCCESS;
}

bool IsLocalClippedBitmap() {
    TClipboardHeader header;
    return GetClipboardOwn(&header, nullptr) && header.marker == kClipMarkerPicture;
}

} // namespace kiln
