/*
 * Builds a run's breakdown rows aside from the stored table and reports failed look-ups as lines
 * of text. A UchiBuilder keeps the run state (row counters, the row buffer, the section and run
 * sums, the price factor), and its row methods fill the buffer from the material master or the
 * picture catalogue, write one row and return or add its amounts. Sections open with sectionStart,
 * write item and closing rows, end with sectionTotal and PageFill, and the run ends with
 * SweepDetailRows. The finished rows reach the table only through commitRows, and an overflowing
 * amount is reported through overflowText.
 */
#include "core/engines/uchi_frame.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/text/cp932.h"

namespace ravelo {

std::int64_t Round1000(long double x) {
    return roundSettled(x, 1000);
}
// Floors an amount at 1,000: a percentage that rounds to 0 still yields a 1,000 row, and 4,000
// stays 4,000.
std::int64_t Min1000(std::int64_t x) {
    return x >= 1000 ? x : 1000;
}
// Rounds up to whole tens of yen: 1,231.4 gives 1,240, and 1,230 stays 1,230.
std::int64_t Ceil10(long double x) {
    return ceilSettled(x, 10);
}
std::int64_t Ceil1000(long double x) {
    return ceilSettled(x, 1000);
}

// Example: 12,345.6789 yen gives a remainder of 345.6789, which rounds to 346. A negative amount
// gives a negative remainder, because % truncates toward zero.
std::int64_t belowThousand(Currency amount) {
    // In ten-thousandths, where the part below a thousand is exact.
    return roundDiv(amount.raw() % (1000 * Currency::kScale), Currency::kScale);
}

// The product is held as currency and then multiplied by the currency 0.1, so each step keeps four
// decimals. For example, 12,340.00001 becomes 12,340.0000, then 1,234.0000, whose ceiling is
// 1,234, giving 12,340. Multiplying by 10 is checked, so a result out of range throws instead of
// wrapping.
std::int64_t Ceil10Currency(double product) {
    const Currency tenth = Currency::fromDouble(product) * Currency::fromRaw(Currency::kScale / 10);
    const std::int64_t whole = ceilDiv(tenth.raw(), Currency::kScale);
    // The row's price and amount are currency fields: a result they hold is taken.
    return Currency::fromInt(timesChecked(whole, 10)).roundToInt();
}

// Any std::exception from the read becomes "no record", so an unreadable master is reported as a
// missing code. The table is captured by reference and must outlive the returned function.
ZaiMasterLookup masterLookupOf(Table& master) {
    return [&master](std::int32_t code) -> std::optional<MasterRecord> {
        try {
            return masterRecord(master, code);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
}

GazoLookup catalogueLookupOf(Table& catalogue, std::function<void()> open,
                             std::function<void()> close) {
    // The catalogue is captured by reference. Because the closer is built before open runs, close
    // also runs when open throws.
    return [&catalogue, open = std::move(open),
            close = std::move(close)](std::int32_t code) -> std::optional<CatalogueRecord> {
        // Closed after the record is read, and also when the open fails; that failure (a
        // catalogue that cannot be read) reaches the caller.
        const TableCloser closer(close);
        if (open) open();
        catalogue.setFiltered(false);
        return catalogueRecord(catalogue, code);
    };
}

// The bool passed to priceClasses and priceParamRows means "electrical", hence the negation of
// mech. Cells that are empty or unreadable read as 0 through the strict ...Def parsers.
PriceTables readPriceTables(const GridData& grid, Discipline d) {
    const bool mech = d == Discipline::Mechanical;
    PriceTables t;
    // Each price class from 0 to lastClass has one slot, so a class read from the grid indexes the
    // table directly. A class absent from the grid keeps factor 0 and code 0.
    t.KakeritsuTbl.assign(static_cast<std::size_t>(priceClasses(!mech).lastClass) + 1, 0.0);
    t.classCodes.assign(t.KakeritsuTbl.size(), 0);
    const int rows = grid.rowCount();
    const int lastFactorCode = priceClasses(!mech).lastFactorCode;
    // This loop skips the first two rows and the last one. The row whose code first exceeds
    // lastFactorCode is still stored before the break.
    for (int row = 2; row < rows - 1; ++row) {
        const int code = strictIntDef(grid.cell(0, row), 0);
        const int cls = strictIntDef(grid.cell(1, row), 0);
        if (cls < 0 || cls >= static_cast<int>(t.KakeritsuTbl.size()))
            throw std::out_of_range("掛率の分類 " + std::to_string(cls) +
                                    " が範囲外です (材料ﾃﾞｰﾀ " + std::to_string(row) + " 行目)");
        t.KakeritsuTbl[static_cast<size_t>(cls)] =
            static_cast<double>(strictFloatDef(grid.cell(6, row), 0.0L));
        t.classCodes[static_cast<size_t>(cls)] = code;
        if (code > lastFactorCode) break;
    }

    // The length factors are set to 1.0 before the parameter rows are read, so a grid row with one
    // of these codes overwrites the default.
    for (const int code : priceClasses(!mech).lengthFactorCodes)
        if (code != 0) t.UchiParam[code] = 1.0L;
    static const int kMechReal[] = {593, 650, 651, 684, 690, 730, 740, 750, 760, 770, 780};
    static const int kElecReal[] = {6572, 6573, 6604, 6606, 6616, 6617,
                                    6628, 6630, 6632, 6640, 6641};
    auto isIn = [](int code, const auto& list) {
        for (int c : list)
            if (c == code) return true;
        return false;
    };
    const int lastParamCode = priceClasses(!mech).lastParamCode;
    // A code in the integer list takes column 5, and a code in the real list takes column 6. Any
    // other code is read past without being stored. The row that passes lastParamCode is stored
    // first, then ends the loop.
    for (int row = mech ? 33 : 32; row <= rows - 1; ++row) {
        const int code = strictIntDef(grid.cell(0, row), 0);
        const std::span<const PriceParamRow> whole = priceParamRows(!mech);
        const bool asInt = std::any_of(whole.begin(), whole.end(),
                                       [code](const PriceParamRow& r) { return r.code == code; });
        const bool asReal = mech ? isIn(code, kMechReal) : isIn(code, kElecReal);
        if (asInt)
            t.UchiParam[code] = strictIntDef(grid.cell(5, row), 0);
        else if (asReal)
            t.UchiParam[code] = static_cast<double>(strictFloatDef(grid.cell(6, row), 0.0L));
        if (code > lastParamCode) break;
    }
    return t;
}

// Both accessors return 0 for a row too short to hold the field, such as a malformed row.
int rowKno(const UchiRow& r) {
    return r.size() > 2 ? r[2].toInteger() : 0;
}
int rowCode(const UchiRow& r) {
    return r.size() > 1 ? r[1].toInteger() : 0;
}

UchiBuilder::UchiBuilder(Discipline d, ZaiMasterLookup master, GazoLookup catalogue,
                         int rowsPerPage)
    : pageRows(rowsPerPage), d_(d), master_(std::move(master)), catalogue_(std::move(catalogue)) {}

std::string UchiBuilder::masterMissingText(std::int32_t code) {
    return "材料ﾌｧｲﾙ Code= " + std::to_string(code) + " が見つかりません";
}

std::string UchiBuilder::masterNoPriceText(std::int32_t code) {
    return "材料ﾌｧｲﾙ Code= " + std::to_string(code) + " の単価が見つかりません";
}

std::string UchiBuilder::catalogueFailureText(Discipline d, std::int32_t code,
                                              CatalogueFailure why) {
    static const char* const kEnding[] = {" が見つかりません", " の単価が見つかりません",
                                          " で読込みエラー"};
    return std::string(d == Discipline::Mechanical ? "Ga_Kikai.cds ﾌｧｲﾙ Code= "
                                                   : "Ga_Denki.cds ﾌｧｲﾙ Code= ") +
           std::to_string(code) + kEnding[static_cast<int>(why)];
}

// The item is marked as priced by the catalogue before the read, so an overflow that follows names
// the catalogue. Only the read's exceptions become the "unreadable" failure; ValueTooLarge from
// the range checks passes through to the caller.
std::optional<CatalogueRecord> UchiBuilder::catalogueItem(std::int32_t code) {
    writing(code, PricedBy::Catalogue);
    std::optional<CatalogueRecord> rec;
    try {
        if (catalogue_) rec = catalogue_(code);
    } catch (const std::exception&) {
        failures_.push_back(catalogueFailureText(d_, code, CatalogueFailure::Unreadable));
        return std::nullopt;
    }
    if (!rec) {
        failures_.push_back(catalogueFailureText(d_, code, CatalogueFailure::Missing));
        return rec;
    }
    if (rec->kakaku) checkMaterial(code, true, MaterialField::Price, rec->kakaku->toLongDouble());
    checkMaterial(code, true, MaterialField::Factor, rec->bu);
    return rec;
}

// class_ is recorded so that overflowText can name the grid row of the factor, as long as
// Kakeritsu still holds that class's value.
void UchiBuilder::setClass(int cd) {
    if (cd < 0 || cd >= static_cast<int>(prices.KakeritsuTbl.size()))
        throw std::out_of_range("掛率の分類 " + std::to_string(cd) + " が範囲外です");
    Kakeritsu = prices.KakeritsuTbl[static_cast<size_t>(cd)];
    class_ = cd;
}

void UchiBuilder::writing(std::int32_t code, PricedBy by) {
    writing_ = {code, by};
}

void UchiBuilder::checkMaterial(std::int32_t code, bool catalogue, MaterialField f,
                                long double value) const {
    const std::string fault =
        materialValueFault(d_ == Discipline::Electrical, catalogue, code, f, value);
    if (!fault.empty()) throw ValueTooLarge(fault);
}

namespace {

// Trims spaces only, not other blanks; an all-space heading gives an empty string, which drops the
// section prefix.
std::string withoutBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Builds the message from writing_, which the row methods set before they compute. A section total
// names only the section. A master or catalogue row names the record's price and factor fields,
// plus the class factor when known. A code in the price grid above the factor codes names its
// price cell if it is a listed parameter, otherwise its rate cell.
std::string UchiBuilder::overflowText() const {
    const bool electrical = d_ == Discipline::Electrical;
    const std::string section = withoutBlanks(section_);
    const std::string head = section.empty() ? std::string() : "「" + section + "」の ";
    if (writing_.by == PricedBy::Total) return head + "合計の金額の計算が桁あふれしました。";
    const std::int32_t code = writing_.code;
    auto gridWords = [this](int row, int col) {
        return priceGridWords ? priceGridWords(row, col) : std::to_string(row);
    };
    std::vector<std::string> places;
    if (writing_.by == PricedBy::Master || writing_.by == PricedBy::Catalogue) {
        const bool catalogue = writing_.by == PricedBy::Catalogue;
        places.push_back(materialWords(electrical, catalogue, code, MaterialField::Price) + "「" +
                         materialFieldCaption(catalogue, MaterialField::Factor) + "」");
        // The class factor the row was priced at, when it is the one of a class of the grid.
        if (class_ >= 0 && static_cast<std::size_t>(class_) < prices.KakeritsuTbl.size() &&
            Kakeritsu == prices.KakeritsuTbl[static_cast<std::size_t>(class_)] &&
            prices.classCodes[static_cast<std::size_t>(class_)] != 0)
            places.push_back(
                gridWords(prices.classCodes[static_cast<std::size_t>(class_)], G82_bu));
    } else if (priceGridCode(electrical, code) && code > priceClasses(electrical).lastFactorCode) {
        // A labour unit price, a price a unit or a fixed amount, or a rate.
        const std::span<const PriceParamRow> params = priceParamRows(electrical);
        const bool price = std::any_of(params.begin(), params.end(),
                                       [code](const PriceParamRow& r) { return r.code == code; });
        places.push_back(gridWords(code, price ? G82_tan : G82_bu));
    }
    // If no place was found, the message ends after the row's code, without the "review" clause.
    std::string text = head + std::to_string(code) + " の行で金額の計算が桁あふれしました。";
    if (places.empty()) return text;
    for (std::size_t i = 0; i < places.size(); ++i) text += (i ? "、" : "") + places[i];
    return text + "を見直して下さい。";
}

// su is left untouched, so a caller that writes rows in sequence can keep the last quantity unless
// it sets su again.
void UchiBuilder::clearBuffer() {
    buf.mei.clear();
    buf.siyo.clear();
    buf.tai.clear();
    buf.biko.clear();
    buf.tan = Currency();
    buf.kin = Currency();
    buf.bu = 0.0;
    buf.nin = 0.0;
}

// Mechanical codes are spread by ten so that the kind digit fits below them. For example, a
// mechanical section code 12 gives kno base 120 and heading kno 121, while electrical 6210 gives a
// base of 6210 itself.
int UchiBuilder::sectionKnoBase(int ohMokuCode) const {
    return d_ == Discipline::Mechanical ? ohMokuCode * 10 : ohMokuCode;
}

// The slots fill in stored-field order and stop at nValues, so a shape of 5 writes No, code, kno,
// sno and mei only. Texts are cut to their field widths (30, 30, 6, 30).
void UchiBuilder::appendRow(std::int32_t code, int nValues, unsigned nothing) {
    UchiRow r;
    r.reserve(static_cast<size_t>(nValues));
    auto slot = [&](unsigned bit, Value v) {
        if (static_cast<int>(r.size()) >= nValues) return;
        r.push_back((nothing & bit) ? Value() : std::move(v));
    };
    // The first four slots pass bit 0, so No, code, kno and sno are never left empty, whatever
    // `nothing` holds.
    slot(0, Value::integer(No));
    slot(0, Value::integer(code));
    slot(0, Value::integer(kno));
    slot(0, Value::integer(sno));
    slot(sMei, Value::text(cutToWidth(buf.mei, 30)));
    slot(sSiyo, Value::text(cutToWidth(buf.siyo, 30)));
    slot(sTai, Value::text(cutToWidth(buf.tai, 6)));
    slot(sSu, Value::currency(buf.su));
    slot(sTan, Value::currency(buf.tan));
    slot(sKin, Value::currency(buf.kin));
    slot(sBu, Value::real(buf.bu));
    slot(sNin, Value::real(buf.nin));
    slot(sBiko, Value::text(cutToWidth(buf.biko, 30)));
    rows_.push_back(std::move(r));
    ++No;
    ++fillCounter;
}

void UchiBuilder::appendNamed(std::int32_t code, const std::string& mei) {
    buf.mei = mei;
    appendRow(code, 5);
}

// The range checks run before any buffer field is set, so a ValueTooLarge leaves the buffer as the
// previous row left it.
bool UchiBuilder::ZaiLookup(std::int32_t code, unsigned fields, bool ltanScaled,
                            bool priceOptional) {
    // A look-up for the texts of the row being written keeps what priced it.
    const bool priced = fields & (zLtan | zLbu);
    // A text-only look-up of the code already being written keeps its pricing mark, so an overflow
    // later in that row still names the record that priced it.
    if (priced || code != writing_.code)
        writing(code, priced ? PricedBy::Master : PricedBy::Nothing);
    std::optional<MasterRecord> rec;
    if (master_) rec = master_(code);
    // A missing record still lets the caller write the row: the requested fields are emptied and
    // the failure is listed, so the run goes on.
    if (!rec) {
        if (fields & zMei) buf.mei.clear();
        if (fields & zSiyo) buf.siyo.clear();
        if (fields & zTai) buf.tai.clear();
        if (fields & zLtan) buf.tan = Currency();
        if (fields & zLbu) buf.bu = 0.0;
        failures_.push_back(masterMissingText(code));
        return false;
    }
    if ((fields & zLtan) && rec->ltan)
        checkMaterial(code, false, MaterialField::Price, rec->ltan->toLongDouble());
    if (fields & zLbu) checkMaterial(code, false, MaterialField::Factor, rec->lbu);
    if (fields & zMei) buf.mei = rec->mei;
    if (fields & zSiyo) buf.siyo = rec->siyo;
    if (fields & zTai) buf.tai = rec->tai;
    if ((fields & zLtan) && ltanScaled && !rec->ltan) {
        // A record without a list price cannot be priced: a failed look-up like a missing code,
        // after the texts; the row carries 0 unit price and labour factor.
        buf.tan = Currency();
        if (fields & zLbu) buf.bu = 0.0;
        if (priceOptional) return true;
        failures_.push_back(masterNoPriceText(code));
        return false;
    }
    if (fields & zLtan) {
        // An unscaled price of a record without one is 0.
        const long double ltan = rec->ltan.value_or(Currency()).toLongDouble();
        // Example: ltan 1,250 with Kakeritsu 0.85 gives 1,062.5, which roundChecked turns into an
        // integer unit price. With ltanScaled false, 1,250 is taken as it stands.
        const long double price = ltanScaled ? ltan * static_cast<long double>(Kakeritsu) : ltan;
        buf.tan = Currency::fromInt(roundChecked(price));
    }
    if (fields & zLbu) buf.bu = rec->lbu;
    return true;
}

// Unlike ZaiLookup, this leaves the buffer alone; it returns the scaled price, or 0 with the
// failure listed.
std::int64_t UchiBuilder::priceOf(std::int32_t code) {
    writing(code, PricedBy::Master);
    std::optional<MasterRecord> rec;
    if (master_) rec = master_(code);
    if (!rec || !rec->ltan) {
        failures_.push_back(rec ? masterNoPriceText(code) : masterMissingText(code));
        return 0;
    }
    checkMaterial(code, false, MaterialField::Price, rec->ltan->toLongDouble());
    return roundChecked(rec->ltan->toLongDouble() * static_cast<long double>(Kakeritsu));
}

// A failed name look-up still writes the heading, as " 3. " with an empty name. section_ keeps the
// heading for overflow messages until sectionTotal clears it.
void UchiBuilder::sectionStart(int ohMokuCode) {
    KinSection = Currency();
    ++OhMokuNo;
    sno = 0;
    clearBuffer();
    knoBase = sectionKnoBase(ohMokuCode);
    kno = knoBase + rkHeading;
    ZaiLookup(ohMokuCode, zMei);
    buf.mei = " " + std::to_string(OhMokuNo) + ". " + buf.mei;
    section_ = buf.mei;
    appendRow(ohMokuCode, 5);
    kno = knoBase + rkDetail;
}

// The double sums are added in long double and stored back as double. KinSection alone stays exact
// currency.
void UchiBuilder::addSums(const Added& a, unsigned sums) {
    auto add = [](double& sum, long double v) {
        sum = static_cast<double>(static_cast<long double>(sum) + v);
    };
    if (sums & sumS) KinSection += a.kin;
    if (sums & sumB) add(KinBaseB, a.kin.toLongDouble());
    if (sums & sumA) add(KinBaseA, a.kin.toLongDouble());
    if (sums & sumN) add(NinSection, a.nin);
    if (sums & sumU) add(NinSub, a.nin);
}

// Example: a length of 12 with factor 1.0 gives quantity 12. Once the factor changes, the product
// is rounded to whole units.
Currency UchiBuilder::len(std::int64_t length) const {
    return Currency::fromInt(roundChecked(static_cast<long double>(length) * prices.param(593)));
}

UchiBuilder::Added UchiBuilder::materialRow(std::int32_t code, Currency su, double buFactor) {
    ZaiLookup(code, kZaiFull);
    return materialRowLookedUp(code, su, buFactor);
}

// priceOptional keeps a priceless record from being listed as a failure; note lists `why` instead,
// only once however many such rows the run writes.
UchiBuilder::Added UchiBuilder::noModelRow(std::int32_t code, Currency su, const std::string& why) {
    ZaiLookup(code, kZaiFull, true, true);
    note(why);
    return materialRowLookedUp(code, su, 1.0);
}

void UchiBuilder::note(const std::string& line) {
    if (std::find(failures_.begin(), failures_.end(), line) == failures_.end())
        failures_.push_back(line);
}

// Example: su 3, tan 1,200 and bu 0.05 give kin 3,600 and nin 0.15. A buFactor of 2 would first
// raise bu to 0.1 and nin to 0.3.
UchiBuilder::Added UchiBuilder::materialRowLookedUp(std::int32_t code, Currency su,
                                                    double buFactor) {
    if (buFactor != 1.0) buf.bu = static_cast<double>(static_cast<long double>(buf.bu) * buFactor);
    buf.su = su;
    buf.kin = su * buf.tan;
    buf.nin = static_cast<double>(su.toLongDouble() * static_cast<long double>(buf.bu));
    appendRow(code, 12);
    return {buf.kin, buf.nin};
}

// No labour factor is looked up here; with `twelve`, bu and nin are whatever the buffer already
// holds, and that nin is also returned.
UchiBuilder::Added UchiBuilder::pricedRow(std::int32_t code, Currency su, bool twelve,
                                          bool ltanScaled) {
    ZaiLookup(code, kZaiPriced, ltanScaled);
    buf.su = su;
    buf.kin = su * buf.tan;
    appendRow(code, twelve ? 12 : 10);
    return {buf.kin, twelve ? buf.nin : 0.0L};
}

// Example: KinBaseA 123,456 and lbu 0.03 give 3,703.68, which Ceil10 lifts to 3,710. Both the
// price and the amount are 3,710 at quantity 1.
UchiBuilder::Added UchiBuilder::derivedRow(std::int32_t code, RateRounding rounding) {
    ZaiLookup(code, kZaiFull);
    buf.su = Currency::fromInt(1);
    const std::int64_t amount =
        rounding == RateRounding::Currency
            ? Ceil10Currency(KinBaseA * buf.bu)
            : Ceil10(static_cast<long double>(KinBaseA) * static_cast<long double>(buf.bu));
    buf.tan = Currency::fromInt(amount);
    buf.kin = buf.tan;
    appendRow(code, 10);
    return {buf.kin, 0};
}

// The texts and price are emptied first, so a missing or priceless item still yields a row, with
// the fixed unit word and an amount of 0.
UchiBuilder::Added UchiBuilder::catalogueRow(std::int32_t code, Currency su,
                                             const std::string& unitWord) {
    buf.mei.clear();
    buf.siyo.clear();
    buf.biko.clear();
    buf.tan = Currency();
    buf.bu = 0.0;
    // No such item, or an item that cannot be priced: the row has no price and no labour.
    const std::optional<CatalogueRecord> rec = catalogueItem(code);
    if (rec) {
        buf.mei = rec->siyo;
        buf.siyo = rec->siyo2;
        if (rec->kakaku) {
            buf.tan = Currency::fromInt(
                roundChecked(rec->kakaku->toLongDouble() * static_cast<long double>(Kakeritsu)));
            buf.bu = rec->bu;
            buf.biko = rec->biko;
        } else {
            failures_.push_back(catalogueFailureText(d_, code, CatalogueFailure::NoPrice));
        }
    }
    buf.tai = unitWord;
    buf.su = su;
    buf.kin = buf.tan * su;
    buf.nin = static_cast<double>(static_cast<long double>(buf.bu) * su.toLongDouble());
    appendRow(code, 13);
    return {buf.kin, buf.nin};
}

// Returns true only when the item exists and has a price. Its price and labour factor are never
// copied into the buffer.
bool UchiBuilder::catalogueText(std::int32_t code) {
    buf.mei.clear();
    buf.siyo.clear();
    buf.biko.clear();
    const std::optional<CatalogueRecord> rec = catalogueItem(code);
    if (!rec) return false;
    buf.mei = rec->siyo;
    buf.siyo = rec->siyo2;
    if (!rec->kakaku) {
        failures_.push_back(catalogueFailureText(d_, code, CatalogueFailure::NoPrice));
        return false;
    }
    buf.biko = rec->biko;
    return true;
}

// Example: KinSection 1,234,567 gives a remainder of 567. The row adds Round1000(KinBaseB x rate)
// plus 433, so the section sum lands on whole thousands plus the rate amount.
long double UchiBuilder::balanceRow(std::int32_t code) {
    writing(code, PricedBy::Nothing);
    std::int64_t a = Round1000(static_cast<long double>(KinBaseB) * prices.param(code));
    if (a < 500) a = 0;
    const std::int64_t r = belowThousand(KinSection);
    const long double amount = static_cast<long double>(a) + static_cast<long double>(1000 - r);
    const Currency before = KinSection;
    amountRow(code, amount);
    // KinBaseA takes the section sum from before the balance row, for the rate rows that follow.
    KinBaseA = before.toDouble();
    return amount;
}

// The amount is stored as currency at four decimals. The return value is what was added to
// KinSection, which may differ from the long double that was passed in.
long double UchiBuilder::amountRow(std::int32_t code, long double amount, unsigned fields) {
    ZaiLookup(code, fields);
    buf.su = Currency::fromInt(1);
    buf.tan = Currency::fromLongDouble(amount);
    buf.kin = buf.tan;
    appendRow(code, 10);
    KinSection += buf.kin;
    return buf.kin.toLongDouble();
}

// Example: a base of 300,000 at rate 0.001 gives 300, which Round1000 makes 0 and the default
// floor lifts to 1,000.
long double UchiBuilder::percentRow(std::int32_t code, long double base, std::int64_t floor) {
    writing(code, PricedBy::Nothing);
    std::int64_t v = Round1000(base * prices.param(code));
    if (v < floor) v = floor;
    return amountRow(code, static_cast<long double>(v));
}

// Example: labour 812,345 at rate 0.05 gives 40,617.25, which rounds to 40,617 and then to 41,000.
long double UchiBuilder::labourPercentRow(std::int32_t code, long double labourAmount) {
    writing(code, PricedBy::Nothing);
    const std::int64_t v = Min1000(
        Round1000(static_cast<long double>(roundSettled(labourAmount * prices.param(code)))));
    return amountRow(code, static_cast<long double>(v));
}

// writing_ is set before the caption look-up, which asks for no price, so an overflow in this row
// names no material record.
long double UchiBuilder::lumpSumRow(std::int32_t code, long double sum) {
    writing(code, PricedBy::Nothing);
    ZaiLookup(code, kZaiCaption);
    buf.tai = "式";
    buf.su = Currency::fromInt(1);
    buf.tan = Currency::fromInt(Min1000(Round1000(sum)));
    buf.kin = buf.tan;
    appendRow(code, 10);
    KinSection += buf.kin;
    return buf.kin.toLongDouble();
}

// Example: a unit price of 22,000 over 12.34 man-days gives 271,480, which stays 271,480 after the
// ceiling and becomes 271,000 after Round1000. The kind returns to detail afterwards, so later
// rows are sorted and swept as details.
long double UchiBuilder::labourRow(std::int32_t code, std::int64_t unitPrice, UchiRowKind kind) {
    writing(code, PricedBy::Nothing);
    setKind(kind);
    ZaiLookup(code, kZaiNamed);
    const std::int64_t amount = Min1000(Round1000(static_cast<long double>(
        ceilSettled(static_cast<long double>(unitPrice) * static_cast<long double>(NinSection)))));
    buf.su = Currency::fromInt(1);
    buf.tan = Currency::fromInt(amount);
    buf.kin = buf.tan;
    buf.bu = NinSection;
    buf.nin = NinSection;
    appendRow(code, 12);
    KinSection += buf.kin;
    setKind(rkDetail);
    return static_cast<long double>(amount);
}

// The caller supplies the amount and the man-days, and no rounding is applied here. fields chooses
// which texts the master supplies.
long double UchiBuilder::subLabourRow(std::int32_t code, long double amount, double manDays,
                                      unsigned fields) {
    setKind(rkLabourSub);
    ZaiLookup(code, fields);
    buf.su = Currency::fromInt(1);
    buf.tan = Currency::fromLongDouble(amount);
    buf.kin = buf.tan;
    buf.bu = manDays;
    buf.nin = manDays;
    appendRow(code, 12);
    KinSection += buf.kin;
    setKind(rkDetail);
    return buf.kin.toLongDouble();
}

// The kind is left at rkBlank; the sectionTotal that follows sets its own kind.
void UchiBuilder::blankRows(int n) {
    setKind(rkBlank);
    for (int i = 0; i < n; ++i) appendNamed(0, std::string());
}

// The caption look-up sets mei and siyo, and then the section look-up replaces mei alone, so the
// caption's siyo stays on the total row.
void UchiBuilder::sectionTotal(int ohMokuCode) {
    setKind(rkTotal);
    ZaiLookup(d_ == Discipline::Mechanical ? 800 : 6645, kZaiCaption);
    ZaiLookup(ohMokuCode, zMei);
    buf.mei = " " + std::to_string(OhMokuNo) + ". " + buf.mei;
    buf.tai = "式";
    buf.su = Currency::fromInt(1);
    buf.tan = KinSection;
    buf.kin = buf.tan;
    appendRow(ohMokuCode, 10);
    // The total is marked after its row is written and before KinTotal grows, so an overflow there
    // reports the section's total, and section_ is still set at that point.
    writing(ohMokuCode, PricedBy::Total);
    KinTotal += KinSection;
    section_.clear();
}

// Example: with 30 rows a page and 47 rows since the last fill, 17 are used on the page, so 13
// padding rows follow. A count that is already a whole multiple gives a pad of 30, which is
// skipped.
void UchiBuilder::PageFill(int totalKno) {
    const int pad = pageRows - (fillCounter % pageRows);
    kno = totalKno - 5;
    if (pad > 0 && pad < pageRows) {
        const std::string keepMei = buf.mei;
        buf.mei.clear();
        for (int i = 0; i < pad; ++i) {
            appendRow(0, 5);
        }
        buf.mei = keepMei;
    }
    fillCounter = 0;
}

// Rows are chosen by the last digit of kno. The moved-from rows left in rows_ are dropped when
// kept replaces it.
void UchiBuilder::SweepDetailRows() {
    std::vector<UchiRow> kept;
    kept.reserve(rows_.size());
    for (auto& r : rows_) (rowKno(r) % 10 == rkDetail ? swept_ : kept).push_back(std::move(r));
    rows_ = std::move(kept);
}

// The filter is turned off before emptying the table, so emptyTable clears every record, not just
// the ones the filter shows.
void commitRows(Table& breakdown, const std::vector<UchiRow>& rows, bool filterOn) {
    breakdown.setLogChanges(false);
    // The grids showing the table hear of it once, at the end.
    breakdown.disableControls();
    try {
        breakdown.setFiltered(false);
        breakdown.emptyTable();
        for (const auto& r : rows) breakdown.appendRecord(r);
        breakdown.first();
        if (filterOn) breakdown.setFiltered(true);
    } catch (...) {
        breakdown.enableControls();
        throw;
    }
    breakdown.enableControls();
}

}  // namespace ravelo
