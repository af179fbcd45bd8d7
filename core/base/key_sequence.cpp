/*
 * Keeps key changes in a ring of 64 slots, where m_write is the next slot to overwrite. Record
 * builds each snapshot from the latest one, so Current gives the full set of held keys and
 * JustKeydown, NoKeydown and String need no older entry. NoKeydownRT asks IsKeydown instead, a
 * separate table that Clear here does not touch.
 */
#include "core/base/key_sequence.h"

#include "core/base/key_state.h"
#include "core/base/tick.h"

#include <algorithm>

namespace kiln {

CKeySequence::CKeySequence() : m_tables(std::make_unique<TTables>()) {}

void CKeySequence::Clear() {
    m_write = 0;
    *m_tables = TTables{};
}

int CKeySequence::Index(int i) const {
    // In C++ % keeps the sign, so kSlots is added before the second %: with m_write 0 and i 0, -1
    // becomes 63.
    return ((m_write - 1 - i) % kSlots + kSlots) % kSlots;
}

bool CKeySequence::Record(unsigned short key, bool down) {
    // After Clear this reads slot 63, which is all zero, so the first press starts from no key
    // held.
    TKeyState next = Current();
    const int k = key & 0xFF;
    if ((next[k] != 0) == down) return false;
    next[k] = down ? 1 : 0;
    m_tables->changes[m_write] = {static_cast<uint16_t>(k), down, NTick()};
    m_tables->snapshots[m_write] = next;
    m_write = (m_write + 1) % kSlots;
    return true;
}

void CKeySequence::GetKey(unsigned short* key, bool* down, unsigned long long* tick, int i) const {
    const TChange& c = m_tables->changes[Index(i)];
    *key = c.key;
    *down = c.down;
    *tick = c.tick;
}

bool CKeySequence::UniqueDownUp(unsigned short key, unsigned long long* heldMs) const {
    const TChange& last = m_tables->changes[Index(0)];
    const TChange& prev = m_tables->changes[Index(1)];
    // Record stores only the low byte of a code, so a key above 255 never matches here.
    if (last.key != key || prev.key != key || !prev.down || last.down) return false;
    *heldMs = last.tick - prev.tick;
    return true;
}

bool CKeySequence::JustKeydown(const std::vector<unsigned short>& keys) const {
    const TKeyState& held = Current();
    size_t count = 0;
    for (int code = 0; code < 256; ++code) {
        if (!held[code]) continue;
        if (std::find(keys.begin(), keys.end(), code) == keys.end()) return false;
        ++count;
    }
    // Every held code was found in keys, so equal counts mean none is missing; {17, 17} with 17
    // held gives 1 against 2 and fails.
    return count == keys.size();
}

bool CKeySequence::JustKeydown(unsigned short key) const {
    return JustKeydown(std::vector<unsigned short>{key});
}

bool CKeySequence::NoKeydown() const {
    return JustKeydown(std::vector<unsigned short>{});
}

// Only the codes tested below count: with just 122 held the answer is still true.
bool CKeySequence::NoKeydownRT() const {
    static constexpr unsigned short kOthers[] = {8,  9,  12, 13, 16, 17,  18,  27, 32, 37,
                                                 38, 39, 40, 45, 46, 107, 109, 29, 33, 34};
    for (unsigned short k = 'A'; k <= 'Z'; ++k)
        if (IsKeydown(k)) return false;
    for (unsigned short k = '0'; k <= '9'; ++k)
        if (IsKeydown(k)) return false;
    for (unsigned short k : kOthers)
        if (IsKeydown(k)) return false;
    for (unsigned short k = 112; k <= 121; ++k)
        if (IsKeydown(k)) return false;
    return true;
}

std::string CKeySequence::String() const {
    const TKeyState& held = Current();
    std::string text;
    for (int code = 0; code < 256; ++code)
        if (held[code]) text += std::to_string(code) + ",";
    return text;
}

} // namespace kiln
