#pragma once
// The large-item view of the two breakdown tables and their re-totals: the filters that keep the
// title, section-total, group-total and grand-total rows, the walks that recompute the group and
// grand totals, and the re-total that runs when an edited breakdown row is stored (the labour
// row at or below it is priced again, then the totals are recomputed).
//
// Arithmetic: the walks add su x tan exactly, each product rounded to the currency's four
// decimals as the row's kin is, so a total is the currency figure its rows add up to; a re-priced
// labour amount is Ceil(price x man-days) rounded to thousands (halves to even), at least 1,000,
// both taken on the settled value as the engines take them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/engines/uchi_frame.h"  // Discipline
#include "core/tables/table.h"

namespace ravelo {

class Project;
class TDM1;
class UserInterface;

// ---- large-item view ------------------------------------------------------------------------
// The kno values of the large items, in the order of the view's definition (16 mechanical, 20
// electrical; 6237, 6347, 6357, 6407 and 6437 select nothing any engine writes).
const std::vector<std::int32_t>& largeItemKnos(Discipline d);
// A typed filter on kno keeping exactly those rows; a row whose kno is empty never passes.
TableFilter largeItemFilter(Discipline d);
// DSetUchiPi for the mechanical, DSetUchiDen for the electrical breakdown.
Table& breakdownTable(TDM1& dm, Discipline d);

// Total-row markers.
constexpr int kSumKnoP1 = 3907;  // first mechanical group total
constexpr int kSumKnoP2 = 4907;  // second mechanical group total
constexpr int kSumKnoP3 = 4909;  // mechanical grand total
constexpr int kSumKnoE = 6997;   // electrical grand total

// The amount of one breakdown row as the walks below count it, and so as the page, the print-out
// and the workbook show it: a group or grand total row (kSumKnoP1, kSumKnoP2 and kSumKnoP3 of the
// mechanical breakdown, kSumKnoE of the electrical one) holds its sum in tan; every other row
// counts su x tan, the exact product rounded to four decimals (an empty quantity counts 0). Empty
// when tan is empty, or when the product does not fit an amount (no stored row comes to that).
std::optional<Currency> rowAmount(Discipline d, std::optional<std::int32_t> kno,
                                  std::optional<Currency> su, std::optional<Currency> tan);
// Whether kno is a total row that the walks write rather than count.
bool isWrittenTotal(Discipline d, std::int32_t kno);

// The labour unit prices from the discipline's price grid (MutiMOGrid81: 660 -> NinTan660,
// 662 -> NinTan662; MutiMOGrid82: 6618 -> NinTan6618, 6619 -> NinTan6619): rows 1 to the last,
// column 0 the code and column 5 the price, both read as their leading digits after leading
// blanks (no digit: 0). A later row overrides an earlier one; a code with no row keeps its price.
void readLabourPrices(Project& p, Discipline d);

// What showing a breakdown tab does before the page's own steps: the labour prices, the
// large-item filter switched on (the first row of the view becomes current), the markers, and
// the walk of the table. The page then shows its inner first page and asks its question.
void showLargeItems(Project& p, TDM1& dm, Discipline d);

// ---- the walks --------------------------------------------------------------------------------
// Mechanical: rows through the filter in order; a SumKnoP1 or SumKnoP2 row gets the running sum
// in tan and kin (the running sum then goes into the grand sum and restarts), a SumKnoP3 row the
// grand sum; every other row adds su x tan to the running sum. Only total rows are written.
// A row being edited or inserted is stored first. Every total is worked out before any is
// written: one that does not fit an amount throws CurrencyOverflow with nothing written or
// stored. Controls are disabled during the walk and the current row is restored afterwards. An
// inactive or empty table is left alone.
void ReSumUchiPi(Project& p, Table& breakdown);
// Electrical: the first SumKnoE row gets the sum of su x tan of the rows above it; the walk
// stops there.
void ReSumUchiDen(Project& p, Table& breakdown);
void ReSumUchiPi(Project& p, TDM1& dm);
void ReSumUchiDen(Project& p, TDM1& dm);

// ---- re-total after an edit -------------------------------------------------------------------
// The amount of a re-priced labour row: Ceil(price x man-days) of the extended product settled
// to millionths, divided by 1000 and rounded to a whole number (halves to even), times 1000, at
// least 1000 (the engines' labour rule). Throws std::overflow_error when the amount leaves the
// currency range.
std::int64_t labourAmount(std::int64_t price, double manDays);

// Runs inside the post of an edited row (state Edit or Insert, kin and nin already recomputed;
// `oldNin` is the row's nin before). Starting at the edited row and going forward through the
// filter, the first labour row (681, 662, 660 | 6622, 6618) is priced again with its man-days
// plus the edited row's change of nin (the edited row itself keeps su x tan as its amount).
// Then the walk of the table, counting the labour row's new amount. All of it is worked out from
// the rows as they stand (the edited row from its edit buffer) before anything is stored: when
// the labour amount or a total does not fit, the edit is refused whole (std::overflow_error; the
// edited or new row is dropped and every row stays as it was). Otherwise the edited row is
// stored, then the labour row and the totals are written, and the edited row is current again
// at the end (a new row too). Controls stay disabled throughout.
void ReCalcUchiPi(Project& p, Table& breakdown, double oldNin);
void ReCalcUchiDen(Project& p, Table& breakdown, double oldNin);
// The same on the data module's tables, with the data module's OldNin.
void ReCalcUchiPi(Project& p, TDM1& dm);
void ReCalcUchiDen(Project& p, TDM1& dm);

// Why the row `viewRow` of the breakdown's view (counted from 0, as the page shows it) cannot take
// `value` as its quantity or its unit amount, in the words of a tip, worked out from the rows as
// they stand (a row being edited from its edit buffer) as the re-total after its edit would: its
// amount (su x tan) does not fit an amount, "この行の金額 (数量 × 単価) が桁あふれします", or a
// total the re-total would write does not, "合計の金額が桁あふれします" (a re-priced labour amount
// that does not fit says so). Empty when it can, and for a row that is not there.
enum class RowFigure { Quantity, UnitAmount };
std::string rowFigureRefusal(const Project& p, Table& breakdown, Discipline d, int viewRow,
                             RowFigure figure, Currency value);

// Hooks the two re-totals into the data module (TDM1::ReCalcUchiPi / ReCalcUchiDen), each on its
// own table. The project and the data module must outlive the hooks; installing again replaces
// them.
void installReTotals(Project& p, TDM1& dm);

// The first line of the message of an edit (a changed or deleted row) of a breakdown that could not
// be stored or re-totalled, as a run says which breakdown it could not make:
// "機械設備の内訳を修正できませんでした。\n"; the reason follows it.
std::string breakdownEditFailedText(Discipline d);

// ---- the out-of-date question of the breakdown page ------------------------------------------
// The page keeps one of these for its lifetime. The question for a discipline is asked only
// after the page's first paint, and only while its breakdown does not read what it was generated
// from (breakdownUpToDate) or, with no record of that, while the discipline's flag (UchiPiFlag |
// UchiDenFlag) is 0. It is asked once until an input changes again: the flag becomes 3 before the
// question is shown and stays 3 whatever the answer, and the breakdown is found out of date. A
// breakdown that reads what it was generated from is current, and nothing is asked.
class RegenerateQuestion {
  public:
    RegenerateQuestion(Project& p, TDM1& dm) : p_(p), dm_(dm) {}

    // 0 from the page's creation until its first paint, 2 from then on.
    int PaintFlg = 0;

    // The page's creation (FormCreate).
    void created() { PaintFlg = 0; }
    // Every paint: PaintFlg := 2, then the disciplines whose question the paint asks, in order,
    // for the active page of the page control: 0 or 1 mechanical, 2 electrical, 3 (the outline
    // page) mechanical then electrical, anything else none. Ask each with AskRegenerate (the
    // flags decide whether a question is shown).
    std::vector<Discipline> painted(int activePageIndex);
    // The question (AskRegenerate): nothing when PaintFlg is not 2, when the breakdown reads what
    // it was generated from (its flag := 3 then), or when it was asked about since the last input
    // change (the flag is 3 and it was found out of date); otherwise the flag := 3, the breakdown
    // is found out of date, and the question is asked with Yes and No. True when the answer is
    // Yes: the caller then runs the discipline's generation.
    bool AskRegenerate(Discipline d, UserInterface& ui);

    static const std::string& questionText(Discipline d);

  private:
    Project& p_;
    TDM1& dm_;
};

}  // namespace ravelo
