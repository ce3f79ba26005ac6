#pragma once
// Pure rules of the electrical proposals: transformer and capacitor line-ups, the lumen method,
// design illuminance and fixtures by room word, office outlet rules, load figures per catalogue
// code and the contract reading of a dwelling. Inputs are arguments, results are returned.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ravelo {

// ---- transformers and capacitors --------------------------------------------------------------
struct TrSlot {
    int size = 0;  // size index of the slot's combo (0 = none)
    int su = 0;    // units
    bool operator==(const TrSlot&) const = default;
};
using TrSlots4 = std::array<TrSlot, 4>;  // slots A..D
using ScSlots3 = std::array<TrSlot, 3>;  // slots A..C

// Single-phase transformers for a lighting load L [kW]: size index 1 "50 kVA" .. 5 "200 kVA".
TrSlots4 SelTrans1(int L);
// Three-phase transformers for a power load P [kW]: 1 "50 kVA" .. 6 "300 kVA".
TrSlots4 SelTrans3(int P);
// Capacitors for a power load P [kW]; autoControl selects the table with automatic power-factor
// control. Size index 1 "10 kvar" .. 8 "100 kvar".
ScSlots3 SelSC(int P, bool autoControl);
// kVA of a three-phase size index (0 for 0 or an unknown index).
int Tr3SizeKva(int index);

// ---- room words, illuminance, fixtures ----------------------------------------------------------
// Byte position of the first two characters of an office use text in
// "事務会議応接更衣休憩管理店舗": 1 事務, 5 会議, 9 応接, 13 更衣, 17 休憩, 21 管理, 25 店舗; 0 for
// anything else.
int RoomWord(std::string_view useText);
// Design illuminance text by room word; any other word leaves lux unchanged.
void GetShodo(std::string_view useText, std::string& lux);
// Fixture catalogue text by room word; any other word leaves fixture unchanged.
void GetShomeiKigu(std::string_view useText, std::string& fixture);

// ---- lumen method ------------------------------------------------------------------------------
// Utilisation factor [%] for a fixture text, an area per room a [m2] and a working height H [cm];
// letter receives the room-index letter "A".."J".
int GetShomeiRitsu(std::string_view fixture, std::int64_t a, std::int64_t H, std::string& letter);
// Lamp lumens of one fixture (0 for a code outside the table); M receives the maintenance
// factor [%] for known codes and is left alone otherwise.
int GetKosoku(std::string_view fixture, int& M);
// Fixtures per room: Round(a x E / (U/100 x M/100 x lumens)); 0 when lumens is 0.
int LumenCount(std::int64_t a, std::int64_t E, int U, int M, int lumens);

// The lumen-method fixtures per room of one office use block, from the grid values.
struct ShomeiInput {
    std::string_view fixture;
    std::int64_t area = 0;  // total area of the block [m2]
    std::int64_t rooms = 0;
    long double ceilingM = 0.0L;  // ceiling height [m]
    std::int64_t lux = 0;
    bool desk = false;  // working plane 0.7 m above the floor
};
struct ShomeiResult {
    int perRoom = 0;
    std::int64_t areaPerRoom = 0;
    std::int64_t heightCm = 0;
    int utilisation = 0;
    int maintenance = 0;
    int lumens = 0;
    std::string letter;
};
ShomeiResult ShomeiSu(const ShomeiInput& in);

// ---- office outlets ----------------------------------------------------------------------------
// Floor outlets of one room: Round(a / 9) for office rooms, else 0.
int GetFloorConSu(std::string_view useText, std::int64_t a);
// Wall devices of one room: returns the TV outlets; sets sockets and phones. telCon is the outlet
// type (0 wall outlets only).
int GetKabeKigu(std::string_view useText, std::int64_t a, int telCon, int& sockets, int& phones);

// ---- load figures by catalogue code ------------------------------------------------------------
int FixtureWatts(int code);  // office light fixtures
int HeaterWatts(int code);   // electric water heaters
int AirconWatts(int code);   // office air-conditioners (electrical input per set)

// ---- dwellings ---------------------------------------------------------------------------------
// Amperes of a contract text by its first two bytes ("20".."60", "7K".."9K", "10".."14");
// 0 for anything else.
int ContractAmps(std::string_view ampText);
// True when the contract text is one of the all-electric items ("7K".."14").
bool IsAllElectricContract(std::string_view ampText);

// ---- power list --------------------------------------------------------------------------------
// Mechanical-parking units for a number of parking spaces (Round(s / 12), at least 1; 0 for none).
int ParkingUnits(std::int64_t spaces);
// kW per lift: 5.5 up to 1250 (floors above ground x legal floor area), else 7.5.
long double LiftKw(std::int64_t floorsAbove, std::int64_t legalArea);

}  // namespace ravelo
