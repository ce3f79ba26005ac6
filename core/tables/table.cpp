/*
 * Keeps a table's rows in memory, sorted by an integer index field, and gives them a cursor, an
 * optional filtered view, an edit buffer, a change log and a copy kept from one close to the next
 * open. Value converts a single cell between kinds. Field reads and writes one column of the
 * current row through its Table. TableFilter limits which rows the cursor and the counts see.
 * Changes go into buffer_ after edit or append; post runs the update hook, then storeBuffer places
 * the row by its key, calls beginChange and notifies listeners. Navigation and filter changes call
 * checkBrowseMode first, so moving the cursor posts any pending edit.
 */
#include "core/tables/table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/files/sha256.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/text/cp932.h"

namespace ravelo {

// ---- Value ------------------------------------------------------------------------------------

namespace {

// Rounds half to even before the range check, so 2.5 becomes 2 and 3.5 becomes 4. NaN and
// infinities are refused as out of range rather than as the wrong kind, so convertOrFail reports
// them with its range flag set.
std::int32_t toInt32Checked(long double v) {
    if (!std::isfinite(v)) throw std::out_of_range("有限の数値ではありません");
    const std::int64_t r = roundHalfEven(v);
    if (r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range("整数の範囲を超えています");
    return static_cast<std::int32_t>(r);
}

// Largest magnitude a currency value holds (64-bit ten-thousandths, with room to spare).
constexpr long double kCurrencyLimit = 922337203685477.0L;

// The check runs on the float before any conversion, so non-finite values and magnitudes at or
// past the limit throw out_of_range instead of reaching Currency::fromLongDouble.
Currency currencyFromFloat(long double v) {
    if (!std::isfinite(v) || std::fabs(v) >= kCurrencyLimit)
        throw std::out_of_range("金額の範囲を超えています");
    return Currency::fromLongDouble(v);
}

// Refuses a text that does not convert to a kind of value (整数, 金額): as beyond the range when
// it reads strictly as a number that is `beyond` what the kind holds, else as not of that kind. The
// text is quoted cut when it is long.
[[noreturn]] void refuseText(const std::string& text, const char* kind,
                             bool (*beyond)(long double)) {
    // strictFloat is used only to choose the exception kind. A text that parses and is beyond the
    // range throws out_of_range; anything else throws invalid_argument. Either way the function
    // never returns.
    const auto n = strictFloat(text);
    if (n && beyond(*n))
        throw std::out_of_range(quotedValue(text) + " は" + kind + "の範囲を超えています");
    throw std::invalid_argument(quotedValue(text) + " は" + kind + "ではありません");
}

// A whole number outside the 32-bit range ("3.0" is within it, "2.5" no integer at all).
bool beyondInteger(long double v) {
    // Example: "4000000000" is whole and above the int32 maximum, so it is reported as out of
    // range. "4000000000.5" is not whole, so it is reported as not an integer at all.
    return std::floor(v) == v && (v > std::numeric_limits<std::int32_t>::max() ||
                                  v < std::numeric_limits<std::int32_t>::min());
}

// The amount reading takes every strict number its range holds.
bool beyondCurrency(long double) {
    // When Currency::parse refuses a text that strictFloat accepts, range is taken as the cause.
    // So "1e300" throws out_of_range, while "abc" throws invalid_argument.
    return true;
}

// Only A to Z are changed. Other bytes, including multibyte text, pass through unchanged, so case
// folding in locate covers ASCII letters only.
std::string lowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Strips only spaces and tabs, not other whitespace. The result is a view into the caller's
// characters, so those must outlive it.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

// A null value reads as 0. Text must pass strictInt. A double goes through half-even rounding, so
// 2.5 gives 2. Any other alternative throws invalid_argument.
std::int32_t Value::toInteger() const {
    return std::visit(
        [](const auto& v) -> std::int32_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0;
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return v;
            else if constexpr (std::is_same_v<T, std::string>) {
                auto r = strictInt(v);
                if (!r) refuseText(v, "整数", beyondInteger);
                return *r;
            } else if constexpr (std::is_same_v<T, Currency>) {
                // Uses the currency's own rounding, then checks the range again, because a
                // currency can hold whole amounts far beyond 32 bits.
                return toInt32Checked(static_cast<long double>(v.roundToInt()));
            } else if constexpr (std::is_same_v<T, double>) {
                return toInt32Checked(v);
            } else {
                throw std::invalid_argument("画像は数値ではありません");
            }
        },
        data_);
}

// A null value reads as 0.0. Text is parsed as long double and then narrowed; a value that is
// finite as long double but infinite as double is reported as out of range.
double Value::toFloat() const {
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0.0;
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return v;
            else if constexpr (std::is_same_v<T, std::string>) {
                auto r = strictFloat(v);
                if (!r) throw std::invalid_argument(quotedValue(v) + " は数値ではありません");
                const double d = static_cast<double>(*r);
                if (!std::isfinite(d))
                    throw std::out_of_range(quotedValue(v) + " は数値の範囲を超えています");
                return d;
            } else if constexpr (std::is_same_v<T, Currency>) {
                return v.toDouble();
            } else if constexpr (std::is_same_v<T, double>) {
                return v;
            } else {
                throw std::invalid_argument("画像は数値ではありません");
            }
        },
        data_);
}

// Text is trimmed of spaces and tabs before Currency::parse, but the error quotes the untrimmed
// text. Doubles are bounded by kCurrencyLimit through currencyFromFloat.
Currency Value::toCurrency() const {
    return std::visit(
        [](const auto& v) -> Currency {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return Currency();
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return Currency::fromInt(v);
            else if constexpr (std::is_same_v<T, std::string>) {
                auto r = Currency::parse(trimBlanks(v));
                if (!r) refuseText(v, "金額", beyondCurrency);
                return *r;
            } else if constexpr (std::is_same_v<T, Currency>) {
                return v;
            } else if constexpr (std::is_same_v<T, double>) {
                return currencyFromFloat(v);
            } else {
                throw std::invalid_argument("画像は数値ではありません");
            }
        },
        data_);
}

// Never throws. A null value gives an empty string, doubles go through formatGeneral, and a
// picture gives a fixed placeholder rather than its bytes.
std::string Value::toString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, Currency>)
                return v.toString();
            else if constexpr (std::is_same_v<T, double>)
                return formatGeneral(v);
            else
                return "(GRAPHIC)";
        },
        data_);
}

