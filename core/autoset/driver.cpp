// The automatic-setting driver: the chain run when the floor step is left, and the two project
// initialisations with the sample outline and floor plan.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/autoset_util.h"
#include "core/autoset/derived_values.h"
#include "core/autoset/electrical.h"
#include "core/model/floor_plan.h"
#include "core/model/layout.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/num/format.h"
#include "core/num/rounding.h"
#include "core/tables/data_module.h"
#include "core/tables/table_lookup.h"
#include "core/ui/user_interface.h"

namespace ravelo {

using namespace autoset_detail;

namespace {
constexpr const char* kFailureTitle = "自動設定";
}

MasterLookup zaiMLookup(TDM1& dm) {
    // A master that cannot be opened or read raises its error: the caller reports it as such.
    return [&dm](int code) -> std::optional<MasterItem> {
        dm.OpenZaiM();
        TableCloser closer(dm.DSetZaiM);
        const auto r = masterRecord(dm.DSetZaiM, code);
        closer.close();
        if (!r) return std::nullopt;
        return MasterItem{r->mei, r->siyo};
    };
}

namespace {

// The settings that differ by building use, in the order of the chains below.
struct UseSteps {
    void (*sumMenseki)(Project&);
    void (*setKigu)(Project&);
    void (*calcSuiryo)(Project&);
    void (*setKyuto)(Project&);
    void (*setKucho)(Project&);
    void (*setDenki)(Project&, UserInterface&);
    int kahoUse;  // the detector figures' use: 0 housing, 1 offices
};

constexpr UseSteps kHousingSteps = {
    SumMenseki, SetKiguJutaku, CalcSuiryoJutaku, SetKyutoJutaku, SetKuchoJutaku, SetDenkiJutaku, 0};
constexpr UseSteps kOfficeSteps = {SumMensekiJim,
                                   SetKiguJimusho,
                                   CalcSuiryoJimusho,
                                   SetKyutoJimusho,
                                   SetKuchoJimusho,
                                   SetDenkiJimusho,
                                   1};

// The chain run when the floor step is left. The floor totals run first so that the
// fire-fighting setting reads the work switches of the current floor table.
void runExitChain(Project& p, const MasterLookup& lookup, FailureList& failures,
                  UserInterface& ui) {
    const int use = p.use();
    // The setting's proposals replace every value of steps ③ to ⑤: nothing the user chose there
    // stays to be kept or named.
    forgetLineUpByHand(p.proposals);
    forgetFeeders(p.proposals);
    p.FeedersReplaced.clear();
    forgetPowerRowsMade(p.proposals);
    p.proposals.forget(kProposedLightingKW);
    p.proposals.forget(kProposedPowerKW);
    p.proposals.forget(kProposedReceiving);
    // The tanks take the rules' shares of the daily use, not the share a volume typed on step ③
    // set (which a save does not keep).
    p.rulesTankRatios();
    const UseSteps* s = use == UseJutaku    ? &kHousingSteps
                        : use == UseJimusho ? &kOfficeSteps
                                            : nullptr;
    // Each total of the power list asks for the feeders; they are made once, from the last.
    FeederListOnce feeders(p);
    if (s) s->sumMenseki(p);
    CalcShoka(p, lookup, failures);
    if (s) {
        s->setKigu(p);
        s->calcSuiryo(p);
        CalcKyusui(p, lookup, failures);
        s->setKyuto(p);
        s->setKucho(p);
        s->setDenki(p, ui);
        CalcDenkiKaho(p, s->kahoUse);
    }
    SetShokaPumpRow(p);
    SetLiftRow(p);
    SumDoryokuList(p, ui);
    CalcFukaYoryo(p, ui);
    feeders.finish();
    CalcDentoYoryo(p);
    const bool alarm = !p.DenkiRec.CkKasai && p.SuryoTbl[SuryoYotoSu][17] >= 50;
    p.DenkiRec.CkKeiho = alarm;
    p.DenkiRec.KeVis = alarm;
    settingMade(p);
    p.ReceivingLeft = receivingChoicesOf(p.DenkiRec, use == UseJimusho);
    p.ReceivingLeftFrom = ReceivingLeftBy::Setting;
    for (const int row : {1, 4})
        powerRowProposed(p.proposals, row,
                         {p.MutiMOGrid54.cell(G54_KW, row), p.MutiMOGrid54.cell(G54_Su, row)});
    p.proposals.propose(kProposedSettingValues, settingValuesDigest(p));
    // The proposals are new: breakdowns generated before them no longer belong to the project.
    p.UchiPiFlag = 0;
    p.UchiDenFlag = 0;
}

// The project as the floor step was shown, with what the step itself holds as it is now: the
// floor tables typed (with their row totals), the counts of their rows, the penthouse area and the
// area total, the use texts, and the stage flags the edits cleared.
void backToShown(Project& p, const Project& shown) {
    Project back = shown;
    back.MutiMOGrid1 = std::move(p.MutiMOGrid1);
    back.MutiMOGrid2 = std::move(p.MutiMOGrid2);
    back.MenGai = p.MenGai;
    back.outline.SaNumPH = std::move(p.outline.SaNumPH);
    back.outline.G_Homen = std::move(p.outline.G_Homen);
    back.FloorYotoOld = std::move(p.FloorYotoOld);
    back.FloorYotoNew = std::move(p.FloorYotoNew);
    back.StageFlg = p.StageFlg;
    back.SettingMadeFrom = std::move(p.SettingMadeFrom);
    p = std::move(back);
}

// What the setting run on a copy would show: nothing (it asks nothing).
class Unshown : public UserInterface {
  public:
    void showMessage(const std::string&) override {}
    Answer ask(const std::string&, Buttons, Icon) override { return Answer::No; }
    void showFailures(const std::string&, const std::vector<std::string>&) override {}
};

}  // namespace

std::optional<std::string> settingValuesProposed(const Project& p, const MasterLookup& lookup) {
    Project work = p;
    FailureList failures;
    Unshown unshown;
    try {
        runExitChain(work, lookup, failures, unshown);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return settingValuesDigest(work);
}

FloorStepVisit floorStepShown(const Project& p) {
    return {Tab2_MensekiShow(p), std::make_shared<const Project>(p)};
}

MensekiExitResult Tab2_MensekiExit(Project& p, int menSumShow, const MasterLookup& lookup,
                                   UserInterface& ui) {
    return Tab2_MensekiExit(p, FloorStepVisit{menSumShow, nullptr}, lookup, ui);
}

MensekiExitResult Tab2_MensekiExit(Project& p, const FloorStepVisit& visit,
                                   const MasterLookup& lookup, UserInterface& ui,
                                   const ChainCheck& lastStep) {
    const int menSumShow = visit.menSumShow;
    MensekiExitResult res;
    // What the setting reads is compared once: the file's values kept make it current.
    bool current = settingCurrent(p);
    if (!current && settingValuesChanged(p) &&
        ui.ask(p.SettingValuesInFile && settingValuesDigest(p) == *p.SettingValuesInFile
                   ? kReplaceSettingsQuestion
                   : kReplaceChangedSettingsQuestion,
               Buttons::YesNo, Icon::Question) != Answer::Yes) {
        // The file's values stay, but what the rules derive from the floor table is theirs.
        openedValuesDerivedAgain(p, true);
        fireValuesDerivedAgain(p);
        // The values kept are the user's, not the setting's: the setting's proposal is what it
        // would have made of steps ① and ② as they are, which the values kept differ from, so
        // that the next setting asks again. Values kept that are that proposal are the rules'.
        p.proposals.propose(kProposedSettingValues,
                            settingValuesProposed(p, lookup).value_or(kNoValuesProposed));
        settingMade(p);
        p.ReceivingLeft = receivingChoicesOf(p.DenkiRec, p.use() == UseJimusho);
        p.ReceivingLeftFrom = ReceivingLeftBy::Open;
        current = true;
    }
    if (!current) {
        res.chainRan = true;
        Project work = p;
        FailureList failures;
        try {
            runExitChain(work, lookup, failures, ui);
            if (lastStep) lastStep(work);
            p = std::move(work);
            if (!failures.empty()) ui.showFailures(kFailureTitle, failures);
        } catch (const std::exception& e) {
            res.chainFailed = true;
            if (visit.shown) backToShown(p, *visit.shown);
            ui.showMessage(std::string("各設備の自動設定を実行できませんでした。\n") + e.what());
        }
    }
    res.menSumExit = FloorTableSum(p);
    // Where the step's showing kept its table, any value the breakdowns read that changed (a storey
    // height of 4.5 m typed as 4.0 too, which the sum reads as 4 both times); else the sums.
    const bool changed = p.FloorShownValues ? floorValuesDiffer(p) : menSumShow != res.menSumExit;
    p.FloorShownValues.reset();
    if (changed) {
        p.UchiPiFlag = 0;
        p.UchiDenFlag = 0;
        res.henkoAri = true;
    }
    return res;
}

// ---- project initialisation ---------------------------------------------------------------------

namespace {

void sampleOutline(Project& p, int use) {
    const bool housing = use == UseJutaku;
    auto& o = p.outline;
    o.Label2.clear();
    o.Label227 = housing ? "3,500" : "1,990";
    o.Label229 = housing ? "9" : "6";
    o.Label231 = "0";
    o.Label_ko = sampleDwellingCount(use);
    o.Et_Cod = "BK-001";
    o.Et_Bkn.clear();
    o.Et_Basyo.clear();
    o.CmB_ken = 2;
    o.CmB_yoto = use;
    o.CmB_SRC = 1;
    o.Et_HoMen = housing ? "3500.00" : "1990.00";
    o.Et_Ukai = housing ? "9" : "6";
    o.Et_Gkai = "0";
    o.Et_sikiMen =
        housing ? "2000" : "1000";  // the numeric field keeps its value text without grouping
    o.Et_ChoHen = housing ? "34" : "25";
    o.Et_TanHen = housing ? "13" : "15";
    o.Et_noki = housing ? "26" : "23";
    o.CmB_ELV = 1;
    o.Et_EVsu = "1";
    o.CmB_MPark = 0;
    o.Et_PKsu = "0";
    if (housing) {
        o.RBtn_1 = true;
        o.RBtn_2 = false;
    }
}

void runInitChain(Project& p, const MasterLookup& lookup, FailureList& failures,
                  UserInterface& ui) {
    const UseSteps& s = p.use() == UseJutaku ? kHousingSteps : kOfficeSteps;
    FeederListOnce feeders(p);
    s.sumMenseki(p);
    s.setKigu(p);
    s.calcSuiryo(p);
    s.setKyuto(p);
    s.setKucho(p);
    CalcShoka(p, lookup, failures);
    CalcKyusui(p, lookup, failures);
    s.setDenki(p, ui);
    feeders.finish();
}

// Makes the new project of `use` in `work`, a project of a fresh start: the reset leaves some
// choices as they were (the antenna mountings, the transformer line-up, ...), so that none of a
// previous project's may show on the new one's pages or reach its breakdowns. Returns false, with
// the reason shown, when the initialisation failed; `work` is then of no use.
bool initFresh(Project& work, TDM1& dm, UserInterface& ui, int use, FailureList& failures) {
    const MasterLookup lookup = zaiMLookup(dm);
    const bool housing = use == UseJutaku;
    try {
        work.outline.CmB_yoto = use;  // the reset lays out the grids of the new use
        FormCreate(work, dm, ui);
        GridData& list = work.MutiMOGrid54;
        for (int r = 1; r < list.rowCount(); ++r)
            for (int c = 0; c < list.colCount(); ++c) list.setCell(c, r, "0");
        sampleOutline(work, use);
        if (housing)
            MakeSampleMen(work);
        else
            MakeSampleMenJim(work);
        auto& k = work.KyuhaiRec;
        if (housing) {
            k.PumpBasyo = 0;
            k.CkKyuto = k.CkGas = k.CkONai = k.ONaiVis = k.RenVis = k.CkRen = true;
            k.JZai = 3;
        }
        runInitChain(work, lookup, failures, ui);

        auto& d = work.DenkiRec;
        if (!housing) {
            k.PumpBasyo = 0;
            k.JZai = 0;
            k.CkGas = false;
            d.QBBasyo = 2;
            d.HikiHou2 = 2;
            d.FLRSiyo = 1;
            d.IhColor = false;
        } else {
            d.HikiHou = 1;
        }
        k.Hosiki = 2;
        k.JZaiCaption = housing ? "・住戸内の配管:" : "・水回りの配管:";
        k.HaiHosiki = housing ? 0 : 1;
        k.DZai = housing ? 0 : 1;
        k.SncKeito = 0;
        k.HosikiOut = 0;
        d.WHM = !housing;
        d.TelTVVis = !housing;
        d.Ihon = 1;
        d.IhJoo = true;
        d.IhMono = true;
        d.IhMon = housing;
        d.KanSyu = 0;
        d.SyuEna = !housing;
        d.KaUme = housing ? 0 : 1;

        work.StageFlg[1] = work.StageFlg[2] = work.StageFlg[3] = work.StageFlg[5] = 0;
        work.UchiPiFlag = 0;
        work.UchiDenFlag = 0;
    } catch (const std::exception& e) {
        ui.showMessage(e.what());
        return false;
    }
    return true;
}

bool initProject(Project& p, TDM1& dm, UserInterface& ui, int use) {
    Project work;
    FailureList failures;
    if (!initFresh(work, dm, ui, use, failures)) return false;
    p = std::move(work);
    if (!failures.empty()) ui.showFailures(kFailureTitle, failures);
    return true;
}

}  // namespace

bool InitJutaku(Project& p, TDM1& dm, UserInterface& ui) {
    return initProject(p, dm, ui, UseJutaku);
}
bool InitJimusho(Project& p, TDM1& dm, UserInterface& ui) {
    return initProject(p, dm, ui, UseJimusho);
}

std::unique_ptr<Project> NewProject(int use, TDM1& dm, UserInterface& ui) {
    auto fresh = std::make_unique<Project>();
    FailureList failures;
    if (!initFresh(*fresh, dm, ui, use == UseJimusho ? UseJimusho : UseJutaku, failures))
        return nullptr;
    if (!failures.empty()) ui.showFailures(kFailureTitle, failures);
    return fresh;
}

}  // namespace ravelo
