// Reading and writing a table file: one SQLite database with
//   meta(key, value)  format = "ravelo-table", format_version, index = the index field,
//                     fields = one line per stored field: name TAB type TAB width
//   rows(seq, <one column per stored field>)  in the table's order
// Currency is stored as an integer count of ten-thousandths. A breakdown file saved with a project
// also holds project_digest and save_id (SaveMark). Side tables (SideTable) are tables of their own
//   <name>(seq, n, c0, c1, ...)  one row of n texts each, named in meta's side_tables (one a line)
// Last in meta comes digest = "xxh128:" + the XXH3-128 of the content (ContentDigest; files
// written before carry "sha256:" + its SHA-256, checked as such): a file whose content does not
// give its digest is damaged (a file cut short reads its lost pages as zeros, a
// changed value reads as any other). The format version says whether the digest is there: files
// are written as version 2, which always carries it, so a version 2 file without it is damaged
// (its digest taken out with a change). Version 1 files, written before and since the digest
// came, are read with their digest when they have one and as they are when they have none. Every
// text is UTF-8: the reader refuses another text as damaged, and the writer refuses to write it. A
// file is read through SQLite, opened by its path (FileConnection), or from bytes already in
// memory; it is built in memory and written through a temporary file beside the target, renamed
// over it.
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "core/files/read_file.h"
#include "core/files/sha256.h"
#include "core/files/staged_file.h"
#include "core/files/system_reason.h"
#include "core/files/xxh128.h"
#include "core/tables/table.h"
#include "core/text/cp932.h"
#include "core/text/stored_text.h"