// Copies the bytes out of the shared storage. A null value yields an empty Blob; any other
// non-picture kind throws from blobBytes.
Value::Blob Value::toBlob() const {
    const std::span<const std::uint8_t> b = blobBytes();
    return Blob(b.begin(), b.end());
}

// The span points into the stored bytes and is valid only while this Value holds them. A null
// value gives an empty span.
std::span<const std::uint8_t> Value::blobBytes() const {
    if (isNull()) return {};
    if (const SharedBlob* b = std::get_if<SharedBlob>(&data_)) return b->bytes;
    throw std::invalid_argument("画像ではありません");
}

// ---- TableFilter ------------------------------------------------------------------------------

TableFilter TableFilter::range(std::string field, std::int32_t low, std::int32_t high) {
    // A single inclusive range. Since passes tests low <= x <= high, a low greater than high lets
    // no row through this range.
    return ranges(std::move(field), {{low, high}});
}

TableFilter TableFilter::ranges(std::string field, std::vector<Range> ranges) {
    TableFilter f;
    f.field_ = std::move(field);
    f.ranges_ = std::move(ranges);
    return f;
}

// Each value becomes a one-point range: values {3, 7} passes rows whose field is exactly 3 or 7.
TableFilter TableFilter::values(std::string field, const std::vector<std::int32_t>& values) {
    std::vector<Range> r;
    r.reserve(values.size());
    for (std::int32_t v : values) r.push_back({v, v});
    return ranges(std::move(field), std::move(r));
}

// A predicate filter names no field. passes calls it with the row's stored values and ignores
// ranges.
TableFilter TableFilter::predicate(Predicate p) {
    TableFilter f;
    f.pred_ = std::move(p);
    return f;
}

// ---- Field ------------------------------------------------------------------------------------

const FieldDef& Field::def() const {
    // The index is not checked here; Table::field checked it when it made this Field.
    return table_->fields_[static_cast<std::size_t>(index_)];
}

// Goes through readField, so a calculated field is computed by the calc hook on a copy of the row.
Value Field::value() const {
    return table_->readField(index_);
}

namespace {
// Turns the two exception kinds that Value conversions throw into FieldValueError, naming the
// table and the field. The last argument is true only for out_of_range, so callers can tell a
// range failure from a wrong kind. Other exceptions pass through unchanged.
template <class F>
auto convertOrFail(const Table& t, const FieldDef& d, F&& f) {
    try {
        return f();
    } catch (const std::invalid_argument& e) {
        throw FieldValueError(
            t.name() + ": ﾌｨｰﾙﾄﾞ '" + d.name + "' の値を変換できません (" + e.what() + ")", d.name,
            false);
    } catch (const std::out_of_range& e) {
        throw FieldValueError(
            t.name() + ": ﾌｨｰﾙﾄﾞ '" + d.name + "' の値が範囲外です (" + e.what() + ")", d.name,
            true);
    }
}
}  // namespace

// The value is copied first, so the conversion works on a local Value and not on the table's
// storage.
std::int32_t Field::asInteger() const {
    Value v = value();
    return convertOrFail(*table_, def(), [&] { return v.toInteger(); });
}
double Field::asFloat() const {
    Value v = value();
    return convertOrFail(*table_, def(), [&] { return v.toFloat(); });
}
Currency Field::asCurrency() const {
    Value v = value();
    return convertOrFail(*table_, def(), [&] { return v.toCurrency(); });
}
// A stored field is converted where it sits, without copying the value. toString never throws, so
// no convertOrFail wrapping is needed. Calculated fields, or no current row, fall back to value().
std::string Field::asString() const {
    if (const Value* v = table_->storedField(index_)) return v->toString();
    return value().toString();
}
Value::Blob Field::asBlob() const {
    Value v = value();
    return convertOrFail(*table_, def(), [&] { return v.toBlob(); });
}
// writeField requires edit or insert state and converts the value to the field's type.
void Field::setValue(const Value& v) {
    table_->writeField(index_, v);
}

// ---- Table: basics ----------------------------------------------------------------------------

Table::Table(std::string designName, std::vector<FieldDef> fields, std::string indexField)
    : name_(std::move(designName)), fields_(std::move(fields)) {
    // The index field must exist, be Integer and not be calculated; otherwise construction fails.
    // name_ is already set at this point, so the error carries the design name.
    indexCol_ = fieldIndex(indexField);
    if (indexCol_ < 0 || fields_[static_cast<std::size_t>(indexCol_)].type != FieldType::Integer ||
        fields_[static_cast<std::size_t>(indexCol_)].calculated)
        fail("索引ﾌｨｰﾙﾄﾞ '" + indexField + "' がありません");
    for (const auto& f : fields_)
        for (char c : f.name)
            if (c == '"' || c == '\0') fail("ﾌｨｰﾙﾄﾞ名が不正です");
}

// Every error the table raises comes through here, prefixed with the table's name.
void Table::fail(const std::string& reason) const {
    throw TableError(name_ + ": " + reason);
}

void Table::requireActive() const {
    if (!active()) fail("ﾃｰﾌﾞﾙが開いていません");
}

