#pragma once
// The outline and path builders run their work through BuildGuarded: a script or a document
// can ask for billions of vertices, and memory running out must leave the builder's output
// empty (reset), not let an exception out of the library.
#include <new>
#include <stdexcept>

namespace kiln {

// Runs build; when it runs out of memory, runs reset (which must not allocate) and answers false.
template <class Build, class Reset> bool BuildGuarded(Build build, Reset reset) noexcept {
    try {
        build();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    reset();
    return false;
}

} // namespace kiln
