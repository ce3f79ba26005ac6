#pragma once
// The three settings records of a project (sanitary, air conditioning, electrical), in declared
// order, and the floor-outline record of the sample plan.
//
// Integer fields are 32-bit; a field that holds a choice holds the item index of its combo box
// (0 = first item). Texts are UTF-8. Arrays declared 1-based keep that indexing: entry 0 is unused.
//
// reset() sets the fields that the project reset sets; every other field ("kept") keeps its value
// across a reset, so a new project inherits it until the project initialisation sets it.
#include <array>
#include <string>

namespace ravelo {

// The riser lists of step ③ offer 1 to N risers (a choice is the index of its item): the supply,
// soil and gas risers 31, as many as an office's largest floor gives (one a 1,000 m2 of it:
// Ceil(30,999 / 1,000) on a floor as large as the largest building; a housing block has one for
// each dwelling of its floor with the most, up to 30); the combined and the waste drain risers what
// 30 supply risers of a housing block give them (Ceil(30 x 2.5) and Ceil(30 x 1.8)).
constexpr int kRiserChoices = 31;
constexpr int kCombinedRiserChoices = 75;
constexpr int kWasteRiserChoices = 54;
// The hydrant and the standpipe risers: as many as the fire rules give the largest floor within
// the bounds of steps ① and ② (a riser for each hydrant, or each outlet, of the floor with the
// most). A floor's hydrants and outlets follow its length, its area times 1.08 (0.87 on the first
// floor, 1 below ground) over the short side: one hydrant in 37 m and one outlet in 74 m where the
// short side is at most 15 m (28 m for the outlets). The largest floor, as large as the largest
// building (30,999 m2, kLargestBuildingM2), above the first floor on the least short side step ①
// takes, 3 m, is Ceil(30,999 x 1.08 / 3) = 11,160 m long: Ceil(11,160 / 37) = 302 hydrants and
// Ceil(11,160 / 74) = 151 outlets. Any other floor has fewer: the first Ceil(8,990 / 37) = 243,
// one below ground Ceil(10,333 / 37) = 280; on a short side of 16 to 20 m (one hydrant in 27 m) at
// most Ceil(2,093 / 27) = 78; beyond, one hydrant a 800 m2 and one outlet a 3,000 m2 (beyond 28 m),
// 39 and 11; the second hydrant system at most 7.
constexpr int kHydrantRiserChoices = 302;
constexpr int kStandpipeRiserChoices = 151;
// The slop-sink risers' list offers none, then 1 to N risers (a choice is the count): as many as
// the rules give, the dwellings of each of the floor table's three uses on the floor with the most
// of that use, summed: 9,999 each (a count of the floor table), 29,997.
constexpr int kSlopSinkRiserChoices = 29'997;

// Sanitary, water supply, drainage, hot water, gas and fire-fighting water (global KyuhaiRec).
struct TKyuhai {
    bool CkEisei = false;                   // sanitary fixtures work item; always True
    bool CkKyusui = false;                  // water supply; always True
    bool CkHaisui = false;                  // drainage; always True
    bool CkKyuto = false;                   // hot-water supply
    bool CkGas = false;                     // gas piping
    bool CkONai = false;                    // indoor fire hydrants
    bool CkRen = false;                     // fire-brigade standpipe
    bool CkSP = false;                      // sprinklers (read by no engine)
    std::array<std::string, 7> KiguText{};  // [1..6] office fixture transfer texts (kept)
    std::array<std::string, 7> KiguSu{};    // [1..6] office fixture totals as texts (kept)
    int Hosiki = 0;                         // water-supply method 0..3 (reset 2)
    int Ninzu = 0;                          // total persons
    int Suiryo = 0;                         // daily water use m3
    int Jusui = 0;                          // receiving-tank kind 0..4 (reset 2)
    int JusuiRyo = 0;                       // receiving-tank volume m3
    int Koka = 0;                           // elevated-tank kind 0..1 (reset 1)
    int KokaRyo = 0;                        // elevated-tank volume m3
    int Yotei = 0;                          // supply-pump head m
    int Yosui = 0;                          // supply-pump flow L/min
    std::string PumpSiyo;                   // kept
    std::string PumpMei;                    // kept
    int PumpSu = 0;
    int PumpBasyo = 0;  // 0 1F, 1 outdoor, 2 basement
    int PumpKei = 0;    // mm
    double PumpKw = 0;
    int HikiNaga = 0;         // service pipe length m
    int HikiKei = 0;          // kept; service bore index 0..8
    int KyusuiKeito = 0;      // kept; risers - 1 (0..29)
    int KyusuiSize = 0;       // kept; supply pipe size index 0..10
    int KyusuiZai = 0;        // kept
    int JZai = 0;             // piping material (reset 3)
    std::string YobiText;     // kept
    std::string JZaiCaption;  // reset "・住戸内の配管:"
    int HaiHosiki = 0;        // 0 soil and waste combined, 1 separate
    int GouKeito = 0;         // kept
    int OsuiKeito = 0;        // kept
    int ZatuKeito = 0;        // kept
    int DZai = 0;
    int SncKeito = 0;
    int YusuiP = 0;  // kept
    int OsuiP = 0;   // kept
    int HosikiOut = 0;
    int OsNaga = 0;
    int OsMas = 0;
    int UsNaga = 0;
    int UsMas = 0;
    int KoMas = 0;          // kept
    int KoMasHi = 0;        // list price of material 2161, set by the project reset
    int KoJointHi = 0;      // list price of material 2163, set by the project reset
    bool KyutoVis = false;  // reset True
    bool GasVis = false;    // reset True
    std::string KyutoText;  // kept
    int GasSyu = 0;         // kept
    int GasRyoJ = 0;
    int GasRyo = 0;
    int GasRitu = 0;
    int GasRituCalc = 0;   // kept
    int GHikiKei = 0;      // kept; index 0..8
    int GKeito = 0;        // kept
    int GKanZai = 0;       // kept
    int GKoKei = 0;        // kept; index 0..7
    int GEdaZai = 0;       // kept
    bool ONaiVis = false;  // reset True
    bool RenVis = false;   // reset True
    int XHosiki = 0;       // kept
    int XKeito = 0;        // kept
    int XBox = 0;
    int XBoxZai = 0;  // kept
    int XYotei = 0;
    int XRyo = 0;           // kept; flow index 0..3
    std::string XPumpSiyo;  // kept
    std::string XPumpMei;   // kept
    int XPumpKei = 0;
    double XPumpKw = 0;
    int XSKeito = 0;  // kept
    int XSBox10 = 0;
    int XSBox11 = 0;
    bool SPVis = false;  // kept
    bool BVVis = false;  // kept

