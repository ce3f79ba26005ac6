#pragma once
// The receiving and service-entrance choices of step ⑤ that its rules can set anew from the loads:
// whether a cubicle is installed, the way in and its buried length (of the building use), and the
// transformer and capacitor line-up. What the page compares to say what a rule changed.
#include <array>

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

inline ReceivingChoices receivingChoicesOf(const TDenkiRec& d, bool office) {
    return {d.QBUmu,
            office ? d.HikiHou2 : d.HikiHou,
            office ? d.MaiLen2 : d.MaiLen,
            {d.Tr1SizeA, d.Tr1SizeB, d.Tr1SizeC, d.Tr1SizeD, d.Tr1SuA, d.Tr1SuB, d.Tr1SuC, d.Tr1SuD,
             d.Tr3SizeA, d.Tr3SizeB, d.Tr3SizeC, d.Tr3SizeD, d.Tr3SuA, d.Tr3SuB, d.Tr3SuC, d.Tr3SuD,
             d.SCSizeA,  d.SCSizeB,  d.SCSizeC,  d.SCSuA,    d.SCSuB,  d.SCSuC}};
}

}  // namespace ravelo
