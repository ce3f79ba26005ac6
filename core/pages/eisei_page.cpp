/*
 * Runs the sanitary page: fixture grids, water supply, drainage, hot water and gas, and fire
 * fighting. copyIn loads the project's grids and its KyuhaiRec record into the page controls (`c`)
 * through tables of member pointers, sets the use-dependent texts and shows the stored tab. The
 * click and edit handlers work out derived figures: pump picks, bores, gas use and hydrant box
 * counts. Some results go straight into the project (the power list MutiMOGrid54, StageFlg,
 * DenkiRec, MutiMOGridKaho, KyuhaiRec.PumpSu, XPumpCode). copyBack reads the controls back
 * strictly and marks the project changed only when a marking field differs. Entering and leaving a
 * tab takes and compares grid snapshots and power baselines, and failures gathered in `failures_`
 * are shown and cleared by runFailures.
 */
#include "core/pages/eisei_page.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/autoset/typing_limits.h"
#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/ui/user_interface.h"

namespace ravelo::pages {

// One guidance text per tab index, picked by TabShow; its order must follow the tab numbering.
const std::array<const char*, kEiseiTabCount> kEiseiGuidance = {
    "（工事項目の選択）", "/衛生器具(住戸内)/", "/衛生器具(共用部)/",   "/衛生器具(一般)/",
    "/給水設備/",         "/排水設備/",         "/給湯･ガス配管 設備/", "/消防設備/",
    "/ｽﾌﾟﾘﾝｸﾗｰ設備/",     "/TabSheet14 設備/"};

namespace {

// The title under which runFailures shows the collected lookup failures.
constexpr const char* kFailureTitle = "給排水設備";
// Velocity passed to every bore choice on the page: GetKyusuiSize in CombKeitoChange and
// SetKyusuiKei, and GetHikiKei.
constexpr double kVelocity = 1.8;

// Floors above ground, read strictly: a text that is not a whole number stops the rule.
int floorsAbove(const Project& p) {
    // strictInt gives an empty optional for any text that is not a whole number. The thrown
    // invalid_argument is not caught here and leaves through CalcGasRyo or SaNmGasRituChange to
    // their callers.
    if (auto v = strictInt(p.outline.Et_Ukai)) return *v;
    throw std::invalid_argument("'" + p.outline.Et_Ukai + "' は有効な整数値ではありません｡");
}

// The fire pump flow for each flow-class index. Callers clamp the combo index to 0..3 before
// indexing, so every index reads one of these four.
const std::array<int, 4>& firePumpFlows() {
    static const std::array<int, 4> flows = {70, 140, 150, 300};
    return flows;
}

// Decimal text of a count or figure, the form every number written into a control or grid cell
// takes here.
std::string num(long long v) {
    return std::to_string(v);
}
// A grid cell read leniently by leadingInt, the reading used wherever this page sums grid columns.
int cellInt(const GridData& g, int c, int r) {
    return leadingInt(g.cell(c, r));
}

// One column for design: caption, width, and whether it is editable and typed. Left at the
// defaults, a column is read-only text.
struct Col {
    const char* caption;
    int width;
    bool edit = false;
    InputDataType type = InputDataType::String;
};

// Replaces the grid with a fresh two-row grid of cols.size() columns and one fixed title row, so
// anything set on the grid before is lost. Column limits must therefore be applied after it.
// Non-text columns are right-aligned.
void design(GridData& g, int fixedCols, const std::vector<Col>& cols) {
    g = GridData(static_cast<int>(cols.size()), 2, fixedCols, 1);
    g.defaultRowHeight = 18;
    g.titleRowHeight = 26;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        GridColumn& gc = g.column(static_cast<int>(i));
        gc.setCaption(cols[i].caption);
        gc.width = cols[i].width;
        gc.canEdit = cols[i].edit;
        gc.dataType = cols[i].type;
        if (cols[i].type != InputDataType::String) gc.alignment = HAlign::Right;
    }
}

// Shorthand for the integer column type in the column tables of the constructor.
constexpr InputDataType I = InputDataType::Integer;

// The fixture columns of the office grid and the transfer pair that writes them.
constexpr int kTransferCol[7] = {0, 1, 4, 7, 9, 12, 14};

}  // namespace

// UseJimusho gets the office texts and any other use value gets the dwelling texts. copyIn stores
// the result in `texts` and takes the grid 34 and 36 captions, hints and place list from it.
EiseiUseTexts eiseiUseTexts(int use) {
    EiseiUseTexts t;
    if (use == UseJimusho) {
        t.Label_Okunai =
            "(事務所): 地階･無窓階又は4階以上で､600㎡以上の階がある時, 延面積 3,000㎡以上の時 "
            "(耐火･内装制限時)";
        t.Label_Rensou = "(事務所): 5階で､6,000㎡以上の時, 7階以上の時必要";
        t.ComboJZaiItems = {"鋼管床下配管 (VLP-VB)"};
        t.ComboJZaiHint = "給水端末水回りの配管仕様です｡  ";
        t.grid34Caption0 = "階  数";
        t.grid34Caption1 = "対象人員;[人/階]";
        t.grid34Hint =
            "建物使用水量を、このリストで決定しています。（対象人員： 有効面積 ×0.2 人/m2 で計算), "
            " "
            "(単位使用水量： 100 L/人・日(8H) で計算)";
        t.ComboHosikiOutItems = {"立管は会所桝へ接続"};
        t.PanelH1Visible = true;
        t.grid36Caption0 = "階  数";
        t.grid36Hint = "　機種のセルをクリックする事により、　画像データを呼び出します。";
        t.grid36Places = {"湯沸室"};
        t.ComboGedaZaiItems = {"SGP (白ｶﾞｽ管)"};
    } else {
        t.Label_Okunai =
            "(共同住宅): 地階･無窓階又は4階以上で､450㎡以上の階がある時, 延面積 2,100㎡以上の時 "
            "(耐火･内装制限時)";
        t.Label_Rensou = "(共同住宅): 5階で､6,000㎡以上の時, 7階以上の時必要";
        t.ComboJZaiItems = {
            "鋼管   床ころがし配管 (VLP-VB)",    "サヤ管 床ころがし配管 (ﾎﾟﾘﾌﾞﾃﾞﾝ管)",
            "サヤ管 床ころがし配管 (架橋ﾎﾟﾘ管)", "天井ﾍｯﾀﾞｰ/天井配管  (ﾎﾟﾘﾌﾞﾃﾞﾝ管)",
            "天井ﾍｯﾀﾞｰ/天井配管  (架橋ﾎﾟﾘ管)",   "天井分岐 /天井配管  (ﾎﾟﾘﾌﾞﾃﾞﾝ管)",
            "天井分岐 /天井配管  (架橋ﾎﾟﾘ管)"};
        t.ComboJZaiHint =
            "給水端末水回りの配管仕様です｡  (　《天井ﾍｯﾀﾞｰ/天井配管》､  《天井分岐/天井配管》 "
            "方式は 共にサヤ管を使いません)";
        t.grid34Caption0 = "用  途";
        t.grid34Caption1 = "対象住戸;対象人員";
        t.grid34Hint =
            "建物使用水量を、このリストで決定しています。（人員：5LDK:4.5, 4LDK:4.0, 3LDK:3.5, "
            "2LDK:3.0, "
            "1LDK:2.5, 1K:2.0人　： 250 L/人・日(10H) で計算)";
        t.ComboHosikiOutItems = {"立管は横主管とﾋﾟｯﾄ内接続", "立管は会所桝へ接続"};
        t.PanelH1Visible = false;
        t.grid36Caption0 = "用  途";
        t.grid36Hint =
            "　機種のセルをクリックする事により、　画像データを呼び出します。（※ガス給湯機("
            "16～24号)"
            "の住戸内設置は無効です）";
        t.grid36Places = {"玄関側ＭＢ内", "室内に設置", "ﾍﾞﾗﾝﾀﾞに設置"};
        t.ComboGedaZaiItems = {"SGP (白ｶﾞｽ管)", "ｶﾞｽﾌﾚｷ管"};
    }
    return t;
}

// Example: site area "2500" gives L = 50. Route 0 gives length 50 and ceil(50/10) = 5 basins.
// Another route with building length "30" and 3 risers gives length 80 and 5 + 2×3 = 11 basins.
// The building length is parsed only off route 0. A text that is not a whole number throws
// invalid_argument naming it, which ComboHosikiOutChange catches.
OutdoorSoil outdoorSoilDrain(std::string_view siteArea, std::string_view buildingLength, int route,
                             int risers) {
    const auto s = strictInt(siteArea);
    if (!s)
        throw std::invalid_argument("'" + std::string(siteArea) +
                                    "' は有効な整数値ではありません｡");
    const int L = siteLength(*s);  // Ceil(sqrt(s)), s clamped to 100 outside 10..100,000
    OutdoorSoil d;
    if (route == 0) {
        d.length = L;
        d.basins = static_cast<int>(ceilDiv(L, 10));
        return d;
    }
    const auto cho = strictInt(buildingLength);
    if (!cho)
        throw std::invalid_argument("'" + std::string(buildingLength) +
                                    "' は有効な整数値ではありません｡");
    d.length = L + *cho;
    d.basins = static_cast<int>(ceilDiv(L, 10)) + 2 * risers;
    return d;
}

