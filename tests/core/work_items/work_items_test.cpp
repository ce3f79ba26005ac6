// Each work item of a discipline switched off on its own, on a building of each use that writes
// every section: the breakdown loses exactly the sections of that item and keeps every other
// section, so no section answers to a neighbouring item's switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_frame.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/golden_buildings.h"

using namespace ravelo;
using namespace ravelo::test;

namespace {

using Knos = std::set<int>;

// A work item as the step page leaves it in the record, and the section totals it writes.
struct Item {
    const char* name;
    std::function<void(Project&)> switchOff;
    Knos sections;
};

// The section totals (row kind 7) of the breakdown that the discipline's run of the building's use
// writes for it, with `change` made on the building first.
Knos totals(const GoldenBuilding& building, Discipline d,
            const std::function<void(Project&)>& change = {}) {
    GoldenProject g(building);
    if (change) change(g.p);
    const bool office = building.use == UseJimusho;
    bool ok = false;
    if (d == Discipline::Mechanical)
        ok = office ? MakeUchiKikaiJim(g.p, g.dm, g.ui) : MakeUchiKikai(g.p, g.dm, g.ui);
    else
        ok = office ? MakeUchiDenkiJim(g.p, g.dm, g.ui) : MakeUchiDenki(g.p, g.dm, g.ui);
    EXPECT_TRUE(ok);
    Table& t = d == Discipline::Mechanical ? g.dm.DSetUchiPi : g.dm.DSetUchiDen;
    t.setFiltered(false);
    Knos k;
    for (t.first(); !t.eof(); t.next()) {
        const int kno = t.field("kno").asInteger();
        if (kno % 10 == rkTotal) k.insert(kno);
    }
    return k;
}

const GoldenBuilding& building(const char* name) {
    for (const GoldenBuilding& b : goldenBuildings())
        if (std::string(b.name) == name) return b;
    throw std::runtime_error(name);
}

void expectEachAlone(const char* name, Discipline d, const std::vector<Item>& items) {
    const GoldenBuilding& b = building(name);
    const Knos all = totals(b, d);
    for (const Item& item : items) {
        for (int kno : item.sections)
            ASSERT_TRUE(all.count(kno)) << name << " writes section " << kno;
        Knos want = all;
        for (int kno : item.sections) want.erase(kno);
        EXPECT_EQ(totals(b, d, item.switchOff), want) << name << ": " << item.name << " off alone";
    }
}

std::vector<Item> mechanicalItems() {
    return {
        {"water supply", [](Project& p) { p.KyuhaiRec.CkKyusui = false; }, {2207, 2307}},
        {"hot water", [](Project& p) { p.KyuhaiRec.CkKyuto = false; }, {2407}},
        {"sanitary fixtures", [](Project& p) { p.KyuhaiRec.CkEisei = false; }, {2507}},
        {"drainage", [](Project& p) { p.KyuhaiRec.CkHaisui = false; }, {2707, 2807}},
        {"indoor hydrants", [](Project& p) { p.KyuhaiRec.CkONai = false; }, {3107}},
        {"standpipe", [](Project& p) { p.KyuhaiRec.CkRen = false; }, {3207}},
        {"gas", [](Project& p) { p.KyuhaiRec.CkGas = false; }, {2907}},
    };
}

std::vector<Item> electricalItems() {
    return {
        {"trunk feeders", [](Project& p) { p.DenkiRec.CkKansen = false; }, {6247}},
        {"power", [](Project& p) { p.DenkiRec.CkDou = false; }, {6267}},
        {"lighting circuits", [](Project& p) { p.DenkiRec.CkDento = false; }, {6277}},
        {"light fixtures", [](Project& p) { p.DenkiRec.CkLight = false; }, {6287}},
        {"telephone", [](Project& p) { p.DenkiRec.CkTel = false; }, {6307}},
        {"TV", [](Project& p) { p.DenkiRec.CkTV = false; }, {6327}},
        {"intercom", [](Project& p) { p.DenkiRec.CkIhone = false; }, {6337}},
        {"fire alarm", [](Project& p) { p.DenkiRec.CkKasai = false; }, {6377}},
        {"lightning protection", [](Project& p) { p.DenkiRec.CkHirai = false; }, {6417}},
    };
}

}  // namespace

// A tall housing block and a large office: every section of both disciplines is written.
TEST(WorkItems, MechanicalHousing) {
    expectEachAlone("housing_large", Discipline::Mechanical, mechanicalItems());
}

TEST(WorkItems, MechanicalOffice) {
    expectEachAlone("office12k", Discipline::Mechanical, mechanicalItems());
}

TEST(WorkItems, ElectricalHousing) {
    expectEachAlone("housing_large", Discipline::Electrical, electricalItems());
}

TEST(WorkItems, ElectricalOffice) {
    expectEachAlone("office12k", Discipline::Electrical, electricalItems());
}

// The emergency alarm in place of the fire alarm: its own section instead of the fire alarm's.
TEST(WorkItems, EmergencyAlarmReplacesTheFireAlarm) {
    for (const char* name : {"housing_large", "office12k"}) {
        const GoldenBuilding& b = building(name);
        Knos want = totals(b, Discipline::Electrical);
        ASSERT_TRUE(want.count(6377)) << name;
        want.erase(6377);
        want.insert(6397);
        EXPECT_EQ(totals(b, Discipline::Electrical,
                         [](Project& p) {
                             p.DenkiRec.CkKasai = false;
                             p.DenkiRec.CkKeiho = true;
                         }),
                  want)
            << name;
    }
}
