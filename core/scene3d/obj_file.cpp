/*
 * Turns OBJ text into vertex and face lists and back. Reading splits each line into words, and the
 * first word picks the vertex or the face reader. Corners are resolved against the vertices read
 * so far, so the order of lines in the file matters. A line that cannot be read ends the parse
 * with false, while a face that names no existing vertex is passed over. Writing builds the whole
 * text in memory before the output file is opened.
 */
#include "core/scene3d/obj_file.h"

#include "core/base/file_seek.h"
#include "core/base/number_text.h"
#include "core/scene3d/model_text.h"

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace kiln {
namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

void SplitObjWords(std::string_view line, ModelWords& words) {
    words.count = 0;
    const size_t n = line.size();
    for (size_t i = 0; i < n;) {
        while (i < n && IsSeparator(line[i])) ++i;
        const size_t start = i;
        while (i < n && !IsSeparator(line[i])) ++i;
        if (i > start) words.Push(line.substr(start, i - start));
    }
}

// An optional sign and at least one digit.
bool IsInteger(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The zero-based vertex a corner word names, from the number before any "/": counted from 1,
// or back from the end of the vertices read so far when negative. -1 when it names none (0,
// nothing, a number beyond int, or beyond the vertices read); false when the number does not
// convert.
bool CornerIndex(std::string_view word, int vertexCount, int& index) {
    const std::string_view number = word.substr(0, word.find('/'));
    int k = 0;
    // An integer that ParseInt refuses, such as 99999999999, only names no vertex, so the face is
    // skipped; text that is no integer at all fails the file.
    if (!number.empty() && !ParseInt(number, k)) {
        if (!IsInteger(number)) return false;
        index = -1;
        return true;
    }
    // With 8 vertices read, 3 gives 2, -1 gives 7, and both -9 and 9 end as -1. An empty number
    // leaves k at 0, which also gives -1.
    const int64_t i = k > 0 ? int64_t(k) - 1 : k < 0 ? int64_t(vertexCount) + k : -1;
    index = i >= 0 && i < vertexCount ? int(i) : -1;
    return true;
}

bool ReadObjVertex(const ModelWords& words, CVertices3D& vertices) {
    double c[3] = {0.0, 0.0, 0.0};
    // Words after the third coordinate are ignored, and missing ones keep their 0: "v 1 2" becomes
    // (1, 2, 0).
    for (int i = 1; i < words.count && i <= 3; ++i) {
        if (!ParseModelNumber(words.word[i], c[i - 1])) return false;
    }
    return AddModelVertex(vertices, c[0], c[1], c[2]);
}

// The caller passes lines of four or five words only, so n is 3 or 4 and fits the corner array.
bool ReadObjFace(const ModelWords& words, int vertexCount, CMesh3D& faces) {
    const int n = words.count - 1;
    int corners[4];
    bool named = true;
    for (int i = 0; i < n; ++i) {
        // The loop goes on after a corner that names no vertex, so a malformed corner later in the
        // line still fails the file.
        if (!CornerIndex(words.word[i + 1], vertexCount, corners[i])) return false;
        named = named && corners[i] >= 0;
    }
    return !named || AddModelFace(faces, corners, n);
}

bool ParseObj(const std::filesystem::path& path, CVertices3D& vertices, CMesh3D& faces) {
    ModelLineReader lines;
    if (!lines.Open(path)) return false;
    ModelWords words;
    for (std::string_view line; lines.Next(line);) {
        SplitObjWords(line, words);
        if (words.count == 0) continue;
        if (words.word[0] == "v") {
            if (!ReadObjVertex(words, vertices)) return false;
        } else if (words.word[0] == "f" && (words.count == 4 || words.count == 5)) {
            if (!ReadObjFace(words, vertices.Count(), faces)) return false;
        }
    }
    // The loop also ends when reading breaks off, so Failed has to tell that apart from the end of
    // the file.
    return !lines.Failed();
}

void AddXYZ(std::string& text, const char* tag, const CVector3& p) {
    text += tag;
    text += DoubleToString(p.x);
    text += ' ';
    text += DoubleToString(p.y);
    text += ' ';
    text += DoubleToString(p.z);
    text += "\r\n";
}

std::string ObjText(const CVertices3D& vertices, const CMesh3D& faces) {
    std::string text = "# Tolvex+\r\no \r\n";
    for (const CVertex3D& v : vertices) AddXYZ(text, "v ", v.pos);
    // One normal per vertex, in vertex order, is what lets a face use the same number for both.
    for (const CVertex3D& v : vertices) AddXYZ(text, "vn ", v.normal);
    text += "g Mesh-0\r\n";
    for (const CFace3D& face : faces) {
        if (!face.IsValid(vertices.Count())) continue;
        text += 'f';
        for (int i = 0; i < face.num; ++i) {
            // Vertex and normal share one number.
            const std::string k = IntToString(face.idx[i] + 1);
            text += ' ';
            text += k;
            // The empty field between the slashes is the texture coordinate, which is not written:
            // index 0 becomes "1//1".
            text += "//";
            text += k;
        }
        text += "\r\n";
    }
    return text;
}

} // namespace

bool OpenObj(const std::filesystem::path& path, CVertices3D& vertices, CMesh3D& faces) {
    return ReadModelFile(path, vertices, faces, ParseObj);
}

bool SaveObj(const std::filesystem::path& path, const CVertices3D& vertices, const CMesh3D& faces) {
    std::string text;
    // Running out of memory here returns before the file is opened, so an existing file is not
    // touched.
    try {
        text = ObjText(vertices, faces);
    } catch (const std::bad_alloc&) {
        return false;
    }
    CFileSeek file;
    if (!file.OpenWriteReplace(path)) return false;
    file.Write(text.data(), int64_t(text.size()));
    file.Close();
    // The results of Write and Close are not looked at one by one; the error state asked for after
    // both decides the answer.
    return !file.WriteError();
}

} // namespace kiln
