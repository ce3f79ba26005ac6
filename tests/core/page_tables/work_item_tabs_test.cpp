// Which tab each work item of a step page shows, one item at a time: a work item switched alone
// shows or hides its own tab and no other, and a tab that two items share stays while either is
// ticked. The sample project of each use after its floor step.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/autoset/autoset.h"
#include "core/model/project.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::pages;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh copy of the default data, with a TDM1 opened on it in SetUp; TearDown
// drops the TDM1 explicitly before the other members are destroyed.
class WorkItemTabs : public ::testing::Test {
  protected:
    void SetUp() override {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    void TearDown() override { dm.reset(); }
    void sample(int use) { ASSERT_TRUE(test::newSampleProject(p, *dm, ui, use).chainRan); }

    ravelo::test::DataRoot data;
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    Project p;
};

}  // namespace

TEST_F(WorkItemTabs, ElectricalItemsEachWithItsOwnTab) {
    struct Case {
        WorkItem item;
        const char* name;
        int tab;
    } cases[] = {
        {WorkItem::Juhen, "receiving", tabHiki},  {WorkItem::GE, "generator", tabGE},
        {WorkItem::Dou, "power", tabDou},         {WorkItem::Ihone, "intercom", tabIhone},
        {WorkItem::Houso, "broadcast", tabHouso}, {WorkItem::Hirai, "lightning", tabHirai},
    };
    for (int use : {UseJutaku, UseJimusho}) {
        sample(use);
        for (const Case& c : cases) {
            // A fresh page for each case, so every item starts from the tab set FormShow makes for
            // the sample and not from an earlier case's clicks.
            DenkiPage d(p, ui);
            d.FormShow();
            for (bool ticked : {true, false}) {
                // Taken before each click, so the untick is checked against the state the tick
                // left: ticking Juhen must show tabHiki only, and unticking must hide tabHiki
                // only.
                const auto before = d.tabVisible;
                d.clickWorkItem(c.item, ticked);
                for (int t = 0; t < kDenkiTabCount; ++t) {
                    // Only the item's own tab may follow the tick; every other tab must keep what
                    // it showed before the click.
                    const bool want = t == c.tab ? ticked : before[static_cast<std::size_t>(t)];
                    EXPECT_EQ(d.tabVisible[static_cast<std::size_t>(t)], want)
                        << (use == UseJimusho ? "office, " : "housing, ") << c.name
                        << (ticked ? " ticked" : " unticked") << ": tab " << t;
                }
            }
        }
    }
}

TEST_F(WorkItemTabs, TelephoneTvAndLanShareTheirTab) {
    // Offices (LAN can be ticked there): the tab stays while any of the three is ticked.
    sample(UseJimusho);
    const std::array<WorkItem, 3> items = {WorkItem::Tel, WorkItem::TV, WorkItem::LAN};
    // Bit 0 ticks telephone, bit 1 TV and bit 2 LAN, so mask 5 ticks telephone and LAN and unticks
    // TV; the shared tab must show for every mask but 0.
    for (int mask = 0; mask < 8; ++mask) {
        DenkiPage d(p, ui);
        d.FormShow();
        // Every item is clicked, unticked ones too, so a tick the sample starts with cannot keep
        // the tab shown.
        for (int i = 0; i < 3; ++i)
            d.clickWorkItem(items[static_cast<std::size_t>(i)], mask & (1 << i));
        EXPECT_EQ(d.tabVisible[tabTel], mask != 0)
            << "telephone " << (mask & 1) << ", TV " << (mask >> 1 & 1) << ", LAN " << (mask >> 2);
    }
}

TEST_F(WorkItemTabs, SanitaryPairsShareTheirTabs) {
    struct Pair {
        // Member pointers name the two check fields of a pair, so one loop body serves both pairs
        // through setWorkItem.
        bool EiseiControls::*first;
        bool EiseiControls::*second;
        int tab;
        const char* name;
    } pairs[] = {
        {&EiseiControls::Ck04_Kyuto, &EiseiControls::Ck05_Gas, tabKyuto, "hot water, gas"},
        {&EiseiControls::Ck06_oNai, &EiseiControls::Ck07_Ren, tabShoka, "hydrants, standpipe"},
    };
    for (int use : {UseJutaku, UseJimusho}) {
        sample(use);
        for (const Pair& pair : pairs) {
            // Two bits, one per item of the pair: mask 2 ticks only the second, mask 3 both.
            for (int mask = 0; mask < 4; ++mask) {
                EiseiPage e(p, zaiMLookup(*dm), ui);
                e.copyIn();
                e.FormShow();
                // With two pairs, the other pair's tab is whichever of the two is not under test;
                // it must keep the state FormShow gave it.
                const int other = pair.tab == tabKyuto ? tabShoka : tabKyuto;
                const bool otherBefore = e.tabVisible(other);
                e.setWorkItem(pair.first, mask & 1);
                e.setWorkItem(pair.second, mask & 2);
                const std::string what = std::string(use == UseJimusho ? "office, " : "housing, ") +
                                         pair.name + ": " + std::to_string(mask & 1) + ", " +
                                         std::to_string(mask >> 1);
                EXPECT_EQ(e.tabVisible(pair.tab), mask != 0) << what;
                EXPECT_EQ(e.tabVisible(other), otherBefore) << what << ": the other pair's tab";
            }
        }
    }
}
