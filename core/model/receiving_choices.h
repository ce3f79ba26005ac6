#pragma once
// The receiving and service-entrance choices of step ⑤ that its rules can set anew from the loads:
// whether a cubicle is installed, the way in and its buried length (of the building use), and the
// transformer and capacitor line-up. What the page compares to say what a rule changed.
#include <array>
#include <vector>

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

// A slot of the line-up the user chose (a transformer or capacitor, its size and count): the
// indices of its size and count in ReceivingChoices::lineUp, what the user chose and what the rules
// picked for the slot then. The slot is the user's while the rules pick for it what they picked
// then; a pick of another size or count replaces it.
struct SlotByHand {
    int size = 0, units = 0;
    int sizeChosen = 0, unitsChosen = 0;
    int sizePicked = 0, unitsPicked = 0;
    bool operator==(const SlotByHand&) const = default;
};

// After the rules picked the entries [first, last) of `lineUp` anew: each slot of `byHand` in that
// range whose pick is what it was when the user chose holds the user's choice again; a slot whose
// pick differs now holds the rules' pick, which replaced the user's (and is said so): it is the
// rules' from then on and leaves `byHand`, so that a pick back to the earlier one does not bring
// the user's choice back unsaid.
inline void keepSlotsByHand(std::array<int, 22>& lineUp, std::vector<SlotByHand>& byHand,
                            int first = 0, int last = 22) {
    std::erase_if(byHand, [&](const SlotByHand& h) {
        if (h.size < first || h.size >= last || h.size < 0 || h.units < 0 || h.size >= 22 ||
            h.units >= 22)
            return false;
        auto& size = lineUp[static_cast<std::size_t>(h.size)];
        auto& units = lineUp[static_cast<std::size_t>(h.units)];
        if (size != h.sizePicked || units != h.unitsPicked) return true;
        size = h.sizeChosen;
        units = h.unitsChosen;
        return false;
    });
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
