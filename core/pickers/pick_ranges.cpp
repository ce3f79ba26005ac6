/*
 * Maps each pick mode of the mechanical and electrical catalogue dialogs to its caption, to the
 * project field its chosen item is written into, and, per grid column and building use, to the
 * catalogue code ranges offered. findMode, recordTarget and gridTarget are keyed by the same mode
 * numbers, and each mode in the two caption tables resolves to exactly one of a record string or a
 * data-store grid. A dialog calls pickLocate when shown, which positions the catalogue on the text
 * already in the target, and applyPick on OK, which writes the chosen Name there and sets PickText
 * and PickOK.
 */
#include "core/pickers/pick_ranges.h"

#include "core/model/project.h"

namespace ravelo {

namespace {

using R = TableFilter::Range;
// Short aliases keep each row of pickRangeTable on one line: rows with A match any building use,
// rows with H or O only housing or offices.
constexpr PickUse A = PickUse::Any;
constexpr PickUse H = PickUse::Housing;
constexpr PickUse O = PickUse::Offices;

// The air-conditioner models offered for office rooms: single codes 9400, 9410, ..., 9480.
std::vector<R> acCodes() {
    // Each code becomes a one-value range, giving nine ranges from 9400-9400 to 9480-9480, so
    // codes in between, such as 9405, are not offered.
    std::vector<R> r;
    for (int c = 9400; c <= 9480; c += 10) r.push_back({c, c});
    return r;
}

// One dialog caption per mode; titles keep their leading and trailing blanks, and pickTitle
// returns them as written.
struct ModeRow {
    int mode;
    const char* title;
};

// Dialog captions by mode.
const ModeRow kMechModes[] = {
    {31, " 住戸-衛生器具 "},   {32, " 共用-衛生器具 "},          {321, " 共用-衛生器具 "},
    {33, " 衛生器具(共用) "},  {331, " 洋風便器(共用) "},        {332, " 和風便器(共用) "},
    {333, " 小便器(共用) "},   {334, " 洗面器(共用) "},          {335, " 車いす用便器 "},
    {336, " 掃除流し(共用) "}, {36, " ガス給湯機・電気温水器 "}, {361, " ガス給湯機・電気温水器 "},
    {41, " 空調･換気(住戸) "}, {42, " 換気(専有部分) "},         {421, " 換気(専有部分) "},
    {422, " 換気(専有部分) "}, {43, " 換気(共用･他) "},          {431, " 換気(共用･他) "},
    {432, " 換気(共用･他) "},  {44, " 空調(専有部分) "},         {441, " 空調(専有部分) "},
    {442, " 空調(専有部分) "},
};
const ModeRow kElecModes[] = {
    {51, " 住戸電気概要 "},    {512, " 住戸電気概要-２ "}, {52, " 照明器具(一般) "},
    {521, " 照明器具(一般) "}, {522, " 照明器具(一般) "},  {53, " 照明器具(共用) "},
    {531, " 照明器具(共用) "}, {532, " 照明器具(共用) "},
};

// Linear search of one dialog's table. No mode number appears twice in a table or in both tables,
// so the flag only decides which dialog may claim the mode, and a mode asked of the other dialog
// gives nullptr.
const ModeRow* findMode(int mode, bool electrical) {
    if (electrical) {
        for (const ModeRow& m : kElecModes)
            if (m.mode == mode) return &m;
    } else {
        for (const ModeRow& m : kMechModes)
            if (m.mode == mode) return &m;
    }
    return nullptr;
}

// The record string a transfer-edit mode reads and writes; nullptr for grid modes.
std::string* recordTarget(Project& p, int mode, bool electrical) {
    if (electrical) {
        switch (mode) {
            case 521:
                return &p.DenkiRec.LightS1;
            case 522:
                return &p.DenkiRec.LightS2;
            case 531:
                return &p.DenkiRec.LightSK1;
            case 532:
                return &p.DenkiRec.LightSK2;
            default:
                return nullptr;
        }
    }
    switch (mode) {
        case 331:
        case 332:
        case 333:
        case 334:
        case 335:
        case 336:
            // Modes 331 to 336 index KiguText at 1 to 6, so 333 writes KiguText[3]; no mode
            // reaches index 0.
            return &p.KyuhaiRec.KiguText[static_cast<std::size_t>(mode - 330)];
        case 361:
            return &p.KyuhaiRec.KyutoText;
        case 421:
            // FanText and ACText are likewise indexed 1 and 2 by the mode's last digit (421, 422,
            // 441, 442).
            return &p.KuchoRec.FanText[1];
        case 422:
            return &p.KuchoRec.FanText[2];
        case 431:
            return &p.KuchoRec.WCFanText;
        case 432:
            return &p.KuchoRec.SonotaText;
        case 441:
            return &p.KuchoRec.ACText[1];
        case 442:
            return &p.KuchoRec.ACText[2];
        default:
            return nullptr;
    }
}

// The hidden data-store grid a grid mode writes into; nullptr for edit modes.
GridData* gridTarget(Project& p, int mode, bool electrical) {
    // A grid mode names a whole grid; applyPick picks the cell from PickCol and PickRow.
    if (electrical) {
        switch (mode) {
            case 51:
                return &p.MutiMOGrid51;
            case 512:
                return &p.MutiMOGrid51b;
            case 52:
                return &p.MutiMOGrid52;
            case 53:
                return &p.MutiMOGrid53;
            default:
                return nullptr;
        }
    }
    switch (mode) {
        case 31:
            return &p.MutiMOGrid31;
        case 32:
            return &p.MutiMOGrid32;
        case 321:
            return &p.MutiMOGrid32b;
        case 33:
            return &p.MutiMOGrid33;
        case 36:
            return &p.MutiMOGrid36;
        case 41:
            return &p.MutiMOGrid41;
        case 42:
            return &p.MutiMOGrid42;
        case 43:
            return &p.MutiMOGrid43;
        case 44:
            return &p.MutiMOGrid44;
        default:
            return nullptr;
    }
}

// The first `n` characters (UTF-8) of a text.
std::string firstChars(const std::string& s, int n) {
    // Counts characters by stepping over a lead byte and then every continuation byte (10xxxxxx).
    // For "9032 24号" and n = 4 the result is "9032"; a three-byte character counts as one, so all
    // its bytes are kept together. A shorter text is returned whole, and n of zero or less gives
    // an empty string.
    std::size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --n;
    }
    return s.substr(0, i);
}

}  // namespace

