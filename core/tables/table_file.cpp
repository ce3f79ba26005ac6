// Reading and writing a table file: one SQLite database with
//   meta(key, value)  format = "ravelo-table", format_version = "1", index = the index field,
//                     fields = one line per stored field: name TAB type TAB width
//   rows(seq, <one column per stored field>)  in the table's order
// Currency is stored as an integer count of ten-thousandths. A breakdown file saved with a project
// also holds project_digest and save_id (SaveMark). Side tables (SideTable) are tables of their own
//   <name>(seq, n, c0, c1, ...)  one row of n texts each, named in meta's side_tables (one a line)
// Last in meta comes digest = "sha256:" + the SHA-256 of the content (ContentDigest): a file whose
// content does not give its digest is damaged (a file cut short reads its lost pages as zeros, a
// changed value reads as any other). Files written before the digest have none and are read as
// they are. A file is read once into memory and decoded there; it is built in memory and written
// through a temporary file beside the target, renamed over it.
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "core/files/read_file.h"
#include "core/files/sha256.h"
#include "core/files/staged_file.h"
#include "core/files/system_reason.h"
#include "core/tables/table.h"
#include "core/text/cp932.h"

namespace ravelo {

namespace {

constexpr const char* kFormat = "ravelo-table";
// A kept connection that has just handled a larger file gives back its page cache.
constexpr std::size_t kKeptMemoryLimit = 256 * 1024;
constexpr const char* kFormatVersion = "1";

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

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::string fieldsText(const std::vector<FieldDef>& fields) {
    std::string s;
    for (const auto& f : fields) {
        if (f.calculated) continue;
        s += f.name;
        s += '\t';
        s += typeName(f.type);
        s += '\t';
        s += std::to_string(f.size);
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
        case SQLITE_TOOBIG:
            return "値が大きすぎます";
        default:
            return "ﾃﾞｰﾀﾍﾞｰｽのｴﾗｰ (" + std::to_string(code) + ")";
    }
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

// The digest of a file's content: every metadata entry but the digest itself, in the order stored,
// then every row's stored values in the order of the field definitions, then the side tables. Each
// piece is led by a tag and its length, so that no two contents serialise alike. Values are taken
// as stored: integers and currency as 64-bit integers, floats by their bits (a zero of either sign
// as +0), texts and pictures as their bytes, an empty value as itself.
class ContentDigest {
  public:
    void piece(char tag, const void* data, std::size_t n) {
        std::uint8_t head[9];
        head[0] = static_cast<std::uint8_t>(tag);
        for (int i = 0; i < 8; ++i)
            head[1 + i] = static_cast<std::uint8_t>(std::uint64_t{n} >> (8 * i));
        sha_.update(head, sizeof head);
        if (n) sha_.update(data, n);
    }
    void text(char tag, std::string_view s) { piece(tag, s.data(), s.size()); }
    void mark(char tag) { piece(tag, nullptr, 0); }
    void integer(std::int64_t v) {
        std::uint8_t b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i));
        piece('i', b, sizeof b);
    }
    void real(double v) {
        if (v == 0) v = 0;
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        std::uint8_t b[8];
        for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        piece('f', b, sizeof b);
    }
    std::string value() { return "sha256:" + sha_.finishHex(); }

