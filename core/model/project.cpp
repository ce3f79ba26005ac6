/*
 * Shapes every grid of a project as the form defines it, in one template that each
 * default-constructed Project copies, and resets a project's globals and records to those of a new
 * one. It also stores the feeder list (MutiMOGrid55) that the rules made as proposals, one per
 * row, and rebuilds that list from them. Comparing the rebuilt list with the current one tells
 * whether the user edited it. settingValuesChanged joins that test with a digest of the setting's
 * values, compared with the digest kept as a proposal. floorGridHint gives the tip text of each
 * floor-grid cell.
 */
#include "core/model/project.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/version.h"
#include "core/files/xxh128.h"
#include "core/model/floor_columns.h"
#include "core/model/mech_captions.h"
#include "core/model/project_items.h"
#include "core/model/value_limits.h"
#include "core/model/work_image.h"

namespace ravelo {

// The number verNoOf reads from the program's version text; resetGlobalsAndRecords stamps it into
// VerNo.
int programVersionNumber() {
    return verNoOf(programVersion());
}

namespace {

using T = InputDataType;

// A column as shape takes it; a column given no type holds text.
struct Col {
    const char* caption;
    T type = T::String;
};

// Replaces `g` wholly with a new grid of the given size, then captions and types its columns from
// `defs` in order. Columns beyond `defs` keep GridData's defaults and entries beyond `cols` are
// ignored, so an empty `defs` only sizes the grid. Every non-text column is right-aligned.
void shape(GridData& g, int cols, int rows, int fixedCols, int fixedRows,
           const std::vector<Col>& defs) {
    g = GridData(cols, rows, fixedCols, fixedRows);
    for (int i = 0; i < cols && i < static_cast<int>(defs.size()); ++i) {
        GridColumn& c = g.column(i);
        c.setCaption(defs[static_cast<size_t>(i)].caption);
        c.dataType = defs[static_cast<size_t>(i)].type;
        if (c.dataType != T::String) c.alignment = HAlign::Right;
    }
}

// Must follow shape on the same grid, since shape replaces the grid and would drop the list. The
// column is forced to text whatever type shape gave it.
void dropList(GridData& g, int col, std::vector<std::string> items) {
    GridColumn& c = g.column(col);
    c.setButtonStyle(ColumnButtonStyle::DropList);
    c.dataType = T::String;
    c.listStrings = std::move(items);
}

// The housing use-type list, built once on first call and shared by reference; the first item is
// the blank choice.
const std::vector<std::string>& housingUseItems() {
    static const std::vector<std::string> items = {
        "\u3000 ", "5LDK住戸",     "4LDK住戸", "3LDK住戸", "2LDK住戸", "1LDK住戸",
        "1K住戸",  "管理,集会 室", "管理室",   "集会室",   "事務所",   "店舗"};
    return items;
}

// The office use-type list, built and shared the same way.
const std::vector<std::string>& officeUseItems() {
    static const std::vector<std::string> items = {"\u3000", "事務所A", "事務所B", "事務所C",
                                                   "会議室", "応接室",  "更衣室",  "休憩室",
                                                   "管理室", "店舗"};
    return items;
}

// A floor grid of `use` as the form defines it, from what each column is: the captions of the
// floor and storey-height columns, every column's data type, alignment, edit permission and hint,
// the use types' drop list and the floor label's bold font.
void floorGridColumns(GridData& g, int use, const std::vector<std::string>& useItems) {
    const std::span<const FloorColumn> cols = floorColumns(use);
    // Five rows, with the floor label as the one fixed column and the captions as the one fixed
    // row.
    g = GridData(static_cast<int>(cols.size()), 5, 1, 1);
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const FloorColumn& f = cols[i];
        GridColumn& c = g.column(static_cast<int>(i));
        // The form captions the floor and storey-height columns and leaves the ceiling's blank.
        if (f.role == FloorColumnRole::Floor || f.role == FloorColumnRole::StoreyHeight)
            c.setCaption(f.caption);
        else if (f.role == FloorColumnRole::CeilingHeight)
            c.setCaption("");
        if (f.role == FloorColumnRole::UseType) {
            c.setButtonStyle(ColumnButtonStyle::DropList);
            c.listStrings = useItems;
        }
        c.dataType = f.dataType;
        c.alignment = f.alignment;
        c.canEdit = f.editable;
        // The hint is taken for row 2, so the first-row note that floorGridHint adds for housing
        // never reaches the column's hint.
        c.hint = floorGridHint(use, static_cast<int>(i), 2);
    }
    // Column 0 is the fixed floor-label column, so this bolds the labels.
    g.column(0).fixCellFont.bold = true;
}

const char* const kPriceHint =
    "■■\u3000この表内の 『単価』・『歩掛』欄の数値は、現在の物件にのみ 適用となります。\u3000■■   "
    "( この表は､ マスターデータ表から 一部コピーにて作成されています ) ";

// Both price grids: eight columns, of which `code` and `cd` are read-only. `widths` must hold at
// least eight entries, since each column indexes it.
void priceGrid(GridData& g, const std::vector<int>& widths) {
    shape(g, 8, 5, 1, 1,
          {{"code", T::Integer},
           {"cd", T::Integer},
           {"名 称 ・ 項 目"},
           {"仕 様 ・  他"},
           {"単位"},
           {"単 価 [円]", T::Integer},
           {"歩掛;[掛率]", T::Float},
           {"備  考"}});
    for (int i = 0; i < 8; ++i) {
        GridColumn& c = g.column(i);
        c.canEdit = i >= 2;
        c.width = widths[static_cast<size_t>(i)];
        c.hint = kPriceHint;
    }
}

}  // namespace