namespace {
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

// The requested name is trimmed of spaces and tabs; stored names are not. Matching ignores ASCII
// case, and the first match wins, so " partno " finds a field named PartNo. Returns -1 when
// nothing matches.
int Table::fieldIndex(std::string_view fieldName) const {
    const std::string_view wanted = trimBlanks(fieldName);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (equalIgnoringAsciiCase(fields_[i].name, wanted)) return static_cast<int>(i);
    return -1;
}

Field Table::field(std::string_view fieldName) {
    const int i = fieldIndex(fieldName);
    if (i < 0) fail("ﾌｨｰﾙﾄﾞ '" + std::string(fieldName) + "' がありません");
    return Field(this, i);
}

Field Table::field(int index) {
    if (index < 0 || index >= fieldCount())
        fail("ﾌｨｰﾙﾄﾞ番号 " + std::to_string(index) + " がありません");
    return Field(this, index);
}

// A null value passes through unchanged for every type. Text is cut to the field's size by
// cutToWidth. Conversion errors become FieldValueError through convertOrFail. The final return is
// reached only for a type outside the switch.
Value Table::convertForField(int index, const Value& v) const {
    const FieldDef& d = fields_[static_cast<std::size_t>(index)];
    if (v.isNull()) return Value();
    return convertOrFail(*this, d, [&]() -> Value {
        switch (d.type) {
            case FieldType::Integer:
                return Value::integer(v.toInteger());
            case FieldType::Text:
                return Value::text(cutToWidth(v.toString(), d.size));
            case FieldType::Currency:
                return Value::currency(v.toCurrency());
            case FieldType::Float:
                return Value::real(v.toFloat());
            case FieldType::Blob:
                if (v.isBlob()) return v;  // the bytes shared, not copied
                return Value::blob(v.toBlob());
        }
        return Value();
    });
}

// Returns a copy of the pending buffer while editing or inserting, otherwise of the cursor row,
// with the calc hook run on that copy. Returns empty when inactive or with no current row;
// readField relies on the empty result.
std::vector<Value> Table::currentValues() {
    if (!active()) return {};
    std::vector<Value> row;
    if (state_ == TableState::Edit || state_ == TableState::Insert)
        row = buffer_.values;
    else if (pos_ >= 0)
        row = rows_[static_cast<std::size_t>(pos_)].values;
    else
        return {};
    if (calcHook_) calcHook_(row);
    return row;
}

// Skips the first `first` visible rows and returns at most `count` rows after them. The row under
// edit is shown from the buffer, matched by id; a pending insert is not shown. Calculated values
// are filled in on each copy.
std::vector<std::vector<Value>> Table::viewRows(int first, int count) {
    std::vector<std::vector<Value>> out;
    if (!active() || count <= 0 || first < 0) return out;
    const bool editing = state_ == TableState::Edit;
    int seen = 0;
    for (int i = firstVisible(); i >= 0 && static_cast<int>(out.size()) < count;
         i = nextVisible(i), ++seen) {
        if (seen < first) continue;
        const Row& r = rows_[static_cast<std::size_t>(i)];
        std::vector<Value> row = editing && r.id == editId_ ? buffer_.values : r.values;
        if (calcHook_) calcHook_(row);
        out.push_back(std::move(row));
    }
    return out;
}

// Stored fields are copied straight from storage. Only calculated fields, or a missing current
// row, go through currentValues, which copies the whole row and runs the calc hook.
Value Table::readField(int index) {
    if (const Value* stored = storedField(index)) return *stored;
    // A calculated field, or no current row (empty).
    std::vector<Value> row = currentValues();
    return row.empty() ? Value() : row[static_cast<std::size_t>(index)];
}

// The pointer is into buffer_ or rows_ and is valid only until the rows or the buffer next change.
// Returns null for calculated fields and when browsing with no current row. Throws when the table
// is inactive.
const Value* Table::storedField(int index) const {
    requireActive();
    const bool buffered = state_ == TableState::Edit || state_ == TableState::Insert;
    if ((!buffered && pos_ < 0) || fields_[static_cast<std::size_t>(index)].calculated)
        return nullptr;
    return buffered
               ? &buffer_.values[static_cast<std::size_t>(index)]
               : &rows_[static_cast<std::size_t>(pos_)].values[static_cast<std::size_t>(index)];
}

// Changes only the buffer; rows_ stays as it was until post. Listeners get RowChanged after each
// write.
void Table::writeField(int index, const Value& v) {
    requireActive();
    if (state_ != TableState::Edit && state_ != TableState::Insert) fail("編集ﾓｰﾄﾞではありません");
    const FieldDef& d = fields_[static_cast<std::size_t>(index)];
    if (d.calculated) fail("ﾌｨｰﾙﾄﾞ '" + d.name + "' は計算ﾌｨｰﾙﾄﾞです");
    buffer_.values[static_cast<std::size_t>(index)] = convertForField(index, v);
    notify(TableEvent::RowChanged);
}

// ---- ordering and the view --------------------------------------------------------------------

namespace {
// Empty keys sort first.
bool keyLess(const Value& a, const Value& b) {
    // Two null keys compare as equal. Non-null keys are compared through toInteger, which returns
    // integer keys unchanged.
    if (a.isNull()) return !b.isNull();
    if (b.isNull()) return false;
    return a.toInteger() < b.toInteger();
}
}  // namespace

// upper_bound puts a new key after every row with an equal key, so duplicate keys stay in
// insertion order. For keys [1, 3, 3, 5] and key 3 the position is 3. A null key goes after any
// existing null keys.
std::size_t Table::insertPosition(const Value& key) const {
    const auto col = static_cast<std::size_t>(indexCol_);
    auto it = std::upper_bound(rows_.begin(), rows_.end(), key, [&](const Value& k, const Row& r) {
        return keyLess(k, r.values[col]);
    });
    return static_cast<std::size_t>(it - rows_.begin());
}

// With filtering off or an empty filter, every row passes. A predicate takes precedence over
// ranges. A range filter drops rows whose field is null, and drops every row when no field column
// was resolved.
bool Table::passes(const Row& r) const {
    if (!filtered_ || filter_.empty()) return true;
    if (filter_.pred_) return filter_.pred_(r.values);
    if (filterCol_ < 0) return false;
    const Value& v = r.values[static_cast<std::size_t>(filterCol_)];
    if (v.isNull()) return false;
    const std::int32_t x = v.toInteger();
    for (const auto& rg : filter_.ranges_)
        if (x >= rg.low && x <= rg.high) return true;
    return false;
}

// Visits rows in the order they would have after post, without changing anything. The pending row
// is passed with index -1 and bookmark editId_, which is 0 for an insert. Example: stored keys [1,
// 4, 7] and a pending insert with key 4 are visited as 1, 4, pending, 7, matching placeRow's
// upper_bound.
template <class Visit>
void Table::visitOnceStored(Visit&& visit) const {
    const bool editing = state_ == TableState::Edit;
    const bool pending = editing || state_ == TableState::Insert;
    const auto col = static_cast<std::size_t>(indexCol_);
    // The row being edited keeps its slot while its key stays; otherwise the pending row goes
    // where storing puts it: after every row whose key is not greater.
    const int editedAt = editing ? positionOf(editId_) : -1;
    // Only the key is compared: other changed fields do not move the row.
    const bool inPlace = editedAt >= 0 && rows_[static_cast<std::size_t>(editedAt)].values[col] ==
                                              buffer_.values[col];
    bool placed = !pending;
    const auto visitPending = [&] {
        visit(buffer_, editing ? editId_ : 0, -1);
        placed = true;
    };
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        if (static_cast<int>(i) == editedAt) {
            if (inPlace) visitPending();
            continue;
        }
        if (!placed && !inPlace && keyLess(buffer_.values[col], r.values[col])) visitPending();
        visit(r, r.id, static_cast<int>(i));
    }
    // A pending row whose key is not less than any stored key is visited last.
    if (!placed) visitPending();
}

