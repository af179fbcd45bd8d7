#pragma once
// The effect-line dialogs over a real document window, on a stepped clock with a fixed seed, the
// foreground colour black; OK and Cancel pressed once the modal dialog runs.
#include "app/filterdialogs/effect_line_form.h"
#include "core/control/manga_control.h"
#include "core/control/marlet_manager.h"
#include "filter_dialog_fixture.h"

#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

class EffectLineFixture : public FilterDialogFixture {
protected:
    EffectLineFixture() { AM()->Control()->SetColor(Bpp32(0xFF000000u)); }

    // A form of the kind on the clock, its seed seed.
    template <class Form> std::unique_ptr<Form> Make(uint32_t seed = 1) {
        auto form = std::make_unique<Form>(Doc(), host, *AM()->Control());
        const uint32_t start = now;
        now = seed;
        form->SetClock([this] { return now; });
        form->Protocol().NewSeed();
        now = start;
        return form;
    }
    // The command run with the dialog answered by OK (or Cancel).
    void Answer(CEffectLineForm& form,
                void (*execute)(CDocument&, CStatusSink&, QWidget*, const CMangaControl&), bool ok = true) {
        QTimer::singleShot(0, &form, [&form, ok] { (ok ? form.BitBtnOk : form.BitBtnCancel)->click(); });
        execute(Doc(), host, nullptr, *AM()->Control());
    }
    // Timer ticks 100 ms apart for so many milliseconds.
    void Rest(CEffectLineForm& form, int ms) {
        for (int t = 0; t < ms; t += 100) {
            now += 100;
            form.TimerTimer();
        }
    }
    // The layer's pixels as words, whatever its depth.
    static std::vector<uint32_t> Pixels(const CMangaLayer& layer) {
        std::vector<uint32_t> words;
        for (int y = 0; y < layer.Height(); ++y)
            for (int x = 0; x < layer.Width(); ++x)
                words.push_back(layer.type == Layer32bpp  ? layer.img32.PixelGet(x, y).Word()
                                : layer.type == Layer8bpp ? layer.img8.PixelGet(x, y).v
                                                          : layer.img1.PixelGet(x, y).v);
        return words;
    }
    // Whether the layer holds ink at (x, y): black on a 32-bit layer, density on an 8-bit one.
    static bool Inked(const CMangaLayer& layer, int x, int y) {
        switch (layer.type) {
        case Layer32bpp:
            return layer.img32.PixelGet(x, y).a != 0;
        case Layer8bpp:
            return layer.img8.PixelGet(x, y).v != 0;
        default:
            return layer.img1.PixelGet(x, y).v != 0;
        }
    }

    uint32_t now = 100000;
};

} // namespace kiln