// A default Project is a copy of the form-shaped template, so the shaping below runs only once per
// program.
Project::Project() : Project(formShaped()) {}

// A function-local static, built through the FormShapes constructor on the first call and reused
// after.
const Project& Project::formShaped() {
    static const Project shaped{FormShapes{}};
    return shaped;
}

// Shapes each grid in turn; a drop list or check box is added only after its grid's shape call.
Project::Project(FormShapes) {
    // Floor grids as the form defines them: what each column is (floor_columns.h); the layout of
    // the use sets rows, captions, colours and widths.
    floorGridColumns(MutiMOGrid1, UseJutaku, housingUseItems());
    floorGridColumns(MutiMOGrid2, UseJimusho, officeUseItems());

    shape(MutiMOGrid31, 11, 5, 1, 1,
          {{"住戸;間取り"},
           {"住戸数;(ｾｯﾄ数)"},
           {"住戸便器"},
           {"洗濯機 水栓"},
           {"洗面化粧台"},
           {"台所 水栓"},
           {"ﾕﾆｯﾄﾊﾞｽ水栓"},
           {"洗濯機;防水ﾊﾟﾝ"},
           {"ｽﾛｯﾌﾟｼﾝｸ"},
           {"その他1"},
           {"その他2"}});
    shape(MutiMOGrid32b, 3, 3, 1, 1, {{" "}, {"屋外 散水栓"}, {"散水;[ヶ所]", T::Integer}});
    // No fixed column: the floor column here is an ordinary one.
    shape(MutiMOGrid32, 9, 3, 0, 1,
          {{"階"},
           {"共用部 便器類"},
           {"便器;[台数]", T::Integer},
           {"手洗器"},
           {"手洗;[台]", T::Integer},
           {"掃除用 流し"},
           {"ＳＫ;[台]", T::Integer},
           {"屋外 散水栓"},
           {"散水;[ヶ所]", T::Integer}});
    shape(MutiMOGrid33, 18, 3, 0, 1,
          {{"階"},
           {"洋風便器 仕様;(男女共)"},
           {"女性;[組]", T::Integer},
           {"男性;[組]", T::Integer},
           {"和風便器仕様;(男女共)"},
           {"女性;[組]", T::Integer},
           {"男性;[組]", T::Integer},
           {"小便器 仕様"},
           {"小便;[組]", T::Integer},
           {"洗面器 仕様;(男女共)"},
           {"女性;[組]", T::Integer},
           {"男性;[組]", T::Integer},
           {"車ｲｽ用;便器仕様"},
           {"便器;[組]", T::Integer},
           {"掃除流し"},
           {"SK;[組]", T::Integer},
           {"散水栓"},
           {"[組]", T::Integer}});
    shape(MutiMOGrid34, 4, 3, 1, 1,
          {{" "}, {" ", T::Integer}, {" ", T::Integer}, {" ", T::Integer}});
    shape(MutiMOGrid36, 4, 3, 1, 1, {{" "}, {" ", T::Integer}, {" "}, {" "}});
    dropList(MutiMOGrid36, 3, {"玄関側ＭＢ内", "室内に設置", "ﾍﾞﾗﾝﾀﾞに設置"});
    {
        std::vector<Col> bou;
        for (const pages::HydrantBoxColumn& c : pages::kHydrantBoxColumns)
            bou.push_back({c.caption, c.type});
        shape(MutiMOGridBou, static_cast<int>(bou.size()), 5, 1, 1, bou);
    }
    shape(MutiMOGrid41, 9, 5, 1, 1,
          {{"住戸;間取り"},
           {"住戸数;(ｾｯﾄ数)", T::Integer},
           {"住戸内 換気設備"},
           {"２４時間 換気"},
           {"ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ 仕様"},
           {"居間 ｴｱｺﾝ設備"},
           {"台数;[台]", T::Integer},
           {"その他 部屋;ｴｱｺﾝ設備"},
           {"台数;[台]", T::Integer}});
    {
        std::vector<Col> c42 = {{"階"}};
        // One floor column plus three blocks of five make the 16 columns shape is given.
        const char* uses[] = {"用途;1", "用途;2", "用途;3"};
        const char* fans[] = {"機種 -1", "機種 -2", "機種 -3"};
        for (int b = 0; b < 3; ++b) {
            c42.push_back({uses[b]});
            c42.push_back({"室;数", T::Integer});
            c42.push_back({"換気m3;/h･室", T::Integer});
            c42.push_back({fans[b]});
            c42.push_back({"合計;台数", T::Integer});
        }
        shape(MutiMOGrid42, 16, 3, 1, 1, c42);
    }
    shape(MutiMOGrid43, 10, 3, 1, 1,
          {{"階"},
           {"便所;ヶ所数", T::Integer},
           {"換気;回数", T::Integer},
           {"WC換気量;[m3/h･室]", T::Integer},
           {"便所ﾌｧﾝ 機種"},
           {"合計;台数", T::Integer},
           {"その他換気 -１"},
           {"台数", T::Integer},
           {"その他換気 -２"},
           {"台数", T::Integer}});
    {
        // One floor column, three blocks of five, then the outdoor-unit place make 17; that last
        // column, 16, gets the drop list.
        std::vector<Col> c44 = {{"階"}};
        const char* uses[] = {"用途;1", "用途;2", "用途;3"};
        const char* units[] = {"機 種 -1", "機 種 -2", "機 種 -3"};
        for (int b = 0; b < 3; ++b) {
            c44.push_back({uses[b]});
            c44.push_back({"室;数", T::Integer});
            c44.push_back({"負荷;w/m2", T::Integer});
            c44.push_back({units[b]});
            c44.push_back({"合計;組数", T::Integer});
        }
        c44.push_back({"室外機;置場所"});
        shape(MutiMOGrid44, 17, 3, 1, 1, c44);
        dropList(MutiMOGrid44, 16, {"", "屋上", "同じ階", "1F･地上"});
    }
    shape(MutiMOGrid51, 11, 5, 1, 1,
          {{"住戸;間取り"},
           {"住戸数;[戸]", T::Integer},
           {"居間 照明"},
           {"食堂 照明"},
           {"洋室 照明"},
           {"和室 照明 /;(他 用途照明)"},
           {"台数;[ｹ/戸]", T::Integer},
           {"台所 照明"},
           {"玄関 照明"},
           {"廊下･便所;洗面 照明"},
           {"台数;[ｹ/戸]", T::Integer}});
    shape(MutiMOGrid51b, 8, 5, 1, 1,
          {{"住戸;間取り"},
           {"住戸数;[戸]", T::Integer},
           {"一般ｺﾝｾﾝﾄ;[ヶ/部屋]", T::Integer},
           {"ｴｱｺﾝｺﾝｾﾝﾄ;[ヶ/住戸]", T::Integer},
           {"TV端子;[ヶ/住戸]", T::Integer},
           {"TEL端子;[ヶ/住戸]", T::Integer},
           {"住戸の電気容量;Max [Ａ/住戸]"},
           {"深夜電力;[ kw ]"}});
    dropList(
        MutiMOGrid51b, G51b_Amp,
        {"0", "20A", "30A", "40A", "50A", "60A", "7KVA (全電化)", "8KVA (全電化)", "9KVA (全電化)",
         "10KVA (全電化)", "11KVA (全電化)", "12KVA (全電化)", "13KVA (全電化)", "14KVA (全電化)"});
    dropList(MutiMOGrid51b, G51b_Sinya, {"0 ", "2.4", "4.6", "5.6", "6.6", "7.6", "8.6"});
    {
        // One floor column plus three blocks of six make 19. The desk-top column sits third in
        // each block, at 3, 9 and 15, which the loop below turns into check boxes.
        std::vector<Col> c52 = {{"階"}};
        const char* uses[] = {"用途;1", "用途;2", "用途;3"};
        const char* fix[] = {"照明器具-1", "照明器具-2", "照明器具-3"};
        for (int b = 0; b < 3; ++b) {
            c52.push_back({uses[b]});
            c52.push_back({"室;数", T::Integer});
            c52.push_back({"机;上"});
            c52.push_back({"照度;[Lx]", T::Integer});
            c52.push_back({fix[b]});
            c52.push_back({"合計;台数", T::Integer});
        }
        shape(MutiMOGrid52, 19, 3, 1, 1, c52);
        for (int c : {3, 9, 15}) MutiMOGrid52.column(c).setButtonStyle(ColumnButtonStyle::CheckBox);
    }
    shape(MutiMOGrid53, 9, 3, 0, 1,
          {{"階"},
           {"ELVﾎｰﾙ･廊下･WC等"},
           {"台数;[台]", T::Integer},
           {"外廊下等 照明;(法床面積除外部分)"},
           {"台数;[台]", T::Integer},
           {"外灯 (ﾎﾟｰﾙ型)"},
           {"台数;[基]", T::Integer},
           {"庭 園 灯"},
           {"台数;[基]", T::Integer}});
    shape(MutiMOGrid54, 4, 3, 1, 1,
          {{"負荷名称"},
           {"電気容量;[ kw ]"},
           {"機器数;[台･組･1式]", T::Integer},
           {"容量計;[ kw ]", T::Float}});
    dropList(
        MutiMOGrid54, G54_KW,
        {"0.4", "0.5", "0.75", "1.0", "1.5", "2.2", "3.7", "5.5", "7.5", "11", "15", "18.5", "22"});
    // The feeder list that feedersMadeOf and proposeFeeders read and write; it has two rows and no
    // fixed column.
    shape(MutiMOGrid55, 11, 2, 0, 1,
          {{"ﾗﾝｸ", T::Integer},
           {"長さ", T::Integer},
           {"幹線名;(1φ3w負荷)"},
           {"接続盤;面数"},
           {"需要率;[%]"},
           {"負荷電流[A];(1線当たり)"},
           {"主開閉器"},
           {"幹線ｻｲｽﾞ;[mm2]", T::Integer},
           {" "},
           {" "},
           {" "}});
    shape(MutiMOGridKaho, 2, 5, 1, 1, {{"階"}, {"総合盤等;[ 面 ]", T::Integer}});
    // The three outline grids get no captions or types, only their size.
    shape(MutiMOGridGai1, 3, 5, 0, 0, {});
    shape(MutiMOGridGai2, 3, 5, 0, 0, {});
    shape(MutiMOGridGai3, 3, 5, 0, 0, {});

    // The unit column shows "人工" whole; the remark column gives up the two pixels.
    priceGrid(MutiMOGrid81, {36, 30, 160, 172, 34, 64, 46, 194});
    priceGrid(MutiMOGrid82, {36, 30, 158, 176, 34, 64, 46, 190});
    // Called once every grid above has its shape.
    applyValueLimits(*this);
}

