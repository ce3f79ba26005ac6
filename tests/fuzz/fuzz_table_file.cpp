// Any bytes given as a table file either open as a table of the breakdown layout or fail with the
// table's error; nothing else may happen.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/tables/data_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz_table_file_" + std::to_string(::getpid()) + ".cds");
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove(file, ec);
        });
        return true;
    }();
    (void)cleanup;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ravelo::Table t("DSetUchiPi", ravelo::breakdownFields(), "No");
    t.setFileName(file);
    try {
        t.open();
        for (t.first(); !t.eof(); t.next()) (void)t.currentValues();
    } catch (const ravelo::TableError& e) {
        if (std::string(e.what()).rfind("DSetUchiPi: ", 0) != 0) std::abort();
    }
    return 0;
}
