// Every golden building priced on price factors that differ for every material class, as it stands
// and again with each choice of the settings records that changes which rows a section writes or at
// which class: the work items of steps ③ and ⑤ ticked and unticked, the water-supply method and
// its tanks, the drainage, gas, fire-fighting, receiving, telephone, TV, intercom, fire-alarm and
// lightning-protection choices, each taken on the step page as the user takes it. A row priced at
// the factor that the group before it left (a group whose class was not set, a section that only
// some choices write) shows as a unit price of another class.
//
// Class k is given the factor (300 + 13 k) / 1000 on both price grids, so that a unit price reveals
// its class and none is the factor 1 a run starts with. Each detail row of a material of the master
// is priced at Round(list price x the factor of the class its master record names), except where
// the section's table of rows gives the row another class (the table of classes below, written
// from the sections' tables by hand); each equipment row of a picture catalogue at Round(catalogue
// price x the factor of the class of its group, from the same table).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/rounding.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/tables/data_module.h"
#include "core/tables/table_lookup.h"
#include "tests/core/support/golden_buildings.h"

namespace ravelo::test {
namespace {

using pages::EiseiControls;
using pages::EiseiPage;
using C = EiseiControls;

// ---- the factors ---------------------------------------------------------------------------

// The factor of class k as typed: "0.313" for class 1.
std::string factorText(int k) {
    const int thousandths = 300 + 13 * k;
    std::string frac = std::to_string(thousandths % 1000);
    frac.insert(0, 3 - frac.size(), '0');
    return std::to_string(thousandths / 1000) + "." + frac;
}
double factorOf(int k) {
    return std::stod(factorText(k));
}
// Round(price x the factor of class k), halves to even, as a unit price is rounded.
std::int64_t pricedAt(Currency price, int k) {
    return roundChecked(price.toLongDouble() * static_cast<long double>(factorOf(k)));
}

// Every price-class row of a price grid (codes from its first to its last class row) takes the
// factor of its class.
void typeClassFactors(GridData& g, bool electrical) {
    const PriceClasses classes = priceClasses(electrical);
    for (int r = 1; r < g.rowCount(); ++r) {
        const int code = std::atoi(g.cell(G82_code, r).c_str());
        const int cd = std::atoi(g.cell(G82_cd, r).c_str());
        if (code >= classes.firstCode && code <= classes.lastFactorCode)
            g.setCell(G82_bu, r, factorText(cd));
    }
}

// ---- the classes -----------------------------------------------------------------------------

// How a section prices the items of a code range: at a class, or otherwise.
enum : int {
    kListPrice = -1,  // at the list price as it is (the factor 1)
    kComposite = -2,  // a row that adds up several items (breakers, a board's circuits)
    kNoPrice = -3,    // priced with another row: 0
};
// The items a section prices at another class than their master records name, and the class of
// every equipment item of a picture catalogue, by the group that prices it. The first range that
// holds a row's code in its section decides. (The outlet circuits of the dwellings, row 7261 of
// "1P15A×" n "個 相当", are n times the price of one at its class.)
struct SectionClass {
    bool electrical;
    int section;  // the section's kno without its kind digit
    int first, last;
    int cls;
};
const SectionClass kSectionClasses[] = {
    // Mechanical: the water service pipe taken at its list price; the pump-room piping with the
    // supply mains (12) and the tanks at 31; the drain pipes and fittings at 12, the stack
    // cleanouts at 18; the flexible gas branches at 12; the air conditioners' drain piping at 12,
    // the refrigerant riser and its insulation at 18.
    {false, 2200, 2281, 2289, kListPrice},
    {false, 2300, 1304, 1307, 12},
    {false, 2300, 3300, 3699, 31},
    {false, 2800, 1389, 1389, 18},
    {false, 2800, 1241, 1394, 12},
    {false, 2900, 1221, 1222, 12},
    {false, 4100, 1301, 1365, 12},
    {false, 4100, 1452, 1455, 18},
    // Mechanical catalogue: the water heaters of the first group (the gas heaters) 34, of the
    // second 35; the sanitary fixtures 33; the air conditioners 37; the fans and range hoods 39.
    {false, 2400, 9011, 9033, 34},
    {false, 2400, 9051, 9052, 34},
    {false, 2400, 9041, 9044, 35},
    {false, 2400, 9061, 9073, 35},
    {false, 2500, 7100, 8999, 33},
    {false, 4100, 9300, 9499, 37},
    {false, 4200, 9100, 9299, 39},
    {false, 4200, 9800, 9899, 39},
    // Electrical: the housing entrance unit and the meter fittings at their list prices; the
    // breakers and the distribution board added up in one row each.
    {true, 6210, 8067, 8068, kListPrice},
    {true, 6240, 7362, 7362, kListPrice},
    {true, 6240, 7364, 7364, kListPrice},
    {true, 6240, 8362, 8375, kComposite},
    {true, 6270, 8483, 8483, kComposite},
    // Office: the combined outlet housings of the telephone and LAN outlets are priced with the
    // socket outlets.
    {true, 6300, 7300, 7300, kNoPrice},
    {true, 6300, 7317, 7317, kNoPrice},
    {true, 6440, 7300, 7300, kNoPrice},
    {true, 6440, 7317, 7317, kNoPrice},
    // Electrical catalogue: the ceiling hooks and wiring devices of the dwellings at 35, the
    // light fixtures at 37.
    {true, 6270, 1111, 1411, 35},
    {true, 6270, 7270, 7271, 35},
    {true, 6280, 1100, 3099, 37},
};

// The class of the row of `code` in `section`, nothing when the table does not name one.
std::optional<int> sectionClass(bool electrical, int section, int code) {
    for (const SectionClass& s : kSectionClasses)
        if (s.electrical == electrical && s.section == section && code >= s.first && code <= s.last)
            return s.cls;
    return std::nullopt;
}

// ---- the tables the runs price from --------------------------------------------------------

struct PriceData {
    std::map<int, MasterRecord> master;
    std::map<int, CatalogueRecord> catalogue;
};

PriceData readPriceData(Table& master, Table& catalogue) {
    PriceData d;
    master.setFiltered(false);
    for (master.first(); !master.eof(); master.next()) {
        const int code = master.field("code").asInteger();
        if (auto r = masterRecord(master, code)) d.master[code] = *r;
    }
    catalogue.setFiltered(false);
    for (catalogue.first(); !catalogue.eof(); catalogue.next()) {
        const int code = catalogue.field("code").asInteger();
        if (auto r = catalogueRecord(catalogue, code)) d.catalogue[code] = *r;
    }
    return d;
}

// ---- the check ---------------------------------------------------------------------------

// The rows of a run priced at another class than theirs, one line each, and how many were checked.
struct Findings {
    std::vector<std::string> wrong;
    int checked = 0;
};

// The classes whose factor gives `unitPrice` from `price`, as the words of a finding.
std::string classesGiving(Currency price, std::int64_t unitPrice, int lastClass) {
    std::string s;
    for (int k = 0; k <= lastClass; ++k)
        if (pricedAt(price, k) == unitPrice) s += (s.empty() ? "" : ", ") + std::to_string(k);
    if (price.roundToInt() == unitPrice) s += (s.empty() ? "" : ", ") + std::string("none (x 1)");
    return s.empty() ? "no class" : s;
}

void checkRows(bool electrical, const PriceData& data, const std::vector<UchiRow>& swept,
               const std::vector<std::string>& failures, Findings& f) {
    const int lastClass = priceClasses(electrical).lastClass;
    std::set<int> failed;
    for (const std::string& line : failures)
        if (auto at = line.find("Code= "); at != std::string::npos)
            failed.insert(std::atoi(line.c_str() + at + 6));
    for (const UchiRow& r : swept) {
        const int code = rowCode(r);
        const int section = rowKno(r) / 10 * 10;
        if (r.size() < 10 || r[8].isNull() || failed.count(code)) continue;
        const std::int64_t unitPrice = r[8].toCurrency().roundToInt();
        std::optional<int> cls = sectionClass(electrical, section, code);
        Currency price;
        const char* source = "list price";
        if (auto item = data.catalogue.find(code); item != data.catalogue.end()) {
            if (!item->second.kakaku) continue;
            price = *item->second.kakaku;
            source = "catalogue price";
            if (!cls) {
                f.wrong.push_back("section " + std::to_string(section) + " item " +
                                  std::to_string(code) + ": no class in the table of classes");
                continue;
            }
        } else {
            auto rec = data.master.find(code);
            // Rows not priced from a list price: rates, percentages, labour, names.
            if (rec == data.master.end() || !rec->second.ltan || rec->second.cd < 10) continue;
            price = *rec->second.ltan;
            if (!cls) cls = rec->second.cd;
        }
        if (*cls == kComposite || price == Currency()) continue;
        std::int64_t expected = 0;
        if (*cls == kListPrice) {
            expected = price.roundToInt();
        } else if (*cls == kNoPrice) {
            expected = 0;
        } else if (const std::string siyo = r[5].toString();
                   code == 7261 && siyo.starts_with("1P15A×")) {
            expected = std::atoi(siyo.c_str() + std::string("1P15A×").size()) * pricedAt(price, 35);
        } else {
            expected = pricedAt(price, *cls);
        }
        ++f.checked;
        if (unitPrice == expected) continue;
        std::ostringstream os;
        os << "section " << section << " row " << code << " (" << source << " "
           << price.roundToInt() << ", class " << *cls << "): unit price " << unitPrice
           << " is the price at class " << classesGiving(price, unitPrice, lastClass)
           << ", expected " << expected;
        f.wrong.push_back(os.str());
    }
}

// The findings as one text, a line each.
std::string lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += "\n  " + l;
    return s;
}

// ---- the runs ------------------------------------------------------------------------------

struct Runs {
    TDM1& dm;
    RecordingUserInterface& ui;
    PriceData mechanical, electrical;