// Returns the project's globals, page indexes, records, proposals and replacement records to those
// of a new project.
void Project::resetGlobalsAndRecords() {
    VerNo = programVersionNumber();
    ZenDenka = 0;
    KyutoBasyo = 0;
    SinyaDen = 0;
    PageRows = 30;
    PickMode = 0;
    StageFlg.fill(0);
    SettingMadeFrom.reset();
    EiseiPageIdx = KuchoPageIdx = DenkiPageIdx = UchiPageIdx = 0;
    ReservedPageIdx.fill(0);
    UchiGaiPageIdx = 0;
    ReservedPageIdx2 = 0;
    CableDanmen = kCableSections;
    rulesTankRatios();
    ChikaPumpFlg = 1;
    KyuhaiRec.reset();
    KuchoRec.reset();
    DenkiRec.reset();
    UchiPiFlag = 0;
    UchiDenFlag = 0;
    UchiMade = {};
    UchiMadeFrom = {};
    ReceivingLeft.reset();
    FeedersReplaced.clear();
    ReceivingLeftFrom = ReceivingLeftBy::Setting;
    SettingValuesInFile.reset();
    proposals.clear();
    OutlineReplaced.clear();
    outline.Panel_P1Visible = true;
    // Both use texts start at the default item of the project's use, so old and new agree until a
    // use-type cell is edited.
    const char* yoto = use() == UseJimusho ? "事務所A" : "3LDK住戸";
    FloorYotoOld = yoto;
    FloorYotoNew = yoto;
    // A new project has no outlines yet: none of an earlier project is shown as its own.
    for (GridData* g : {&MutiMOGridGai1, &MutiMOGridGai2, &MutiMOGridGai3}) {
        g->clearCells();
        g->setRowCount(5);
    }
}

