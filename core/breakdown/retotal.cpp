#include "core/breakdown/retotal.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/model/project.h"
#include "core/projectfile/breakdown_reads.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace {

const std::vector<std::int32_t> kMechanicalKnos = {2000, 2207, 2307, 2407, 2507, 2707, 2807, 2907,
                                                   3107, 3207, 3907, 4000, 4107, 4207, 4907, 4909};
const std::vector<std::int32_t> kElectricalKnos = {6200, 6217, 6227, 6237, 6247, 6267, 6277,
                                                   6287, 6307, 6327, 6337, 6347, 6357, 6377,
                                                   6397, 6407, 6417, 6437, 6447, 6997};

// The leading decimal digits of a cell after leading blanks; no digit gives 0. Saturates.
std::int32_t cellDigits(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > INT32_MAX) return INT32_MAX;
    }
    return static_cast<std::int32_t>(v);
}

// A marker of 0 (no breakdown tab shown yet) names no row: an empty kno reads as 0 and must not
// be taken for a total row.
bool isMarker(std::int32_t kno, int marker) {
    return marker != 0 && kno == marker;
}

// Disables the table's controls while it lives, and returns to the row it is told to remember.
class WalkGuard {
  public:
    explicit WalkGuard(Table& t) : t_(t) { t_.disableControls(); }
    ~WalkGuard() {
        try {
            if (mark_) t_.gotoBookmark(*mark_);
        } catch (...) {
            // the position cannot be restored; the table stays usable where it is
        }
        t_.enableControls();
    }
    // The current row, if there is a stored one.
    void rememberCurrent() {
        if (t_.state() == TableState::Insert || t_.isEmpty()) return;
        try {
            mark_ = t_.bookmark();
        } catch (const TableError&) {
            // no current row: nothing to return to
        }
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

  private:
    Table& t_;
    std::optional<Table::Bookmark> mark_;
};

// The labour price of a code in a table, or nothing when the code is not a labour code. The codes
// are tested in the order 681, 662, 660 | 6622, 6618.
std::optional<std::int64_t> labourPrice(const Project& p, Discipline d, std::int32_t code) {
    if (d == Discipline::Mechanical) {
        if (code == 681) return p.NinTan660;
        if (code == 662) return p.NinTan662;
        if (code == 660) return p.NinTan660;
    } else {
        if (code == 6622) return p.NinTan6619;
        if (code == 6618) return p.NinTan6618;
    }
    return std::nullopt;
}

// The fields a re-total reads, in the order they are asked of the table.
enum Col { cKno, cCode, cSu, cTan, cBu, cNin };

// A re-total worked out in full from the rows as they stand before any of it is written: the
// labour row priced again (if any) and the value of every total row, each known to fit.
struct Plan {
    Table::StoredView view;
    int labourRow = -1;  // index in view.rows
    Currency labourTan;  // its new tan and kin
    double labourManDays = 0.0;
    std::vector<std::pair<int, Currency>> totals;  // index in view.rows, the sum to write
};

// An exact sum of amounts in ten-thousandths, wide enough that no table of rows can overflow it
// before the total is checked against the currency range.
using AmountSum = __int128;

// su x tan of a row as the walk adds it: the exact product rounded to the currency's four
// decimals (halves to even), the amount the row's kin holds (empty values read 0).
AmountSum amountOf(const std::vector<Value>& row) {
    return productRaw(row[cSu].toCurrency(), row[cTan].toCurrency());
}

// sum + amount, overflowing only far beyond any currency amount.
AmountSum plus(AmountSum sum, AmountSum amount) {
    AmountSum r = 0;
    if (__builtin_add_overflow(sum, amount, &r)) throw CurrencyOverflow();
    return r;
}

// A sum as the currency amount it stands for; beyond the currency range it overflows.
Currency currencyOf(AmountSum sum) {
    if (sum > INT64_MAX || sum < INT64_MIN) throw CurrencyOverflow();
    return Currency::fromRaw(static_cast<std::int64_t>(sum));
}

Table::StoredView readView(Table& t) {
    return t.viewOnceStored({t.fieldIndex("kno"), t.fieldIndex("code"), t.fieldIndex("su"),
                             t.fieldIndex("tan"), t.fieldIndex("bu"), t.fieldIndex("nin")});
}

// Starting at the current row and going forward through the view, the first labour row
// (681, 662, 660 | 6622, 6618) is priced again with its man-days plus `change`; the current row
// itself keeps su x tan as its amount. Its new values go into the plan's view, so that the walk
// of the totals counts them. Throws when the amount does not fit.
void planLabour(const Project& p, Discipline d, double change, Plan& plan) {
    auto& rows = plan.view.rows;
    for (int i = plan.view.current; i >= 0 && i < static_cast<int>(rows.size()); ++i) {
        if (i != plan.view.current && !rows[static_cast<std::size_t>(i)].inView) continue;
        std::vector<Value>& row = rows[static_cast<std::size_t>(i)].values;
        const auto price = labourPrice(p, d, row[cCode].toInteger());
        if (!price) continue;
        const double manDays = row[cBu].toFloat() + change;
        if (i == plan.view.current) {
            plan.labourTan = currencyOf(amountOf(row));
        } else {
            plan.labourTan = Currency::fromInt(labourAmount(*price, manDays));
        }
        plan.labourRow = i;
        plan.labourManDays = manDays;
        row[cTan] = Value::currency(plan.labourTan);
        return;
    }
}

// Mechanical: rows of the view in order; a SumKnoP1 or SumKnoP2 row gets the running sum (the
// running sum then goes into the grand sum and restarts), a SumKnoP3 row the grand sum; every
// other row adds su x tan to the running sum. Electrical: the first SumKnoE row gets the sum of
// su x tan of the rows above it; the walk stops there. The sums are exact: a total is the
// currency figure its rows add up to. Throws when a total does not fit.
void planTotals(const Project& p, Discipline d, Plan& plan) {
    AmountSum running = 0;
    AmountSum grand = 0;
    auto total = [&plan](int i, AmountSum sum) { plan.totals.emplace_back(i, currencyOf(sum)); };
    const auto& rows = plan.view.rows;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Table::StoredViewRow& r = rows[static_cast<std::size_t>(i)];
        if (!r.inView) continue;
        const std::int32_t kno = r.values[cKno].toInteger();
        if (d == Discipline::Electrical) {
            if (isMarker(kno, p.SumKnoE)) {
                total(i, running);
                return;
            }
            running = plus(running, amountOf(r.values));
        } else if (isMarker(kno, p.SumKnoP1) || isMarker(kno, p.SumKnoP2)) {
            total(i, running);
            grand = plus(grand, running);
            running = 0;
        } else if (isMarker(kno, p.SumKnoP3)) {
            total(i, grand);
        } else {
            running = plus(running, amountOf(r.values));
        }
    }
}