// The ratio of tank volume to daily use, e.g. "40" over "20" gives {40, 20}. A daily use below 1
// gives 1/1, so the denominator is at least 1.
Ratio tankRatio(std::string_view volume, std::string_view dailyUse) {
    const int w = leadingInt(dailyUse);
    if (w < 1) return {1, 1};
    return {leadingInt(volume), w};
}

// Totals of the office grid's count columns over all data rows, returned in the slots that SaNumK
// uses. Slot 0 is empty and slots 1..6 pair with EditK 1..6. A cell that is not strictly a number
// counts 0. Example: a row with 2 women and 3 men under Western toilets, plus a row with 1 and 0,
// gives slot 1 "6".
std::array<std::string, 7> officeFixtureTotals(const GridData& g) {
    auto sum = [&](std::initializer_list<int> cols) {
        std::int64_t s = 0;
        for (int r = 1; r < g.rowCount(); ++r)
            for (int col : cols) s += strictIntDef(g.cell(col, r), 0);
        // Each pair is summed in 64 bits, and any total outside int range throws overflow_error.
        // MutiMOGrid33SetEditText catches it and keeps its old totals.
        if (s > INT32_MAX || s < INT32_MIN) throw std::overflow_error("Integer overflow");
        return num(s);
    };
    // The braced list is evaluated left to right, so the first overflowing total is the one
    // thrown.
    return {"", sum({2, 3}), sum({5, 6}), sum({8}), sum({10, 11}), sum({13}), sum({15})};
}

// ---- the copy table between KyuhaiRec and the page ---------------------------------------------
// One row per stored field: the record field, the control value it is shown in and whether a
// difference at the copy back marks the project changed.

namespace {

using C = EiseiControls;
using K = TKyuhai;

// A check box stored as-is in both directions. `marks` decides whether a difference found by
// copyRecordBack calls for SetHenkoAri.
struct BoolRow {
    bool K::*rec;
    bool C::*ctl;
    bool marks;
};
// The combo holds the item index, and the record stores that same index.
struct ChoiceRow {  // combo item index
    int K::*rec;
    int C::*ctl;
    bool marks;
};
// The record member comes from eiseiValueLimit(value).field. The control text is read back through
// editInt, so text that is not a number refuses the copy back.
struct NumberRow {  // numeric edit: integer text; its field, tab and caption: eiseiValueLimit
    EiseiValue value;
    std::string C::*ctl;
    bool marks;
};
// Free text copied both ways. These rows never mark the project changed.
struct TextRow {
    std::string K::*rec;
    std::string C::*ctl;
};
// Read back through editFloat with no marking, so a change in pump power alone does not call for
// SetHenkoAri.
struct DecimalRow {  // pump powers: float text; its field, tab and caption: eiseiDecimalField
    EiseiDecimal value;
    std::string C::*ctl;
};

// CkHaisui and CkSP are stored without marking. Every other work-item check marks.
const BoolRow kBoolRows[] = {
    {&K::CkEisei, &C::Ck01_Eisei, true},    {&K::CkKyusui, &C::Ck02_Kyusui, true},
    {&K::CkHaisui, &C::Ck03_Haisui, false}, {&K::CkKyuto, &C::Ck04_Kyuto, true},
    {&K::CkGas, &C::Ck05_Gas, true},        {&K::CkONai, &C::Ck06_oNai, true},
    {&K::CkRen, &C::Ck07_Ren, true},        {&K::CkSP, &C::Ck08_SP, false},
};
// PumpBasyo is the one choice stored without marking.
const ChoiceRow kChoiceRows[] = {
    {&K::Hosiki, &C::CombHosiki, true},      {&K::Jusui, &C::CombJusui, true},
    {&K::Koka, &C::CombKoka, true},          {&K::PumpBasyo, &C::CombBasyo, false},
    {&K::HikiKei, &C::CombHikiKei, true},    {&K::KyusuiKeito, &C::CombKeito, true},
    {&K::KyusuiSize, &C::CombSize, true},    {&K::KyusuiZai, &C::CombZaisitu, true},
    {&K::JZai, &C::ComboJZai, true},         {&K::HaiHosiki, &C::ComboHoSiki99, true},
    {&K::GouKeito, &C::ComboGouKei, true},   {&K::OsuiKeito, &C::ComboOsuiKei, true},
    {&K::ZatuKeito, &C::ComboZatuKei, true}, {&K::DZai, &C::ComboDZai, true},
    {&K::SncKeito, &C::ComboSnc, true},      {&K::YusuiP, &C::ComboYusuiP, true},
    {&K::OsuiP, &C::ComboOsuiP, true},       {&K::HosikiOut, &C::ComboHosikiOut, true},
    {&K::KoMas, &C::ComboKoMas, true},       {&K::GasSyu, &C::ComboGasSyu, true},
    {&K::GHikiKei, &C::ComboGMkoKei, true},  {&K::GKeito, &C::ComboGkeito, true},
    {&K::GKanZai, &C::ComboGkanZai, true},   {&K::GKoKei, &C::ComboGkoKei, true},
    {&K::GEdaZai, &C::ComboGedaZai, true},   {&K::XHosiki, &C::ComboXhosiki, true},
    {&K::XKeito, &C::ComboXkeito, true},     {&K::XBoxZai, &C::ComboXboxZai1, true},
    {&K::XRyo, &C::CmbBox_Xryo, true},       {&K::XSKeito, &C::ComboXSkeito, true},
};
// The rows for pump count and bore, gas use and rate, and fire pump bore are stored without
// marking. Every other number marks.
const NumberRow kNumberRows[] = {
    {EiseiValue::Ninzu, &C::SaNumEdit1, true},      {EiseiValue::Suiryo, &C::SaNmSuiryo, true},
    {EiseiValue::JusuiRyo, &C::SaNmJusui, true},    {EiseiValue::KokaRyo, &C::SaNmKoka, true},
    {EiseiValue::Yotei, &C::SaNmYotei, true},       {EiseiValue::Yosui, &C::SaNmYosui, true},
    {EiseiValue::PumpSu, &C::SaNmPSet, false},      {EiseiValue::PumpKei, &C::SaNmKei, false},
    {EiseiValue::HikiNaga, &C::SaNmMai, true},      {EiseiValue::OsNaga, &C::SaNmOsNaga, true},
    {EiseiValue::OsMas, &C::SaNmOsMas, true},       {EiseiValue::UsNaga, &C::SaNmUsNaga, true},
    {EiseiValue::UsMas, &C::SaNmUsMas, true},       {EiseiValue::KoMasHi, &C::SaNmKoMas, true},
    {EiseiValue::KoJointHi, &C::SaNmKoJoint, true}, {EiseiValue::GasRyoJ, &C::SaNmGasRyoJ, true},
    {EiseiValue::GasRyo, &C::SaNmGasRyo, false},    {EiseiValue::GasRitu, &C::SaNmGasRitu, false},
    {EiseiValue::XBox, &C::SaNmXbox1, true},        {EiseiValue::XYotei, &C::SaNmXyotei, true},
    {EiseiValue::XPumpKei, &C::SaNmXkei, false},    {EiseiValue::XSBox10, &C::SaNmXSbox10, true},
    {EiseiValue::XSBox11, &C::SaNmXSbox11, true},
};
const TextRow kTextRows[] = {
    {&K::PumpSiyo, &C::Edit_Pump}, {&K::PumpMei, &C::Edit_Pump0},   {&K::JZaiCaption, &C::Label90},
    {&K::KyutoText, &C::EditH1},   {&K::XPumpSiyo, &C::Edit_Xpump}, {&K::XPumpMei, &C::Edit_Xpump2},
};
const DecimalRow kDecimalRows[] = {
    {EiseiDecimal::PumpKw, &C::SaNmKw},
    {EiseiDecimal::XPumpKw, &C::SaNmXkw},
};

// A number of the page read strictly: a text that is none is refused with its field and tab named,
// so that the user finds it again.
template <class Read>
auto readField(const Read& read, const std::string& text, int tab, const char* caption) {
    // Only invalid_argument is rewrapped. Other exceptions, such as overflow, pass through
    // unchanged.
    try {
        return read(text);
    } catch (const std::invalid_argument& e) {
        std::string tabName = kEiseiTabCaptions[static_cast<std::size_t>(tab)];
        // rfind at position 0 tests for a leading "／" and strips it from the tab caption. Example:
        // a caption "／給水" is named 「給水」ﾀﾌﾞ in the message.
        if (tabName.rfind("／", 0) == 0) tabName.erase(0, std::string("／").size());
        throw std::invalid_argument("「" + tabName + "」ﾀﾌﾞの「" + caption + "」: " + e.what());
    }
}

}  // namespace

// Copies the record into the controls table by table. The loops over EditK and SaNumK use slots
// 1..6, and slot 0 is not copied.
void EiseiPage::copyRecordIn() {
    const TKyuhai& k = p_.KyuhaiRec;
    for (const BoolRow& r : kBoolRows) c.*r.ctl = k.*r.rec;
    for (const ChoiceRow& r : kChoiceRows) c.*r.ctl = k.*r.rec;
    for (const NumberRow& r : kNumberRows) c.*r.ctl = num(k.*eiseiValueLimit(r.value).field);
    for (const TextRow& r : kTextRows) c.*r.ctl = k.*r.rec;
    for (const DecimalRow& r : kDecimalRows)
        c.*r.ctl = formatGeneral(k.*eiseiDecimalField(r.value).field);
    for (std::size_t i = 1; i <= 6; ++i) {
        c.EditK[i] = k.KiguText[i];
        c.SaNumK[i] = k.KiguSu[i];
    }
    // The stored gas rate is shown in the label beside the rate edit. copyRecordBack reads it back
    // leniently.
    c.LabelGrit2 = num(k.GasRituCalc);
    // The fire pump's power as its selection writes it ("0.0" where no model fits).
    c.SaNmXkw = firePumpPowerText(p_.XPumpCode, k.XPumpKw);
}

