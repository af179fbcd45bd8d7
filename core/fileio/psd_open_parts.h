#pragma once
// The pieces of OpenPSD: a reader that keeps every read inside a limit, what the resources and
// the layer records told, and the layer section reader.
#include "core/base/file_seek.h"
#include "core/base/progress.h"
#include "core/fileio/psd_cmyk.h"
#include "core/fileio/psd_unsupported.h"
#include "core/fileio/psd_util.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

class CMangaEngine;

// Big-endian fields of the file, each refused when it would pass the current limit.
class CPSDReader {
public:
    CPSDReader(CFileSeek& file, uint64_t fileSize) : m_file(file), m_limit(fileSize) {}
    uint64_t Pos() const { return m_file.Position(); }
    uint64_t Limit() const { return m_limit; }
    // Narrows the limit to a section that ends at end; false when it ends past the current one.
    bool Enter(uint64_t end) {
        if (end > m_limit) return false;
        m_limit = end;
        return true;
    }
    void SetLimit(uint64_t end) { m_limit = end; }
    bool Has(uint64_t n) const { return Pos() <= m_limit && n <= m_limit - Pos(); }
    bool Bytes(void* out, uint64_t n) { return Has(n) && (n == 0 || m_file.Read(out, int64_t(n))); }
    bool U8(uint8_t& v) { return Bytes(&v, 1); }
    bool U16(uint16_t& v);
    bool U32(uint32_t& v);
    bool I32(int32_t& v);
    // Moves to a place inside the limit; staying put keeps the stream's read buffer.
    bool SeekTo(uint64_t at) {
        return at <= m_limit && (at == Pos() || m_file.Seek(int64_t(at) - int64_t(Pos())));
    }
    bool Skip(uint64_t n) { return Has(n) && SeekTo(Pos() + n); }
    CFileSeek& File() { return m_file; }

private:
    CFileSeek& m_file;
    uint64_t m_limit;
};

// What the file's header and resources decided for reading the layers.
struct TPSDRead {
    TPSDHeader header;
    bool cmyk = false;
    // An indexed file's colour table, which its layers' channels index; empty for other modes.
    std::vector<uint8_t> palette;
    CPSDCmykConverter converter; // formula unless an embedded profile opened
    bool greyAsInk = false;
    bool optimize = true;
    // Set when a channel is refused for its form, not for damage.
    TPSDUnsupported unsupported = TPSDUnsupported::None;
};

// Section types of a layer record's "lsct" block.
enum TPSDSection : uint32_t {
    PSDSectionNone = 0,
    PSDSectionOpen = 1,
    PSDSectionClosed = 2,
    PSDSectionDivider = 3
};

// Reads the layer and mask section at the reader's position into the page, leaving the reader
// at its end. *records is the number of layer records (0: read the merged image); sections
// gets each record's section type. False for a damaged or refused section.
bool ReadPSDLayers(CPSDReader& in, CMangaEngine* page, TPSDRead& read, int* records,
                   std::vector<uint32_t>& sections, TProgressCallback progress);

} // namespace kiln
