/*
 * Times one list of items through NRun and NSerialRun, with a trivial worker and with one that
 * fills an image. RunThreadBench walks a table of runner, worker and label, and each worker gets
 * its Param back through GetParallelFuncParam. The workers write into the items, so a later span
 * starts from the values the one before it left.
 */
#include "app/devtools/thread_runs.h"

#include "app/devtools/bench_span.h"
#include "core/base/parallel.h"
#include "core/image/image32.h"

#include <vector>

namespace kiln {

void CNothingThread::Func(void* param) {
    int slot = 0, batch = 0, sequence = 0;
    auto* item = static_cast<Param*>(GetParallelFuncParam(param, slot, batch, sequence));
    item->value = sequence;
}

void CNothingThread::Func2(void* param) {
    int slot = 0, batch = 0, sequence = 0;
    auto* item = static_cast<Param*>(GetParallelFuncParam(param, slot, batch, sequence));
    // Made anew for each item, so workers share no pixels and the span includes the image's making
    // and release.
    CImage32 image;
    image.Resize(256, 256);
    image.Fill(Bpp32(0xFF00FF00u));
    item->value = image.PixelGet(1, 1).r;
}

void RunThreadBench(const std::function<void(const std::string&)>& addLine, int count) {
    // A negative count cast straight to size_t would ask for a huge vector, so it becomes 0.
    std::vector<CNothingThread::Param> params(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) params[size_t(i)].value = i;
    // Pointers taken once the vector is complete, so none is left dangling by a growth.
    std::vector<void*> items;
    items.reserve(params.size());
    for (CNothingThread::Param& param : params) items.push_back(&param);
    struct TSpan {
        void (*run)(TParallelFunc, std::vector<void*>&, TProgressCallback);
        TParallelFunc worker;
        const char* label;
    };
    const TSpan spans[] = {
        {&NRun, &CNothingThread::Func, "10,000 treads (Nothing): "},
        {&NSerialRun, &CNothingThread::Func, "10,000 direct (Nothing): "},
        {&NRun, &CNothingThread::Func2, "10,000 treads (Small Fill): "},
        {&NSerialRun, &CNothingThread::Func2, "10,000 direct (Small Fill): "},
    };
    for (const TSpan& s : spans) {
        CBenchSpan span;
        s.run(s.worker, items, nullptr);
        addLine(span.End(s.label));
    }
}

} // namespace kiln
