#pragma once
// The receiving and service-entrance choices of step ⑤ that its rules can set anew from the loads:
// whether a cubicle is installed, the way in and its buried length (of the building use), and the
// transformer and capacitor line-up. What the page compares to say what a rule changed.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/proposals.h"
#include "core/model/records.h"

namespace ravelo {

struct ReceivingChoices {
    int qbUmu = 0;
    int hikiHou = 0;  // HikiHou (housing) or HikiHou2 (offices)
    int maiLen = 0;   // MaiLen or MaiLen2
    // Tr1SizeA..D, Tr1SuA..D, Tr3SizeA..D, Tr3SuA..D, SCSizeA..C, SCSuA..C.
    std::array<int, 22> lineUp{};
    bool operator==(const ReceivingChoices&) const = default;
};

// What the choices kept as step ⑤ was last left stand for: ⑤ as the user left it, the proposals
// of the automatic setting (⑤ not shown since), the choices as a project was opened, or a file of
// an earlier build, which does not say.
enum class ReceivingLeftBy { Step5, Setting, Open, Unknown };

// A slot of the line-up the user chose (a transformer or capacitor, its size and count) as a file
// of an earlier build kept it: the indices of its size and count in ReceivingChoices::lineUp, what
// the user chose and what the rules picked for the slot then (the open makes the picks the slot's
// proposals, lineUpSlotProposed).
struct SlotByHand {
    int size = 0, units = 0;
    int sizeChosen = 0, unitsChosen = 0;
    int sizePicked = 0, unitsPicked = 0;
    bool operator==(const SlotByHand&) const = default;
};

// The key of the receiving (TDenkiRec::QBUmu) in Project::proposals: the rules propose a cubicle
// for a total load of 50 kW and more (receivingProposed).
inline constexpr const char* kProposedReceiving = "denki.QBUmu";
inline int receivingProposed(int keiKW) {
    return keiKW >= 50 ? 1 : 0;
}

// The key of entry `index` of ReceivingChoices::lineUp in Project::proposals: the rules' pick for
// it when the user chose its slot.
inline constexpr std::string_view kProposedLineUpPrefix = "denki.lineup.";
inline std::string lineUpKey(std::size_t index) {
    return std::string(kProposedLineUpPrefix) + std::to_string(index);
}

// The index of the count of the slot whose size is entry `size` of ReceivingChoices::lineUp (the
// single-phase transformers' sizes 0-3, counts 4-7; the three-phase 8-11, 12-15; the capacitors'
// 16-18, 19-21); nothing for an entry that is no slot's size.
inline std::optional<std::size_t> lineUpUnitsOf(std::size_t size) {
    if (size < 4 || (size >= 8 && size < 12)) return size + 4;
    if (size >= 16 && size < 19) return size + 3;
    return std::nullopt;
}

// The user chose the slot whose size and count are the entries `size` and `units`, for which the
// rules pick `sizePicked` and `unitsPicked`: those are its proposals, and a slot that differs from
// them is the user's.
inline void lineUpSlotProposed(Proposals& proposals, std::size_t size, std::size_t units,
                               int sizePicked, int unitsPicked) {
    proposals.propose(lineUpKey(size), std::to_string(sizePicked));
    proposals.propose(lineUpKey(units), std::to_string(unitsPicked));
}

// After the rules picked the entries [first, last) of `lineUp` anew, over the line-up `before`:
// each slot in that range that held the user's choice (it differs from its proposals) while the
// pick for it is its proposal holds the user's choice again; a slot whose pick differs now holds
// the rules' pick, which replaced the user's (and is said so): its proposals go, so that it is the
// rules' from then on and a pick back to the earlier one does not bring the user's choice back
// unsaid.
inline void keepLineUpByHand(std::array<int, 22>& lineUp, const std::array<int, 22>& before,
                             Proposals& proposals, std::size_t first = 0, std::size_t last = 22) {
    for (std::size_t size = first; size < last; ++size) {
        const std::optional<std::size_t> units = lineUpUnitsOf(size);
        if (!units) continue;
        const std::string sizeKey = lineUpKey(size), unitsKey = lineUpKey(*units);
        const std::string* sizeProposed = proposals.proposalFor(sizeKey);
        const std::string* unitsProposed = proposals.proposalFor(unitsKey);
        if (!sizeProposed || !unitsProposed) continue;
        const bool byUser = std::to_string(before[size]) != *sizeProposed ||
                            std::to_string(before[*units]) != *unitsProposed;
        const bool pickedAsThen = std::to_string(lineUp[size]) == *sizeProposed &&
                                  std::to_string(lineUp[*units]) == *unitsProposed;
        if (byUser && pickedAsThen) {
            lineUp[size] = before[size];
            lineUp[*units] = before[*units];
        } else if (!pickedAsThen) {
            proposals.forget(sizeKey);
            proposals.forget(unitsKey);
        }
    }
}

// The proposals of the line-up's slots go (the automatic setting picks every slot anew).
inline void forgetLineUpByHand(Proposals& proposals) {
    for (std::size_t i = 0; i < 22; ++i) proposals.forget(lineUpKey(i));
}

inline ReceivingChoices receivingChoicesOf(const TDenkiRec& d, bool office) {
    return {d.QBUmu,
            office ? d.HikiHou2 : d.HikiHou,
            office ? d.MaiLen2 : d.MaiLen,
            {d.Tr1SizeA, d.Tr1SizeB, d.Tr1SizeC, d.Tr1SizeD, d.Tr1SuA, d.Tr1SuB, d.Tr1SuC, d.Tr1SuD,
             d.Tr3SizeA, d.Tr3SizeB, d.Tr3SizeC, d.Tr3SizeD, d.Tr3SuA, d.Tr3SuB, d.Tr3SuC, d.Tr3SuD,
             d.SCSizeA,  d.SCSizeB,  d.SCSizeC,  d.SCSuA,    d.SCSuB,  d.SCSuC}};
}

// The line-up `lineUp` (ReceivingChoices::lineUp) into the record's transformers and capacitors.
inline void setLineUp(TDenkiRec& d, const std::array<int, 22>& l) {
    int* const fields[22] = {&d.Tr1SizeA, &d.Tr1SizeB, &d.Tr1SizeC, &d.Tr1SizeD, &d.Tr1SuA,
                             &d.Tr1SuB,   &d.Tr1SuC,   &d.Tr1SuD,   &d.Tr3SizeA, &d.Tr3SizeB,
                             &d.Tr3SizeC, &d.Tr3SizeD, &d.Tr3SuA,   &d.Tr3SuB,   &d.Tr3SuC,
                             &d.Tr3SuD,   &d.SCSizeA,  &d.SCSizeB,  &d.SCSizeC,  &d.SCSuA,
                             &d.SCSuB,    &d.SCSuC};
    for (std::size_t i = 0; i < l.size(); ++i) *fields[i] = l[i];
}

}  // namespace ravelo
