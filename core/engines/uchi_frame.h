#pragma once
// The row scheme shared by the four breakdown engines: the breakdown row and the shapes it is
// written in, the kind digit carried in kno, the row buffer, the run sums, the closing rows of a
// section (balance, labour, percentage, lump-sum, subsidiary labour, blank, total), page filling,
// the final sweep, the rounding rules, and the pricing of one item from the material master or
// the picture catalogue.
//
// A run builds its rows aside in a UchiBuilder; only a run that completes replaces the working
// breakdown (commitRows), so a failure leaves the previous breakdown as it was. Look-up failures
// do not stop a run: the row is written with the fields the look-up would have set left empty
// (texts empty, price and labour factor 0), and every failure of the run is reported together at
// its end.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/grid_data.h"
#include "core/model/value_limits.h"
#include "core/num/currency.h"
#include "core/tables/table.h"
#include "core/tables/table_lookup.h"

namespace ravelo {

class UserInterface;

// The kind of a breakdown row: the last digit of its kno.
enum UchiRowKind : int {
    rkTitle = 0,
    rkHeading = 1,
    rkDetail = 2,
    rkLabourSub = 3,
    rkLabourSub2 = 4,
    rkLabour = 5,
    rkBlank = 6,
    rkTotal = 7,
    rkGrandTotal = 9,
};

enum class Discipline { Mechanical, Electrical };

// ---- rounding of amounts (yen) -------------------------------------------------------------
// The engines hold their decimal constants (0.1, 0.001, 1000.0) in extended precision as their
// rules ask: a stored Double of 0.1 kW lies above the threshold 0.1 and runs the power section.
// Every rounding to thousands and every ceiling is taken on the settled value (settledMillionths
// of currency.h) and divided exactly, halves to even: 2,500 gives 2,000 and 3,500 gives 4,000,
// and a man-day sum of 54.00000000000001 at 22,000 yen gives 1,188,000 and not 1,188,010. Every
// step is checked: a result beyond the 64-bit range throws CurrencyOverflow.
std::int64_t Round1000(long double x);  // Round(x / 1000) * 1000, halves to even
std::int64_t Min1000(std::int64_t x);   // x when x >= 1000, else 1000
std::int64_t Ceil10(long double x);     // Ceil(x / 10) * 10
std::int64_t Ceil1000(long double x);   // Ceil(x / 1000) * 1000
// The part of an amount below whole thousands (toward zero), in yen rounded half to even: the
// remainder the balance rows lift to the next thousand, exact on the amount's four decimals.
std::int64_t belowThousand(Currency amount);

// How a rate row (an item group's amount KinBaseA times a rate) is taken up to whole tens of yen.
// The housing runs form the product in extended precision and round it up with Ceil10, which
// settles it to six decimals first, so a rate held as a Double just above its decimal does not
// lift the row. The office electrical run holds the Double product as a currency amount and
// multiplies it by the currency 0.1, each step to four decimals: a product of 12,340.00001 gives
// 12,340 there and 12,350 with Ceil10.
enum class RateRounding { Extended, Currency };
// 10 x Ceil(currency(product) x currency 0.1); a result beyond what the row's currency price and
// amount hold throws CurrencyOverflow (a std::overflow_error).
std::int64_t Ceil10Currency(double product);

// ---- material master and picture catalogue look-ups as the engines read them ----------------
// Look-up by code; nothing when the code has no record. A master look-up that cannot read its
// table gives nothing too; a catalogue look-up raises the table's error.
using ZaiMasterLookup = std::function<std::optional<MasterRecord>(std::int32_t code)>;
using GazoLookup = std::function<std::optional<CatalogueRecord>(std::int32_t code)>;

// Adapters over the data module's tables. The master must be open; the catalogue adapter opens
// the catalogue around every look-up through the given open/close pair (closed in every case, a
// failed close ignored), with its filter off, and lets a failed open or read through.
ZaiMasterLookup masterLookupOf(Table& master);
GazoLookup catalogueLookupOf(Table& catalogue, std::function<void()> open,
                             std::function<void()> close);

// ---- the fields a master look-up sets ----------------------------------------------------
enum ZaiField : unsigned {
    zMei = 1u << 0,
    zSiyo = 1u << 1,
    zTai = 1u << 2,
    zLtan = 1u << 3,  // tan := Round(ltan x Kakeritsu)
    zLbu = 1u << 4,   // bu := lbu
};
// The lists by their text: "code;mei;siyo;tai;ltan;lbu" and so on.
constexpr unsigned kZaiFull = zMei | zSiyo | zTai | zLtan | zLbu;
constexpr unsigned kZaiPriced = zMei | zSiyo | zTai | zLtan;
constexpr unsigned kZaiNamed = zMei | zSiyo | zTai;
constexpr unsigned kZaiCaption = zMei | zSiyo;

// ---- price factors and parameters of a run, read from the materials grid -----------------
struct PriceTables {
    std::vector<double> KakeritsuTbl;      // by price class: 41 (mechanical) or 51 (electrical)
    std::vector<int> classCodes;           // by price class: the code of the row it was read from
    std::map<int, long double> UchiParam;  // by parameter code; missing codes read as 0
    long double param(int code) const {
        auto it = UchiParam.find(code);
        return it == UchiParam.end() ? 0.0L : it->second;
    }
};

// Reads the price factors (rows from 2 up to the first code above 569 | 6543) and the parameters
// (rows from 33 | 32 up to the first code above 780 | 6641) of MutiMOGrid81 | MutiMOGrid82. A price
// class outside the table raises std::out_of_range with a message naming the row.
// The length factors 593 (mechanical) and 6572, 6573 (electrical) start at 1.0.
PriceTables readPriceTables(const GridData& grid, Discipline d);

// ---- one breakdown row -------------------------------------------------------------------
// Values in the stored-field order No, code, kno, sno, mei, siyo, tai, su, tan, kin, bu, nin, biko;
// a shorter list leaves the later fields empty, an empty Value leaves its field empty.
using UchiRow = std::vector<Value>;

int rowKno(const UchiRow& r);
int rowCode(const UchiRow& r);

// The positions of a row that are given as nothing (left empty) although the shape covers them.
enum UchiSlot : unsigned {
    sMei = 1u << 4,
    sSiyo = 1u << 5,
    sTai = 1u << 6,
    sSu = 1u << 7,
    sTan = 1u << 8,
    sKin = 1u << 9,
    sBu = 1u << 10,
    sNin = 1u << 11,
    sBiko = 1u << 12,
};

// ---- the builder of one run --------------------------------------------------------------
class UchiBuilder {
  public:
    UchiBuilder(Discipline d, ZaiMasterLookup master, GazoLookup catalogue, int pageRows = 30);