// Returns values only, without ids, and is empty when the table is inactive.
std::vector<std::vector<Value>> Table::rowsOnceStored() const {
    std::vector<std::vector<Value>> out;
    if (!active()) return out;
    out.reserve(rows_.size() + 1);
    visitOnceStored([&](const Row& r, Bookmark, int) { out.push_back(r.values); });
    return out;
}

namespace {

// One piece of a row into a digest: its tag and length, then its bytes, so that no two lists of
// values feed the same bytes.
void feedPiece(Sha256& h, char tag, std::string_view data) {
    // The header is one tag byte followed by the length as 8 little-endian bytes. For the text
    // "abcde" with tag 't', the header is 't', 5, 0, 0, 0, 0, 0, 0, 0, followed by the five
    // characters.
    char head[9];
    head[0] = tag;
    for (int i = 0; i < 8; ++i)
        head[1 + i] = static_cast<char>(std::uint64_t{data.size()} >> (8 * i));
    h.update(head, sizeof head);
    h.update(data);
}

// The number is fed as 8 little-endian bytes inside a piece, so that piece's length prefix is
// always 8.
void feedNumber(Sha256& h, char tag, std::uint64_t v) {
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>(v >> (8 * i));
    feedPiece(h, tag, std::string_view(b, sizeof b));
}

// A value by what it holds: its kind and its value exactly (a zero of either sign as +0, every
// number that is not one alike), no text made of a number.
void feedValue(Sha256& h, const Value& v) {
    if (v.isNull()) {
        feedPiece(h, 'n', {});
    } else if (const std::string* t = v.textIf()) {
        feedPiece(h, 't', *t);
    } else if (v.isInteger()) {
        // Widening through int64 sign-extends negatives, so -1 is fed as eight 0xFF bytes.
        feedNumber(h, 'i', static_cast<std::uint64_t>(std::int64_t{v.toInteger()}));
    } else if (v.isCurrency()) {
        feedNumber(h, 'c', static_cast<std::uint64_t>(v.toCurrency().raw()));
    } else if (v.isReal()) {
        double d = v.toFloat();
        // -0.0 == 0 is true, so a negative zero is replaced by +0.0 here. Without this, the raw
        // bits copied below would differ between the two zeros.
        if (d == 0) d = 0.0;
        if (std::isnan(d)) d = std::numeric_limits<double>::quiet_NaN();
        std::uint64_t bits;
        // The exact bit pattern is hashed, so values that merely print alike, such as 0.1 + 0.2
        // and 0.3, give different digests.
        std::memcpy(&bits, &d, sizeof bits);
        feedNumber(h, 'f', bits);
    } else {
        feedPiece(h, 'b', {});  // a picture in a field of another kind: none is ever stored
    }
}

}  // namespace

// Hashes the rows as they would be stored, including a pending row, then the row and field counts.
// The result is cached in rowsDigest_ only when browsing, or when the edit buffer equals its
// stored row. beginChange, takeRows, cancelUpdates and close clear the cache.
std::string Table::rowsDigest() const {
    requireActive();
    // A pending edit that leaves its row as it is stored changes nothing.
    bool unchanged = state_ == TableState::Browse;
    if (state_ == TableState::Edit) {
        const int at = positionOf(editId_);
        unchanged = at >= 0 && rows_[static_cast<std::size_t>(at)].values == buffer_.values;
    }
    if (unchanged && rowsDigest_) return *rowsDigest_;
    std::vector<std::size_t> fields;
    for (std::size_t f = 0; f < fields_.size(); ++f)
        if (!fields_[f].calculated && fields_[f].type != FieldType::Blob) fields.push_back(f);
    Sha256 h;
    std::size_t count = 0;
    visitOnceStored([&](const Row& r, Bookmark, int) {
        feedPiece(h, 'r', {});
        for (std::size_t f : fields) feedValue(h, r.values[f]);
        ++count;
    });
    feedNumber(h, 'N', count);
    feedNumber(h, 'F', fields.size());
    std::string digest = h.finishHex();
    if (unchanged) rowsDigest_ = digest;
    return digest;
}

// Every listed field must be an in-range, non-calculated index; this is checked before any row is
// visited. Rows outside the filter are left out unless current, in which case they are kept with
// inView false. out.current is the current row's index within out.rows.
Table::StoredView Table::viewOnceStored(const std::vector<int>& fields) const {
    StoredView out;
    if (!active()) return out;
    for (int f : fields)
        if (f < 0 || f >= fieldCount() || fields_[static_cast<std::size_t>(f)].calculated)
            fail("ﾌｨｰﾙﾄﾞ番号 " + std::to_string(f) + " は読めません");
    const bool pending = state_ == TableState::Edit || state_ == TableState::Insert;
    visitOnceStored([&](const Row& r, Bookmark mark, int index) {
        // The current row is the pending one, or else the row the cursor is on.
        const bool current = index < 0 || (!pending && index == pos_);
        const bool inView = passes(r);
        if (!inView && !current) return;
        StoredViewRow row{mark, inView, {}};
        row.values.reserve(fields.size());
        for (int f : fields) row.values.push_back(r.values[static_cast<std::size_t>(f)]);
        if (current) out.current = static_cast<int>(out.rows.size());
        out.rows.push_back(std::move(row));
    });
    return out;
}

// Linear scan forward from the row after `from`; -1 means no visible row follows.
int Table::nextVisible(int from) const {
    for (int i = from + 1; i < static_cast<int>(rows_.size()); ++i)
        if (passes(rows_[static_cast<std::size_t>(i)])) return i;
    return -1;
}

// `from` is clamped to the row count, so lastVisible can pass the size and start at the last row.
int Table::priorVisible(int from) const {
    for (int i = std::min(from, static_cast<int>(rows_.size())) - 1; i >= 0; --i)
        if (passes(rows_[static_cast<std::size_t>(i)])) return i;
    return -1;
}

