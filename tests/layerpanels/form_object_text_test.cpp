// The text style dialog on a real document window with a stepped clock: typing previews only
// half a second after the last key, Cancel then leaves the layer as it was, OK records one
// step; OK follows the memo, the size warning, the size arrows and the "@" face.
#include "app/layerpanels/form_object_text.h"

#include "app/widgets/arrow_stepper.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_data.h"
#include "toolpanels/panel_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace kiln {
namespace {

CFontList FacesWithAColumnForm() {
    CFontList fonts;
    fonts.AddFont(L"Sans", {{L"Sans"}, 0});
    fonts.AddFont(L"@Sans", {{L"@Sans"}, 0});
    return fonts;
}

class FormObjectTextTest : public PanelFixture {
protected:
    FormObjectTextTest() {
        OpenDocument();
        CMangaEngine& page = document->PageRef();
        page.SetDpi(600);
        int index = 0;
        layer = page.AddLayerText(&index, false);
        layer->text.SetFont(L"Sans", 0);
        layer->text.textLines = {L"Old"};
        layer->prop.name = L"Old";
        EXPECT_TRUE(UpdateText(layer, layer->text));
        dialog.SetClock([this] { return now; });
    }
    // Runs the text layer's edit with the artist's steps done while the dialog is up.
    bool Run(const std::function<void()>& steps) {
        QTimer::singleShot(0, &dialog, [&] {
            steps();
            if (dialog.isVisible()) dialog.reject();
        });
        CMangaEngine& page = document->PageRef();
        return PopupTextLayer(page, document->Document().History(), page.ActiveIndex(), dialog);
    }
    // A key in the memo at the current time, then the timer's tick some milliseconds later.
    void Key(const char* text, uint32_t thenMs) {
        QTest::keyClicks(dialog.Memo, QString::fromLatin1(text));
        now += thenMs;
        dialog.TimerTimer();
    }
    std::string NewestLabel() {
        const TUndoData* record = document->Document().History().NextUndo();
        return record ? record->m_label : std::string();
    }

    uint32_t now = 10000;
    CFontList fonts = FacesWithAColumnForm();
    TFormObjectText dialog{host, fonts};
    CMangaLayer* layer = nullptr;
};

TEST_F(FormObjectTextTest, TypingPreviewsAfterTheWaitAndCancelPutsTheLayerBack) {
    const int height = layer->img32.Height();
    EXPECT_FALSE(Run([&] {
        dialog.Memo->moveCursor(QTextCursor::End);
        QTest::keyClick(dialog.Memo, Qt::Key_Return);
        Key("line", 300);
        EXPECT_EQ(layer->text.LineNum(), 1);
        Key("s", 300); // each key restarts the wait
        EXPECT_EQ(layer->text.LineNum(), 1);
        now += 201;
        dialog.TimerTimer();
        EXPECT_EQ(layer->text.textLines, (std::vector<std::wstring>{L"Old", L"lines"}));
        EXPECT_GT(layer->img32.Height(), height);
        dialog.BitBtnCancel->click();
    }));
    EXPECT_EQ(layer->text.textLines, (std::vector<std::wstring>{L"Old"}));
    EXPECT_EQ(layer->img32.Height(), height);
    EXPECT_EQ(NewestLabel(), "");
}

TEST_F(FormObjectTextTest, OkFollowsTheMemoAndRecordsOneStep) {
    EXPECT_TRUE(Run([&] {
        dialog.Memo->selectAll();
        QTest::keyClick(dialog.Memo, Qt::Key_Delete);
        dialog.TimerTimer();
        EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
        QTest::keyClick(dialog.Memo, Qt::Key_Return);
        dialog.TimerTimer();
        EXPECT_FALSE(dialog.BitBtnOk->isEnabled()); // only empty lines
        QTest::keyClicks(dialog.Memo, QStringLiteral("Ink"));
        dialog.TimerTimer();
        EXPECT_TRUE(dialog.BitBtnOk->isEnabled());
        dialog.BitBtnOk->click();
    }));
    EXPECT_EQ(NewestLabel(), "Edit Text");
    EXPECT_EQ(layer->prop.name, L"");
    EXPECT_EQ(layer->text.textLines, (std::vector<std::wstring>{L"", L"Ink"}));
}

TEST_F(FormObjectTextTest, SizeWarningArrowsAndTheColumnFace) {
    const int height = layer->img32.Height();
    Run([&] {
        // Typed as the window hands keys on: to the list, which passes them to its line edit.
        QComboBox* size = dialog.ComboBoxSize;
        size->lineEdit()->selectAll();
        QTest::keyClicks(size, QStringLiteral("72"));
        EXPECT_FALSE(dialog.StatusBar->currentMessage().isEmpty());
        // A typed size previews after the wait, as the arrows' does.
        now += 600;
        dialog.TimerTimer();
        EXPECT_GT(layer->img32.Height(), height);
        size->lineEdit()->selectAll();
        QTest::keyClicks(size, QStringLiteral("40"));
        EXPECT_TRUE(dialog.StatusBar->currentMessage().isEmpty());
        dialog.UpDownSize->Up->click();
        EXPECT_EQ(dialog.ComboBoxSize->currentText(), QStringLiteral("40.5"));
        dialog.UpDownCM->Down->click();
        EXPECT_EQ(dialog.ComboBoxCharMargin->currentText(), QStringLiteral("-0.5"));

        dialog.UpDownFont->Down->click(); // the next face, "@Sans"
        EXPECT_TRUE(dialog.CheckBoxColumn->isChecked());
        EXPECT_TRUE(layer->text.column); // the box previews at once
        dialog.UpDownFont->Up->click();
        EXPECT_FALSE(dialog.CheckBoxColumn->isChecked());
    });
}

} // namespace
} // namespace kiln