// Returns true when any marking field took a new value. Non-marking fields are overwritten without
// a comparison.
bool EiseiPage::copyRecordBack() {
    TKyuhai& k = p_.KyuhaiRec;
    bool mark = false;
    auto store = [&](auto& field, const auto& value, bool marks) {
        if (marks)
            mark = storeMarked(field, value) || mark;
        else
            field = value;
    };
    for (const BoolRow& r : kBoolRows) store(k.*r.rec, c.*r.ctl, r.marks);
    for (const ChoiceRow& r : kChoiceRows) store(k.*r.rec, c.*r.ctl, r.marks);
    for (const NumberRow& r : kNumberRows) {
        const EiseiValueLimit& l = eiseiValueLimit(r.value);
        // The first number that does not parse throws out of here. The rows before it are already
        // stored, and copyBack then reaches neither EiseiPageIdx nor SetHenkoAri.
        store(k.*l.field, readField(editInt, c.*r.ctl, l.tab, l.caption), r.marks);
    }
    for (const TextRow& r : kTextRows) k.*r.rec = c.*r.ctl;
    for (const DecimalRow& r : kDecimalRows) {
        const EiseiDecimalField& f = eiseiDecimalField(r.value);
        k.*f.field = readField(editFloat, c.*r.ctl, f.tab, f.caption);
    }
    for (std::size_t i = 1; i <= 6; ++i) {
        k.KiguText[i] = c.EditK[i];
        k.KiguSu[i] = c.SaNumK[i];
    }
    // The label is read leniently by leadingInt, unlike the strict reading of the number rows.
    k.GasRituCalc = leadingInt(c.LabelGrit2);
    return mark;
}

// ---- the page -----------------------------------------------------------------------------

EiseiPage::EiseiPage(Project& p, MasterLookup lookup, UserInterface& ui)
    : PageValuesFrame(p), lookup_(std::move(lookup)), ui_(ui) {
    // The fixture columns show the widest name that their pickers offer.
    design(MutiMOGrid31, 1,
           {{"住戸;間取り", 80},
            {"住戸数;(ｾｯﾄ数)", 50},
            {"住戸便器", 112},
            {"洗濯機 水栓", 112},
            {"洗面化粧台", 112},
            {"台所 水栓", 112},
            {"ﾕﾆｯﾄﾊﾞｽ水栓", 112},
            {"洗濯機;防水ﾊﾟﾝ", 112},
            {"ｽﾛｯﾌﾟｼﾝｸ", 112},
            {"その他１", 112},
            {"その他２", 112}});
    // Column 1 is a text column in the table above, so its right alignment is set by hand.
    MutiMOGrid31.column(1).alignment = HAlign::Right;
    // Only the watering-point count in column 2 is editable. MutiMOGrid32bMouseDown tracks whether
    // that cell was clicked.
    design(MutiMOGrid32b, 1, {{" ", 50}, {"屋外 散水栓", 110}, {"散水;[ヶ所]", 50, true, I}});
    design(MutiMOGrid33, 1,
           {{"階", 36},
            {"洋風便器 仕様;(男女共)", 124},
            {"女性;[組]", 38, true, I},
            {"男性;[組]", 38, true, I},
            {"和風便器仕様;(男女共)", 124},
            {"女性;[組]", 38, true, I},
            {"男性;[組]", 38, true, I},
            {"小便器 仕様", 124},
            {"小便;[組]", 38, true, I},
            {"洗面器 仕様;(男女共)", 124},
            {"女性;[組]", 38, true, I},
            {"男性;[組]", 38, true, I},
            {"車ｲｽ用;便器仕様", 124},
            {"便器;[組]", 38, true, I},
            {"掃除流し", 124},
            {"SK;[組]", 38, true, I},
            {"散水栓", 124},
            {"[組]", 38, true, I}});
    // Column 3, the daily use, is computed by MutiMOGrid34SetEditText, so it stays read-only and
    // is aligned by hand below.
    design(MutiMOGrid34, 1,
           {{"用  途", 70},
            {"対象住戸;対象人員", 54, true, I},
            {"使用水量;[㍑/人]", 54, true, I},
            {"１日 使用;水量 [m3]", 56}});
    MutiMOGrid34.column(3).alignment = HAlign::Right;
    // Column 3, the place, is editable text with a drop list. copyIn fills the list from the use
    // texts.
    design(MutiMOGrid36, 1,
           {{"用  途", 85}, {"台数;[台]", 40, true, I}, {"機  種", 148}, {"設置場所", 85, true}});
    MutiMOGrid36.column(3).setButtonStyle(ColumnButtonStyle::DropList);
    {
        // The boxes of each kind are typed; the floor is shown.
        constexpr int kWidths[] = {40, 70, 80};
        // Each hydrant box column takes its caption and type from kHydrantBoxColumns, and its
        // numeric columns are editable. kWidths must have an entry for each of those columns.
        std::vector<Col> bou;
        for (std::size_t i = 0; i < kHydrantBoxColumns.size(); ++i) {
            const HydrantBoxColumn& c = kHydrantBoxColumns[i];
            bou.push_back({c.caption, kWidths[i], c.type != InputDataType::String, c.type});
        }
        design(MutiMOGridBou, 1, bou);
    }
    // The number columns take what their values' limits take.
    applyValueLimits(MutiMOGrid32b, &Project::MutiMOGrid32b);
    applyValueLimits(MutiMOGrid33, &Project::MutiMOGrid33);
    applyValueLimits(MutiMOGrid34, &Project::MutiMOGrid34);
    applyValueLimits(MutiMOGrid36, &Project::MutiMOGrid36);
    applyValueLimits(MutiMOGridBou, &Project::MutiMOGridBou);
    // Every tab counts as shown until FormShow narrows the set by use and checks.
    visible_.fill(true);
}

void EiseiPage::copyIn() {
    Project& p = p_;
    // Read first, because the use texts and the use-dependent widths below depend on it.
    use_ = p.use();
    // 1. The grids.
    copyGridsIn();
    // 2. The building use.
    texts = eiseiUseTexts(use_);
    MutiMOGrid34.column(0).setCaption(texts.grid34Caption0);
    MutiMOGrid34.column(1).setCaption(texts.grid34Caption1);
    for (int col = 0; col < 4; ++col) MutiMOGrid34.column(col).hint = texts.grid34Hint;
    MutiMOGrid36.column(0).setCaption(texts.grid36Caption0);
    for (int col = 0; col < 4; ++col) MutiMOGrid36.column(col).hint = texts.grid36Hint;
    MutiMOGrid36.column(3).listStrings = texts.grid36Places;
    // The use column is 55 wide for offices and 85 for dwellings.
    MutiMOGrid36.column(0).width = use_ == UseJimusho ? 55 : 85;
    MutiMOGrid36.column(2).width = 148;  // the widest heater name offered, for both uses
    // The slop-sink riser combo can be used only off office use.
    c.ComboSncEnabled = use_ != UseJimusho;
    if (use_ == UseJutaku) c.ComboHosikiOut = 0;
    // 3. The record.
    const TKyuhai& k = p.KyuhaiRec;
    copyRecordIn();
    // What the page only shows follows the values it shows (the groups by the work items and the
    // supply method, the riser counts by the drain method); none of it is the project's. The
    // figures the click rules would compute again (the fire-fighting figures, the sewage pumps'
    // power row) are the stored ones: they stand, with what they feed (the power list, the panel
    // counts, the quantities), and a visit that changes nothing marks nothing.
    workItemVisibility();
    methodVisibility();
    methodEnabling();
    // Tab restored; the sewer-basin costs follow the basin choice.
    tab_ = (p.EiseiPageIdx >= 0 && p.EiseiPageIdx < kEiseiTabCount) ? p.EiseiPageIdx : 0;
    // The sewer-basin cost controls are enabled only for basin choice 0, as ComboKoMasChange does.
    c.KoMasCostEnabled = k.KoMas == 0;
    // Shows any failures gathered while loading the page.
    runFailures();
}

// Pairs each page grid with the project grid of the same name.
std::vector<PageFrame::GridLink> EiseiPage::gridLinks() {
    return {{&MutiMOGrid31, &p_.MutiMOGrid31}, {&MutiMOGrid32b, &p_.MutiMOGrid32b},
            {&MutiMOGrid33, &p_.MutiMOGrid33}, {&MutiMOGrid34, &p_.MutiMOGrid34},
            {&MutiMOGrid36, &p_.MutiMOGrid36}, {&MutiMOGridBou, &p_.MutiMOGridBou}};
}

