#pragma once
// The benchmark window's runs on the disk and the heap: File Write times filling a buffer and
// writing, seeking, reading and copying files of the same size in the settings folder (every
// file removed again), Malloc Speed times many small allocations, and the file append the
// experiment menu offers. Sizes are parameters: the window uses the defaults, tests small ones.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace kiln {

using TBenchLine = std::function<void(const std::string&)>;

// Bytes written, read and copied by each phase of File Write; two buffers of this size are held.
constexpr uint32_t kFileWriteTotal = 512000000;
constexpr int kMallocSpeedCount = 10000000;

// Eleven lines: the fill, six writes ("512 MB File Write (Once): " ...), three read phases over
// 30 passes and the copy. A phase whose file could not be opened, written or read whole says
// " (failed)" after its time. Buffers that would not fit in the available memory are not
// taken (the system would rather kill the program than refuse them): one line says so.
void RunFileWriteBench(const std::filesystem::path& folder, const TBenchLine& addLine,
                       uint32_t total = kFileWriteTotal);

// One 32-byte block per slot, timed ("Simple Malloc (32B): "); refused likewise when the
// blocks would not fit in the available memory.
std::string RunMallocSpeedBench(int count = kMallocSpeedCount);

// Appends "test_string" to the file, creating it; false when it could not be written whole.
bool AppendTestString(const std::filesystem::path& path);

// Bytes the system can still give without swapping; 0 when it does not say.
uint64_t AvailableMemory();

} // namespace kiln
