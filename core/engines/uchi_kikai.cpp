// The housing mechanical breakdown run.
#include "core/engines/uchi_kikai.h"

#include "core/engines/kikai_sections.h"
#include "core/model/project.h"
#include "core/num/rounding.h"
#include "core/tables/data_module.h"
#include "core/takeoff/kikai_takeoff.h"
#include "core/ui/user_interface.h"

namespace ravelo {

// Reads one cell of the quantity table; at() throws std::out_of_range for a row or column outside
// the table, and a negative index turns into a huge size_t, so it throws as well.
std::int32_t KikaiRun::S(int row, int col) const {
    return p.SuryoTbl.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
}
std::int64_t KikaiRun::ninTan660() const {
    return p.NinTan660;
}
std::int64_t KikaiRun::ninTan662() const {
    return p.NinTan662;
}

namespace {

// The group total rows (820): the master name with the group's caption, the amount in tan and
// kin, no unit and no quantity.
void groupTotal(UchiBuilder& b, int kno, const std::string& caption) {
    // Sets the buffer's unit price to the group's running KinTotal and copies it into kin.
    // Clearing siyo after the lookup keeps the master's spec text off the total row.
    b.kno = kno;
    b.ZaiLookup(820, zMei);
    b.buf.mei += caption;
    b.buf.siyo.clear();
    b.buf.tan = b.KinTotal;
    b.buf.kin = b.buf.tan;
    b.appendRow(820, 10, sTai | sSu);
}

}  // namespace

MasterLookup pumpLookupOf(const ZaiMasterLookup& master) {
    // The lambda holds its own copy of master. An empty master, or a code the master does not
    // find, yields nullopt; otherwise only mei and siyo are passed on to the pump selection.
    return [master](int code) -> std::optional<MasterItem> {
        if (!master) return std::nullopt;
        auto r = master(code);
        if (!r) return std::nullopt;
        return MasterItem{r->mei, r->siyo};
    };
}

UchiBuilder KikaiRunStart(Project& work, const ZaiMasterLookup& master, const GazoLookup& catalogue,
                          const std::string& stamp) {
    UchiBuilder b = RunBuilder(work, Discipline::Mechanical, master, catalogue);
    RunTitle(b, 1000, 2000, 200, stamp);
    return b;
}

void KikaiKyuhaiGroupClose(UchiBuilder& b, const std::function<void()>& afterFill) {
    blankAt(b, 2000);
    groupTotal(b, 3907, " (給排水衛生設備)");
    b.KinKyuhai = b.KinTotal;
    blankAt(b, 3902, 2);
    // afterFill runs after the page fill; the office run puts its step 8 here.
    b.PageFill(3907);
    if (afterFill) afterFill();
    b.KinTotal = Currency();
    // Clearing OhMokuNo and sno restarts the numbering for the air-conditioning group.
    b.OhMokuNo = 0;
    b.sno = 0;
    b.clearBuffer();
    blankAt(b, 4000);
    blankAt(b, 4000);
    b.kno = 4000;
    b.ZaiLookup(400, zMei);
    b.appendRow(400, 5);
    blankAt(b, 4000);
}

void KikaiRunClose(UchiBuilder& b) {
    blankAt(b, 4000);
    groupTotal(b, 4907, "  (空調設備工事)");
    blankAt(b, 4000);
    blankAt(b, 4000);
    b.kno = 4909;
    b.buf.mei = "   合 計 (機械設備)";
    b.buf.siyo.clear();
    b.buf.tan = b.KinKyuhai + b.KinTotal;
    b.buf.kin = b.buf.tan;
    b.appendRow(0, 10, sTai | sSu);
    // The sweep runs only after every row, the totals included, has been appended.
    b.SweepDetailRows();
}

std::function<void(int)> KikaiProgress(Project& work, std::function<void(int)> progress) {
    work.GaugePer = 0;
    // Captures work by reference, so the returned function must not outlive work. Step 3 sets
    // GaugePer to 30; with no progress callback it only updates GaugePer.
    return [&work, progress = std::move(progress)](int k) {
        work.GaugePer = 10 * k;
        if (progress) progress(work.GaugePer);
    };
}

UchiKikaiResult KikaiRunResult(UchiBuilder& b, FailureList takeoffFailures) {
    UchiKikaiResult result;
    // The rows are moved out of b, so b is left without them afterwards.
    result.rows = std::move(b.rows());
    result.swept = std::move(b.swept());
    result.failures = std::move(takeoffFailures);
    result.failures.insert(result.failures.end(), b.failures().begin(), b.failures().end());
    return result;
}

UchiKikaiResult BuildUchiKikai(Project& work, const ZaiMasterLookup& master,
                               const GazoLookup& catalogue, const std::string& stamp,
                               const std::function<void(int)>& progress) {
    const std::function<void(int)> ProgressStep = KikaiProgress(work, progress);

    // Take-off; the supply pump is chosen again first, since the water-supply piping sizes the pump
    // room by its bore, and every figure of the run belongs to that one pump.
    FailureList takeoffFailures;
    const SupplyPumpPick pump =
        SelKyusuiPumpForTakeoff(work, work.KyuhaiRec.Yosui, pumpLookupOf(master), takeoffFailures);
    CountJukoKigu(work);
    CountKyoyoKigu(work);
    CalcKyusuiKan(work);
    SelSuiso(work, pump);
    CountKyutoKiki(work);
    CalcKyutoGas(work);
    CalcKyutoKan(work);
    CountKuchoKiki(work);

    // The builder is created only once the take-off is done, and it reads the project copy's grid
    // and labour prices.
    UchiBuilder b = KikaiRunStart(work, master, catalogue, stamp);
    KikaiRun run{work, b, ProgressStep};
    return writeRows(b, [&] {
        // The sanitary group.
        KikaiKyusui(run);
        KikaiKyuto(run);
        // Steps 1, 2 and 5 are never called in this run, so the gauge jumps from 0 to 30 here.
        ProgressStep(3);
        KikaiEisei(run);
        ProgressStep(4);
        KikaiHaisui(run);
        ProgressStep(6);
        KikaiGas(run);
        ProgressStep(7);
        KikaiONai(run);
        ProgressStep(8);
        KikaiRen(run);

        // This run passes no afterFill; its step 8 follows KikaiONai instead.
        KikaiKyuhaiGroupClose(b, nullptr);

        // The air-conditioning group; the length factor of the grid applies to the first group
        // only.
        b.prices.UchiParam[593] = 1.0L;
        KikaiReidanbo(run);
        ProgressStep(9);
        KikaiKanki(run);

        KikaiRunClose(b);
        ProgressStep(10);

        return KikaiRunResult(b, std::move(takeoffFailures));
    });
}

bool RunKikaiBreakdown(Project& p, TDM1& dm, UserInterface& ui, const KikaiBuildFn& build) {
    return RunUchiBreakdown(
        p, dm, ui, Discipline::Mechanical,
        [&build](Project& work, const ZaiMasterLookup& master, const GazoLookup& catalogue,
                 const std::string& stamp, const std::function<void(int)>& progress,
                 UserInterface&) { return build(work, master, catalogue, stamp, progress); });
}

bool MakeUchiKikai(Project& p, TDM1& dm, UserInterface& ui) {
    return RunKikaiBreakdown(p, dm, ui, BuildUchiKikai);
}

}  // namespace ravelo
