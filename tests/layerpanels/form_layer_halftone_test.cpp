// The halftone dialog on a real document window: typing previews on the layer at once, the
// check box turns the tone and the combos off, and Cancel or OK finish as the command says.
#include "app/layerpanels/form_layer_halftone.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_data.h"
#include "toolpanels/panel_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace kiln {
namespace {

class FormLayerHalftoneTest : public PanelFixture {
protected:
    FormLayerHalftoneTest() {
        OpenDocument();
        int index = 0;
        layer = document->PageRef().AddLayer8(&index, false, 0);
        layer->img8.Fill(Bpp8(96));
        layer->SetHalftone(HalftoneCircle, 60, true);
        layer->UpdateHalftone();
    }
    // Runs the command with the artist's steps done while the dialog is up.
    int Run(const std::function<void()>& steps) {
        QTimer::singleShot(0, &dialog, [&] {
            steps();
            if (dialog.isVisible()) dialog.reject();
        });
        CMangaEngine& page = document->PageRef();
        return PopupLayerHalftone(page, document->Document().History(), page.ActiveIndex(), dialog);
    }
    void TypeLines(const char* text) {
        dialog.ComboBoxHalftoneLine->lineEdit()->selectAll();
        // To the list, as the window hands keys on; it passes them to its line edit.
        QTest::keyClicks(dialog.ComboBoxHalftoneLine, QString::fromLatin1(text));
    }
    std::string NewestLabel() {
        const TUndoData* record = document->Document().History().NextUndo();
        return record ? record->m_label : std::string();
    }

    CMangaLayer* layer = nullptr;
    TFormLayerHalftone dialog{host};
};

TEST_F(FormLayerHalftoneTest, TypingPreviewsAndCancelPutsTheToneBack) {
    EXPECT_EQ(Run([&] {
                  EXPECT_EQ(dialog.ComboBoxHalftoneLine->currentText(), QStringLiteral("60"));
                  EXPECT_TRUE(dialog.ComboBoxHalftoneType->isEnabled());
                  TypeLines("4");
                  EXPECT_EQ(layer->prop.halftoneLine, 5);
                  TypeLines("abc");
                  EXPECT_EQ(layer->prop.halftoneLine, 5);
                  TypeLines("30");
                  QTest::mouseClick(dialog.CheckBoxHalftone, Qt::LeftButton);
                  EXPECT_EQ(layer->prop.halftoneType, HalftoneNone);
                  EXPECT_FALSE(dialog.ComboBoxHalftoneLine->isEnabled());
                  EXPECT_FALSE(dialog.ComboBoxHalftoneType->isEnabled());
                  dialog.BitBtnCancel->click();
              }),
              0);
    EXPECT_EQ(layer->prop.halftoneType, HalftoneCircle);
    EXPECT_EQ(layer->prop.halftoneLine, 60);
    EXPECT_EQ(NewestLabel(), "");
}

TEST_F(FormLayerHalftoneTest, OkWithNewLinesIsOneStep) {
    EXPECT_EQ(Run([&] {
                  TypeLines("50");
                  dialog.BitBtnOk->click();
              }),
              0x2A0);
    EXPECT_EQ(layer->prop.halftoneLine, 50);
    EXPECT_EQ(NewestLabel(), "Layer Property (Halftone)");
}

} // namespace
} // namespace kiln