// Writes a plan: the row being edited or inserted is stored (with its labour values when it is
// the labour row), then the labour row and the totals. Controls are disabled by the caller.
void applyPlan(Table& t, const Plan& plan, WalkGuard& guard) {
    const bool pending = t.state() == TableState::Edit || t.state() == TableState::Insert;
    const bool labourIsCurrent = plan.labourRow >= 0 && plan.labourRow == plan.view.current;
    auto setLabour = [&] {
        t.edit();  // no-op for the row being edited or inserted
        t.field("tan").setCurrency(plan.labourTan);
        t.field("kin").setCurrency(plan.labourTan);
        t.field("bu").setFloat(plan.labourManDays);
        t.field("nin").setFloat(plan.labourManDays);
        t.post();
    };
    if (labourIsCurrent) setLabour();
    t.post();  // stores the row being edited or inserted, if any
    guard.rememberCurrent();
    // The row just inserted has its mark now.
    const Table::Bookmark stored = pending ? t.bookmark() : 0;
    auto go = [&](int i) {
        const Table::Bookmark mark = plan.view.rows[static_cast<std::size_t>(i)].mark;
        if (!t.gotoBookmark(mark != 0 ? mark : stored))
            throw TableError(t.name() + ": 再計算する行が見つかりません");
    };
    if (plan.labourRow >= 0 && !labourIsCurrent) {
        go(plan.labourRow);
        setLabour();
    }
    for (const auto& [i, sum] : plan.totals) {
        go(i);
        t.edit();
        t.field("tan").setCurrency(sum);
        t.field("kin").setCurrency(sum);
        t.post();
    }
}

// The walk of the table: the totals of the view, from the rows as they stand (a row being edited
// or inserted is stored first).
void reSum(const Project& p, Table& t, Discipline d) {
    if (!t.active()) return;
    WalkGuard guard(t);
    Plan plan;
    plan.view = readView(t);
    planTotals(p, d, plan);
    applyPlan(t, plan, guard);
}