    // The fields the project reset sets (KoMasHi and KoJointHi are set from the master separately).
    void reset();
    // Whether the combined riser count applies (the page enables it, the outline and the print
    // name it): with the combined drain method, and only then. It is derived, never held, so that
    // no reader can find it apart from the method; the file keeps its place (GouEnabled).
    bool combinedRisers() const { return HaiHosiki == 0; }
    // The receiving tank, the elevated tank and the supply pump that the supply method has (the
    // groups the page shows, the rows the outline writes), derived in the same way (JSuisoVis,
    // KSuisoVis, PumpVis in the file): mains direct has none; booster pump direct a pump; pump
    // direct a receiving tank and a pump; an elevated tank all three.
    bool receivingTankUsed() const { return Hosiki != 0 && Hosiki != 1; }
    bool elevatedTankUsed() const { return Hosiki == 3; }
    bool supplyPumpUsed() const { return Hosiki != 0; }
    bool operator==(const TKyuhai&) const = default;
};

// Air conditioning and ventilation (global KuchoRec).
struct TKuchoRec {
    bool CkAC = false;                     // reset True
    bool CkKanki = false;                  // reset True
    std::array<std::string, 3> FanText{};  // [1..2] kept
    std::string WCFanText;                 // kept
    std::string SonotaText;                // kept
    std::array<std::string, 3> ACText{};   // [1..2] kept
    int OkibaIdx = 0;                      // outdoor-unit place 0..3 (reset 1)

