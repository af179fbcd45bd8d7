#pragma once
// What the OBJ and MQO readers share: the lines of a model file, read in pieces through one
// buffer so that a model never costs a copy of its whole file in memory; numbers that must be
// finite; and the caps on file size, vertices and faces that keep a hostile file from taking
// the memory of the program. The lists grow with what has been read, never by counts a file
// states or implies, so a file full of lines that add nothing costs no memory for them.
#include "core/scene3d/mesh3d.h"
#include "core/scene3d/vertices3d.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace kiln {

// Files over 1 GiB are refused before they are read.
constexpr uint64_t kModelFileLimit = uint64_t(1) << 30;
// A model holds at most this many vertices and at most this many faces.
constexpr int kModelItemLimit = 4194304;

// The non-empty lines of a file split at "\n", up to its first zero byte.
class ModelLineReader {
public:
    ModelLineReader() = default;
    ~ModelLineReader();
    ModelLineReader(const ModelLineReader&) = delete;
    ModelLineReader& operator=(const ModelLineReader&) = delete;

    // False for a missing, empty or unreadable file, one that is not a regular file, or one
    // over kModelFileLimit.
    bool Open(const std::filesystem::path& path);
    // The next line, valid until the next call; false at the end of the text or on a failure.
    bool Next(std::string_view& line);
    // True when reading stopped on a read error or a lack of memory, not at the end.
    bool Failed() const { return failed_; }

private:
    // Reads more of the file behind the unread rest of the buffer; false at the end.
    bool Fill();

    FILE* file_ = nullptr;
    // The bytes of the file not read yet (it never grows past the size it had when opened).
    uint64_t unread_ = 0;
    char* buffer_ = nullptr;
    size_t capacity_ = 0;
    size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

// The words of one line: the first kKept of them, and how many there are in all.
struct ModelWords {
    static constexpr int kKept = 5;
    std::string_view word[kKept];
    int count = 0;

    void Push(std::string_view w) {
        if (count < kKept) word[count] = w;
        ++count;
    }
};

// Reads the model file at path with parse, which appends what the file holds to vertices and
// faces and answers false for a file it must refuse. On false, and when memory runs out, the
// lists are emptied and their memory freed.
using ModelParser = bool (*)(const std::filesystem::path& path, CVertices3D& vertices, CMesh3D& faces);
bool ReadModelFile(const std::filesystem::path& path, CVertices3D& vertices, CMesh3D& faces,
                   ModelParser parse);

// The word as a finite decimal number (C locale); false for anything else.
bool ParseModelNumber(std::string_view word, double& value);

// Appends a vertex (mid grey, normal along its position) or a face of n (3 or 4) corners;
// false at the cap or out of memory.
bool AddModelVertex(CVertices3D& vertices, double x, double y, double z);
bool AddModelFace(CMesh3D& faces, const int* corners, int n);

} // namespace kiln
