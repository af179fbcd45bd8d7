/*
 * Measures file writing, reading, seeking and copying, and separately small allocations. The file
 * phases depend on their order: the last write phase leaves its file on disk, the read phases use
 * it, and the copy phase reads it once more and then deletes it. Lines are handed to the callback
 * as each phase ends, and a phase that fails is marked in its line while the later ones still run.
 */
#include "app/devtools/disk_runs.h"

#include "app/devtools/bench_span.h"
#include "app/devtools/machine_facts.h"
#include "core/base/file_seek.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace kiln {
namespace {

constexpr int kReadPasses = 30;
// Blocks of the read and seek passes.
constexpr uint32_t kReadBlocks = 1000;
// One in this many blocks of the mixed pass is read, the others skipped.
constexpr uint32_t kReadEvery = 10;
constexpr int64_t kCopyBuffer = 65536;
constexpr char kKeptFile[] = "bench_4_mb.test";
constexpr char kCopyFile[] = "bench_4_mb_2.test";

struct TWritePhase {
    const char* label;
    const char* file;
    // The total is written in this many blocks.
    uint32_t blocks;
    bool deleteAfter;
};

// The block counts set the unit: a total of 512,000,000 bytes in 128 blocks gives 4,000,000 bytes
// per write. The entry that keeps its file must stay, since the later phases open it.
constexpr std::array<TWritePhase, 6> kWritePhases{{
    {"512 MB File Write (Once): ", "bench_once.test", 1, true},
    {"512 MB File Write (512 bytes unit): ", "bench_512_b.test", 1000000, true},
    {"512 MB File Write (512 kilo bytes unit): ", "bench_512_kb.test", 1000, true},
    {"512 MB File Write (4 kilo bytes unit): ", "bench_4_kb.test", 128000, true},
    {"512 MB File Write (32 kilo bytes unit): ", "bench_32_kb.test", 16000, true},
    {"512 MB File Write (4 mega bytes unit): ", kKeptFile, 128, false},
}};

enum class TReadKind { Seek, Read, Mixed };

struct TReadPhase {
    const char* label;
    TReadKind kind;
};

constexpr std::array<TReadPhase, 3> kReadPhases{{
    {"512 MB Seek (30 times): ", TReadKind::Seek},
    {"512 MB Read (30 times): ", TReadKind::Read},
    {"512 MB Read/Seek (30 times): ", TReadKind::Mixed},
}};

// A phase's line, marked when its file did not do what was asked.
std::string PhaseLine(CBenchSpan& span, const char* label, bool ok) {
    std::string line = span.End(label);
    if (!ok) line += " (failed)";
    return line;
}

std::string WritePhase(const std::filesystem::path& folder, const uint8_t* data, uint32_t total,
                       const TWritePhase& phase) {
    // The lower bound of 1 avoids a division by zero on the next line when the total is smaller
    // than the block count: 4000 bytes in 1000000 blocks become 4000 writes of one byte.
    const uint32_t blockSize = std::max<uint32_t>(1, total / phase.blocks);
    const uint32_t blocks = total / blockSize;
    const auto path = folder / phase.file;
    CBenchSpan span;
    CFileSeek file;
    bool ok = file.OpenWrite(path);
    for (uint32_t k = 0; ok && k < blocks; ++k) ok = file.Write(data + size_t(k) * blockSize, blockSize);
    file.Close();
    // Asked after Close, so that an error noticed only while closing still marks the line.
    ok = ok && !file.WriteError();
    std::string line = PhaseLine(span, phase.label, ok);
    if (phase.deleteAfter) {
        // The error code overload keeps a failed removal from throwing. The time is already in the
        // line by now.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    return line;
}

// Runs once through the file from its start. A mixed pass reads blocks 0, 10, ..., 990, so 100 are
// read and 900 skipped.
bool ReadPass(CFileSeek& file, uint8_t* target, uint32_t block, TReadKind kind) {
    bool ok = file.SeekSet();
    uint8_t* next = target;
    for (uint32_t j = 0; j < kReadBlocks; ++j) {
        const bool read = kind == TReadKind::Read || (kind == TReadKind::Mixed && j % kReadEvery == 0);
        if (read) {
            // The read stands before the && so that it is made even after an earlier failure; the
            // position only advances on a read, which packs the data at the front of the target.
            ok = file.Read(next, block) && ok;
            next += block;
        } else {
            ok = file.Seek(block) && ok;
        }
    }
    return ok;
}

std::string ReadPhase(const std::filesystem::path& path, uint8_t* target, uint32_t total,
                      const TReadPhase& phase) {
    CFileSeek file;
    // Opened ahead of the span, so the time covers the passes alone. If opening fails the loop
    // does not run and the line is marked.
    bool ok = file.OpenRead(path);
    std::string line;
    {
        CBenchSpan span;
        for (int pass = 0; ok && pass < kReadPasses; ++pass)
            ok = ReadPass(file, target, total / kReadBlocks, phase.kind);
        line = PhaseLine(span, phase.label, ok);
    }
    file.Close();
    return line;
}

std::string CopyPhase(const std::filesystem::path& folder, uint32_t total) {
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kCopyBuffer]);
    CBenchSpan span;
    CFileSeek source;
    CFileSeek target;
    bool ok = buffer && source.OpenRead(folder / kKeptFile);
    // The call comes first in the expression, so the target is opened even when the source could
    // not be.
    ok = target.OpenWrite(folder / kCopyFile) && ok;
    ok = ok && CFileSeek::ReadAndWrite(&target, &source, buffer.get(), kCopyBuffer, total);
    source.Close();
    target.Close();
    ok = ok && !target.WriteError();
    std::string line = PhaseLine(span, "512 MB ReadAndWrite: ", ok);
    std::error_code ec;
    // The last use of the kept file; both files go whether or not the copy worked.
    std::filesystem::remove(folder / kKeptFile, ec);
    std::filesystem::remove(folder / kCopyFile, ec);
    return line;
}

