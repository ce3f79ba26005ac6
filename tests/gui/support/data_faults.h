#pragma once
// Faults put into a program's data folder before the program starts on it.
#include <filesystem>

#include "core/tables/data_module.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::testing {

// Takes the sewer-connection items and every pump (codes 3000 to 3999) out of the mechanical
// master in the data folder under `root`.
inline void removeMasterCodes(const std::filesystem::path& root) {
    RecordingUserInterface quiet;
    TDM1 dm(quiet);
    dm.bindAndOpen(root);
    dm.OpenZaiM();
    Table& t = dm.DSetZaiM;
    t.first();
    while (!t.eof()) {
        const int code = t.field("code").asInteger();
        if (code == 2161 || code == 2163 || (code >= 3000 && code < 4000))
            t.deleteRecord();
        else
            t.next();
    }
    dm.CloseZaiM();
    dm.closeAll();
}

}  // namespace ravelo::testing