void EiseiPage::FormShow() {
    visible_.fill(true);
    const bool offices = use_ == UseJimusho;
    visible_[tabJuko] = !offices;
    // The shared-area fixture tab is hidden for every use.
    visible_[tabKyoyo] = false;
    visible_[tabKigu] = offices;
    // Unlike workItemVisibility, the hot-water and fire tabs follow the stored record here rather
    // than the page checks.
    visible_[tabKyuto] = p_.KyuhaiRec.CkKyuto || p_.KyuhaiRec.CkGas;
    visible_[tabShoka] = p_.KyuhaiRec.CkONai || p_.KyuhaiRec.CkRen;
    visible_[tabSP] = c.Ck08_SP;
    visible_[tabAwa] = c.Ck09_b;
    // The tab kept from the last visit may be one this use does not show.
    if (!visible_[static_cast<size_t>(tab_)]) tab_ = 0;
    TabShow(tab_);
    // The entry hooks take the power baseline that TabExit compares when the tab is left.
    if (tab_ == tabKyusui) TabSheet9Enter();
    if (tab_ == tabShoka) TabSheet13Enter();
}

void EiseiPage::copyBack() {
    Project& p = p_;
    // Grids are copied first, so a refused number in the record leaves the grids already stored.
    copyGridsBack();

    const bool mark = copyRecordBack();
    p.EiseiPageIdx = tab_;
    // SetHenkoAri is called only when a marking field changed. Non-marking fields and the tab
    // index alone do not mark the project.
    if (mark) SetHenkoAri();
}

// ---- tabs -----------------------------------------------------------------------------------

bool EiseiPage::selectTab(int t) {
    // Refuses an index out of range or a hidden tab. Reselecting the current tab succeeds without
    // running its exit or entry rules.
    if (t < 0 || t >= kEiseiTabCount || !visible_[static_cast<size_t>(t)]) return false;
    if (t == tab_) return true;
    // The old tab's exit rules run while tab_ still names it, so its snapshot and power baseline
    // are compared before anything is retaken.
    TabExit(tab_);
    tab_ = t;
    if (t == tabKyusui) TabSheet9Enter();
    if (t == tabShoka) TabSheet13Enter();
    TabShow(t);
    changed();
    return true;
}

// Moves to the next shown tab and returns whether the move wrapped past the last one.
bool EiseiPage::SpeedBtn3NClick() {
    const pages::NextTab next = pages::nextShownTab(tab_, visible_);
    selectTab(next.tab);
    return next.wrapped;
}

void EiseiPage::leaveShownTab() {
    TabExit(tab_);
    // Drops the snapshot so nothing is compared against it until TabShow takes a new one.
    snapshot.forget();
}

void EiseiPage::resumeShownTab() {
    if (tab_ == tabKyusui) TabSheet9Enter();
    if (tab_ == tabShoka) TabSheet13Enter();
    TabShow(tab_);
}

// Each tab's snapshot names a grid and a column range. TabExit compares the same ranges, so the
// two lists must stay alike.
void EiseiPage::TabShow(int t) {
    guidance_ = kEiseiGuidance[static_cast<size_t>(t)];
    snapshot.forget();
    switch (t) {
        case tabJuko:
            // Columns 2..10 of the dwelling grid are the same range that pickModeAt31 accepts.
            snapshot.take({{&MutiMOGrid31, 2, 10}, {&MutiMOGrid32b, 1, 2}});
            break;
        case tabKigu:
            snapshot.take({{&MutiMOGrid33, 1, 16}});
            break;
        case tabKyusui:
            methodVisibility();
            snapshot.take({{&MutiMOGrid34, 3, 3}});
            break;
        case tabHaisui:
            methodEnabling();
            break;
        case tabKyuto:
            // Gas use of 11 or more shows the gas group, the same threshold heaterRule uses.
            c.GroupBoxGasVisible = leadingInt(c.SaNmGasRyo) >= 11;
            snapshot.take({{&MutiMOGrid36, 1, 2}});
            break;
        case tabShoka:
            c.GroupBoxXVisible = c.Ck06_oNai;
            c.GroupBoxXSVisible = c.Ck07_Ren;
            break;
        default:
            break;
    }
}

// Runs the exit rules of tab t. It marks the project changed if a snapshotted range differs, and
// rewrites the pump power row if the power changed since entry.
void EiseiPage::TabExit(int t) {
    switch (t) {
        case tabJuko:
            if (snapshot.changed({{&MutiMOGrid31, 2, 10}, {&MutiMOGrid32b, 1, 2}})) SetHenkoAri();
            break;
        case tabKigu:
            if (snapshot.changed({{&MutiMOGrid33, 1, 16}})) SetHenkoAri();
            break;
        case tabKyusui: {
            // Power × 100, with rounding to 6 decimals before truncation so that "3.7" gives 370
            // and not 369. It is compared with the StageFlg[6] baseline taken by TabSheet9Enter.
            p_.StageFlg[7] = static_cast<int>(
                truncInt(roundToDecimals(strictFloatDef(c.SaNmKw, 0.0L) * 100.0L, 6)));
            if (p_.StageFlg[7] != p_.StageFlg[6]) SetDoryokuKyusui({});
            if (snapshot.changed({{&MutiMOGrid34, 3, 3}})) SetHenkoAri();
            break;
        }
        case tabShoka:
            // The same comparison for the fire pump power, against the baseline taken by
            // TabSheet13Enter.
            p_.StageFlg[7] = static_cast<int>(
                truncInt(roundToDecimals(strictFloatDef(c.SaNmXkw, 0.0L) * 100.0L, 6)));
            if (p_.StageFlg[7] != p_.StageFlg[6]) SetDoryokuShoka();
            break;
        case tabKyuto:
            if (snapshot.changed({{&MutiMOGrid36, 1, 2}})) SetHenkoAri();
            // The place column is outside the snapshot range, so it is compared row by row with
            // the project grid.
            for (int r = 1; r < MutiMOGrid36.rowCount(); ++r)
                if (MutiMOGrid36.cell(3, r) != p_.MutiMOGrid36.cell(3, r)) SetHenkoAri();
            break;
        default:
            break;
    }
}

// ---- work items -------------------------------------------------------------------------------

void EiseiPage::setWorkItem(bool EiseiControls::*box, bool on) {
    c.*box = on;
    Ck04_KyutoClick();
}

void EiseiPage::workItemVisibility() {
    visible_[tabKyuto] = c.Ck04_Kyuto || c.Ck05_Gas;
    c.GroupBox14Visible = c.Ck04_Kyuto;
    c.GroupBoxGasVisible = c.Ck05_Gas;
    visible_[tabShoka] = c.Ck06_oNai || c.Ck07_Ren;
    c.GroupBoxXVisible = c.Ck06_oNai;
    c.GroupBoxXSVisible = c.Ck07_Ren;
    // The chained assignment makes the tab and its group follow the same check.
    visible_[tabSP] = c.GroupBoxSPVisible = c.Ck08_SP;
    visible_[tabAwa] = c.GroupBoxBVVisible = c.Ck09_b;
}

// Recomputes visibility and then the hydrant figures. CalcShoka runs once for each fire check that
// is on, and a check that is off zeroes its box counts. The fire pump power row is rewritten last.
void EiseiPage::Ck04_KyutoClick() {
    workItemVisibility();
    if (c.Ck06_oNai)
        CalcShoka();
    else
        c.SaNmXbox1 = "0";
    if (c.Ck07_Ren) {
        CalcShoka();
    } else {
        c.SaNmXSbox10 = "0";
        c.SaNmXSbox11 = "0";
    }
    SetDoryokuShoka();
    changed();
}

// ---- fixtures ---------------------------------------------------------------------------------

int EiseiPage::pickModeAt31(int col, int row) const {
    return (row >= 1 && row < MutiMOGrid31.rowCount() && col >= 2 && col <= 10) ? 31 : 0;
}

// Returns 33 for a data row in a spec column: 1, 4, 7, 9, 12, 14 or 16.
int EiseiPage::pickModeAt33(int col, int row) const {
    if (row < 1 || row >= MutiMOGrid33.rowCount()) return 0;
    for (int f : {1, 4, 7, 9, 12, 14, 16})
        if (col == f) return 33;
    return 0;
}

void EiseiPage::setFixture31(int col, int row, const std::string& text) {
    MutiMOGrid31.setCell(col, row, text);
    // Column 8 is the slop sink, so its edits recompute the riser choice.
    if (col == 8) slopSinkRisers();
    changed();
}

// Sums the leading integers of column 8 over all rows. Any positive sum takes the riser choice
// from entry 17 of the SuryoYotoMen row of the floor table, and a zero sum takes 0.
void EiseiPage::slopSinkRisers() {
    std::int64_t s = 0;
    for (int r = 1; r < MutiMOGrid31.rowCount(); ++r) s += cellInt(MutiMOGrid31, 8, r);
    // As many as the dwellings of the floor with the most (the list holds every count the floor
    // table gives: kSlopSinkRiserChoices).
    c.ComboSnc = s > 0 ? p_.SuryoTbl[SuryoYotoMen][17] : 0;
}

void EiseiPage::setFixture32b(int col, int row, const std::string& text) {
    MutiMOGrid32b.setCell(col, row, text);
    changed();
}

void EiseiPage::MutiMOGrid32bMouseDown(int col, int row) {
    // Only the count cell in column 2 of a data row becomes editable.
    grid32bEditable = col == 2 && row >= 1 && row < MutiMOGrid32b.rowCount();
    changed();
}

