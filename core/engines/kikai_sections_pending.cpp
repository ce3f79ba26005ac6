// The drainage, gas, fire and air-conditioning sections of the housing mechanical breakdown are
// not written yet: until they are, these write nothing, so the run goes from the sanitary
// fixtures straight to the close of the first group.
#include "core/engines/kikai_sections.h"

namespace ravelo {

void KikaiHaisui(KikaiRun&) {}
void KikaiGas(KikaiRun&) {}
void KikaiONai(KikaiRun&) {}
void KikaiRen(KikaiRun&) {}
void KikaiReidanbo(KikaiRun&) {}
void KikaiKanki(KikaiRun&) {}

}  // namespace ravelo
