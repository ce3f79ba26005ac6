#pragma once
// The project model: the three settings records, the globals of the main window, the outline
// values of step 1, the floor grids, the hidden data-store grids, the price grids, the outline
// texts and the quantities table. Every later subsystem reads and writes this one object.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/grid_data.h"
#include "core/model/outline_replacement.h"
#include "core/model/proposals.h"
#include "core/model/receiving_choices.h"
#include "core/model/records.h"
#include "core/num/currency.h"
#include "core/num/ratio.h"

namespace ravelo {

// Version number of this program: 1.1.15 gives 1115 (major and minor digits joined, x 100 +
// release).
int programVersionNumber();

// ---- named rows of SuryoTbl ---------------------------------------------------------------------
constexpr int SuryoRows = 54;
constexpr int SuryoCols = 22;
constexpr int SuryoYotoSu = 0;
constexpr int SuryoYotoMen = 1;
// The columns of the rows of floor totals: the types (housing 0 to 9, the first six dwellings;
// offices 0 to 12), then persons [0,17] and, for housing, the most dwellings of a use on a floor
// summed over the uses [1,17]; the storey heights' sum [0,18] and the common areas [1,18]; the
// average storey height [0,19] and the areas outside the floor area [1,19].
constexpr int SuryoJukoTypes = 10;
constexpr int SuryoJukoDwellingTypes = 6;
constexpr int SuryoJimTypes = 13;
constexpr int SuryoPersonsCol = 17;
constexpr int SuryoMostUnitsCol = 17;
constexpr int SuryoHeightSumCol = 18;
constexpr int SuryoCommonAreaCol = 18;
constexpr int SuryoHeightAverageCol = 19;
constexpr int SuryoOutsideAreaCol = 19;
constexpr int SuryoKyusui1 = 2;
constexpr int SuryoKyusui2 = 3;
constexpr int SuryoKyusui3 = 4;
constexpr int SuryoKyusui4 = 5;
constexpr int SuryoKyuto1 = 6;
constexpr int SuryoKyuto2 = 7;
constexpr int SuryoHaisui1 = 8;
constexpr int SuryoHaisui2 = 9;
constexpr int SuryoHaisui3 = 10;
constexpr int SuryoGas1 = 11;
constexpr int SuryoGas2 = 12;
constexpr int SuryoGas3 = 13;
constexpr int SuryoShoka = 14;
constexpr int SuryoKucho1 = 15;
constexpr int SuryoKucho2 = 16;
constexpr int SuryoKucho3 = 17;
constexpr int SuryoKucho4 = 18;
constexpr int SuryoKucho5 = 19;
constexpr int SuryoEisei1 = 20;
constexpr int SuryoEisei2 = 21;
constexpr int SuryoEisei3 = 22;
constexpr int SuryoKikaiFirst = 2;  // mechanical take-off rows 2..23
constexpr int SuryoKikaiLast = 23;
constexpr int SuryoKansen1 = 27;
constexpr int SuryoDento1 = 28;
constexpr int SuryoDento2 = 29;
constexpr int SuryoLight1 = 30;
constexpr int SuryoLight2 = 31;
constexpr int SuryoLight3 = 32;
constexpr int SuryoJukoTelTV = 33;
constexpr int SuryoKasai1 = 34;
constexpr int SuryoHiki = 35;
constexpr int SuryoJuhen1 = 36;
constexpr int SuryoJuhen2 = 37;
constexpr int SuryoKansen2 = 38;
constexpr int SuryoKansen3 = 39;
constexpr int SuryoKansen4 = 40;
constexpr int SuryoDou1 = 41;
constexpr int SuryoDou2 = 42;
constexpr int SuryoDento3 = 43;
constexpr int SuryoLight4 = 44;
constexpr int SuryoLight5 = 45;
constexpr int SuryoTel1 = 46;
constexpr int SuryoTel2 = 47;
constexpr int SuryoTV = 48;
constexpr int SuryoIhone = 49;
constexpr int SuryoHirai = 50;
constexpr int SuryoKasai2 = 51;
constexpr int SuryoKeiho = 52;
constexpr int SuryoDenkiFirst = 27;  // electrical take-off rows 27..52 (53 zeroed with them)
constexpr int SuryoDenkiLast = 52;

// ---- named columns of the grids
// ------------------------------------------------------------------
constexpr int G41_Madori = 0, G41_Kosu = 1, G41_Kanki = 2, G41_Kanki24 = 3, G41_Hood = 4,
              G41_AC1 = 5, G41_AC1Su = 6, G41_AC2 = 7, G41_AC2Su = 8;
constexpr int G51b_Madori = 0, G51b_Kosu = 1, G51b_Con = 2, G51b_AcCon = 3, G51b_TV = 4,
              G51b_TEL = 5, G51b_Amp = 6, G51b_Sinya = 7;
constexpr int G54_Mei = 0, G54_KW = 1, G54_Su = 2, G54_KWKei = 3;
// The dwelling lighting grid (51): the type, its dwellings or rooms, and the fixtures of one
// dwelling or room of column 5 (和室 or the room's own) and of column 9 (corridor, toilet).
constexpr int G51_Madori = 0, G51_Count = 1, G51_Units = 6, G51_Units2 = 10;
// The office ventilation grid (42) and air-conditioning grid (44): three room groups of five
// columns from column 1, one a use of the floor table: its use, rooms, the airflow (m3/h) or load
// (w/m2) a room, the fan or air-conditioner model and the group's units.
struct RoomGroupCols {
    int use, rooms, perRoom, model, units;
};
constexpr int kRoomGroups = 3;
constexpr RoomGroupCols roomGroupCols(int group) {
    const int b = 1 + 5 * group;
    return {b, b + 1, b + 2, b + 3, b + 4};
}
// The room group a column of grid 42 or 44 belongs to, or -1.
constexpr int roomGroupOf(int col) {
    return col >= 1 && col <= 5 * kRoomGroups ? (col - 1) / 5 : -1;
}
// The office toilet ventilation grid (43): toilets, air changes an hour, the airflow a toilet
// (m3/h), the toilet fan and the floor's toilet fans.
constexpr int G43_Toilets = 1, G43_Changes = 2, G43_Airflow = 3, G43_Fan = 4, G43_Fans = 5;
// The water-use list of step ③ (34): the persons of a row, the litres a person a day and the row's
// daily use (m3).
constexpr int G34_Persons = 1, G34_Litres = 2, G34_DailyUse = 3;
// The water heaters of step ③ (36): the heaters of a floor and the heater.
constexpr int G36_Count = 1, G36_Heater = 2;
// The office lighting grid (52): three room groups of six columns from column 1, one a use of the
// floor table: its use, rooms, the high-illuminance mark, the illuminance (lx), the fixture and the
// group's fixtures.
struct LightGroupCols {
    int use, rooms, high, lux, fixture, fixtures;
};
constexpr int kLightGroups = 3;
constexpr LightGroupCols lightGroupCols(int group) {
    const int b = 1 + 6 * group;
    return {b, b + 1, b + 2, b + 3, b + 4, b + 5};
}
// The room group a column of grid 52 belongs to, or -1.
constexpr int lightGroupOf(int col) {
    return col >= 1 && col <= 6 * kLightGroups ? (col - 1) / 6 : -1;
}
constexpr int G55_No = 0, G55_Kai = 1, G55_Name = 2, G55_Men = 3, G55_Juyo = 4, G55_Amp = 5,
              G55_Kaiheiki = 6, G55_Size = 7, G55_Len = 8, G55_Drop = 9, G55_Keito = 10;
constexpr int GKaho_Kai = 0, GKaho_Sogo = 1;
constexpr int G82_code = 0, G82_cd = 1, G82_mei = 2, G82_siyo = 3, G82_tai = 4, G82_tan = 5,
              G82_bu = 6, G82_biko = 7;

// Building use (CmB_yoto item index).
constexpr int UseJutaku = 0;   // housing
constexpr int UseJimusho = 1;  // offices

// The outline of step 1 and the banner labels, as the texts of their controls; combo boxes as item
// indexes. Values are the form's design values.
struct OutlineValues {
    std::string Et_Cod = "BK-001";
    std::string Et_Bkn;
    int CmB_SRC = 1;   // "RC", "SRC", "Ｓ"
    int CmB_yoto = 0;  // 0 housing, 1 offices
    std::string Et_HoMen = "3500";
    std::string Et_Ukai = "9";
    std::string Et_Gkai = "0";
    std::string Et_sikiMen = "2000";
    std::string Et_ChoHen = "34";
    std::string Et_TanHen = "13";
    std::string Et_noki = "26";
    int CmB_ELV = 1;  // "なし", "ﾛｰﾌﾟ式"
    std::string Et_EVsu = "1";
    int CmB_MPark = 0;  // "なし", "屋内 ２段", "屋外 ２段", "屋外 ３段"
    std::string Et_PKsu = "0";
    int CmB_ken = 2;       // region (hidden)
    std::string Et_Basyo;  // site memo (hidden)
    bool RBtn_1 = true;    // building type: single-loaded corridor
    bool RBtn_2 = false;   // building type: staircase access
    // Banner labels.
    std::string Label2;          // project name
    std::string Label227;        // legal floor area with thousands separators
    std::string Label229;        // floors above ground
    std::string Label231;        // floors below ground
    std::string Label_ko = "0";  // dwellings (or office rooms)
    // Step 2 edits.
    std::string SaNumPH;          // penthouse area
    std::string G_Homen;          // total of the floor table plus the penthouse
    bool Panel_P1Visible = true;  // the sample notice of step 1