// Only a value given overwrites its price; std::nullopt keeps the one held.
void Project::setBasinPrices(std::optional<int> koMasHi, std::optional<int> koJointHi) {
    if (koMasHi) KyuhaiRec.KoMasHi = *koMasHi;
    if (koJointHi) KyuhaiRec.KoJointHi = *koJointHi;
}

// Row 3's key is "MutiMOGrid55.3". Every row key begins with kFeederKeysFirst, which forgetFeeders
// relies on to find them.
std::string feederRowKey(int row) {
    return "MutiMOGrid55." + std::to_string(row);
}

namespace {

constexpr std::string_view kFeederKeysFirst = "MutiMOGrid55.";

}  // namespace

// Rebuilds the feeder list the rules last proposed over a copy of `list`, whose header row 0 is
// kept. With no proposed row count there is nothing to rebuild. atoi reads text that is not a
// number as 0, so the count is at least 2.
std::optional<GridData> feedersMadeOf(const Proposals& proposals, const GridData& list) {
    const std::string* rowsText = proposals.proposalFor(kFeederRowsKey);
    if (!rowsText) return std::nullopt;
    GridData made = list;
    made.setRowCount(std::max(2, std::atoi(rowsText->c_str())));
    for (int r = 1; r < made.rowCount(); ++r) {
        const std::string* row = proposals.proposalFor(feederRowKey(r));
        std::size_t at = 0;
        for (int c = 0; c < made.colCount(); ++c) {
            std::string_view text;
            // A row's proposal is its cells, each followed by kFeederCellEnd, which the step of
            // end + 1 reads as one character. If it were ';', "A;B;" gives "A", "B", then empty
            // cells. A row with no proposal, or cells past its end, read as empty.
            if (row && at < row->size()) {
                // find gives npos when no separator is left; the min clamps that to the text's
                // end.
                const std::size_t end = std::min(row->find(kFeederCellEnd, at), row->size());
                text = std::string_view(*row).substr(at, end - at);
                at = end + 1;
            }
            // A cell is set only when its text differs from the copy's.
            if (made.cell(c, r) != text) made.setCell(c, r, std::string(text));
        }
    }
    return made;
}

