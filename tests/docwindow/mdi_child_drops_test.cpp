// Files dropped on a document window: each picture becomes a layer of the active document at its
// own depth, in drop order, after floating work has ended; files that add nothing are named.
#include "base/test_files.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_data.h"
#include "core/fileio/image_auto.h"
#include "core/image/bitmap_open.h"
#include "document/doc_save_fixture.h"
#include "docwindow/standalone_doc_window.h"
#include "mdi_child_fixture.h"

#include <QApplication>
#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

namespace kiln {
namespace {

// A 4 x 4 picture of one colour, written by Qt in the format of the file name.
std::filesystem::path WritePicture(const std::filesystem::path& path, QImage image) {
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()))) << path;
    return path;
}
QImage Grey(int value) {
    QImage image(4, 4, QImage::Format_Grayscale8);
    image.fill(QColor(value, value, value));
    return image;
}
QImage Rgb(QRgb colour) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
// A picture filled with one entry of a grey ramp palette, the entry replaced by the colour. Qt
// writes palettes of up to 16 entries as 4-bit files: the full ramp makes an 8-bit one.
QImage Indexed(QRgb entry) {
    QImage image(4, 4, QImage::Format_Indexed8);
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i) palette.push_back(qRgb(i, i, i));
    palette[200] = entry;
    image.setColorTable(palette);
    image.fill(200);
    return image;
}
QImage Mono() {
    QImage image(4, 4, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(1);
    return image;
}

// A flat 4 x 4 RGB Photoshop file of one colour, uncompressed: a picture the automatic loader
// reads, so that a drop adding nothing shows the choice, not a failed read.
std::filesystem::path WritePsd(const std::filesystem::path& path, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<unsigned char> bytes = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0,
                                        0,   4,   0,   8,   0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (uint8_t channel : {r, g, b}) bytes.insert(bytes.end(), 16, channel);
    test::WriteBytes(path, bytes);
    return path;
}

class DropsTest : public MDIChildFixture {
protected:
    DropsTest() {
        ShowPage(64, 64);
        host.active = &window->Document();
    }

    // A drop of the files on the middle of the canvas, delivered to the top-level window as the
    // desktop delivers it, and the import after it. Only the updates of the import are kept.
    void Drop(const std::vector<std::filesystem::path>& files) {
        QList<QUrl> urls;
        for (const std::filesystem::path& file : files)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        QMimeData data;
        data.setUrls(urls);
        const QPoint point = window->Canvas()->mapTo(window.get(), window->Canvas()->rect().center());
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        host.updates.clear();
        QCoreApplication::processEvents();
    }
    static std::string NextUndoLabel(TMDIChild& document) {
        const TUndoData* next = document.Document().History().NextUndo();
        return next ? next->m_label : std::string();
    }

    test::TempFolder folder;
    CScriptedMessages messages;
};

TEST_F(DropsTest, EachPictureBecomesALayerOfItsDepth) {
    struct Case {
        std::string file;
        QImage picture;
        TLayerType type;
        std::string label;
        // The new layer's pixel at (1, 1): density, ink bit or colour (0xAARRGGBB).
        uint32_t pixel;
    };
    const std::vector<Case> cases = {
        {"grey.png", Grey(0x40), Layer8bpp, "Add 8bpp Image", 0xBF},
        {"rgb.png", Rgb(qRgb(0x20, 0x80, 0xE0)), Layer32bpp, "Add 32bpp Image", 0xFF2080E0},
        {"colour-palette.bmp", Indexed(qRgb(0xC0, 0x30, 0x10)), Layer32bpp, "Add 32bpp Image", 0xFFC03010},
        {"grey-palette.bmp", Indexed(qRgb(0x60, 0x60, 0x60)), Layer8bpp, "Add 8bpp Image", 0x9F},
        {"bilevel.bmp", Mono(), Layer1bpp, "Add 1bpp Image", 1},
        {"photo.jpg", Rgb(qRgb(0xFF, 0xFF, 0xFF)), Layer32bpp, "Add 32bpp Image", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = WritePicture(folder / c.file, c.picture);
        if (file.extension() == ".bmp") {
            // The palette files are what they are meant to be.
            int depth = 0;
            bool compressed = false, colour = false;
            ASSERT_TRUE(CheckBitmapHeader(file, &depth, &compressed, &colour));
            EXPECT_EQ(depth, c.type == Layer1bpp ? 1 : 8);
        }
        const int layers = Page().LayerCount();
        Drop({file});
        ASSERT_EQ(Page().LayerCount(), layers + 1);
        const CMangaLayer& layer = *Page().ActiveLayer();
        EXPECT_EQ(layer.type, c.type);
        EXPECT_EQ(NextUndoLabel(*window), c.label);
        EXPECT_EQ(host.updates, std::vector<int>{0x9A0});
        if (c.type == Layer8bpp) {
            EXPECT_EQ(layer.img8.PixelGet(1, 1).v, c.pixel);
        } else if (c.type == Layer1bpp) {
            EXPECT_EQ(layer.img1.PixelGet(1, 1).v != 0, c.pixel != 0);
        } else {
            const TBpp32 p = layer.img32.PixelGet(1, 1);
            EXPECT_EQ(uint32_t(p.a) << 24 | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b, c.pixel);
        }
    }
    EXPECT_TRUE(messages.texts.empty());
}

// TIFFs made by ImageMagick, at each depth the reader takes; the extension's case does not count.
TEST_F(DropsTest, TiffsBecomeLayersOfTheirDepth) {
    struct Case {
        std::string file;
        std::string options;
        TLayerType type;
        std::string label;
    };
    const std::vector<Case> cases = {
        {"grey.TIF", "xc:gray25 -type Grayscale -depth 8", Layer8bpp, "Add 8bpp Image"},
        {"rgb.tiff", "xc:red -type TrueColor -depth 8", Layer32bpp, "Add 32bpp Image"},
        {"bilevel.tif", "xc:black -type Bilevel", Layer1bpp, "Add 1bpp Image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = folder / c.file;
        test::RunCommand("convert -size 4x4 " + c.options + " -compress none '" + file.string() + "'");
        const int layers = Page().LayerCount();
        Drop({file});
        ASSERT_EQ(Page().LayerCount(), layers + 1);
        EXPECT_EQ(Page().ActiveLayer()->type, c.type);
        EXPECT_EQ(NextUndoLabel(*window), c.label);
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(DropsTest, ThreeFilesAreThreeStepsInDropOrder) {
    const std::vector<std::filesystem::path> files = {
        WritePicture(folder / "a.bmp", Mono()),
        WritePicture(folder / "b.png", Grey(0x80)),
        WritePicture(folder / "c.png", Rgb(qRgb(1, 2, 3))),
    };
    const int layers = Page().LayerCount();
    Drop(files);
    ASSERT_EQ(Page().LayerCount(), layers + 3);
    EXPECT_EQ(host.updates, (std::vector<int>{0x9A0, 0x9A0, 0x9A0}));
    // Each import lands above the one before it.
    const std::vector<TLayerType> types = {Layer1bpp, Layer8bpp, Layer32bpp};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Page().LayerAt(layers + i)->type, types[i]);
    for (const char* label : {"Add 32bpp Image", "Add 8bpp Image", "Add 1bpp Image"}) {
        EXPECT_EQ(NextUndoLabel(*window), label);
        window->UndoRedoAct(0);
    }
    EXPECT_EQ(Page().LayerCount(), layers);
}

TEST_F(DropsTest, FilesGoToTheActiveDocumentWindow) {
    TStandaloneDocWindow active(host, host.drawing);
    active.FormCreate();
    TNewDocument page;
    page.width = page.height = 32;
    ASSERT_TRUE(active.Document().InitializePage(page));
    host.active = &active.Document();
    const int layers = Page().LayerCount();
    Drop({WritePicture(folder / "grey.png", Grey(0))});
    EXPECT_EQ(Page().LayerCount(), layers);
    EXPECT_EQ(active.PageRef().LayerCount(), 2);
    EXPECT_EQ(NextUndoLabel(active), "Add 8bpp Image");
}

TEST_F(DropsTest, FloatingWorkEndsFirstAndARefusalImportsNothing) {
    const std::filesystem::path file = WritePicture(folder / "grey.png", Grey(0));
    const int layers = Page().LayerCount();
    host.endFloating = [] { return false; };
    Drop({file});
    EXPECT_EQ(host.endFloatingCalls, 1);
    EXPECT_EQ(Page().LayerCount(), layers);
    EXPECT_TRUE(host.updates.empty());
    EXPECT_TRUE(messages.texts.empty());

    // Floating work ends before the first import touches the page.
    int layersWhenEnded = -1;
    host.endFloating = [&] {
        layersWhenEnded = Page().LayerCount();
        return true;
    };
    Drop({file, file});
    EXPECT_EQ(host.endFloatingCalls, 2);
    EXPECT_EQ(layersWhenEnded, layers);
    EXPECT_EQ(Page().LayerCount(), layers + 2);
}

// A failed import tells the artist which files were not added; the others still are.
TEST_F(DropsTest, FilesThatAddNothingAreNamedOnce) {
    const std::filesystem::path psd = WritePsd(folder / "page.psd", 10, 20, 30);
    {
        CImage32 merged;
        int dpi = 0;
        ASSERT_TRUE(LoadImageAuto(&merged, psd, L".psd", &dpi));
    }
    const std::filesystem::path damaged = folder / "damaged.png";
    test::WriteText(damaged, "\x89PNG\r\n\x1a\n not a picture");
    // Layered documents of our own are not imported yet.
    test::WriteText(folder / "layers.wqm", "native");
    const int layers = Page().LayerCount();
    Drop({psd, WritePicture(folder / "first.png", Grey(0)), damaged, folder / "layers.wqm",
          WritePicture(folder / "last.png", Rgb(0))});
    EXPECT_EQ(Page().LayerCount(), layers + 2);
    EXPECT_EQ(host.updates, (std::vector<int>{0x9A0, 0x9A0}));
    ASSERT_EQ(messages.texts.size(), 1u);
    const std::wstring& text = messages.texts.front();
    for (const std::filesystem::path& failed : {psd, damaged, folder / "layers.wqm"})
        EXPECT_NE(text.find(PathText(failed)), std::wstring::npos) << failed;
    for (const char* added : {"first.png", "last.png"})
        EXPECT_EQ(text.find(PathText(folder / added)), std::wstring::npos) << added;
}

// A dropped path reaches the reader whole, however long and in whatever script.
TEST_F(DropsTest, LongJapanesePathIsNotCut) {
    std::filesystem::path deep = folder.path();
    const std::string part = "\xE6\xBC\xAB\xE7\x94\xBB"; // 漫画
    for (int level = 0; level < 4; ++level) {
        std::string name;
        for (int i = 0; i < 30; ++i) name += part;
        deep /= name;
    }
    std::filesystem::create_directories(deep);
    const std::filesystem::path file = WritePicture(deep / "grey.png", Grey(0));
    ASSERT_GT(PathText(file).size(), 260u);
    const int layers = Page().LayerCount();
    Drop({file});
    EXPECT_EQ(Page().LayerCount(), layers + 1);
    EXPECT_TRUE(messages.texts.empty());
}

} // namespace
} // namespace kiln
