/*
 * Reads a tab-separated text source into an open table. readSource checks the header and returns
 * the numbered data lines. RowBuilder turns each line's texts into values in the table's column
 * order. importRows rejects missing or repeated codes, runs a finishing step on each row and
 * appends it. The master and catalogue entry points differ only in the expected header and in that
 * step.
 */
#include "core/tables/tsv_import.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/num/parse.h"
#include "core/text/cp932.h"

namespace ravelo {

namespace {

// The number counts every line read, including comments, blanks and the header, so messages point
// at the real line.
struct Line {
    std::size_t number;
    std::vector<std::string> fields;
};

std::vector<std::string> splitTabs(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = s.find('\t', start);
        // Splits on every tab: "a\t\tb" gives three fields with an empty middle one, a trailing
        // tab gives a final empty field, and an empty string gives one empty field.
        out.push_back(s.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return out;
}

// Reads the records after the header; checks the header.
std::vector<Line> readSource(const std::filesystem::path& source,
                             const std::vector<std::string>& header) {
    const std::string where = source.string();
    // Binary mode leaves the CR of a CRLF line in the text; it is stripped just below.
    std::ifstream in(source, std::ios::binary);
    if (!in) throw TsvError(where + ":0: cannot be read");
    std::vector<Line> lines;
    std::string text;
    std::size_t number = 0;
    bool headerSeen = false;
    while (std::getline(in, text)) {
        ++number;
        // A UTF-8 byte order mark is dropped only from the first line, before the comment and
        // empty-line checks.
        if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        std::vector<std::string> fields = splitTabs(text);
        if (!headerSeen) {
            // The header must match exactly in order and count, so a trailing tab or a blank
            // inside a name makes it differ.
            if (fields != header) {
                std::string want;
                for (const auto& h : header) want += (want.empty() ? "" : "\\t") + h;
                throw TsvError(where + ":" + std::to_string(number) + ": the header must be \"" +
                               want + "\"");
            }
            headerSeen = true;
            continue;
        }
        if (fields.size() > header.size())
            throw TsvError(where + ":" + std::to_string(number) + ": " +
                           std::to_string(fields.size()) + " fields, at most " +
                           std::to_string(header.size()) + " expected");
        // Short lines are padded with empty fields, which every converter turns into a null value.
        fields.resize(header.size());
        lines.push_back({number, std::move(fields)});
    }
    // A source with only comments and blank lines fails here, citing the last line number read.
    if (!headerSeen) throw TsvError(where + ":" + std::to_string(number) + ": no header line");
    return lines;
}

// Converts the texts of one line into the table's field values, by field name.
class RowBuilder {
  public:
    RowBuilder(const std::filesystem::path& source, Table& table,
               const std::vector<std::string>& header)
        : where_(source.string()), table_(table), header_(header) {}

    std::vector<Value> build(const Line& line) {
        line_ = line.number;
        std::vector<Value> row(static_cast<std::size_t>(table_.fieldCount()));
        for (std::size_t i = 0; i < header_.size(); ++i) {
            // Names are resolved on each data line, so a header name the table lacks is reported
            // on the first data line, and a source without data lines never checks them.
            const int col = table_.fieldIndex(header_[i]);
            if (col < 0) fault("no field '" + header_[i] + "'");
            const FieldDef& d = table_.fieldDefs()[static_cast<std::size_t>(col)];
            row[static_cast<std::size_t>(col)] = convert(d, line.fields[i]);
        }
        return row;
    }

    [[noreturn]] void fault(const std::string& reason) const {
        throw TsvError(where_ + ":" + std::to_string(line_) + ": " + reason);
    }

  private:
    Value convert(const FieldDef& d, const std::string& text) const {
        switch (d.type) {
            case FieldType::Integer: {
                if (text.empty()) return Value();
                const auto v = strictInt(text);
                if (!v) fault(d.name + ": '" + text + "' is not an integer");
                return Value::integer(*v);
            }
            case FieldType::Currency: {
                if (text.empty()) return Value();
                const auto v = Currency::parse(text);
                // Only the digits after the first '.' are counted: "12.34567" has five and is
                // refused even when Currency::parse accepts it.
                const std::size_t point = text.find('.');
                if (!v || (point != std::string::npos && text.size() - point - 1 > 4))
                    fault(d.name + ": '" + text + "' is not an amount with at most four decimals");
                return Value::currency(*v);
            }
            case FieldType::Float: {
                if (text.empty()) return Value();
                const auto v = strictFloat(text);
                if (!v) fault(d.name + ": '" + text + "' is not a number");
                return Value::real(static_cast<double>(*v));
            }
            case FieldType::Text: {
                // The CP932 check and the width limit run before the empty case, and the width is
                // cp932Width's byte count, not the UTF-8 length.
                if (!toCp932(text)) fault(d.name + ": '" + text + "' cannot be written in CP932");
                const std::size_t w = cp932Width(text);
                if (w > d.size)
                    fault(d.name + ": '" + text + "' is " + std::to_string(w) +
                          " bytes wide, at most " + std::to_string(d.size) + " allowed");
                if (text.empty()) return Value();
                return Value::text(text);
            }
            case FieldType::Blob:
                break;
        }
        // Blob fields reach this fault; the catalogue picture is filled by its finishing step
        // instead.
        fault(d.name + ": cannot be given in the text source");
    }

    std::string where_;
    Table& table_;
    const std::vector<std::string>& header_;
    std::size_t line_ = 0;
};

void importRows(const std::filesystem::path& source, Table& table,
                const std::vector<std::string>& header,
                const std::function<void(std::vector<Value>&, RowBuilder&)>& finish) {
    const std::vector<Line> lines = readSource(source, header);
    RowBuilder builder(source, table, header);
    // The table's index field is the record code; it must be present and is compared as an
    // integer.
    const int keyCol = table.fieldIndex(table.indexField());
    // Uniqueness is checked only within this source, not against records already in the table.
    std::set<std::int32_t> seen;
    for (const Line& line : lines) {
        std::vector<Value> row = builder.build(line);
        const Value& key = row[static_cast<std::size_t>(keyCol)];
        if (key.isNull()) builder.fault(table.indexField() + ": the code is missing");
        if (!seen.insert(key.toInteger()).second)
            builder.fault(table.indexField() + ": code " + key.toString() + " appears twice");
        // The finishing step runs after the code checks and may change the row or fault before it
        // is appended.
        finish(row, builder);
        // Nothing here removes records appended before a later line faults.
        if (!table.appendRecord(row)) builder.fault("the record was refused");
    }
}

}  // namespace

void importMasterTsv(const std::filesystem::path& source, Table& master) {
    static const std::vector<std::string> header = {"code", "cd",  "mei",  "siyo", "tai",
                                                    "ltan", "lbu", "biko", "biko2"};
    importRows(source, master, header, [](std::vector<Value>&, RowBuilder&) {});
}

void importCatalogueTsv(const std::filesystem::path& source, Table& catalogue,
                        const std::function<Value::Blob(std::int32_t code)>& picture) {
    static const std::vector<std::string> header = {"Code",   "Name", "Siyo", "Siyo2",
                                                    "Kakaku", "bu",   "Biko", "Ga"};
    const int codeCol = catalogue.fieldIndex("Code");
    const int nameCol = catalogue.fieldIndex("Name");
    // The picture goes to the Gazo field, which no header column names; the Ga column is converted
    // like any other field.
    const int gazoCol = catalogue.fieldIndex("Gazo");
    importRows(source, catalogue, header, [&](std::vector<Value>& row, RowBuilder& b) {
        const std::int32_t code = row[static_cast<std::size_t>(codeCol)].toInteger();
        const std::string prefix = std::to_string(code) + " ";
        const std::string name = row[static_cast<std::size_t>(nameCol)].toString();
        // For code 7111 the name must start with "7111 ", so "7111x" and "71110 x" both fail.
        if (name.rfind(prefix, 0) != 0)
            b.fault("Name: '" + name + "' must begin with the code and a blank (\"" + prefix +
                    "...\")");
        // An empty picture callback leaves the Gazo column as built.
        if (picture) row[static_cast<std::size_t>(gazoCol)] = Value::blob(picture(code));
    });
}

}  // namespace ravelo