const std::vector<PickRangeRow>& pickRangeTable() {
    // Built once, on the first call, and searched front to back. A mode and column may hold two
    // rows that differ only by use (36 column 2, 361, 53 column 3, 532); transfer-edit modes use
    // column 0.
    static const std::vector<PickRangeRow> table = {
        {31, 2, A, {{7100, 7199}}, "住戸便器"},
        {31, 3, A, {{7400, 7499}}, "洗濯水栓"},
        {31, 4, A, {{7200, 7299}}, "洗面器"},
        {31, 5, A, {{7300, 7399}}, "台所水栓"},
        {31, 6, A, {{7500, 7599}}, "ﾕﾆｯﾄﾊﾞｽ水栓"},
        {31, 7, A, {{7600, 7699}}, "防水洗濯パン"},
        {31, 8, A, {{8200, 8205}}, "スロップシンク"},
        {31, 9, A, {{8210, 8215}}, "その他 １"},
        {31, 10, A, {{8220, 8225}}, "その他 ２"},
        {321, 1, A, {{8100, 8199}}, "散水栓"},
        {33, 1, A, {{8500, 8599}}, "洋風便器"},
        {331, 0, A, {{8500, 8599}}, "洋風便器"},
        {33, 4, A, {{8600, 8699}}, "和風便器"},
        {332, 0, A, {{8600, 8699}}, "和風便器"},
        {33, 7, A, {{8700, 8799}}, "小便器"},
        {333, 0, A, {{8700, 8799}}, "小便器"},
        {33, 9, A, {{8800, 8899}}, "洗面器"},
        {334, 0, A, {{8800, 8899}}, "洗面器"},
        {33, 12, A, {{8900, 8999}}, "車ｲｽ用便器"},
        {335, 0, A, {{8900, 8999}}, "車いす用便器"},
        {33, 14, A, {{8000, 8099}}, "掃除流し"},
        {336, 0, A, {{8000, 8099}}, "掃除流し"},
        {33, 16, A, {{8100, 8199}}, "散水栓"},
        {36, 2, H, {{9000, 9051}}, "給湯機"},
        {36, 2, O, {{9050, 9069}}, "給湯機"},
        {361, 0, H, {{9000, 9049}}, "給湯機"},
        {361, 0, O, {{9050, 9069}}, "給湯機"},
        {41, 2, A, {{9100, 9119}}, "住戸換気設備"},
        {41, 3, A, {{9120, 9129}}, "24時間換気ﾌｧﾝ"},
        {41, 4, A, {{9200, 9299}}, "ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ"},
        {41, 5, A, {{9300, 9399}}, "居間ｴｱｺﾝ"},
        {41, 7, A, {{9300, 9399}}, "他室ｴｱｺﾝ"},
        {42, 4, A, {{9800, 9899}}, "(用途-1) ﾌｧﾝ機種"},
        {42, 9, A, {{9800, 9899}}, "(用途-2) ﾌｧﾝ機種"},
        {42, 14, A, {{9800, 9899}}, "(用途-3) ﾌｧﾝ機種"},
        {421, 0, A, {{9800, 9899}}, "(用途-1) ﾌｧﾝ機種"},
        {422, 0, A, {{9800, 9899}}, "(用途-2) ﾌｧﾝ機種"},
        {43, 4, A, {{9830, 9849}}, "便所ファン"},
        {431, 0, A, {{9830, 9849}}, "便所ファン"},
        {43, 6, A, {{9830, 9899}}, "その他換気-1"},
        {43, 8, A, {{9830, 9899}}, "その他換気-2"},
        {432, 0, A, {{9830, 9899}}, "その他換気-1"},
        {44, 4, A, acCodes(), "(用途-1) ｴｱｺﾝ機種"},
        {44, 9, A, acCodes(), "(用途-2) ｴｱｺﾝ機種"},
        {44, 14, A, acCodes(), "(用途-3) ｴｱｺﾝ機種"},
        {441, 0, A, acCodes(), "(用途-1) ｴｱｺﾝ機種"},
        {442, 0, A, acCodes(), "(用途-2) ｴｱｺﾝ機種"},
        {51, 2, A, {{1100, 1199}}, "居間 照明"},
        {51, 3, A, {{1200, 1299}}, "食堂 照明"},
        {51, 4, A, {{1300, 1399}}, "洋室 照明"},
        {51, 5, A, {{1400, 1499}}, "和室 照明"},
        {51, 7, A, {{1500, 1579}}, "台所 照明"},
        {51, 8, A, {{1600, 1699}}, "玄関 照明"},
        {51, 9, A, {{1700, 1799}}, "廊下･便所･洗面"},
        {52, 5, A, {{2000, 2099}}, "照明器具 -1"},
        {52, 11, A, {{2000, 2099}}, "照明器具 -2"},
        {52, 17, A, {{2000, 2099}}, "照明器具 -3"},
        {521, 0, A, {{2000, 2099}}, "照明器具 -1"},
        {522, 0, A, {{2000, 2099}}, "照明器具 -2"},
        {53, 1, A, {{2100, 2199}}, "廊下･ﾎｰﾙ等 照明"},
        {531, 0, A, {{2100, 2199}}, "廊下･ﾎｰﾙ等 照明"},
        {53, 3, H, {{2200, 2299}}, "法床除外部 照明"},
        {53, 3, O, {{2000, 2029}}, "機械室等 照明"},
        {532, 0, H, {{2200, 2299}}, "法床除外部 照明"},
        {532, 0, O, {{2000, 2029}}, "機械室等 照明"},
        {53, 5, A, {{2300, 2399}}, "外灯 (ﾎﾟｰﾙ灯)"},
        {53, 7, A, {{2400, 2499}}, "外灯 (庭園灯)"},
    };
    return table;
}