void reCalc(Project& p, Table& t, double oldNin, Discipline d) {
    if (!t.active()) return;
    const bool editing = t.state() == TableState::Edit;
    const bool pending = editing || t.state() == TableState::Insert;
    WalkGuard guard(t);
    Plan plan;
    try {
        plan.view = readView(t);
        const bool anyInView = std::any_of(plan.view.rows.begin(), plan.view.rows.end(),
                                           [](const auto& r) { return r.inView; });
        // With nothing in view only a row being edited is priced.
        if (editing || anyInView) {
            if (plan.view.current >= 0) {
                const auto& cur = plan.view.rows[static_cast<std::size_t>(plan.view.current)];
                planLabour(p, d, cur.values[cNin].toFloat() - oldNin, plan);
            }
            planTotals(p, d, plan);
        }
    } catch (...) {
        // Refused whole: the edit is dropped and every row stays as it was.
        if (pending) t.cancel();
        throw;
    }
    applyPlan(t, plan, guard);
}

}  // namespace

std::string rowFigureRefusal(const Project& p, Table& t, Discipline d, int viewRow,
                             RowFigure figure, Currency value) {
    if (!t.active() || viewRow < 0) return {};
    Plan plan;
    plan.view = readView(t);
    auto& rows = plan.view.rows;
    int at = -1;
    for (int i = 0, shown = 0; i < static_cast<int>(rows.size()) && at < 0; ++i)
        if (rows[static_cast<std::size_t>(i)].inView && shown++ == viewRow) at = i;
    if (at < 0) return {};
    std::vector<Value>& row = rows[static_cast<std::size_t>(at)].values;
    row[figure == RowFigure::Quantity ? cSu : cTan] = Value::currency(value);
    const AmountSum amount = amountOf(row);
    if (amount > INT64_MAX || amount < INT64_MIN)
        return "この行の金額 (数量 × 単価) が桁あふれします";
    try {
        // As the re-total after the edit: the row's man-days su x bu against those it held.
        plan.view.current = at;
        const double nin = row[cSu].toCurrency().toDouble() * row[cBu].toFloat();
        planLabour(p, d, nin - row[cNin].toFloat(), plan);
        planTotals(p, d, plan);
    } catch (const CurrencyOverflow&) {
        return "合計の金額が桁あふれします";
    } catch (const std::overflow_error& e) {
        return e.what();
    }
    return {};
}

const std::vector<std::int32_t>& largeItemKnos(Discipline d) {
    return d == Discipline::Mechanical ? kMechanicalKnos : kElectricalKnos;
}

TableFilter largeItemFilter(Discipline d) {
    return TableFilter::values("kno", largeItemKnos(d));
}

bool isWrittenTotal(Discipline d, std::int32_t kno) {
    return d == Discipline::Mechanical ? kno == kSumKnoP1 || kno == kSumKnoP2 || kno == kSumKnoP3
                                       : kno == kSumKnoE;
}

std::optional<Currency> rowAmount(Discipline d, std::optional<std::int32_t> kno,
                                  std::optional<Currency> su, std::optional<Currency> tan) {
    if (!tan) return std::nullopt;
    if (kno && isWrittenTotal(d, *kno)) return tan;
    const AmountSum product = productRaw(su.value_or(Currency()), *tan);
    if (product > INT64_MAX || product < INT64_MIN) return std::nullopt;
    return Currency::fromRaw(static_cast<std::int64_t>(product));
}

Table& breakdownTable(TDM1& dm, Discipline d) {
    return d == Discipline::Mechanical ? dm.DSetUchiPi : dm.DSetUchiDen;
}

void readLabourPrices(Project& p, Discipline d) {
    const bool mech = d == Discipline::Mechanical;
    const GridData& g = mech ? p.MutiMOGrid81 : p.MutiMOGrid82;
    for (int r = 1; r < g.rowCount(); ++r) {
        const std::int32_t code = cellDigits(g.cell(0, r));
        if (mech) {
            if (code == 660) p.NinTan660 = cellDigits(g.cell(5, r));
            if (code == 662) p.NinTan662 = cellDigits(g.cell(5, r));
        } else {
            if (code == 6618) p.NinTan6618 = cellDigits(g.cell(5, r));
            if (code == 6619) p.NinTan6619 = cellDigits(g.cell(5, r));
        }
    }
}

void showLargeItems(Project& p, TDM1& dm, Discipline d) {
    readLabourPrices(p, d);
    Table& t = breakdownTable(dm, d);
    t.setFiltered(false);
    t.setFilter(largeItemFilter(d));
    t.setFiltered(true);
    if (d == Discipline::Mechanical) {
        p.SumKnoP1 = kSumKnoP1;
        p.SumKnoP2 = kSumKnoP2;
        p.SumKnoP3 = kSumKnoP3;
        ReSumUchiPi(p, t);
    } else {
        p.SumKnoE = kSumKnoE;
        ReSumUchiDen(p, t);
    }
}

