// Any bytes given as a table file either read as a table of the breakdown layout or fail with the
// table's error; nothing else may happen. What is read writes again and reads back the same rows.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/tables/data_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ravelo::Table t("DSetUchiPi", ravelo::breakdownFields(), "No");
    try {
        t.takeImage(t.imageOf(std::string(reinterpret_cast<const char*>(data), size), "fuzz"));
    } catch (const ravelo::TableError& e) {
        if (std::string(e.what()).rfind("DSetUchiPi: ", 0) != 0) std::abort();
        return 0;
    }
    const auto rows = t.viewRows(0, t.recordCount());
    ravelo::Table again("DSetUchiPi", ravelo::breakdownFields(), "No");
    again.takeImage(again.imageOf(t.encodeFile(), "again"));
    if (again.viewRows(0, again.recordCount()) != rows) std::abort();
    return 0;
}
