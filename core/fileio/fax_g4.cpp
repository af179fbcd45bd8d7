#include "core/fileio/fax_g4.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace kiln {

namespace {

constexpr int kWhite = 0;
constexpr int kBlack = 1;
// The longest run code (a black make-up code) is 13 bits: a run is looked up by its next 13.
constexpr int kRunBits = 13;

struct TRunCode {
    uint16_t run = 0;
    uint8_t length = 0; // 0: no code starts with these bits
};
using TRunTable = std::array<TRunCode, 1 << kRunBits>;

// The T.4 run-length codes: terminating codes of runs 0 to 63, then make-up codes of 64 to 1728
// in steps of 64, for white and for black, then the make-up codes of 1792 to 2560 both share.
constexpr std::string_view kWhiteCodes[] = {
    "00110101", "000111", "0111", "1000", "1011", "1100", "1110", "1111", "10011", "10100", "00111", "01000",
    "001000", "000011", "110100", "110101", "101010", "101011", "0100111", "0001100", "0001000", "0010111",
    "0000011", "0000100", "0101000", "0101011", "0010011", "0100100", "0011000", "00000010", "00000011",
    "00011010", "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111",
    "00101000", "00101001", "00101010", "00101011", "00101100", "00101101", "00000100", "00000101",
    "00001010", "00001011", "01010010", "01010011", "01010100", "01010101", "00100100", "00100101",
    "01011000", "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011",
    "00110100",
    // 64 to 1728
    "11011", "10010", "010111", "0110111", "00110110", "00110111", "01100100", "01100101", "01101000",
    "01100111", "011001100", "011001101", "011010010", "011010011", "011010100", "011010101", "011010110",
    "011010111", "011011000", "011011001", "011011010", "011011011", "010011000", "010011001", "010011010",
    "011000", "010011011"};
constexpr std::string_view kBlackCodes[] = {
    "0000110111", "010", "11", "10", "011", "0011", "0010", "00011", "000101", "000100", "0000100", "0000101",
    "0000111", "00000100", "00000111", "000011000", "0000010111", "0000011000", "0000001000", "00001100111",
    "00001101000", "00001101100", "00000110111", "00000101000", "00000010111", "00000011000", "000011001010",
    "000011001011", "000011001100", "000011001101", "000001101000", "000001101001", "000001101010",
    "000001101011", "000011010010", "000011010011", "000011010100", "000011010101", "000011010110",
    "000011010111", "000001101100", "000001101101", "000011011010", "000011011011", "000001010100",
    "000001010101", "000001010110", "000001010111", "000001100100", "000001100101", "000001010010",
    "000001010011", "000000100100", "000000110111", "000000111000", "000000100111", "000000101000",
    "000001011000", "000001011001", "000000101011", "000000101100", "000001011010", "000001100110",
    "000001100111",
    // 64 to 1728
    "0000001111", "000011001000", "000011001001", "000001011011", "000000110011", "000000110100",
    "000000110101", "0000001101100", "0000001101101", "0000001001010", "0000001001011", "0000001001100",
    "0000001001101", "0000001110010", "0000001110011", "0000001110100", "0000001110101", "0000001110110",
    "0000001110111", "0000001010010", "0000001010011", "0000001010100", "0000001010101", "0000001011010",
    "0000001011011", "0000001100100", "0000001100101"};
constexpr std::string_view kSharedMakeUp[] = {"00000001000",  "00000001100",  "00000001101",  "000000010010",
                                              "000000010011", "000000010100", "000000010101", "000000010110",
                                              "000000010111", "000000011100", "000000011101", "000000011110",
                                              "000000011111"};

void Enter(TRunTable& table, std::string_view code, int run) {
    uint32_t bits = 0;
    for (char c : code) bits = bits << 1 | uint32_t(c == '1');
    const int spare = kRunBits - int(code.size());
    for (uint32_t low = 0; low < (1u << spare); ++low)
        table[bits << spare | low] = {uint16_t(run), uint8_t(code.size())};
}

TRunTable MakeTable(const std::string_view* codes) {
    TRunTable table{};
    for (int i = 0; i < 64 + 27; ++i) Enter(table, codes[i], i < 64 ? i : (i - 63) * 64);
    for (int i = 0; i < 13; ++i) Enter(table, kSharedMakeUp[i], 1792 + i * 64);
    return table;
}

const TRunTable& RunTable(int colour) {
    static const TRunTable white = MakeTable(kWhiteCodes);
    static const TRunTable black = MakeTable(kBlackCodes);
    return colour == kWhite ? white : black;
}

// Bits of the stream, most significant first; past the end it reads zeros and Skip fails.
class CBitReader {
public:
    CBitReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // The next n bits (n at most 24) as a number.
    uint32_t Peek(int n) const {
        const size_t byte = m_bit >> 3;
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) word = word << 8 | (byte + k < m_size ? m_data[byte + k] : 0u);
        return (word << (m_bit & 7)) >> (32 - n);
    }
    bool Skip(int n) {
        m_bit += size_t(n);
        return m_bit <= m_size * 8;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_bit = 0;
};

// One run of a colour: make-up codes, then a terminating code. -1 for bits that are no code,
// or a run past limit.
int64_t ReadRun(CBitReader& bits, int colour, int64_t limit) {
    int64_t total = 0;
    for (;;) {
        const TRunCode code = RunTable(colour)[bits.Peek(kRunBits)];
        if (code.length == 0 || !bits.Skip(code.length)) return -1;
        total += code.run;
        if (total > limit) return -1;
        if (code.run < 64) return total;
    }
}

enum TMode { ModePass, ModeHorizontal, ModeVertical, ModeBad };

// The next coding mode; for a vertical one, *offset is a1 - b1.
TMode ReadMode(CBitReader& bits, int* offset) {
    const uint32_t v = bits.Peek(7);
    struct TModeCode {
        uint32_t prefix;
        int length;
        TMode mode;
        int offset;
    };
    static constexpr TModeCode kModes[] = {
        {0b1, 1, ModeVertical, 0},       {0b011, 3, ModeVertical, 1},     {0b010, 3, ModeVertical, -1},
        {0b001, 3, ModeHorizontal, 0},   {0b0001, 4, ModePass, 0},        {0b000011, 6, ModeVertical, 2},
        {0b000010, 6, ModeVertical, -2}, {0b0000011, 7, ModeVertical, 3}, {0b0000010, 7, ModeVertical, -3},
    };
    for (const TModeCode& m : kModes)
        if (v >> (7 - m.length) == m.prefix) {
            *offset = m.offset;
            return bits.Skip(m.length) ? m.mode : ModeBad;
        }
    // 0000001: the uncompressed mode; 0000000: the end of the page or a damaged stream.
    return ModeBad;
}

void FillBlack(uint8_t* row, int64_t from, int64_t to) {
    for (int64_t x = from; x < to; ++x) row[x >> 3] |= uint8_t(0x80 >> (x & 7));
}

// The changing elements of a row: the positions where the colour turns, black first, each row
// closed by two at its width so that every search ends there.
class CChanges {
public:
    explicit CChanges(int64_t width) : m_width(width) { Close(); }

