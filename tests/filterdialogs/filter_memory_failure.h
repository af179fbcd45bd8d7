#pragma once
// A filter dialog's OK with each pixel allocation failing in turn (the preview's, the undo
// record's and the filter's own): the layer either ends exactly as a run with memory to spare
// leaves it or stays exactly as it was, and when a record was pushed over an unchanged layer the
// artist was told why.
#include "app/docwindow/mdi_child.h"
#include "core/base/system_services.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kiln {

// Message boxes noted and answered OK.
class CNotedMessages : public CSystemServices {
public:
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring& text, TDialogType,
                             TDialogButton) override {
        texts.push_back(text);
        return DA_OK;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    std::filesystem::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }

    std::vector<std::wstring> texts;
};

inline std::vector<uint32_t> LayerWords(const CMangaLayer& layer) {
    std::vector<uint32_t> words;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            words.push_back(layer.type == Layer32bpp ? layer.img32.PixelGet(x, y).Word()
                                                     : layer.img8.PixelGet(x, y).v);
    return words;
}

// executeOk opens the dialog and answers OK; every run that pushes a record is undone after.
inline void ExpectEveryFailureKeepsTheLayer(TMDIChild& document, CMangaUndo& history,
                                            const CMangaLayer& layer,
                                            const std::function<void()>& executeOk) {
    const std::vector<uint32_t> before = LayerWords(layer);
    executeOk();
    const std::vector<uint32_t> done = LayerWords(layer);
    ASSERT_TRUE(done != before) << "the filter changes the layer";
    document.UndoRedoAct(0);
    ASSERT_TRUE(LayerWords(layer) == before);

    CSystemServices* services = SystemServices();
    CNotedMessages messages;
    NSetSystemServices(&messages);
    int told = 0;
    for (int after = 0;; ++after) {
        const TUndoData* top = history.NextUndo();
        const size_t shown = messages.texts.size();
        const CAllocationWatch watch;
        NImageMallocFailNext(1, after);
        executeOk();
        NImageMallocFailNext(0);
        const bool recorded = history.NextUndo() != top;
        const std::vector<uint32_t> now = LayerWords(layer);
        if (now == before) {
            if (recorded) {
                EXPECT_EQ(messages.texts.size(), shown + 1) << after;
                told += messages.texts.size() > shown;
            }
        } else {
            EXPECT_TRUE(now == done) << "a failure at allocation " << after << " left a partial result";
        }
        if (recorded) document.UndoRedoAct(0);
        if (!watch.Failed()) break;
    }
    NSetSystemServices(services);
    EXPECT_GT(told, 0) << "the filter's own copies were among the failures";
}

} // namespace kiln