int Table::firstVisible() const {
    return nextVisible(-1);
}
int Table::lastVisible() const {
    return priorVisible(static_cast<int>(rows_.size()));
}

// Linear search by id; -1 when no stored row has it. The pending insert, with id 0, is never
// found.
int Table::positionOf(Bookmark id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == id) return static_cast<int>(i);
    return -1;
}

bool Table::isEmpty() const {
    return !active() || firstVisible() < 0;
}

// Counts visible stored rows only; a pending insert is not counted.
int Table::recordCount() const {
    if (!active()) return 0;
    int n = 0;
    for (const auto& r : rows_)
        if (passes(r)) ++n;
    return n;
}

// The 1-based position among visible rows. It is 0 during insert, with no current row, or when the
// cursor row is filtered out. With visible rows at storage slots 0, 2 and 5 and the cursor at slot
// 5, the result is 3.
int Table::recNo() const {
    if (!active() || state_ == TableState::Insert || pos_ < 0) return 0;
    if (!passes(rows_[static_cast<std::size_t>(pos_)])) return 0;
    int n = 0;
    for (int i = 0; i <= pos_; ++i)
        if (passes(rows_[static_cast<std::size_t>(i)])) ++n;
    return n;
}

// Goes to the first visible row, then moves forward. Values below 2 leave the cursor on the first
// row; values past the end stop on the last row with eof set.
void Table::setRecNo(int recNo) {
    requireActive();
    checkBrowseMode();
    first();
    if (recNo > 1) moveBy(recNo - 1);
}

// ---- cursor -----------------------------------------------------------------------------------

void Table::toFirstRow() {
    pos_ = firstVisible();
    bof_ = true;
    eof_ = pos_ < 0;
}

// Used after the rows or the filter change, so listeners get DataChanged rather than Scrolled.
void Table::resetCursorToFirst() {
    toFirstRow();
    notify(TableEvent::DataChanged);
}

void Table::first() {
    requireActive();
    checkBrowseMode();
    toFirstRow();
    notify(TableEvent::Scrolled);
}

void Table::last() {
    requireActive();
    checkBrowseMode();
    pos_ = lastVisible();
    eof_ = true;
    bof_ = pos_ < 0;
    notify(TableEvent::Scrolled);
}

void Table::next() {
    step(true);
}

void Table::prior() {
    step(false);
}

// One row on through the view; at its end the end's flag is set (both on an empty view).
void Table::step(bool forward) {
    requireActive();
    checkBrowseMode();
    // With no current row, no move is tried, and both flags end up set. At the last visible row,
    // next sets eof_, keeps pos_ and notifies nothing.
    const int to = pos_ < 0 ? -1 : forward ? nextVisible(pos_) : priorVisible(pos_);
    if (to < 0) {
        (forward ? eof_ : bof_) = true;
        if (pos_ < 0) (forward ? bof_ : eof_) = true;
        return;
    }
    pos_ = to;
    eof_ = false;
    bof_ = false;
    notify(TableEvent::Scrolled);
}

// Returns the signed number of rows actually moved. From the second of four visible rows,
// moveBy(5) moves 2, sets eof_ and returns 2. Listeners are notified only when the cursor moved.
int Table::moveBy(int distance) {
    requireActive();
    checkBrowseMode();
    int moved = 0;
    while (distance > 0 && pos_ >= 0) {
        const int n = nextVisible(pos_);
        if (n < 0) {
            eof_ = true;
            break;
        }
        pos_ = n;
        eof_ = bof_ = false;
        --distance;
        ++moved;
    }
    while (distance < 0 && pos_ >= 0) {
        const int p = priorVisible(pos_);
        if (p < 0) {
            bof_ = true;
            break;
        }
        pos_ = p;
        eof_ = bof_ = false;
        ++distance;
        --moved;
    }
    if (moved != 0) notify(TableEvent::Scrolled);
    return moved;
}

// Searches visible rows from the first, not from the cursor, and stops at the first match. The
// wanted value is first converted to the field's type, so wanted text is cut to the field's width.
// Text is compared as strings, ASCII-folded when asked; other kinds compare by Value equality.
bool Table::locate(std::string_view fieldName, const Value& v, bool partialKey,
                   bool caseInsensitive) {
    requireActive();
    const int col = fieldIndex(fieldName);
    if (col < 0) fail("ﾌｨｰﾙﾄﾞ '" + std::string(fieldName) + "' がありません");
    const FieldDef& d = fields_[static_cast<std::size_t>(col)];
    if (d.calculated || d.type == FieldType::Blob)
        fail("ﾌｨｰﾙﾄﾞ '" + d.name + "' では検索できません");
    // Checked after the field is validated, so a bad field name fails without posting a pending
    // edit.
    checkBrowseMode();
    const Value want = convertForField(col, v);
    std::string wantText;
    if (d.type == FieldType::Text) {
        wantText = want.toString();
        if (caseInsensitive) wantText = lowerAscii(wantText);
    }
    for (int i = firstVisible(); i >= 0; i = nextVisible(i)) {
        const Value& have =
            rows_[static_cast<std::size_t>(i)].values[static_cast<std::size_t>(col)];
        bool match;
        // A null wanted value takes the equality branch, so it matches only null cells.
        if (d.type == FieldType::Text && !want.isNull()) {
            std::string h = have.toString();
            if (caseInsensitive) h = lowerAscii(h);
            // With partialKey, "AB" matches "ABC", but a cell shorter than the wanted text never
            // matches.
            match = partialKey ? h.compare(0, wantText.size(), wantText) == 0 : h == wantText;
        } else {
            match = have == want;
        }
        if (match) {
            pos_ = i;
            eof_ = bof_ = false;
            notify(TableEvent::Scrolled);
            return true;
        }
    }
    return false;
}

// A linear locate through visible rows: it moves the cursor and may post a pending edit, unlike
// lookup.
bool Table::findKey(std::int32_t key) {
    return locate(indexField(), Value::integer(key));
}

