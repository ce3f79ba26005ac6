#include "core/breakdown/retotal.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/breakdown/pagination.h"
#include "core/model/project.h"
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

double fieldFloat(Table& t, const char* name) {
    return t.field(name).asFloat();
}

// su x tan of the current row, as a double-precision product.
double amountOf(Table& t) {
    return t.field("su").asCurrency().toDouble() * t.field("tan").asCurrency().toDouble();
}

// Whether a sum of amounts can be written into the currency fields tan and kin.
bool fitsCurrency(double sum) {
    constexpr double kLimit = 922337203685477.0;
    return std::isfinite(sum) && std::fabs(sum) < kLimit;
}

void writeTotal(Table& t, double sum) {
    if (!fitsCurrency(sum)) throw CurrencyOverflow();
    t.edit();  // no-op while the row is already being edited or inserted
    t.field("tan").setFloat(sum);
    t.field("kin").setFloat(sum);
    t.post();
}

// Disables the table's controls and remembers the current row; undoes both when it goes.
class WalkGuard {
  public:
    explicit WalkGuard(Table& t) : t_(t) {
        t_.disableControls();
        if (t_.state() != TableState::Insert && !t_.isEmpty()) {
            try {
                mark_ = t_.bookmark();
            } catch (const TableError&) {
                // no current row: nothing to return to
            }
        }
    }
    ~WalkGuard() {
        try {
            if (mark_) t_.gotoBookmark(*mark_);
        } catch (...) {
            // the position cannot be restored; the table stays usable where it is
        }
        t_.enableControls();
    }
    void remember(Table::Bookmark b) { mark_ = b; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

  private:
    Table& t_;
    std::optional<Table::Bookmark> mark_;
};

void walkMechanical(const Project& p, Table& t) {
    double running = 0.0;
    double grand = 0.0;
    t.first();
    while (!t.eof()) {
        const std::int32_t kno = t.field("kno").asInteger();
        if (isMarker(kno, p.SumKnoP1) || isMarker(kno, p.SumKnoP2)) {
            writeTotal(t, running);
            grand += running;
            running = 0.0;
        } else if (isMarker(kno, p.SumKnoP3)) {
            writeTotal(t, grand);
        } else {
            running += amountOf(t);
        }
        t.next();
    }
}

void walkElectrical(const Project& p, Table& t) {
    double running = 0.0;
    t.first();
    while (!t.eof()) {
        if (isMarker(t.field("kno").asInteger(), p.SumKnoE)) {
            writeTotal(t, running);
            return;
        }
        running += amountOf(t);
        t.next();
    }
}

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

// The totals a walk is about to write, from the rows as they now stand (the edited row from its
// edit buffer), checked before anything is written or stored: an edit that would take a total
// beyond what an amount holds is refused whole, every row left as it was.
void checkTotalsFit(const Project& p, Table& t, Discipline d) {
    double running = 0.0;
    double grand = 0.0;
    for (const BreakdownLine& l : readBreakdownView(t)) {
        const std::int32_t kno = l.kno.value_or(0);
        const double amount = (l.su ? l.su->toDouble() : 0.0) * (l.tan ? l.tan->toDouble() : 0.0);
        if (d == Discipline::Electrical) {
            if (isMarker(kno, p.SumKnoE)) {
                if (!fitsCurrency(running)) throw CurrencyOverflow();
                return;
            }
            running += amount;
        } else if (isMarker(kno, p.SumKnoP1) || isMarker(kno, p.SumKnoP2)) {
            if (!fitsCurrency(running)) throw CurrencyOverflow();
            grand += running;
            running = 0.0;
        } else if (isMarker(kno, p.SumKnoP3)) {
            if (!fitsCurrency(grand)) throw CurrencyOverflow();
        } else {
            running += amount;
        }
    }
}

void reCalc(Project& p, Table& t, double oldNin, Discipline d) {
    if (!t.active()) return;
    if (t.state() == TableState::Edit) checkTotalsFit(p, t, d);
    // A new row has no position until it is stored: store it first so that it can be returned to.
    if (t.state() == TableState::Insert) {
        t.disableControls();
        try {
            t.post();
        } catch (...) {
            t.enableControls();
            throw;
        }
        t.enableControls();
    }
    WalkGuard guard(t);
    if (t.state() == TableState::Browse && t.isEmpty()) return;

    const double change = fieldFloat(t, "nin") - oldNin;

    for (bool editedRow = true;; editedRow = false) {
        const std::int32_t code = t.field("code").asInteger();
        if (const auto price = labourPrice(p, d, code)) {
            const double manDays = fieldFloat(t, "bu") + change;
            // The edited row keeps su x tan as its amount; any other is priced again (before it
            // is put into editing, so that an overflow leaves it untouched).
            const Value amount =
                editedRow ? Value::real(amountOf(t))
                          : Value::currency(Currency::fromInt(labourAmount(*price, manDays)));
            t.edit();
            t.field("tan").setValue(amount);
            t.field("kin").setValue(amount);
            t.field("bu").setFloat(manDays);
            t.field("nin").setFloat(manDays);
            t.post();
            break;
        }
        t.next();  // stores the edited row on the way
        if (t.eof()) break;
    }

    if (d == Discipline::Mechanical)
        walkMechanical(p, t);
    else
        walkElectrical(p, t);
}

}  // namespace

const std::vector<std::int32_t>& largeItemKnos(Discipline d) {
    return d == Discipline::Mechanical ? kMechanicalKnos : kElectricalKnos;
}

TableFilter largeItemFilter(Discipline d) {
    return TableFilter::values("kno", largeItemKnos(d));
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
    if (!t.active()) return;
    WalkGuard guard(t);
    walkMechanical(p, t);
}

void ReSumUchiDen(Project& p, Table& t) {
    if (!t.active()) return;
    WalkGuard guard(t);
    walkElectrical(p, t);
}

void ReSumUchiPi(Project& p, TDM1& dm) {
    ReSumUchiPi(p, dm.DSetUchiPi);
}
void ReSumUchiDen(Project& p, TDM1& dm) {
    ReSumUchiDen(p, dm.DSetUchiDen);
}

std::int64_t labourAmount(std::int64_t price, double manDays) {
    const long double product = static_cast<long double>(price) * static_cast<long double>(manDays);
    // amount / 1000 must be a currency value (four decimals in 64 bits).
    constexpr long double kLimit = 922337203685477.0L * 1000.0L;
    const long double c = std::ceil(product);
    if (!std::isfinite(c) || std::fabs(c) > kLimit)
        throw std::overflow_error("人工単価の計算で桁あふれが発生しました｡");
    const auto a = static_cast<std::int64_t>(c);
    std::int64_t q = a / 1000;
    const std::int64_t r = a % 1000;
    if (r > 500 || (r == 500 && (q & 1) != 0))
        ++q;
    else if (r < -500 || (r == -500 && (q & 1) != 0))
        --q;
    std::int64_t amount = 0;
    // The amount is stored in the currency fields tan and kin: it must fit them too.
    if (__builtin_mul_overflow(q, std::int64_t{1000}, &amount) ||
        amount > INT64_MAX / Currency::kScale)
        throw std::overflow_error("人工単価の計算で桁あふれが発生しました｡");
    return amount < 1000 ? 1000 : amount;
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
    int& flag = d == Discipline::Mechanical ? p_.UchiPiFlag : p_.UchiDenFlag;
    if (flag != 0 || PaintFlg != 2) return false;
    flag = 3;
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
