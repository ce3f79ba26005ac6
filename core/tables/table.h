#pragma once
// The table engine: typed in-memory tables with one integer index, a cursor, look-ups, typed
// filters, an edit buffer with hooks, a change log and data-change notifications. Each table is
// bound to one file, a SQLite database holding a `rows` table and a small `meta` table with the
// field definitions and the format version.
//
// Every error a table raises is a TableError whose message begins with the table's design name
// and ": " (for example "DSetZaiM: ..."); the program's exception handler relies on that prefix.
//
// Cursor model
// - Rows are kept in the order of the index field (ascending; rows with an empty key first, equal
//   keys in the order they were added).
// - The "view" is the rows that pass the filter while filtering is on, else all rows.
// - first()/last()/next()/prior()/moveBy() move through the view. next() on the last row of the
//   view sets eof() and stays there; prior() on the first sets bof(). first() sets bof(), last()
//   sets eof(). On an empty view eof() and bof() are both true and there is no current row.
// - Moving while a row is being edited or inserted stores it first (post()).
//
// Editing
// - edit() puts the current row into an edit buffer; append()/insert() start a new row in the
//   buffer. Field setters write into the buffer; post() stores it, cancel() drops it.
// - post(): while controls are enabled (see disableControls) the update hook runs first; it may
//   store the row itself (for example by moving the cursor). Then whatever is still unstored is
//   written. The stored row takes its place by its index key; the cursor stays on it.
// - The before-insert hook can refuse a new row: append()/insert()/appendRecord() then return
//   false and nothing changes (no message, no exception).
// - deleteRecord() removes the current row; the cursor then stands on the next row of the view,
//   or, when the deleted row was the last one, on the new last row with eof() set.
//
// Notifications
// - Listeners (data-aware controls) hear of scrolling, state changes, row changes and whole-data
//   changes. disableControls()/enableControls() are counted; while the count is above 0 no event
//   reaches the listeners and the update hook does not run. When the count returns to 0 the
//   listeners receive one DataChanged event.
//
// Change log
// - With the change log on, the table keeps the data as it was when the log was switched on (or
//   last merged): cancelUpdates() returns to it, mergeChangeLog() makes the changes permanent.
//   With the log off edits apply directly. Switching the log off merges what it holds.
// - modified() tells whether the data changed since it was loaded or saved; close() writes the
//   table back to its file when it did.
//
// Re-opening
// - A closed table is closed to its users, but it keeps the rows it last had together with the
//   identity of its file as it was when those rows and the file were known to agree (device, inode,
//   size, modification and change times). open() of the same file with the same identity takes
//   those rows back without reading the file; a file that changed in any of these, was replaced or
//   is gone is read again (or fails as before).
//
// Digest of the rows
// - rowsDigest() says in 64 hex digits what the rows hold, every stored field but the pictures.
//   It is worked out at its first asking and kept until the rows change in any way (an edit
//   stored, a row added, deleted or emptied away, the rows given back by cancelUpdates or replaced
//   by a file), so that asking again costs nothing; the rows kept across close() keep it too.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/files/file_identity.h"
#include "core/num/currency.h"

struct sqlite3;

namespace ravelo {

class TableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Why a table file could not be taken.
enum class TableFileFault {
    Unreadable,   // missing or not readable (error() holds the errno)
    Damaged,      // not a table file at all, or one whose content cannot be read
    OtherLayout,  // a table file of another layout
    OtherTable,   // a table file of this layout written from another table (open() refuses it)
};

// A table file that cannot be read, with what is wrong with it.
class TableFileError : public TableError {
  public:
    TableFileError(const std::string& message, TableFileFault fault, int err = 0)
        : TableError(message), fault_(fault), err_(err) {}
    TableFileFault fault() const { return fault_; }
    int error() const { return err_; }

  private:
    TableFileFault fault_;
    int err_;
};

// A table file that could not be written: besides the table's message, the file and the system's
// reason, so that a message for the user can name the file rather than the table.
class TableWriteError : public TableError {
  public:
    TableWriteError(const std::string& message, std::filesystem::path file, std::string reason)
        : TableError(message), file_(std::move(file)), reason_(std::move(reason)) {}
    const std::filesystem::path& file() const { return file_; }
    const std::string& reason() const { return reason_; }