std::optional<GridData> feedersMadeOf(const Project& p) {
    return feedersMadeOf(p.proposals, p.MutiMOGrid55);
}

// The keys are gathered first and forgotten after, so the map is not changed while it is being
// walked. The map is ordered, so every key with the prefix lies in one run starting at
// lower_bound.
void forgetFeeders(Proposals& proposals) {
    std::vector<std::string> keys;
    const auto& all = proposals.all();
    for (auto it = all.lower_bound(std::string(kFeederKeysFirst));
         it != all.end() && it->first.starts_with(kFeederKeysFirst); ++it)
        keys.push_back(it->first);
    for (const std::string& key : keys) proposals.forget(key);
}

// Replaces the recorded feeder list with `made`: the row count, then one proposal per row that
// holds any text. A row left out reads back as empty in feedersMadeOf, so the list rebuilds as it
// was.
void proposeFeeders(Proposals& proposals, const GridData& made) {
    forgetFeeders(proposals);
    // An empty list holds nothing the user could have edited: it is made whole next.
    bool empty = true;
    // The scan stops at the first cell that holds text.
    for (int r = 1; r < made.rowCount() && empty; ++r)
        for (int c = 0; c < made.colCount() && empty; ++c) empty = made.cell(c, r).empty();
    if (empty) return;
    proposals.propose(kFeederRowsKey, std::to_string(made.rowCount()));
    for (int r = 1; r < made.rowCount(); ++r) {
        std::string row;
        bool any = false;
        for (int c = 0; c < made.colCount(); ++c) {
            row += made.cell(c, r);
            row += kFeederCellEnd;
            any = any || !made.cell(c, r).empty();
        }
        if (any) proposals.propose(feederRowKey(r), std::move(row));
    }
}

