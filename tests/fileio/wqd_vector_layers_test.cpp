// Vector layers in native documents: every object kind through a ".wqm" and back, pixels
// included; a document whose objects cannot be read fails with its reason and leaves the page;
// the summary takes the last comic page guide's template.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqd_document_info.h"
#include "core/fileio/wqd_open.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"

#include "engine/page_builder.h"
#include "layer_pixels.h"
#include "tests/base/test_files.h"
#include "tests/engine/test_fonts.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Two vector layers hold five objects: a stroke, a rectangle and a comic guide on the first, an
// image and a text on the second. The indices in the tests follow the order in which SetUp adds
// them.
class WqdVectorLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fonts must be in place before UpdateText below makes the text's pixels.
        test::UseTestFonts();
        test::BuildStack(page, {{Layer32bpp, 1}, {LayerVector, 2}, {LayerVector, 3}}, 300, 200);
        CMangaLayer* shapes = page.LayerAt(1);
        page.AddVector(shapes, -1)->SetStroke({{1, 2, 0.5}, {30, 40.25, 1}}, 3, 0.5, true);
        page.AddVector(shapes, -1)->SetRect(5, 6, 70, 80);
        page.AddVector(shapes, -1)->SetComic(L"guide");
        // Index 2 is the guide just added, since -1 appends. The value is exact in binary, so the
        // tests can compare it with EXPECT_EQ.
        shapes->vectors[2]->m_prop.m_comic.m_cutSize = 0.5;
        CMangaLayer* pictures = page.LayerAt(2);
        CImageTile32 colour;
        colour.Resize(140, 130);
        test::PaintCells(colour);
        CMangaVector* image = page.AddVector(pictures, -1);
        image->SetImg32(colour, VectorImage);
        image->SetOffset(20, 30);
        CMangaVector* text = page.AddVector(pictures, -1);
        text->SetText(L"");
        text->m_text.SetFont(L"DejaVu Sans", 0);
        text->m_text.AddLine(L"Tolvex");
        text->SetOffset(7, 8);
        // Runs last, once the font and the line are set, so that the pixels compared after the
        // round trip belong to the finished text.
        UpdateText(text, text->m_text);
    }

    CMangaEngine page{nullptr, nullptr};
    test::TempFolder folder;
    std::filesystem::path target = folder / "page.wqm";
    CWQDSaveInfo save;
    CWQDOpenInfo open;
};

TEST_F(WqdVectorLayersTest, ObjectsAndTheirPixelsComeBackFromAWqm) {
    ASSERT_TRUE(SaveWQMProject(&page, target, &save));
    CMangaEngine opened{nullptr, nullptr};
    ASSERT_TRUE(OpenWQMProject(&opened, target, nullptr, &open, nullptr));
    ASSERT_EQ(opened.LayerCount(), 3);
    for (int l = 1; l < 3; ++l) {
        const CMangaLayer &a = *page.LayerAt(l), &b = *opened.LayerAt(l);
        ASSERT_EQ(b.vectors.count(), a.vectors.count()) << l;
        for (int i = 0; i < a.vectors.count(); ++i) {
            const CMangaVector &v = *a.vectors[i], &w = *b.vectors[i];
            EXPECT_EQ(w.m_prop.m_type, v.m_prop.m_type);
            EXPECT_EQ(w.m_box, v.m_box);
            EXPECT_EQ(w.m_point, v.m_point);
            EXPECT_EQ(w.m_prop.m_comic.m_cutSize, v.m_prop.m_comic.m_cutSize);
            // The owner must be the page opened into, not the page saved from.
            EXPECT_EQ(w.m_parent, &opened);
            // Compared with == inside EXPECT_TRUE, so that a mismatch does not print whole pixel
            // buffers.
            EXPECT_TRUE(test::PixelBytes(w.m_image32) == test::PixelBytes(v.m_image32));
            EXPECT_TRUE(test::PixelBytes(w.m_image1) == test::PixelBytes(v.m_image1));
        }
    }
    EXPECT_EQ(opened.LayerAt(2)->vectors[1]->m_bpp, 1);

    CWQDDocumentInfo summary;
    ASSERT_TRUE(OpenWQMDocumentInfo(target, &summary));
    EXPECT_EQ(summary.comicGuideCount, 1);
    EXPECT_EQ(summary.comicTemplate.m_cutSize, 0.5);
    // SetUp does not set this field, so 18 is the width the guide got when it was made.
    EXPECT_EQ(summary.comicTemplate.m_innerWidth, 18.0);
}

TEST_F(WqdVectorLayersTest, ObjectsThatCannotBeReadFailTheOpenWithTheirReason) {
    const std::filesystem::path xml = folder / "page.wqd", bin = folder / "page.wqdbin";
    ASSERT_TRUE(SaveWQDProject(&page, xml, bin, &save));
    const std::string text = test::ReadText(xml);
    const struct {
        const char* what;
        std::string to;
        TWQDOpenError error;
    } cases[] = {
        {"malformed number", "<S type=\"rect\" x=\"1.2.3\" />", WQDOpenNumber},
        {"3D object without the 3D library", "<S type=\"3d\" />", WQDOpenVectorLayer},
    };
    for (const auto& c : cases) {
        // The bad object goes in front of the first good one, and text itself stays unchanged, so
        // each case carries just its own error.
        const size_t at = text.find("<S ");
        ASSERT_NE(at, std::string::npos);
        test::WriteText(xml, text.substr(0, at) + c.to + text.substr(at));
        CMangaEngine opened{nullptr, nullptr};
        CWQDOpenInfo info;
        // Appending to a page that already has layer 9 shows whether a failed open leaves layers
        // of the document behind: the ids must still be 9 alone.
        info.append = true;
        test::BuildStack(opened, {{Layer32bpp, 9}}, 64, 64);
        // The packer is whole and its full length is given, so the inserted object is what fails
        // the open.
        EXPECT_FALSE(OpenWQDProject(&opened, xml, bin, 0, int64_t(std::filesystem::file_size(bin)), nullptr,
                                    &info, nullptr))
            << c.what;
        EXPECT_EQ(info.error, c.error) << c.what;
        EXPECT_EQ(test::Ids(opened), std::vector<int32_t>{9}) << c.what;
    }
}

} // namespace
} // namespace kiln