    Discipline discipline() const { return d_; }

    // Run state.
    std::int32_t No = 0;
    int kno = 0;
    int knoBase = 0;
    std::int32_t sno = 0;
    int fillCounter = 0;
    int OhMokuNo = 0;
    int pageRows = 30;

    // The row buffer.
    struct Buffer {
        std::string mei, siyo, tai, biko;
        Currency su, tan, kin;
        double bu = 0.0, nin = 0.0;
    } buf;

    // Run sums. The bases and man-days are double precision (yen, man-days, or a count that a
    // section keeps in KinBaseA). The sums that are written as totals, the section sum and the
    // sums of the section totals, are exact currency: a total of amounts is the figure its rows
    // add up to, also where a Double could not carry four decimals (above some 10^11 yen).
    double KinBaseA = 0, KinBaseB = 0, NinSection = 0, NinSub = 0;
    Currency KinSection, KinTotal, KinKyuhai;

    PriceTables prices;
    double Kakeritsu = 1.0;

    // Sets Kakeritsu to the factor of a price class (out_of_range outside the table).
    void setClass(int cd);

    // ---- a row that cannot be priced ----------------------------------------------------------
    // The words of the cell in column `col` (G82_tan, G82_bu) of the price grid's row of `code`,
    // as the materials page shows it (RunBuilder sets it): "【材料ﾃﾞｰﾀ】 機械データ操作 の 660「単
    // 価 [円]」". Unset: the code alone.
    std::function<std::string(int code, int col)> priceGridWords;
    // What a run says when an amount of the row being written leaves the range of an amount: the
    // section and the row's code, and where the user changes what priced it (the master's record or
    // the catalogue's item, and the price factor of its class; the price grid's row of a labour
    // unit price, a fixed amount or a rate): "「1. ガス設備工事」の 1201 の行で金額の計算が桁あふれ
    // しました。【材料ﾃﾞｰﾀ】 機械マスタデータ表 の code 1201「単価」「歩掛」、【材料ﾃﾞｰﾀ】 機械デー
    // タ操作 の 513「歩掛 [掛率]」を見直して下さい。"; a section's total: "「1.
    // ガス設備工事」の合計の 金額の計算が桁あふれしました。"
    std::string overflowText() const;

    // Clears the buffer: texts empty, tan, kin, bu, nin 0; su stays.
    void clearBuffer();

