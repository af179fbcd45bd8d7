/*
 * Checks ICC colour conversion for display, soft proof and CMYK output against Little CMS's own
 * transicc, run on the same profiles, within a few levels. The fixture opens one profile per slot,
 * switches conversion on and builds the transforms; tests that change the intent or black point
 * before converting refresh the transforms first. The remaining tests cover settings, profile
 * loading, copying, and the cases where a conversion falls back or leaves its data untouched. The
 * profiles and the transicc command have to be installed on the machine.
 */
#include "core/engine/manga_engine_cms.h"

#include "tests/base/test_files.h"
#include "tests/engine/system_profiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kiln {
namespace {

using test::kSystemAdobeRGB;
using test::kSystemCMYK;
using test::kSystemSRGB;
using test::ReadBytes;
using test::RunCommand;

// A readable ICC profile that is neither RGB nor CMYK, for the case where a profile is refused
// because of its colour space.
const std::filesystem::path kGray = "/usr/share/color/icc/ghostscript/default_gray.icc";

// The bytes are gone when this returns, so the object must keep its own copy of whatever it needs
// later.
bool Open(CMangaEngineCMS& cms, int slot, const std::filesystem::path& file) {
    const std::vector<unsigned char> bytes = ReadBytes(file);
    return cms.OpenProfile(slot, bytes.data(), bytes.size());
}

// sRGB as the document, Adobe RGB (1998) as the display, Ghostscript's CMYK for print.
struct Profiles : ::testing::Test {
    CMangaEngineCMS cms;
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing profile is
        // reported here and not as wrong colours.
        ASSERT_TRUE(Open(cms, CMangaEngineCMS::kSlotRGB, kSystemSRGB));
        ASSERT_TRUE(Open(cms, CMangaEngineCMS::kSlotDisp, kSystemAdobeRGB));
        ASSERT_TRUE(Open(cms, CMangaEngineCMS::kSlotCMYK, kSystemCMYK));
        cms.SetEnabled(true);
        cms.RefreshTransform();
    }
};

// Little CMS's own calculator on the same profiles: one output line of numbers per input line.
std::vector<std::vector<double>> Transicc(const std::string& input, const std::filesystem::path& from,
                                          const std::filesystem::path& to, int lcmsIntent, bool bpc) {
    // Lives to the end of the function, so the input file is still there while the command runs.
    // The intent passed in follows Little CMS numbering: callers give IntentLCMS(), not Intent().
    test::TempFolder folder;
    test::WriteText(folder / "in.txt", input);
    // Error output is dropped, so a missing tool or profile shows up only as too few rows. Callers
    // therefore have to check the row count before they index the result.
    const std::string out = RunCommand("transicc -n -i'" + from.string() + "' -o'" + to.string() + "' -t" +
                                       std::to_string(lcmsIntent) + (bpc ? " -b" : "") + " < '" +
                                       (folder / "in.txt").string() + "' 2>/dev/null");
    std::vector<std::vector<double>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream values(line);
        std::vector<double> row;
        // Stops at the first thing that is no number; a line that yields none is skipped, which
        // keeps the rows in step with the input colours.
        for (double v; values >> v;) row.push_back(v);
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

// Writes red, green, blue, although TBpp32 is initialised blue first; transicc expects the
// channels in this order.
std::string RGBLines(const std::vector<TBpp32>& colours) {
    std::string text;
    for (const TBpp32 c : colours)
        text += std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + "\n";
    return text;
}

// A spread of colours, each with its own alpha.
std::vector<TBpp32> Colours() {
    // Six reds, four greens and six blues give 144 colours, and the near black below makes 145.
    // Alpha is the channel sum modulo 256, so white has 765 - 512 = 253; a conversion that
    // disturbed alpha would be noticed.
    std::vector<TBpp32> colours;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 85)
            for (int b = 0; b <= 255; b += 51)
                colours.push_back(TBpp32{uint8_t(b), uint8_t(g), uint8_t(r), uint8_t((r + g + b) % 256)});
    // Very dark grey is where black point compensation shows most, and the grid above has nothing
    // between 0 and 51 in red or blue.
    colours.push_back(TBpp32{10, 10, 10, 255});
    return colours;
}

// Allows 3 levels of 255 per channel. The size check ends only this helper when it fails; the
// calling test goes on.
void ExpectNear(TBpp32 got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(want.size(), 3u) << what;
    EXPECT_NEAR(got.r, want[0], 3) << what;
    EXPECT_NEAR(got.g, want[1], 3) << what;
    EXPECT_NEAR(got.b, want[2], 3) << what;
}