void EiseiPage::setFixture33(int col, int row, const std::string& text) {
    MutiMOGrid33.setCell(col, row, text);
    changed();
}

// Stores the text. An edit in one of the listed count columns recomputes all six totals, then the
// ventilation of the edited floor.
void EiseiPage::MutiMOGrid33SetEditText(int col, int row, const std::string& text) {
    MutiMOGrid33.setCell(col, row, text);
    switch (col) {
        case 2:
        case 3:
        case 5:
        case 6:
        case 8:
        case 10:
        case 11:
        case 15:
            try {
                const auto totals = officeFixtureTotals(MutiMOGrid33);
                for (std::size_t i = 1; i <= 6; ++i) c.SaNumK[i] = totals[i];
            } catch (const std::overflow_error&) {
                // On overflow, SaNumK keeps its previous totals and the ventilation is not
                // recomputed.
                break;  // totals kept, no ventilation
            }
            toiletVentilation(row);
            break;
        default:
            break;
    }
    changed();
}

// Reads the toilet count t from column 1 and n from column 2 of row r of project grid 43. It works
// out the airflow from the toilet area and writes the floor name, airflow, fan model and total fan
// count back to that row.
void EiseiPage::toiletVentilation(int r) {
    GridData& g43 = p_.MutiMOGrid43;
    const int t = cellInt(g43, 1, r);
    const int n = cellInt(g43, 2, r);
    if (t <= 0) return;  // a floor without toilets is skipped
    const long double a = toiletArea(MutiMOGrid33, r);
    const std::int64_t q = toiletAirflow(a, n, t);
    // An airflow beyond int range leaves the row as it was.
    if (q > INT32_MAX) return;
    int perToilet = 0;
    const std::string model = SelKankiSen(static_cast<int>(q), perToilet);
    // The floor name comes from the building grid through the office floor columns.
    g43.setCell(0, r, p_.MutiMOGrid2.cell(floorCols(UseJimusho).floor, r));
    g43.setCell(3, r, num(q));
    g43.setCell(4, r, model);
    // Fans per toilet times toilets, e.g. 2 per toilet with t = 3 gives "6".
    g43.setCell(5, r, num(static_cast<long long>(perToilet) * t));
}

void EiseiPage::setEditK(int k, const std::string& text) {
    // Slots outside 1..6 are ignored, matching the six transfer columns.
    if (k < 1 || k > 6) return;
    c.EditK[static_cast<size_t>(k)] = text;
    changed();
}

// Writes EditK[k] into spec column kTransferCol[k] of every data row. The totals are not
// recomputed, since spec columns hold no counts.
void EiseiPage::BtnKClick(int k) {
    if (k < 1 || k > 6) return;
    for (int r = 1; r < MutiMOGrid33.rowCount(); ++r)
        MutiMOGrid33.setCell(kTransferCol[k], r, c.EditK[static_cast<size_t>(k)]);
    changed();
}

// ---- water supply -------------------------------------------------------------------------------

void EiseiPage::TabSheet9Enter() {
    p_.StageFlg[6] =
        static_cast<int>(truncInt(roundToDecimals(strictFloatDef(c.SaNmKw, 0.0L) * 100.0L, 6)));
}

// A scratch record holding only the shown method lets the record's predicates decide the tank and
// pump groups without touching the project.
void EiseiPage::methodVisibility() {
    TKyuhai method;
    method.Hosiki = c.CombHosiki;
    c.GpBoxJSuisoVisible = method.receivingTankUsed();
    c.GpBoxKSuisoVisible = method.elevatedTankUsed();
    c.GroupBox8Visible = method.supplyPumpUsed();
}

// The tank volume limits depend on the shown daily use, and the gas rate limit on the heater load.
// Every other control has a fixed limit.
std::int64_t EiseiPage::fieldMax(std::string_view control) const {
    if (control == "SaNmJusui" || control == "SaNmKoka")
        return tankVolumeMax(control, leadingInt(c.SaNmSuiryo));
    if (control == "SaNmGasRitu") return gasRateMax(heaterGas(p_, MutiMOGrid36).load);
    return eiseiFieldMax(control);
}

std::int64_t EiseiPage::waterUseCellMax(int col, int row) const {
    return gridCellMax(p_, &Project::MutiMOGrid34, MutiMOGrid34, col, row);
}

// Stores the typed text. An empty text, or a persons × use product outside int range, stops here
// with no recomputation.
void EiseiPage::MutiMOGrid34SetEditText(int col, int row, const std::string& text) {
    MutiMOGrid34.setCell(col, row, text);  // the grid has stored what was typed
    if (text.empty()) return;
    const std::int64_t product =
        static_cast<std::int64_t>(cellInt(MutiMOGrid34, 1, row)) * cellInt(MutiMOGrid34, 2, row);
    if (product > INT32_MAX || product < INT32_MIN) return;  // the row is not recomputed
    MutiMOGrid34.setCell(
        3, row, num(dailyUse(cellInt(MutiMOGrid34, 1, row), cellInt(MutiMOGrid34, 2, row))));
    CalcKyusui();
    // Columns 1..3 of the row are copied into the project before the project-level CalcKyusui,
    // which works from the project's grid. Column 0 is not copied.
    for (int col2 = 1; col2 <= 3; ++col2)
        p_.MutiMOGrid34.setCell(col2, row, MutiMOGrid34.cell(col2, row));
    ravelo::CalcKyusui(p_, lookup_, failures_);
    SetDoryokuKyusui({});
    runFailures();
    changed();
}

void EiseiPage::CombHosikiChange(int index) {
    c.CombHosiki = index;
    methodVisibility();
    CalcKyusui();
    // The only caller that names the pump row's load, taken from the new method.
    SetDoryokuKyusui(supplyPumpRowName(index));
    runFailures();
    changed();
}

void EiseiPage::SaNmJusuiChange(const std::string& text) {
    c.SaNmJusui = text;
    // The ratio is stored in the project at once. Example: "40" with daily use "20" gives 40/20.
    p_.JusuiRitu = tankRatio(text, c.SaNmSuiryo);
}

void EiseiPage::SaNmKokaChange(const std::string& text) {
    c.SaNmKoka = text;
    p_.KokaRitu = tankRatio(text, c.SaNmSuiryo);
}

void EiseiPage::SaNmYoteiChange(const std::string& text) {
    c.SaNmYotei = text;
    // A new head reruns the flow rule with the current flow, so the pump is picked again.
    SaNmYosuiChange(c.SaNmYosui);
}

void EiseiPage::SaNmPSetChange(const std::string& text) {
    c.SaNmPSet = text;
    // A new set count reruns the flow rule the same way.
    SaNmYosuiChange(c.SaNmYosui);
}

void EiseiPage::SaNmYosuiChange(const std::string& text) {
    c.SaNmYosui = text;
    // Picks the pump, chooses the bores, rewrites the power row and shows any lookup failures, in
    // that order.
    SelKyusuiPump(leadingInt(c.SaNmYosui));
    SetKyusuiKei();
    SetDoryokuKyusui({});
    runFailures();
    changed();
}

void EiseiPage::CombBasyoChange(int index) {
    c.CombBasyo = index;
    const int y = c.ComboYusuiP;
    // ChikaPumpFlg lets each direction adjust the count once. Example: flag 1, y = 1 and place 2
    // gives y = 2 and flag 0. Going back to place 0 with y = 2 gives y = 1 and flag 1. Repeating
    // place 2 with flag 0 changes nothing.
    if (index == 2 && y < 2 && p_.ChikaPumpFlg == 1) {
        c.ComboYusuiP = y + 1;
        p_.ChikaPumpFlg = 0;
    } else if ((index == 0 || index == 1) && y > 1 && p_.ChikaPumpFlg == 0) {
        c.ComboYusuiP = y - 1;
        p_.ChikaPumpFlg = 1;
    }
    changed();
}

void EiseiPage::CombKeitoChange(int index) {
    c.CombKeito = index;
    // Off office use only the index is stored.
    if (use_ != UseJimusho) return;
    const int r = index + 1;
    // Ceil(f x 1.25 / r) = Ceil(125 f / (100 r))
    const std::int64_t f = leadingInt(c.SaNmYosui);
    // Example: flow "100" with index 1 gives r = 2 and ceil(12500 / 200) = 63.
    const int q = static_cast<int>(ceilDiv(f * 125, 100LL * r));
    c.CombSize = GetKyusuiSize(q, kVelocity);
    // The drain system combos follow the supply system count.
    c.ComboGouKei = c.ComboOsuiKei = c.ComboZatuKei = index;
    changed();
}

