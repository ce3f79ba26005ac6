// The housing mechanical breakdown run.
#include "core/engines/uchi_kikai.h"

#include <ctime>
#include <exception>

#include "core/engines/kikai_sections.h"
#include "core/model/project.h"
#include "core/num/rounding.h"
#include "core/tables/data_module.h"
#include "core/takeoff/kikai_takeoff.h"
#include "core/ui/user_interface.h"

namespace ravelo {

std::int32_t KikaiRun::S(int row, int col) const {
    return p.SuryoTbl.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
}
std::int64_t KikaiRun::ninTan660() const {
    return p.NinTan660;
}
std::int64_t KikaiRun::ninTan662() const {
    return p.NinTan662;
}

// The labour prices of the parameter rows; a missing row keeps the previous value.
void takeLabourPrices(Project& p, const PriceTables& t) {
    auto take = [&](int code, int& global) {
        auto it = t.UchiParam.find(code);
        if (it != t.UchiParam.end()) global = static_cast<int>(it->second);
    };
    take(660, p.NinTan660);
    take(661, p.NinTan661);
    take(662, p.NinTan662);
}

namespace {

// The group total rows (820): the master name with the group's caption, the amount in tan and
// kin, no unit and no quantity.
void groupTotal(UchiBuilder& b, int kno, const std::string& caption) {
    b.kno = kno;
    b.ZaiLookup(820, zMei);
    b.buf.mei += caption;
    b.buf.siyo.clear();
    b.buf.tan = Currency::fromLongDouble(static_cast<long double>(b.KinTotal));
    b.buf.kin = b.buf.tan;
    b.appendRow(820, 10, sTai | sSu);
}

void blankAt(UchiBuilder& b, int kno, std::int32_t code = 0) {
    b.kno = kno;
    b.appendNamed(code, std::string());
}

}  // namespace

MasterLookup pumpLookupOf(const ZaiMasterLookup& master) {
    return [master](int code) -> std::optional<MasterItem> {
        if (!master) return std::nullopt;
        auto r = master(code);
        if (!r) return std::nullopt;
        return MasterItem{r->mei, r->siyo};
    };
}

void KikaiTitle(UchiBuilder& b, const std::string& stamp) {
    b.No = 1000;
    b.kno = 2000;
    b.clearBuffer();
    b.ZaiLookup(200, zMei);
    b.buf.biko = "【" + stamp + "】作成";
    b.appendRow(200, 13, sSiyo | sTai | sSu | sTan | sKin | sBu | sNin);
    blankAt(b, 2000);
}

void KikaiKyuhaiGroupClose(UchiBuilder& b, const std::function<void()>& afterFill) {
    blankAt(b, 2000);
    groupTotal(b, 3907, " (給排水衛生設備)");
    b.KinKyuhai = b.KinTotal;
    blankAt(b, 3902, 2);
    b.PageFill(3907);
    if (afterFill) afterFill();
    b.KinTotal = 0;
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
    b.buf.tan = Currency::fromLongDouble(static_cast<long double>(b.KinKyuhai) +
                                         static_cast<long double>(b.KinTotal));
    b.buf.kin = b.buf.tan;
    b.appendRow(0, 10, sTai | sSu);
    b.SweepDetailRows();
}

std::function<void(int)> KikaiProgress(Project& work, std::function<void(int)> progress) {
    work.GaugePer = 0;
    return [&work, progress = std::move(progress)](int k) {
        work.GaugePer = 10 * k;
        if (progress) progress(work.GaugePer);
    };
}

UchiBuilder KikaiBuilder(Project& work, const ZaiMasterLookup& master,
                         const GazoLookup& catalogue) {
    UchiBuilder b(Discipline::Mechanical, master, catalogue,
                  work.PageRows > 0 ? work.PageRows : 30);
    b.prices = readPriceTables(work.MutiMOGrid81, Discipline::Mechanical);
    takeLabourPrices(work, b.prices);
    return b;
}

UchiKikaiResult KikaiRunResult(UchiBuilder& b, FailureList takeoffFailures) {
    UchiKikaiResult result;
    result.rows = std::move(b.rows());
    result.failures = std::move(takeoffFailures);
    result.failures.insert(result.failures.end(), b.failures().begin(), b.failures().end());
    return result;
}

UchiKikaiResult BuildUchiKikai(Project& work, const ZaiMasterLookup& master,
                               const GazoLookup& catalogue, const std::string& stamp,
                               const std::function<void(int)>& progress) {
    const std::function<void(int)> ProgressStep = KikaiProgress(work, progress);

    // Take-off.
    FailureList takeoffFailures;
    const MasterLookup pumpLookup = pumpLookupOf(master);
    CountJukoKigu(work);
    CountKyoyoKigu(work);
    CalcKyusuiKan(work);
    SelSuiso(work, pumpLookup, takeoffFailures);
    CountKyutoKiki(work);
    CalcKyutoGas(work);
    CalcKyutoKan(work);
    CountKuchoKiki(work);

    UchiBuilder b = KikaiBuilder(work, master, catalogue);
    KikaiRun run{work, b, ProgressStep};

    KikaiTitle(b, stamp);

    // The sanitary group.
    KikaiKyusui(run);
    KikaiKyuto(run);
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

    KikaiKyuhaiGroupClose(b, nullptr);

    // The air-conditioning group; the length factor of the grid applies to the first group only.
    b.prices.UchiParam[593] = 1.0L;
    KikaiReidanbo(run);
    ProgressStep(9);
    KikaiKanki(run);

    KikaiRunClose(b);
    ProgressStep(10);

    return KikaiRunResult(b, std::move(takeoffFailures));
}

std::string uchiStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%y.%m.%d  %H:%M", &tm);
    return text;
}

bool RunKikaiBreakdown(Project& p, TDM1& dm, UserInterface& ui, const KikaiBuildFn& build) {
    ui.progressBegin();
    Project work = p;
    try {
        dm.OpenZaiM();
        const ZaiMasterLookup master = masterLookupOf(dm.DSetZaiM);
        const GazoLookup catalogue = catalogueLookupOf(
            dm.DSetGazo, [&dm] { dm.OpenGazo(1); }, [&dm] { dm.CloseGazo(); });
        UchiKikaiResult result = build(work, master, catalogue, uchiStamp(),
                                       [&ui](int percent) { ui.progress(percent); });
        commitRows(dm.DSetUchiPi, result.rows, true);
        p = std::move(work);
        try {
            dm.CloseZaiM();
        } catch (const std::exception&) {
        }
        ui.progressEnd();
        if (!result.failures.empty()) ui.showFailures("機械設備 内訳作成", result.failures);
        return true;
    } catch (const std::exception& e) {
        try {
            dm.CloseZaiM();
        } catch (const std::exception&) {
        }
        ui.progressEnd();
        ui.showMessage(std::string("機械設備の内訳を作成できませんでした。\n") + e.what());
        return false;
    }
}

bool MakeUchiKikai(Project& p, TDM1& dm, UserInterface& ui) {
    return RunKikaiBreakdown(p, dm, ui, BuildUchiKikai);
}

}  // namespace ravelo
