/*
 * Reads the rows of a breakdown table's view into BreakdownLine values and builds two output
 * models from them: a PrintPagination that cuts the rows into pages of 30, and an ExportSheet that
 * lists the spreadsheet cells and works out the frame edge of any cell. Both outputs take a row's
 * shown quantity from shownQuantity and its amount from lineAmount (rowAmount), so the two agree.
 * Number texts come from groupedFigure and the masks. PrintPagination keeps the lines and the
 * discipline and converts only the rows of the page asked for. Export cells carry a numeric value
 * only when the figure fits in 15 significant digits.
 */
#include "core/breakdown/pagination.h"

#include <algorithm>

#include "core/breakdown/print_masks.h"
#include "core/breakdown/quantity.h"
#include "core/breakdown/retotal.h"
#include "core/model/project.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/tables/table.h"

namespace ravelo {

namespace {

std::optional<std::int32_t> intOf(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toInteger();
}

std::optional<Currency> currencyOf(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toCurrency();
}

// An index outside the row, negative ones included, reads as one shared default Value, so a
// missing column gives empty fields instead of an out-of-bounds read. The static lets the returned
// reference outlive the call.
const Value& at(const std::vector<Value>& row, int index) {
    static const Value kEmpty;
    return index < 0 || index >= static_cast<int>(row.size())
               ? kEmpty
               : row[static_cast<std::size_t>(index)];
}

// Only indexes 0 to 2 pick a text; any other value of the structure choice gives an empty string.
std::string structureText(int index) {
    static const char* const kItems[] = {"RC", "SRC", "Ｓ"};
    return index >= 0 && index < 3 ? kItems[index] : std::string();
}

// The dwelling count caption as an integer; a grouped caption ("1,234") reads without its
// separators, anything else that is not a number reads as 0.
std::int32_t dwellingCount(const std::string& caption) {
    std::string plain;
    for (char c : caption)
        if (c != ',') plain += c;
    return strictIntDef(plain, 0);
}

// The leading decimal digits after leading blanks; no digit gives 0.
std::int64_t leadingDigits(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::int64_t v = 0;
    // The loop stops at the first non-digit, so " 3500.75" gives 3500 and its decimals are
    // dropped.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (v > (INT64_MAX - 9) / 10) break;  // far beyond any area; stop rather than wrap
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// The significant digits a spreadsheet number keeps.
constexpr int kSpreadsheetDigits = 15;

// The significant digits of a plain decimal text ("-1200.5" has 5).
int significantDigits(const std::string& decimal) {
    std::string digits;
    for (char c : decimal)
        if (c >= '0' && c <= '9') digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    // Leading and trailing zeros do not count, and the sign and point are dropped: "0.0500" keeps
    // the digits "00500", first 2 and last 2, so it has 1 significant digit.
    return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

}  // namespace

// Looks up the nine field indexes once, then reads every row of the view from 0 to recordCount. An
// inactive table gives an empty list.
std::vector<BreakdownLine> readBreakdownView(Table& t) {
    std::vector<BreakdownLine> out;
    if (!t.active()) return out;
    const int cCode = t.fieldIndex("code"), cKno = t.fieldIndex("kno"), cMei = t.fieldIndex("mei"),
              cSiyo = t.fieldIndex("siyo"), cTai = t.fieldIndex("tai"), cSu = t.fieldIndex("su"),
              cTan = t.fieldIndex("tan"), cKin = t.fieldIndex("kin"), cBiko = t.fieldIndex("biko");
    const auto rows = t.viewRows(0, t.recordCount());
    out.reserve(rows.size());
    for (const auto& r : rows) {
        BreakdownLine l;
        l.code = intOf(at(r, cCode));
        l.kno = intOf(at(r, cKno));
        l.mei = at(r, cMei).toString();
        l.siyo = at(r, cSiyo).toString();
        l.tai = at(r, cTai).toString();
        l.su = currencyOf(at(r, cSu));
        l.tan = currencyOf(at(r, cTan));
        l.kin = currencyOf(at(r, cKin));
        l.biko = at(r, cBiko).toString();
        out.push_back(std::move(l));
    }
    return out;
}

std::optional<Discipline> disciplineOfPrtMode(int prtMode) {
    if (prtMode == 1 || prtMode == 2) return Discipline::Mechanical;
    if (prtMode == 3 || prtMode == 4) return Discipline::Electrical;
    return std::nullopt;
}

// ---- print ----------------------------------------------------------------------------------

// The quantity column holds the widest quantity the breakdown page takes ("-999.9999") whole; the
// remarks give it the room.
const std::array<PrintColumn, 7> kPrintColumns = {{
    {"LRItemNo", 26, "", PrintAlign::Center, PrintFont::Gothic},
    {"LRItemMei", 170, "名    称", PrintAlign::Left, PrintFont::Mincho},
    {"LRItemSiyo", 180, "仕    様", PrintAlign::Left, PrintFont::Mincho},
    {"LRItemTai", 32, "単位", PrintAlign::Center, PrintFont::Gothic},
    {"LRItemSu", 64, "数 量", PrintAlign::Right, PrintFont::Mincho},
    {"LRItemKin", 100, "金  額", PrintAlign::Right, PrintFont::Mincho},
    {"LRItemBiko", 158, "備  考", PrintAlign::Left, PrintFont::Mincho},
}};

PrintPagination::PrintPagination(PrintHeader header, std::vector<BreakdownLine> lines, Discipline d)
    : header_(std::move(header)), lines_(std::move(lines)), discipline_(d) {}

int PrintPagination::pageCount() const {
    // Rounds up: 61 rows give (61 + 29) / 30 = 3 pages. 0 rows give 0, which is raised to 1 so an
    // empty view still prints its blank form.
    const int pages = (recordCount() + kPrintRowsPerPage - 1) / kPrintRowsPerPage;
    return pages < 1 ? 1 : pages;
}

PrintPage PrintPagination::page(int number) const {
    PrintPage pg;
    // Slots past the end of the lines keep a default PrintRow (rulesOnly true). Only this page's
    // rows are converted, using the pagination's discipline.
    pg.number = fillPageSlots(pg.rows, number, lines_,
                              [this](const BreakdownLine& l) { return printRow(l, discipline_); });
    return pg;
}

std::optional<Currency> lineAmount(const BreakdownLine& l, Discipline d) {
    // The stored amount kin is not read here; the amount is worked out from kno, su and tan by
    // rowAmount.
    return rowAmount(d, l.kno, l.su, l.tan);
}

PrintRow printRow(const BreakdownLine& l, Discipline d) {
    // A figure as the page shows it; nothing for zero.
    auto figure = [](const std::optional<Currency>& v) {
        // An absent value and a zero value both leave the cell empty.
        return !v || *v == Currency() ? std::string() : groupedFigure(*v);
    };
    PrintRow r;
    r.rulesOnly = false;
    r.cells[pcNo] = "  ";
    r.cells[pcMei] = l.mei;
    r.cells[pcSiyo] = l.siyo;
    r.cells[pcTai] = l.tai;
    // shownQuantity leaves this cell empty on group and grand totals, and for the 1 of a row
    // without a unit.
    r.cells[pcSu] = figure(shownQuantity(d, l.kno, l.tai, l.su));
    r.cells[pcKin] = figure(lineAmount(l, d));
    r.cells[pcBiko] = l.biko;
    return r;
}

PrintHeader printHeader(const Project& p, Discipline d) {
    const OutlineValues& o = p.outline;
    PrintHeader h;
    h.bukn = "件 名： " + o.Et_Bkn;
    h.pe = d == Discipline::Mechanical ? "機械設備工事" : "電気設備工事";
    // The area text is parsed strictly, and a text that does not parse reads as 0.0: "3500" gives
    // "3,500.00", a non-number gives ".00".
    h.men = "延べ面積 :  " + maskGroupedFixed(strictFloatDef(o.Et_HoMen, 0.0L), 2) + " [㎡]";
    h.kai = structureText(o.CmB_SRC) + " " + o.Et_Ukai + "/" + o.Et_Gkai;
    // The dwelling line is shown only for residential use with a count of at least 1. "1,234"
    // counts; "abc" reads as 0, so the line is dropped.
    if (o.CmB_yoto == UseJutaku && dwellingCount(o.Label_ko) >= 1)
        h.ko = "住戸数 :  " + o.Label_ko + " [戸]";
    return h;
}

PrintPagination makePrintPagination(const Project& p, Table& breakdown, Discipline d) {
    return PrintPagination(printHeader(p, d), readBreakdownView(breakdown), d);
}

// ---- export ---------------------------------------------------------------------------------

std::string exportHeaderLine(const Project& p) {
    const OutlineValues& o = p.outline;
    std::string s = "延べ面積: ";
    // Only the leading whole digits of the area are used, so " 3500.75" shows as "3,500.00" here,
    // while the print header rounds the parsed value instead.
    s += maskGroupedFixed(static_cast<long double>(leadingDigits(o.Et_HoMen)), 2);
    s += "[m2]    ";
    s += structureText(o.CmB_SRC);
    s += " " + o.Et_Ukai + "/" + o.Et_Gkai + "    ";
    // Unlike printHeader, the dwelling caption is written for residential use whatever its count.
    if (o.CmB_yoto == UseJutaku) s += "住戸数: " + o.Label_ko + "[戸]";
    return s;
}

ExportSheet exportSheet(const Project& p, Discipline d, const std::vector<BreakdownLine>& lines) {
    const bool mech = d == Discipline::Mechanical;
    ExportSheet s;
    s.sheetName = mech ? "機械設備" : "電気設備";
    s.fileName = mech ? "Uchiwake_K.xlsx" : "Uchiwake_E.xlsx";
    s.columnWidths = {5, 28, 23, 4, 8, 13, 24};
    s.recordCount = static_cast<int>(lines.size());
    // lastRow is 1-based. Data rows occupy 1-based rows 4 to N + 3, so the frame runs ten rows
    // past the data: with N = 5 the frame is A3:G18.
    s.lastRow = s.recordCount + 13;

    // Empty texts write no cell, so the cell list holds only non-empty cells and find returns
    // nullptr for the rest.
    auto put = [&s](int row, int col, std::string text,
                    std::optional<double> number = std::nullopt) {
        if (text.empty()) return;
        s.cells.push_back({row, col, std::move(text), number});
    };
    put(0, 2, mech ? "給排水･空調 設備工事" : "電気設備工事");
    put(1, 0, "件名: " + p.outline.Et_Bkn);
    put(1, 3, exportHeaderLine(p));
    static const char* const kCaptions[] = {"code", "名  称", "仕  様", "単位",
                                            "数量", "金額",   "備  考"};
    // The captions go in 0-based row 2, which is frameFirstRow (1-based row 3), the top row of the
    // frame.
    for (int c = 0; c < 7; ++c) put(2, c, kCaptions[c]);

    // decimals is the number of characters after the point in the exact text, 0 when there is no
    // point. The grouped text is the fallback for figures too long to store as a number.
    auto numberCell = [&s](int row, int col, const std::optional<Currency>& v) {
        if (!v) return;
        // A figure too long for a spreadsheet number is written as the page shows it, whole.
        const std::string exact = v->toString();
        const std::size_t point = exact.find('.');
        ExportCell c{row,
                     col,
                     groupedFigure(*v),
                     std::nullopt,
                     true,
                     point == std::string::npos ? 0 : static_cast<int>(exact.size() - point - 1)};
        // A figure like 123456789012.3456 has 16 significant digits, so it stays as the text
        // "123,456,789,012.3456" with no number. Shorter figures get general-format text and a
        // double value.
        if (significantDigits(exact) <= kSpreadsheetDigits) {
            c.text = formatGeneral(v->toLongDouble());
            c.number = v->toDouble();
        }
        s.cells.push_back(std::move(c));
    };
    // Data starts on 0-based row 3, right under the captions.
    int row = 3;
    for (const BreakdownLine& l : lines) {
        // A code that is absent or 0 writes no cell.
        if (l.code && *l.code != 0)
            put(row, 0, std::to_string(*l.code), static_cast<double>(*l.code));
        put(row, 1, l.mei);
        put(row, 2, l.siyo);
        put(row, 3, l.tai);
        numberCell(row, 4, shownQuantity(d, l.kno, l.tai, l.su));
        numberCell(row, 5, lineAmount(l, d));
        put(row, 6, l.biko);
        ++row;
    }
    return s;
}

CellEdges ExportSheet::edges(int row, int col) const {
    CellEdges e;
    // row is 1-based here while ExportCell rows are 0-based, so a cell's edges are looked up at
    // row + 1. Row 3 gets a medium top and a thin bottom, row 4 a thin top, lastRow a medium
    // bottom, and every other row hairlines.
    if (row < frameFirstRow || row > lastRow || col < 0 || col > 6) return e;
    e.top = row == frameFirstRow       ? EdgeLine::Medium
            : row == frameFirstRow + 1 ? EdgeLine::Thin
                                       : EdgeLine::Hair;
    e.bottom = row == lastRow         ? EdgeLine::Medium
               : row == frameFirstRow ? EdgeLine::Thin
                                      : EdgeLine::Hair;
    e.left = col == 0 ? EdgeLine::Medium : EdgeLine::Thin;
    e.right = col == 6 ? EdgeLine::Medium : EdgeLine::Thin;
    return e;
}

const ExportCell* ExportSheet::find(int row, int col) const {
    // Linear search that returns the first cell at that position.
    for (const ExportCell& c : cells)
        if (c.row == row && c.col == col) return &c;
    return nullptr;
}

}  // namespace ravelo