// Whether bytes more can be taken without the system running short; true when it does not say.
bool Fits(uint64_t bytes) {
    const uint64_t available = AvailableMemory();
    return available == 0 || bytes < available;
}

} // namespace

uint64_t AvailableMemory() {
    const auto facts = QueryMemoryFacts();
    return facts ? facts->availPhys : 0;
}

void RunFileWriteBench(const std::filesystem::path& folder, const TBenchLine& addLine, uint32_t total) {
    // The words written are counted in 32 bits, so the buffers hold whole words.
    total -= total % 4;
    // Two buffers of this size follow. The product is widened first, as twice a 32-bit total can
    // exceed 32 bits: 3,000,000,000 would need 6,000,000,000.
    if (!Fits(uint64_t(total) * 2)) {
        addLine("File Write: not enough memory");
        return;
    }
    std::unique_ptr<uint32_t[]> source(new (std::nothrow) uint32_t[total / 4]);
    std::unique_ptr<uint8_t[]> target(new (std::nothrow) uint8_t[total]);
    if (!source || !target) {
        addLine("File Write: not enough memory");
        return;
    }
    {
        CBenchSpan span;
        // The array was allocated without initial values, so this loop is the first to write to
        // it.
        for (uint32_t i = 0; i < total / 4; ++i) source[i] = i;
        addLine(span.End("512 MB Memset: "));
    }
    const auto* data = reinterpret_cast<const uint8_t*>(source.get());
    for (const TWritePhase& phase : kWritePhases) addLine(WritePhase(folder, data, total, phase));
    for (const TReadPhase& phase : kReadPhases)
        addLine(ReadPhase(folder / kKeptFile, target.get(), total, phase));
    addLine(CopyPhase(folder, total));
}

std::string RunMallocSpeedBench(int count) {
    // A block costs its 32 bytes and the allocator's header; the table a pointer each.
    if (count < 0 || !Fits(uint64_t(count) * (32 + 16 + sizeof(void*))))
        return "Simple Malloc (32B): not enough memory";
    std::unique_ptr<void*[]> table(new (std::nothrow) void*[size_t(count)]);
    if (!table) return "Simple Malloc (32B): not enough memory";
    std::string line;
    {
        CBenchSpan span;
        // A null result needs no special case, because free accepts null. The blocks are released
        // after the span, so only allocation is timed.
        for (int i = 0; i < count; ++i) table[i] = std::malloc(32);
        line = span.End("Simple Malloc (32B): ");
    }
    for (int i = 0; i < count; ++i) std::free(table[i]);
    return line;
}

bool AppendTestString(const std::filesystem::path& path) {
    static constexpr char kText[] = "test_string";
    CFileSeek file;
    if (!file.OpenWriteAdd(path)) return false;
    // The size less one leaves out the terminating zero, so each call appends 11 bytes.
    file.Write(kText, sizeof kText - 1);
    file.Close();
    return !file.WriteError();
}

} // namespace kiln
