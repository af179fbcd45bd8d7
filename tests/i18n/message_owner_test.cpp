/*
 * Checks that a message table wrapped in a class gives the same text as a wide string and as a
 * QString, and that a wrapper made with Fill puts the parameters into its QString texts. Language
 * and parameters are process-wide and have to be set before a text is asked for, so the fixture
 * resets both around each test.
 */
#include "app/i18n/message_owner.h"

#include "core/text/language_index.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using LayerPanel = MessageTableOwner<LayerStr, MarkerFill::Fill>;
using TextureNameDialog = MessageTableOwner<TextureNameStr, MarkerFill::Fill>;
using MainWindow = MessageTableOwner<MainStr>;
using LayerTableKeepingMarkers = MessageTableOwner<LayerStr>;

class MessageOwnerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        SetSLocale(kLanguageJapanese);
        for (int n = 0; n < 3; ++n) SParam(n, L"");
    }
};

TEST_F(MessageOwnerTest, NStrHoldsTheSameCharactersAsStr) {
    for (int language : {kLanguageJapanese, kLanguageEnglish, kLanguageChinese}) {
        SetSLocale(language);
        for (int id : {6, 40, 47, 63})
            EXPECT_EQ(MainWindow::NStr(id).toStdWString(), MainWindow::Str(id)) << id;
        EXPECT_EQ(TextureNameDialog::NStr(1).toStdWString(), TextureNameDialog::Str(1));
    }
}

TEST_F(MessageOwnerTest, LayerPanelFillsTheLayerName) {
    SetSLocale(kLanguageEnglish);
    SParam(0, L"Ink");
    // Only NStr of the filling wrapper replaces %0. Str gives the stored text, and so does NStr of
    // the wrapper without Fill.
    EXPECT_EQ(LayerPanel::NStr(0), QStringLiteral("Convert Ink to 1bpp layer?"));
    EXPECT_EQ(LayerPanel::Str(0), L"Convert %0 to 1bpp layer?");
    EXPECT_EQ(LayerTableKeepingMarkers::NStr(0), QStringLiteral("Convert %0 to 1bpp layer?"));
    // Texts without a marker are untouched by whatever the parameters hold.
    EXPECT_EQ(LayerPanel::NStr(7), QStringLiteral("Proceed to delete the layer?"));
    SetSLocale(kLanguageChinese);
    // Parameter 0 still holds Ink, since a change of language leaves the parameters alone.
    EXPECT_EQ(LayerPanel::NStr(6), QString::fromUtf8("确定要将网点应用到 Ink 吗?"));

    SetSLocale(kLanguageEnglish);
    SParam(0, L"");
    EXPECT_EQ(LayerPanel::NStr(0), QStringLiteral("Convert  to 1bpp layer?"));
    // A layer whose name holds a marker keeps its name in the question.
    SParam(0, L"50%0 grey");
    // The inserted name is not searched again, or its own %0 would be replaced too.
    EXPECT_EQ(LayerPanel::NStr(4), QStringLiteral("Opacify the transparent area of 50%0 grey?"));
}

TEST_F(MessageOwnerTest, SSGivesTheCatalogueText) {
    SetSLocale(kLanguageChinese);
    EXPECT_EQ(SS(MsgLayer), QString::fromUtf8("图层"));
    SetSLocale(kLanguageJapanese);
    SParam(0, L"背景");
    EXPECT_EQ(SS(MsgCopyOf), QString::fromUtf8("背景のコピー"));
}

} // namespace
} // namespace kiln