  private:
    std::filesystem::path file_;
    std::string reason_;
};

// A value that a field cannot take: not of the field's kind, or beyond its range. The message
// names the table and the field; a form that shows the field under a caption of its own words
// the message itself from `field` and `outOfRange`.
class FieldValueError : public TableError {
  public:
    FieldValueError(const std::string& message, std::string field, bool outOfRange)
        : TableError(message), field_(std::move(field)), outOfRange_(outOfRange) {}
    const std::string& field() const { return field_; }
    bool outOfRange() const { return outOfRange_; }

  private:
    std::string field_;
    bool outOfRange_;
};

enum class FieldType { Integer, Text, Currency, Float, Blob };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Integer;
    std::size_t size = 0;     // Text: the width in CP932 bytes; 0 for other types
    bool calculated = false;  // computed by the calc-fields hook, never stored

    bool operator==(const FieldDef&) const = default;
};

// One field value; empty (null) by default. A picture's bytes are shared by every copy of its value
// and never change once made: a row copied, a row kept for the change log or handed to a grid costs
// no copy of a picture of 100 MB.
class Value {
  public:
    using Blob = std::vector<std::uint8_t>;

    Value() = default;
    // Copies and moves build the target's alternative in place (see rebuilt below).
    Value(const Value& o) : data_(rebuilt(o.data_)) {}
    Value(Value&& o) noexcept : data_(rebuilt(std::move(o.data_))) {}
    Value& operator=(const Value& o) {
        if (this != &o) {
            Data copy = rebuilt(o.data_);
            replace(std::move(copy));
        }
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (this != &o) replace(std::move(o.data_));
        return *this;
    }
    static Value integer(std::int32_t v) { return Value(std::in_place_type<std::int32_t>, v); }
    static Value text(std::string v) {
        return Value(std::in_place_type<std::string>, std::move(v));
    }
    static Value currency(Currency v) { return Value(std::in_place_type<Currency>, v); }
    static Value real(double v) { return Value(std::in_place_type<double>, v); }
    static Value blob(Blob v) {
        auto held = std::make_shared<const Blob>(std::move(v));
        const std::span<const std::uint8_t> bytes(held->data(), held->size());
        return Value(std::in_place_type<SharedBlob>, SharedBlob{std::move(held), bytes});
    }
    // A picture of the bytes of `bytes` (a file read whole), taken over without a copy.
    static Value blobOfBytes(std::string bytes) {
        auto held = std::make_shared<const std::string>(std::move(bytes));
        const std::span<const std::uint8_t> view(
            reinterpret_cast<const std::uint8_t*>(held->data()), held->size());
        return Value(std::in_place_type<SharedBlob>, SharedBlob{std::move(held), view});
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool isInteger() const { return std::holds_alternative<std::int32_t>(data_); }
    bool isText() const { return std::holds_alternative<std::string>(data_); }
    bool isCurrency() const { return std::holds_alternative<Currency>(data_); }
    bool isReal() const { return std::holds_alternative<double>(data_); }
    bool isBlob() const { return std::holds_alternative<SharedBlob>(data_); }
    // The text held, without a copy; nullptr when the value holds none.
    const std::string* textIf() const { return std::get_if<std::string>(&data_); }

    // Conversions. Empty reads as 0 / "" / empty blob. Text converts to numbers strictly (the
    // whole text must be the number) and throws std::invalid_argument otherwise; a number too
    // large for the target throws std::out_of_range, a text too when it reads strictly as a
    // number beyond the target's range (for an integer, a whole number: "3.0" is no integer). Float
    // -> Integer and Currency -> Integer round halves to even; Float -> Currency takes the nearest
    // ten-thousandth, halves to even.
    std::int32_t toInteger() const;
    double toFloat() const;
    Currency toCurrency() const;
    std::string toString() const;  // numbers in their shortest text ("3703.5", "15")
    Blob toBlob() const;
    // The bytes of a picture without a copy, valid while this value (or a copy of it) lives. Empty
    // for an empty value; std::invalid_argument for a value of another kind, as toBlob.
    std::span<const std::uint8_t> blobBytes() const;

    bool operator==(const Value&) const = default;

  private:
    // A picture's bytes and what keeps them.
    struct SharedBlob {
        std::shared_ptr<const void> owner;
        std::span<const std::uint8_t> bytes;
        bool operator==(const SharedBlob& o) const {
            return bytes.data() == o.bytes.data()
                       ? bytes.size() == o.bytes.size()
                       : std::equal(bytes.begin(), bytes.end(), o.bytes.begin(), o.bytes.end());
        }
    };
    using Data =
        std::variant<std::monostate, std::int32_t, std::string, Currency, double, SharedBlob>;
    // With the sanitizers (at -O1), GCC 12 does not follow which alternative a value holds through
    // the variant's own copies and moves, and wherever a value is copied or moved it warns that
    // the other alternatives may be used uninitialized. So every value is built with its
    // alternative in place: the factories from their argument, copies and moves by a switch on
    // the source's alternative, which the compiler follows (and which costs no more than the
    // variant's own).
    template <class T, class Arg>
    Value(std::in_place_type_t<T> type, Arg&& arg) : data_(type, std::forward<Arg>(arg)) {}
    // The alternative `I` that `d` holds, to copy from (or to move from, `d` being an rvalue).
    template <std::size_t I, class D>
    static decltype(auto) held(D&& d) noexcept {
        if constexpr (std::is_lvalue_reference_v<D>)
            return *std::get_if<I>(&d);
        else
            return std::move(*std::get_if<I>(&d));
    }
    // The alternative of `d` built anew, copied (or moved from an rvalue).
    template <class D>
    static Data rebuilt(D&& d) noexcept(!std::is_lvalue_reference_v<D>) {
        static_assert(std::variant_size_v<Data> == 6);
        switch (d.index()) {
            case 1:
                return Data(std::in_place_index<1>, held<1>(std::forward<D>(d)));
            case 2:
                return Data(std::in_place_index<2>, held<2>(std::forward<D>(d)));
            case 3:
                return Data(std::in_place_index<3>, held<3>(std::forward<D>(d)));
            case 4:
                return Data(std::in_place_index<4>, held<4>(std::forward<D>(d)));
            case 5:
                return Data(std::in_place_index<5>, held<5>(std::forward<D>(d)));
            default:
                return Data();
        }
    }
    // Takes the alternative of `d` in place of this value's.
    void replace(Data&& d) noexcept {
        data_.~Data();
        ::new (static_cast<void*>(&data_)) Data(rebuilt(std::move(d)));
    }
    Data data_;
};

// A filter is typed: code ranges on one integer field, or a predicate over a whole row. A row
// whose field is empty never passes a range filter.
class TableFilter {
  public:
    struct Range {
        std::int32_t low;
        std::int32_t high;  // inclusive
    };
    using Predicate = std::function<bool(const std::vector<Value>& row)>;  // by field index

