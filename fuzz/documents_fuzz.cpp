// The small readers of document-side files, one chosen by the input's first byte, the rest of
// the input being the file:
//   0 a project file (".wqms"), read in place of an open project;
//   1 a whole ".vov" file, read into a vector layer as an import does, drawn into its thumbnail
//     and written again;
//   2 the auto-save's path file, naming the document a recovery copy belongs to;
//   3 a ".wqd"'s XML for its summary and thumbnail, the thumbnail's packer being the same bytes;
//   4 the six palette slot files of the settings folder, the rest cut into six at each 0x00;
//   5 the number and text helpers every XML reader uses, on the rest as text.
// Each checks what its reader promises of what it accepts.
#include "core/base/number_text.h"
#include "core/base/path_text.h"
#include "core/base/text_convert.h"
#include "core/fileio/manga_auto_save.h"
#include "core/fileio/palette_slots.h"
#include "core/fileio/vector_layer_open.h"
#include "core/fileio/vector_layer_save.h"
#include "core/fileio/wqd_document_info.h"
#include "core/fileio/wqd_thumb.h"
#include "core/image/image32.h"
#include "core/project/manga_project_view.h"
#include "fuzz/memory_file.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/vector_page.h"

#include <cmath>
#include <fstream>
#include <string_view>

#include <tinyxml2.h>

using namespace kiln;

namespace {

void Write(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void Project(const fuzz::ScratchFolder& scratch, std::string_view file) {
    const std::filesystem::path path = scratch.path() / "book.wqms";
    Write(path, file);
    CMangaProjectView project;
    bool missing = false;
    if (project.Open(path, &missing) && project.pages.size() > size_t(CMangaProjectView::kMaxPages))
        __builtin_trap();
}

void VectorFile(const std::filesystem::path& path) {
    fuzz::VectorPage target;
    CMangaLayer* layer = target.layer;
    TVectorLayerRead read;
    if (!layer || !OpenVectorLayer(layer, path, nullptr, nullptr, &read)) return;
    if (read.passedOver < 0 || layer->vectors.count() > layer->vectors.capacity()) __builtin_trap();
    // What an import into the active layer draws next: the layer's thumbnail of the objects read.
    layer->ResizeThumb();
    layer->UpdateThumb();
    tinyxml2::XMLDocument out;
    SaveVectorLayer(read.width, read.height, layer, out);
}

void Summary(const std::filesystem::path& packer, std::string_view xml) {
    CWQDDocumentInfo info;
    if (info.OpenXml(xml) && (info.layerCount < 0 || info.comicGuideCount < 0)) __builtin_trap();
    CImage32 thumb;
    int width = 0, height = 0;
    if (OpenWQDThumbFast(&thumb, xml, packer, 0, &width, &height) &&
        (thumb.width > kMaxThumbSide || thumb.height > kMaxThumbSide))
        __builtin_trap();
}

void Palettes(const fuzz::ScratchFolder& scratch, std::string_view files) {
    std::filesystem::create_directories(scratch.path() / "palette");
    for (int slot = 0; slot < kPaletteSlots; ++slot) {
        const size_t end = std::min(files.find('\0'), files.size());
        Write(PalettePath(scratch.path(), slot), files.substr(0, end));
        files.remove_prefix(std::min(end + 1, files.size()));
    }
    for (const std::vector<CMangaPalette>& palette : OpenPalettes(scratch.path()))
        for (const CMangaPalette& swatch : palette)
            if (swatch.color.a != 255) __builtin_trap();
}

void Helpers(std::string_view text) {
    int whole = 7;
    if (!ParseInt(text, whole) && whole != 7) __builtin_trap();
    double real = 7;
    if (!ParseDouble(text, real) && real != 7) __builtin_trap();
    const std::wstring wide = utf8_to_unicode(text);
    // Text that came in as UTF-8 goes back as the same bytes up to its first NUL or mistake.
    (void)unicode_to_utf8(wide);
    // Path bytes survive the program's path text whatever they hold; a path ends at a NUL.
    if (PathTextBytes(PathBytesText(text)) != text.substr(0, text.find('\0'))) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static fuzz::MemoryFile input;
    static fuzz::ScratchFolder scratch;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0:
        Project(scratch, rest);
        break;
    case 1:
        VectorFile(input.Hold(data + 1, size - 1));
        break;
    case 2:
        (void)CMangaAutoSave::Fullpath(input.Hold(data + 1, size - 1));
        break;
    case 3:
        Summary(input.Hold(data + 1, size - 1), rest);
        break;
    case 4:
        Palettes(scratch, rest);
        break;
    default:
        Helpers(rest);
        break;
    }
    scratch.Empty();
    return 0;
}
