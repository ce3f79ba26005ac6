// The transactional frame of the breakdown runs.
#include "core/engines/uchi_run.h"

#include <atomic>
#include <ctime>
#include <exception>

#include "core/autoset/electrical.h"
#include "core/engines/uchi_denki.h"
#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/tables/data_module.h"
#include "core/tables/table_lookup.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace {

// The data module's tables of one discipline, and the texts its run shows.
struct RunTables {
    std::function<void()> openMaster;
    Table& master;
    GazoLookup catalogue;
    Table& breakdown;
    const char* failuresTitle;
    const char* failedText;
};

RunTables runTablesOf(TDM1& dm, Discipline d) {
    if (d == Discipline::Mechanical)
        return {[&dm] { dm.OpenZaiM(); },
                dm.DSetZaiM,
                catalogueLookupOf(
                    dm.DSetGazo, [&dm] { dm.OpenGazo(1); }, [&dm] { dm.CloseGazo(); }),
                dm.DSetUchiPi,
                "機械設備 内訳作成",
                "機械設備の内訳を作成できませんでした。\n"};
    return {[&dm] { dm.OpenZaiE(); }, dm.DSetZaiE,
            GetEGazoDataJim(dm),      dm.DSetUchiDen,
            "電気設備 内訳作成",      "電気設備の内訳を作成できませんでした。\n"};
}

}  // namespace

namespace {

std::atomic<long> clockOffset{0};

}  // namespace

void setUchiClockOffset(long seconds) {
    clockOffset.store(seconds);
}

std::string uchiStamp() {
    const std::time_t now = std::time(nullptr) + clockOffset.load();
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%y.%m.%d  %H:%M", &tm);
    return text;
}

UchiBuilder RunBuilder(Project& work, Discipline d, const ZaiMasterLookup& master,
                       const GazoLookup& catalogue) {
    const bool mechanical = d == Discipline::Mechanical;
    UchiBuilder b(d, master, catalogue, work.PageRows > 0 ? work.PageRows : 30);
    const ProjectGrid grid = mechanical ? &Project::MutiMOGrid81 : &Project::MutiMOGrid82;
    b.prices = readPriceTables(work.*grid, d);
    b.priceGridWords = [&work, grid](int code, int col) {
        const GridData& g = work.*grid;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            if (strictIntDef(g.cell(G82_code, r), -1) == code)
                return gridCellWords(work, grid, col, r);
        return std::to_string(code);
    };
    auto take = [&b](int code, int& price) {
        auto it = b.prices.UchiParam.find(code);
        if (it != b.prices.UchiParam.end()) price = static_cast<int>(it->second);
    };
    if (mechanical) {
        take(660, work.NinTan660);
        take(661, work.NinTan661);
        take(662, work.NinTan662);
    } else {
        take(6618, work.NinTan6618);
        take(6619, work.NinTan6619);
    }
    return b;
}

void RunTitle(UchiBuilder& b, std::int32_t no, int kno, std::int32_t code,
              const std::string& stamp) {
    b.No = no;
    b.kno = kno;
    b.clearBuffer();
    b.ZaiLookup(code, zMei);
    b.buf.biko = "【" + stamp + "】作成";
    b.appendRow(code, 13, sSiyo | sTai | sSu | sTan | sKin | sBu | sNin);
    blankAt(b, kno);
}

void blankAt(UchiBuilder& b, int kno, std::int32_t code) {
    b.kno = kno;
    b.appendNamed(code, std::string());
}

bool RunUchiBreakdown(Project& p, TDM1& dm, UserInterface& ui, Discipline d,
                      const UchiBuildFn& build) {
    const RunTables t = runTablesOf(dm, d);
    ui.progressBegin();
    Project work = p;
    try {
        // A floor value beyond what the take-off can carry (a project file can bring one) is named
        // before the run reads it.
        checkFloorValues(work);
        // So is a value of the step pages or a price of the materials page beyond its range
        // (the automatic setting can propose one, an older project can bring one).
        if (d == Discipline::Electrical) {
            checkDenkiValues(work);
            if (const std::string fault = feederSizeFault(work); !fault.empty())
                throw ValueTooLarge(fault);
        } else if (const std::string fault = kikaiValueFault(work); !fault.empty()) {
            throw ValueTooLarge(fault);
        }
        UchiRunResult result;
        {
            // The master is closed before the progress ends, however the run ends; a close that
            // fails does not fail the run.
            const TableCloser closer(t.master);
            t.openMaster();
            result = build(
                work, masterLookupOf(t.master), t.catalogue, uchiStamp(),
                [&ui](int percent) { ui.progress(percent); }, ui);
            commitRows(t.breakdown, result.rows, true);
            p = std::move(work);
        }
        ui.progressEnd();
        if (!result.failures.empty()) ui.showFailures(t.failuresTitle, result.failures);
        return true;
    } catch (const std::exception& e) {
        ui.progressEnd();
        ui.showMessage(std::string(t.failedText) + e.what());
        return false;
    }
}

}  // namespace ravelo
