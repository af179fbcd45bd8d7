/*
 * Checks that a page's colour settings and its RGB profile survive the trip through the
 * ICCProfiles element and the packer file. The settings travel as attributes of the element, while
 * the profile's bytes go into a packer record that the child element names in bin. The writer
 * therefore needs a packer that is open before it runs and saved after it, and the reader gets the
 * same file opened again. A second test gives hand-written elements to the reader on a page with
 * changed settings, which tells a value that is reset from one that is left alone.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/fileio/document_icc_tree.h"

#include "document_xml.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <lcms2.h>

#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::XmlSnippet;
using test::XmlTree;

// An sRGB profile as Little CMS writes it.
std::vector<uint8_t> SrgbProfile() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    // With a null buffer Little CMS only reports the size it needs, so the first call sizes the
    // vector and the second fills it.
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// The block path names no file until a test saves a packer there, so a test has to do that before
// Read if it wants records to be found.
class DocumentICCTree : public ::testing::Test {
protected:
    // Reads root into a new page, with the records of the packer file when there is one.
    void Read(const tinyxml2::XMLElement* root, CMangaEngine& page) {
        CPackerDecode packer;
        // A missing file and one that does not open both end in a null packer, so the reader still
        // runs on the attributes.
        const bool opened = fs::exists(blocks) && packer.Open(blocks);
        ReadICCProfiles(root, page, opened ? &packer : nullptr);
    }

    test::TempFolder files;
    fs::path blocks = files / "blocks";
};

TEST_F(DocumentICCTree, WrittenAndReadBack) {
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(10, 10);
    CMangaEngineCMS& cms = *page.cmsPart;
    const std::vector<uint8_t> srgb = SrgbProfile();
    ASSERT_TRUE(cms.OpenProfileRGB(srgb.data(), srgb.size()));
    cms.SetEnabled(true);
    cms.SetCMYKSoftProof(true);
    cms.SetBlackPoint(false);
    cms.SetIntent(2);
    XmlTree tree("Tolvex");
    {
        // The packer lives in its own scope, so it is saved and gone before the same file is
        // opened for reading further down.
        CPackerEncode packer;
        ASSERT_TRUE(packer.Open(blocks));
        WriteICCProfiles(page, tree.Root(), &packer);
        ASSERT_TRUE(packer.Save());
    }
    EXPECT_NE(tree.Text().find(
                  "<ICCProfiles enabled=\"true\" cmykView=\"true\" blackPoint=\"false\" "
                  "renderingIntent=\"relative\">\n        <ICCProfile type=\"rgb\" bin=\"icc_rgb\" />"),
              std::string::npos)
        << tree.Text();
    TPackerHeader header;
    void* stored = nullptr;
    // GetDirect hands over a buffer that the caller releases with std::free. Only the header is
    // looked at here, to see that the record was stored compressed.
    ASSERT_TRUE(CPackerDecode::GetDirect(blocks, 0, "icc_rgb", &header, &stored));
    EXPECT_EQ(header.type, kPackerZlib);
    std::free(stored);

    CMangaEngine read(nullptr, nullptr);
    read.Initialize(10, 10);
    Read(tree.Reread()->Root(), read);
    const CMangaEngineCMS& got = *read.cmsPart;
    EXPECT_TRUE(got.Enabled());
    EXPECT_TRUE(got.CMYKSoftProof());
    EXPECT_FALSE(got.BlackPoint());
    EXPECT_EQ(got.Intent(), 2);
    EXPECT_EQ(got.ProfileDataRGB(), srgb);
    EXPECT_FALSE(got.HasProfileCMYK());

    // A page without profiles writes the four attributes and no child; an intent of no word is
    // written perceptual.
    CMangaEngine plain(nullptr, nullptr);
    plain.Initialize(10, 10);
    plain.cmsPart->SetIntent(7);
    XmlTree bare("Tolvex");
    WriteICCProfiles(plain, bare.Root(), nullptr);
    EXPECT_NE(bare.Text().find("<ICCProfiles enabled=\"false\" cmykView=\"false\" blackPoint=\"true\" "
                               "renderingIntent=\"perceptual\" />"),
              std::string::npos)
        << bare.Text();
}

TEST_F(DocumentICCTree, ReaderDefaults) {
    const struct {
        const char* xml;
        std::function<void(const CMangaEngineCMS&)> check;
    } cases[] = {
        {"<Tolvex><ICCProfiles renderingIntent='Perceptual'/></Tolvex>",
         [](const CMangaEngineCMS& c) {
             EXPECT_EQ(c.Intent(), 3); // the wrong case leaves the intent
             // The page was enabled before the read, so false here shows that an element without
             // the attribute resets the flag.
             EXPECT_FALSE(c.Enabled());
             EXPECT_FALSE(c.CMYKSoftProof());
             EXPECT_TRUE(c.BlackPoint());
         }},
        {"<Tolvex><ICCProfiles renderingIntent='saturation' blackPoint='no'>"
         "<ICCProfile type='rgb' bin='absent'/><ICCProfile type='lab' bin='icc_rgb'/></ICCProfiles></Tolvex>",
         [](const CMangaEngineCMS& c) {
             EXPECT_EQ(c.Intent(), 1);
             // The word no does not count as false, so the black point stays at its default of
             // true.
             EXPECT_TRUE(c.BlackPoint());
             EXPECT_FALSE(c.HasProfileRGB()); // missing records and other types are passed over
         }},
        {"<Tolvex/>", // without the element nothing changes
         [](const CMangaEngineCMS& c) {
             EXPECT_EQ(c.Intent(), 3);
             EXPECT_TRUE(c.Enabled());
         }},
    };
    {
        // A good profile is stored under icc_rgb, so the lab child in the second case is passed
        // over for its type and not for want of a record.
        const std::vector<uint8_t> srgb = SrgbProfile();
        CPackerEncode packer;
        ASSERT_TRUE(packer.Open(blocks));
        ASSERT_TRUE(packer.AddData(srgb.data(), int64_t(srgb.size()), "icc_rgb", kPackerZlib));
        ASSERT_TRUE(packer.Save());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        CMangaEngine page(nullptr, nullptr);
        page.Initialize(10, 10);
        page.cmsPart->SetIntent(3);
        page.cmsPart->SetEnabled(true);
        XmlSnippet xml(c.xml);
        Read(xml.Root(), page);
        c.check(*page.cmsPart);
    }
}

} // namespace
} // namespace kiln