// Splits on ';', trims each part and skips empty ones, so "Name; ;Price" gives two columns. Only
// the last list is cached; the returned reference changes when a different list is asked for. An
// unknown field throws before the cache is updated.
const std::vector<int>& Table::lookupColumns(std::string_view resultFields) const {
    // The engines ask with the same few lists again and again: the last one is kept parsed.
    if (resultFields == lastLookupList_) return lastLookupCols_;
    std::vector<int> cols;
    std::string_view rest = resultFields;
    while (!rest.empty()) {
        const std::size_t semi = rest.find(';');
        const std::string_view part = trimBlanks(rest.substr(0, semi));
        rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
        if (part.empty()) continue;
        const int c = fieldIndex(part);
        if (c < 0) fail("ﾌｨｰﾙﾄﾞ '" + std::string(part) + "' がありません");
        cols.push_back(c);
    }
    lastLookupList_ = std::string(resultFields);
    lastLookupCols_ = std::move(cols);
    return lastLookupCols_;
}

// Neither moves the cursor nor posts. Searches all stored rows, ignoring the filter and any
// pending buffer. Returns nullopt when no row matches. The calc hook runs on a copy of the row, so
// calculated result fields are filled in.
std::optional<std::vector<Value>> Table::lookup(std::string_view keyField, const Value& key,
                                                std::string_view resultFields) {
    requireActive();
    const int keyCol = fieldIndex(keyField);
    if (keyCol < 0) fail("ﾌｨｰﾙﾄﾞ '" + std::string(keyField) + "' がありません");
    const std::vector<int>& cols = lookupColumns(resultFields);
    if (fields_[static_cast<std::size_t>(keyCol)].calculated) fail("計算ﾌｨｰﾙﾄﾞでは検索できません");
    const Value want = convertForField(keyCol, key);
    const Row* found = nullptr;
    if (keyCol == indexCol_ && !want.isNull()) {
        const auto col = static_cast<std::size_t>(indexCol_);
        // lower_bound finds the first row whose key is not less than the wanted one, so among
        // duplicate keys the earliest is returned, as the linear scan would.
        auto it = std::lower_bound(
            rows_.begin(), rows_.end(), want,
            [&](const Row& r, const Value& k) { return keyLess(r.values[col], k); });
        if (it != rows_.end() && it->values[col] == want) found = &*it;
    } else {
        for (const auto& r : rows_)
            if (r.values[static_cast<std::size_t>(keyCol)] == want) {
                found = &r;
                break;
            }
    }
    if (!found) return std::nullopt;
    std::vector<Value> calculated;
    if (calcHook_) {
        calculated = found->values;
        calcHook_(calculated);
    }
    const std::vector<Value>& row = calcHook_ ? calculated : found->values;
    std::vector<Value> out;
    out.reserve(cols.size());
    for (int c : cols) out.push_back(row[static_cast<std::size_t>(c)]);
    return out;
}

// A bookmark is the row's id, not its position, so it still finds the row after re-sorting. It is
// refused during insert because the pending row gets its id only when stored.
Table::Bookmark Table::bookmark() const {
    requireActive();
    if (state_ == TableState::Insert) fail("追加中のﾚｺｰﾄﾞの位置は記憶できません");
    if (pos_ < 0) fail("現在のﾚｺｰﾄﾞがありません");
    return rows_[static_cast<std::size_t>(pos_)].id;
}

bool Table::bookmarkValid(Bookmark b) const {
    return active() && positionOf(b) >= 0;
}

// Posts a pending edit first. positionOf ignores the filter, so a filtered-out row can be reached
// this way.
bool Table::gotoBookmark(Bookmark b) {
    requireActive();
    checkBrowseMode();
    const int p = positionOf(b);
    if (p < 0) return false;
    pos_ = p;
    eof_ = bof_ = false;
    notify(TableEvent::Scrolled);
    return true;
}

// ---- editing ----------------------------------------------------------------------------------

void Table::setState(TableState s) {
    // Listeners get StateChanged only on a real change of state.
    if (state_ == s) return;
    state_ = s;
    notify(TableEvent::StateChanged);
}

void Table::checkBrowseMode() {
    // Posts rather than cancels, so any navigation or filter change commits the pending edit, and
    // can throw from the hook or from storing.
    if (state_ == TableState::Edit || state_ == TableState::Insert) post();
}

// Copies the cursor row into buffer_ and remembers its id. Calling it again during edit or insert
// keeps the current buffer.
void Table::edit() {
    requireActive();
    if (state_ == TableState::Edit || state_ == TableState::Insert) return;
    if (pos_ < 0) fail("編集するﾚｺｰﾄﾞがありません");
    buffer_ = rows_[static_cast<std::size_t>(pos_)];
    editId_ = buffer_.id;
    setState(TableState::Edit);
}

// Posts any pending edit, then lets beforeInsert_ refuse the insert. The buffer starts with one
// null per field and id 0. Where the row lands is decided by its key at post, which is why insert
// simply calls this.
bool Table::append() {
    requireActive();
    checkBrowseMode();
    if (beforeInsert_ && !beforeInsert_(*this)) return false;
    buffer_ = Row{};
    buffer_.values.assign(fields_.size(), Value());
    editId_ = 0;
    setState(TableState::Insert);
    notify(TableEvent::RowChanged);
    return true;
}

bool Table::insert() {
    return append();
}

// Drops the buffer and leaves the cursor where it was; a no-op when nothing is pending.
void Table::cancel() {
    if (state_ != TableState::Edit && state_ != TableState::Insert) return;
    buffer_ = Row{};
    editId_ = 0;
    setState(TableState::Browse);
    notify(TableEvent::RowChanged);
}

// Called before every change to rows_. It drops the cached digest and, while logging, saves a full
// copy of rows_ the first time so that cancelUpdates can restore it. It also marks the table as
// modified.
void Table::beginChange() {
    rowsDigest_.reset();
    if (logChanges_) {
        if (!original_) original_ = rows_;
        ++changeCount_;
    }
    modified_ = true;
}

// The cursor is moved onto the row just placed.
void Table::placeRow(Row row) {
    const std::size_t at = insertPosition(row.values[static_cast<std::size_t>(indexCol_)]);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    pos_ = static_cast<int>(at);
}

