#pragma once
// The one look-up of each kind of table the runs read (the material masters DSetZaiM / DSetZaiE
// and the picture catalogues DSetGazo / DSetEGazo), and the guard that closes a table when the
// scope that opened it is left.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/num/currency.h"
#include "core/tables/table.h"

namespace ravelo {

// Closes a table when it goes out of scope, so that every way out of a scope that opened one
// closes it. close() closes it at once and lets a failure (a write back that fails) reach the
// caller; the guard then does nothing more. A guard left without close() (the scope left by an
// exception, or a caller to whom a failed close does not matter) closes the table and lets no
// error out of its destructor: a failure already on its way is the one that is reported.
class TableCloser {
  public:
    explicit TableCloser(Table& table);
    // A close routine of the data module, or a test's; an empty one closes nothing.
    explicit TableCloser(std::function<void()> close);
    ~TableCloser();
    TableCloser(const TableCloser&) = delete;
    TableCloser& operator=(const TableCloser&) = delete;

    void close();

  private:
    std::function<void()> close_;
};

// A record of a material master (masterFields()).
struct MasterRecord {
    std::int32_t code = 0;
    std::int32_t cd = 0;
    std::string mei, siyo, tai;
    std::optional<Currency> ltan;  // nothing: no list price, and pricing it is a failed look-up
    double lbu = 0.0;
};

// An item of a picture catalogue (catalogueFields()).
struct CatalogueRecord {
    std::int32_t code = 0;
    std::string siyo, siyo2, biko;
    std::optional<Currency> kakaku;  // nothing: no price, and pricing it is a failed look-up
    double bu = 0.0;
};

// The record of `code` among all rows of an open master (the filter does not apply), or nothing
// when no record has that code. The table's error when it is closed.
std::optional<MasterRecord> masterRecord(Table& master, std::int32_t code);
// The same for an open picture catalogue.
std::optional<CatalogueRecord> catalogueRecord(Table& catalogue, std::int32_t code);

}  // namespace ravelo