TEST(CmsSettings, IntentsAndFlagsAsLittleCmsTakesThem) {
    CMangaEngineCMS cms;
    EXPECT_FALSE(cms.Enabled());
    EXPECT_TRUE(cms.BlackPoint());
    // The numbering differs from Little CMS in the middle: 1 here is its 2 (saturation) and 2 here
    // is its 1 (relative colorimetric). Values out of range, such as 7 and -1, become 0
    // (perceptual).
    const std::pair<int, int> table[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {7, 0}, {-1, 0}};
    for (const auto& [ours, lcms] : table) {
        cms.SetIntent(ours);
        EXPECT_EQ(cms.IntentLCMS(), lcms) << ours;
    }
    EXPECT_EQ(cms.TransformFlagLCMS(), uint32_t(cmsFLAGS_BLACKPOINTCOMPENSATION));
    cms.SetBlackPoint(false);
    EXPECT_EQ(cms.TransformFlagLCMS(), 0u);
}

TEST(CmsProfiles, OpenKeepsBytesAndNameAndRefusesWhatIsNoProfile) {
    CMangaEngineCMS cms;
    const std::vector<unsigned char> srgb = ReadBytes(kSystemSRGB);
    // The bytes are a valid profile; it is the slot number that is refused.
    EXPECT_FALSE(cms.OpenProfile(3, srgb.data(), srgb.size()));
    ASSERT_TRUE(cms.OpenProfileRGB(srgb.data(), srgb.size()));
    EXPECT_EQ(cms.ProfileDataRGB(), srgb);
    EXPECT_EQ(cms.ProfileNameRGB(), CMangaEngineCMS::GetProfileName(cms.ProfileRGB()));
    EXPECT_NE(cms.ProfileNameRGB().find("sRGB"), std::string::npos) << cms.ProfileNameRGB();

    const std::vector<unsigned char> junk(200, 0x5a);
    // A failed open empties the slot: the sRGB profile loaded before is dropped together with its
    // bytes and name, so no mixture of old and new remains.
    EXPECT_FALSE(cms.OpenProfileRGB(junk.data(), junk.size()));
    EXPECT_FALSE(cms.HasProfileRGB());
    EXPECT_TRUE(cms.ProfileDataRGB().empty());
    EXPECT_TRUE(cms.ProfileNameRGB().empty());

    int isCMYK = -1;
    std::string name;
    const std::vector<unsigned char> cmyk = ReadBytes(kSystemCMYK), gray = ReadBytes(kGray);
    EXPECT_TRUE(CMangaEngineCMS::CheckICCProfile(srgb.data(), srgb.size(), isCMYK, name));
    EXPECT_EQ(isCMYK, 0);
    EXPECT_TRUE(CMangaEngineCMS::CheckICCProfile(cmyk.data(), cmyk.size(), isCMYK, name));
    EXPECT_EQ(isCMYK, 1);
    isCMYK = -1;
    // A grey profile is refused and the flag keeps the -1 set above, so callers may read isCMYK
    // only after success.
    EXPECT_FALSE(CMangaEngineCMS::CheckICCProfile(gray.data(), gray.size(), isCMYK, name));
    EXPECT_EQ(isCMYK, -1);
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(CMangaEngineCMS::CheckICCProfile(junk.data(), junk.size(), isCMYK, name));
}

TEST(CmsProfiles, CopyKeepsSlotsTheSourceLacks) {
    CMangaEngineCMS src, dst;
    ASSERT_TRUE(Open(src, CMangaEngineCMS::kSlotRGB, kSystemAdobeRGB));
    src.SetEnabled(true);
    src.SetIntent(2);
    ASSERT_TRUE(Open(dst, CMangaEngineCMS::kSlotDisp, kSystemSRGB));
    ASSERT_TRUE(Open(dst, CMangaEngineCMS::kSlotRGB, kSystemSRGB));
    // The RGB slot is filled on both sides and takes the source's profile. The display slot is
    // empty in the source and keeps what the target had.
    dst.Copy(&src);
    EXPECT_EQ(dst.ProfileDataRGB(), ReadBytes(kSystemAdobeRGB));
    EXPECT_EQ(dst.ProfileDataDisp(), ReadBytes(kSystemSRGB));
    EXPECT_TRUE(dst.Enabled());
    EXPECT_EQ(dst.Intent(), 2);
    // The copied RGB profile and the target's own display profile make a usable pair without a
    // separate refresh here.
    EXPECT_TRUE(dst.CanTransformDisp());
}