const PickRangeRow* findPickRange(int mode, int col, PickUse use) {
    for (const PickRangeRow& r : pickRangeTable()) {
        // The first matching row wins: findPickRange(36, 2, Any) returns the Housing row 9000-9051
        // because it is listed before the Offices one, while Offices skips that row and returns
        // 9050-9069.
        if (r.mode != mode || r.col != col) continue;
        if (r.use == PickUse::Any || use == PickUse::Any || r.use == use) return &r;
    }
    return nullptr;
}

TableFilter pickFilter(const PickRangeRow& row) {
    return TableFilter::ranges("Code", row.ranges);
}

bool pickOffers(const PickRangeRow& row, std::string_view text) {
    // An empty cell or a single blank counts as no item and is always allowed. Otherwise the first
    // four bytes must be ASCII digits, so "9032 24号" gives code 9032 while "903" or "90a2 x" is
    // refused; the code is then tested against each range inclusively.
    if (text.empty() || text == " ") return true;
    if (text.size() < 4) return false;
    int code = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        code = code * 10 + (text[i] - '0');
    }
    for (const TableFilter::Range& r : row.ranges)
        if (code >= r.low && code <= r.high) return true;
    // The toilet-fan rule (the grid of the toilets and its transfer edit) writes a fan the
    // dialog does not offer for flows beyond the ceiling fans' bands.
    struct RuleItem {
        int mode, col, code;
    };
    // Extra codes allowed beyond the ranges, each for one column: mode 43 column 4 and mode 431's
    // transfer edit also take 9613, which lies outside their 9830-9849 range.
    static constexpr RuleItem kRuleItems[] = {{43, 4, 9613}, {431, 0, 9613}};
    for (const RuleItem& item : kRuleItems)
        if (row.mode == item.mode && row.col == item.col && code == item.code) return true;
    return false;
}

