// The housing electrical breakdown run.
#include "core/engines/uchi_denki.h"

#include <stdexcept>
#include <string>

#include "core/model/project.h"
#include "core/num/rounding.h"
#include "core/rules/denki_takeoff.h"
#include "core/rules/electrical_cells.h"
#include "core/tables/data_module.h"
#include "core/takeoff/denki_takeoff_a.h"
#include "core/takeoff/denki_takeoff_b.h"
#include "core/text/cp932.h"
#include "core/ui/user_interface.h"

namespace ravelo {

// Reads the quantity cell through suryo::q rather than indexing SuryoTbl directly.
std::int32_t DenkiRun::S(int row, int col) const {
    return suryo::q(p, row, col);
}
Currency DenkiRun::len72(std::int64_t cell) const {
    // The length is scaled by parameter 6572 and rounded up to a whole quantity: a cell of 10 at a
    // factor of 1.15 gives 11.5, written as 12.
    return Currency::fromInt(ceilSettled(static_cast<long double>(cell) * b.prices.param(6572)));
}
Currency DenkiRun::len73(std::int64_t cell) const {
    return Currency::fromInt(ceilSettled(static_cast<long double>(cell) * b.prices.param(6573)));
}
std::int64_t DenkiRun::ninTan6618() const {
    return p.NinTan6618;
}
std::int64_t DenkiRun::ninTan6619() const {
    return p.NinTan6619;
}

void clearDenkiRows(Project& p) {
    // Only columns 0 to 20 of each row are cleared; any later columns keep their values.
    for (int r = SuryoDenkiFirst; r <= SuryoDenkiLast + 1; ++r)
        for (int c = 0; c <= 20; ++c)
            p.SuryoTbl[static_cast<size_t>(r)][static_cast<size_t>(c)] = 0;
}

int denkiJukoKind(const std::string& typeText) {
    static const char* const kKinds = "5L4L3L2L1L1K管集事店";
    // A match counts only at an odd position no greater than 19, and (pos - 1) / 2 turns it into
    // the kind: position 5 gives kind 2. Position 0 means no match.
    const std::size_t pos = bytePos(byteCopy(typeText, 1, 2), kKinds);
    if (pos == 0 || pos > 19 || pos % 2 == 0) return -1;
    return static_cast<int>((pos - 1) / 2);
}

namespace {

// The message of a dwelling-type row of step ⑤ whose type has no dwellings on step ②, where they
// are counted (the type column of step ⑤ is fixed: the count is what the user can change):
// "⑤ 住戸概要 の 3LDK住戸 の行: ② 面積概要 の「戸数 室数」に 3LDK住戸 の戸数がないため、…".
std::string dwellingTypeWithoutDwellings(const Project& p, int row) {
    std::string type = p.MutiMOGrid51b.cell(0, row);
    // Trailing blanks are cut. An all-blank cell becomes empty, because find_last_not_of returns
    // npos and npos + 1 wraps to 0.
    type.erase(type.find_last_not_of(' ') + 1);
    // A row with no type text is named by its number instead.
    const std::string rowWords = type.empty() ? std::to_string(row) + " 行目" : type + " の行";
    return "⑤ 住戸概要 の " + rowWords + ": ② 面積概要 の「戸数 室数」に " +
           (type.empty() ? std::string("この住戸タイプ") : type) +
           " の戸数がないため、1戸当りの面積を求められません。"
           "② 面積概要 で戸数を入力してください。";
}

// The take-off of the electrical quantities: rows 27 to 53 (columns 0 to 20) are zeroed and
// refilled, the dwelling-type rows first.
void denkiTakeoff(Project& p, UserInterface& ui) {
    clearDenkiRows(p);

    const GridData& g = p.MutiMOGrid51b;
    int kind = 0;
    // Row 0 of the grid is skipped.
    for (int row = 1; row < g.rowCount(); ++row) {
        const int k = denkiJukoKind(g.cell(0, row));
        // A row whose text names no kind takes the last kind found above it, or kind 0 before any
        // is found.
        if (k >= 0) kind = k;
        const std::int32_t count = p.SuryoTbl[SuryoYotoSu][static_cast<size_t>(kind)];
        // The check comes before the division, so a kind with no dwellings stops the take-off with
        // the message instead of dividing by zero. For example, 300 m² over 4 dwellings gives 75
        // m².
        if (count == 0) throw std::domain_error(dwellingTypeWithoutDwellings(p, row));
        const double area =
            static_cast<double>(p.SuryoTbl[SuryoYotoMen][static_cast<size_t>(kind)]) / count;
        CountJukoDenki(p, row, kind, area);
    }
    // The order matters: several routines add into the same cells.
    SumJukoDenki(p);
    CalcDenkiSuryo(p);
    CalcDoryokuHaisen(p, ui);
    CountHenatsuki(p);
    CalcKansenSu(p);
    SelJukoBand(p);
    CalcFloorBox(p);
    CalcFloorKeiro(p);
    CalcKahoBan(p);
    CalcSogoBan(p);
    SelKozoCode(p);
    CalcHikikomi(p);
}

}  // namespace

std::function<void(int)> denkiProgress(Project& work, const std::function<void(int)>& progress) {
    work.GaugePer = 0;
    // The lambda keeps `work` by reference, so the project must outlive the returned step.
    // `progress` is copied and may be empty, in which case only GaugePer moves.
    return [&work, progress](int percent) {
        work.GaugePer = percent;
        if (progress) progress(percent);
    };
}

UchiBuilder DenkiRunStart(Project& work, const ZaiMasterLookup& master, const GazoLookup& catalogue,
                          const std::string& stamp) {
    UchiBuilder b = RunBuilder(work, Discipline::Electrical, master, catalogue);
    b.Kakeritsu = 1.0;
    RunTitle(b, 5000, 6200, 6200, stamp);
    return b;
}

UchiDenkiResult DenkiRunEnd(UchiBuilder& b, const std::function<void(int)>& ProgressStep) {
    // Grand total.
    blankAt(b, 6200);
    // The grand total uses the fixed number 6997, and its page fill pads up to that same number.
    b.kno = 6997;
    b.clearBuffer();
    b.ZaiLookup(6647, zMei);
    b.buf.mei += "  (電気設備工事)";
    // The run's accumulated total serves as both the unit price and the amount of the row.
    b.buf.tan = b.KinTotal;
    b.buf.kin = b.buf.tan;
    b.appendRow(6647, 10, sTai | sSu);
    b.PageFill(6997);

    b.SweepDetailRows();
    ProgressStep(100);

    UchiDenkiResult result;
    // The rows and the swept rows are moved out of the builder, so `b` must not be used for them
    // afterwards.
    result.rows = std::move(b.rows());
    result.swept = std::move(b.swept());
    result.failures = b.failures();
    return result;
}

UchiDenkiResult BuildUchiDenki(Project& work, const ZaiMasterLookup& master,
                               const GazoLookup& catalogue, const std::string& stamp,
                               const std::function<void(int)>& progress, UserInterface& ui) {
    // GaugePer is reset to 0 here, before the take-off runs.
    const std::function<void(int)> ProgressStep = denkiProgress(work, progress);

    // The take-off must fill the quantity rows before any section reads them through run.S.
    denkiTakeoff(work, ui);

    UchiBuilder b = DenkiRunStart(work, master, catalogue, stamp);
    DenkiRun run{work, b, ProgressStep};
    return writeRows(b, [&] {
        DenkiHiki(run);
        ProgressStep(10);
        DenkiJuhen(run);
        ProgressStep(20);
        DenkiKansen(run);
        ProgressStep(30);
        DenkiDou(run);
        ProgressStep(40);
        DenkiDento(run);
        ProgressStep(50);
        DenkiLight(run);
        ProgressStep(60);
        DenkiTel(run);
        ProgressStep(70);
        DenkiTV(run);
        ProgressStep(80);
        // No step follows these four sections. DenkiKasai reports 90 itself, so when its switch is
        // off the gauge jumps from 80 to 100.
        DenkiIhone(run);
        DenkiKasai(run);
        DenkiKeiho(run);
        DenkiHirai(run);

        return DenkiRunEnd(b, ProgressStep);
    });
}

GazoLookup GetEGazoDataJim(TDM1& dm) {
    // The catalogue is opened before each look-up and closed after it, not held open for the whole
    // run.
    return catalogueLookupOf(
        dm.DSetEGazo, [&dm] { dm.OpenEGazo(1); }, [&dm] { dm.CloseEGazo(); });
}

bool MakeUchiDenki(Project& p, TDM1& dm, UserInterface& ui) {
    return RunUchiBreakdown(p, dm, ui, Discipline::Electrical, BuildUchiDenki);
}

}  // namespace ravelo