// In edit, an unchanged key replaces the values in place; a changed key removes the row and
// re-inserts it by the new key, keeping its id. In insert, the row gets the next id. positionOf is
// checked before beginChange, so a vanished row fails without marking the table modified.
void Table::storeBuffer() {
    if (state_ == TableState::Edit) {
        const int p = positionOf(editId_);
        if (p < 0) fail("編集中のﾚｺｰﾄﾞが見つかりません");
        beginChange();
        const auto col = static_cast<std::size_t>(indexCol_);
        Row& target = rows_[static_cast<std::size_t>(p)];
        if (target.values[col] == buffer_.values[col]) {
            target.values = std::move(buffer_.values);
            pos_ = p;
        } else {
            Row moved{target.id, std::move(buffer_.values)};
            rows_.erase(rows_.begin() + p);
            placeRow(std::move(moved));
        }
    } else if (state_ == TableState::Insert) {
        beginChange();
        buffer_.id = nextId_++;
        placeRow(std::move(buffer_));
    } else {
        return;
    }
    buffer_ = Row{};
    editId_ = 0;
    eof_ = bof_ = false;
    setState(TableState::Browse);
    notify(TableEvent::DataChanged);
}

// Runs updateHook_, which may still change the buffer, before storing. posting_ stops the hook
// from running again if it posts itself, and is reset when the hook throws so that the next post
// runs it. The hook is skipped while controls are disabled.
void Table::post() {
    if (state_ != TableState::Edit && state_ != TableState::Insert) return;
    if (updateHook_ && disableCount_ == 0 && !posting_) {
        posting_ = true;
        try {
            updateHook_(*this);
        } catch (...) {
            posting_ = false;
            throw;
        }
        posting_ = false;
    }
    storeBuffer();
}

// During insert this only cancels. A pending edit is discarded before the cursor row is deleted.
// With visible rows at slots 0, 1 and 2 and the cursor at 2, deletion leaves the cursor on slot 1
// with eof_ set.
void Table::deleteRecord() {
    requireActive();
    if (state_ == TableState::Insert) {
        cancel();
        return;
    }
    if (state_ == TableState::Edit) cancel();
    if (pos_ < 0) fail("削除するﾚｺｰﾄﾞがありません");
    beginChange();
    rows_.erase(rows_.begin() + pos_);
    // Starts at the slot the deleted row left, which now holds the row that followed it.
    const int n = nextVisible(pos_ - 1);
    if (n >= 0) {
        pos_ = n;
        eof_ = false;
    } else {
        pos_ = lastVisible();
        eof_ = true;
    }
    bof_ = pos_ < 0 || priorVisible(pos_) < 0;
    notify(TableEvent::DataChanged);
}

// Values past the field count are ignored, calculated columns are skipped, and missing trailing
// fields stay null. Any failure cancels the insert, so the table is not left in insert state.
bool Table::appendRecord(const std::vector<Value>& values) {
    if (!append()) return false;
    try {
        for (std::size_t i = 0; i < values.size() && i < fields_.size(); ++i) {
            if (fields_[i].calculated) continue;
            buffer_.values[i] = convertForField(static_cast<int>(i), values[i]);
        }
        post();
    } catch (...) {
        cancel();
        throw;
    }
    return true;
}

// A nullopt entry leaves its field as it is. Nothing is posted, so the table stays in edit. During
// an insert, edit returns at once and the insert buffer is filled.
void Table::setFields(const std::vector<std::optional<Value>>& values) {
    edit();
    for (std::size_t i = 0; i < values.size() && i < fields_.size(); ++i) {
        if (!values[i] || fields_[i].calculated) continue;
        buffer_.values[i] = convertForField(static_cast<int>(i), *values[i]);
    }
    notify(TableEvent::RowChanged);
}

// beginChange runs only when there were rows, so emptying an empty table leaves it unmodified.
// While logging, cancelUpdates can bring the rows back.
void Table::emptyTable() {
    requireActive();
    cancel();
    if (!rows_.empty()) beginChange();
    rows_.clear();
    pos_ = -1;
    eof_ = bof_ = true;
    notify(TableEvent::DataChanged);
}

// ---- filter -----------------------------------------------------------------------------------

void Table::setFilter(TableFilter f) {
    // The filter is validated before anything changes. Only Integer, non-calculated fields may be
    // range-filtered; a predicate filter needs no field.
    int col = -1;
    if (!f.pred_ && !f.field_.empty()) {
        col = fieldIndex(f.field_);
        if (col < 0) fail("ﾌｨｰﾙﾄﾞ '" + f.field_ + "' がありません");
        const FieldDef& d = fields_[static_cast<std::size_t>(col)];
        if (d.type != FieldType::Integer || d.calculated)
            fail("ﾌｨｰﾙﾄﾞ '" + d.name + "' では絞り込めません");
    }
    if (active()) checkBrowseMode();
    filter_ = std::move(f);
    filterCol_ = col;
    // The cursor is reset only when filtering is on; otherwise the new filter waits for
    // setFiltered.
    if (active() && filtered_) resetCursorToFirst();
}

// Resets the cursor and sends DataChanged even when `on` equals the current setting.
void Table::setFiltered(bool on) {
    if (active()) checkBrowseMode();
    filtered_ = on;
    if (active()) resetCursorToFirst();
}

// ---- change log -------------------------------------------------------------------------------

void Table::setLogChanges(bool on) {
    // Turning logging off discards the saved copy, so the changes made so far can no longer be
    // undone.
    if (!on && logChanges_) mergeChangeLog();
    logChanges_ = on;
}

void Table::mergeChangeLog() {
    original_.reset();
    changeCount_ = 0;
}

// Restores the copy taken at the first change since logging began or since the last merge, and
// moves the cursor to the first row. modified_ stays set.
void Table::cancelUpdates() {
    if (!active()) return;
    cancel();
    if (original_) {
        rowsDigest_.reset();
        rows_ = std::move(*original_);
        original_.reset();
        changeCount_ = 0;
        resetCursorToFirst();
    }
}

// ---- notifications ----------------------------------------------------------------------------

void Table::disableControls() {
    // Nests as a counter. While it is above zero, notify sends nothing and post skips the update
    // hook.
    ++disableCount_;
}

void Table::enableControls() {
    if (disableCount_ == 0) return;
    // One DataChanged is sent when the count returns to zero; calls made at zero are ignored.
    if (--disableCount_ == 0) notify(TableEvent::DataChanged);
}

Table::ListenerId Table::addListener(Listener l) {
    const ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(l));
    return id;
}

void Table::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Table::notify(TableEvent e) {
    if (disableCount_ > 0 || listeners_.empty()) return;
    // Listeners are called from a copy, so a listener may add or remove listeners during the
    // callback.
    const auto copy = listeners_;
    for (const auto& [id, l] : copy) l(e);
}

