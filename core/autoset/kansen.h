#pragma once
// Trunk-feeder generators of housing and offices on plain inputs, so that the main window's
// generators (MakeKansen, MakeKansenJim in electrical.h) and the electrical page's own copies
// share one implementation. The generators return the rows to write into the trunk grid.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ravelo {

using KansenCells = std::array<std::string, 11>;  // columns G55_No .. G55_Keito
struct KansenRow {
    int row = 0;  // grid row (1-based; 0 is the caption row)
    KansenCells cells;
};

// The voltage drop [%] a trunk-feeder row shows in its column G55_Drop, with one decimal
// (FeederDropText): that of the row as it stands, whoever wrote it, by its kind (read from its
// name), the current of one branch, its length, its cable size and, for a dwelling line of a
// housing list (not `office`), the reduction to the centre of its load, the storeys of half its
// panels of `avgStoreyCm` each. The allowed drop only chooses the cable; the list never shows it.
std::string feederRowDrop(std::string_view name, std::string_view panels, std::string_view current,
                          std::string_view length, std::string_view size, bool office,
                          int avgStoreyCm);

// ---- housing ------------------------------------------------------------------------------------
struct KansenJukoInput {
    struct TypeRow {
        std::string type;   // G51b_Madori
        int units = 0;      // G51b_Kosu
        std::string amp;    // G51b_Amp
        std::string sinya;  // G51b_Sinya, midnight power [kW]
    };
    struct Floor {
        long double height = 0;           // storey height [m]
        std::array<std::string, 3> type;  // use blocks
        std::array<int, 3> count{};
    };
    std::vector<TypeRow> types;             // rows 1.. of the dwelling figures grid
    std::vector<Floor> floors;              // floor rows from the lowest floor (row 1) upwards
    int choHen = 0;                         // building length [m]
    int choHenStrict = 0;                   // the same, 0 when its text is not an integer
    int tanHen = 0;                         // building depth [m]
    int avgStoreyCm = 0;                    // average storey height [cm]
    int commonKW = 0;                       // common lighting and outlet load [kW]
    int qbUmu = 0;                          // receiving equipment
    int qbBasyo = 0;                        // cubicle place 0 outdoor, 1 indoor, 2 roof
    int extra = 0;                          // outdoor-cubicle distance when it counts, else 0
    std::array<long double, 11> powerKW{};  // power-list totals, rows 1..10
};

struct KansenJukoResult {
    std::vector<KansenRow> rows;
    int zenDenka = 0;
    int sinyaDen = 0;
    long long totalKVA = 0;  // total dwelling capacity
};

KansenJukoResult MakeKansenJuko(const KansenJukoInput& in);

// ---- offices
// --------------------------------------------------------------------------------------
struct KansenJimInput {
    struct Floor {
        std::string label;
        long double height = 0;              // storey height [m]
        std::array<int, 4> otherArea{};      // common, plant, stairs, outside [m2]
        int area = 0;                        // floor area [m2]
        std::array<std::string, 3> fixture;  // lighting blocks
        std::array<int, 3> fixtures{};       // their totals
        std::string heater;                  // water heater Name
        int heaters = 0;
        std::array<std::string, 3> aircon;  // air-conditioner Names
        std::array<int, 3> sets{};          // their set totals
        std::string place;                  // outdoor-unit place
    };
    std::vector<Floor> floors;             // floor rows from the lowest floor upwards
    int totalArea = 0;                     // total floor area of step 2
    int choHenStrict = 1;                  // building length, 1 when its text is not an integer
    int noki = 0;                          // eaves height [m]
    long double firePumpKW = 0;            // power-list row 4
    long double airconKW = 0;              // power-list row 8
    long double powerTotalKW = 0;          // the power total
    bool restWithRoundedFirePump = false;  // the page subtracts the fire pump as rounded up to W
    int conSu0 = 0, telCon = 0, conSu1 = 0, conSu2 = 0;
    // Supply arrangement (read after the receiving decision).
    int qbUmu = 0, qbBasyo = 0;
    bool qbmVis = false;
    int qbm = 0;
    int hikiHou2 = 0, maiLen2 = 0;
};

struct KansenJimLoads {
    std::vector<long long> lighting;  // p_r [W]
    std::vector<long long> aircon;    // q_r [W]
    std::vector<long long> sets;      // s_r
    long long fire = 0;               // F [W]
    long long power = 0;              // G [W]
    long long totalLighting = 0;      // PL [W]
    long long totalAircon = 0;        // PA [W]
};

KansenJimLoads KansenJimFloorLoads(const KansenJimInput& in);
// The rows, with the supply arrangement of the input (after the receiving decision).
std::vector<KansenRow> KansenJimRows(const KansenJimInput& in, const KansenJimLoads& loads);

}  // namespace ravelo