TEST_F(Profiles, DisplayConversionMatchesTransiccInsideTheRectangleOnly) {
    const std::vector<TBpp32> colours = Colours();
    // Perceptual and, in this class's numbering, relative colorimetric.
    for (const int intent : {0, 2}) {
        cms.SetIntent(intent);
        cms.RefreshTransform();
        // One row of sample colours framed by a marked border the rectangle leaves out.
        const int n = int(colours.size());
        // With 145 colours the picture is 147 x 3, and the rectangle starts at (1, 1), 145 wide
        // and 1 high. A conversion running over its edge would change the 1, 2, 3, 4 pixels.
        CImage32 image(n + 2, 3);
        image.Fill(TBpp32{1, 2, 3, 4});
        for (int i = 0; i < n; ++i) *image.PixelAddressNC(i + 1, 1) = colours[i];
        cms.TransformAuto(&image, NRECT(1, 1, n, 1));
        // The last argument asks transicc for black point compensation, which cms has on by
        // default; the two must agree or dark colours drift apart.
        const auto want = Transicc(RGBLines(colours), kSystemSRGB, kSystemAdobeRGB, cms.IntentLCMS(), true);
        ASSERT_EQ(want.size(), colours.size());
        for (int i = 0; i < n; ++i) {
            const TBpp32 got = image.PixelGetNC(i + 1, 1);
            ExpectNear(got, want[i], "intent " + std::to_string(intent) + " colour " + std::to_string(i));
            EXPECT_EQ(got.a, colours[i].a);
        }
        for (int x = 0; x < n + 2; ++x)
            for (const int y : {0, 2}) ASSERT_EQ(image.PixelGetNC(x, y).Word(), TBpp32({1, 2, 3, 4}).Word());
        // The loop above covers the rows over and under the rectangle; this is the pixel directly
        // left of it, in the converted row itself.
        EXPECT_EQ(image.PixelGetNC(0, 1).Word(), TBpp32({1, 2, 3, 4}).Word());
    }
}

// Little CMS precalculates the CMYK side on a grid; where relative colorimetric clips colours
// outside the print gamut (saturated magentas) the grid bends the corner off by up to about 15
// levels. Everywhere else the proof is within 3 of the exact conversion.
TEST_F(Profiles, SoftProofMatchesTransiccThroughCmyk) {
    const std::vector<TBpp32> colours = Colours();
    cms.SetCMYKSoftProof(true);
    for (const int intent : {0, 2}) {
        cms.SetIntent(intent);
        cms.RefreshTransform();
        CImage32 image(int(colours.size()), 1);
        for (size_t i = 0; i < colours.size(); ++i) *image.PixelAddressNC(int(i), 0) = colours[i];
        cms.TransformAuto(&image);
        // The reference takes the proof's route in two runs, document to print and then print to
        // display, feeding the ink values of the first into the second as text.
        const auto cmyk = Transicc(RGBLines(colours), kSystemSRGB, kSystemCMYK, cms.IntentLCMS(), true);
        std::string cmykLines;
        for (const auto& row : cmyk) {
            for (const double v : row) cmykLines += std::to_string(v) + " ";
            cmykLines += "\n";
        }
        const auto want = Transicc(cmykLines, kSystemCMYK, kSystemAdobeRGB, cms.IntentLCMS(), true);
        ASSERT_EQ(want.size(), colours.size());
        size_t near = 0;
        for (size_t i = 0; i < colours.size(); ++i) {
            const TBpp32 got = image.PixelGetNC(int(i), 0);
            const std::string what = "intent " + std::to_string(intent) + " colour " + RGBLines({colours[i]});
            ASSERT_EQ(want[i].size(), 3u);
            const double off = std::max(
                {std::abs(got.r - want[i][0]), std::abs(got.g - want[i][1]), std::abs(got.b - want[i][2])});
            EXPECT_LE(off, 16) << what;
            near += off <= 3;
            EXPECT_EQ(got.a, colours[i].a);
        }
        // Integer arithmetic: 145 x 97 / 100 = 140, so at most five of the 145 colours may be off
        // by more than 3, and those still by no more than 16.
        EXPECT_GE(near, colours.size() * 97 / 100) << "intent " << intent;
    }
}

TEST_F(Profiles, ProofOfNearBlackFollowsIntentAndBlackPoint) {
    cms.SetCMYKSoftProof(true);
    // What grey 10 turns into on the display after passing through the print profile. With
    // compensation and intent 2 it stays darkest, about 20; without it the grey lands at 45, as
    // print black is lighter than the black of the screen profile.
    struct {
        int intent;
        bool blackPoint;
        int r, g, b;
    } const cases[] = {{2, true, 22, 20, 19}, {0, true, 35, 34, 34}, {2, false, 45, 45, 45}};
    for (const auto& c : cases) {
        cms.SetIntent(c.intent);
        cms.SetBlackPoint(c.blackPoint);
        // Intent and black point go into the transforms when they are built, so the refresh has to
        // follow both setters.
        cms.RefreshTransform();
        CImage32 image(1, 1);
        image.Fill(TBpp32{10, 10, 10, 255});
        cms.TransformAuto(&image);
        const TBpp32 p = image.PixelGetNC(0, 0);
        const std::string what = "intent " + std::to_string(c.intent) + (c.blackPoint ? " bpc" : "");
        EXPECT_NEAR(p.r, c.r, 2) << what;
        EXPECT_NEAR(p.g, c.g, 2) << what;
        EXPECT_NEAR(p.b, c.b, 2) << what;
    }
}