    // Appends one row of `nValues` values (5, 9, 10, 12 or 13) from No, code, the current kno,
    // sno and the buffer, leaving the `nothing` slots empty; No and the fill counter advance.
    void appendRow(std::int32_t code, int nValues, unsigned nothing = 0);
    // A 5-value row with code and name (sub-headings, blank rows).
    void appendNamed(std::int32_t code, const std::string& mei);
    void blankRow() { appendNamed(0, std::string()); }

    // Looks `code` up in the master and sets the listed buffer fields; on failure sets them empty
    // (texts) or 0 (tan, bu), records the failure and returns false. `ltanScaled` false takes
    // ltan as the unit price without the class factor.
    // `priceOptional` takes a record without a list price as priced at 0 with no labour, without a
    // failure (an item such a record stands for on purpose).
    bool ZaiLookup(std::int32_t code, unsigned fields, bool ltanScaled = true,
                   bool priceOptional = false);
    // A master price for lump sums ("code;ltan"): Round(ltan x Kakeritsu), 0 on failure.
    std::int64_t priceOf(std::int32_t code);

    // ---- section template ---------------------------------------------------------------
    // Section start and heading: KinSection := 0, OhMokuNo += 1, sno := 0, buffer cleared,
    // heading row (kno KnoBase + 1) " n. " + master name, then kno := KnoBase + 2.
    void sectionStart(int ohMokuCode);

    // Item rows. Each returns what it appended (kin, nin) so that the section adds them to the
    // sums it names; KinSection is never added here.
    struct Added {
        Currency kin;
        long double nin = 0;
    };
    // The run sums a row adds to, as the section tables name them.
    enum Sums : unsigned {
        sumS = 1u << 0,  // KinSection (kin)
        sumB = 1u << 1,  // KinBaseB (kin)
        sumA = 1u << 2,  // KinBaseA (kin)
        sumN = 1u << 3,  // NinSection (nin)
        sumU = 1u << 4,  // NinSub (nin)
    };
    void addSums(const Added& a, unsigned sums);
    // A pipe length cell as a quantity: Round(length x UchiParam 593).
    Currency len(std::int64_t length) const;

    // Material row with labour: 12 values; bu = lbu x buFactor.
    Added materialRow(std::int32_t code, Currency su, double buFactor = 1.0);
    // Material row of an item that stands for "no model of the table applies" (該当機種なし,
    // chosen separately), which the master holds without a price on purpose: as materialRow, but
    // a record without a price is no failed look-up; `why` (what the user can change) is listed
    // in its place, once a run.
    Added noModelRow(std::int32_t code, Currency su, const std::string& why);
    // A line of the run's list that is no failed look-up; a line already listed is not repeated.
    void note(const std::string& line);
    // Priced row without labour: 10 values (12 with bu and nin from the buffer when `twelve`).
    Added pricedRow(std::int32_t code, Currency su, bool twelve = false, bool ltanScaled = true);
    // Derived (rate) row: tan = kin = KinBaseA x lbu taken up to whole tens as `rounding` says,
    // su 1, 10 values.
    Added derivedRow(std::int32_t code, RateRounding rounding = RateRounding::Extended);
    // Catalogue row: 13 values with a fixed unit word; kakaku x Kakeritsu rounded is the price.
    // An item without a price is a failed look-up after its texts: mei and siyo are the item's,
    // price, labour factor and remark stay 0 and empty, and the failure is recorded.
    Added catalogueRow(std::int32_t code, Currency su, const std::string& unitWord);
    // Catalogue look-up of the texts only: mei := siyo, siyo := siyo2, biko := biko (empty first;
    // the price and labour factor are not taken). A failure leaves them empty and is recorded;
    // an item without a price fails after mei and siyo, as in catalogueRow.
    bool catalogueText(std::int32_t code);

    // ---- closing rows -----------------------------------------------------------------------
    // Balance row (650/651 | 6616/6617), parameter = the code's own; KinBaseA := KinSection
    // before it; adds to KinSection.
    long double balanceRow(std::int32_t code);
    // A row of su 1 and tan = kin = amount with the given look-up list (10 values); adds to
    // KinSection. Returns the amount.
    long double amountRow(std::int32_t code, long double amount, unsigned fields = kZaiNamed);
    // Percentage row: Min1000(Round1000(base x P(code))), or with another floor.
    long double percentRow(std::int32_t code, long double base, std::int64_t floor = 1000);
    // Percentage row on a labour amount: Min1000(Round1000(Round(labour x P(code)))), the inner
    // Round too on the settled value, so that a product of exactly 2,500.5 gives 2,500 (then
    // 2,000) whichever way the Double rate's binary form leans.
    long double labourPercentRow(std::int32_t code, long double labourAmount);
    // Lump-sum row: Min1000(Round1000(sum)), "code;mei;siyo" and tai "式".
    long double lumpSumRow(std::int32_t code, long double sum);
    // Section labour row (660 | 6618, or 662 as rkLabourSub2): Min1000(Round1000(Ceil(price x
    // NinSection))), bu = nin = NinSection, 12 values; returns the amount.
    long double labourRow(std::int32_t code, std::int64_t unitPrice, UchiRowKind kind = rkLabour);
    // Subsidiary labour row, rkLabourSub, 12 values, with its amount given; adds to KinSection.
    long double subLabourRow(std::int32_t code, long double amount, double manDays,
                             unsigned fields);
    // Blank rows just before the section total (rkBlank).
    void blankRows(int n);
    // Section total: TotalCaption's siyo, the section's name, "式", 1, KinSection;
    // KinTotal += KinSection. Then kno stays at KnoBase + 7 until the page fill.
    void sectionTotal(int ohMokuCode);
    // Pads the rows since the last fill to whole pages (rows with kno of `totalKno` - 5).
    void PageFill(int totalKno);

