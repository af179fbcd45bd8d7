// Every value box the artist types a number into, typed as a window hands the keys on: to the
// focused combo box or spin box, which passes them to its inner line edit itself. Each typed
// value is previewed after its dialog's wait, and the preview is what OK then makes. The boxes
// live in the layer panels' dialogs and in the filter dialogs; this program links both.
#include "app/filterdialogs/effect_line_parallel_dialog.h"
#include "app/layerpanels/form_layer_halftone.h"
#include "app/layerpanels/form_object_text.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view_filter.h"
#include "toolpanels/panel_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

class TypedValuesTest : public PanelFixture {
public:
    TypedValuesTest() {
        OpenDocument();
        Page().SetDpi(600);
    }
    ~TypedValuesTest() override { parallel.reset(); }

    CMangaEngine& Page() { return document->PageRef(); }
    CMangaLayer& Layer() { return *Page().ActiveLayer(); }

    // The artist's keys, as the window delivers them: to the box that has the focus.
    static void TypeInto(QWidget* box, const char* text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(text));
    }

    // A text layer of two lines, so that leading shows, and the style dialog over it.
    void OpenText(const std::function<void()>& steps) {
        int index = 0;
        CMangaLayer* layer = Page().AddLayerText(&index, false);
        layer->text.SetFont(L"Sans", 0);
        layer->text.textLines = {L"Ink", L"Pen"};
        layer->prop.name = L"Ink";
        ASSERT_TRUE(UpdateText(layer, layer->text));
        text.SetClock([this] { return now; });
        QTimer::singleShot(0, &text, [&] {
            steps();
            text.BitBtnOk->click();
        });
        ASSERT_TRUE(PopupTextLayer(Page(), document->Document().History(), Page().ActiveIndex(), text));
    }
    void TextWait() {
        now += 600;
        text.TimerTimer();
    }
    std::string TextShows() {
        const CTextBalloon& style = Layer().text;
        return "size " + std::to_string(style.cs) + " spacing " + std::to_string(style.cm) + "/" +
               std::to_string(style.lm) + " rotation " + std::to_string(style.rotRad) + " image " +
               std::to_string(Layer().img32.Width()) + "x" + std::to_string(Layer().img32.Height()) +
               " status '" + text.StatusBar->currentMessage().toStdString() + "'";
    }

    // The parallel lines on a new 32-bit layer, drawn without anti-aliasing so that the preview
    // at zoom 1 shows the very pixels OK puts in.
    void OpenParallel(const std::function<void()>& steps) {
        int index = 0;
        Page().AddLayer32(&index, false, false);
        parallel = std::make_unique<TFormFilterRyusen>(document->Document(), host, host.drawing.control);
        parallel->SetClock([this] { return now; });
        parallel->CheckBoxAADraw->setChecked(false);
        QTimer::singleShot(0, parallel.get(), [&] {
            steps();
            parallel->BitBtnOk->click();
        });
        FilterRyusenExecute(document->Document(), host, nullptr, host.drawing.control);
    }
    void ParallelWait() {
        for (int t = 0; t < 900; t += 100) {
            now += 100;
            parallel->TimerTimer();
        }
    }
    // Where the work image (during the dialog) or the layer (after it) holds ink, in short.
    std::string ParallelShows(bool previewing) {
        const CImageTile32& work = document->ViewFilter().work32;
        std::string inked;
        for (int y = 0; y < Page().height; ++y)
            for (int x = 0; x < Page().width; ++x)
                inked += (previewing ? work.PixelGet(x, y).a : Layer().img32.PixelGet(x, y).a) ? '#' : '.';
        return std::to_string(std::count(inked.begin(), inked.end(), '#')) + " inked pixels, pattern " +
               std::to_string(std::hash<std::string>{}(inked));
    }

    // The halftone dialog over a grey 8-bit layer toned at 60 lines.
    void OpenHalftone(const std::function<void()>& steps) {
        int index = 0;
        CMangaLayer* layer = Page().AddLayer8(&index, false, 0);
        layer->img8.Fill(Bpp8(96));
        layer->SetHalftone(HalftoneCircle, 60, true);
        layer->UpdateHalftone();
        QTimer::singleShot(0, &halftone, [&] {
            steps();
            halftone.BitBtnOk->click();
        });
        PopupLayerHalftone(Page(), document->Document().History(), Page().ActiveIndex(), halftone);
    }
    std::string HalftoneShows() {
        return "tone " + std::to_string(Layer().prop.halftoneType) + " at " +
               std::to_string(Layer().prop.halftoneLine);
    }

    uint32_t now = 10000;
    CFontList fonts = [] {
        CFontList faces;
        faces.AddFont(L"Sans", {{L"Sans"}, 0});
        return faces;
    }();
    TFormObjectText text{host, fonts};
    TFormLayerHalftone halftone{host};
    std::unique_ptr<TFormFilterRyusen> parallel;
};