TEST_F(Profiles, AutoConversionFallsBackOrDoesNothing) {
    const TBpp32 colour{200, 40, 90, 128};
    // Converts a single pixel and returns it, so whole configurations can be compared by one word.
    auto converted = [&](CMangaEngineCMS& c) {
        CImage32 image(1, 1);
        image.Fill(colour);
        c.TransformAuto(&image);
        return image.PixelGetNC(0, 0);
    };
    // Has no print profile and no soft proof; its result is the yardstick for the fallback below.
    CMangaEngineCMS display;
    ASSERT_TRUE(Open(display, CMangaEngineCMS::kSlotRGB, kSystemSRGB));
    ASSERT_TRUE(Open(display, CMangaEngineCMS::kSlotDisp, kSystemAdobeRGB));
    display.SetEnabled(true);
    const TBpp32 plain = converted(display);
    // Makes sure the display conversion changes this colour; otherwise the comparisons with it
    // could not tell converted from untouched.
    EXPECT_NE(plain.Word(), colour.Word());

    cms.SetEnabled(false);
    EXPECT_EQ(converted(cms).Word(), colour.Word()) << "off";
    cms.SetEnabled(true);
    // Soft proof is requested but its profile is gone, so the result has to equal the plain
    // display conversion, not the original colour.
    cms.ClearProfileCMYK();
    cms.SetCMYKSoftProof(true);
    cms.RefreshTransform();
    EXPECT_EQ(converted(cms).Word(), plain.Word()) << "soft proof without a CMYK profile";

    // Without a document profile there is nothing to convert from, so the pixel stays as it was
    // even with conversion and proof on.
    CMangaEngineCMS proofOnly;
    ASSERT_TRUE(Open(proofOnly, CMangaEngineCMS::kSlotCMYK, kSystemCMYK));
    ASSERT_TRUE(Open(proofOnly, CMangaEngineCMS::kSlotDisp, kSystemAdobeRGB));
    proofOnly.SetEnabled(true);
    proofOnly.SetCMYKSoftProof(true);
    EXPECT_EQ(converted(proofOnly).Word(), colour.Word()) << "no RGB profile";
}

TEST_F(Profiles, CmykConversionWritesOnlyWhatItReportsWritten) {
    // Two pixels of three bytes, red first, give two groups of four 16-bit inks. The value 0xabcd
    // marks entries nobody has written.
    const uint8_t rgb[] = {10, 10, 10, 250, 20, 30};
    uint16_t cmyk[8];
    std::fill(std::begin(cmyk), std::end(cmyk), 0xabcd);
    EXPECT_FALSE(cms.RGB8_To_CMYK16(rgb, cmyk, 2)) << "soft proof off";
    for (const uint16_t v : cmyk) ASSERT_EQ(v, 0xabcd);

    cms.SetCMYKSoftProof(true);
    ASSERT_TRUE(cms.RGB8_To_CMYK16(rgb, cmyk, 2));
    const auto want = Transicc("10 10 10\n250 20 30\n", kSystemSRGB, kSystemCMYK, cms.IntentLCMS(), true);
    ASSERT_EQ(want.size(), 2u);
    // Dividing by 655.35 turns 0 to 65535 into the 0 to 100 percent that transicc prints; 3 levels
    // of 255 are about 1.2 percent. i / 4 is the pixel and i % 4 the ink.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(cmyk[i] / 655.35, want[i / 4][i % 4], 100.0 * 3 / 255) << i;

    // Soft proof is on here but the print profile is missing: both entry points must return false
    // and leave the output alone.
    CMangaEngineCMS noPrint;
    ASSERT_TRUE(Open(noPrint, CMangaEngineCMS::kSlotRGB, kSystemSRGB));
    ASSERT_TRUE(Open(noPrint, CMangaEngineCMS::kSlotDisp, kSystemAdobeRGB));
    noPrint.SetCMYKSoftProof(true);
    std::fill(std::begin(cmyk), std::end(cmyk), 0xabcd);
    EXPECT_FALSE(noPrint.RGB8_To_CMYK16(rgb, cmyk, 2));
    EXPECT_FALSE(noPrint.Transform(CMangaEngineCMS::kTransformCMYK, rgb, cmyk, 2));
    for (const uint16_t v : cmyk) ASSERT_EQ(v, 0xabcd);
    EXPECT_FALSE(noPrint.CanTransformCMYK());
}

} // namespace
} // namespace kiln
