/*
 * Wraps a table's close routine in a scope guard, and maps one keyed look-up of a master or
 * catalogue row onto a record. Each look-up asks the table for a fixed, semicolon-separated field
 * list and reads the values by position, so the list and the reads must change together.
 */
#include "core/tables/table_lookup.h"

#include <utility>

namespace ravelo {

TableCloser::TableCloser(Table& table) : close_([&table] { table.close(); }) {}

TableCloser::TableCloser(std::function<void()> close) : close_(std::move(close)) {}

TableCloser::~TableCloser() {
    if (!close_) return;
    try {
        close_();
    } catch (...) {
        // see the class comment
    }
}

void TableCloser::close() {
    // Clearing the routine before calling it means the destructor never closes a second time, even
    // when this call throws.
    const std::function<void()> c = std::exchange(close_, nullptr);
    if (c) c();
}

std::optional<MasterRecord> masterRecord(Table& master, std::int32_t code) {
    const auto v = master.lookup("code", Value::integer(code), "code;cd;mei;siyo;tai;ltan;lbu");
    if (!v) return std::nullopt;
    MasterRecord r;
    r.code = (*v)[0].toInteger();
    r.cd = (*v)[1].toInteger();
    r.mei = (*v)[2].toString();
    r.siyo = (*v)[3].toString();
    r.tai = (*v)[4].toString();
    // A null price leaves ltan empty rather than zero.
    if (!(*v)[5].isNull()) r.ltan = (*v)[5].toCurrency();
    r.lbu = (*v)[6].toFloat();
    return r;
}

std::optional<CatalogueRecord> catalogueRecord(Table& catalogue, std::int32_t code) {
    const auto v = catalogue.lookup("code", Value::integer(code), "code;siyo;siyo2;kakaku;bu;biko");
    if (!v) return std::nullopt;
    CatalogueRecord r;
    r.code = (*v)[0].toInteger();
    r.siyo = (*v)[1].toString();
    r.siyo2 = (*v)[2].toString();
    if (!(*v)[3].isNull()) r.kakaku = (*v)[3].toCurrency();
    r.bu = (*v)[4].toFloat();
    r.biko = (*v)[5].toString();
    return r;
}

}  // namespace ravelo
