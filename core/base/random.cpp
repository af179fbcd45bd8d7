#include "core/base/random.h"

namespace kiln {

namespace {
// Every thread starts from the same seed (1), as a fresh C library generator would.
thread_local uint32_t t_randState = 1;
} // namespace

void NSrand(uint32_t seed) {
    t_randState = seed;
}

int NRand() {
    t_randState = t_randState * 214013u + 2531011u;
    return static_cast<int>((t_randState >> 16) & kRandMax);
}

namespace {

constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;

uint8_t HighByte(uint32_t state) {
    return static_cast<uint8_t>(((state >> 16) & kRandMax) >> 7);
}

} // namespace

void NRandHighBytes(uint8_t* out, size_t count) {
    // Eight walks of the one sequence, each from its own place and eight steps at a time, give the
    // same values without one long chain of dependent multiplications: a page-sized noise table
    // is filled several times faster.
    constexpr size_t kLanes = 8;
    uint32_t state = t_randState;
    size_t i = 0;
    if (count >= kLanes) {
        // Eight steps as one: s -> jump * s + shift.
        uint32_t jump = 1, shift = 0;
        uint32_t lanes[kLanes];
        for (size_t k = 0; k < kLanes; ++k) {
            state = state * kMultiplier + kIncrement;
            lanes[k] = state;
            jump *= kMultiplier;
            shift = shift * kMultiplier + kIncrement;
        }
        for (; i + kLanes <= count; i += kLanes) {
            state = lanes[kLanes - 1];
            for (size_t k = 0; k < kLanes; ++k) {
                out[i + k] = HighByte(lanes[k]);
                lanes[k] = lanes[k] * jump + shift;
            }
        }
    }
    for (; i < count; ++i) {
        state = state * kMultiplier + kIncrement;
        out[i] = HighByte(state);
    }
    t_randState = state;
}

} // namespace kiln