    bool operator==(const OutlineValues&) const = default;
};

class Project {
  public:
    Project();  // program start: records and kept globals zero, grids in their form shapes

    // ---- settings records
    TKyuhai KyuhaiRec;
    TKuchoRec KuchoRec;
    TDenkiRec DenkiRec;

    // ---- outline of step 1
    OutlineValues outline;

    // ---- globals of the main window's unit
    int VerNo = 0;
    int PageRows = 0;
    std::array<int, 16> StageFlg{};
    // The breakdowns' flags (mechanical, electrical): 0 out of date, 3 current or already asked
    // about by step ⑥ (whose question sets 3 whatever the answer).
    int UchiPiFlag = 0;
    int UchiDenFlag = 0;
    // Whether each working breakdown (mechanical, electrical) was made for the project as it now
    // stands: set by a completed generation and by an open that takes a breakdown saved current,
    // cleared when step ⑥ finds the breakdown out of date (asks its question). With the flag above
    // it tells a breakdown kept after a "No" to that question from a current one.
    std::array<bool, 2> UchiMade{};
    // What each working breakdown (mechanical, electrical) was generated from: the digest of
    // everything its run reads (breakdownReads: the project's values, step ⑤'s feeder list or
    // step ③'s work items, its master and catalogue), taken by a completed generation, by an open
    // that takes the breakdown current, and from the breakdown file of a save that kept it; nothing
    // before any. The breakdown is current exactly when what it reads now gives the same digest
    // (breakdownUpToDate), whatever was typed and asked in between.
    std::array<std::optional<std::string>, 2> UchiMadeFrom{};
    // What the automatic setting was made from: the digest of the values of steps ① and ② it reads
    // (settingReads), taken when it ran or its values were kept as done, and kept with the save;
    // nothing before either. The setting is current exactly when what it reads now gives the
    // same digest (settingCurrent); StageFlg[3] and [5] follow it (settingStateFollowed).
    std::optional<std::string> SettingMadeFrom;
    int ZenDenka = 0;
    int SinyaDen = 0;
    int KyutoBasyo = 0;
    int PickMode = 0;
    int PickCol = 0;
    int PickRow = 0;
    std::string PickText;
    std::string PickCode;
    int PickOK = 0;
    int EiseiPageIdx = 0;
    int KuchoPageIdx = 0;
    int DenkiPageIdx = 0;
    int UchiPageIdx = 0;
    std::array<int, 3> ReservedPageIdx{};  // set to 0 by the breakdown page; stored as 0
    int UchiGaiPageIdx = 0;
    int ReservedPageIdx2 = 0;  // stored as 0
    std::string FloorYotoOld;
    std::string FloorYotoNew;
    // The values of steps ① and ② that the breakdowns read as the step was shown (step ①'s
    // figures and choices, outlineValuesKey; step ②'s floor table cell by cell, floorValuesKey),
    // with the breakdowns' flags then. While the step is shown, a value taken that differs makes
    // both breakdowns due at once, and the step back as it was shown gives the flags back; leaving
    // the step says whether they changed. Nothing while the step is not shown. Not saved.
    std::optional<std::vector<std::string>> OutlineShownValues;
    std::optional<std::vector<std::string>> FloorShownValues;
    std::array<int, 2> OutlineShownUchi{};
    std::array<int, 2> FloorShownUchi{};
    // The floor table of the current use as the program last made it, by the layout of a reset or
    // by the sample plan (floorTableKey: its rows' cells, then the penthouse area), so that a table
    // the user typed into is told from one the program made; nothing when it came from elsewhere
    // (a project opened before saves kept it). A save keeps whether the table is that one
    // (SavedState).
    std::optional<std::vector<std::string>> FloorTableMade;
    // The rows of the floor table the user kept (いいえ to kReplaceFloorsQuestion) for floors that
    // a smaller count of storeys no longer holds, each row's cells with its floor label: out of the
    // table and of every total while their floors are beyond the count, back in the table when the
    // count brings their floors back (keepTypedFloors), gone when a sample plan replaces the table.
    // A save keeps them beside the table (SavedState).
    std::vector<std::vector<std::string>> FloorRowsBeyond;
    // The user's values of step ⑤ (feeders, the power list's pump rows) that a rule run from
    // another step replaced, one line each, said on step ⑤ when it is next shown.
    std::string FeedersReplaced;
    // The values the user typed into the fields step ①'s rules derive (the long side, the short
    // side, the eaves height, the lifts: kDerivedOutlineFields; whose each is, `proposals`) that a
    // rule replaced, each record with its cause (the field taken, from what to what), oldest
    // first: the cause typed back gives them back where the fields still hold what the rule gave
    // them. A record goes once none of the values it names holds what the rule gave it
    // (outlineReplacementsFollowed), and with the project (a new project, another use, an open).
    // Step ① shows them and gives them back; no rule reads them. A save keeps them (SavedState).
    std::vector<OutlineReplacement> OutlineReplaced;
    // Step ⑤'s receiving choices (receivingChoicesOf) as the user last left the page, or as the
    // automatic setting or the open gave them; nothing before either. A rule run from another
    // step that sets them anew is said on ⑤ when it is next shown, from these. A save keeps them
    // while they differ from the record's (SavedState).
    std::optional<ReceivingChoices> ReceivingLeft;
    // What ReceivingLeft stands for: what ⑤ says the rules changed since.
    ReceivingLeftBy ReceivingLeftFrom = ReceivingLeftBy::Setting;
    // The values of steps ③ to ⑤ as the project file last opened or saved holds them, as their
    // digest (settingValuesDigest); nothing for a project never saved. Values that differ from it
    // were changed since (kReplaceChangedSettingsQuestion); values equal to it are the file's
    // (kReplaceSettingsQuestion). It picks the question's words only: whose the values are, the
    // record says (proposals, kProposedSettingValues). Not saved.
    std::optional<std::string> SettingValuesInFile;
    // The sanitary page's flags that follow from its values (which groups it shows, whether the
    // combined riser count applies: JSuisoVis, KSuisoVis, PumpVis, GouEnabled, KyutoVis, GasVis,
    // ONaiVis, RenVis, SPVis, in the file's order) as the project file opened held them; an earlier
    // build kept them as its pages last left them, and what its breakdowns were generated from was
    // taken with them. Only the open's judgement of such a record reads them. Not saved.
    std::optional<std::array<bool, 9>> LooksInFile;
    // Whose each value is: the rules' last proposal for each value they derive (proposals.h), now
    // step ⑤'s lighting and power loads. A value that holds another is the user's, kept by a rule
    // run again while its proposal stays, else replaced and said (FeedersReplaced from another
    // step, step ⑤'s notice on it). A save keeps it (SavedState); a file of an earlier build gets
    // it at the open from its own values.
    Proposals proposals;
    int YotoIdxOld = 0;
    // The tank volumes as shares of the daily water use, held as the exact fractions they were
    // set from (1 / 2, 1 / 10, or a volume typed over the daily use), so that the volume they give
    // back for the same daily use is the volume typed: Ceil(W x v / W) = v. A typed volume's
    // ratio serves step ③'s own sizing; the automatic setting sizes with the rules' ratios.
    Ratio JusuiRitu;
    Ratio KokaRitu;
    // The rules' ratios: half the daily use for the receiving tank, a tenth for the elevated one.
    void rulesTankRatios() {
        JusuiRitu = {1, 2};
        KokaRitu = {1, 10};
    }
    int ChikaPumpFlg = 0;
    double TakasaGokei = 0;
    double YoteiCalc = 0;
    int JininKei = 0;
    int PumpCode = 0;
    int XPumpCode = 0;
    int PrtMode = 0;
    int GaugePer = 0;
    int SumKnoE = 0;
    int SumKnoP1 = 0;
    int SumKnoP2 = 0;
    int SumKnoP3 = 0;
    int NinTan660 = 0;
    int NinTan661 = 0;
    int NinTan662 = 0;
    int NinTan6618 = 0;
    int NinTan6619 = 0;
    std::optional<Currency> OldKin;  // kin of the breakdown row being posted; may be empty
    std::optional<double> OldNin;
    int Tab1SumShow = 0;
    int Tab1SumExit = 0;
    std::array<MenGaiRec, 55> MenGai{};
    std::array<std::array<std::int32_t, SuryoCols>, SuryoRows> SuryoTbl{};
    std::array<double, 9> CableDanmen{};

