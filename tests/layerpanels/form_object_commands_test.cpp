// The object panel's menu commands on a real document window, and the two placement dialogs
// they open.
#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/form_object.h"
#include "app/layerpanels/form_object_add.h"
#include "app/layerpanels/form_object_add_polygon.h"
#include "app/layerpanels/form_object_comic.h"
#include "app/layerpanels/form_object_img.h"
#include "app/layerpanels/form_object_property.h"
#include "app/layerpanels/form_object_text.h"

#include "app/toolpanels/form_resource.h"
#include "core/control/main_config.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/manga_undo_data.h"
#include "core/engine/manga_update.h"
#include "core/engine/manga_vector.h"
#include "core/filters/dither.h"
#include "core/text/language_index.h"
#include "core/view/manga_view.h"
#include "mainwindow/answering_services.h"
#include "toolpanels/panel_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace kiln {
namespace {

// Gives the tests a 400 x 300 document with an empty vector layer as the active one, and the
// object panel working on it. Commands run through the panel's menu items, and results are read
// from the layer, the undo history and the refreshes the host collected.
class FormObjectCommandsTest : public PanelFixture {
protected:
    FormObjectCommandsTest() {
        OpenDocument();
        int index = -1;
        layer = document->PageRef().AddLayerVector(&index, false);
        form = std::make_unique<TFormObject>(host, drawing);
        form->FormCreate();
        form->show();
        // Registers the panel with the host, so code that looks it up there finds this one.
        host.panels.FormObject = form.get();
    }
    // The panel is destroyed here, while the host and drawing it was built on still exist in the
    // base fixture.
    ~FormObjectCommandsTest() override { form.reset(); }

    // Opens the menu, then runs the item, OK pressed on whatever dialog it shows.
    void Run(const char* item, QDialog* dialog = nullptr) {
        // Both menus are refreshed because the item may sit in either, and its enabled state is
        // only current after that.
        form->ObjectItemClick();
        form->SelectItemClick();
        ASSERT_TRUE(form->MenuItem(item)->isEnabled()) << item;
        // Queued before the trigger, because a modal dialog holds trigger() until it closes. The
        // dialog's own event loop then delivers the accept. Items without a dialog pass null.
        if (dialog) QTimer::singleShot(0, dialog, &QDialog::accept);
        form->MenuItem(item)->trigger();
    }
    // The window was refreshed with the bits since the last look.
    bool Updated(int bits) {
        // Looks for one refresh equal to exactly these bits. A refresh that merely contains them,
        // or several that add up to them, does not count.
        const bool found = std::find(host.updates.begin(), host.updates.end(), bits) != host.updates.end();
        // Cleared whether or not it was found, so the next call sees only later refreshes.
        host.updates.clear();
        return found;
    }
    std::string NewestLabel() {
        // The record that the next undo would take back. An empty history gives an empty label.
        const TUndoData* record = document->Document().History().NextUndo();
        return record ? record->m_label : std::string();
    }