    TableFilter() = default;  // lets every row through
    // low <= field <= high.
    static TableFilter range(std::string field, std::int32_t low, std::int32_t high);
    // field in any of the ranges.
    static TableFilter ranges(std::string field, std::vector<Range> ranges);
    // field equal to one of the values ("[kno]='2000' or [kno]='2207' or ...").
    static TableFilter values(std::string field, const std::vector<std::int32_t>& values);
    // Any test over the stored values of a row (indexed like the table's fields).
    static TableFilter predicate(Predicate p);

    bool empty() const { return !pred_ && field_.empty(); }
    const std::string& field() const { return field_; }
    const std::vector<Range>& rangeList() const { return ranges_; }

  private:
    friend class Table;
    std::string field_;
    std::vector<Range> ranges_;
    Predicate pred_;
};

enum class TableState { Inactive, Browse, Edit, Insert };

// The mark of the project save a table file was written by (a breakdown file beside a project
// file): the digest of the project file saved with it and an id shared by the files of that one
// save. Kept in the file's metadata; empty in files written otherwise.
struct SaveMark {
    std::string projectDigest;
    std::string saveId;
    bool empty() const { return projectDigest.empty() && saveId.empty(); }
    bool operator==(const SaveMark&) const = default;
};

// A list of texts kept in a table file beside the table's own rows (what a breakdown file keeps of
// the project that the project file has no place for). Its name is lower-case letters, digits and
// '_'; each row is a list of texts, of any length.
struct SideTable {
    std::string name;
    std::vector<std::vector<std::string>> rows;
    bool operator==(const SideTable&) const = default;
};

class Table;

// A table file read once and checked, not yet taken into a table: its bytes (for a copy of the
// file), its rows, its save mark, the design name of the table that wrote it (tables of one
// layout, such as the two breakdowns, read each other's files; this tells them apart) and the side
// tables written with it.
class TableFileImage {
  public:
    const std::string& bytes() const { return bytes_; }
    const SaveMark& mark() const { return mark_; }
    const std::string& tableName() const { return tableName_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The side table of that name; nullptr when the file has none (one written before side tables
    // were kept, or without it).
    const SideTable* side(std::string_view name) const;
    // Whether the file carries the digest of its content (files written before do not).
    bool hasDigest() const { return hasDigest_; }

  private:
    friend class Table;
    std::string bytes_;
    SaveMark mark_;
    std::string tableName_;
    std::vector<SideTable> sides_;
    bool hasDigest_ = false;
    std::vector<std::vector<Value>> rows_;  // stored fields by field index
};

enum class TableEvent {
    Opened,       // the table was opened
    Closed,       // the table was closed
    DataChanged,  // anything may have changed: reread everything
    RowChanged,   // the current row's values changed (edit buffer or stored)
    Scrolled,     // the cursor moved
    StateChanged  // Browse / Edit / Insert changed
};

class Table;

// A handle on one field of the table's current row (the edit buffer while editing). Reading a
// calculated field runs the calc-fields hook on the current row. Setters need Edit or Insert
// state. Errors are TableErrors with the table's prefix.
class Field {
  public:
    const FieldDef& def() const;
    const std::string& name() const { return def().name; }
    int index() const { return index_; }

    Value value() const;
    bool isNull() const { return value().isNull(); }
    std::int32_t asInteger() const;
    double asFloat() const;
    Currency asCurrency() const;
    std::string asString() const;
    Value::Blob asBlob() const;

    // Converts to the field's type; a text wider than the field is cut on a character boundary.
    void setValue(const Value& v);
    void setInteger(std::int32_t v) { setValue(Value::integer(v)); }
    void setFloat(double v) { setValue(Value::real(v)); }
    void setCurrency(Currency v) { setValue(Value::currency(v)); }
    void setString(std::string v) { setValue(Value::text(std::move(v))); }
    void setBlob(Value::Blob v) { setValue(Value::blob(std::move(v))); }
    void clear() { setValue(Value()); }

  private:
    friend class Table;
    Field(Table* t, int index) : table_(t), index_(index) {}
    Table* table_;
    int index_;
};

class Table {
  public:
    using Bookmark = std::uint64_t;
    using ListenerId = int;
    using Listener = std::function<void(TableEvent)>;
    // Fills the calculated fields of `row` (indexed like fieldDefs()) from its stored fields.
    using CalcFieldsHook = std::function<void(std::vector<Value>& row)>;
    // Returns false to refuse a new row.
    using BeforeInsertHook = std::function<bool(Table&)>;
    // Runs inside post() while controls are enabled, with the row still in the edit buffer.
    using UpdateHook = std::function<void(Table&)>;

    // `designName` prefixes every error; `indexField` names the integer field that orders the rows.
    Table(std::string designName, std::vector<FieldDef> fields, std::string indexField);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<FieldDef>& fieldDefs() const { return fields_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    // Field names are matched without regard to case. -1 when there is no such field.
    int fieldIndex(std::string_view fieldName) const;
    const std::string& indexField() const { return fields_[indexCol_].name; }
    Field field(std::string_view fieldName);  // throws when there is no such field
    Field field(int index);                   // throws when out of range

    // ---- file binding and life cycle -------------------------------------------------------
    // Binding another file forgets the rows kept for the old one.
    void setFileName(std::filesystem::path path);
    const std::filesystem::path& fileName() const { return fileName_; }
    // Opens from fileName(): reads and checks the whole file. A missing file, one that is not a
    // table of this layout, or one written from a table of another name (TableFileFault::
    // OtherTable) raises a TableError and leaves the table closed. After opening the
    // cursor is on the first row of the view and the change log is as it was set (off unless
    // switched on).
    void open();
    // Opens empty without reading a file (the table is then "modified" so that close() writes it
    // when a file name is set).
    void createDataSet();
    // Stores a pending edit, writes the table to fileName() when it changed since it was loaded
    // (and has a file name), then drops the rows. Nothing when the table is closed.
    void close();
    // Closes without writing anything: a pending edit and every change since the table was
    // loaded or saved are dropped.
    void closeUnwritten();
    bool active() const { return state_ != TableState::Inactive; }
    TableState state() const { return state_; }

    // Writes the whole table (as it stands, pending edit stored first) to `path`: a temporary
    // file beside it, one transaction, then a rename; a failure leaves an old file untouched.
    void saveToFile(const std::filesystem::path& path);
    // Replaces the rows with those of the file at `path` after reading and checking all of it; the
    // table must be open. The table then counts as modified. A bad file changes nothing.
    void loadFromFile(const std::filesystem::path& path);
    // Reads and checks the file as open() would, without keeping its rows.
    void checkFile(const std::filesystem::path& path) const;
    // Reads the file at `path` once and checks it (as open() would). A file of more than `maxSize`
    // bytes is refused unread as damaged, with the error EFBIG.
    TableFileImage readImage(const std::filesystem::path& path,
                             std::size_t maxSize = std::numeric_limits<std::size_t>::max()) const;
    // The save mark of the file at `path`, read as readImage reads the file but from its metadata
    // alone: its rows and side tables are neither decoded nor checked against its digest.
    SaveMark readSaveMark(const std::filesystem::path& path,
                          std::size_t maxSize = std::numeric_limits<std::size_t>::max()) const;
    // Checks file bytes already read (`where` names them in messages).
    TableFileImage imageOf(std::string bytes, const std::string& where) const;
    // Takes the rows of an image as the table's, for a table whose file now holds the image's
    // bytes: the table is open afterwards and not modified.
    void takeImage(TableFileImage image);
    // The file of this table with no rows, as an image (its bytes, no rows).
    TableFileImage emptyImage() const;
    // The whole table (pending edit stored first) as the bytes of its file, with `mark` in its
    // metadata when given and the side tables beside its rows. The table must be open.
    std::string encodeFile(const SaveMark& mark = {}, const std::vector<SideTable>& sides = {});

    bool modified() const { return modified_; }

    // ---- cursor --------------------------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);  // stops at either end; returns the rows actually moved (signed)
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const;      // no row in the view
    int recordCount() const;   // rows in the view
    int recNo() const;         // 1-based position of the current row in the view; 0 when none
    void setRecNo(int recNo);  // moves to that position of the view (clamped)
    // First row of the view whose field equals `v` (Text: optional prefix match, case-sensitive
    // unless `caseInsensitive`). On success it becomes the current row; on failure nothing moves.
    bool locate(std::string_view fieldName, const Value& v, bool partialKey = false,
                bool caseInsensitive = false);
    // Moves to the first row of the view whose index field equals `key`.
    bool findKey(std::int32_t key);

    // Look-up by key: the row (among all rows, the filter does not apply) whose `keyField`
    // equals `key`; returns the fields named in `resultFields` ("code;ltan", separated by ";",
    // matched without regard to case, a trailing ";" adds nothing) in list order, or nothing when
    // no row matches. The cursor does not move. Throws when the table is closed or a listed
    // field does not exist.
    std::optional<std::vector<Value>> lookup(std::string_view keyField, const Value& key,
                                             std::string_view resultFields);

    // Positions. A bookmark names a stored row; none can be taken of a row being inserted.
    Bookmark bookmark() const;             // throws when there is no current stored row
    bool bookmarkValid(Bookmark b) const;  // the row still exists
    bool gotoBookmark(Bookmark b);         // false when the row no longer exists

    // ---- editing -------------------------------------------------------------------------
    void edit();          // no-op while editing or inserting; throws when there is no current row
    bool append();        // new row in the buffer (stored by post at its key's place)
    bool insert();        // the same: rows always take their place by the index key
    void post();          // see the header comment; no-op in Browse state
    void cancel();        // drops the edit buffer
    void deleteRecord();  // while inserting: cancel(); throws when there is no current row
    // Appends one whole row from values in field order (stored fields only); a shorter list
    // leaves the later fields empty, an empty Value clears its field. Returns false when the
    // before-insert hook refused it.
    bool appendRecord(const std::vector<Value>& values);
    // Puts the current row into editing and assigns fields by position; nothing in an element
    // leaves that field as it is, an empty Value clears it. The row stays in the edit buffer.
    void setFields(const std::vector<std::optional<Value>>& values);
    // Deletes every row (stores or drops nothing pending: a pending edit is cancelled).
    void emptyTable();

    // ---- filter --------------------------------------------------------------------------
    // The filter and the on/off state stay until set again. Switching filtering on (or setting a
    // filter while it is on) makes the first row of the view current.
    void setFilter(TableFilter f);
    const TableFilter& filter() const { return filter_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }

    // ---- change log ----------------------------------------------------------------------
    void setLogChanges(bool on);
    bool logChanges() const { return logChanges_; }
    int changeCount() const { return changeCount_; }
    void mergeChangeLog();
    void cancelUpdates();

    // ---- notifications -------------------------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }
    ListenerId addListener(Listener l);
    void removeListener(ListenerId id);

    // ---- hooks ---------------------------------------------------------------------------
    void setCalcFieldsHook(CalcFieldsHook h) { calcHook_ = std::move(h); }
    void setBeforeInsertHook(BeforeInsertHook h) { beforeInsert_ = std::move(h); }
    void setUpdateHook(UpdateHook h) { updateHook_ = std::move(h); }

    // The current row's values in field order (the edit buffer while editing), with the
    // calculated fields filled. Empty when there is no current row.
    std::vector<Value> currentValues();
    // Rows `first` .. `first + count - 1` of the view (0-based), each in field order with the
    // calculated fields filled (the edit buffer for the row being edited), without moving the
    // cursor and without notifications: what a grid paints. Fewer at the end of the view.
    std::vector<std::vector<Value>> viewRows(int first, int count);

    // The view as a walk through it finds it once the row being edited or inserted is stored:
    // that row from the edit buffer at its key's place, every other row as it stands. Taken
    // without storing or moving anything and without notifications, so that a walk can be worked
    // out in full before any of it is written.
    struct StoredViewRow {
        Bookmark mark = 0;          // 0 for the row being inserted
        bool inView = true;         // false only for a current row that the filter leaves out
        std::vector<Value> values;  // the fields asked for, in the order asked
    };
    struct StoredView {
        std::vector<StoredViewRow> rows;  // in view order, with the current row wherever it stands
        int current = -1;                 // index in rows of the current row; -1 when none
    };
    // `fields` are stored fields by index; throws for a calculated or unknown one.
    StoredView viewOnceStored(const std::vector<int>& fields) const;
    // Every row, whatever the filter, as storing the row being edited or inserted would leave
    // them: the stored fields of each in field order, in index order. What the table's file would
    // hold; empty for a closed table.
    std::vector<std::vector<Value>> rowsOnceStored() const;
    // The digest of rowsOnceStored() without the pictures (see "Digest of the rows"): equal for
    // tables of one layout exactly when every row holds the same values in every stored field
    // that is no picture. A pending edit that changes its row is counted, and the digest then
    // worked out anew at each asking. Throws when the table is closed.
    std::string rowsDigest() const;

  private:
    friend class Field;
    struct Row {
        Bookmark id = 0;
        std::vector<Value> values;  // stored fields by field index; calculated slots stay empty
    };
    // Calls visit(row, bookmark, index) for each row in the order storing the row being edited or
    // inserted would leave them: the pending row (buffer_, index -1) where storing puts it, every
    // other row with its index in rows_.
    template <class Visit>
    void visitOnceStored(Visit&& visit) const;
    // What tells a file's content changed without reading it.
    using FileStamp = FileIdentity;
    // Opens with the kept rows when they belong to the file as it is now (true); in every case
    // forgets them.
    bool reopenKept(const std::optional<FileStamp>& stamp);

    [[noreturn]] void fail(const std::string& reason) const;
    void requireActive() const;
    Value convertForField(int index, const Value& v) const;
    Value readField(int index);
    // The stored value of a field of the current row (the edit buffer while editing), without a
    // copy; nullptr for a calculated field or when there is no current row.
    const Value* storedField(int index) const;
    void writeField(int index, const Value& v);
    bool passes(const Row& r) const;
    const std::vector<int>& lookupColumns(std::string_view resultFields) const;
    int firstVisible() const;
    int lastVisible() const;
    int nextVisible(int from) const;   // first visible index > from
    int priorVisible(int from) const;  // last visible index < from
    int positionOf(Bookmark id) const;
    std::size_t insertPosition(const Value& key) const;
    void placeRow(Row row);  // inserts at its key's place and makes it current
    void checkBrowseMode();
    void storeBuffer();
    void beginChange();
    void notify(TableEvent e);
    void toFirstRow();  // the cursor on the first row of the view, without notifications
    void resetCursorToFirst();
    void step(bool forward);
    void startBrowsing();
    void setState(TableState s);
    // Reads the table file at `path` into `image` (decodeFile), its bytes as read with it unless
    // `metaOnly`; a file of more than `maxSize` bytes is refused unread.
    void readFileAt(const std::filesystem::path& path, std::size_t maxSize, TableFileImage& image,
                    bool metaOnly) const;
    // Reads the file open in `db` into `image`: its mark, table name and digest's presence, then,
    // unless `metaOnly` (the metadata checked, nothing more), its rows and side tables.
    void decodeFile(sqlite3* db, const std::string& where, TableFileImage& image,
                    bool metaOnly) const;
    [[noreturn]] void failFile(TableFileFault fault, const std::string& reason, int err = 0) const;
    // Rows of a file in the order of the index field (as files are written: sorted only when not).
    void sortByIndex(std::vector<std::vector<Value>>& rows) const;
    void takeRows(std::vector<std::vector<Value>> rows);
    std::string encodeRows(const std::vector<Row>& rows, const SaveMark& mark,
                           const std::vector<SideTable>& sides = {}) const;
    struct FileEncoder;
    struct FileEncoderDeleter {
        void operator()(FileEncoder* e) const;
    };
    // The encoder whose database holds the side tables `sides` need, made when none does.
    FileEncoder& encoder(const std::vector<SideTable>& sides) const;
    std::string encodeRows(FileEncoder& e, const std::vector<Row>& rows, const SaveMark& mark,
                           const std::vector<SideTable>& sides) const;
    void writeFile(const std::filesystem::path& path, const std::vector<Row>& rows) const;

    std::string name_;
    std::vector<FieldDef> fields_;
    int indexCol_ = 0;
    std::filesystem::path fileName_;

    std::vector<Row> rows_;
    Bookmark nextId_ = 1;
    int pos_ = -1;  // index into rows_ of the current row, -1 when none
    bool eof_ = true;
    bool bof_ = true;
    TableState state_ = TableState::Inactive;

    Row buffer_;
    Bookmark editId_ = 0;  // the row being edited (Edit state)

    TableFilter filter_;
    int filterCol_ = -1;
    bool filtered_ = false;

    bool logChanges_ = false;
    int changeCount_ = 0;
    std::optional<std::vector<Row>> original_;
    bool modified_ = false;

    int disableCount_ = 0;
    bool posting_ = false;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextListener_ = 1;

    // The field list of the last lookup() and its field positions.
    mutable std::string lastLookupList_;
    mutable std::vector<int> lastLookupCols_;

    // The rows kept across close() and the file they agree with (see "Re-opening").
    std::optional<FileStamp> stamp_;  // of fileName_ while the rows agree with it
    std::filesystem::path keptFile_;
    std::optional<FileStamp> keptStamp_;
    std::vector<Row> keptRows_;
    // rowsDigest() of rows_ while they have not changed since it was worked out, and of keptRows_.
    mutable std::optional<std::string> rowsDigest_;
    std::optional<std::string> keptRowsDigest_;

    // The in-memory databases that build this table's files, kept between writes (see
    // table_file.cpp): one for files without side tables, one for the side tables last written.
    mutable std::unique_ptr<FileEncoder, FileEncoderDeleter> encoder_;
    mutable std::unique_ptr<FileEncoder, FileEncoderDeleter> sidesEncoder_;

    CalcFieldsHook calcHook_;
    BeforeInsertHook beforeInsert_;
    UpdateHook updateHook_;
};

}  // namespace ravelo
