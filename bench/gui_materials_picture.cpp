// A large picture in a catalogue: the import of a 6000 x 6000 bitmap (108 MB) on the materials
// page, a click from another row onto the row that holds it, and the start-up of the program with a
// catalogue of two such pictures (217 MB).
//   valgrind --tool=callgrind --collect-atstart=no bench/bench_gui_materials_picture
// counts the measured parts alone.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "bench/gui_bench_main.h"
#include "bench/measure.h"
#include "core/tables/data_module.h"
#include "gui/pages/materials_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"
#include "tests/gui/support/bitmap_file.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;

namespace {

constexpr int kSide = 6000;

// A 24-bit bitmap of kSide x kSide black pixels.
QString writeLargeBitmap(const fs::path& folder) {
    const QString path = QString::fromStdString((folder / "large.bmp").string());
    return testing::writeBmpHeader(path, kSide, kSide) ? path : QString();
}

// The program on `root` with the materials page shown on the mechanical catalogue's tab, the
// import's file dialog answered with `picture`.
struct ShownPage {
    std::unique_ptr<Program> program;
    MaterialsPage* page = nullptr;
};
ShownPage showMaterials(const QString& root, UserInterface& ui, const QString& picture) {
    ShownPage s;
    s.program = Program::start(root, false, &ui);
    s.program->mainForm().setConfirmClose(false);
    s.program->mainForm().stepButton(8)->click();
    s.page = s.program->mainForm().findChild<MaterialsPage*>();
    s.page->PageControl9->setCurrentIndex(4);
    s.page->choosePicture = [picture] { return picture; };
    return s;
}

void BM_ImportLargePicture(benchmark::State& state) {
    const test::DataRoot data(test::kovDataOfThisBuild());
    const QString picture = writeLargeBitmap(data.path());
    RecordingUserInterface rec;
    ShownPage s = showMaterials(QString::fromStdString(data.path().string()), rec, picture);
    s.program->dataModule().DSetGazo.setRecNo(2);
    for (auto _ : state) {
        const bench::Measured measured;
        s.page->BitBtn2Click();  // the same row each time: the file stays one picture larger
    }
    if (!rec.messages.empty()) state.SkipWithError(rec.messages.front().c_str());
    state.counters["file_MB"] =
        double(fs::file_size(data.path() / "Kov_Data" / "Ga_Kikai.cds")) / 1e6;
}

void BM_ClickOntoLargePictureRow(benchmark::State& state) {
    const test::DataRoot data(test::kovDataOfThisBuild());
    const QString picture = writeLargeBitmap(data.path());
    RecordingUserInterface rec;
    ShownPage s = showMaterials(QString::fromStdString(data.path().string()), rec, picture);
    Table& t = s.program->dataModule().DSetGazo;
    t.setRecNo(2);
    s.page->BitBtn2Click();
    for (auto _ : state) {
        t.setRecNo(1);
        const bench::Measured measured;
        t.setRecNo(2);
    }
    if (!rec.messages.empty()) state.SkipWithError(rec.messages.front().c_str());
}

void BM_StartUpWithLargeCatalogue(benchmark::State& state) {
    const test::DataRoot data(test::kovDataOfThisBuild());
    const QString picture = writeLargeBitmap(data.path());
    const QString root = QString::fromStdString(data.path().string());
    RecordingUserInterface rec;
    {
        ShownPage s = showMaterials(root, rec, picture);
        for (int row : {2, 3}) {
            s.program->dataModule().DSetGazo.setRecNo(row);
            s.page->BitBtn2Click();
        }
    }
    state.counters["file_MB"] =
        double(fs::file_size(data.path() / "Kov_Data" / "Ga_Kikai.cds")) / 1e6;
    for (auto _ : state) {
        std::unique_ptr<Program> program;
        {
            const bench::Measured measured;
            program = Program::start(root, false, &rec);
        }
        program->mainForm().setConfirmClose(false);
        program.reset();
    }
    if (!rec.messages.empty()) state.SkipWithError(rec.messages.front().c_str());
}

}  // namespace

BENCHMARK(BM_ImportLargePicture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ClickOntoLargePictureRow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartUpWithLargeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return ravelo::bench::runWithApplication(argc, argv);
}