void ReSumUchiPi(Project& p, Table& t) {
    reSum(p, t, Discipline::Mechanical);
}

void ReSumUchiDen(Project& p, Table& t) {
    reSum(p, t, Discipline::Electrical);
}

void ReSumUchiPi(Project& p, TDM1& dm) {
    ReSumUchiPi(p, dm.DSetUchiPi);
}
void ReSumUchiDen(Project& p, TDM1& dm) {
    ReSumUchiDen(p, dm.DSetUchiDen);
}

std::int64_t labourAmount(std::int64_t price, double manDays) {
    try {
        const std::int64_t amount = Min1000(Round1000(static_cast<long double>(
            ceilSettled(static_cast<long double>(price) * static_cast<long double>(manDays)))));
        // The amount is stored in the currency fields tan and kin: it must fit them too.
        return Currency::fromInt(amount).roundToInt();
    } catch (const CurrencyOverflow&) {
        throw std::overflow_error("人工単価の計算で桁あふれが発生しました｡");
    }
}

void ReCalcUchiPi(Project& p, Table& t, double oldNin) {
    reCalc(p, t, oldNin, Discipline::Mechanical);
}
void ReCalcUchiDen(Project& p, Table& t, double oldNin) {
    reCalc(p, t, oldNin, Discipline::Electrical);
}

void ReCalcUchiPi(Project& p, TDM1& dm) {
    p.OldKin = dm.OldKin;
    p.OldNin = dm.OldNin;
    ReCalcUchiPi(p, dm.DSetUchiPi, dm.OldNin);
}

void ReCalcUchiDen(Project& p, TDM1& dm) {
    p.OldKin = dm.OldKin;
    p.OldNin = dm.OldNin;
    ReCalcUchiDen(p, dm.DSetUchiDen, dm.OldNin);
}

void installReTotals(Project& p, TDM1& dm) {
    dm.ReCalcUchiPi = [&p, &dm] { ReCalcUchiPi(p, dm); };
    dm.ReCalcUchiDen = [&p, &dm] { ReCalcUchiDen(p, dm); };
}

std::string breakdownEditFailedText(Discipline d) {
    return d == Discipline::Mechanical ? "機械設備の内訳を修正できませんでした。\n"
                                       : "電気設備の内訳を修正できませんでした。\n";
}

// ---- the question -----------------------------------------------------------------------------

std::vector<Discipline> RegenerateQuestion::painted(int activePageIndex) {
    PaintFlg = 2;
    switch (activePageIndex) {
        case 0:
        case 1:
            return {Discipline::Mechanical};
        case 2:
            return {Discipline::Electrical};
        case 3:
            return {Discipline::Mechanical, Discipline::Electrical};
        default:
            return {};
    }
}

bool RegenerateQuestion::AskRegenerate(Discipline d, UserInterface& ui) {
    const int i = d == Discipline::Mechanical ? 0 : 1;
    int& flag = i == 0 ? p_.UchiPiFlag : p_.UchiDenFlag;
    if (PaintFlg != 2) return false;
    // What the breakdown reads is what it was generated from: it is current, nothing to ask.
    if (breakdownBackAsMade(p_, dm_, i)) return false;
    // It reads something else: asked about unless it was since the last input change (whichever
    // input it was: no edit needs to mark it).
    const bool changedSinceMade =
        p_.UchiMadeFrom[static_cast<std::size_t>(i)] && p_.UchiMade[static_cast<std::size_t>(i)];
    if (flag != 0 && !changedSinceMade) return false;
    flag = 3;
    p_.breakdownFoundOutOfDate(i);
    return ui.ask(questionText(d), Buttons::YesNo, Icon::Question) == Answer::Yes;
}

const std::string& RegenerateQuestion::questionText(Discipline d) {
    static const std::string kMech =
        "　《給排水・空調設備》　  "
        "\r\n\r\n最新の内訳を表示するには、\r\n\r\n『内訳生成』　ボタンを　　\r\n\r\n"
        "押す必要があります｡\r\n\r\n今すぐ、生成しますか？";
    static const std::string kElec =
        "　　《電気設備》　　　　\r\n\r\n最新の内訳を表示するには、\r\n\r\n『内訳生成』　ボタンを　"
        "　\r\n\r\n"
        "押す必要があります｡\r\n\r\n今すぐ、生成しますか？";
    return d == Discipline::Mechanical ? kMech : kElec;
}

}  // namespace ravelo
