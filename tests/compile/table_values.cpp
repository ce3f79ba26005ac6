// Compiled, not run: table values of every kind made and moved into a row, as the tables and the
// engines do. The build compiles it with the sanitizer build's flags and maybe-uninitialized
// warnings as errors, so that GCC's noise about the value variant cannot come back and bury a
// real warning.
#include <optional>
#include <string>
#include <vector>

#include "core/num/currency.h"
#include "core/tables/table.h"

using ravelo::Value;

std::vector<Value> tableValuesRow(int code, double factor, const std::string& name) {
    std::vector<Value> row;
    row.push_back(Value::integer(code));
    row.push_back(Value::real(factor));
    row.push_back(Value::text(name));
    row.push_back(Value::currency(ravelo::Currency::fromInt(code)));
    row.push_back(Value::blob({0x42, 0x4d}));
    row.push_back(Value());
    return row;
}

// Positional assignment: some fields left as they are, some cleared.
std::vector<std::optional<Value>> tableValuesAssignment(int code) {
    return {std::nullopt, Value::integer(code), Value()};
}