// ---- life cycle -------------------------------------------------------------------------------

void Table::setFileName(std::filesystem::path path) {
    // Changing the path drops the stamp and the kept rows, so rows kept for one file are never
    // reused for another.
    if (path == fileName_) return;
    fileName_ = std::move(path);
    stamp_.reset();
    keptStamp_.reset();
    keptFile_.clear();
    keptRows_.clear();
    keptRowsDigest_.reset();
}

// Rows just taken, unchanged and seen from the first.
void Table::startBrowsing() {
    // Sends nothing; callers send Opened or DataChanged.
    original_.reset();
    changeCount_ = 0;
    modified_ = false;
    state_ = TableState::Browse;
    toFirstRow();
}

bool Table::reopenKept(const std::optional<FileStamp>& stamp) {
    // The kept rows are used only when a stamp was taken now, equals the stamp kept at close, and
    // the file name is the same. They get fresh ids.
    const bool same = stamp && keptStamp_ == stamp && keptFile_ == fileName_;
    if (same) {
        rows_ = std::move(keptRows_);
        rowsDigest_ = std::move(keptRowsDigest_);
        for (auto& r : rows_) r.id = nextId_++;
        startBrowsing();
    }
    // The kept data is discarded in every case, so it is used at most once.
    keptRows_.clear();
    keptRowsDigest_.reset();
    keptStamp_.reset();
    keptFile_.clear();
    if (same) notify(TableEvent::Opened);
    return same;
}

// Does nothing when the table is already active. Reads the file when the kept rows cannot be used.
// An image with a blank table name is accepted.
void Table::open() {
    if (active()) return;
    if (fileName_.empty()) fail("ﾌｧｲﾙ名がありません");
    // The stamp is taken before the read: a file that changes during the read is read again next
    // time rather than trusted.
    const std::optional<FileStamp> stamp = fileIdentity(fileName_);
    if (!reopenKept(stamp)) {
        TableFileImage image = readImage(fileName_);
        // A file of the same layout written from another table (the electrical master copied over
        // the mechanical one) is not this table's.
        if (!image.tableName().empty() && image.tableName() != name_)
            failFile(TableFileFault::OtherTable, "ﾌｧｲﾙ \"" + fileName_.string() + "\" は別の表 (" +
                                                     image.tableName() + ") のﾌｧｲﾙです");
        takeImage(std::move(image));
    }
    // Set only after a successful read, so a failed open leaves no stamp.
    stamp_ = stamp;
}

// Closes first, which may write the old rows. The new table starts empty and marked modified, so
// close writes it to the file.
void Table::createDataSet() {
    if (active()) close();
    stamp_.reset();
    rows_.clear();
    rowsDigest_.reset();
    startBrowsing();
    modified_ = true;
    notify(TableEvent::Opened);
}

// Cancels a pending edit rather than posting it, and clears modified_ so that close writes
// nothing.
void Table::closeUnwritten() {
    if (!active()) return;
    cancel();
    // Rows that differ from the file are not kept for a re-open either.
    if (modified_) stamp_.reset();
    modified_ = false;
    close();
}

// Posts a pending edit, writes modified rows to the named file and takes a new stamp. A modified
// table with no file name loses its stamp, so nothing is kept.
void Table::close() {
    if (!active()) return;
    checkBrowseMode();
    if (modified_ && !fileName_.empty()) {
        writeFile(fileName_, rows_);
        stamp_ = fileIdentity(fileName_);
    } else if (modified_) {
        stamp_.reset();
    }
    // The rows are kept, unseen, for the next open of the same unchanged file.
    if (stamp_ && !fileName_.empty()) {
        keptRows_ = std::move(rows_);
        keptRowsDigest_ = std::move(rowsDigest_);
        keptStamp_ = stamp_;
        keptFile_ = fileName_;
    }
    stamp_.reset();
    rows_.clear();
    rows_.shrink_to_fit();
    rowsDigest_.reset();
    original_.reset();
    changeCount_ = 0;
    modified_ = false;
    pos_ = -1;
    eof_ = bof_ = true;
    state_ = TableState::Inactive;
    notify(TableEvent::Closed);
}

// Writing to another path leaves modified_ and the stamp as they were; only saving to the table's
// own file clears them.
void Table::saveToFile(const std::filesystem::path& path) {
    requireActive();
    checkBrowseMode();
    writeFile(path, rows_);
    if (!fileName_.empty() && path == fileName_) {
        modified_ = false;
        stamp_ = fileIdentity(path);
    }
}

// The file is read in full before cancel, so a bad file leaves the table as it was. The loaded
// rows count as a change, logged and modified. Unlike open, the image's table name is not
// compared.
void Table::loadFromFile(const std::filesystem::path& path) {
    requireActive();
    TableFileImage image = readImage(path);
    cancel();
    beginChange();
    takeRows(std::move(image.rows_));
    resetCursorToFirst();
}

// Reads and discards the image, so the only outcome is whatever readImage throws.
void Table::checkFile(const std::filesystem::path& path) const {
    (void)readImage(path);
}

// Rows are stored in the given order, without sorting or conversion, each with a new id taken from
// nextId_.
void Table::takeRows(std::vector<std::vector<Value>> rows) {
    rowsDigest_.reset();
    rows_.clear();
    rows_.reserve(rows.size());
    for (auto& values : rows) rows_.push_back(Row{nextId_++, std::move(values)});
}

// Sends DataChanged when the table was already active, otherwise Opened.
void Table::takeImage(TableFileImage image) {
    const bool wasActive = active();
    if (wasActive) cancel();
    takeRows(std::move(image.rows_));
    startBrowsing();
    notify(wasActive ? TableEvent::DataChanged : TableEvent::Opened);
}

// Encodes no rows under this table's name and marks the image as having a digest.
TableFileImage Table::emptyImage() const {
    TableFileImage image;
    image.bytes_ = encodeRows({}, {});
    image.tableName_ = name_;
    image.hasDigest_ = true;
    return image;
}

// Posts a pending edit first, so the encoded rows include it.
std::string Table::encodeFile(const SaveMark& mark, const std::vector<SideTable>& sides) {
    requireActive();
    checkBrowseMode();
    return encodeRows(rows_, mark, sides);
}

}  // namespace ravelo
