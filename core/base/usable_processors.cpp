#include "core/base/usable_processors.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kiln {

namespace {

// A control group's files hold a line of a few numbers; a longer text is damaged.
constexpr size_t kQuotaFileLimit = 64;

// The text of a small system file: none when it cannot be opened, empty when it is unreadable
// or longer than kQuotaFileLimit. It never waits, should the path name a pipe.
std::optional<std::string> ReadQuotaFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[kQuotaFileLimit + 1];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, size_t(n));
        if (text.size() > kQuotaFileLimit) {
            text.clear();
            break;
        }
    }
    ::close(fd);
    return text;
}

std::vector<std::string_view> QuotaWords(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::string_view kSpace = " \t\r\n";
    for (size_t begin = text.find_first_not_of(kSpace); begin != std::string_view::npos;) {
        const size_t end = std::min(text.find_first_of(kSpace, begin), text.size());
        words.push_back(text.substr(begin, end - begin));
        begin = text.find_first_not_of(kSpace, end);
    }
    return words;
}

// A whole word of decimal digits above 0.
std::optional<int64_t> PositiveMicroseconds(std::string_view word) {
    int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || value <= 0) return std::nullopt;
    return value;
}

std::optional<int> ProcessorsOfQuota(std::optional<int64_t> quota, std::optional<int64_t> period) {
    if (!quota || !period) return std::nullopt;
    const int64_t processors = *quota / *period + (*quota % *period != 0);
    return int(std::min<int64_t>(processors, INT_MAX));
}

int AffinityProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return int(std::thread::hardware_concurrency());
}

std::optional<int> ControlGroupProcessorQuota() {
    if (const auto cpuMax = ReadQuotaFile("/sys/fs/cgroup/cpu.max")) return CgroupV2ProcessorQuota(*cpuMax);
    const auto quota = ReadQuotaFile("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    const auto period = ReadQuotaFile("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    if (!quota || !period) return std::nullopt;
    return CgroupV1ProcessorQuota(*quota, *period);
}

} // namespace

std::optional<int> CgroupV2ProcessorQuota(std::string_view cpuMax) {
    // "max" in place of the quota fails as a number: no limit.
    const std::vector<std::string_view> words = QuotaWords(cpuMax);
    if (words.size() != 2) return std::nullopt;
    return ProcessorsOfQuota(PositiveMicroseconds(words[0]), PositiveMicroseconds(words[1]));
}

std::optional<int> CgroupV1ProcessorQuota(std::string_view quotaUs, std::string_view periodUs) {
    // -1, no limit, fails as a positive number.
    const std::vector<std::string_view> quota = QuotaWords(quotaUs), period = QuotaWords(periodUs);
    if (quota.size() != 1 || period.size() != 1) return std::nullopt;
    return ProcessorsOfQuota(PositiveMicroseconds(quota[0]), PositiveMicroseconds(period[0]));
}

int UsableProcessorCountFor(int affinityCount, std::optional<int> quota) {
    const int count = quota ? std::min(affinityCount, *quota) : affinityCount;
    return std::max(1, count);
}

int UsableProcessorCount() {
    static const int count = UsableProcessorCountFor(AffinityProcessorCount(), ControlGroupProcessorQuota());
    return count;
}

} // namespace kiln
