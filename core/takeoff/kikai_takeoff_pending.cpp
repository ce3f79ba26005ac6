// Placeholders of the drainage, gas and air-conditioning take-off of housing until those
// routines are written: each only zeroes the rows it owns, so no stale quantities of an earlier
// run remain in them.
#include "core/model/project.h"
#include "core/takeoff/kikai_takeoff.h"

namespace ravelo {

void CalcKyutoGas(Project& p) {
    for (int r = SuryoHaisui1; r <= SuryoGas3; ++r) suryoZero(p, r);
}

void CalcKyutoKan(Project&) {}

void CountKuchoKiki(Project& p) {
    for (int r = SuryoKucho1; r <= SuryoKucho5; ++r) suryoZero(p, r);
}

}  // namespace ravelo