void EiseiPage::CalcKyusui() {
    // Works out the daily use, persons, tank volumes, flow and head from the water-use grid, tank
    // ratios, building length and total height. Flow and head are rounded half to even for
    // display.
    const KyusuiSizing s = kyusuiSizing(use_, c.CombHosiki, MutiMOGrid34, p_.JusuiRitu, p_.KokaRitu,
                                        leadingInt(p_.outline.Et_ChoHen), p_.TakasaGokei);
    c.SaNmSuiryo = num(s.dailyUse);
    c.SaNumEdit1 = num(s.persons);
    c.SaNmJusui = num(s.jusuiRyo);
    c.SaNmKoka = num(s.kokaRyo);
    const std::int64_t Q = roundHalfEven(s.flow);
    c.SaNmYosui = num(Q);
    c.SaNmYotei = num(roundHalfEven(s.head));
    // Persons and the unrounded head go into the project at once, not at copyBack.
    p_.JininKei = s.persons;
    p_.YoteiCalc = static_cast<double>(s.head);
    // The figures behind the flow and the head.
    if (use_ == UseJutaku) {
        const std::int64_t n = roundHalfEven(s.equivalentPersons);
        c.SaNmYosuiHint = " 【計算 関連値】 ※給水量 " + num(Q) + "㍑/分 ≒ " +
                          (s.equivalentPersons > 35 ? "8.2078×換算人数(" + num(n) + ")＾0.67  "
                                                    : "27.778×換算人数(" + num(n) + ")＾0.33  ") +
                          "(BL基準による給水量算出法を変形し､かつ1住戸を3LDK(3.5人相当)とし計算)";
    } else if (use_ == UseJimusho) {
        c.SaNmYosuiHint = " 【計算 関連値】 ※給水量 " + num(Q) + " [㍑/分] ≒ " +
                          "( 時間最大予想水量( " + num(roundHalfEven(s.dailyUse * 1000.0L / 8)) +
                          " [㍑/h]×係数 2.0 )" + " × 瞬時最大使用係数 1.75 × 1／60";
    }
    const long double L = leadingInt(p_.outline.Et_ChoHen);
    // Example: total height 30.004 becomes 30.00. The hint then shows a real head of 36 m and,
    // with length 20, a pipe length of 50 m.
    const long double H = roundToDecimals(static_cast<long double>(p_.TakasaGokei), 2);
    // Only method 1 adds a main pressure, 15 × 10 = 150 kPa, to the hint. Other methods leave that
    // part out.
    const int M = c.CombHosiki == 1 ? 15 : 0;
    c.SaNmYoteiHint = " 【計算 関連値】 ※揚程 " + formatGeneral(s.head) + "m，" +
                      "実揚程:" + num(roundHalfEven(H + 6)) + "m，" +
                      "想定配管実長:" + num(roundHalfEven(L + H)) + "m，" +
                      "継手相当長(50%)，摩擦損失(0.5 kPa/m)，" +
                      (M > 10 ? "本管想定圧力(" + num(M * 10) + " kPa)，" : std::string()) +
                      " 揚程の余裕率1.1";
    SelKyusuiPump(static_cast<int>(Q));
    SetKyusuiKei();
}

// Methods outside 1..3 take the table cell without a master lookup, leave the pump names as they
// were, and return 0. Methods 1..3 look the pump up, and any failure goes to failures_. They
// return the picked code.
int EiseiPage::SelKyusuiPump(int flow) {
    const int method = c.CombHosiki;
    const int head = leadingInt(c.SaNmYotei);
    // The units are the project's at once; the record takes the bore and power from the page at
    // its release.
    TKyuhai shown = p_.KyuhaiRec;
    if (method < 1 || method > 3) {
        setSupplyPump(shown, method, supplyPumpCell(method, head, flow));
        c.SaNmKei = num(shown.PumpKei);
        c.SaNmKw = formatGeneral(shown.PumpKw);
        return 0;
    }
    const SupplyPumpPick pick = pickSupplyPump(method, head, flow, lookup_, failures_);
    c.Edit_Pump = pick.item.siyo;
    c.Edit_Pump0 = pick.item.mei;
    setSupplyPump(shown, method, pick.cell);
    // Of the picked values, only the pump count goes into the project record here. Bore and power
    // stay on the page until copyBack.
    p_.KyuhaiRec.PumpSu = shown.PumpSu;
    c.SaNmPSet = num(shown.PumpSu);
    c.SaNmKei = num(shown.PumpKei);
    c.SaNmKw = formatGeneral(shown.PumpKw);
    SetKyusuiPumpCells(p_, pick);
    return pick.cell.code;
}

void EiseiPage::SetKyusuiKei() {
    // Both bores follow the shown flow. The main bore also uses the daily use and the use's supply
    // hours.
    const int flow = leadingInt(c.SaNmYosui);
    c.CombHikiKei =
        GetHikiKei(c.CombHosiki, flow, leadingInt(c.SaNmSuiryo), kVelocity, supplyHours(use_));
    c.CombSize = GetKyusuiSize(flow, kVelocity);
}

// Rewrites row 1 of the power list from the shown method, power and project pump count, then
// totals the list.
void EiseiPage::SetDoryokuKyusui(const std::string& loadName) {
    putPumpRow(
        p_, 1,
        [&](GridData& list) {
            setSupplyPumpRow(list, c.CombHosiki, strictFloatDef(c.SaNmKw, 0.0L),
                             p_.KyuhaiRec.PumpSu, loadName);
        },
        kSupplyPumpChosenAgain);
    sumPowerList();
}

// ---- drainage ----------------------------------------------------------------------------------

void EiseiPage::methodEnabling() {
    // Method 0 enables one label, and any other method enables the other two.
    const bool combined = c.ComboHoSiki99 == 0;
    c.Label70Enabled = combined;
    c.Label73Enabled = !combined;
    c.Label74Enabled = !combined;
}

void EiseiPage::ComboHoSiki99Change(int index) {
    c.ComboHoSiki99 = index;
    methodEnabling();
    changed();
}

void EiseiPage::ComboHosikiOutChange(int index) {
    c.ComboHosikiOut = index;
    try {
        // Length and basin count are worked out from the site area, the building length, the route
        // and the current riser count.
        const OutdoorSoil d =
            outdoorSoilDrain(p_.outline.Et_sikiMen, p_.outline.Et_ChoHen, index, supplyRisers());
        c.SaNmOsNaga = num(d.length);
        c.SaNmOsMas = num(d.basins);
    } catch (const std::invalid_argument& e) {
        // On a text that is not a number, the message is shown and both controls keep their
        // values.
        ui_.showMessage(e.what());  // nothing written
    }
    changed();
}

void EiseiPage::ComboKoMasChange(int index) {
    c.ComboKoMas = index;
    c.KoMasCostEnabled = index == 0;
    changed();
}

void EiseiPage::ComboYusuiPSelect(int index) {
    // Only stores the choice. The power row waits for GroupBox10Click.
    c.ComboYusuiP = index;
}

// Row 2 of the power list gets 0.4 kW, 2n units and 0.75 × n total, e.g. n = 2 gives 4 units and
// "1.5".
void EiseiPage::GroupBox10Click() {
    GridData& list = p_.MutiMOGrid54;
    const int n = c.ComboYusuiP;
    list.setCell(G54_KW, 2, "0.4");
    list.setCell(G54_Su, 2, num(2LL * n));
    list.setCell(G54_KWKei, 2, formatGeneral(0.75L * n));
    sumPowerList();
    changed();
}

// Row 3 gets 2.2 kW, 2 × index units and 0.75 × index total, e.g. index 1 gives 2 units and
// "0.75".
void EiseiPage::ComboOsuiPChange(int index) {
    c.ComboOsuiP = index;
    GridData& list = p_.MutiMOGrid54;
    list.setCell(G54_KW, 3, "2.2");
    list.setCell(G54_Su, 3, num(2LL * index));
    list.setCell(G54_KWKei, 3, formatGeneral(0.75L * index));
    sumPowerList();
    changed();
}

// ---- hot water and gas ------------------------------------------------------------------------

bool EiseiPage::pickAt36(int col, int row) const {
    // Only the model column of a data row opens the heater picker.
    return col == 2 && row >= 1 && row < MutiMOGrid36.rowCount();
}

namespace {
// The count of row `row` of the heater grid `g` beyond what the row takes, or -1 when it is within.
std::int64_t heaterCountBeyond(const Project& p, const GridData& g, int row) {
    // A negative limit means the row has none, and the function then returns -1. Otherwise it
    // returns the limit when the count in column 1 exceeds it.
    const std::int64_t most = gridCellMax(p, &Project::MutiMOGrid36, g, 1, row);
    return most >= 0 && leadingInt64(g.cell(1, row)) > most ? most : -1;
}

std::string tooManyHeatersText(std::int64_t most) {
    return "この機種では台数が多すぎます (" + limitText(most) + " まで)";
}
}  // namespace

// Tries the model on a copy of the grid, so the page is untouched. An empty result accepts the
// model, and any other result is the refusal text.
std::string EiseiPage::heaterRefusal(int row, const std::string& model) const {
    if (row < 1 || row >= MutiMOGrid36.rowCount()) return {};
    GridData g = MutiMOGrid36;
    g.setCell(2, row, model);
    const std::int64_t most = heaterCountBeyond(p_, g, row);
    return most < 0 ? std::string() : tooManyHeatersText(most);
}

void EiseiPage::setHeater36(int row, const std::string& text, bool picked) {
    if (picked) MutiMOGrid36.setCell(2, row, text);
    // Column 2 is passed so the midnight and feeder rules run too.
    heaterRule(row, 2);  // also after a cancelled pick
    changed();
}

std::int64_t EiseiPage::heaterCellMax(int col, int row) const {
    return gridCellMax(p_, &Project::MutiMOGrid36, MutiMOGrid36, col, row);
}

void EiseiPage::MutiMOGrid36SetEditText(int col, int row, const std::string& text) {
    MutiMOGrid36.setCell(col, row, text);
    heaterRule(row, col);
    changed();
}