const GridData* pickTargetGrid(const Project& p, int mode, bool electrical) {
    // The helpers only take an address in the project; returning it as a pointer to const keeps
    // callers from writing through it.
    return gridTarget(const_cast<Project&>(p), mode, electrical);
}

const std::string* pickTargetText(const Project& p, int mode, bool electrical) {
    return recordTarget(const_cast<Project&>(p), mode, electrical);
}

bool isElectricalPickMode(int mode) {
    return findMode(mode, true) != nullptr;
}

bool pickModeKnown(int mode, bool electrical) {
    return findMode(mode, electrical) != nullptr;
}

std::string pickTitle(int mode, bool electrical) {
    const ModeRow* m = findMode(mode, electrical);
    return m ? m->title : std::string();
}

std::string pickLocateSource(const Project& p, int mode, bool electrical) {
    // Transfer-edit modes read their record string; grid modes, and modes the dialog does not
    // know, fall back to PickText.
    if (const std::string* s = recordTarget(const_cast<Project&>(p), mode, electrical)) return *s;
    return p.PickText;
}

void pickLocate(Project& p, Table& catalogue, bool electrical) {
    const std::string source = pickLocateSource(p, p.PickMode, electrical);
    // PickCode holds the four-character key only while locating and is cleared on both exits, so
    // it is empty after every call. An inactive catalogue is left where it is.
    p.PickCode = firstChars(source, 4);
    if (!catalogue.active()) {
        p.PickCode.clear();
        return;
    }
    // Short-circuit order: locate is not tried for an empty or single-blank source, and a failed
    // partial match on Name falls back to the first item as well.
    if (source.empty() || source == " " ||
        !catalogue.locate("Name", Value::text(p.PickCode), /*partialKey=*/true))
        catalogue.first();
    p.PickCode.clear();
}

bool applyPick(Project& p, int mode, bool electrical, const std::string& name) {
    // An unknown mode returns before anything is touched, PickOK included. A record target takes
    // precedence; only modes without one write the grid cell, given column first, then row.
    // PickText receives the name in both cases.
    if (!pickModeKnown(mode, electrical)) return false;
    p.PickOK = 1;
    if (std::string* s = recordTarget(p, mode, electrical))
        *s = name;
    else if (GridData* g = gridTarget(p, mode, electrical))
        g->setCell(p.PickCol, p.PickRow, name);
    p.PickText = name;
    return true;
}

}  // namespace ravelo
