#pragma once
// Chains two engines into one: the first engine's output is the second engine's input.
// Chains nest, since a chain is itself an engine. Intermediate text moves whole from engine to
// engine on every call, so an incomplete sequence stays inside the engine that cannot yet
// convert it.
#include "charset/bbl_translate_engine.h"

#include <type_traits>

namespace babel {

// A new engine in a handle; engines that hand themselves out through create() are built that way.
template <class Engine>
bbl_translater<typename Engine::from_type, typename Engine::to_type> bbl_new_member() {
    if constexpr (requires { Engine::create(); })
        return Engine::create();
    else
        return bbl_translater<typename Engine::from_type, typename Engine::to_type>(new Engine);
}

template <class First, class Second>
class twin_translate_engine
    : public bbl_translate_engine<typename First::from_type, typename Second::to_type> {
    static_assert(std::is_same_v<typename First::to_type, typename Second::from_type>,
                  "the first engine's output must be the second engine's input");
    using From = typename First::from_type;
    using Middle = typename First::to_type;
    using To = typename Second::to_type;

public:
    // Declared in this order so that the second engine is released first.
    bbl_translater<From, Middle> first_engine = bbl_new_member<First>();
    bbl_translater<Middle, To> second_engine = bbl_new_member<Second>();

    void translate() override {
        first_engine->untranslated_buffer += this->untranslated_buffer;
        first_engine->translate();
        this->untranslated_buffer = bbl_kind<From>::empty;
        second_engine->untranslated_buffer += first_engine.pook_buffer();
        second_engine->translate();
        this->translated_buffer += second_engine.pook_buffer();
    }

    // Input appended to the chain since its last translate() is dropped: callers translate
    // every part before they flush.
    void flush() override {
        first_engine->flush();
        this->untranslated_buffer = bbl_kind<From>::empty;
        second_engine->untranslated_buffer += first_engine.pook_buffer();
        second_engine->translate();
        second_engine->flush();
        this->translated_buffer += second_engine.pook_buffer();
    }

    void clear() override {
        this->untranslated_buffer = bbl_kind<From>::empty;
        this->translated_buffer = bbl_kind<To>::empty;
        first_engine->clear();
        second_engine->clear();
    }

    static To ignite(const From& source) { return Second::ignite(First::ignite(source)); }
};

} // namespace babel