void EiseiPage::setCheck(bool EiseiControls::*box, bool on) {
    // Only a real change of the box runs the work-item rules, which avoids rerunning CalcShoka for
    // a repeated value.
    if (c.*box == on) return;
    setWorkItem(box, on);  // a change of the box runs the work-item rules
}

namespace {
// Dwelling type 0..5 of a heater row's use text ("5LDK住戸" .. "1K住戸"), -1 for another use.
int dwellingTypeOf(const std::string& use) {
    static const char* const kLead[] = {"5L", "4L", "3L", "2L", "1L", "1K"};
    for (int t = 0; t < 6; ++t)
        if (use.rfind(kLead[t], 0) == 0) return t;
    return -1;
}
}  // namespace

// Recomputes gas use, then the gas check and group. For a model change (k = 2) it sets the
// dwelling's midnight and contract cells. For count or model changes it copies the grid and
// rebuilds feeders. The hot-water check follows the heater total, and the lighting capacity is
// recomputed last.
void EiseiPage::heaterRule(int r, int k) {
    CalcGasRyo();
    const bool gas = leadingInt(c.SaNmGasRyo) >= 11;
    c.GroupBoxGasVisible = gas;
    setCheck(&EiseiControls::Ck05_Gas, gas);
    if (k == 2) {
        // The "0" in front makes an empty model cell read as 0. Example: "9042…" gives 9042.
        const int code = leadingInt("0" + MutiMOGrid36.cell(2, r).substr(0, 4));
        GridData& g51b = p_.MutiMOGrid51b;
        // The heater grid and the dwelling grid list their types in different orders (the heater
        // grid has no management-room row): the heater's type is found by its label, and a type
        // the dwelling grid does not list changes nothing there.
        const std::string& type = MutiMOGrid36.cell(0, r);
        // Stays 0 when the use text is empty or the dwelling grid has no row with that label.
        int r51 = 0;
        for (int row = 1; row < g51b.rowCount() && r51 == 0; ++row)
            if (!type.empty() && g51b.cell(G51b_Madori, row) == type) r51 = row;
        // Codes 9041 to 9044 each write their value, and any other code clears the cell.
        const char* midnight = code == 9041   ? "2.4"
                               : code == 9042 ? "4.6"
                               : code == 9043 ? "5.6"
                               : code == 9044 ? "6.6"
                                              : "";
        if (r51 > 0) g51b.setCell(G51b_Sinya, r51, midnight);
        if (r51 > 0 && code >= 9041 && code <= 9049) {
            // Contract of an all-electric dwelling: Ceil(mean area x 0.06 + 4) kVA, 7 to 14,
            // computed exactly on the type's area and count.
            const int t = dwellingTypeOf(type);
            std::int64_t cap = 4;
            if (t >= 0 && p_.SuryoTbl[SuryoYotoSu][t] > 0) {
                const std::int64_t su = p_.SuryoTbl[SuryoYotoSu][t],
                                   men = p_.SuryoTbl[SuryoYotoMen][t];
                // Equals ceil(men/su × 0.06 + 4) in integers. Example: men 350 and su 5 give 4100
                // / 500 = 8 rem 100, so 9 and "9KVA (全電化)". An unknown type or zero count keeps 4,
                // which the clamp raises to 7.
                const std::int64_t num6 = 6 * men + 400 * su, den = 100 * su;
                cap = num6 / den + (num6 % den > 0 ? 1 : 0);
            }
            cap = std::clamp<std::int64_t>(cap, 7, 14);
            g51b.setCell(G51b_Amp, r51, num(cap) + "KVA (全電化)");
        }
    }
    if (k == 1 || k == 2) {
        // The loads a heater brings (the lighting load, the trunk feeders and the transformers
        // that follow them) follow its count as they follow its choice.
        copyGridRows(MutiMOGrid36, p_.MutiMOGrid36);
        regenerateFeeders();
    }
    std::int64_t heaters = 0;
    // Counts that are not strictly numbers add 0. A total of one or more ticks the hot-water
    // check.
    for (int row = 1; row < MutiMOGrid36.rowCount(); ++row)
        heaters += strictIntDef(MutiMOGrid36.cell(1, row), 0);
    setCheck(&EiseiControls::Ck04_Kyuto, heaters >= 1);
    CalcDentoYoryo(p_);
}

void EiseiPage::setEditH1(const std::string& text) {
    c.EditH1 = text;
    changed();
}

// Applies EditH1 to every row of a copy and reports the first row over its limit, with its use
// text. An empty result accepts.
std::string EiseiPage::BtnH1Refusal() const {
    GridData g = MutiMOGrid36;
    for (int r = 1; r < g.rowCount(); ++r) g.setCell(2, r, c.EditH1);
    for (int r = 1; r < g.rowCount(); ++r)
        if (const std::int64_t most = heaterCountBeyond(p_, g, r); most >= 0)
            return g.cell(0, r) + ": " + tooManyHeatersText(most);
    return {};
}

// Writes EditH1 into every model cell and copies the grid into the project. Feeders are rebuilt
// here only for office use, and heaterRule is not run.
void EiseiPage::BtnH1Click() {
    for (int r = 1; r < MutiMOGrid36.rowCount(); ++r) MutiMOGrid36.setCell(2, r, c.EditH1);
    copyGridRows(MutiMOGrid36, p_.MutiMOGrid36);
    if (use_ == UseJimusho) MakeKansenJim(p_);
    changed();
}

void EiseiPage::ComboGasSyuChange(int index) {
    c.ComboGasSyu = index;
    CalcGasRyo();
    changed();
}

void EiseiPage::ComboGkeitoChange(int index) {
    c.ComboGkeito = index;
    CalcGasRyo();
    changed();
}

void EiseiPage::SaNmGasRyoJChange(const std::string& text) {
    c.SaNmGasRyoJ = text;
    const int j = leadingInt(text);
    // A kJ value above 3 is converted to kcal, and the bores are chosen with rate and floor rate
    // both at 100. A smaller value is only stored.
    if (j > 3) {
        const std::int64_t kcal = kcalOfKJ(j);
        SetGasKei(static_cast<int>(kcal), 100, 100);
        c.SaNmGasRyo = num(kcal);
    }
    changed();
}

void EiseiPage::SaNmGasRyoChange(const std::string& text) {
    c.SaNmGasRyo = text;
    const int kcal = leadingInt(text);
    // A kcal value above 1 gets the same treatment, with the kJ edit following.
    if (kcal > 1) {
        SetGasKei(kcal, 100, 100);
        c.SaNmGasRyoJ = num(kJOfKcal(kcal));
    }
    changed();
}

void EiseiPage::SaNmGasRituChange(const std::string& text) {
    c.SaNmGasRitu = text;
    const GasHeaterLoad g = gasHeaterLoad(MutiMOGrid36);
    // A rate that is not strictly a number counts as 1. A floor count that is not strictly a
    // number throws out of here through floorsAbove.
    const int R = strictIntDef(text, 1);
    const int F = GetDojiRitsu(floorsAbove(p_));
    // Nothing is recomputed unless both rates are positive.
    if (R > 0 && F > 0) {
        const GasUse used = gasUse(g.load, R);
        c.SaNmGasRyo = num(used.kcal);
        c.SaNmGasRyoJ = num(used.kJ);
        SetGasKei(g.load, R, F);
    }
    changed();
}

void EiseiPage::SaNmGasRituExit() {
    const int r = leadingInt(c.SaNmGasRitu);
    const std::int64_t most = eiseiValueLimit(EiseiValue::GasRitu).most;
    // A rate below 1 becomes "5" and one above the limit becomes the limit, e.g. "0" gives "5".
    // The change rule then reruns on the result.
    if (r < 1)
        c.SaNmGasRitu = "5";
    else if (r > most)
        c.SaNmGasRitu = std::to_string(most);
    SaNmGasRituChange(c.SaNmGasRitu);
}

// The rate comes from the project and the heater count. It is written into both the label and the
// edit before the bores are chosen.
void EiseiPage::CalcGasRyo() {
    const GasHeaterLoad g = gasHeaterLoad(MutiMOGrid36);
    const int rate = gasRate(p_, g.heaterCount);
    const int floorRate = GetDojiRitsu(floorsAbove(p_));
    const GasUse used = gasUse(g.load, rate);
    c.SaNmGasRyo = num(used.kcal);
    c.SaNmGasRyoJ = num(used.kJ);
    c.LabelGrit2 = num(rate);
    c.SaNmGasRitu = num(rate);
    SetGasKei(g.load, rate, floorRate);
}

void EiseiPage::SetGasKei(int load, int rate, int floorRate) {
    // The page's service length is taken as it stands (0 stays 0).
    const GasBores b =
        gasBores(load, rate, floorRate, c.ComboGasSyu, c.ComboGkeito, strictIntDef(c.SaNmMai, 1),
                 strictIntDef(p_.outline.Et_ChoHen, 1), strictIntDef(p_.outline.Et_noki, 1));
    c.ComboGMkoKei = b.GHikiKei;
    c.ComboGkoKei = b.GKoKei;
}

// ---- fire fighting
// ----------------------------------------------------------------------------------

void EiseiPage::TabSheet13Enter() {
    p_.StageFlg[6] =
        static_cast<int>(truncInt(roundToDecimals(leadingFloat(c.SaNmXkw) * 100.0L, 6)));
}

