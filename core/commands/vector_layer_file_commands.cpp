/*
 * Saves the active vector layer's objects to a file and replaces them from one. Both commands find
 * their layer through CommandTarget and refuse one that is not a vector layer. Import goes in a
 * fixed order of read, record and swap, so each failure returns before the layer's objects are
 * touched.
 */
#include "core/commands/vector_layer_file_commands.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/fileio/vector_layer_save.h"

namespace kiln {

namespace {

constexpr const char* kImportLabel = "Vector (Import)";

} // namespace

bool ExportVOV(CMangaEvent* event, const std::filesystem::path& path) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.layer || !t.layer->TypeVector()) return false;
    return SaveVectorLayer(t.page->width, t.page->height, t.layer, path);
}

bool ImportVOV(CMangaEvent* event, const std::filesystem::path& path, const CFontList* fonts,
               TVectorLayerRead* result) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.layer || !t.layer->TypeVector() || !t.undo) return false;
    // The objects are built for this page on a layer of their own, so that a file that fails
    // half way leaves the artist's objects untouched.
    CMangaLayer scratch;
    scratch.type = LayerVector;
    scratch.page = t.page;
    TVectorLayerRead read;
    const bool whole = OpenVectorLayer(&scratch, path, fonts, nullptr, &read);
    // Copied out before the failure test, so the caller learns the error as well as the counts.
    if (result) *result = read;
    if (!whole) return false;
    // Pushed while the layer still holds its old objects, because undo has to bring those back.
    if (!t.undo->PushUndoLayer(t.layer, t.index, kImportLabel)) {
        if (result) result->error = VectorReadMemory;
        return false;
    }
    t.layer->vectors.clear();
    t.layer->vectors.swap(scratch.vectors);
    t.layer->ResizeThumb();
    t.layer->UpdateThumb();
    CMangaAfter::LayerEdit(t.view, t.layer);
    return true;
}

} // namespace kiln
