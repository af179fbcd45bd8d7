/*
 * Chooses which set of row blend functions the program runs and finds the one for an operation.
 * Candidates are listed from the plain loop to the widest vectors, each with a processor test;
 * those that pass are collected in order, and the last is kept for the life of the program.
 */
#include "core/image/row_simd.h"

namespace kiln {

namespace {

template <void (*Rule)(TBpp32&, const TBpp32&, uint8_t)>
void ScalarRow(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
    // Rule is a template argument, so the compiler can inline it into the loop.
    for (int i = 0; i < n; ++i) Rule(dst[i], src[i], o);
}

bool Always() {
    return true;
}

bool HasAvx2() {
    // Both are needed, as the table's functions are built for AVX2 and FMA together; a processor
    // lacking either could stop on an illegal instruction.
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool HasAvx512() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq");
}

struct Candidate {
    bool (*runs)();
    const RowSimdTable& (*table)();
};

// In rising order of preference.
constexpr Candidate kCandidates[] = {
    {Always, ScalarRowTable}, {Always, Sse2RowTable}, {HasAvx2, Avx2RowTable}, {HasAvx512, Avx512RowTable}};

} // namespace

const RowSimdTable& ScalarRowTable() {
    using namespace row_simd;
    // The entries are positional and share one type, so a swapped pair would still compile. The
    // order must follow the fields of RowSimdTable.
    static constexpr RowSimdTable table{"scalar",
                                        ScalarRow<NormalPixel>,
                                        ScalarRow<NormalDAPixel>,
                                        ScalarRow<MultiplyPixel>,
                                        ScalarRow<ScreenPixel>,
                                        ScalarRow<MultiplyDAPixel>,
                                        ScalarRow<ScreenDAPixel>};
    return table;
}

std::vector<const RowSimdTable*> RunnableRowTables() {
    std::vector<const RowSimdTable*> tables;
    for (const Candidate& c : kCandidates)
        if (c.runs()) tables.push_back(&c.table());
    return tables;
}

const RowSimdTable& ActiveRowTable() {
    // The scalar entry always passes, so back() has an element. The reference is to the table
    // itself, not to the temporary vector.
    static const RowSimdTable& chosen = *RunnableRowTables().back();
    return chosen;
}

RowBlend32 RowBlendOf(const RowSimdTable& table, int op) {
    switch (op) {
    case BltNormal:
        return table.normal;
    case BltNormalDA:
        return table.normalDA;
    case BltMul:
        return table.multiply;
    case BltScreen:
        return table.screen;
    case BltMulDA:
        return table.multiplyDA;
    case BltScreenDA:
        return table.screenDA;
    default:
        return nullptr;
    }
}

} // namespace kiln