    void Close() {
        m_at.push_back(m_width);
        m_at.push_back(m_width);
    }
    void Clear() { m_at.clear(); }
    // Two turns at one place cancel.
    void Turn(int64_t x) {
        if (x >= m_width) return;
        if (!m_at.empty() && m_at.back() == x)
            m_at.pop_back();
        else
            m_at.push_back(x);
    }
    // b1 and b2: the first turn right of a0 to the colour other than colour, and the turn after.
    void Find(int64_t a0, int colour, int64_t* b1, int64_t* b2) const {
        size_t i = 0;
        while (m_at[i] <= a0 || int(i & 1) != colour) ++i;
        *b1 = m_at[i];
        *b2 = i + 1 < m_at.size() ? m_at[i + 1] : m_width;
    }

private:
    int64_t m_width;
    std::vector<int64_t> m_at;
};

} // namespace

bool FaxG4Decode(const uint8_t* data, size_t size, uint32_t width, uint32_t rows, size_t rowBytes,
                 uint8_t* out) {
    if (width == 0 || rowBytes < (size_t(width) + 7) / 8) return false;
    CBitReader bits(data, size);
    const int64_t w = width;
    CChanges reference(w), current(w);
    current.Clear();
    for (uint32_t y = 0; y < rows; ++y) {
        uint8_t* row = out + size_t(y) * rowBytes;
        std::memset(row, 0, rowBytes);
        int64_t a0 = -1;
        int colour = kWhite;
        while (a0 < w) {
            const int64_t start = std::max<int64_t>(a0, 0);
            int64_t b1 = 0, b2 = 0;
            reference.Find(a0, colour, &b1, &b2);
            int offset = 0;
            switch (ReadMode(bits, &offset)) {
            case ModePass:
                if (colour == kBlack) FillBlack(row, start, b2);
                a0 = b2;
                break;
            case ModeHorizontal: {
                const int64_t run1 = ReadRun(bits, colour, w - start);
                const int64_t run2 = run1 < 0 ? -1 : ReadRun(bits, colour ^ 1, w - start - run1);
                if (run2 < 0) return false;
                const int64_t a1 = start + run1, a2 = a1 + run2;
                FillBlack(row, colour == kBlack ? start : a1, colour == kBlack ? a1 : a2);
                current.Turn(a1);
                current.Turn(a2);
                a0 = a2;
                break;
            }
            case ModeVertical: {
                const int64_t a1 = b1 + offset;
                if (a1 < start || a1 > w) return false;
                if (colour == kBlack) FillBlack(row, start, a1);
                current.Turn(a1);
                a0 = a1;
                colour ^= 1;
                break;
            }
            case ModeBad:
                return false;
            }
        }
        current.Close();
        std::swap(reference, current);
        current.Clear();
    }
    return true;
}

} // namespace kiln
