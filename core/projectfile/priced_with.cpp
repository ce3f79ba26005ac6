#include "core/projectfile/priced_with.h"

#include <exception>
#include <functional>
#include <optional>

#include "core/files/sha256.h"
#include "core/tables/data_module.h"

namespace ravelo {

namespace {

// The record of files written before each table had a digest of its own: one digest of the master
// and catalogue together, each row of each fed as text. Every row of `t` (open) into `h`: each
// value with its kind and length, so that no two tables feed the same bytes; pictures (which no
// breakdown reads) are left out.
void feedRows(Sha256& h, const Table& t) {
    const auto rows = t.rowsOnceStored();
    const std::string count = std::to_string(rows.size()) + ";";
    h.update(count);
    const auto& fields = t.fieldDefs();
    for (const std::vector<Value>& row : rows) {
        for (std::size_t f = 0; f < row.size(); ++f) {
            const Value& v = row[f];
            if (v.isBlob() || (f < fields.size() && fields[f].type == FieldType::Blob)) continue;
            const char kind = v.isNull()       ? 'n'
                              : v.isInteger()  ? 'i'
                              : v.isText()     ? 't'
                              : v.isCurrency() ? 'c'
                                               : 'r';
            const std::string text = v.toString();
            const std::string head = std::string(1, kind) + std::to_string(text.size()) + ":";
            h.update(head);
            h.update(text);
        }
        h.update("|");
    }
}

// A table read as it stands, opened for the reading when closed and closed again after (a table
// that was not changed is not written): `read` of it, or `unreadable` when it cannot be read (the
// breakdown generated then could not read it either).
template <class Read>
void readTable(Table& t, const std::function<void()>& open, const std::function<void()>& close,
               Read&& read, const std::function<void()>& unreadable) {
    const bool wasOpen = t.active();
    try {
        if (!wasOpen) open();
        read(t);
    } catch (const std::exception&) {
        unreadable();
    }
    try {
        if (!wasOpen && t.active()) close();
    } catch (const std::exception&) {
    }
}

struct TablesOf {
    Table& master;
    std::function<void()> openMaster, closeMaster;
    Table& catalogue;
    std::function<void()> openCatalogue, closeCatalogue;
};

TablesOf tablesOf(TDM1& dm, int discipline) {
    if (discipline == 1)
        return {dm.DSetZaiE,  [&dm] { dm.OpenZaiE(); },   [&dm] { dm.CloseZaiE(); },
                dm.DSetEGazo, [&dm] { dm.OpenEGazo(1); }, [&dm] { dm.CloseEGazo(); }};
    return {dm.DSetZaiM, [&dm] { dm.OpenZaiM(); },  [&dm] { dm.CloseZaiM(); },
            dm.DSetGazo, [&dm] { dm.OpenGazo(1); }, [&dm] { dm.CloseGazo(); }};
}

// The combined digest as files written before each table had its own kept it.
std::string combinedDigest(TDM1& dm, int discipline) {
    Sha256 h;
    h.update(discipline == 1 ? "electrical;" : "mechanical;");
    const TablesOf t = tablesOf(dm, discipline);
    const auto feed = [&h](const Table& table) { feedRows(h, table); };
    const auto unreadable = [&h] { h.update("unreadable;"); };
    readTable(t.master, t.openMaster, t.closeMaster, feed, unreadable);
    h.update(";catalogue;");
    readTable(t.catalogue, t.openCatalogue, t.closeCatalogue, feed, unreadable);
    return h.finishHex();
}

constexpr const char* kUnreadable = "unreadable";
constexpr const char* kMasterRow = "master";
constexpr const char* kCatalogueRow = "catalogue";

// The digest a record of `kept` gives for the table named `name`; nullptr when it gives none.
const std::string* keptDigest(const SideTable& kept, const char* name) {
    const std::string* found = nullptr;
    for (const auto& row : kept.rows) {
        if (row.size() != 2 || row[0] != name) continue;
        if (found || row[1].empty()) return nullptr;  // twice, or empty: no record to trust
        found = &row[1];
    }
    return found;
}

}  // namespace

PricedWithDigests pricedWithDigests(TDM1& dm, int discipline) {
    PricedWithDigests d;
    const TablesOf t = tablesOf(dm, discipline);
    readTable(
        t.master, t.openMaster, t.closeMaster, [&d](const Table& m) { d.master = m.rowsDigest(); },
        [&d] { d.master = kUnreadable; });
    readTable(
        t.catalogue, t.openCatalogue, t.closeCatalogue,
        [&d](const Table& c) { d.catalogue = c.rowsDigest(); },
        [&d] { d.catalogue = kUnreadable; });
    return d;
}

std::string pricedWithDigest(TDM1& dm, int discipline) {
    const PricedWithDigests d = pricedWithDigests(dm, discipline);
    // The digest last worked out for each discipline is kept with the tables' digests it was worked
    // out of: it changes only with the master or the catalogue.
    struct Last {
        PricedWithDigests tables;
        std::string digest;
    };
    thread_local std::optional<Last> last[2];
    std::optional<Last>& kept = last[discipline == 1 ? 1 : 0];
    if (kept && kept->tables == d) return kept->digest;
    Sha256 h;
    h.update(discipline == 1 ? "electrical;" : "mechanical;");
    h.update(d.master);
    h.update(";catalogue;");
    h.update(d.catalogue);
    kept = Last{d, h.finishHex()};
    return kept->digest;
}

SideTable pricedWithSide(TDM1& dm, int discipline) {
    const PricedWithDigests d = pricedWithDigests(dm, discipline);
    return {kPricedWithSide, {{kMasterRow, d.master}, {kCatalogueRow, d.catalogue}}};
}

PricedWith pricedWithNow(const SideTable* kept, TDM1& dm, int discipline) {
    if (!kept) return PricedWith::Unknown;
    // One digest of both tables: whether either changed, not which.
    if (kept->rows.size() == 1 && kept->rows[0].size() == 1) {
        if (kept->rows[0][0].empty()) return PricedWith::Unknown;
        return combinedDigest(dm, discipline) == kept->rows[0][0] ? PricedWith::Same
                                                                  : PricedWith::Changed;
    }
    const std::string* master = keptDigest(*kept, kMasterRow);
    const std::string* catalogue = keptDigest(*kept, kCatalogueRow);
    if (!master || !catalogue) return PricedWith::Unknown;
    const PricedWithDigests now = pricedWithDigests(dm, discipline);
    const bool masterChanged = now.master != *master;
    const bool catalogueChanged = now.catalogue != *catalogue;
    if (masterChanged && catalogueChanged) return PricedWith::BothChanged;
    if (masterChanged) return PricedWith::MasterChanged;
    if (catalogueChanged) return PricedWith::CatalogueChanged;
    return PricedWith::Same;
}

std::string pricedWithReason(PricedWith how, int discipline) {
    const bool electrical = discipline == 1;
    const std::string master = electrical ? "「電気マスタデータ表」" : "「機械マスタデータ表」";
    const std::string catalogue =
        electrical ? "「電気設備 画像データ」" : "「機械設備 画像データ」";
    const std::string changed = "が変更されたため、古い内訳として開きました ";
    const std::string priced = "(保存した時の単価で作成されています)";
    switch (how) {
        case PricedWith::MasterChanged:
            return "保存した後で 【材料ﾃﾞｰﾀ】 の" + master + " (単価・歩掛など) " + changed +
                   priced;
        case PricedWith::CatalogueChanged:
            return "保存した後で 【材料ﾃﾞｰﾀ】 の" + catalogue + " (価格・歩掛など) " + changed +
                   priced;
        case PricedWith::BothChanged:
            return "保存した後で 【材料ﾃﾞｰﾀ】 の" + master + "と" + catalogue +
                   " (単価・価格・歩掛など) " + changed + priced;
        case PricedWith::Changed:
            return "保存した後で 【材料ﾃﾞｰﾀ】 の" + master + "か" + catalogue +
                   " (単価・価格・歩掛など) " + changed +
                   "(保存した時の単価で作成されています。以前の版で保存されたファイルのため、"
                   "どちらが変更されたかは分かりません)";
        case PricedWith::Unknown:
            return "作成した時の 【材料ﾃﾞｰﾀ】 の" + master + "と" + catalogue +
                   " (単価・歩掛など) の記録がないため (以前の版で保存されたファイルです)、"
                   "古い内訳として開きました";
        case PricedWith::Same:
            break;
    }
    return {};
}

}  // namespace ravelo
