/*
 * Sets the project-reset values of the sanitary, air-conditioning and electrical records. Each
 * reset() assigns only the fields the header marks as reset, and leaves every kept field untouched
 * so a new project inherits it. KoMasHi and KoJointHi are not set here.
 */
#include "core/model/records.h"

namespace ravelo {

void TKyuhai::reset() {
    CkEisei = true;
    CkKyusui = true;
    CkHaisui = true;
    CkKyuto = true;
    CkGas = true;
    CkONai = true;
    CkRen = true;
    CkSP = false;
    // Method 2 makes receivingTankUsed() and supplyPumpUsed() true and elevatedTankUsed() false,
    // because that one needs 3.
    Hosiki = 2;
    Ninzu = 0;
    Suiryo = 0;
    Jusui = 2;
    JusuiRyo = 0;
    Koka = 1;
    KokaRyo = 0;
    Yotei = 0;
    Yosui = 0;
    PumpSu = 0;
    PumpBasyo = 0;
    PumpKei = 0;
    PumpKw = 0;
    HikiNaga = 0;
    JZai = 3;
    JZaiCaption = "・住戸内の配管:";
    // 0 makes combinedRisers() true, so the combined riser count applies after a reset.
    HaiHosiki = 0;
    DZai = 0;
    SncKeito = 0;
    HosikiOut = 0;
    OsNaga = 0;
    OsMas = 0;
    UsNaga = 0;
    UsMas = 0;
    KyutoVis = true;
    GasVis = true;
    GasRyoJ = 0;
    GasRyo = 0;
    GasRitu = 0;
    ONaiVis = true;
    RenVis = true;
    XBox = 0;
    XYotei = 0;
    XPumpKei = 0;
    XPumpKw = 0;
    XSBox10 = 0;
    XSBox11 = 0;
}

void TKuchoRec::reset() {
    CkAC = true;
    CkKanki = true;
    OkibaIdx = 1;
}

void TDenkiRec::reset() {
    CkHiki = true;
    CkJuhen = true;
    CkGE = false;
    CkKansen = true;
    CkDou = true;
    CkDento = true;
    CkLight = true;
    CkTel = true;
    CkTV = true;
    CkLAN = false;
    CkIhone = true;
    CkHouso = false;
    CkKasai = true;
    CkKeiho = false;
    CkHirai = true;
    DouYouryou = 0;
    DenKW = 0;
    DenWm2 = 0;
    DouKW = 0;
    DouWm2 = 0;
    KeiKW = 0;
    QBBasyo = 1;
    QBm = 10;
    // Only the line-up counts are zeroed; the sizes chosen beside them (Tr1SizeA and the rest) are
    // kept.
    Tr1SuA = Tr1SuB = Tr1SuC = Tr1SuD = 0;
    Tr3SuA = Tr3SuB = Tr3SuC = Tr3SuD = 0;
    TrOil = true;
    TrMold = false;
    SCAutoNashi = true;
    SCAutoAri = false;
    MaiLen = 0;
    MaiLen2 = 0;
    TVJusin = 0;
    AntVis = true;
    AntVU = true;
    VUJiritu = true;
    AntBS = true;
    BSJiritu = true;
    AntCS = true;
    CSJiritu = true;
    TelTVVis = false;
    KabeVis = false;
    OAVis = false;
    FLRVis = true;
    TelCon = 1;
    TELsu0 = TsuP0 = CONsu0 = CsuP0 = 0;
    TELsu1 = TsuP1 = CONsu1 = CsuP1 = LANsu1 = LsuP1 = 0;
    OAHani = 1;
    TELsu2 = TsuP2 = CONsu2 = CsuP2 = LANsu2 = LsuP2 = 0;
    TVsu = 0;
    TVsuP = 0;
    // With 1, the collective system, effectiveIhJoo() and effectiveIhMon() follow IhJoo and IhMon,
    // which are set true below.
    Ihon = 1;
    IhJoo = true;
    IhMon = true;
    IhMono = true;
    SogoSu = 0;
    SyuEna = false;
    KanSyu = 0;
    KaUme = 0;
    KeihoMen = 0;
    MuNe = 0;
    DoBan = 0;
}

}  // namespace ravelo
