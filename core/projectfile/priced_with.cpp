#include "core/projectfile/priced_with.h"

#include <exception>
#include <functional>

#include "core/files/sha256.h"
#include "core/tables/data_module.h"

namespace ravelo {

namespace {

// Every row of `t` (open) into `h`: each value with its kind and length, so that no two tables
// feed the same bytes; pictures (which no breakdown reads) are left out.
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

}  // namespace

std::string pricedWithDigest(TDM1& dm, int discipline) {
    const bool electrical = discipline == 1;
    Sha256 h;
    h.update(electrical ? "electrical;" : "mechanical;");
    // Each table read as it stands, opened for the reading when closed and closed again after (a
    // table that was not changed is not written). One that cannot be read is fed as such: the
    // breakdown generated then could not read it either.
    auto feed = [&h](Table& t, const std::function<void()>& open,
                     const std::function<void()>& close) {
        const bool wasOpen = t.active();
        try {
            if (!wasOpen) open();
            feedRows(h, t);
        } catch (const std::exception&) {
            h.update("unreadable;");
        }
        try {
            if (!wasOpen && t.active()) close();
        } catch (const std::exception&) {
        }
    };
    if (electrical) {
        feed(
            dm.DSetZaiE, [&dm] { dm.OpenZaiE(); }, [&dm] { dm.CloseZaiE(); });
        h.update(";catalogue;");
        feed(
            dm.DSetEGazo, [&dm] { dm.OpenEGazo(1); }, [&dm] { dm.CloseEGazo(); });
    } else {
        feed(
            dm.DSetZaiM, [&dm] { dm.OpenZaiM(); }, [&dm] { dm.CloseZaiM(); });
        h.update(";catalogue;");
        feed(
            dm.DSetGazo, [&dm] { dm.OpenGazo(1); }, [&dm] { dm.CloseGazo(); });
    }
    return h.finishHex();
}

SideTable pricedWithSide(TDM1& dm, int discipline) {
    return {kPricedWithSide, {{pricedWithDigest(dm, discipline)}}};
}

PricedWith pricedWithNow(const SideTable* kept, TDM1& dm, int discipline) {
    if (!kept || kept->rows.size() != 1 || kept->rows[0].size() != 1 || kept->rows[0][0].empty())
        return PricedWith::Unknown;
    return pricedWithDigest(dm, discipline) == kept->rows[0][0] ? PricedWith::Same
                                                                : PricedWith::Changed;
}

std::string pricedWithReason(PricedWith how, int discipline) {
    const bool electrical = discipline == 1;
    const std::string tables = electrical ? "「電気マスタデータ表」と「電気設備 画像データ」"
                                          : "「機械マスタデータ表」と「機械設備 画像データ」";
    switch (how) {
        case PricedWith::Changed:
            return "保存した後で 【材料ﾃﾞｰﾀ】 の" + tables +
                   " (単価・歩掛など) が変更されたため、古い内訳として開きました "
                   "(保存した時の単価で作成されています)";
        case PricedWith::Unknown:
            return "作成した時の 【材料ﾃﾞｰﾀ】 の" + tables +
                   " (単価・歩掛など) の記録がないため (以前の版で保存されたファイルです)、"
                   "古い内訳として開きました";
        case PricedWith::Same:
            break;
    }
    return {};
}

}  // namespace ravelo