    CMangaLayer* layer = nullptr;
    std::unique_ptr<TFormObject> form;
};

TEST_F(FormObjectCommandsTest, TheAddDialogStartsAtAHundredPixelsCentredOnTheView) {
    // The Japanese layout's choice; the other languages' item list starts on its first item.
    SetSLocale(kLanguageJapanese);
    TFormObjectAdd dialog(nullptr);
    SetSLocale(kLanguageEnglish);
    EXPECT_EQ(dialog.W(), 100.0);
    EXPECT_EQ(dialog.H(), 100.0);
    // Mode 1 places the object by the view, so the coordinate fields are off. Choosing the first
    // entry below turns them on for a typed position.
    EXPECT_EQ(dialog.Mode(), 1);
    EXPECT_FALSE(dialog.EditX->isEnabled());
    EXPECT_FALSE(dialog.ComboBoxUnitY->isEnabled());
    dialog.ComboBoxPos->setCurrentIndex(0);
    EXPECT_TRUE(dialog.EditX->isEnabled());
    dialog.EditW->clear();
    // The keys pass through 2 and 25 before the width is 250. The x typed after it makes "250x",
    // which is refused, so the last good value stands.
    QTest::keyClicks(dialog.EditW, QStringLiteral("250"));
    EXPECT_EQ(dialog.W(), 250.0);
    // Not a number: the size stays what it was.
    QTest::keyClicks(dialog.EditW, QStringLiteral("x"));
    EXPECT_EQ(dialog.W(), 250.0);
}

TEST_F(FormObjectCommandsTest, TheGearDialogStartsAtFiftyPixelsHalfRoundFiveVertices) {
    TFormObjectAddPolygon dialog(drawing.control, nullptr);
    double radius = 0, ratio = 0;
    int count = 0;
    // The three results come back through the pointers and count only when GetGear returns true,
    // hence the assertion before they are read.
    ASSERT_TRUE(dialog.GetGear(&radius, &ratio, &count));
    EXPECT_EQ(radius, 50.0);
    EXPECT_EQ(ratio, 0.5);
    EXPECT_EQ(count, 5);
    dialog.TrackBarRound->setValue(30);
    EXPECT_EQ(dialog.LabelRoundValue->text(), QStringLiteral("30%"));
}

TEST_F(FormObjectCommandsTest, ARectangleAtTheCanvasCentreThenDeletedEachOneStep) {
    // The third entry centres on the canvas, not on the view, so the expected corner does not
    // depend on zoom or scrolling.
    form->AddDialog().ComboBoxPos->setCurrentIndex(2);
    Run("ObjectAddRectItem", &form->AddDialog());
    ASSERT_EQ(layer->vectors.count(), 1);
    const CMangaVector* rect = layer->vectors.get(0);
    EXPECT_EQ(rect->m_prop.m_type, VectorRect);
    // A 400 x 300 page: the box's corner at 200 - 50, 150 - 50.
    EXPECT_EQ(rect->m_box.x, 150);
    EXPECT_EQ(rect->m_box.y, 100);
    EXPECT_EQ(rect->m_box.width, 100);
    EXPECT_EQ(NewestLabel(), "Add (Rect)");
    EXPECT_TRUE(Updated(0x8091));

    // Nothing is selected by hand: the rectangle just added is already the one that Delete works
    // on.
    Run("ObjectDeleteItem");
    EXPECT_EQ(layer->vectors.count(), 0);
    EXPECT_EQ(NewestLabel(), "Vector (Delete)");
    EXPECT_TRUE(Updated(0x8081));
}

TEST_F(FormObjectCommandsTest, ACancelledDialogAddsNothing) {
    // Run would press OK, so the items are triggered directly here, each with a reject queued
    // first to end its dialog.
    QTimer::singleShot(0, &form->AddDialog(), &QDialog::reject);
    form->ObjectItemClick();
    form->MenuItem("ObjectAddEllipseItem")->trigger();
    QTimer::singleShot(0, &form->PolygonDialog(), &QDialog::reject);
    form->MenuItem("ObjectAddPolygonItem")->trigger();
    EXPECT_EQ(layer->vectors.count(), 0);
    EXPECT_FALSE(document->Document().History().CanUndo());
}

TEST_F(FormObjectCommandsTest, FlipsAcrossThePageRecordTheirOwnLabels) {
    struct Case {
        const char* item;
        const char* label;
        // The expected corner after the flip. Mirrored, x becomes 400 - 20 - 40 = 340 and y stays.
        // Upside down, y becomes 300 - 20 - 30 = 250 and x stays.
        int x, y;
    };
    // A 40 x 30 box at (20, 20) on the 400 x 300 page.
    for (const Case& c : {Case{"ObjectMirrorItem", "Vector Mirror", 340, 20},
                          Case{"ObjectUpsideItem", "Vector UpsideDown", 20, 250}}) {
        SCOPED_TRACE(c.item);
        CMangaVector* rect = document->PageRef().AddVector(layer, 0);
        rect->SetRect(20, 20, 40, 30);
        Run(c.item);
        EXPECT_EQ(NewestLabel(), c.label);
        EXPECT_EQ(rect->m_box.x, c.x);
        EXPECT_EQ(rect->m_box.y, c.y);
        EXPECT_TRUE(Updated(0xA20 | muUndoList));
        document->UndoRedoAct(UndoStep);
        // The layer is fetched from the page again after the undo, since a pointer from before it
        // may no longer be the page's layer.
        layer = document->PageRef().ActiveLayer();
        EXPECT_EQ(layer->vectors.get(0)->m_box.x, 20);
        EXPECT_EQ(layer->vectors.get(0)->m_box.y, 20);
        // Erased directly on the layer, so the second case starts with an empty one and its
        // rectangle is again at index 0.
        layer->vectors.erase(0);
    }
}

// While the next modal dialog is up, each named box is typed over, then OK is pressed.
void AnswerNextDialog(std::vector<std::pair<const char*, QString>> typed) {
    // The texts are captured by value, because this function returns long before the dialog is up
    // and the lambda runs.
    QTimer::singleShot(0, [typed] {
        // These dialogs are made inside the command, so the test has no pointer to them and finds
        // them as the active modal widget.
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal);
        for (const auto& [name, text] : typed) {
            auto* edit = modal->findChild<QLineEdit*>(name);
            ASSERT_TRUE(edit) << name;
            // Selecting the old text first makes the typed one replace it rather than follow it.
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        modal->findChild<QPushButton*>("BitBtnOk")->click();
    });
}

TEST_F(FormObjectCommandsTest, MoveAndStretchApplyTheirDialogsNumbersAsOneStepEach) {
    CMangaVector* rect = document->PageRef().AddVector(layer, 0);
    rect->SetRect(20, 20, 40, 30);
    AnswerNextDialog({{"EditX", QStringLiteral("10")}, {"EditY", QStringLiteral("-5")}});
    Run("ObjectMoveItem");
    // 20 + 10 = 30 across and 20 - 5 = 15 down: a negative number moves up.
    EXPECT_EQ(rect->m_box.x, 30);
    EXPECT_EQ(rect->m_box.y, 15);
    EXPECT_TRUE(Updated(0xA20 | muUndoList));
    document->UndoRedoAct(UndoStep);
    // The undo may have put another object in place of the old one, so the pointer is read again
    // from the page.
    rect = document->PageRef().ActiveLayer()->vectors.get(0);
    EXPECT_EQ(rect->m_box.x, 20);

    // Scaled about the page origin (the proportions kept, X typed is Y too), then about the
    // box's own corner.
    AnswerNextDialog({{"EditX", QStringLiteral("200")}});
    Run("ObjectStretchItem");
    rect = document->PageRef().ActiveLayer()->vectors.get(0);
    // At 200% about the origin the corner doubles along with the size: 20 to 40, 40 wide to 80, 30
    // high to 60. The fixed stretch below keeps the corner at 40 and halves only the width, 80 to
    // 40.
    EXPECT_EQ(rect->m_box.x, 40);
    EXPECT_EQ(rect->m_box.width, 80);
    EXPECT_EQ(rect->m_box.y, 40);
    EXPECT_EQ(rect->m_box.height, 60);
    EXPECT_EQ(NewestLabel(), "Transform Vector");
    EXPECT_TRUE(Updated(0x8A0 | muUndoList));
    AnswerNextDialog({{"EditX", QStringLiteral("50")}});
    Run("ObjectStretchFixedItem");
    EXPECT_EQ(rect->m_box.x, 40);
    EXPECT_EQ(rect->m_box.width, 40);

    // A percentage that is no number changes and records nothing.
    const TUndoData* newest = document->Document().History().NextUndo();
    AnswerNextDialog({{"EditX", QStringLiteral("abc")}});
    Run("ObjectStretchItem");
    // The same record still on top shows that nothing was recorded; a label alone could not tell
    // two stretches apart.
    EXPECT_EQ(document->Document().History().NextUndo(), newest);
    EXPECT_EQ(rect->m_box.width, 40);
}

TEST_F(FormObjectCommandsTest, AGearLandsAtTheViewCentreAndConvertsToAFrame) {
    Run("ObjectAddPolygonItem", &form->PolygonDialog());
    ASSERT_EQ(layer->vectors.count(), 1);
    EXPECT_EQ(NewestLabel(), "Add (Polygon)");
    EXPECT_TRUE(Updated(0x88A0));
    // The gear just added is still the active object, so the conversion needs no selection first.
    Run("ObjectConvertFrameItem");
    EXPECT_EQ(layer->vectors.get(0)->m_prop.m_type, VectorFrame);
    EXPECT_EQ(NewestLabel(), "Vector Convert");
    // Reopening the menu recomputes the items for the new type: a frame can go back to a polygon
    // but not to a rectangular frame.
    form->ObjectItemClick();
    EXPECT_FALSE(form->MenuItem("ObjectConvertFrameRectItem")->isEnabled());
    EXPECT_TRUE(form->MenuItem("ObjectConvertPolygonItem")->isEnabled());
}

TEST_F(FormObjectCommandsTest, DuplicateAndSelectAllFromTheMenus) {
    form->AddDialog().ComboBoxPos->setCurrentIndex(2);
    Run("ObjectAddFrameRectItem", &form->AddDialog());
    Run("ObjectCopyItem");
    ASSERT_EQ(layer->vectors.count(), 2);
    // The copy goes behind the original at index 1 and becomes the active object.
    EXPECT_EQ(layer->vectors.active(), 1);
    EXPECT_EQ(NewestLabel(), "Vector (Copy)");
    Run("SelectAllItem");
    EXPECT_EQ(layer->vectors.selected_count(), 2);
    // With everything already selected the item has nothing to do, which shows only after the menu
    // is opened again.
    form->SelectItemClick();
    EXPECT_FALSE(form->MenuItem("SelectAllItem")->isEnabled());
    Run("ObjectCenterItem");
    EXPECT_TRUE(Updated(0xA20 | muUndoList));
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

// The property round trip: a rectangle of the page, edited in its dialog.
class ObjectPopupTest : public FormObjectCommandsTest {
protected:
    // The rectangle sits at index 0 with known values, and messages go to services instead of a
    // real box that would wait for a click.
    ObjectPopupTest() {
        NSetSystemServices(&services);
        rect = document->PageRef().AddVector(layer, 0);
        rect->SetRect(20, 20, 40, 30);
        rect->m_prop.m_color = Bpp32(0xFF000000);
    }
    // Runs before services is destroyed, so the global pointer never refers to a dead object.
    ~ObjectPopupTest() override { NSetSystemServices(nullptr); }

    // Pops the dialog up for the object at index; while it is up, act runs, then OK or Cancel.
    void Popup(int index, const std::function<void(TFormObjectProperty&)>& act, bool ok) {
        // The lambda keeps its own copy of act and runs inside the dialog's event loop. The
        // panel's PropertyDialog() is the same dialog that PopupProp shows, so act can work on it
        // directly.
        QTimer::singleShot(0, [this, act, ok] {
            TFormObjectProperty& dialog = form->PropertyDialog();
            act(dialog);
            ok ? dialog.accept() : dialog.reject();
        });
        form->PopupProp(index);
    }

    CAnsweringServices services;
    CMangaVector* rect = nullptr;
};

TEST_F(ObjectPopupTest, ACancelledChangeIsPutBackAndOKIsOneStepThatUndoes) {
    Popup(
        0, [](TFormObjectProperty& dialog) { dialog.TrackBarAlpha->setValue(130); }, false);
    // The slider had already changed the object, so Cancel has to write the old alpha back, and
    // without a record.
    EXPECT_EQ(rect->m_prop.m_alpha, 255);
    EXPECT_FALSE(document->Document().History().CanUndo());

    Popup(
        0,
        [this](TFormObjectProperty& dialog) {
            dialog.TrackBarAlpha->setValue(130);
            // The canvas already shows it while the dialog is up.
            EXPECT_EQ(rect->m_prop.m_alpha, 130);
            // 130 of 255 is 50.98 percent, rounded to 51.
            EXPECT_EQ(dialog.LabelAlpha->text(), QStringLiteral("51%"));
            dialog.EditName->setText(QStringLiteral("Box"));
        },
        true);
    EXPECT_EQ(rect->m_prop.m_alpha, 130);
    EXPECT_EQ(rect->m_prop.m_name, L"Box");
    EXPECT_EQ(NewestLabel(), "Vector Property");
    // The new alpha and the new name share one revision, and the cancelled round before them added
    // none.
    EXPECT_EQ(document->Document().History().m_revision, 1u);
    document->UndoRedoAct(UndoStep);
    EXPECT_EQ(layer->vectors.get(0)->m_prop.m_alpha, 255);
}

TEST_F(ObjectPopupTest, ARectangleHasNoLineWidthAndAntiAliasesOnlyWhenRound) {
    Popup(
        0,
        [](TFormObjectProperty& dialog) {
            EXPECT_FALSE(dialog.CheckBoxAA->isEnabled());
            EXPECT_FALSE(dialog.EditLineWidth->isEnabled());
            EXPECT_TRUE(dialog.ComboBoxFillRound->isEnabled());
            // click() toggles the box as a user would, so the dialog's handler runs and updates
            // the smoothing box beside it.
            dialog.CheckBoxRound->click();
            EXPECT_TRUE(dialog.CheckBoxAA->isEnabled());
        },
        true);
    EXPECT_TRUE(rect->m_prop.m_round);
}

TEST_F(ObjectPopupTest, AnObjectOffTheCanvasIsCentredFirstUnlessSeveralAreSelected) {
    CMangaView& view = document->View();
    // Zoomed in near the bottom right corner of the page, the rectangle in the top left is out of
    // sight. The assertion below makes sure of that before the test relies on it.
    view.SetZoom(4.0);
    view.SetViewCenter(380, 280);
    document->FormResize();
    const auto centred = [&view] {
        double cx = 0, cy = 0;
        // (40, 35) is the rectangle's centre: 20 + 40 / 2 and 20 + 30 / 2.
        view.ImageToClient(40, 35, &cx, &cy);
        return cx >= 0 && cx < view.ClientWidth() && cy >= 0 && cy < view.ClientHeight();
    };
    ASSERT_FALSE(centred());
    CMangaVector* other = document->PageRef().AddVector(layer, 1);
    other->SetRect(300, 200, 10, 10);
    // With two objects selected the view must stay where it is. Unselecting the second one below
    // leaves a single object, and then the view moves to it.
    layer->vectors.set_selected(0, true);
    Popup(
        0, [](TFormObjectProperty&) {}, false);
    EXPECT_FALSE(centred());
    layer->vectors.set_selected(1, false);
    layer->vectors.set_active(0);
    Popup(
        0, [](TFormObjectProperty&) {}, false);
    EXPECT_TRUE(centred());
}

TEST_F(ObjectPopupTest, ALockedLayerOnlySaysSoAndNoObjectOpensNothing) {
    layer->prop.locked = true;
    form->PopupProp(0);
    // One message and no dialog: PopupProp returned by itself although nothing was queued to close
    // one.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], L"Cannot edit because the layer is locked");
    layer->prop.locked = false;
    // Neither opens a dialog, which would wait here for an answer that never comes.
    form->PopupProp(-1);
    form->PopupProp(5);
    // Still the message from the locked layer; a missing index is passed over without a word.
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_FALSE(document->Document().History().CanUndo());
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

TEST_F(FormObjectCommandsTest, AComicGuideFromATemplateThenRenamedInItsDialog) {
    TFormObjectComic& dialog = form->ComicDialog();
    QTimer::singleShot(0, [&dialog] {
        EXPECT_EQ(dialog.EditName->text(), QStringLiteral("Custom"));
        // Setting the index from code does not emit activated, the signal for a user's choice, so
        // it is emitted directly to fill the fields from the template.
        dialog.ComboBoxTemplate->activated(1);
        EXPECT_EQ(dialog.EditFinishW->text(), QStringLiteral("18.2"));
        EXPECT_FALSE(dialog.UpDownOpen->isEnabled());
        dialog.accept();
    });
    Run("ObjectAddComicItem");
    ASSERT_EQ(layer->vectors.count(), 1);
    CMangaVector* guide = layer->vectors.get(0);
    EXPECT_EQ(guide->m_prop.m_type, VectorComic);
    EXPECT_EQ(guide->m_prop.m_comic.m_outerHeight, 25.7);
    EXPECT_EQ(NewestLabel(), "Vector (Add Template)");
    form->ObjectItemClick();
    // With a guide in place a second one cannot be added, so the item goes off.
    EXPECT_FALSE(form->MenuItem("ObjectAddComicItem")->isEnabled());

    QTimer::singleShot(0, [&dialog] {
        // The dialog reopens with the guide's own measurements and no template chosen; the
        // template only filled the fields once.
        EXPECT_EQ(dialog.ComboBoxTemplate->currentIndex(), -1);
        EXPECT_EQ(dialog.EditInnerW->text(), QStringLiteral("15.00"));
        dialog.EditName->setText(QStringLiteral("Page"));
        dialog.accept();
    });
    Run("ObjectPropertyItem");
    EXPECT_EQ(guide->m_prop.m_name, L"Page");
    EXPECT_EQ(NewestLabel(), "Comic Template");
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

TEST_F(ObjectPopupTest, APicturesOpacityConfirmedIsOneStepThatUndoesToTheOldOne) {
    CImage32 picture(30, 20);
    CMangaVector* image = document->PageRef().AddVector(layer, 1);
    ASSERT_TRUE(image->SetImg32(&picture, VectorImage));
    // A value other than the usual 255, so the undo at the end has to bring back the object's own
    // old opacity and not a default.
    image->m_prop.m_alpha = 200;
    TFormObjectImg& dialog = form->ImageDialog();
    QTimer::singleShot(0, [&dialog, image] {
        EXPECT_EQ(dialog.StatusBar->text(), QStringLiteral("30 * 20 (32bpp)"));
        dialog.TrackBarAlpha->setValue(130);
        EXPECT_EQ(dialog.LabelAlpha->text(), QStringLiteral("51%"));
        // Moving the slider updates only the label; the canvas follows when it is let go. setValue
        // does not emit that signal, so the test does.
        dialog.TrackBarAlpha->sliderReleased();
        // The release shows it on the canvas at once.
        EXPECT_EQ(image->m_prop.m_alpha, 130);
        dialog.accept();
    });
    form->PopupProp(1);
    EXPECT_EQ(image->m_prop.m_alpha, 130);
    EXPECT_EQ(NewestLabel(), "Vector Property");
    document->UndoRedoAct(UndoStep);
    EXPECT_EQ(layer->vectors.get(1)->m_prop.m_alpha, 200);
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

// The dialog up when a double click at the height y of an 8-bit layer's information ran; empty
// when none came up.
class LayerInformationTest : public FormObjectCommandsTest {
protected:
    // The 8-bit layer goes on top of the fixture's vector layer and becomes the one shown.
    // FormResize then lays the panel out again for its information rows.
    LayerInformationTest() : layers(host, pictures, drawing) {
        layers.FormCreate();
        host.panels.FormLayer = &layers;
        int index = 0;
        document->PageRef().AddLayer8(&index, false, 0);
        form->FormResize();
    }
    // The layer panel dies with this class, before the host in the base fixture, so the host's
    // pointer to it is taken away first.
    ~LayerInformationTest() override { host.panels.FormLayer = nullptr; }
    QString DialogAt(int y) {
        // PopupProp is given no position, so the panel has to learn the row from a mouse move sent
        // beforehand. The height counts from the top of the panel's view area.
        const QPointF at(60, form->ViewTop() + y);
        QMouseEvent move(QEvent::MouseMove, at, form->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(form.get(), &move);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                // Closing the dialog is what lets PopupProp below return.
                modal->close();
            }
        });
        form->PopupProp(-1);
        // When no dialog came up, the queued lambda has not run yet. It is run here, while the
        // local it refers to is still alive, and leaves the name empty.
        QApplication::processEvents();
        return shown;
    }

    TFormResource pictures;
    TFormLayer layers;
};

TEST_F(LayerInformationTest, TheToneRowOfAnEightBitLayerOpensItsHalftoneDialog) {
    EXPECT_EQ(DialogAt(100), QStringLiteral("FormLayerHalftone"));
    // The upper row belongs to the levels, and without an opener set it does nothing.
    EXPECT_EQ(DialogAt(30), QString());
    EXPECT_FALSE(document->Document().History().CanUndo());
}

TEST_F(LayerInformationTest, TheTopRowsOpenTheLevelsOrOnAOneBitLayerTheOutputRule) {
    std::vector<int> levels;
    // Takes the place of the levels window and notes which histogram was asked for. It shows no
    // dialog, so DialogAt returns an empty name for these rows.
    form->SetLevelsOpener([&levels](int histogram) { levels.push_back(histogram); });
    EXPECT_EQ(DialogAt(30), QString());
    int index = 0;
    document->PageRef().AddLayer32(&index, false, false);
    form->FormResize();
    EXPECT_EQ(DialogAt(100), QString());
    // The upper row asked for histogram 0, and the row at 100, which opens the halftone dialog on
    // an 8-bit layer, asked for 1 on the 32-bit one.
    EXPECT_EQ(levels, (std::vector<int>{0, 1}));

    document->PageRef().AddLayer1(&index, false);
    form->FormResize();
    EXPECT_EQ(DialogAt(30), QStringLiteral("FormDither"));
    EXPECT_EQ(levels.size(), 2u);

    // Its OK sets the program-wide rule: a whole line count is taken, anything else keeps it.
    auto* rule = dynamic_cast<CDither*>(AM()->System()->dither.get());
    ASSERT_TRUE(rule);
    // The order matters: 40 is set by the first case, and the two refused inputs after it have to
    // leave that 40 in place.
    for (const auto& [typed, lines] : {std::pair{"40", 40}, std::pair{"abc", 40}, std::pair{"0", 40}}) {
        QTimer::singleShot(0, [typed] {
            auto* modal = QApplication::activeModalWidget();
            modal->findChild<QComboBox*>("ComboBoxStyle")->setCurrentIndex(0);
            modal->findChild<QComboBox*>("ComboBoxHalftoneLine")->setEditText(QString::fromLatin1(typed));
            modal->findChild<QPushButton*>("BitBtnOk")->click();
        });
        form->PopupDither();
        EXPECT_EQ(rule->Type(), DitherHalftone);
        EXPECT_EQ(rule->Lines(), lines) << typed;
    }
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

// Texts typed and restyled in the main window's text dialog, reached from the panel's menus.
class ObjectTextMenuTest : public FormObjectCommandsTest {
protected:
    ObjectTextMenuTest() {
        // The only font in the list, so the recent font recorded later can be no other.
        fonts.AddFont(L"Sans", {{L"Sans"}, 0});
        form->SetTextDialog(&dialog);
    }
    // Runs the item; while the dialog is up, act runs, then OK.
    void RunText(const char* item, const std::function<void()>& act) {
        QTimer::singleShot(0, [this, act] {
            act();
            // The dialog brings its OK button up to date on a timer. Calling the tick by hand
            // saves waiting for it, and OK is then pressed through the button, which has to be
            // enabled.
            dialog.TimerTimer();
            ASSERT_TRUE(dialog.BitBtnOk->isEnabled());
            dialog.BitBtnOk->click();
        });
        Run(item);
    }

    CFontList fonts;
    // Declared after fonts, which it is built on, so the list outlives the dialog.
    TFormObjectText dialog{host, fonts};
};

TEST_F(ObjectTextMenuTest, ATextTypedAtTheViewCentreThenTwoRestyledTogether) {
    double cx = 0, cy = 0;
    document->View().GetViewCenter(&cx, &cy);
    RunText("ObjectAddTextItem", [this] {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Text Object"));
        EXPECT_TRUE(dialog.Memo->isVisible());
        dialog.Memo->setPlainText(QStringLiteral("Hello\nWorld"));
    });
    ASSERT_EQ(layer->vectors.count(), 1);
    const CMangaVector* text = layer->vectors.get(0);
    EXPECT_EQ(text->m_prop.m_type, VectorText);
    // The object is named after the first line of its text.
    EXPECT_EQ(text->m_prop.m_name, L"Hello");
    // The view centre is a fractional position, and the object takes it with the fraction cut off.
    EXPECT_EQ(text->OfsX(), int(cx));
    EXPECT_EQ(text->OfsY(), int(cy));
    EXPECT_EQ(NewestLabel(), "Vector (Add Text)");
    EXPECT_EQ(host.DocHost().window.Config().RecentFont[0], L"Sans");

    RunText("ObjectAddTextItem", [this] { dialog.Memo->setPlainText(QStringLiteral("Second")); });
    ASSERT_EQ(layer->vectors.count(), 2);
    // Both texts are selected, so the property item edits them as a group: with no memo and no
    // preview, only the style can change.
    for (int i = 0; i < 2; ++i) layer->vectors.set_selected(i, true);
    const uint64_t revision = document->Document().History().m_revision;
    RunText("ObjectPropertyItem", [this] {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Text Objects"));
        EXPECT_FALSE(dialog.Memo->isVisible());
        EXPECT_FALSE(dialog.CheckBoxPreview->isEnabled());
        dialog.CheckBoxBold->click();
    });
    // One revision for two objects, so a single undo takes the bold off both.
    EXPECT_EQ(document->Document().History().m_revision, revision + 1);
    EXPECT_EQ(NewestLabel(), "Vector Property");
    // Each text keeps its own lines, so the hidden memo was not written back to the objects.
    EXPECT_EQ(layer->vectors.get(0)->m_text.textLines, (std::vector<std::wstring>{L"Hello", L"World"}));
    EXPECT_EQ(layer->vectors.get(1)->m_text.textLines, std::vector<std::wstring>{L"Second"});
    EXPECT_TRUE(layer->vectors.get(0)->m_text.bold);
    EXPECT_TRUE(layer->vectors.get(1)->m_text.bold);
    // A caller that sets no title finds the dialog's own again.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Text Object"));
}

} // namespace
} // namespace kiln