  private:
    Sha256 sha_;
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

std::string Table::readFileOf(const std::filesystem::path& path, std::size_t maxSize,
                              const std::string& where) const {
    FileBytes file = readFileBytes(path, maxSize);
    if (file.error == EFBIG)
        failFile(TableFileFault::Damaged, "ﾌｧｲﾙ " + where + " は大きすぎます", EFBIG);
    if (file.error == ENOENT)
        failFile(TableFileFault::Unreadable, "ﾌｧｲﾙ " + where + " がありません", ENOENT);
    if (file.error)
        failFile(TableFileFault::Unreadable,
                 "ﾌｧｲﾙ " + where + " を読み込めません (" + systemReason(file.error) + ")",
                 file.error);
    return std::move(file.bytes);
}

TableFileImage Table::readImage(const std::filesystem::path& path, std::size_t maxSize) const {
    const std::string where = "\"" + path.string() + "\"";
    return imageOf(readFileOf(path, maxSize, where), where);
}

SaveMark Table::readSaveMark(const std::filesystem::path& path, std::size_t maxSize) const {
    const std::string where = "\"" + path.string() + "\"";
    TableFileImage image;
    decodeFile(readFileOf(path, maxSize, where), where, &image, true);
    return image.mark_;
}

TableFileImage Table::imageOf(std::string bytes, const std::string& where) const {
    TableFileImage image;
    image.rows_ = decodeFile(bytes, where, &image);
    image.bytes_ = std::move(bytes);
    return image;
}

// A connection is kept for reading: opening one costs more than reading a small file. Each file
// replaces the previous one in it (the bytes are read in place and not kept after the read).
struct Table::FileDecoder {
    Db d;
};

void Table::FileDecoderDeleter::operator()(FileDecoder* d) const {
    delete d;
}

std::vector<std::vector<Value>> Table::decodeFile(const std::string& bytes,
                                                  const std::string& where, TableFileImage* image,
                                                  bool metaOnly) const {
    if (!decoder_) {
        std::unique_ptr<FileDecoder, FileDecoderDeleter> d(new FileDecoder);
        if (sqlite3_open_v2(":memory:", &d->d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            fail("ﾌｧｲﾙ " + where + " を開けません (" + d->d.error() + ")");
        decoder_ = std::move(d);
    }
    try {
        auto rows = decodeFile(*decoder_, bytes, where, image, metaOnly);
        if (bytes.size() > kKeptMemoryLimit) sqlite3_db_release_memory(decoder_->d.db);
        return rows;
    } catch (...) {
        // A connection that refused a file is not used again.
        decoder_.reset();
        throw;
    }
}

std::vector<std::vector<Value>> Table::decodeFile(FileDecoder& decoder, const std::string& bytes,
                                                  const std::string& where, TableFileImage* image,
                                                  bool metaOnly) const {
    const Db& d = decoder.d;
    // SQLite takes an empty file for an empty database; for us it is a file whose content is lost.
    if (bytes.empty()) failFile(TableFileFault::Damaged, "ﾌｧｲﾙ " + where + " は空です");
    // Read in place: SQLite neither writes nor frees the bytes.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
    if (sqlite3_deserialize(d.db, "main", data, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        failFile(TableFileFault::Damaged, "ﾌｧｲﾙ " + where + " を開けません (" + d.error() + ")");

    auto layoutError = [&](const std::string& detail) -> void {
        failFile(TableFileFault::OtherLayout,
                 "ﾌｧｲﾙ " + where + " はこのﾃｰﾌﾞﾙの形式ではありません (" + detail + ")");
    };
    auto damaged = [&]() -> void {
        failFile(TableFileFault::Damaged,
                 "ﾌｧｲﾙ " + where + " を読み込めません (" + d.error() + ")");
    };

    // Meta data, every entry in the order stored.
    std::vector<std::pair<std::string, std::string>> entries;
    {
        Stmt meta;
        const int rc = sqlite3_prepare_v2(d.db, "SELECT key, value FROM meta ORDER BY rowid", -1,
                                          &meta.st, nullptr);
        if (rc != SQLITE_OK) {
            const int code = sqlite3_errcode(d.db) & 0xff;
            if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
                failFile(TableFileFault::Damaged, "ﾌｧｲﾙ " + where + " はﾃｰﾌﾞﾙﾌｧｲﾙではありません");
            layoutError(d.error());
        }
        auto text = [&](int c) {
            const unsigned char* t = sqlite3_column_text(meta.st, c);
            return t ? std::string(reinterpret_cast<const char*>(t),
                                   static_cast<std::size_t>(sqlite3_column_bytes(meta.st, c)))
                     : std::string();
        };
        int s;
        while ((s = sqlite3_step(meta.st)) == SQLITE_ROW) entries.emplace_back(text(0), text(1));
        if (s != SQLITE_DONE) damaged();
    }
    auto metaValue = [&](const char* key) -> std::optional<std::string> {
        for (const auto& [k, v] : entries)
            if (k == key) return v;
        return std::nullopt;
    };
    const std::optional<std::string> storedDigest = metaValue(kDigestKey);
    ContentDigest digest;
    for (const auto& [k, v] : entries) {
        if (k == kDigestKey) continue;
        digest.text('k', k);
        digest.text('v', v);
    }
    // A file that carries its digest and holds what its own field definitions refuse is damaged.
    auto contentFault = [&](const std::string& detail) -> void {
        if (storedDigest)
            failFile(TableFileFault::Damaged,
                     "ﾌｧｲﾙ " + where + " の内容が壊れています (" + detail + ")");
        layoutError(detail);
    };
    if (metaValue("format") != std::optional<std::string>(kFormat)) layoutError("format");
    if (metaValue("format_version") != std::optional<std::string>(kFormatVersion))
        layoutError("format_version");
    if (metaValue("index") != std::optional<std::string>(indexField())) layoutError("index");
    if (metaValue("fields") != std::optional<std::string>(fieldsText(fields_)))
        layoutError("fields");
    if (image) {
        image->mark_.projectDigest = metaValue("project_digest").value_or("");
        image->mark_.saveId = metaValue("save_id").value_or("");
        image->tableName_ = metaValue("table").value_or("");
        image->hasDigest_ = storedDigest.has_value();
    }
    if (metaOnly) return {};

    // Rows: the columns of our own field definitions, in order.
    std::vector<int> cols;
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].calculated) continue;
        if (!cols.empty()) sql += ", ";
        sql += quoted(fields_[i].name);
        cols.push_back(static_cast<int>(i));
    }
    sql += " FROM rows ORDER BY seq";
    Stmt sel;
    if (sqlite3_prepare_v2(d.db, sql.c_str(), -1, &sel.st, nullptr) != SQLITE_OK)
        layoutError(d.error());

    std::vector<std::vector<Value>> rows;
    int s;
    std::size_t rowNo = 0;
    while ((s = sqlite3_step(sel.st)) == SQLITE_ROW) {
        ++rowNo;
        digest.mark('r');
        std::vector<Value> r;
        r.assign(fields_.size(), Value());
        for (std::size_t k = 0; k < cols.size(); ++k) {
            const int c = static_cast<int>(k);
            const FieldDef& f = fields_[static_cast<std::size_t>(cols[k])];
            const int t = sqlite3_column_type(sel.st, c);
            auto wrongType = [&] {
                contentFault("ﾚｺｰﾄﾞ " + std::to_string(rowNo) + " のﾌｨｰﾙﾄﾞ '" + f.name +
                             "' の型が違います");
            };
            Value v;
            if (t == SQLITE_NULL) {
                digest.mark('n');
            } else if (f.type == FieldType::Integer) {
                if (t != SQLITE_INTEGER) wrongType();
                const sqlite3_int64 x = sqlite3_column_int64(sel.st, c);
                digest.integer(x);
                if (x < std::numeric_limits<std::int32_t>::min() ||
                    x > std::numeric_limits<std::int32_t>::max())
                    wrongType();
                v = Value::integer(static_cast<std::int32_t>(x));
            } else if (f.type == FieldType::Currency) {
                if (t != SQLITE_INTEGER) wrongType();
                digest.integer(sqlite3_column_int64(sel.st, c));
                v = Value::currency(Currency::fromRaw(sqlite3_column_int64(sel.st, c)));
            } else if (f.type == FieldType::Float) {
                if (t != SQLITE_FLOAT && t != SQLITE_INTEGER) wrongType();
                const double x = sqlite3_column_double(sel.st, c);
                digest.real(x);
                v = Value::real(x);
            } else if (f.type == FieldType::Text) {
                if (t != SQLITE_TEXT) wrongType();
                const unsigned char* txt = sqlite3_column_text(sel.st, c);
                const int n = sqlite3_column_bytes(sel.st, c);
                digest.piece('t', txt, static_cast<std::size_t>(n));
                if (!isValidUtf8(txt, n)) wrongType();
                v = Value::text(cutToWidth(std::string_view(reinterpret_cast<const char*>(txt),
                                                            static_cast<std::size_t>(n)),
                                           f.size));
            } else {
                if (t != SQLITE_BLOB) wrongType();
                const auto* b = static_cast<const std::uint8_t*>(sqlite3_column_blob(sel.st, c));
                const int n = sqlite3_column_bytes(sel.st, c);
                digest.piece('b', b, static_cast<std::size_t>(n));
                v = Value::blob(Value::Blob(b, b + n));
            }
            r[static_cast<std::size_t>(cols[k])] = std::move(v);
        }
        rows.push_back(std::move(r));
    }
    if (s != SQLITE_DONE) damaged();

    // Side tables.
    std::vector<SideTable> sides;
    if (const auto names = metaValue(kSideTablesKey)) {
        std::size_t at = 0;
        while (at < names->size()) {
            const std::size_t end = std::min(names->find('\n', at), names->size());
            SideTable side{names->substr(at, end - at), {}};
            at = end + 1;
            if (!isSideTableName(side.name)) contentFault("side_tables");
            digest.text('s', side.name);
            Stmt st;
            const std::string q =
                "SELECT * FROM " + quoted(std::as_const(side.name)) + " ORDER BY seq";
            if (sqlite3_prepare_v2(d.db, q.c_str(), -1, &st.st, nullptr) != SQLITE_OK)
                contentFault(side.name);
            const int cells = sqlite3_column_count(st.st) - 2;
            while ((s = sqlite3_step(st.st)) == SQLITE_ROW) {
                const sqlite3_int64 n = sqlite3_column_int64(st.st, 1);
                if (cells < 0 || n < 0 || n > cells) contentFault(side.name);
                digest.mark('R');
                std::vector<std::string> row;
                for (int c = 0; c < n; ++c) {
                    const unsigned char* t = sqlite3_column_text(st.st, c + 2);
                    const int len = sqlite3_column_bytes(st.st, c + 2);
                    row.emplace_back(t ? reinterpret_cast<const char*>(t) : "",
                                     static_cast<std::size_t>(t ? len : 0));
                    digest.text('c', row.back());
                }
                side.rows.push_back(std::move(row));
            }
            if (s != SQLITE_DONE) damaged();
            sides.push_back(std::move(side));
        }
    }
    if (storedDigest && digest.value() != *storedDigest)
        failFile(TableFileFault::Damaged,
                 "ﾌｧｲﾙ " + where + " の内容が壊れています (内容がﾀﾞｲｼﾞｪｽﾄと一致しません)");
    if (image) image->sides_ = std::move(sides);

    const auto col = static_cast<std::size_t>(indexCol_);
    const auto byIndex = [&](const std::vector<Value>& a, const std::vector<Value>& b) {
        const Value& x = a[col];
        const Value& y = b[col];
        if (x.isNull()) return !y.isNull();
        if (y.isNull()) return false;
        return x.toInteger() < y.toInteger();
    };
    // Files are written in index order: sort only what is not.
    if (!std::is_sorted(rows.begin(), rows.end(), byIndex))
        std::stable_sort(rows.begin(), rows.end(), byIndex);
    return rows;
}

void Table::writeFile(const std::filesystem::path& path, const std::vector<Row>& rows) const {
    const std::string bytes = encodeRows(rows, {});
    try {
        replaceFile(path, bytes);
    } catch (const FileWriteError& e) {
        fail("ﾌｧｲﾙ \"" + path.string() + "\" に書き込めません (" + e.what() + ")");
    }
}

// The file is built in memory (nothing to flush) and written out by the caller. Creating the two
// tables costs far more than filling them, so the database with both tables created and nothing in
// them is kept between writes: each file is built in a transaction on top of it, its bytes taken,
// and the transaction rolled back. The bytes are those of a fresh database in which the tables are
// created and filled in one transaction (an in-memory database keeps no change counter), which is
// how files of this format have always been written.
struct Table::FileEncoder {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* insertRow = nullptr;
    sqlite3_stmt* insertMeta = nullptr;

    FileEncoder() = default;
    FileEncoder(const FileEncoder&) = delete;
    FileEncoder& operator=(const FileEncoder&) = delete;
    ~FileEncoder() {
        for (sqlite3_stmt* st : {begin, rollback, insertRow, insertMeta}) sqlite3_finalize(st);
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

}  // namespace

Table::FileEncoder& Table::encoder() const {
    if (encoder_) return *encoder_;
    std::unique_ptr<FileEncoder, FileEncoderDeleter> e(new FileEncoder);
    auto failWrite = [&](const std::string& detail) -> void {
        fail("ﾃｰﾌﾞﾙを書き出せません (" + detail + ")");
    };
    if (sqlite3_open_v2(":memory:", &e->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        failWrite(e->error());
    std::string create =
        "BEGIN;CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
        "CREATE TABLE rows(seq INTEGER PRIMARY KEY";
    std::string insert = "INSERT INTO rows(seq";
    std::string params = "?1";
    int n = 1;
    for (const auto& f : fields_) {
        if (f.calculated) continue;
        create += ", " + quoted(f.name) + " " + columnType(f.type);
        insert += ", " + quoted(f.name);
        params += ", ?" + std::to_string(++n);
    }
    create += ");COMMIT";
    insert += ") VALUES(" + params + ")";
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
    encoder_ = std::move(e);
    return *encoder_;
}

std::string Table::encodeRows(const std::vector<Row>& rows, const SaveMark& mark,
                              const std::vector<SideTable>& sides) const {
    for (const SideTable& t : sides)
        if (!isSideTableName(t.name)) fail("ﾃｰﾌﾞﾙを書き出せません (side table " + t.name + ")");
    FileEncoder& e = encoder();
    try {
        return encodeRows(e, rows, mark, sides);
    } catch (...) {
        // A database left in the middle of a transaction is not used again.
        encoder_.reset();
        throw;
    }
}

std::string Table::encodeRows(FileEncoder& e, const std::vector<Row>& rows, const SaveMark& mark,
                              const std::vector<SideTable>& sides) const {
    auto failWrite = [&](const std::string& detail) -> void {
        fail("ﾃｰﾌﾞﾙを書き出せません (" + detail + ")");
    };
    if (sqlite3_step(e.begin) != SQLITE_DONE) failWrite(e.error());
    sqlite3_reset(e.begin);

    ContentDigest digest;
    auto putMeta = [&](const std::string& key, const std::string& value) {
        sqlite3_stmt* meta = e.insertMeta;
        sqlite3_bind_text(meta, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(meta, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(meta) != SQLITE_DONE) failWrite(e.error());
        sqlite3_reset(meta);
        sqlite3_clear_bindings(meta);
    };
    for (const auto& [key, value] : metaEntries(name_, indexField(), fields_, mark, sides)) {
        putMeta(key, value);
        digest.text('k', key);
        digest.text('v', value);
    }

    sqlite3_stmt* ins = e.insertRow;
    sqlite3_int64 seq = 0;
    for (const auto& r : rows) {
        sqlite3_bind_int64(ins, 1, ++seq);
        digest.mark('r');
        int p = 1;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const FieldDef& f = fields_[i];
            if (f.calculated) continue;
            ++p;
            const Value& v = r.values[i];
            int brc = SQLITE_OK;
            // A float that is not a number is stored empty, as SQLite stores it.
            if (v.isNull() || (f.type == FieldType::Float && std::isnan(v.toFloat()))) {
                brc = sqlite3_bind_null(ins, p);
                digest.mark('n');
            } else {
                switch (f.type) {
                    case FieldType::Integer:
                        brc = sqlite3_bind_int64(ins, p, v.toInteger());
                        digest.integer(v.toInteger());
                        break;
                    case FieldType::Currency:
                        brc = sqlite3_bind_int64(ins, p, v.toCurrency().raw());
                        digest.integer(v.toCurrency().raw());
                        break;
                    case FieldType::Float:
                        brc = sqlite3_bind_double(ins, p, v.toFloat());
                        digest.real(v.toFloat());
                        break;
                    case FieldType::Text: {
                        const std::string t = v.toString();
                        brc = sqlite3_bind_text(ins, p, t.data(), static_cast<int>(t.size()),
                                                SQLITE_TRANSIENT);
                        digest.text('t', t);
                        break;
                    }
                    case FieldType::Blob: {
                        // The row's own bytes, alive until the row is stored.
                        const std::span<const std::uint8_t> b = v.blobBytes();
                        brc = sqlite3_bind_blob64(ins, p, b.data(), b.size(), SQLITE_STATIC);
                        digest.piece('b', b.data(), b.size());
                        break;
                    }
                }
            }
            if (brc != SQLITE_OK) failWrite(e.error());
        }
        if (sqlite3_step(ins) != SQLITE_DONE) failWrite(e.error());
        sqlite3_reset(ins);
    }
    sqlite3_clear_bindings(ins);

    // The side tables, created in this transaction (rolled back with it).
    for (const SideTable& t : sides) {
        std::size_t width = 0;
        for (const auto& r : t.rows) width = std::max(width, r.size());
        std::string create =
            "CREATE TABLE " + quoted(t.name) + "(seq INTEGER PRIMARY KEY, n INTEGER NOT NULL";
        std::string insert = "INSERT INTO " + quoted(t.name) + " VALUES(?1, ?2";
        for (std::size_t c = 0; c < width; ++c) {
            create += ", c" + std::to_string(c) + " TEXT";
            insert += ", ?" + std::to_string(c + 3);
        }
        create += ")";
        insert += ")";
        if (sqlite3_exec(e.db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            failWrite(e.error());
        Stmt st;
        if (sqlite3_prepare_v2(e.db, insert.c_str(), -1, &st.st, nullptr) != SQLITE_OK)
            failWrite(e.error());
        digest.text('s', t.name);
        sqlite3_int64 rowSeq = 0;
        for (const auto& r : t.rows) {
            digest.mark('R');
            sqlite3_bind_int64(st.st, 1, ++rowSeq);
            sqlite3_bind_int64(st.st, 2, static_cast<sqlite3_int64>(r.size()));
            for (std::size_t c = 0; c < width; ++c) {
                if (c < r.size()) {
                    sqlite3_bind_text(st.st, static_cast<int>(c + 3), r[c].data(),
                                      static_cast<int>(r[c].size()), SQLITE_STATIC);
                    digest.text('c', r[c]);
                } else {
                    sqlite3_bind_null(st.st, static_cast<int>(c + 3));
                }
            }
            if (sqlite3_step(st.st) != SQLITE_DONE) failWrite(e.error());
            sqlite3_reset(st.st);
        }
    }
    putMeta(kDigestKey, digest.value());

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
