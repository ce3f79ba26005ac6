// Step ⑤, the check boxes, radio buttons and combos of the electrical page that write the record,
// driven the user's way: the step reached by its step button, the tab by a click on its tab bar,
// the control by a click or by the arrow keys. After each control the whole page is compared with
// what it showed before, changed just where the control's rule says; step ⑤ is then left for step ④
// and the whole project is compared with what it was before the case, changed just in the fields
// the case writes. The electrical page's marker puts only the electrical breakdown out of date. One
// table per building use.
#include <QtTest>
#include <vector>

#include "core/model/project.h"
#include "core/pages/denki_page.h"
#include "gui/pages/denki_page.h"
#include "gui/shell/main_form.h"
#include "support/page_cases.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::choose;
using ravelo::testing::click;
using ravelo::testing::PageCase;
using ravelo::testing::radio;
using ravelo::testing::ViewChanges;

namespace {

// The record's changes of a case, and the electrical breakdown out of date.
template <class F>
std::function<void(Project&)> writes(F change) {
    return [change](Project& p) {
        change(p.DenkiRec);
        p.UchiDenFlag = 0;
    };
}

// The page's grid 55 and the project's: the rows of the common line, the power and fire-pump
// feeders (6 to 8) run `len` m, the lift feeder (9) `liftLen` m.
// The lengths of the common and power feeders (rows 6 to 8) and of the lift feeder (row 9), and
// the drops of the rows whose drop they change.
using FeederDrops = std::vector<std::pair<int, const char*>>;
ViewChanges feederLengths(const char* len, const char* liftLen, const FeederDrops& drops) {
    ViewChanges v;
    for (int r = 6; r <= 8; ++r) v.emplace_back(QStringLiteral("MutiMOGrid55[8,%1]").arg(r), len);
    v.emplace_back(QStringLiteral("MutiMOGrid55[8,9]"), liftLen);
    for (const auto& [r, drop] : drops)
        v.emplace_back(QStringLiteral("MutiMOGrid55[9,%1]").arg(r), drop);
    return v;
}
void feederLengths(Project& p, const char* len, const char* liftLen, const FeederDrops& drops) {
    for (int r = 6; r <= 8; ++r) p.MutiMOGrid55.setCell(G55_Len, r, len);
    p.MutiMOGrid55.setCell(G55_Len, 9, liftLen);
    for (const auto& [r, drop] : drops) p.MutiMOGrid55.setCell(G55_Drop, r, drop);
}
// Outdoors, each row's drop over its new length: L共用 90 A on 22 mm2, 17.8 x 30 x 90 / 1000 /
// 21.99 = 2.19; 動力 22 A and 消火P 27 A on 14 mm2, 30.8 x 30 x 22 / 1000 / 14.08 / 2 = 0.72 and
// 0.89; ELV 37 A on 22 mm2, 34.2 x 58 x 37 x 0.895 / 1000 / 21.99 / 2 = 1.49. Indoors (after
// outdoors) the rows at 20 m again, 1.46, 0.48 and 0.59, and the lift feeder's 48 m on the 22 mm2
// it kept, 34.2 x 48 x 37 x 0.895 / 1000 / 21.99 / 2 = 1.24.
const FeederDrops kOutdoorDrops = {{6, "2.2"}, {7, "0.7"}, {8, "0.9"}, {9, "1.5"}};
const FeederDrops kIndoorDrops = {{6, "1.5"}, {7, "0.5"}, {8, "0.6"}, {9, "1.2"}};
ViewChanges operator+(ViewChanges a, const ViewChanges& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The intercom functions disabled, as "  なし" leaves them, and the intercom tab gone with its
// work item: the page shows the next tab, fire alarm.
const ViewChanges kNoIntercom = {{"ComBoxIhon", "0"},
                                 {"ChkBoxJoo", "off"},
                                 {"ChkBoxMon.enabled", "disabled"},
                                 {"PanelISpec.enabled", "disabled"},
                                 {"Ck10_Ihone", "off"},
                                 {"PageControl5.tab10.visible", "hidden"},
                                 {"PageControl5.current", "12"},
                                 {"StaticText4", "/防災 設備/"}};

}  // namespace

class TestDenkiHandlers : public QObject {
    Q_OBJECT
  private slots:
    void housingControlsWriteTheRecord();
    void officeControlsWriteTheRecord();
};

// The housing sample: lighting 18 kW and power 19 kW (37 kW, no cubicle), water service 45 m
// (buried 32 m), long side 34 m; the lines L1 to L5, the last one rising 28 m.
void TestDenkiHandlers::housingControlsWriteTheRecord() {
    ravelo::testing::PageSession s;
    QVERIFY(s.start(false, 5));
    const std::vector<PageCase> cases = {
        // Service entrance and receiving.
        {"entrance: pole transformer",
         {choose(tabHiki, "ComBoxHiki", 2, {{"ComBoxHiki", "2"}})},
         writes([](TDenkiRec& r) { r.HikiHou = 2; })},
        // A cubicle: 50 kVA of each kind for 18 and 19 kW, a 15 kvar capacitor; the entrance of a
        // building with a cubicle is the power room in it, which replaces the entrance chosen
        // above, and the page says so, and that the line-up was chosen anew.
        {"cubicle installed",
         {choose(
             tabHiki, "CmBoxQB", 1,
             {{"CmBoxQB", "1"},
              {"ReceivingNotice",
               "※ 引込を「専用柱上変圧器を設置し､引込む」から「建物内に 電力借室を設け､引込む」"
               "に変えました (受変電設備を設置するため)。\n"
               "※ 1φTr (1 つ目) を「なし」から「50 kVA ×1」に、3φTr (1 つ目) を「なし」から「50 "
               "kVA ×1」に、6kv SC +SR(6%) (1 つ目) を「なし」から「15 kvar ×1」に変えました "
               "(変圧器の構成と 6kv SC を、電灯負荷 18 kW、動力 19 kW から選び直したため)。"},
              {"ReceivingNotice.visible", "shown"},
              {"GroupBoxQB.visible", "shown"},
              {"ComBox1A", "1"},
              {"SaNum1A", "1"},
              {"ComBox3A", "1"},
              {"SaNum3A", "1"},
              {"ComBox4A", "2"},
              {"SaNum4A", "1"},
              {"ComBoxHiki", "3"},
              // The feeders follow the cubicle at once: the lift feeder rises with the last line
              // to the cubicle, 28 + 20 = 48 m, on 22 mm2 for its 37 A.
              {"MutiMOGrid55[7,9]", "22"},
              {"MutiMOGrid55[8,9]", "48"},
              {"MutiMOGrid55[9,9]", "1.2"}})},
         [](Project& p) {
             TDenkiRec& r = p.DenkiRec;
             r.QBUmu = 1;
             r.QBVis = true;
             r.Tr1SizeA = r.Tr1SuA = 1;
             r.Tr3SizeA = r.Tr3SuA = 1;
             r.SCSizeA = 2;
             r.SCSuA = 1;
             r.HikiHou = 3;
             p.MutiMOGrid55.setCell(G55_Size, 9, "22");
             p.MutiMOGrid55.setCell(G55_Len, 9, "48");
             p.MutiMOGrid55.setCell(G55_Drop, 9, "1.2");
             p.UchiDenFlag = 0;
         }},
        // Outdoors the cubicle's 10 m to the building lengthen the common and power feeders to
        // 20 + 10 = 30 m; the lift feeder rises with the last line, 28 + 20 + 10 = 58 m, and needs
        // 22 mm2 for its 37 A. Indoors the extra length goes again (the lift feeder 48 m).
        {"cubicle outdoors on the ground",
         {choose(tabHiki, "CmBoxQBset", 0,
                 ViewChanges{{"CmBoxQBset", "0"},
                             {"SaNumQBm.visible", "shown"},
                             {"GroupBoxQB/QLabel#2.enabled", "enabled"},
                             {"MutiMOGrid55[7,9]", "22"}} +
                     feederLengths("30", "58", kOutdoorDrops))},
         [](Project& p) {
             p.DenkiRec.QBBasyo = 0;
             p.DenkiRec.QBmEna = p.DenkiRec.QBmVis = true;
             feederLengths(p, "30", "58", kOutdoorDrops);
             p.MutiMOGrid55.setCell(G55_Size, 9, "22");
             p.UchiDenFlag = 0;
         }},
        {"cubicle indoors",
         {choose(tabHiki, "CmBoxQBset", 1,
                 ViewChanges{{"CmBoxQBset", "1"},
                             {"SaNumQBm.visible", "hidden"},
                             {"GroupBoxQB/QLabel#2.enabled", "disabled"}} +
                     feederLengths("20", "48", kIndoorDrops))},
         [](Project& p) {
             p.DenkiRec.QBBasyo = 1;
             p.DenkiRec.QBmEna = p.DenkiRec.QBmVis = false;
             feederLengths(p, "20", "48", kIndoorDrops);
             p.UchiDenFlag = 0;
         }},
        {"transformer and capacitor sizes",
         {choose(tabHiki, "ComBox1A", 4, {{"ComBox1A", "4"}}),
          choose(tabHiki, "ComBox3B", 2, {{"ComBox3B", "2"}}),
          choose(tabHiki, "ComBox4C", 3, {{"ComBox4C", "3"}})},
         writes([](TDenkiRec& r) {
             r.Tr1SizeA = 4;
             r.Tr3SizeB = 2;
             r.SCSizeC = 3;
         })},
        // The capacitors follow the installed three-phase capacity, 50 kVA x 1 + 75 kVA x 0:
        // automatic control takes 10 kvar x 2, without it 15 kvar x 1; the other slots are emptied,
        // and the page says so.
        {"automatic power-factor control",
         {click(tabHiki, "RBtn_yav",
                {{"RBtn_yav", "on"},
                 {"RBtn_nav", "off"},
                 {"ReceivingNotice",
                  "※ 6kv SC +SR(6%) (1 つ目) を「15 kvar ×1」から「10 kvar ×2」に、6kv SC "
                  "+SR(6%) (3 つ目) を「20 kvar ×0」から「なし」に変えました (6kv SC を、3φTr "
                  "の容量 計 50 kVA (自動力率調整 あり) から選び直したため)。"},
                 {"ReceivingNotice.visible", "shown"},
                 {"ComBox4A", "1"},
                 {"SaNum4A", "2"},
                 {"ComBox4C", "0"}})},
         writes([](TDenkiRec& r) {
             r.SCAutoAri = true;
             r.SCAutoNashi = false;
             r.SCSizeA = 1;
             r.SCSuA = 2;
             r.SCSizeC = 0;
         })},
        {"no automatic power-factor control",
         {click(tabHiki, "RBtn_nav",
                {{"RBtn_nav", "on"},
                 {"RBtn_yav", "off"},
                 {"ReceivingNotice",
                  "※ 6kv SC +SR(6%) (1 つ目) を「10 kvar ×2」から「15 kvar ×1」に変えました (6kv "
                  "SC を、3φTr の容量 計 50 kVA (自動力率調整 なし) から選び直したため)。"},
                 {"ReceivingNotice.visible", "shown"},
                 {"ComBox4A", "2"},
                 {"SaNum4A", "1"}})},
         writes([](TDenkiRec& r) {
             r.SCAutoAri = false;
             r.SCAutoNashi = true;
             r.SCSizeA = 2;
             r.SCSuA = 1;
         })},
        // Telephone, TV, LAN. Every antenna is chosen, free-standing, in a new project.
        {"antenna kinds",
         {click(tabTel, "RBtn4", {{"RBtn4", "on"}, {"RBtn3", "off"}}),
          click(tabTel, "RBtn12", {{"RBtn12", "on"}, {"RBtn11", "off"}}),
          click(tabTel, "RBtn14", {{"RBtn14", "on"}, {"RBtn13", "off"}})},
         writes([](TDenkiRec& r) {
             r.VUKabe = r.BSKabe = r.CSKabe = true;
             r.VUJiritu = r.BSJiritu = r.CSJiritu = false;
         })},
        // Unticking an antenna disables its radio buttons, which keep their setting.
        {"no antennas",
         {click(
              tabTel, "ChkBoxVU",
              {{"ChkBoxVU", "off"}, {"RBtn3.enabled", "disabled"}, {"RBtn4.enabled", "disabled"}}),
          click(tabTel, "ChkBoxBS",
                {{"ChkBoxBS", "off"},
                 {"RBtn11.enabled", "disabled"},
                 {"RBtn12.enabled", "disabled"}}),
          click(tabTel, "ChkBoxCS",
                {{"ChkBoxCS", "off"},
                 {"RBtn13.enabled", "disabled"},
                 {"RBtn14.enabled", "disabled"}})},
         writes([](TDenkiRec& r) { r.AntVU = r.AntBS = r.AntCS = false; })},
        {"reception by cable",
         {choose(tabTel, "ComBoxANT", 1, {{"ComBoxANT", "1"}, {"GroupBoxANT.visible", "hidden"}})},
         writes([](TDenkiRec& r) {
             r.TVJusin = 1;
             r.AntVis = false;
         })},
        // Intercom.
        {"door intercoms",
         {choose(tabIhone, "ComBoxIhon", 2,
                 {{"ComBoxIhon", "2"},
                  {"ChkBoxJoo", "off"},
                  {"ChkBoxMon", "off"},
                  {"RBtn5.enabled", "disabled"},
                  {"RBtn6.enabled", "disabled"}})},
         writes([](TDenkiRec& r) {
             r.Ihon = 2;
             r.IhJoo = r.IhMon = false;
         })},
        {"block intercom: auto-lock and monitor (housing)",
         {choose(tabIhone, "ComBoxIhon", 1,
                 {{"ComBoxIhon", "1"},
                  {"ChkBoxJoo", "on"},
                  {"ChkBoxMon", "on"},
                  {"RBtn5.enabled", "enabled"},
                  {"RBtn6.enabled", "enabled"}})},
         writes([](TDenkiRec& r) {
             r.Ihon = 1;
             r.IhJoo = r.IhMon = true;
         })},
        {"colour monitor",
         {click(tabIhone, "RBtn6", {{"RBtn6", "on"}, {"RBtn5", "off"}})},
         writes([](TDenkiRec& r) {
             r.IhColor = true;
             r.IhMono = false;
         })},
        {"monochrome monitor",
         {click(tabIhone, "RBtn5", {{"RBtn5", "on"}, {"RBtn6", "off"}})},
         writes([](TDenkiRec& r) {
             r.IhColor = false;
             r.IhMono = true;
         })},
        {"no monitor",
         {click(
             tabIhone, "ChkBoxMon",
             {{"ChkBoxMon", "off"}, {"RBtn5.enabled", "disabled"}, {"RBtn6.enabled", "disabled"}})},
         writes([](TDenkiRec& r) { r.IhMon = false; })},
        // Fire alarm. (The detector type is chosen only for offices.)
        {"fire-alarm receiver",
         {choose(tabBosai, "ComBoxKaho", 3, {{"ComBoxKaho", "3"}})},
         writes([](TDenkiRec& r) { r.KahoJuki = 3; })},
        {"flush detectors",
         {radio(tabBosai, "RadioGrpUme", 1,
                {{"RadioGrpUme/QRadioButton#1", "off"}, {"RadioGrpUme/QRadioButton#2", "on"}})},
         writes([](TDenkiRec& r) { r.KaUme = 1; })},
        {"exposed detectors",
         {radio(tabBosai, "RadioGrpUme", 0,
                {{"RadioGrpUme/QRadioButton#1", "on"}, {"RadioGrpUme/QRadioButton#2", "off"}})},
         writes([](TDenkiRec& r) { r.KaUme = 0; })},
        // No intercom: its work item goes with it (the monitor was already off).
        {"no intercom", {choose(tabIhone, "ComBoxIhon", 0, kNoIntercom)}, writes([](TDenkiRec& r) {
             r.Ihon = 0;
             r.CkIhone = r.IhJoo = false;
         })},
        // The work items, last, since they hide and show the tabs above: telephone alone keeps
        // tab 9, TV as well takes it away.
        {"work items",
         {click(tabWork, "Ck05_Dou",
                {{"Ck05_Dou", "off"}, {"PageControl5.tab4.visible", "hidden"}}),
          click(tabWork, "Ck08_Tel", {{"Ck08_Tel", "off"}}),
          click(tabWork, "Ck09_TV", {{"Ck09_TV", "off"}, {"PageControl5.tab9.visible", "hidden"}}),
          click(tabWork, "Ck10_Ihone",
                {{"Ck10_Ihone", "on"}, {"PageControl5.tab10.visible", "shown"}}),
          click(tabWork, "Ck13_Hirai",
                {{"Ck13_Hirai", "off"}, {"PageControl5.tab13.visible", "hidden"}})},
         writes([](TDenkiRec& r) {
             r.CkDou = r.CkTel = r.CkTV = r.CkHirai = false;
             r.CkIhone = true;
         })},
        {"fire alarm off",
         {click(tabWork, "Ck12_Kasai",
                {{"Ck12_Kasai", "off"},
                 {"GroupBoxKa.visible", "hidden"},
                 {"PageControl5.tab12.visible", "hidden"}})},
         writes([](TDenkiRec& r) {
             r.CkKasai = false;
             r.KaVis = false;
         })},
    };
    ravelo::testing::runPageCases(s.program->mainForm(), s.program->project(), 5, 4,
                                  &Project::DenkiPageIdx, cases, &s.rec);
    s.program.reset();
}

namespace {

// The office sample's feeder cells that follow its 145 sockets (column, row, text): the lighting
// and outlet feeder of each floor (L1 to L6), as the automatic setting made them and without them.
struct FeederCell {
    int col, row;
    const char* text;
};
constexpr FeederCell kFeedersWithSockets[] = {
    {G55_Men, 1, "20"},   {G55_Men, 2, "20"},   {G55_Men, 3, "20"},   {G55_Men, 4, "20"},
    {G55_Men, 5, "20"},   {G55_Men, 6, "20"},   {G55_Amp, 1, "100"},  {G55_Amp, 2, "100"},
    {G55_Amp, 3, "100"},  {G55_Amp, 4, "100"},  {G55_Amp, 5, "100"},  {G55_Amp, 6, "100"},
    {G55_Size, 1, "60"},  {G55_Size, 5, "38"},  {G55_Drop, 1, "1.3"}, {G55_Drop, 2, "1.9"},
    {G55_Drop, 3, "1.7"}, {G55_Drop, 4, "1.5"}, {G55_Drop, 5, "1.3"}, {G55_Drop, 6, "1.9"},
};
constexpr FeederCell kFeedersWithoutSockets[] = {
    {G55_Men, 1, "16"},   {G55_Men, 2, "17"},   {G55_Men, 3, "17"},   {G55_Men, 4, "17"},
    {G55_Men, 5, "17"},   {G55_Men, 6, "17"},   {G55_Amp, 1, "80"},   {G55_Amp, 2, "85"},
    {G55_Amp, 3, "85"},   {G55_Amp, 4, "85"},   {G55_Amp, 5, "85"},   {G55_Amp, 6, "85"},
    {G55_Size, 1, "38"},  {G55_Size, 5, "22"},  {G55_Drop, 1, "1.6"}, {G55_Drop, 2, "1.6"},
    {G55_Drop, 3, "1.4"}, {G55_Drop, 4, "1.3"}, {G55_Drop, 5, "1.9"}, {G55_Drop, 6, "1.6"},
};

// What an act shows, `shows` with the feeder cells `cells`.
template <std::size_t N>
ViewChanges feedersShowing(const FeederCell (&cells)[N], ViewChanges shows) {
    for (const FeederCell& f : cells)
        shows.emplace_back(QStringLiteral("MutiMOGrid55[%1,%2]").arg(f.col).arg(f.row),
                           QString::fromLatin1(f.text));
    return shows;
}

}  // namespace

// The office sample: 6 floors, a roof cubicle, an entrance by a distribution tower, floor outlets
// (145 telephone, socket and LAN outlets, 14 m2 each), a block intercom without monitor, heat
// detectors, no LAN work item.
void TestDenkiHandlers::officeControlsWriteTheRecord() {
    ravelo::testing::PageSession s;
    QVERIFY(s.start(true, 5));
    const std::vector<PageCase> cases = {
        {"metering of each office",
         {click(tabLight, "Chk_WHM", {{"Chk_WHM", "off"}})},
         writes([](TDenkiRec& r) { r.WHM = false; })},
        {"entrance: pole and buried",
         {choose(tabHiki, "ComBoxHiki2", 1, {{"ComBoxHiki2", "1"}})},
         writes([](TDenkiRec& r) { r.HikiHou2 = 1; })},
        // The OA-floor panel in the place of the floor panel (the feeders, generated again, keep
        // their figures: both panels count 145 sockets); a scope up to the boards zeroes its six
        // figures, and the lighting and outlet feeder of each floor (L1 to L6) follows at once
        // without the 145 sockets of 150 W, shared by floor area: 20 → 16 and 17 kVA, 100 → 80 and
        // 85 A, L1 on 38 mm2 (60) and L5 on 22 mm2 (38), each row's drop with them. The lighting
        // load and the receiving stay as they were.
        {"OA floor outlets, scope up to the boards",
         {choose(tabTel, "ComBoxTelCon", 2,
                 {{"ComBoxTelCon", "2"},
                  {"PanelFLR.visible", "hidden"},
                  {"PanelOA.visible", "shown"}}),
          choose(tabTel, "ComBoxHani", 0,
                 feedersShowing(kFeedersWithoutSockets, {{"ComBoxHani", "0"},
                                                         {"SaNumTEL2", "0"},
                                                         {"SaNumTsuP2", "0"},
                                                         {"SaNumCON2", "0"},
                                                         {"SaNumCsuP2", "0"},
                                                         {"SaNumLAN2", "0"},
                                                         {"SaNumLsuP2", "0"}})),
          choose(tabTel, "ComBoxSiyoOA", 1, {{"ComBoxSiyoOA", "1"}})},
         [](Project& p) {
             TDenkiRec& r = p.DenkiRec;
             r.TelCon = 2;
             r.OAVis = true;
             r.FLRVis = false;
             r.OAHani = 0;
             r.OASiyo = 1;
             r.TELsu2 = r.TsuP2 = r.CONsu2 = r.CsuP2 = r.LANsu2 = r.LsuP2 = 0;
             for (const FeederCell& f : kFeedersWithoutSockets)
                 p.MutiMOGrid55.setCell(f.col, f.row, f.text);
             // The electrical breakdown reads the feeders.
             p.UchiDenFlag = 0;
         }},
        // The floor panel's 145 sockets give the feeders back as the automatic setting made them.
        {"floor outlets, combined storage",
         {choose(tabTel, "ComBoxTelCon", 1,
                 feedersShowing(kFeedersWithSockets, {{"ComBoxTelCon", "1"},
                                                      {"PanelFLR.visible", "shown"},
                                                      {"PanelOA.visible", "hidden"}})),
          choose(tabTel, "ComBoxSiyo", 2, {{"ComBoxSiyo", "2"}})},
         [](Project& p) {
             TDenkiRec& r = p.DenkiRec;
             r.TelCon = 1;
             r.FLRVis = true;
             r.OAVis = false;
             r.FLRSiyo = 2;
             for (const FeederCell& f : kFeedersWithSockets)
                 p.MutiMOGrid55.setCell(f.col, f.row, f.text);
             p.UchiDenFlag = 0;
         }},
        {"no intercom (offices)",
         {choose(tabIhone, "ComBoxIhon", 0, kNoIntercom)},
         writes([](TDenkiRec& r) {
             r.Ihon = 0;
             r.CkIhone = r.IhJoo = false;
         })},
        // An office's block intercom leaves the monitor unticked; the monitor radio buttons are
        // enabled with the functions.
        {"block intercom: auto-lock, no monitor (offices)",
         {click(tabWork, "Ck10_Ihone",
                {{"Ck10_Ihone", "on"}, {"PageControl5.tab10.visible", "shown"}}),
          choose(tabIhone, "ComBoxIhon", 1,
                 {{"ComBoxIhon", "1"},
                  {"ChkBoxJoo", "on"},
                  {"ChkBoxMon.enabled", "enabled"},
                  {"PanelISpec.enabled", "enabled"},
                  {"RBtn5.enabled", "enabled"},
                  {"RBtn6.enabled", "enabled"}})},
         writes([](TDenkiRec& r) {
             r.Ihon = 1;
             r.CkIhone = r.IhJoo = true;
         })},
        // Smoke detectors in the offices: Ceil(222 / 125) = 2 in the first floor's office,
        // Ceil(56 / 125) x 4 = 4 on each floor above, 22 in all, beside 6 in the common areas, 1 in
        // the lift shaft and 2 in the stairwell: 31 smoke detectors; the heat detectors keep the 6
        // of the machine rooms, 1 on the first floor's entrance and 1 a floor: 13. Heat detectors
        // in the offices instead: Ceil(222 / 60) = 4 and 1 x 4 on each floor above, 37 heat and 9
        // smoke detectors in all.
        {"smoke detectors",
         {radio(tabBosai, "RadioGrpSyu", 1,
                {{"RadioGrpSyu/QRadioButton#1", "off"},
                 {"RadioGrpSyu/QRadioButton#2", "on"},
                 {"SaNumKaSa2", "13"},
                 {"SaNumKaKe2", "31"}})},
         writes([](TDenkiRec& r) {
             r.KanSyu = 1;
             r.KaSa2 = 13;
             r.KaKe2 = 31;
         })},
        {"heat detectors",
         {radio(tabBosai, "RadioGrpSyu", 0,
                {{"RadioGrpSyu/QRadioButton#1", "on"},
                 {"RadioGrpSyu/QRadioButton#2", "off"},
                 {"SaNumKaSa2", "37"},
                 {"SaNumKaKe2", "9"}})},
         writes([](TDenkiRec& r) {
             r.KanSyu = 0;
             r.KaSa2 = 37;
             r.KaKe2 = 9;
         })},
        // The LAN rows of both outlet panels, labels and figures, follow the LAN work item.
        {"LAN work item",
         {click(tabWork, "Ck09_LAN",
                {{"Ck09_LAN", "on"},
                 {"LabelLAN11.enabled", "enabled"},
                 {"LabelLAN12.enabled", "enabled"},
                 {"LabelLAN13.enabled", "enabled"},
                 {"SaNumLAN1.enabled", "enabled"},
                 {"SaNumLsuP1.enabled", "enabled"},
                 {"LabelLAN21.enabled", "enabled"},
                 {"LabelLAN22.enabled", "enabled"},
                 {"LabelLAN23.enabled", "enabled"},
                 {"SaNumLAN2.enabled", "enabled"},
                 {"SaNumLsuP2.enabled", "enabled"}})},
         writes([](TDenkiRec& r) { r.CkLAN = true; })},
    };
    ravelo::testing::runPageCases(s.program->mainForm(), s.program->project(), 5, 4,
                                  &Project::DenkiPageIdx, cases, &s.rec);
    s.program.reset();
}

QTEST_MAIN(TestDenkiHandlers)
#include "test_denki_handlers.moc"
