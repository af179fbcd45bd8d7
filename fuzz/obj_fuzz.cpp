// Feeds arbitrary bytes to the OBJ reader, and what it reads to a mesh object.
#include "core/scene3d/obj_file.h"
#include "fuzz/memory_file.h"
#include "fuzz/obj_mqo_exercise.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    fuzz::ExerciseModel(input.Hold(data, size), OpenObj);
    return 0;
}