void EiseiPage::ComboXhosikiChange(int index) {
    c.ComboXhosiki = index;
    CalcShoka();
    runFailures();
    changed();
}

// Writes the system count index+1 into every non-empty hydrant cell of rows 1 to Et_Gkai+2. It
// resums the boxes, sets the flow class from the box count, and picks the pump again.
void EiseiPage::ComboXkeitoChange(int index) {
    c.ComboXkeito = index;
    const int n = index + 1;
    const int g = leadingInt(p_.outline.Et_Gkai);
    for (int r = 1; r < MutiMOGridBou.rowCount() && r < g + 3; ++r)
        if (!MutiMOGridBou.cell(1, r).empty()) MutiMOGridBou.setCell(1, r, num(n));
    SumBouBox();
    const int boxes = leadingInt(c.SaNmXbox1);
    // Method 0 gives class 2 for one box and 3 for more. Method 1 gives 0 or 1. Any other method,
    // or no boxes, keeps the class.
    if (c.ComboXhosiki == 0 && boxes >= 1)
        c.CmbBox_Xryo = boxes == 1 ? 2 : 3;
    else if (c.ComboXhosiki == 1 && boxes >= 1)
        c.CmbBox_Xryo = boxes == 1 ? 0 : 1;
    SelShokaPump(firePumpFlows()[static_cast<size_t>(std::clamp(c.CmbBox_Xryo, 0, 3))],
                 leadingInt(c.SaNmXyotei));
    runFailures();
    changed();
}

void EiseiPage::ComboXSkeitoChange(int index) {
    c.ComboXSkeito = index;
    const int m = index + 1;
    const int g = leadingInt(p_.outline.Et_Gkai);
    // Rows from Et_Gkai+3 onward get the combined count index+1 in column 2 whether empty or not.
    // The hydrant rule then reruns with its current index.
    for (int r = g + 3; r < MutiMOGridBou.rowCount(); ++r) MutiMOGridBou.setCell(2, r, num(m));
    ComboXkeitoChange(c.ComboXkeito);
}

void EiseiPage::MutiMOGridBouSetEditText(int col, int row, const std::string& text) {
    MutiMOGridBou.setCell(col, row, text);
    SumBouBox();
    changed();
}

void EiseiPage::SaNmXyoteiChange(const std::string& text) {
    c.SaNmXyotei = text;
    SelShokaPump(firePumpFlows()[static_cast<size_t>(std::clamp(c.CmbBox_Xryo, 0, 3))],
                 leadingInt(text));
    // A typed head is no longer the calculated one, so its explanation is cleared.
    c.SaNmXyoteiHint.clear();
    regenerateFeeders();
    runFailures();
    changed();
}

void EiseiPage::CmbBox_XryoChange(int index) {
    c.CmbBox_Xryo = index;
    SelShokaPump(firePumpFlows()[static_cast<size_t>(std::clamp(index, 0, 3))],
                 leadingInt(c.SaNmXyotei));
    regenerateFeeders();
    runFailures();
    changed();
}

void EiseiPage::CalcShoka() {
    const ShokaInput in = shokaInput(p_, c.ComboXhosiki, c.Ck06_oNai, c.Ck07_Ren);
    const ShokaResult res = calcShokaCore(in);
    // Writes each floor's hydrant and combined boxes and its panel count into rows 1 to the floor
    // count. Rows beyond that are left as they were.
    for (int r = 1; r <= static_cast<int>(in.floors.size()); ++r) {
        MutiMOGridBou.setCell(1, r, res.boxHydrant[static_cast<size_t>(r - 1)]);
        MutiMOGridBou.setCell(2, r, res.boxCombined[static_cast<size_t>(r - 1)]);
        p_.MutiMOGridKaho.setCell(GKaho_Sogo, r, num(res.panels[static_cast<size_t>(r - 1)]));
    }
    c.ComboXkeito = res.XKeito;
    c.SaNmXbox1 = num(res.XBox);
    c.ComboXSkeito = res.XSKeito;
    c.SaNmXSbox10 = num(res.XSBox10);
    c.SaNmXSbox11 = num(res.XSBox11);
    // The pump is picked with the calculated flow and head, and the result goes into the
    // electrical record.
    writeShokaRow(p_.SuryoTbl[SuryoShoka], res);
    SelShokaPump(res.flow, res.head);
    auto& d = p_.DenkiRec;
    d.SogoSu = res.totalHydrants;
    d.KeihoMen = res.totalHydrants;
    d.KahoJuki = res.KahoJuki;
    d.KeihoKind = res.KeihoKind;
    // The hint is written only when the calculated head matches the stored one, or none is stored.
    if (res.head == p_.KyuhaiRec.XYotei || p_.KyuhaiRec.XYotei == 0) {
        const long double lhHs = res.branch + res.staticHead;
        c.SaNmXyoteiHint = " 【計算 関連値】 ※揚程 " + num(res.head) + "m ≒ " + "( 実揚程 " +
                           num(roundHalfEven(res.staticHead)) + "m ＋ " + "ﾎｰｽ損 " +
                           num(roundHalfEven(res.hoseLoss)) + "m ＋ " + "配管損(" +
                           num(res.riserBore) + "A)(" + num(roundHalfEven(lhHs)) + "+" +
                           num(roundHalfEven(lhHs * 0.5L) + 10) + ") " + num(res.friction) +
                           "m ＋ " + "ﾉｽﾞﾙ水頭 " + num(res.nozzleHead) + "m ) × " +
                           " 揚程の余裕率 1.1";
    }
}

int EiseiPage::SelShokaPump(int flow, int head) {
    const FirePumpCell cell = firePumpCell(flow, head);
    // A failed lookup leaves both names empty and records a failure for runFailures.
    const std::optional<MasterItem> item = lookUpMasterItem(lookup_, cell.code, failures_);
    c.Edit_Xpump2 = item ? item->mei : std::string();
    c.Edit_Xpump = item ? item->siyo : std::string();
    // The code is the project's at once; the record takes the bore and power from the page at its
    // release.
    TKyuhai shown = p_.KyuhaiRec;
    // The pump code goes into the project at once. Bore and power stay on the page until copyBack.
    setFirePump(p_.XPumpCode, shown, cell);
    c.SaNmXkei = num(shown.XPumpKei);
    c.SaNmXkw = cell.power;  // as the table writes it: "0.0" when no pump fits
    // The head in use is written back to its edit, so a typed head is shown as an integer.
    c.SaNmXyotei = num(head);
    const int idx = firePumpFlowIndex(flow);
    // A flow not in the table leaves the flow class combo unchanged.
    if (idx >= 0) c.CmbBox_Xryo = idx;
    SetDoryokuShoka();
    return cell.code;
}

// Writes each row's hydrant plus combined boxes to the panel column and totals them into the box
// count and the electrical record. It then splits the combined boxes of upper rows into two sums
// at Et_Gkai + 10.
void EiseiPage::SumBouBox() {
    std::int64_t sa = 0, sc = 0;
    for (int r = 1; r < MutiMOGridBou.rowCount(); ++r) {
        const int a = cellInt(MutiMOGridBou, 1, r), cc = cellInt(MutiMOGridBou, 2, r);
        p_.MutiMOGridKaho.setCell(GKaho_Sogo, r, num(static_cast<long long>(a) + cc));
        sa += a;
        sc += cc;
    }
    const int T = static_cast<int>(sa + sc);
    c.SaNmXbox1 = num(T);
    auto& d = p_.DenkiRec;
    d.SogoSu = T;
    d.KahoJuki = kahoJukiIndex(T);
    d.KeihoKind = keihoKindIndex(T);
    d.KeihoMen = T;
    const int B = leadingInt(p_.outline.Et_Gkai);
    std::int64_t s10 = 0, s11 = 0;
    // Example: Et_Gkai 1 puts rows 4..11 into the first sum and rows 12 onward into the second.
    for (int r = B + 3; r < MutiMOGridBou.rowCount(); ++r) {
        if (r <= B + 10)
            s10 += cellInt(MutiMOGridBou, 2, r);
        else
            s11 += cellInt(MutiMOGridBou, 2, r);
    }
    c.SaNmXSbox10 = num(s10);
    c.SaNmXSbox11 = num(s11);
}

// Rewrites row 4 of the power list from the shown fire pump power and the indoor check, then
// totals the list.
void EiseiPage::SetDoryokuShoka() {
    putPumpRow(
        p_, 4, [&](GridData& list) { setFirePumpRow(list, c.SaNmXkw, c.Ck06_oNai); },
        kFirePumpChosenAgain);
    sumPowerList();
}

// ---- helpers ------------------------------------------------------------------------------------

void EiseiPage::regenerateFeeders() {
    // Office use rebuilds the office feeders, and any other use rebuilds the dwelling feeders with
    // the interface passed.
    if (use_ == UseJimusho)
        MakeKansenJim(p_);
    else
        MakeKansen(p_, ui_);
}

void EiseiPage::sumPowerList() {
    SumDoryokuList(p_, ui_);
}

void EiseiPage::runFailures() {
    // Failures are shown once and then cleared, so a later call does not repeat them.
    if (failures_.empty()) return;
    ui_.showFailures(kFailureTitle, failures_);
    failures_.clear();
}

}  // namespace ravelo::pages
