#pragma once
// Both breakdown runs of a project's use, as the breakdown page starts them, and what they said.
#include <string>
#include <vector>

#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {

// Generates both breakdowns of `p`: the runs' messages and look-up failures, one line each (a run
// that refused adds a line of its own); empty when both generate without a word.
inline std::vector<std::string> runBoth(Project& p, TDM1& dm, RecordingUserInterface& ui) {
    ui.messages.clear();
    ui.failureLists.clear();
    const bool office = p.use() == UseJimusho;
    if (!(office ? MakeUchiKikaiJim(p, dm, ui) : MakeUchiKikai(p, dm, ui)))
        ui.messages.push_back("mechanical run refused");
    if (!(office ? MakeUchiDenkiJim(p, dm, ui) : MakeUchiDenki(p, dm, ui)))
        ui.messages.push_back("electrical run refused");
    std::vector<std::string> words = ui.messages;
    for (const auto& list : ui.failureLists) words.insert(words.end(), list.begin(), list.end());
    return words;
}

}  // namespace ravelo::test
