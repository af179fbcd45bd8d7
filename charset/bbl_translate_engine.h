#pragma once
// The engine protocol every conversion of the library follows. An engine holds the input
// handed to it and not yet converted, converts what it can on translate(), finishes at end of
// input on flush(), and keeps its output until the caller takes it. Engines are
// reference-counted and held through bbl_translater handles.
#include "charset/bbl_term.h"

#include <cstdint>
#include <utility>

namespace babel {

// The root of every engine: a plain (single-thread) reference count, 0 when built.
class bbl_smart_base {
public:
    virtual ~bbl_smart_base() = default;
    int32_t ref_count = 0;
};

template <class From, class To> class bbl_translate_engine : public bbl_smart_base {
public:
    using from_type = From;
    using to_type = To;

    // Input appended by the caller and not yet converted; may hold an incomplete trailing sequence.
    From untranslated_buffer;
    // Output produced and not yet taken.
    To translated_buffer;

    // Converts as much of untranslated_buffer as can be converted.
    virtual void translate() = 0;

    // End of input: one "?" for every unit still waiting.
    virtual void flush() {
        for (size_t i = 0; i < untranslated_buffer.size(); ++i) translated_buffer += bbl_kind<To>::broken;
        untranslated_buffer = bbl_kind<From>::empty;
    }

    // Readies the engine for a new text.
    virtual void clear() {
        untranslated_buffer = bbl_kind<From>::empty;
        translated_buffer = bbl_kind<To>::empty;
    }
};

// A handle counting as one reference to the engine it holds (or to none). Copies add a
// reference; the engine is deleted when the last handle lets go of it.
template <class From, class To> class bbl_translater {
public:
    using engine_type = bbl_translate_engine<From, To>;
    using from_type = From;
    using to_type = To;

    bbl_translater() = default;
    explicit bbl_translater(engine_type* engine) : engine_(engine) { retain(); }
    bbl_translater(const bbl_translater& other) : engine_(other.engine_) { retain(); }
    bbl_translater(bbl_translater&& other) noexcept : engine_(std::exchange(other.engine_, nullptr)) {}
    bbl_translater& operator=(bbl_translater other) noexcept {
        std::swap(engine_, other.engine_);
        return *this;
    }
    ~bbl_translater() { release(); }

    // Drops this handle's reference; the handle then holds no engine.
    void release() {
        engine_type* engine = std::exchange(engine_, nullptr);
        if (engine && --engine->ref_count <= 0) delete engine;
    }

    engine_type* get() const { return engine_; }
    engine_type* operator->() const { return engine_; }
    engine_type& operator*() const { return *engine_; }
    explicit operator bool() const { return engine_ != nullptr; }

    // Takes the engine's output, leaving its translated_buffer empty.
    To pook_buffer() const {
        To taken;
        taken.swap(engine_->translated_buffer);
        return taken;
    }

private:
    void retain() {
        if (engine_) ++engine_->ref_count;
    }

    engine_type* engine_ = nullptr;
};

// The whole-text conversion behind every engine's static ignite(): a fresh engine, fed the
// whole source, translated and flushed. It is never counted and dies before returning.
template <class Engine> typename Engine::to_type bbl_ignite(const typename Engine::from_type& source) {
    Engine engine;
    engine.untranslated_buffer = source;
    engine.translate();
    engine.flush();
    return std::move(engine.translated_buffer);
}

} // namespace babel
