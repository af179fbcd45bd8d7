// The halftone dialog on a real document window: typing previews on the layer at once, the
// check box turns the tone and the combos off, and Cancel or OK finish as the command says.
#include "app/layerpanels/form_layer_halftone.h"

#include "app/docwindow/doc_canvas.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_data.h"
#include "toolpanels/panel_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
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
    QImage Canvas() { return document->Canvas()->grab().toImage(); }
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

// While the dialog is open the canvas shows the chosen tone as OK leaves it: a first tone on a
// plain layer, and a switch from dots to rows.
TEST_F(FormLayerHalftoneTest, TheCanvasShowsTheToneAsOkLeavesIt) {
    struct Case {
        const char* what;
        THalftoneType before;
        std::function<void(TFormLayerHalftone&)> choose;
    };
    const Case cases[] = {
        {"a first tone", HalftoneNone,
         [](TFormLayerHalftone& d) { QTest::mouseClick(d.CheckBoxHalftone, Qt::LeftButton); }},
        {"dots to rows", HalftoneCircle,
         [](TFormLayerHalftone& d) { QTest::keyClick(d.ComboBoxHalftoneType, Qt::Key_Down); }},
    };
    for (const Case& c : cases) {
        layer->SetHalftone(c.before, 60, true);
        layer->UpdateHalftone();
        document->FormResize();
        const QImage before = Canvas();
        QImage previewed;
        Run([&] {
            c.choose(dialog);
            previewed = Canvas();
            dialog.BitBtnOk->click();
        });
        document->FormResize();
        EXPECT_NE(previewed, before) << c.what;
        EXPECT_EQ(previewed, Canvas()) << c.what;
    }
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
