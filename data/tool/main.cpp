// Builds the default data folder from its text sources:
//   ravelo_datatool <source folder> <output folder>
// reads ZairyoML.tsv, ZairyoEL.tsv, Ga_Kikai.tsv and Ga_Denki.tsv and writes ZairyoML.cds,
// ZairyoEL.cds, Ga_Kikai.cds and Ga_Denki.cds. Any fault in a source ends it with
// "<file>:<line>: <reason>" and exit status 1.
#include <filesystem>
#include <iostream>

#include "core/tables/data_module.h"
#include "core/tables/tsv_import.h"
#include "picture.h"

namespace fs = std::filesystem;
using namespace ravelo;

namespace {

void buildMaster(const fs::path& src, const fs::path& out, const char* stem,
                 const char* designName) {
    Table t(designName, masterFields(), "code");
    t.createDataSet();
    importMasterTsv(src / (std::string(stem) + ".tsv"), t);
    t.saveToFile(out / (std::string(stem) + ".cds"));
}

void buildCatalogue(const fs::path& src, const fs::path& out, const char* stem,
                    const char* designName, bool electrical) {
    Table t(designName, catalogueFields(), "Code");
    t.createDataSet();
    importCatalogueTsv(src / (std::string(stem) + ".tsv"), t, [electrical](std::int32_t code) {
        return datatool::drawCataloguePicture(code, electrical);
    });
    t.saveToFile(out / (std::string(stem) + ".cds"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ravelo_datatool <source folder> <output folder>\n";
        return 2;
    }
    const fs::path src = argv[1];
    const fs::path out = argv[2];
    try {
        fs::create_directories(out);
        buildMaster(src, out, "ZairyoML", "DSetZaiM");
        buildMaster(src, out, "ZairyoEL", "DSetZaiE");
        buildCatalogue(src, out, "Ga_Kikai", "DSetGazo", false);
        buildCatalogue(src, out, "Ga_Denki", "DSetEGazo", true);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