    // The kno of a kind in the current section.
    void setKind(UchiRowKind k) { kno = knoBase + static_cast<int>(k); }

    // Takes every rkDetail row out of the rows (the final pass), into swept().
    void SweepDetailRows();

    std::vector<UchiRow>& rows() { return rows_; }
    const std::vector<UchiRow>& rows() const { return rows_; }
    // The detail rows the final pass took out, in run order.
    std::vector<UchiRow>& swept() { return swept_; }
    // The failed look-ups and the notes of the run, one line each, in run order.
    const std::vector<std::string>& failures() const { return failures_; }

    // The look-up failure texts: a code that the material master does not hold ("材料ﾌｧｲﾙ
    // Code= 3180 が見つかりません"), and one that it holds without a list price ("... の単価が
    // 見つかりません"). Nothing is written when a look-up fails: the texts say what was missing.
    static std::string masterMissingText(std::int32_t code);
    static std::string masterNoPriceText(std::int32_t code);
    // The same for a picture catalogue ("Ga_Kikai.cds ﾌｧｲﾙ Code= 9042 が見つかりません", "... の
    // 単価が見つかりません"), and a catalogue that cannot be read ("... で読込みエラー").
    enum class CatalogueFailure { Missing, NoPrice, Unreadable };
    static std::string catalogueFailureText(Discipline d, std::int32_t code, CatalogueFailure why);

  private:
    // What priced the row being written: nothing of a page, a master record or a catalogue item
    // (at the class factor `cls`), a price grid row's price or rate, or a total.
    enum class PricedBy { Nothing, Master, Catalogue, GridPrice, GridRate, Total };
    void writing(std::int32_t code, PricedBy by);
    // Throws ValueTooLarge naming the figure `value` of the record of `code` (of the master, or of
    // the catalogue) when it lies beyond its range.
    void checkMaterial(std::int32_t code, bool catalogue, MaterialField f, long double value) const;

    int sectionKnoBase(int ohMokuCode) const;
    // The rest of a material row once its item is looked up into the buffer.
    Added materialRowLookedUp(std::int32_t code, Currency su, double buFactor);
    // The catalogue item of `code`; nothing, with the failure recorded, when the catalogue does not
    // hold it or cannot be read.
    std::optional<CatalogueRecord> catalogueItem(std::int32_t code);

    struct Writing {
        std::int32_t code = 0;
        PricedBy by = PricedBy::Nothing;
    } writing_;
    std::string section_;  // the heading of the section being written; empty between sections
    int class_ = -1;       // the price class of Kakeritsu (setClass)
    Discipline d_;
    ZaiMasterLookup master_;
    GazoLookup catalogue_;
    std::vector<UchiRow> rows_;
    std::vector<UchiRow> swept_;
    std::vector<std::string> failures_;
};

// An amount of a run beyond the range of an amount, named by the row being written.
class RowOverflow : public std::overflow_error {
  public:
    explicit RowOverflow(const std::string& what) : std::overflow_error(what) {}
};

// Writes the rows of a run with `b` (`rows` returns the run's result): an amount beyond the range
// of an amount ends the run with RowOverflow, in the words of b.overflowText().
template <class Rows>
auto writeRows(UchiBuilder& b, Rows&& rows) -> decltype(rows()) {
    try {
        return rows();
    } catch (const CurrencyOverflow&) {
        throw RowOverflow(b.overflowText());
    }
}

// Replaces the rows of a working breakdown with a finished run: change log off, filter off,
// controls disabled while the rows go in, the filter switched back on afterwards when
// `filterOn`. The table's own errors propagate.
void commitRows(Table& breakdown, const std::vector<UchiRow>& rows, bool filterOn);

}  // namespace ravelo