    Runs(TDM1& d, RecordingUserInterface& u) : dm(d), ui(u) {
        dm.OpenZaiM();
        dm.OpenGazo(1);
        mechanical = readPriceData(dm.DSetZaiM, dm.DSetGazo);
        dm.CloseGazo();
        dm.CloseZaiM();
        dm.OpenZaiE();
        dm.OpenEGazo(1);
        electrical = readPriceData(dm.DSetZaiE, dm.DSetEGazo);
        dm.CloseEGazo();
        dm.CloseZaiE();
    }

    static ZaiMasterLookup masterOf(const PriceData& d) {
        return [&d](std::int32_t code) -> std::optional<MasterRecord> {
            auto it = d.master.find(code);
            if (it == d.master.end()) return std::nullopt;
            return it->second;
        };
    }
    static GazoLookup catalogueOf(const PriceData& d) {
        return [&d](std::int32_t code) -> std::optional<CatalogueRecord> {
            auto it = d.catalogue.find(code);
            if (it == d.catalogue.end()) return std::nullopt;
            return it->second;
        };
    }

    // Both runs of the project's use on a copy of `p`: the rows priced at another class.
    Findings check(const Project& p) {
        Findings f;
        const bool office = p.use() == UseJimusho;
        const auto progress = [](int) {};
        try {
            Project work = p;
            const UchiRunResult r = office
                                        ? BuildUchiKikaiJim(work, masterOf(mechanical),
                                                            catalogueOf(mechanical), "", progress)
                                        : BuildUchiKikai(work, masterOf(mechanical),
                                                         catalogueOf(mechanical), "", progress);
            checkRows(false, mechanical, r.swept, r.failures, f);
        } catch (const std::exception& e) {
            f.wrong.push_back(std::string("the mechanical run failed: ") + e.what());
        }
        try {
            Project work = p;
            const UchiRunResult r =
                office ? BuildUchiDenkiJim(work, masterOf(electrical), catalogueOf(electrical), "",
                                           progress, ui)
                       : BuildUchiDenki(work, masterOf(electrical), catalogueOf(electrical), "",
                                        progress, ui);
            checkRows(true, electrical, r.swept, r.failures, f);
        } catch (const std::exception& e) {
            f.wrong.push_back(std::string("the electrical run failed: ") + e.what());
        }
        return f;
    }
};

// ---- the choices -----------------------------------------------------------------------------

// A choice of a step page, taken with each of its values on the page as the user takes it.
struct Choice {
    const char* name;
    std::vector<int> values;
    std::function<void(EiseiPage&, int)> eisei;  // step ③
    std::function<void(DenkiPage&, int)> denki;  // step ⑤
};

std::function<void(EiseiPage&, int)> onTab(int tab, std::function<void(EiseiPage&, int)> take) {
    return [tab, take](EiseiPage& e, int v) {
        if (!e.tabVisible(tab)) return;
        e.selectTab(tab);
        take(e, v);
    };
}
std::function<void(EiseiPage&, int)> workItem(bool EiseiControls::*box) {
    return onTab(pages::tabKoji, [box](EiseiPage& e, int v) { e.setWorkItem(box, v != 0); });
}
std::function<void(EiseiPage&, int)> combo(int tab, int EiseiControls::*field) {
    return onTab(tab, [field](EiseiPage& e, int v) { e.set(field, v); });
}
std::function<void(DenkiPage&, int)> denkiItem(WorkItem item) {
    return [item](DenkiPage& d, int v) { d.clickWorkItem(item, v != 0); };
}
std::function<void(DenkiPage&, int)> denkiField(int TDenkiRec::*field) {
    return [field](DenkiPage& d, int v) { d.c.*field = v; };
}
std::function<void(DenkiPage&, int)> denkiFlag(bool TDenkiRec::*field) {
    return [field](DenkiPage& d, int v) { d.c.*field = v != 0; };
}

const std::vector<Choice>& choices() {
    using pages::tabHaisui;
    using pages::tabKyusui;
    using pages::tabKyuto;
    using pages::tabShoka;
    static const std::vector<Choice> all = {
        // Step ③.
        {"③ 給湯", {0, 1}, workItem(&C::Ck04_Kyuto), {}},
        {"③ ガス", {0, 1}, workItem(&C::Ck05_Gas), {}},
        {"③ 屋内消火栓", {0, 1}, workItem(&C::Ck06_oNai), {}},
        {"③ 連結送水管", {0, 1}, workItem(&C::Ck07_Ren), {}},
        {"③ 給水方式",
         {0, 1, 2, 3},
         onTab(tabKyusui, [](EiseiPage& e, int v) { e.CombHosikiChange(v); }),
         {}},
        {"③ 受水槽", {0, 1, 2, 3, 4}, combo(tabKyusui, &C::CombJusui), {}},
        {"③ 高置水槽", {0, 1}, combo(tabKyusui, &C::CombKoka), {}},
        {"③ ポンプ設置場所",
         {0, 1, 2},
         onTab(tabKyusui, [](EiseiPage& e, int v) { e.CombBasyoChange(v); }),
         {}},
        {"③ 住戸内の配管", {0, 1, 2, 3, 4, 5, 6}, combo(tabKyusui, &C::ComboJZai), {}},
        {"③ 排水方式",
         {0, 1},
         onTab(tabHaisui, [](EiseiPage& e, int v) { e.ComboHoSiki99Change(v); }),
         {}},
        {"③ 排水管材", {0, 1, 2}, combo(tabHaisui, &C::ComboDZai), {}},
        {"③ 屋外排水",
         {0, 1},
         onTab(tabHaisui, [](EiseiPage& e, int v) { e.ComboHosikiOutChange(v); }),
         {}},
        {"③ 公共桝",
         {0, 1},
         onTab(tabHaisui, [](EiseiPage& e, int v) { e.ComboKoMasChange(v); }),
         {}},
        {"③ 汚水ポンプ",
         {0, 1, 2},
         onTab(tabHaisui, [](EiseiPage& e, int v) { e.ComboOsuiPChange(v); }),
         {}},
        {"③ 雑排水ポンプ",
         {0, 1, 2},
         onTab(tabHaisui,
               [](EiseiPage& e, int v) {
                   e.ComboYusuiPSelect(v);
                   e.GroupBox10Click();
               }),
         {}},
        {"③ SK 立管", {0, 1}, combo(tabHaisui, &C::ComboSnc), {}},
        {"③ ガス種別",
         {0, 1},
         onTab(tabKyuto, [](EiseiPage& e, int v) { e.ComboGasSyuChange(v); }),
         {}},
        {"③ ガス枝管", {0, 1}, combo(tabKyuto, &C::ComboGedaZai), {}},
        {"③ 消火栓方式",
         {0, 1},
         onTab(tabShoka, [](EiseiPage& e, int v) { e.ComboXhosikiChange(v); }),
         {}},
        {"③ 消火栓箱", {0, 1}, combo(tabShoka, &C::ComboXboxZai1), {}},
        // Step ⑤.
        {"⑤ 引込", {0, 1}, {}, denkiItem(WorkItem::Hiki)},
        {"⑤ 受変電", {0, 1}, {}, denkiItem(WorkItem::Juhen)},
        {"⑤ 幹線", {0, 1}, {}, denkiItem(WorkItem::Kansen)},
        {"⑤ 動力", {0, 1}, {}, denkiItem(WorkItem::Dou)},
        {"⑤ 電灯ｺﾝｾﾝﾄ", {0, 1}, {}, denkiItem(WorkItem::Dento)},
        {"⑤ 照明器具", {0, 1}, {}, denkiItem(WorkItem::Light)},
        {"⑤ 電話", {0, 1}, {}, denkiItem(WorkItem::Tel)},
        {"⑤ TV", {0, 1}, {}, denkiItem(WorkItem::TV)},
        {"⑤ LAN", {0, 1}, {}, denkiItem(WorkItem::LAN)},
        {"⑤ インターホン", {0, 1}, {}, denkiItem(WorkItem::Ihone)},
        {"⑤ 自火報", {0, 1}, {}, denkiItem(WorkItem::Kasai)},
        {"⑤ 非常警報", {0, 1}, {}, denkiItem(WorkItem::Keiho)},
        {"⑤ 避雷", {0, 1}, {}, denkiItem(WorkItem::Hirai)},
        {"⑤ 受電方式", {0, 1, 2}, {}, [](DenkiPage& d, int v) { d.CmBoxQBChange(v); }},
        {"⑤ ｷｭｰﾋﾞｸﾙ設置", {0, 1, 2}, {}, [](DenkiPage& d, int v) { d.CmBoxQBsetChange(v); }},
        {"⑤ 引込方法", {0, 1, 2, 3}, {}, denkiField(&TDenkiRec::HikiHou)},
        {"⑤ 引込方法 2", {0, 1, 2}, {}, denkiField(&TDenkiRec::HikiHou2)},
        {"⑤ 変圧器 油入",
         {0, 1},
         {},
         [](DenkiPage& d, int v) {
             d.c.TrOil = v != 0;
             d.c.TrMold = v == 0;
         }},
        {"⑤ 自動力率調整",
         {0, 1},
         {},
         [](DenkiPage& d, int v) {
             d.c.SCAutoAri = v != 0;
             d.c.SCAutoNashi = v == 0;
             d.RBtn_navClick();
         }},
        {"⑤ TV 受信", {0, 1, 2}, {}, [](DenkiPage& d, int v) { d.ComBoxANTChange(v); }},
        {"⑤ VU ｱﾝﾃﾅ", {0, 1}, {}, [](DenkiPage& d, int v) { d.antennaClick(0, v != 0); }},
        {"⑤ BS ｱﾝﾃﾅ", {0, 1}, {}, [](DenkiPage& d, int v) { d.antennaClick(1, v != 0); }},
        {"⑤ CS ｱﾝﾃﾅ", {0, 1}, {}, [](DenkiPage& d, int v) { d.antennaClick(2, v != 0); }},
        {"⑤ VU 自立", {0, 1}, {}, denkiFlag(&TDenkiRec::VUJiritu)},
        {"⑤ BS 自立", {0, 1}, {}, denkiFlag(&TDenkiRec::BSJiritu)},
        {"⑤ CS 自立", {0, 1}, {}, denkiFlag(&TDenkiRec::CSJiritu)},
        {"⑤ ｺﾝｾﾝﾄ 方式", {0, 1, 2}, {}, [](DenkiPage& d, int v) { d.ComBoxTelConChange(v); }},
        {"⑤ 床ｺﾝｾﾝﾄ 仕様", {0, 1, 2}, {}, denkiField(&TDenkiRec::FLRSiyo)},
        {"⑤ OA 範囲", {0, 1, 2}, {}, [](DenkiPage& d, int v) { d.ComBoxHaniChange(v); }},
        {"⑤ OA 仕様", {0, 1}, {}, denkiField(&TDenkiRec::OASiyo)},
        {"⑤ インターホン 方式", {0, 1, 2}, {}, [](DenkiPage& d, int v) { d.ComBoxIhonChange(v); }},
        {"⑤ モニター", {0, 1}, {}, [](DenkiPage& d, int v) { d.ChkBoxMonClick(v != 0); }},
        {"⑤ 感知器 種別", {0, 1}, {}, [](DenkiPage& d, int v) { d.RadioGrpSyuClick(v); }},
        {"⑤ 感知器 埋込", {0, 1}, {}, denkiField(&TDenkiRec::KaUme)},
        {"⑤ 電力量計", {0, 1}, {}, [](DenkiPage& d, int v) { d.Chk_WHMClick(v != 0); }},
        {"⑤ 突針 ﾎﾟｰﾙ", {0, 1, 2, 3}, {}, denkiField(&TDenkiRec::JPol)},
        {"⑤ 側突針 ﾎﾟｰﾙ", {0, 1, 2, 3}, {}, denkiField(&TDenkiRec::SPol)},
    };
    return all;
}

// The choices that together decide which rows their sections write and at which class, and the
// order of the groups before them: each group is taken in every combination of its choices'
// values. Every choice is in a group.
const std::vector<std::vector<std::string>> kTogether = {
    {"③ 給湯", "③ ガス", "③ 屋内消火栓", "③ 連結送水管"},
    {"③ 給水方式", "③ 受水槽", "③ 高置水槽"},
    {"③ 給水方式", "③ ポンプ設置場所", "③ 雑排水ポンプ", "③ 汚水ポンプ"},
    {"③ 排水方式", "③ 排水管材", "③ 屋外排水", "③ 公共桝", "③ SK 立管"},
    {"③ ガス", "③ ガス種別", "③ ガス枝管", "③ 住戸内の配管"},
    {"③ 屋内消火栓", "③ 連結送水管", "③ 消火栓方式", "③ 消火栓箱"},
    {"⑤ 引込", "⑤ 受変電", "⑤ 幹線", "⑤ 動力", "⑤ 電灯ｺﾝｾﾝﾄ"},
    {"⑤ 電灯ｺﾝｾﾝﾄ", "⑤ 照明器具", "⑤ 電話", "⑤ TV", "⑤ インターホン"},
    {"⑤ インターホン", "⑤ 自火報", "⑤ 非常警報", "⑤ 避雷", "⑤ LAN"},
    {"⑤ 受電方式", "⑤ ｷｭｰﾋﾞｸﾙ設置", "⑤ 引込方法"},
    {"⑤ 受電方式", "⑤ ｷｭｰﾋﾞｸﾙ設置", "⑤ 引込方法 2"},
    {"⑤ 受電方式", "⑤ 変圧器 油入", "⑤ 自動力率調整", "⑤ 電力量計"},
    {"⑤ TV 受信", "⑤ VU ｱﾝﾃﾅ", "⑤ BS ｱﾝﾃﾅ", "⑤ CS ｱﾝﾃﾅ"},
    {"⑤ TV 受信", "⑤ VU 自立", "⑤ BS 自立", "⑤ CS 自立"},
    {"⑤ ｺﾝｾﾝﾄ 方式", "⑤ 床ｺﾝｾﾝﾄ 仕様", "⑤ OA 範囲", "⑤ OA 仕様", "⑤ LAN"},
    {"⑤ インターホン 方式", "⑤ モニター", "⑤ インターホン"},
    {"⑤ 自火報", "⑤ 非常警報", "⑤ 感知器 種別", "⑤ 感知器 埋込"},
    {"⑤ 避雷", "⑤ 突針 ﾎﾟｰﾙ", "⑤ 側突針 ﾎﾟｰﾙ"},
};

const Choice& choiceNamed(const std::string& name) {
    for (const Choice& c : choices())
        if (c.name == name) return c;
    throw std::invalid_argument(name);
}

// One combination of a group's choices: each choice and its value, in the group's order.
using Taken = std::vector<std::pair<const Choice*, int>>;

// Every combination of the values of a group's choices.
std::vector<Taken> combinations(const std::vector<std::string>& group) {
    std::vector<Taken> all = {{}};
    for (const std::string& name : group) {
        const Choice& c = choiceNamed(name);
        std::vector<Taken> next;
        for (const Taken& t : all)
            for (const int v : c.values) {
                next.push_back(t);
                next.back().emplace_back(&c, v);
            }
        all = std::move(next);
    }
    return all;
}

std::string words(const Taken& t) {
    std::string s;
    for (const auto& [c, v] : t)
        s += (s.empty() ? "" : ", ") + std::string(c->name) + " = " + std::to_string(v);
    return s;
}

// `base` with the choices taken on their pages in their order, each page released as the user
// leaves it.
Project withChoices(const Project& base, TDM1& dm, RecordingUserInterface& ui, const Taken& t) {
    Project p = base;
    bool eisei = false, denki = false;
    for (const auto& [c, v] : t) (c->eisei ? eisei : denki) = true;
    if (eisei) {
        EiseiPage e(p, zaiMLookup(dm), ui);
        e.copyIn();
        e.FormShow();
        for (const auto& [c, v] : t)
            if (c->eisei) c->eisei(e, v);
        e.commit(false);
    }
    if (denki) {
        DenkiPage d(p, ui);
        d.FormShow();
        for (const auto& [c, v] : t)
            if (c->denki) c->denki(d, v);
        d.FormDestroy();
    }
    return p;
}

TEST(PriceClassChoices, EveryChoiceIsTakenInAGroup) {
    std::set<std::string> grouped;
    for (const auto& group : kTogether)
        for (const std::string& name : group) grouped.insert(choiceNamed(name).name);
    for (const Choice& c : choices()) EXPECT_TRUE(grouped.count(c.name)) << c.name;
}

class PriceClassOptions : public ::testing::TestWithParam<GoldenBuilding> {};

TEST_P(PriceClassOptions, EveryRowIsPricedAtItsClassWhateverIsChosen) {
    GoldenProject g(GetParam());
    Project& base = g.p;
    typeClassFactors(base.MutiMOGrid81, false);
    typeClassFactors(base.MutiMOGrid82, true);
    Runs runs(g.dm, g.ui);

    const Findings asBuilt = runs.check(base);
    EXPECT_GT(asBuilt.checked, 100);
    EXPECT_TRUE(asBuilt.wrong.empty()) << "as built:" << lines(asBuilt.wrong);
    for (const auto& group : kTogether)
        for (const Taken& t : combinations(group)) {
            Project p;
            try {
                p = withChoices(base, g.dm, g.ui, t);
            } catch (const std::exception& e) {
                ADD_FAILURE() << words(t) << " not taken: " << e.what();
                continue;
            }
            const Findings f = runs.check(p);
            EXPECT_TRUE(f.wrong.empty()) << words(t) << ":" << lines(f.wrong);
        }
}

INSTANTIATE_TEST_SUITE_P(Golden, PriceClassOptions, ::testing::ValuesIn(goldenBuildings()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ravelo::test