    // ---- floor grids of step 2
    GridData MutiMOGrid1;  // housing, 14 columns
    GridData MutiMOGrid2;  // offices, 17 columns

    // ---- hidden data-store grids
    GridData MutiMOGrid31;
    GridData MutiMOGrid32b;
    GridData MutiMOGrid32;
    GridData MutiMOGrid33;
    GridData MutiMOGrid34;
    GridData MutiMOGrid36;
    GridData MutiMOGridBou;
    GridData MutiMOGrid41;
    GridData MutiMOGrid42;
    GridData MutiMOGrid43;
    GridData MutiMOGrid44;
    GridData MutiMOGrid51;
    GridData MutiMOGrid51b;
    GridData MutiMOGrid52;
    GridData MutiMOGrid53;
    GridData MutiMOGrid54;
    GridData MutiMOGrid55;
    GridData MutiMOGridKaho;
    GridData MutiMOGridGai1;
    GridData MutiMOGridGai2;
    GridData MutiMOGridGai3;

    // ---- price grids of the materials page
    GridData MutiMOGrid81;
    GridData MutiMOGrid82;

    // Every record, global, table and grid alike.
    bool operator==(const Project&) const = default;

    // The building use as an index (0 housing, 1 offices).
    int use() const { return outline.CmB_yoto; }
    // Whether the working breakdown of `discipline` (0 mechanical, 1 electrical) belongs to the
    // project as it now stands: its flag says current and it was made since step ⑥ last found it
    // out of date.
    bool breakdownCurrent(int discipline) const {
        return (discipline == 0 ? UchiPiFlag : UchiDenFlag) == 3 &&
               UchiMade[discipline == 0 ? 0 : 1];
    }
    // A generation of the breakdown of `discipline` completed: it was made for the project as it
    // stands (the flag is left as it is: step ⑥ still asks while it is 0).
    void breakdownMade(int discipline) { UchiMade[discipline == 0 ? 0 : 1] = true; }
    // Step ⑥ found it out of date (asked whether to generate it): until it is generated again it
    // is not current, whatever the flag says.
    void breakdownFoundOutOfDate(int discipline) { UchiMade[discipline == 0 ? 0 : 1] = false; }
    // The visible floor grid of the current use.
    GridData& floorGrid() { return use() == UseJimusho ? MutiMOGrid2 : MutiMOGrid1; }
    const GridData& floorGrid() const { return use() == UseJimusho ? MutiMOGrid2 : MutiMOGrid1; }