namespace ravelo {

namespace {

constexpr const char* kFormat = "ravelo-table";
// A kept connection that has just handled a larger file gives back its page cache.
constexpr std::size_t kKeptMemoryLimit = 256 * 1024;
// The version files are written as: the digest is always there.
constexpr const char* kFormatVersion = "2";
// Files written before the version said so: the digest is there or not.
constexpr const char* kFormatVersionDigestOptional = "1";

const char* typeName(FieldType t) {
    switch (t) {
        case FieldType::Integer:
            return "integer";
        case FieldType::Text:
            return "text";
        case FieldType::Currency:
            return "currency";
        case FieldType::Float:
            return "float";
        case FieldType::Blob:
            return "graphic";
    }
    return "?";
}

const char* columnType(FieldType t) {
    switch (t) {
        case FieldType::Integer:
            return "INTEGER";
        case FieldType::Text:
            return "TEXT";
        case FieldType::Currency:
            return "INTEGER";
        case FieldType::Float:
            return "REAL";
        case FieldType::Blob:
            return "BLOB";
    }
    return "";
}

std::string quotedName(const std::string& name) {
    return "\"" + name + "\"";
}

// The tables of a file as they are created (and as the file's schema then names them).
constexpr const char* kMetaTableSql =
    "CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

// Appends `n` in decimal.
void appendDecimal(std::string& s, std::size_t n) {
    char digits[24];
    s.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

std::string rowsTableSql(const std::vector<FieldDef>& fields) {
    std::string sql = "CREATE TABLE rows(seq INTEGER PRIMARY KEY";
    sql.reserve(sql.size() + fields.size() * 24);
    for (const auto& f : fields) {
        if (f.calculated) continue;
        sql += ", \"";
        sql += f.name;
        sql += "\" ";
        sql += columnType(f.type);
    }
    return sql + ")";
}

std::string sideTableSql(const std::string& name, std::size_t width) {
    std::string sql = "CREATE TABLE \"";
    sql.reserve(64 + name.size() + width * 12);
    sql += name;
    sql += "\"(seq INTEGER PRIMARY KEY, n INTEGER NOT NULL";
    for (std::size_t c = 0; c < width; ++c) {
        sql += ", c";
        appendDecimal(sql, c);
        sql += " TEXT";
    }
    return sql + ")";
}

std::string fieldsText(const std::vector<FieldDef>& fields) {
    std::string s;
    s.reserve(fields.size() * 24);
    for (const auto& f : fields) {
        if (f.calculated) continue;
        s += f.name;
        s += '\t';
        s += typeName(f.type);
        s += '\t';
        appendDecimal(s, f.size);
        s += '\n';
    }
    return s;
}

// What SQLite could not do, in words (its own messages are English).
std::string sqliteReason(sqlite3* db) {
    if (!db) return systemReason(ENOMEM);
    const int code = sqlite3_errcode(db) & 0xff;
    switch (code) {
        case SQLITE_NOMEM:
            return systemReason(ENOMEM);
        case SQLITE_FULL:
            return systemReason(ENOSPC);
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN: {
            const int err = sqlite3_system_errno(db);
            return systemReason(err ? err : EIO);
        }
        case SQLITE_CORRUPT:
            return "内容が壊れています";
        case SQLITE_READONLY:
            if (sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK)
                return "他のﾌﾟﾛｸﾞﾗﾑの書きかけの変更がｼﾞｬｰﾅﾙに残っています";
            return "ﾃﾞｰﾀﾍﾞｰｽのｴﾗｰ (" + std::to_string(code) + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "他のﾌﾟﾛｸﾞﾗﾑが書き込み中です";
        case SQLITE_TOOBIG:
            return "値が大きすぎます";
        default:
            return "ﾃﾞｰﾀﾍﾞｰｽのｴﾗｰ (" + std::to_string(code) + ")";
    }
}

// An in-memory database that builds or reads one file, used by one thread at a time. SQLite is
// first told to keep no count of its memory, which takes a lock at every allocation: nothing reads
// it.
int openInMemory(sqlite3** db, int flags) {
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;  // refused when SQLite was started before: it then counts, as it did
    return sqlite3_open_v2(":memory:", db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
}

// Closes the database on every way out.
struct Db {
    sqlite3* db = nullptr;
    ~Db() {
        if (db) sqlite3_close_v2(db);
    }
    std::string error() const { return sqliteReason(db); }
};

struct Stmt {
    sqlite3_stmt* st = nullptr;
    ~Stmt() {
        if (st) sqlite3_finalize(st);
    }
};

// One value as a file stores it: what the writer binds and the reader gets back, and what the
// digest takes. Integers and currency are 64-bit integers (currency as ten-thousandths), floats
// doubles, texts and pictures their bytes; a float that is not a number is stored empty, as SQLite
// stores it.
struct StoredCell {
    enum Kind { Null, Integer, Real, Text, Bytes } kind = Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view bytes;  // Text and Bytes: into the value or the statement it came from
};

// The cell a field's value is stored as. `scratch` holds a text the value has to be turned into.
StoredCell cellOf(FieldType type, const Value& v, std::string& scratch) {
    StoredCell c;
    if (v.isNull()) return c;
    switch (type) {
        case FieldType::Integer:
            c.kind = StoredCell::Integer;
            c.integer = v.toInteger();
            break;
        case FieldType::Currency:
            c.kind = StoredCell::Integer;
            c.integer = v.toCurrency().raw();
            break;
        case FieldType::Float:
            c.real = v.toFloat();
            c.kind = std::isnan(c.real) ? StoredCell::Null : StoredCell::Real;
            break;
        case FieldType::Text:
            c.kind = StoredCell::Text;
            if (const std::string* t = v.textIf()) {
                c.bytes = *t;
            } else {
                scratch = v.toString();
                c.bytes = scratch;
            }
            break;
        case FieldType::Blob: {
            // The row's own bytes, alive until the row is stored; what is no picture is refused.
            const std::span<const std::uint8_t> b = v.blobBytes();
            c.kind = StoredCell::Bytes;
            c.bytes = std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
            break;
        }
    }
    return c;
}

// The cell of column `col` of the statement's current row as a field of `type` stores it; nothing
// when the column holds a kind of value the field cannot have been written as.
std::optional<StoredCell> cellAt(sqlite3_stmt* st, int col, FieldType type) {
    StoredCell c;
    const int t = sqlite3_column_type(st, col);
    if (t == SQLITE_NULL) return c;
    switch (type) {
        case FieldType::Integer:
        case FieldType::Currency:
            if (t != SQLITE_INTEGER) return std::nullopt;
            c.kind = StoredCell::Integer;
            c.integer = sqlite3_column_int64(st, col);
            return c;
        case FieldType::Float:
            if (t != SQLITE_FLOAT && t != SQLITE_INTEGER) return std::nullopt;
            c.kind = StoredCell::Real;
            c.real = sqlite3_column_double(st, col);
            return c;
        case FieldType::Text: {
            if (t != SQLITE_TEXT) return std::nullopt;
            const unsigned char* text = sqlite3_column_text(st, col);
            c.kind = StoredCell::Text;
            c.bytes = std::string_view(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
            return c;
        }
        case FieldType::Blob: {
            if (t != SQLITE_BLOB) return std::nullopt;
            const void* blob = sqlite3_column_blob(st, col);
            c.kind = StoredCell::Bytes;
            c.bytes = std::string_view(static_cast<const char*>(blob),
                                       static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
            return c;
        }
    }
    return std::nullopt;
}

int bindCell(sqlite3_stmt* st, int param, const StoredCell& c) {
    const int n = static_cast<int>(c.bytes.size());
    switch (c.kind) {
        case StoredCell::Null:
            return sqlite3_bind_null(st, param);
        case StoredCell::Integer:
            return sqlite3_bind_int64(st, param, c.integer);
        case StoredCell::Real:
            return sqlite3_bind_double(st, param, c.real);
        case StoredCell::Text:
            return sqlite3_bind_text(st, param, c.bytes.data(), n, SQLITE_STATIC);
        case StoredCell::Bytes:
            return sqlite3_bind_blob64(st, param, c.bytes.data(), c.bytes.size(), SQLITE_STATIC);
    }
    return SQLITE_MISUSE;
}

// The digest of a file's content, as the writer and the reader both feed it: every metadata entry
// but the digest itself, in the order stored, then every row's stored cells in the order of the
// field definitions, then the side tables, each with its rows of texts. Each piece is led by a tag
// and its length, so that no two contents serialise alike; a zero of either sign is taken as +0.
// The stored value names its kind before a colon: files are written with "xxh128:" and the 32 hex
// digits of XXH3-128, files written before with "sha256:" and the 64 of SHA-256 are checked with
// that. The digest tells a whole file from one cut short or changed by chance; it is no seal
// against a forged one. The pieces are gathered and fed in large blocks.
class ContentDigest {
  public:
    enum class Kind { Xxh128, Sha256 };
    // The kind a stored digest names: SHA-256 for any that does not name XXH3-128, so that a file
    // written before keeps reading as it did (and one that names neither is refused as before).
    static Kind kindOf(std::string_view stored) {
        return stored.substr(0, kXxh128Prefix.size()) == kXxh128Prefix ? Kind::Xxh128
                                                                       : Kind::Sha256;
    }

    explicit ContentDigest(Kind kind = Kind::Xxh128) : kind_(kind) {
        if (kind_ == Kind::Sha256)
            sha_.emplace();
        else
            xxh_.emplace();
    }

    void entry(std::string_view key, std::string_view value) {
        piece('k', key);
        piece('v', value);
    }
    void row() { piece('r', {}); }
    void cell(const StoredCell& c) {
        switch (c.kind) {
            case StoredCell::Null:
                piece('n', {});
                break;
            case StoredCell::Integer:
                number('i', static_cast<std::uint64_t>(c.integer));
                break;
            case StoredCell::Real: {
                const double v = c.real == 0 ? 0.0 : c.real;
                std::uint64_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                number('f', bits);
                break;
            }
            case StoredCell::Text:
                piece('t', c.bytes);
                break;
            case StoredCell::Bytes:
                piece('b', c.bytes);
                break;
        }
    }
    void sideTable(std::string_view name) { piece('s', name); }
    void sideRow() { piece('R', {}); }
    void sideCell(std::string_view text) { piece('c', text); }
    // The digest as stored, its kind first; the object is then spent.
    std::string finish() {
        flush();
        if (kind_ == Kind::Sha256) return "sha256:" + sha_->finishHex();
        return std::string(kXxh128Prefix) + xxh_->finishHex();
    }

  private:
    static constexpr std::string_view kXxh128Prefix = "xxh128:";
    static constexpr std::size_t kBlock = 4096;

    void piece(char tag, std::string_view data) {
        // The tag, then the length as 8 bytes, least significant first.
        if (used_ + 9 > kBlock) flush();
        char* head = buf_ + used_;
        head[0] = tag;
        const std::uint64_t size = data.size();
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(head + 1, &size, sizeof size);
        } else {
            for (int i = 0; i < 8; ++i) head[1 + i] = static_cast<char>(size >> (8 * i));
        }
        used_ += 9;
        add(data.data(), data.size());
    }
    void number(char tag, std::uint64_t v) {
        char b[8];
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(b, &v, sizeof v);
        else
            for (int i = 0; i < 8; ++i) b[i] = static_cast<char>(v >> (8 * i));
        piece(tag, std::string_view(b, sizeof b));
    }
    void add(const char* data, std::size_t size) {
        if (size <= kBlock - used_) {
            if (size) std::memcpy(buf_ + used_, data, size);
            used_ += size;
            return;
        }
        flush();
        if (size >= kBlock) {
            feed(data, size);
            return;
        }
        std::memcpy(buf_, data, size);
        used_ = size;
    }
    void flush() {
        if (used_) feed(buf_, used_);
        used_ = 0;
    }
    void feed(const char* data, std::size_t size) {
        if (kind_ == Kind::Sha256)
            sha_->update(data, size);
        else
            xxh_->update(data, size);
    }

    Kind kind_;
    std::optional<Sha256> sha_;
    std::optional<Xxh128> xxh_;
    std::size_t used_ = 0;
    char buf_[kBlock];
};

constexpr const char* kDigestKey = "digest";
constexpr const char* kSideTablesKey = "side_tables";

bool isSideTableName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name == "meta" || name == "rows" ||
        name.substr(0, 6) == "sqlite")
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool isValidUtf8(const unsigned char* s, int n) {
    int i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) return false;
        for (int k = 1; k < len; ++k)
            if ((s[i + k] & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

}  // namespace

const SideTable* TableFileImage::side(std::string_view name) const {
    for (const SideTable& t : sides_)
        if (t.name == name) return &t;
    return nullptr;
}

void Table::failFile(TableFileFault fault, const std::string& reason, int err) const {
    throw TableFileError(name_ + ": " + reason, fault, err);
}

namespace {

// One connection reads every table file of a thread: opening one costs more than reading a small
// file. Each file replaces the previous one in it (the bytes are read in place and not kept after
// the read); a connection that refused a file is not used again.
std::unique_ptr<Db>& readingConnection() {
    thread_local std::unique_ptr<Db> kept;
    return kept;
}

// The stored fields described by a file's own "fields" entry; nothing when the entry cannot be one
// (a name that could not name a column, a type that is none of ours, a width that is no number).
std::optional<std::vector<FieldDef>> fieldsOfText(std::string_view text) {
    std::vector<FieldDef> fields;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::size_t t1 = line.find('\t');
        const std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos) return std::nullopt;
        FieldDef f;
        f.name = std::string(line.substr(0, t1));
        const std::string_view type = line.substr(t1 + 1, t2 - t1 - 1);
        const std::string_view width = line.substr(t2 + 1);
        const bool nameOk = !f.name.empty() && f.name.size() <= 64 &&
                            std::all_of(f.name.begin(), f.name.end(), [](char c) {
                                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                            });
        bool typeOk = false;
        for (FieldType candidate : {FieldType::Integer, FieldType::Text, FieldType::Currency,
                                    FieldType::Float, FieldType::Blob})
            if (type == typeName(candidate)) {
                f.type = candidate;
                typeOk = true;
            }
        if (!nameOk || !typeOk || width.empty() || width.size() > 9 ||
            !std::all_of(width.begin(), width.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        f.size = static_cast<std::size_t>(std::stoul(std::string(width)));
        fields.push_back(std::move(f));
    }
    return fields;
}

// The field's value of a stored cell; nothing when the cell is no value of the field.
std::optional<Value> valueOf(const FieldDef& f, const StoredCell& c) {
    switch (c.kind) {
        case StoredCell::Null:
            return Value();
        case StoredCell::Integer:
            if (f.type == FieldType::Currency) return Value::currency(Currency::fromRaw(c.integer));
            if (c.integer < std::numeric_limits<std::int32_t>::min() ||
                c.integer > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return Value::integer(static_cast<std::int32_t>(c.integer));
        case StoredCell::Real:
            return Value::real(c.real);
        case StoredCell::Text:
            if (!isValidUtf8(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                             static_cast<int>(c.bytes.size())))
                return std::nullopt;
            // A text is read as the cells store it, on one line: a file that holds a line
            // break, a tab or another control character (a master edited before the cells
            // took only such texts) gives no project a text its open refuses.
            if (hasControlCharacter(c.bytes))
                return Value::text(cutToWidth(storableText(c.bytes).text, f.size));
            return Value::text(cutToWidth(c.bytes, f.size));
        case StoredCell::Bytes: {
            const auto* b = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
            return Value::blob(Value::Blob(b, b + c.bytes.size()));
        }
    }
    return std::nullopt;
}

// Reading one table file, step by step: its bytes attached to the connection, its metadata, its
// rows and its side tables, each fed to the digest as it is read, then the digest compared. Every
// failure is a TableFileError led by the table's name.
class FileReading {
  public:
    FileReading(sqlite3* db, const std::string& table, const std::string& where)
        : db_(db), table_(table), where_(where) {}

    [[noreturn]] void fail(TableFileFault fault, const std::string& reason, int err = 0) const {
        throw TableFileError(table_ + ": ﾌｧｲﾙ " + where_ + reason, fault, err);
    }
    // A file SQLite could not read for a reason other than its content: the system's, or the
    // file in use by another program (EBUSY).
    void unreadableIf(int code) const {
        int err = 0;
        if (code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_NOMEM ||
            code == SQLITE_PERM || code == SQLITE_AUTH)
            err = code == SQLITE_NOMEM ? ENOMEM : sqlite3_system_errno(db_);
        else if (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_READONLY)
            err = EBUSY;
        else
            return;
        fail(TableFileFault::Unreadable, " を読み込めません (" + sqliteReason(db_) + ")",
             err ? err : EIO);
    }
    [[noreturn]] void damaged() const {
        unreadableIf(sqlite3_errcode(db_) & 0xff);
        fail(TableFileFault::Damaged,
             " が壊れています (読み込めません: " + sqliteReason(db_) + ")");
    }
    [[noreturn]] void otherLayout(const std::string& detail) const {
        fail(TableFileFault::OtherLayout, " はこのﾃｰﾌﾞﾙの形式ではありません (" + detail + ")");
    }
    // What a file refuses by its own field definitions: damaged when the file carries its digest
    // (it was written whole), else taken for a file of another layout.
    [[noreturn]] void contentFault(const std::string& detail) const {
        if (storedDigest_) fail(TableFileFault::Damaged, " の内容が壊れています (" + detail + ")");
        otherLayout(detail);
    }

    // 1. The bytes as the connection's database, read in place: SQLite neither writes nor frees
    //    them. SQLite takes an empty file for an empty database; for us it is one whose content is
    //    lost.
    void attach(const std::string& bytes) {
        if (bytes.empty()) fail(TableFileFault::Damaged, " が壊れています (空のﾌｧｲﾙです)");
        auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
        const auto size = static_cast<sqlite3_int64>(bytes.size());
        if (sqlite3_deserialize(db_, "main", data, size, size, SQLITE_DESERIALIZE_READONLY) !=
            SQLITE_OK)
            fail(TableFileFault::Damaged,
                 " が壊れています (開けません: " + sqliteReason(db_) + ")");
    }

    // 2. Every metadata entry in the order stored; the digest's own entry is kept apart.
    void readMeta() {
        Stmt meta;
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM meta ORDER BY rowid", -1, &meta.st,
                               nullptr) != SQLITE_OK) {
            // The first statement reads the file's schema: what keeps the file from being read
            // says so here.
            const int code = sqlite3_errcode(db_) & 0xff;
            if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
                fail(TableFileFault::Damaged, " が壊れています (ﾃｰﾌﾞﾙﾌｧｲﾙとして読めません)");
            unreadableIf(code);
            otherLayout(sqliteReason(db_));
        }
        const auto text = [&](int c) {
            const unsigned char* t = sqlite3_column_text(meta.st, c);
            return t ? std::string(reinterpret_cast<const char*>(t),
                                   static_cast<std::size_t>(sqlite3_column_bytes(meta.st, c)))
                     : std::string();
        };
        int s;
        while ((s = sqlite3_step(meta.st)) == SQLITE_ROW) {
            std::string key = text(0);
            if (key == kDigestKey)
                storedDigest_ = text(1);
            else
                entries_.emplace_back(std::move(key), text(1));
        }
        if (s != SQLITE_DONE) damaged();
        digest_.emplace(storedDigest_ ? ContentDigest::kindOf(*storedDigest_)
                                      : ContentDigest::Kind::Xxh128);
        for (const auto& [k, v] : entries_) digest_->entry(k, v);
    }
    std::optional<std::string> meta(std::string_view key) const {
        for (const auto& [k, v] : entries_)
            if (k == key) return v;
        return std::nullopt;
    }
    bool hasDigest() const { return storedDigest_.has_value(); }

    // 3. The layout the table reads: the format, its version, the index and the field definitions.
    //    A file of another layout that carries its digest is one only while the digest, taken over
    //    the file's own layout, agrees: a file whose metadata changed after it was written is
    //    damaged.
    void checkLayout(const std::string& index, const std::string& fields) {
        const std::optional<std::string> version = meta("format_version");
        const bool known = version == kFormatVersion || version == kFormatVersionDigestOptional;
        const struct {
            const char* key;
            std::string wanted;
        } expected[] = {{"format", kFormat},
                        {"format_version", known ? *version : std::string(kFormatVersion)},
                        {"index", index},
                        {"fields", fields}};
        for (const auto& e : expected) {
            if (meta(e.key) == e.wanted) continue;
            if (storedDigest_ && !digestOfOwnLayoutAgrees())
                fail(TableFileFault::Damaged,
                     " の内容が壊れています (内容がﾀﾞｲｼﾞｪｽﾄと一致しません)");
            otherLayout(e.key);
        }
    }

    // A file whose format says it was written with its digest and that has none is damaged,
    // whatever its layout: the digest was taken out with a change.
    void checkDigestPresent() const {
        if (!storedDigest_ && meta("format") == kFormat && meta("format_version") == kFormatVersion)
            fail(TableFileFault::Damaged, " の内容が壊れています (ﾀﾞｲｼﾞｪｽﾄがありません)");
    }

    // 4. The rows, in file order: the columns of the stored fields of `defs` (the calculated ones
    //    are not stored), each row with a slot for every field of `defs`.
    std::vector<std::vector<Value>> readRows(const std::vector<FieldDef>& defs) {
        std::vector<int> cols;
        for (std::size_t i = 0; i < defs.size(); ++i)
            if (!defs[i].calculated) cols.push_back(static_cast<int>(i));
        Stmt sel;
        if (sqlite3_prepare_v2(db_, selectRows(defs).c_str(), -1, &sel.st, nullptr) != SQLITE_OK)
            otherLayout(sqliteReason(db_));
        std::vector<std::vector<Value>> rows;
        int s;
        while ((s = sqlite3_step(sel.st)) == SQLITE_ROW) {
            digest_->row();
            std::vector<Value>& r = rows.emplace_back(defs.size());
            for (std::size_t k = 0; k < cols.size(); ++k) {
                const FieldDef& f = defs[static_cast<std::size_t>(cols[k])];
                const std::optional<StoredCell> c = cellAt(sel.st, static_cast<int>(k), f.type);
                const auto wrongType = [&] {
                    contentFault("ﾚｺｰﾄﾞ " + std::to_string(rows.size()) + " のﾌｨｰﾙﾄﾞ '" + f.name +
                                 "' の型が違います");
                };
                if (!c) wrongType();
                digest_->cell(*c);
                std::optional<Value> v = valueOf(f, *c);
                if (!v) wrongType();
                r[static_cast<std::size_t>(cols[k])] = std::move(*v);
            }
        }
        if (s != SQLITE_DONE) damaged();
        return rows;
    }

    // 5. The side tables named in the metadata, in that order.
    std::vector<SideTable> readSides() {
        std::vector<SideTable> sides;
        const std::optional<std::string> names = meta(kSideTablesKey);
        if (!names) return sides;
        std::size_t at = 0;
        while (at < names->size()) {
            const std::size_t end = std::min(names->find('\n', at), names->size());
            SideTable& side = sides.emplace_back(SideTable{names->substr(at, end - at), {}});
            at = end + 1;
            if (!isSideTableName(side.name)) contentFault("side_tables");
            digest_->sideTable(side.name);
            Stmt st;
            const std::string q = "SELECT * FROM " + quotedName(side.name) + " ORDER BY seq";
            if (sqlite3_prepare_v2(db_, q.c_str(), -1, &st.st, nullptr) != SQLITE_OK)
                contentFault(side.name);
            const int cells = sqlite3_column_count(st.st) - 2;
            int s;
            while ((s = sqlite3_step(st.st)) == SQLITE_ROW) {
                const sqlite3_int64 n = sqlite3_column_int64(st.st, 1);
                if (cells < 0 || n < 0 || n > cells) contentFault(side.name);
                digest_->sideRow();
                std::vector<std::string>& row = side.rows.emplace_back();
                for (int c = 0; c < n; ++c) {
                    const unsigned char* t = sqlite3_column_text(st.st, c + 2);
                    const int len = sqlite3_column_bytes(st.st, c + 2);
                    row.emplace_back(t ? reinterpret_cast<const char*>(t) : "",
                                     static_cast<std::size_t>(t ? len : 0));
                    digest_->sideCell(row.back());
                }
            }
            if (s != SQLITE_DONE) damaged();
        }
        return sides;
    }

    // 6. A file that carries its digest must give it.
    void checkDigest() {
        if (storedDigest_ && digest_->finish() != *storedDigest_)
            fail(TableFileFault::Damaged, " の内容が壊れています (内容がﾀﾞｲｼﾞｪｽﾄと一致しません)");
    }

  private:
    static std::string selectRows(const std::vector<FieldDef>& defs) {
        std::string sql;
        for (const FieldDef& f : defs) {
            if (f.calculated) continue;
            sql += sql.empty() ? "SELECT " : ", ";
            sql += quotedName(f.name);
        }
        return (sql.empty() ? std::string("SELECT seq") : sql) + " FROM rows ORDER BY seq";
    }

    // Whether the stored digest is that of the file read by its own field definitions: the whole
    // file as it was written, of another layout.
    bool digestOfOwnLayoutAgrees() {
        const std::optional<std::string> text = meta("fields");
        const std::optional<std::vector<FieldDef>> own = text ? fieldsOfText(*text) : std::nullopt;
        if (!own) return false;
        try {
            (void)readRows(*own);
            (void)readSides();
        } catch (const TableFileError&) {
            return false;
        }
        return digest_->finish() == *storedDigest_;
    }

    sqlite3* db_;
    const std::string& table_;
    const std::string& where_;
    std::vector<std::pair<std::string, std::string>> entries_;
    std::optional<std::string> storedDigest_;
    // Started once the metadata names the stored digest's kind.
    std::optional<ContentDigest> digest_;
};

// A table file on disk opened for reading, as SQLite reads it: by its path, read only, a link in
// its place not followed, the schema it carries not trusted (no view of the file runs a function
// that is not harmless), every statement this reader's own with nothing of the file in its SQL
// but the side tables' names, which are checked first. A file in WAL mode reads with the changes
// committed to its -wal; a connection that only reads never writes the file nor its -wal (SQLite
// may make the -wal and the -shm, its index, beside a WAL-mode file that has none). A file beside a
// journal its writer left unfinished (a hot journal) is refused: only a connection that writes may
// roll the journal back, and the file is left to the program that wrote it.
struct FileConnection : Db {
    // Opens `path` (made absolute, so that no name is taken for an SQLite URI); SQLite's result.
    // The folders of the path are taken as they lead (a folder reached through a link is the
    // user's way to it); the file itself is never followed.
    int open(const std::filesystem::path& path) {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        if (!ec) {
            std::error_code folderEc;
            std::filesystem::path folder =
                std::filesystem::canonical(absolute.parent_path(), folderEc);
            if (!folderEc) absolute = folder / absolute.filename();
        }
        const int rc = sqlite3_open_v2(ec ? path.c_str() : absolute.c_str(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW |
                                           SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE,
                                       nullptr);
        if (rc != SQLITE_OK) return rc;
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // One read transaction for the whole reading (the metadata, the rows, the side tables and
        // the copy of the bytes all of one state of the file); it ends with the connection.
        return sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    }
};

}  // namespace

void Table::decodeFile(sqlite3* db, const std::string& where, TableFileImage& image,
                       bool metaOnly) const {
    FileReading file(db, name_, where);
    file.readMeta();
    // The save mark alone is read from the metadata, as it stands (readSaveMark).
    if (!metaOnly) file.checkDigestPresent();
    file.checkLayout(indexField(), fieldsText(fields_));
    image.mark_ = {file.meta("project_digest").value_or(""), file.meta("save_id").value_or("")};
    image.tableName_ = file.meta("table").value_or("");
    image.hasDigest_ = file.hasDigest();
    if (metaOnly) return;
    image.rows_ = file.readRows(fields_);
    image.sides_ = file.readSides();
    file.checkDigest();
    sortByIndex(image.rows_);
}

void Table::readFileAt(const std::filesystem::path& path, std::size_t maxSize,
                       TableFileImage& image, bool metaOnly) const {
    const std::string where = "\"" + path.string() + "\"";
    // What is no file of a size to read is refused before SQLite opens it (a pipe would keep it
    // waiting).
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT)
            failFile(TableFileFault::Unreadable, "ﾌｧｲﾙ " + where + " がありません", ENOENT);
        failFile(TableFileFault::Unreadable,
                 "ﾌｧｲﾙ " + where + " を読み込めません (" + readFailureReason(err) + ")", err);
    }
    // A link is not followed; one that leads nowhere, or round to itself, is said as the system
    // says it.
    struct stat target {};
    const int linkErr = S_ISLNK(st.st_mode) && ::stat(path.c_str(), &target) != 0 ? errno : 0;
    if (linkErr == ENOENT)
        failFile(TableFileFault::Unreadable, "ﾌｧｲﾙ " + where + " がありません", ENOENT);
    const int notReadable = linkErr                ? linkErr
                            : S_ISLNK(st.st_mode)  ? ELOOP
                            : S_ISDIR(st.st_mode)  ? EISDIR
                            : !S_ISREG(st.st_mode) ? EOPNOTSUPP
                                                   : 0;
    if (notReadable)
        failFile(TableFileFault::Unreadable,
                 "ﾌｧｲﾙ " + where + " を読み込めません (" +
                     (S_ISLNK(st.st_mode) && !linkErr ? std::string(kLinkNotFollowedReason)
                                                      : readFailureReason(notReadable)) +
                     ")",
                 notReadable);
    if (static_cast<std::uintmax_t>(st.st_size) > maxSize)
        failFile(TableFileFault::Damaged, "ﾌｧｲﾙ " + where + " は大きすぎます", EFBIG);
    // SQLite takes an empty file for an empty database; for us it is one whose content is lost.
    if (st.st_size == 0)
        failFile(TableFileFault::Damaged, "ﾌｧｲﾙ " + where + " が壊れています (空のﾌｧｲﾙです)");

    FileConnection file;
    if (file.open(path) != SQLITE_OK) {
        const int err = file.db ? sqlite3_system_errno(file.db) : ENOMEM;
        failFile(TableFileFault::Unreadable,
                 "ﾌｧｲﾙ " + where + " を読み込めません (" + file.error() + ")", err ? err : EIO);
    }
    decodeFile(file.db, where, image, metaOnly);
    if (metaOnly) return;
    // The bytes of the file as read, for a copy of it.
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(file.db, "main", &size, 0);
    if (!bytes)
        failFile(TableFileFault::Unreadable,
                 "ﾌｧｲﾙ " + where + " を読み込めません (" + file.error() + ")", EIO);
    image.bytes_.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
}

TableFileImage Table::readImage(const std::filesystem::path& path, std::size_t maxSize) const {
    TableFileImage image;
    readFileAt(path, maxSize, image, false);
    return image;
}

SaveMark Table::readSaveMark(const std::filesystem::path& path, std::size_t maxSize) const {
    TableFileImage image;
    readFileAt(path, maxSize, image, true);
    return image.mark_;
}

TableFileImage Table::imageOf(std::string bytes, const std::string& where) const {
    TableFileImage image;
    std::unique_ptr<Db>& reading = readingConnection();
    if (!reading) {
        auto d = std::make_unique<Db>();
        if (openInMemory(&d->db, SQLITE_OPEN_READWRITE) != SQLITE_OK)
            fail("ﾌｧｲﾙ " + where + " を開けません (" + d->error() + ")");
        // The pages are read where they lie in the bytes rather than copied into a cache of
        // their own: a large file is then read without taking as much memory again.
        sqlite3_exec(d->db, "PRAGMA mmap_size=2147418112", nullptr, nullptr, nullptr);
        reading = std::move(d);
    }
    try {
        FileReading(reading->db, name_, where).attach(bytes);
        decodeFile(reading->db, where, image, false);
        if (bytes.size() > kKeptMemoryLimit) sqlite3_db_release_memory(reading->db);
    } catch (...) {
        reading.reset();
        throw;
    }
    image.bytes_ = std::move(bytes);
    return image;
}

// Files are written in index order: only rows that are not are sorted (rows with an empty key
// first, equal keys in file order).
void Table::sortByIndex(std::vector<std::vector<Value>>& rows) const {
    const auto col = static_cast<std::size_t>(indexCol_);
    const auto byIndex = [col](const std::vector<Value>& a, const std::vector<Value>& b) {
        const Value& x = a[col];
        const Value& y = b[col];
        if (x.isNull()) return !y.isNull();
        if (y.isNull()) return false;
        return x.toInteger() < y.toInteger();
    };
    if (!std::is_sorted(rows.begin(), rows.end(), byIndex))
        std::stable_sort(rows.begin(), rows.end(), byIndex);
}

void Table::writeFile(const std::filesystem::path& path, const std::vector<Row>& rows) const {
    const std::string bytes = encodeRows(rows, {});
    try {
        replaceFile(path, bytes);
    } catch (const FileWriteError& e) {
        throw TableWriteError(
            name_ + ": ﾌｧｲﾙ \"" + path.string() + "\" に書き込めません (" + e.what() + ")", path,
            e.what());
    }
}

// The file is built in memory (nothing to flush) and written out by the caller. Creating a table
// costs far more than filling it, so the database with its tables (meta, rows and the side tables
// of the files it builds) created and nothing in them is kept between writes: each file is built
// in a transaction on top of it, its bytes taken, and the transaction rolled back. The schema
// never changes after the statements are prepared, so they are never prepared again. A table keeps
// one such database for its files without side tables and one for the side tables it last wrote.
struct Table::FileEncoder {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* insertRow = nullptr;
    sqlite3_stmt* insertMeta = nullptr;
    // The side tables the database holds ("name:width" a line) and their inserts, in that order.
    std::string sideLayout;
    std::vector<sqlite3_stmt*> insertSide;
    // The database of the files with side tables (a breakdown saved with its project) keeps the
    // rows it last wrote, committed, with their stored cells: a save of rows that have not changed
    // since writes only what differs (a table written again from its first changed row on), the
    // metadata and the side tables being added for each file and taken out again. Freed pages are
    // cleared, so that a file holds nothing of the rows it no longer has.
    bool keepsRows = false;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* cutRows = nullptr;  // the rows from a seq on
    struct KeptCell {
        StoredCell::Kind kind = StoredCell::Null;
        std::int64_t integer = 0;
        std::uint64_t realBits = 0;
        std::string bytes;
        bool operator==(const StoredCell& c) const {
            if (kind != c.kind) return false;
            switch (kind) {
                case StoredCell::Null:
                    return true;
                case StoredCell::Integer:
                    return integer == c.integer;
                case StoredCell::Real: {
                    std::uint64_t bits;
                    std::memcpy(&bits, &c.real, sizeof bits);
                    return realBits == bits;
                }
                case StoredCell::Text:
                case StoredCell::Bytes:
                    return bytes == c.bytes;
            }
            return false;
        }
        static KeptCell of(const StoredCell& c) {
            KeptCell k;
            k.kind = c.kind;
            k.integer = c.integer;
            std::memcpy(&k.realBits, &c.real, sizeof k.realBits);
            k.bytes = std::string(c.bytes);
            return k;
        }
    };
    std::vector<std::vector<KeptCell>> keptRows;

    FileEncoder() = default;
    FileEncoder(const FileEncoder&) = delete;
    FileEncoder& operator=(const FileEncoder&) = delete;
    ~FileEncoder() {
        for (sqlite3_stmt* st : {begin, rollback, insertRow, insertMeta, commit, cutRows})
            sqlite3_finalize(st);
        for (sqlite3_stmt* st : insertSide) sqlite3_finalize(st);
        if (db) sqlite3_close_v2(db);
    }
    std::string error() const { return sqliteReason(db); }
};

void Table::FileEncoderDeleter::operator()(FileEncoder* e) const {
    delete e;
}

namespace {

// The metadata entries of a file, in the order they are stored.
std::vector<std::pair<std::string, std::string>> metaEntries(const std::string& table,
                                                             const std::string& index,
                                                             const std::vector<FieldDef>& fields,
                                                             const SaveMark& mark,
                                                             const std::vector<SideTable>& sides) {
    std::vector<std::pair<std::string, std::string>> entries = {
        {"format", kFormat}, {"format_version", kFormatVersion}, {"table", table},
        {"index", index},    {"fields", fieldsText(fields)},
    };
    if (!mark.empty()) {
        entries.emplace_back("project_digest", mark.projectDigest);
        entries.emplace_back("save_id", mark.saveId);
    }
    if (!sides.empty()) {
        std::string names;
        for (const SideTable& t : sides) names += (names.empty() ? "" : "\n") + t.name;
        entries.emplace_back(kSideTablesKey, names);
    }
    return entries;
}

// The number of texts of a side table's widest row: the columns it is created with.
std::size_t sideWidth(const SideTable& t) {
    std::size_t width = 0;
    for (const auto& r : t.rows) width = std::max(width, r.size());
    return width;
}

std::string sideLayoutOf(const std::vector<SideTable>& sides) {
    std::string layout;
    for (const SideTable& t : sides) layout += t.name + ":" + std::to_string(sideWidth(t)) + "\n";
    return layout;
}

}  // namespace

Table::FileEncoder& Table::encoder(const std::vector<SideTable>& sides) const {
    std::unique_ptr<FileEncoder, FileEncoderDeleter>& kept =
        sides.empty() ? encoder_ : sidesEncoder_;
    const std::string layout = sideLayoutOf(sides);
    if (kept && kept->sideLayout == layout) return *kept;
    kept.reset();
    std::unique_ptr<FileEncoder, FileEncoderDeleter> e(new FileEncoder);
    auto failWrite = [&](const std::string& detail) -> void {
        fail("ﾃｰﾌﾞﾙを書き出せません (" + detail + ")");
    };
    if (openInMemory(&e->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
        failWrite(e->error());
    std::string create = std::string("BEGIN;") + kMetaTableSql + ";" + rowsTableSql(fields_) + ";";
    std::string insert = "INSERT INTO rows(seq";
    std::string params = "?1";
    int n = 1;
    for (const auto& f : fields_) {
        if (f.calculated) continue;
        insert += ", " + quotedName(f.name);
        params += ", ?" + std::to_string(++n);
    }
    insert += ") VALUES(" + params + ")";
    std::vector<std::string> sideInserts;
    for (const SideTable& t : sides) {
        const std::size_t width = sideWidth(t);
        create += sideTableSql(t.name, width) + ";";
        std::string& ins =
            sideInserts.emplace_back("INSERT INTO " + quotedName(t.name) + " VALUES(?1, ?2");
        for (std::size_t c = 0; c < width; ++c) ins += ", ?" + std::to_string(c + 3);
        ins += ")";
    }
    create += "COMMIT";
    char* msg = nullptr;
    if (sqlite3_exec(e->db, create.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        sqlite3_free(msg);
        failWrite(e->error());
    }
    const std::pair<sqlite3_stmt**, std::string> statements[] = {
        {&e->begin, "BEGIN"},
        {&e->rollback, "ROLLBACK"},
        {&e->insertRow, insert},
        {&e->insertMeta, "INSERT INTO meta(key, value) VALUES(?1, ?2)"},
    };
    for (const auto& [st, sql] : statements)
        if (sqlite3_prepare_v2(e->db, sql.c_str(), -1, st, nullptr) != SQLITE_OK)
            failWrite(e->error());
    if (!sides.empty()) {
        if (sqlite3_exec(e->db, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr) != SQLITE_OK)
            failWrite(e->error());
        for (const auto& [st, sql] : {std::pair{&e->commit, "COMMIT"},
                                      std::pair{&e->cutRows, "DELETE FROM rows WHERE seq >= ?1"}})
            if (sqlite3_prepare_v2(e->db, sql, -1, st, nullptr) != SQLITE_OK) failWrite(e->error());
        e->keepsRows = true;
    }
    for (const std::string& sql : sideInserts) {
        sqlite3_stmt*& st = e->insertSide.emplace_back(nullptr);
        if (sqlite3_prepare_v2(e->db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            failWrite(e->error());
    }
    e->sideLayout = layout;
    kept = std::move(e);
    return *kept;
}

std::string Table::encodeRows(const std::vector<Row>& rows, const SaveMark& mark,
                              const std::vector<SideTable>& sides) const {
    for (const SideTable& t : sides)
        if (!isSideTableName(t.name)) fail("ﾃｰﾌﾞﾙを書き出せません (side table " + t.name + ")");
    FileEncoder& e = encoder(sides);
    try {
        return encodeRows(e, rows, mark, sides);
    } catch (...) {
        // A database left in the middle of a transaction is not used again.
        (sides.empty() ? encoder_ : sidesEncoder_).reset();
        throw;
    }
}

std::string Table::encodeRows(FileEncoder& e, const std::vector<Row>& rows, const SaveMark& mark,
                              const std::vector<SideTable>& sides) const {
    auto failWrite = [&](const std::string& detail) -> void {
        fail("ﾃｰﾌﾞﾙを書き出せません (" + detail + ")");
    };
    auto step = [&](sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) failWrite(e.error());
        sqlite3_reset(st);
    };
    step(e.begin);

    ContentDigest digest;
    auto putMeta = [&](const std::string& key, const std::string& value) {
        sqlite3_stmt* meta = e.insertMeta;
        sqlite3_bind_text(meta, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(meta, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        step(meta);
        sqlite3_clear_bindings(meta);
    };
    const auto entries = metaEntries(name_, indexField(), fields_, mark, sides);
    for (const auto& [key, value] : entries) {
        // A database that keeps its rows takes the metadata after them, in the part taken out
        // again.
        if (!e.keepsRows) putMeta(key, value);
        digest.entry(key, value);
    }

    sqlite3_stmt* ins = e.insertRow;
    sqlite3_int64 seq = 0;
    // A text a value has to be turned into, one per field: each stays bound until its row is
    // stored.
    std::vector<std::string> scratch(fields_.size());
    std::vector<StoredCell> cells;
    // Whether a row differs from the one kept at its place: it and every row after it are written.
    bool changed = false;
    const auto sameAsKept = [&](std::size_t at) {
        if (at >= e.keptRows.size()) return false;
        const std::vector<FileEncoder::KeptCell>& kept = e.keptRows[at];
        if (kept.size() != cells.size()) return false;
        for (std::size_t k = 0; k < cells.size(); ++k)
            if (!(kept[k] == cells[k])) return false;
        return true;
    };
    for (const auto& r : rows) {
        ++seq;
        digest.row();
        cells.clear();
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const FieldDef& f = fields_[i];
            if (f.calculated) continue;
            const StoredCell c = cellOf(f.type, r.values[i], scratch[i]);
            // The reader refuses a text that is not UTF-8: such a file is never written.
            if (c.kind == StoredCell::Text &&
                !isValidUtf8(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                             static_cast<int>(c.bytes.size())))
                failWrite("ﾚｺｰﾄﾞ " + std::to_string(seq) + " のﾌｨｰﾙﾄﾞ '" + f.name +
                          "' の文字が UTF-8 ではありません");
            digest.cell(c);
            cells.push_back(c);
        }
        const auto at = static_cast<std::size_t>(seq - 1);
        if (e.keepsRows && !changed) {
            if (sameAsKept(at)) continue;
            changed = true;
            sqlite3_bind_int64(e.cutRows, 1, seq);
            step(e.cutRows);
            e.keptRows.resize(at);
        }
        sqlite3_bind_int64(ins, 1, seq);
        int p = 1;
        for (const StoredCell& c : cells)
            if (bindCell(ins, ++p, c) != SQLITE_OK) failWrite(e.error());
        step(ins);
        if (e.keepsRows) {
            std::vector<FileEncoder::KeptCell>& kept = e.keptRows.emplace_back();
            kept.reserve(cells.size());
            for (const StoredCell& c : cells) kept.push_back(FileEncoder::KeptCell::of(c));
        }
    }
    sqlite3_clear_bindings(ins);
    if (e.keepsRows) {
        // Kept rows beyond the last row go; the rows stay, and the rest is added and taken out.
        if (!changed && e.keptRows.size() > rows.size()) {
            sqlite3_bind_int64(e.cutRows, 1, seq + 1);
            step(e.cutRows);
            e.keptRows.resize(rows.size());
        }
        step(e.commit);
        step(e.begin);
        for (const auto& [key, value] : entries) putMeta(key, value);
    }

    // The side tables, filled in this transaction (rolled back with it).
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const SideTable& t = sides[i];
        const std::size_t width = sideWidth(t);
        sqlite3_stmt* side = e.insertSide[i];
        digest.sideTable(t.name);
        sqlite3_int64 rowSeq = 0;
        for (const auto& r : t.rows) {
            digest.sideRow();
            sqlite3_bind_int64(side, 1, ++rowSeq);
            sqlite3_bind_int64(side, 2, static_cast<sqlite3_int64>(r.size()));
            for (std::size_t c = 0; c < width; ++c) {
                if (c < r.size()) {
                    sqlite3_bind_text(side, static_cast<int>(c + 3), r[c].data(),
                                      static_cast<int>(r[c].size()), SQLITE_STATIC);
                    digest.sideCell(r[c]);
                } else {
                    sqlite3_bind_null(side, static_cast<int>(c + 3));
                }
            }
            if (sqlite3_step(side) != SQLITE_DONE) failWrite(e.error());
            sqlite3_reset(side);
        }
        sqlite3_clear_bindings(side);
    }
    putMeta(kDigestKey, digest.finish());

    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(e.db, "main", &size, 0);
    if (!image) failWrite(systemReason(ENOMEM));
    std::string out(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size));
    sqlite3_free(image);

    if (sqlite3_step(e.rollback) != SQLITE_DONE) failWrite(e.error());
    sqlite3_reset(e.rollback);
    // A large table (pictures) leaves no page cache behind.
    if (static_cast<std::size_t>(size) > kKeptMemoryLimit) sqlite3_db_release_memory(e.db);
    return out;
}

}  // namespace ravelo
