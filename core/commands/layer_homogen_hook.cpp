/*
 * Holds the homogenise filter for the whole program, null until one is installed.
 */
#include "core/commands/layer_homogen_hook.h"

namespace kiln {

namespace {
TLayerHomogen g_homogen = nullptr;
} // namespace

void SetLayerHomogen(TLayerHomogen homogen) {
    g_homogen = homogen;
}

TLayerHomogen LayerHomogen() {
    return g_homogen;
}

} // namespace kiln
