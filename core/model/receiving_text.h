#pragma once
// The receiving choices of step ⑤ (the cubicle, the way in, the transformer and capacitor line-up)
// in the words the page shows them, for what says that a rule changed them.
#include <string>

#include "core/model/receiving_choices.h"
#include "core/model/value_limits.h"

namespace ravelo {

inline constexpr const char* kCubicleItems[] = {"設置しない", "設置する"};
inline constexpr const char* kHousingEntrances[] = {
    "電力柱から低圧架空線で引込む", "パットマウント方式にて引込む", "専用柱上変圧器を設置し､引込む",
    "建物内に 電力借室を設け､引込む"};
inline constexpr const char* kOfficeEntrances[] = {
    "建物外壁面に､低圧架空引込み", "電柱で受け､地中埋設で引込み", "配電塔を設け､地中埋設引込み"};

// Item `i` of a drop list's `items`; the index itself where the list has no such item.
template <std::size_t N>
std::string itemText(const char* const (&items)[N], int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? items[i] : std::to_string(i);
}

// A row of the line-up as the page shows it: its head, the index in ReceivingChoices::lineUp of its
// first slot's size, its number of slots (each slot's count lies that far after its size), and the
// sizes its list offers.
struct LineUpSlot {
    const char* head;
    int first;
    int count;
    const int* sizes;
    int last;
    const char* unit;
};
inline constexpr LineUpSlot kLineUpSlots[3] = {
    {"1φTr", 0, 4, kTransformerKVA, kTr1SizeLast, "kVA"},
    {"3φTr", 8, 4, kTransformerKVA, kTr3SizeLast, "kVA"},
    {"6kv SC +SR(6%)", 16, 3, kCapacitorKvar, kSCSizeLast, "kvar"},
};

// A slot's size and count as the page shows them: "150 kVA ×1"; "なし" for an empty slot.
inline std::string slotText(const LineUpSlot& s, int size, int units) {
    if (size == 0 && units == 0) return "なし";
    const std::string kva = size > 0 && size <= s.last
                                ? std::to_string(s.sizes[size]) + " " + s.unit
                                : std::to_string(size);
    return kva + " ×" + std::to_string(units);
}

// Each slot of the line-up rows from `firstKind` (0 the single-phase transformers, 2 the
// capacitors) that holds another size or count in `now` than in `was`, from what to what:
// 「1φTr (1 つ目) を「100 kVA ×3」から「150 kVA ×3」に」, joined by 「、」; empty when none does.
inline std::string lineUpChanges(const std::array<int, 22>& was, const std::array<int, 22>& now,
                                 int firstKind = 0) {
    std::string what;
    for (int kind = firstKind; kind < 3; ++kind)
        for (int slot = 0; slot < kLineUpSlots[kind].count; ++slot) {
            const LineUpSlot& s = kLineUpSlots[kind];
            const std::size_t size = static_cast<std::size_t>(s.first + slot);
            const std::size_t units = size + static_cast<std::size_t>(s.count);
            if (was[size] == now[size] && was[units] == now[units]) continue;
            what += std::string(what.empty() ? "" : "、") + s.head + " (" +
                    std::to_string(slot + 1) + " つ目) を「" + slotText(s, was[size], was[units]) +
                    "」から「" + slotText(s, now[size], now[units]) + "」に";
        }
    return what;
}

}  // namespace ravelo
