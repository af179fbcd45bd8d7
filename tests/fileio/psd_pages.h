/*
 * Gives the PSD tests their shared helpers: the path of a test file, a text dump of a PSD that can
 * be picked apart by its first word, and a quick way to add a named layer to a page.
 */
#pragma once
// Pages for the PSD tests and what psd-tools (tests/data/psd/psd_dump.py) reads from a file.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "tests/image/picture_test_util.h"

#include <sstream>
#include <string>
#include <vector>

namespace kiln::test {

inline std::filesystem::path PsdData(const std::string& name) {
    return std::filesystem::path(TOLVEX_TEST_DATA) / "psd" / name;
}

// psd_dump.py's lines for the file.
inline std::vector<std::string> PsdDump(const std::filesystem::path& file) {
    std::istringstream text(RunCommand(kPython + " " + Quoted(PsdData("psd_dump.py")) + " " + Quoted(file)));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// The dump's lines that start with the word.
inline std::vector<std::string> DumpLines(const std::vector<std::string>& dump, const std::string& word) {
    // The word must stand at the start and be followed by a space, so a longer word with the same
    // beginning does not match. The word and the space are cut off. Without a match the result is
    // empty, so a caller that takes [0] needs a line to be there.
    std::vector<std::string> out;
    for (const std::string& line : dump)
        if (line.rfind(word + " ", 0) == 0) out.push_back(line.substr(word.size() + 1));
    return out;
}

inline CMangaLayer* AddNamed(CMangaEngine& page, TLayerType type, const std::wstring& name) {
    int index = 0;
    // Any type other than folder, 8-bit and 1-bit falls through to a 32-bit layer.
    CMangaLayer* layer = type == LayerFolder ? page.AddLayerFolder(&index, false)
                         : type == Layer8bpp ? page.AddLayer8(&index, false, 0)
                         : type == Layer1bpp ? page.AddLayer1(&index, false)
                                             : page.AddLayer32(&index, false, false);
    layer->prop.name = name;
    return layer;
}

} // namespace kiln::test
