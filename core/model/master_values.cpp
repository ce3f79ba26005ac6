/*
 * Scans a material master record by record, checks its class, price and factor figures against
 * their ranges, and gathers one line per fault; reportMasterValueFaults runs the scan on the
 * mechanical master, then the electrical one, and shows all the lines in one message.
 */
#include "core/model/master_values.h"

#include "core/model/value_limits.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"

namespace ravelo {

std::vector<std::string> masterValueFaults(Table& master, bool electrical) {
    std::vector<std::string> out;
    const int code = master.fieldIndex("code");
    const std::pair<const char*, MaterialField> figures[] = {{"cd", MaterialField::Class},
                                                             {"ltan", MaterialField::Price},
                                                             {"lbu", MaterialField::Factor}};
    for (master.first(); !master.eof(); master.next()) {
        const int c = master.field(code).asInteger();
        for (const auto& [name, f] : figures) {
            const Value v = master.field(name).value();
            // A null figure is not checked.
            if (v.isNull()) continue;
            // The price is read as a currency value and the other figures as floats; all are
            // widened to long double for the check.
            const long double value = f == MaterialField::Price
                                          ? v.toCurrency().toLongDouble()
                                          : static_cast<long double>(v.toFloat());
            if (std::string fault = materialValueFault(electrical, false, c, f, value);
                !fault.empty())
                out.push_back(std::move(fault));
        }
    }
    // Leaves the cursor on the first record for whatever reads the master next.
    master.first();
    return out;
}

void reportMasterValueFaults(TDM1& dm, UserInterface& ui) {
    std::vector<std::string> lines = masterValueFaults(dm.DSetZaiM, false);
    for (std::string& line : masterValueFaults(dm.DSetZaiE, true)) lines.push_back(std::move(line));
    if (!lines.empty()) ui.showFailures(kMasterValueFaultsTitle, lines);
}

}  // namespace ravelo