    // The project reset without the tables: the globals and the record fields the reset sets
    // (kept fields stay), the stage and breakdown flags cleared, the floor use texts of the
    // current use, and the sample notice shown. The basin prices and the grid layout need the
    // material master: see FormCreate in core/model/layout.h.
    void resetGlobalsAndRecords();

    // The basin prices from the material master (codes 2161 and 2163); a failed look-up keeps the
    // value of the previous reset.
    void setBasinPrices(std::optional<int> koMasHi, std::optional<int> koJointHi);

  private:
    struct FormShapes {};
    // The project with every grid shaped as the form defines it: built once (formShaped), and
    // copied by the default constructor, since a copy costs a fraction of the shaping.
    explicit Project(FormShapes);
    static const Project& formShaped();
};

// The digest of the values of steps ③ to ⑤ a project file stores (the three settings records
// and the data-store grids of the three steps, without the outlines, the price grids, which tab
// each page shows and which of its groups it shows or enables): equal for two projects exactly
// when those values are. Made with the list of items a save keeps (project_items.h).
std::string settingValuesDigest(const Project& p);

// The trunk-feeder list (MutiMOGrid55) as the rules last made it is kept in Project::proposals:
// its count of rows (the fixed row with them) under kFeederRowsKey, and each of those rows under
// "MutiMOGrid55.<row>", its cells in the order of the columns, each ended by kFeederCellEnd (a row
// without one is a row they left empty). A cell of the list that differs from its proposal is the
// user's edit (putFeeders). A proposal a row, not a cell: the project is copied whole, proposals
// with it, many times over as the rules run.
inline constexpr const char* kFeederRowsKey = "MutiMOGrid55.rows";
inline constexpr char kFeederCellEnd = '\x1f';
std::string feederRowKey(int row);
// The list as the rules last made it: `list` (the project's or a page's copy of it) with the rows
// they made, each cell as they proposed it; nothing when they made none.
std::optional<GridData> feedersMadeOf(const Proposals& proposals, const GridData& list);
std::optional<GridData> feedersMadeOf(const Project& p);
// `made` becomes the list as the rules last made it: a proposal for each cell of its rows, and
// none for a row beyond them.
void proposeFeeders(Proposals& proposals, const GridData& made);
// The rules made no feeder list (an empty list, made whole next).
void forgetFeeders(Proposals& proposals);

// Whether the trunk-feeder list holds a cell the user edited: one that differs from the list as
// the rules last made it (feedersMadeOf).
bool feedersEdited(const Project& p);

// The key of the automatic setting's proposal for the values of steps ③ to ⑤ in the record of whose
// each value is (Project::proposals): their digest (settingValuesDigest) as the setting last made
// them, or, where the user kept values over it, as it would have made them then.
inline constexpr const char* kProposedSettingValues = "setting.values";

// Whether steps ③ to ⑤ hold the user's values: values that differ from the automatic setting's
// proposal for them (kProposedSettingValues), or a feeder the user edited.
bool settingValuesChanged(const Project& p);

// Status-bar hint of a floor-grid cell (the housing grid has a longer text on column 5, row 1).
std::string floorGridHint(int use, int col, int row);

}  // namespace ravelo
