#pragma once
// Tables whose files are kept under tests/fixtures/tables (README.md there): a file written today
// must be the same to the byte as the one kept for the format's version, and the files of earlier
// versions are still read.
#include <filesystem>
#include <string>
#include <vector>

#include "core/tables/data_module.h"
#include "core/tables/table.h"

namespace ravelo::test {

// A breakdown with a few rows of every kind of value: Japanese and empty texts, a null field,
// currency with fractions, floats.
inline void fillBreakdownSample(Table& t) {
    t.createDataSet();
    const char* names[] = {"ｽﾘｰﾌﾞ", "給水管 (ﾗｲﾆﾝｸﾞ鋼管)", "", "排水ポンプ"};
    for (int i = 0; i < 4; ++i) {
        std::vector<Value> row = {
            Value::integer(10 * (i + 1)),
            Value::integer(2000 + i),
            Value::integer(i),
            i == 2 ? Value() : Value::integer(i * 3),
            Value::text(names[i]),
            Value::text(i % 2 ? "65A" : "SGP-VB 20A"),
            Value::text("m"),
            Value::currency(Currency::fromRaw(123450 * (i + 1))),
            Value::currency(Currency::fromRaw(98765432 + i)),
            Value::currency(Currency::fromRaw(7)),
            Value::real(0.125 * i),
            Value::real(1.0 / 3.0 + i),
            Value::text(i == 3 ? "備考" : ""),
        };
        t.appendRecord(row);
    }
}

// Fields of a table with a picture column.
inline std::vector<FieldDef> pictureSampleFields() {
    return {
        {"No", FieldType::Integer, 0, false},
        {"mei", FieldType::Text, 30, false},
        {"pic", FieldType::Blob, 0, false},
        {"bu", FieldType::Float, 0, false},
    };
}

// Enough rows for several pages and a picture larger than a page (overflow pages).
inline void fillPictureSample(Table& t) {
    t.createDataSet();
    for (int i = 0; i < 400; ++i) {
        Value::Blob pic;
        if (i % 97 == 5)
            for (int k = 0; k < 9000 + i; ++k) pic.push_back(static_cast<std::uint8_t>(k * 31 + i));
        t.appendRecord({Value::integer(400 - i), Value::text("品名 " + std::to_string(i * 7919)),
                        pic.empty() ? Value() : Value::blob(pic), Value::real(i * 0.01)});
    }
}

// Side tables of every shape: rows of several texts, an empty row, tabs and line breaks in texts,
// and a table without rows.
inline std::vector<SideTable> sampleSides() {
    return {
        {"trunk_feeders", {{"1", "3F", "L1", "", "300"}, {}, {"2", "ﾀﾌﾞ\t入り", "改行\n入り"}}},
        {"work_items", {{"CkEisei", "1"}, {"CkKyusui", "0"}}},
        {"empty", {}},
    };
}

inline SaveMark sampleMark() {
    return {"5f2c0e6c1b2d4a7e9f0a3b8c6d1e2f40a5b6c7d8e9f00112233445566778899a", "0123456789abcdef"};
}

// The fault the file is refused with, or "taken" when it is read.
inline std::string faultOf(const Table& t, const std::filesystem::path& file) {
    try {
        (void)t.readImage(file);
    } catch (const TableFileError& e) {
        switch (e.fault()) {
            case TableFileFault::Damaged:
                return "damaged";
            case TableFileFault::OtherLayout:
                return "other layout";
            case TableFileFault::Unreadable:
                return "unreadable";
            case TableFileFault::OtherTable:
                return "other table";
        }
    }
    return "taken";
}

}  // namespace ravelo::test