struct TTypedBox {
    const char* name;
    const char* typed;
    // Opens the dialog; steps run while it is up, then OK is pressed.
    std::function<void(TypedValuesTest&, const std::function<void()>& steps)> open;
    std::function<QWidget*(TypedValuesTest&)> box;
    // The dialog's wait before it previews a typed value.
    std::function<void(TypedValuesTest&)> wait;
    // What the page shows: while the dialog is up (its preview), and after OK.
    std::function<std::string(TypedValuesTest&, bool previewing)> shows;
};

std::vector<TTypedBox> TypedBoxes() {
    using F = TypedValuesTest;
    using D = TFormObjectText;
    const auto text = [](const char* name, const char* typed, QWidget* (*box)(D&)) {
        return TTypedBox{name,
                         typed,
                         [](F& f, const std::function<void()>& steps) { f.OpenText(steps); },
                         [box](F& f) { return box(f.text); },
                         [](F& f) { f.TextWait(); },
                         [](F& f, bool) { return f.TextShows(); }};
    };
    return {
        text("text size", "100", [](D& d) -> QWidget* { return d.ComboBoxSize; }),
        text("text kerning", "3", [](D& d) -> QWidget* { return d.ComboBoxCharMargin; }),
        text("text leading", "8", [](D& d) -> QWidget* { return d.ComboBoxLineMargin; }),
        text("text rotation", "30", [](D& d) -> QWidget* { return d.EditRot; }),
        {"parallel lines angle", "45",
         [](F& f, const std::function<void()>& steps) { f.OpenParallel(steps); },
         [](F& f) -> QWidget* { return f.parallel->ComboBoxRad; }, [](F& f) { f.ParallelWait(); },
         [](F& f, bool previewing) { return f.ParallelShows(previewing); }},
        {"halftone lines", "30", [](F& f, const std::function<void()>& steps) { f.OpenHalftone(steps); },
         [](F& f) -> QWidget* { return f.halftone.ComboBoxHalftoneLine; }, [](F&) {},
         [](F& f, bool) { return f.HalftoneShows(); }},
    };
}

TEST_F(TypedValuesTest, ATypedValueIsPreviewedAsOkMakesIt) {
    for (const TTypedBox& row : TypedBoxes()) {
        SCOPED_TRACE(row.name);
        std::string before, previewed;
        row.open(*this, [&] {
            before = row.shows(*this, true);
            TypeInto(row.box(*this), row.typed);
            row.wait(*this);
            previewed = row.shows(*this, true);
        });
        EXPECT_NE(previewed, before) << "the typed value is previewed";
        EXPECT_EQ(previewed, row.shows(*this, false)) << "as OK makes it";
    }
}

// The size is checked as it is typed: past 512 pixels the status bar warns at once.
TEST_F(TypedValuesTest, ATypedTextSizeWarnsPastTheLargestSize) {
    OpenText([&] {
        TypeInto(text.ComboBoxSize, "100");
        EXPECT_FALSE(text.StatusBar->currentMessage().isEmpty()) << "100 pt at 600 dpi is 833 pixels";
        TypeInto(text.ComboBoxSize, "40");
        EXPECT_TRUE(text.StatusBar->currentMessage().isEmpty()) << "40 pt is 333 pixels";
    });
}

} // namespace
} // namespace kiln