    void reset();
    bool operator==(const TKuchoRec&) const = default;
};

// Electrical works (global DenkiRec).
struct TDenkiRec {
    bool CkHiki = false;    // reset True
    bool CkJuhen = false;   // reset True
    bool CkGE = false;      // reset False
    bool CkKansen = false;  // reset True
    bool CkDou = false;     // reset True
    bool CkDento = false;   // reset True
    bool CkLight = false;   // reset True
    bool CkTel = false;     // reset True
    bool CkTV = false;      // reset True
    bool CkLAN = false;     // reset False
    bool CkIhone = false;   // reset True
    bool CkHouso = false;   // reset False
    bool CkKasai = false;   // reset True
    bool CkKeiho = false;   // reset False
    bool CkHirai = false;   // reset True
    std::string LightS1;    // kept
    std::string LightS2;    // kept
    bool WHM = false;       // kept
    std::string LightSK1;   // kept
    std::string LightSK2;   // kept
    double DouYouryou = 0;
    int DenKW = 0;
    int DenWm2 = 0;
    int DouKW = 0;
    int DouWm2 = 0;
    int KeiKW = 0;
    int QBUmu = 0;        // kept
    bool QBVis = false;   // kept
    int QBBasyo = 0;      // 0..2 (reset 1)
    bool QBmEna = false;  // kept
    bool QBmVis = false;  // kept
    int QBm = 0;          // reset 10
    int Tr1SizeA = 0;     // kept; 0..5
    int Tr1SizeB = 0;
    int Tr1SizeC = 0;
    int Tr1SizeD = 0;
    int Tr1SuA = 0;
    int Tr1SuB = 0;
    int Tr1SuC = 0;
    int Tr1SuD = 0;
    int Tr3SizeA = 0;  // kept; 0..7
    int Tr3SizeB = 0;
    int Tr3SizeC = 0;
    int Tr3SizeD = 0;
    int Tr3SuA = 0;
    int Tr3SuB = 0;
    int Tr3SuC = 0;
    int Tr3SuD = 0;
    bool TrOil = false;        // reset True
    bool TrMold = false;       // reset False
    bool SCAutoNashi = false;  // reset True
    bool SCAutoAri = false;    // reset False
    int SCSizeA = 0;           // kept; 0..8
    int SCSizeB = 0;
    int SCSizeC = 0;
    int SCSuA = 0;  // kept
    int SCSuB = 0;
    int SCSuC = 0;
    bool HikiJuVis = false;  // kept (page state)
    int HikiJuTop = 0;
    int HikiJuLeft = 0;
    bool HikiIpVis = false;
    int HikiIpTop = 0;
    int HikiIpLeft = 0;
    int YouryouTop = 0;
    int YouryouLeft = 0;
    int HikiHou = 0;  // kept; 0..3
    int MaiLen = 0;
    int HikiHou2 = 0;  // kept; 0..2
    int MaiLen2 = 0;
    int TVJusin = 0;
    bool AntVis = false;    // reset True
    bool AntVU = false;     // reset True
    bool VUJiritu = false;  // reset True
    bool VUKabe = false;    // kept
    bool AntBS = false;     // reset True
    bool BSJiritu = false;  // reset True
    bool BSKabe = false;    // kept
    bool AntCS = false;     // reset True
    bool CSJiritu = false;  // reset True
    bool CSKabe = false;    // kept
    bool TelTVVis = false;  // reset False
    bool KabeVis = false;   // reset False
    bool OAVis = false;     // reset False
    bool FLRVis = false;    // reset True
    int FLRLeft = 0;        // kept
    int FLRTop = 0;         // kept
    int TelCon = 0;         // 0..2 (reset 1)
    int TELsu0 = 0;
    int TsuP0 = 0;
    int CONsu0 = 0;
    int CsuP0 = 0;
    int FLRSiyo = 0;  // kept
    int TELsu1 = 0;
    int TsuP1 = 0;
    int CONsu1 = 0;
    int CsuP1 = 0;
    int LANsu1 = 0;
    int LsuP1 = 0;
    int OAHani = 0;  // 0..2 (reset 1)
    int OASiyo = 0;  // kept
    int TELsu2 = 0;
    int TsuP2 = 0;
    int CONsu2 = 0;
    int CsuP2 = 0;
    int LANsu2 = 0;
    int LsuP2 = 0;
    int TVsu = 0;
    int TVsuP = 0;
    int Ihon = 0;          // 0..2 (reset 1)
    bool IhJoo = false;    // reset True
    bool IhMon = false;    // reset True
    bool IhMono = false;   // reset True
    bool IhColor = false;  // kept
    bool KaVis = false;    // kept
    int KahoJuki = 0;      // kept; 0..16
    int SogoSu = 0;
    bool SyuEna = false;  // reset False
    int KanSyu = 0;
    int KaUme = 0;
    int KaSa2J = 0;  // kept (detector counts)
    int KaTe1J = 0;
    int KaTe0J = 0;
    int KaTewJ = 0;
    int KaSa2 = 0;
    int KaTew = 0;
    int KaKe2 = 0;
    int KaKe3 = 0;
    int KaRer = 0;
    bool KeVis = false;  // kept
    int KeLeft = 0;      // kept
    int KeTop = 0;       // kept
    int KeihoKind = 0;   // kept; 0..4
    int KeihoMen = 0;
    int JiRiSu = 0;  // kept
    int JPol = 0;    // kept
    int JZai = 0;    // kept
    int SokuSu = 0;  // kept
    int SPol = 0;    // kept
    int SZai = 0;    // kept
    int MuNe = 0;
    int DoBan = 0;

    void reset();
    // The intercom's functions as they apply to the system chosen (Ihon): the auto-lock release
    // only with the collective system, the TV monitor with either system. Where a function does
    // not apply, the page shows it unticked and nothing counts it, whatever the record holds (a
    // file may hold it ticked there); showing the page leaves the record as it is.
    bool effectiveIhJoo() const { return Ihon == 1 && IhJoo; }
    bool effectiveIhMon() const { return Ihon != 0 && IhMon; }
    bool operator==(const TDenkiRec&) const = default;
};

// One floor row of the sample floor plan (entry i belongs to floor-grid row i; entry 0 unused).
struct MenGaiRec {
    int Kai = 0;         // -k below ground, k above
    double KaiDaka = 0;  // storey height m
    double Tenjo = 0;    // ceiling height m
    std::string Mark;    // "  " floors 1..10, "×" below ground and from the 11th
    std::string Yoto1;
    int Kosu1 = 0;
    int Men1 = 0;
    std::string Yoto2;
    int Kosu2 = 0;
    int Men2 = 0;
    int Kyoyo = 0;
    int Kikai = 0;
    int KosuKei = 0;
    int Kaidan = 0;
    int Gairoka = 0;

    bool operator==(const MenGaiRec&) const = default;
};

}  // namespace ravelo