// Rows past the end of either list read as empty, so rows that are only added or dropped empty
// count as no edit. Row 0 is skipped, and only the current list's columns are compared. With
// nothing recorded, the list counts as unedited.
bool feedersEdited(const Project& p) {
    const std::optional<GridData> proposed = feedersMadeOf(p);
    if (!proposed) return false;
    const GridData& made = *proposed;
    const GridData& now = p.MutiMOGrid55;
    const int rows = std::max(made.rowCount(), now.rowCount());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < now.colCount(); ++c) {
            const std::string& a =
                r < made.rowCount() && c < made.colCount() ? made.cell(c, r) : std::string();
            const std::string& b = r < now.rowCount() ? now.cell(c, r) : std::string();
            if (a != b) return true;
        }
    return false;
}

// Writes the project's items in setting-values mode and returns their XXH128 hash as hex. The 64
// KiB reserve keeps the buffer from regrowing as the items are written.
std::string settingValuesDigest(const Project& p) {
    WorkImager w;
    w.settingValues = true;
    w.out.reserve(1 << 16);
    projectItems(w, p);
    Xxh128 h;
    h.update(w.out);
    return h.finishHex();
}

// An edited feeder list counts as a change on its own, before any digest is worked out. With no
// digest recorded, nothing else counts.
bool settingValuesChanged(const Project& p) {
    if (feedersEdited(p)) return true;
    const std::string* proposed = p.proposals.proposalFor(kProposedSettingValues);
    return proposed && settingValuesDigest(p) != *proposed;
}

// A column's own hint, or empty for a column floorColumn does not know. A column whose change
// reruns the setting adds that note, led by an ideographic space for offices and by two spaces for
// housing.
std::string floorGridHint(int use, int col, int row) {
    const bool office = use == UseJimusho;
    const FloorColumn* h = floorColumn(use, col);
    if (!h) return "";
    std::string text = h->hint;
    if (h->rerun)
        text += office ? "\u3000 （※ 内容変更にて、以降の自動設定が再実行されます）"
                       : "  （※ 内容変更にて、以降の自動設定が再実行されます）";
    // On the first floor row the second use of housing also explains its short item.
    if (!office && h->role == FloorColumnRole::UseType && h->use == 2 && row == 1)
        text += "\u3000『管理,集会室』は、省スペースの為の表現です。";
    return text;
}

}  // namespace ravelo
