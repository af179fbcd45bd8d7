#include "core/scene3d/mqo_file.h"

#include "core/base/number_text.h"
#include "core/scene3d/model_text.h"

#include <cstdint>

namespace kiln {
namespace {

bool IsTab(char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

// The words of a line split at spaces, each without its tabs and carriage returns; words left
// empty do not count. Words that lose characters are kept in cleaned.
void SplitMqoWords(std::string_view line, ModelWords& words, std::string (&cleaned)[ModelWords::kKept]) {
    words.count = 0;
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t start = i;
        bool tabs = false, kept = false;
        for (; i < n && line[i] != ' '; ++i) {
            const bool tab = IsTab(line[i]);
            tabs = tabs || tab;
            kept = kept || !tab;
        }
        if (!kept) continue;
        const std::string_view token = line.substr(start, i - start);
        if (!tabs) {
            words.Push(token);
        } else if (words.count < ModelWords::kKept) {
            cleaned[words.count] = removeTab(token);
            words.Push(cleaned[words.count]);
        } else {
            ++words.count;
        }
    }
}

bool ReadMqoVertex(const ModelWords& words, CVertices3D& vertices) {
    double c[3];
    for (int i = 0; i < 3; ++i) {
        if (!ParseModelNumber(words.word[i], c[i])) return false;
    }
    return AddModelVertex(vertices, c[0], c[1], c[2]);
}

// A face line "n V(a b c ...": lines of another corner count, or too short for theirs, are
// skipped. Every corner must name a vertex of its own object, which starts at base.
bool ReadMqoFace(const ModelWords& words, int base, int vertexCount, CMesh3D& faces) {
    int n = 0;
    if (!ParseInt(words.word[0], n)) return false;
    if ((n != 3 && n != 4) || words.count < n + 1) return true;
    int corners[4];
    for (int i = 0; i < n; ++i) {
        const std::string digits = getNumberPart(words.word[i + 1]);
        int k = 0;
        if (!digits.empty() && !ParseInt(digits, k)) return false;
        const int64_t index = int64_t(k) + base;
        if (k < 0 || index >= vertexCount) return false;
        corners[i] = int(index);
    }
    return AddModelFace(faces, corners, n);
}

bool ParseMqo(const std::filesystem::path& path, CVertices3D& vertices, CMesh3D& faces) {
    ModelLineReader lines;
    if (!lines.Open(path)) return false;
    bool inVertex = false, inFace = false;
    // The first vertex of the object being read.
    int base = 0;
    ModelWords words;
    std::string cleaned[ModelWords::kKept];
    for (std::string_view line; lines.Next(line);) {
        SplitMqoWords(line, words, cleaned);
        if (words.count == 0) continue;
        if (inVertex && words.count == 3 && !ReadMqoVertex(words, vertices)) return false;
        if (inFace && words.count >= 4 && !ReadMqoFace(words, base, vertices.Count(), faces)) return false;
        // Keywords come after the data, so a chunk's opening line is never read as data.
        const std::string_view key = words.word[0];
        if (key == "vertex") {
            inVertex = true;
            base = vertices.Count();
        } else if (key == "face") {
            inFace = true;
        } else if (key == "}") {
            if (inFace) base = vertices.Count();
            inVertex = inFace = false;
        }
    }
    if (lines.Failed()) return false;
    faces.Inverse();
    return true;
}

} // namespace

bool OpenMqo(const std::filesystem::path& path, CVertices3D& vertices, CMesh3D& faces) {
    return ReadModelFile(path, vertices, faces, ParseMqo);
}

std::string getNumberPart(std::string_view s) {
    std::string digits;
    bool minus = false;
    for (const char c : s) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c == '-' && digits.empty())
            minus = true;
    }
    if (minus && !digits.empty()) digits.insert(digits.begin(), '-');
    return digits;
}

std::string removeTab(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (!IsTab(c)) out += c;
    }
    return out;
}

} // namespace kiln
