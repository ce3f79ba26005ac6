#pragma once
// A project with distinct values in the stored fields, texts and grids: every stored field of the
// three settings records differs from what a reset project holds, so that a field the file loses
// shows when the project is read back over a reset one.
#include <cstdio>
#include <string>

#include "core/model/floor_columns.h"
#include "core/model/project.h"

namespace ravelo {

inline Project sampleProject() {
    Project p;
    p.resetGlobalsAndRecords();
    OutlineValues& o = p.outline;
    o.CmB_yoto = UseJutaku;
    o.Label2 = "サンプル ﾏﾝｼｮﾝ";
    o.Label227 = "3,500";
    o.Label229 = "9";
    o.Label231 = "1";
    o.Label_ko = "72";
    o.Et_Cod = "BK-002";
    o.Et_Bkn = "サンプル ﾏﾝｼｮﾝ";
    o.CmB_ken = 5;
    o.Et_Basyo = "大阪市";
    o.CmB_SRC = 2;
    o.Et_HoMen = "3500.25";
    o.Et_Ukai = "9";
    o.Et_Gkai = "1";
    o.Et_sikiMen = "2100";
    o.Et_ChoHen = "35";
    o.Et_TanHen = "14";
    o.Et_noki = "27";
    o.CmB_ELV = 1;
    o.Et_EVsu = "2";
    o.CmB_MPark = 3;
    o.Et_PKsu = "40";
    o.RBtn_1 = false;
    o.RBtn_2 = true;
    o.SaNumPH = "25";
    o.G_Homen = "3525";

    TKyuhai& k = p.KyuhaiRec;
    k.CkKyuto = false;
    k.CkGas = false;
    k.CkONai = false;
    k.CkRen = false;
    k.CkSP = true;
    for (int i = 1; i <= 6; ++i) {
        k.KiguSu[static_cast<size_t>(i)] = std::to_string(10 + i);
        k.KiguText[static_cast<size_t>(i)] = std::to_string(7110 + i) + " 器具" + std::to_string(i);
    }
    k.Hosiki = 3;
    k.Ninzu = 216;
    k.Suiryo = 54;
    k.JSuisoVis = true;
    k.KSuisoVis = true;
    k.PumpVis = true;
    k.Jusui = 4;
    k.JusuiRyo = 27;
    k.Koka = 0;
    k.KokaRyo = 6;
    k.Yotei = 45;
    k.Yosui = 380;
    k.PumpSiyo = "40φ×1.5kW";
    k.PumpMei = "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ";
    k.PumpSu = 2;
    k.PumpBasyo = 2;
    k.PumpKei = 40;
    k.PumpKw = 1.5;
    k.HikiNaga = 12;
    k.HikiKei = 5;
    k.KyusuiKeito = 3;
    k.KyusuiSize = 6;
    k.KyusuiZai = 1;
    k.JZai = 5;
    k.YobiText = "予備";
    k.JZaiCaption = "・各階の配管:";
    k.HaiHosiki = 1;
    k.GouEnabled = false;
    k.GouKeito = 2;
    k.OsuiKeito = 3;
    k.ZatuKeito = 4;
    k.DZai = 2;
    k.SncKeito = 1;
    k.YusuiP = 3;
    k.OsuiP = 2;
    k.HosikiOut = 1;
    k.OsNaga = 31;
    k.OsMas = 5;
    k.UsNaga = 29;
    k.UsMas = 4;
    k.KoMas = 1;
    k.KoMasHi = 95000;
    k.KoJointHi = 120000;
    k.KyutoVis = false;
    k.GasVis = false;
    k.KyutoText = "9032 24号ｵｰﾄ";
    k.GasSyu = 1;
    k.GasRyoJ = 41860;
    k.GasRyo = 10000;
    k.GasRitu = 35;
    k.GasRituCalc = 33;
    k.GHikiKei = 4;
    k.GKeito = 2;
    k.GKanZai = 1;
    k.GKoKei = 3;
    k.GEdaZai = 1;
    k.ONaiVis = false;
    k.RenVis = false;
    k.XHosiki = 1;
    k.XKeito = 1;
    k.XBox = 18;
    k.XBoxZai = 1;
    k.XYotei = 52;
    k.XRyo = 1;
    k.XPumpSiyo = "消火 65φ";
    k.XPumpMei = "消火ﾎﾟﾝﾌﾟ";
    k.XPumpKei = 65;
    k.XPumpKw = 7.5;
    k.XSKeito = 2;
    k.XSBox10 = 11;
    k.XSBox11 = 3;
    k.SPVis = true;
    k.BVVis = true;
    p.XPumpCode = 1432;

    TKuchoRec& a = p.KuchoRec;
    a.CkAC = false;
    a.CkKanki = false;
    a.FanText = {"", "6011 換気扇", "6012 換気扇"};
    a.WCFanText = "6021 天井扇";
    a.SonotaText = "6031 その他";
    a.ACText = {"", "6511 ｴｱｺﾝ", "6512 ｴｱｺﾝ"};
    a.OkibaIdx = 3;

    TDenkiRec& d = p.DenkiRec;
    d.CkDou = false;
    d.CkTel = false;
    d.CkTV = false;
    d.CkIhone = false;
    d.CkKasai = false;
    d.CkKeiho = true;
    d.CkHirai = false;
    d.LightS1 = "8011 照明A";
    d.LightS2 = "8012 照明B";
    d.WHM = true;
    d.LightSK1 = "8021 共用A";
    d.LightSK2 = "8022 共用B";
    d.DouYouryou = 23.45;
    d.DenKW = 120;
    d.DenWm2 = 34;
    d.DouKW = 56;
    d.DouWm2 = 16;
    d.KeiKW = 176;
    d.QBUmu = 1;
    d.QBVis = true;
    d.QBBasyo = 2;
    d.QBmEna = true;
    d.QBmVis = true;
    d.QBm = 15;
    d.Tr1SizeA = 1;
    d.Tr1SizeB = 2;
    d.Tr1SizeC = 3;
    d.Tr1SizeD = 4;
    d.Tr3SizeA = 5;
    d.Tr3SizeB = 6;
    d.Tr3SizeC = 7;
    d.Tr3SizeD = 1;
    d.Tr1SuA = 2;
    d.Tr1SuB = 3;
    d.Tr1SuC = 4;
    d.Tr1SuD = 5;
    d.Tr3SuA = 6;
    d.Tr3SuB = 7;
    d.Tr3SuC = 8;
    d.Tr3SuD = 9;
    d.SCAutoNashi = false;
    d.SCAutoAri = true;
    d.HikiJuVis = true;
    d.HikiIpVis = true;
    d.HikiHou = 3;
    d.MaiLen = 21;
    d.HikiHou2 = 2;
    d.MaiLen2 = 22;
    d.TVJusin = 1;
    d.AntVis = false;
    d.AntVU = false;
    d.AntBS = false;
    d.AntCS = false;
    d.VUJiritu = false;
    d.VUKabe = true;
    d.BSJiritu = false;
    d.BSKabe = true;
    d.CSJiritu = false;
    d.CSKabe = true;
    d.TelTVVis = true;
    d.KabeVis = true;
    d.OAVis = true;
    d.FLRVis = false;
    d.TelCon = 2;
    d.TELsu0 = 31;
    d.TsuP0 = 32;
    d.CONsu0 = 33;
    d.CsuP0 = 34;
    d.FLRSiyo = 2;
    d.TELsu1 = 35;
    d.TsuP1 = 36;
    d.CONsu1 = 37;
    d.CsuP1 = 38;
    d.OAHani = 2;
    d.OASiyo = 1;
    d.TELsu2 = 39;
    d.TsuP2 = 40;
    d.CONsu2 = 41;
    d.CsuP2 = 42;
    d.TVsu = 43;
    d.TVsuP = 45;
    d.Ihon = 2;
    d.IhJoo = false;
    d.IhMon = false;
    d.IhMono = false;
    d.IhColor = true;
    d.KaVis = true;
    d.KahoJuki = 16;
    d.SogoSu = 12;
    d.SyuEna = true;
    d.KanSyu = 1;
    d.KaUme = 1;
    d.KeVis = true;
    d.KeihoKind = 4;
    d.KeihoMen = 3;
    d.JiRiSu = 2;
    d.JPol = 3;
    d.JZai = 1;
    d.SokuSu = 4;
    d.SPol = 1;
    d.SZai = 2;
    d.MuNe = 60;
    d.DoBan = 2;
    d.SCSizeA = 8;
    d.SCSizeB = 7;
    d.SCSizeC = 6;
    d.SCSuA = 1;
    d.SCSuB = 2;
    d.SCSuC = 3;
    d.KaSa2J = 101;
    d.KaTe1J = 102;
    d.KaTe0J = 103;
    d.KaTewJ = 104;
    d.KaSa2 = 105;
    d.KaTew = 106;
    d.KaKe2 = 107;
    d.KaKe3 = 108;
    d.KaRer = 109;
    d.LANsu1 = 41;
    d.LsuP1 = 42;
    d.LANsu2 = 43;
    d.LsuP2 = 44;
    d.CkLAN = true;

    p.EiseiPageIdx = 1;
    p.KuchoPageIdx = 2;
    p.DenkiPageIdx = 3;
    p.UchiPageIdx = 4;
    p.UchiGaiPageIdx = 2;
    // Distinct quantities, in the ranges an open takes: the floor totals within what sixteen floors
    // give (housing's columns 10 to 16 and 20 are 0), the fire-fighting row as its setting writes
    // it, nothing in the rows that nothing writes.
    for (int r = 0; r < SuryoRows; ++r)
        for (int c = 0; c < SuryoCols; ++c) {
            int v = r * 100 + c - 700;
            if (r <= SuryoYotoMen)
                v = (c >= 10 && c <= 16) || c == 20 ? 0 : r * 100 + c + 1;
            else if (r == SuryoShoka)
                v = c == 0 ? 65 : (c <= 3 || (c >= 11 && c <= 13)) ? r * 100 + c : 0;
            else if (r == SuryoKikaiLast || (r > SuryoKikaiLast && r < SuryoDenkiFirst) ||
                     r > SuryoDenkiLast)
                v = 0;
            p.SuryoTbl[r][c] = (c == 21) ? 0 : v;
        }

    // Every stored grid with rows of distinct texts, each one its page holds. A number column of
    // the step pages and the price grids holds a number, as its cell editor takes it, whose whole
    // part is the grid's number as the texts' leading numbers are ("14.0203" in row 2, column 3 of
    // grid 14); the price grids' codes rise row by row and their classes are classes, as the
    // masters give them; the floor tables hold whole numbers (heights with two decimals) and use
    // types of their lists.
    int g = 0;
    for (GridData* grid : {&p.MutiMOGrid1,    &p.MutiMOGrid2,    &p.MutiMOGrid31,  &p.MutiMOGrid32b,
                           &p.MutiMOGrid33,   &p.MutiMOGrid34,   &p.MutiMOGrid36,  &p.MutiMOGridBou,
                           &p.MutiMOGrid41,   &p.MutiMOGrid42,   &p.MutiMOGrid43,  &p.MutiMOGrid44,
                           &p.MutiMOGrid51,   &p.MutiMOGrid51b,  &p.MutiMOGrid52,  &p.MutiMOGrid53,
                           &p.MutiMOGrid54,   &p.MutiMOGridKaho, &p.MutiMOGrid81,  &p.MutiMOGrid82,
                           &p.MutiMOGridGai1, &p.MutiMOGridGai2, &p.MutiMOGridGai3}) {
        ++g;
        grid->setRowCount(2 + g % 9);
        const int floorUse = grid == &p.MutiMOGrid1   ? UseJutaku
                             : grid == &p.MutiMOGrid2 ? UseJimusho
                                                      : -1;
        const bool prices = grid == &p.MutiMOGrid81 || grid == &p.MutiMOGrid82;
        for (int r = 1; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->colCount(); ++c) {
                if ((r + c + g) % 4 == 0) continue;
                char digits[40];
                std::snprintf(digits, sizeof digits, "%d.%02d%02d", g, r, c);
                std::string text = std::to_string(g) + "-" + std::to_string(r) + "-" +
                                   std::to_string(c) + ((c % 2) ? " 設備ｱ" : "");
                if (floorUse >= 0 && c > 0) {
                    const FloorColumn* column = floorColumn(floorUse, c);
                    const std::vector<std::string>& items = grid->column(c).listStrings;
                    if (column && column->role == FloorColumnRole::UseType)
                        text = items[static_cast<std::size_t>(r + c) % items.size()];
                    else if (floorCellKindOf(column->role) == FloorCellKind::Height)
                        std::snprintf(digits, sizeof digits, "%d.%02d", g, r * 10 + c % 10),
                            text = digits;
                    else if (floorCellKindOf(column->role) != FloorCellKind::Other)
                        text = std::to_string(g * 100 + r * 16 + c);
                } else if (prices && c == G82_code) {
                    text = std::to_string(500 + g * 100 + r);
                } else if (prices && c == G82_cd) {
                    text = std::to_string((g + r + c) % 40);
                } else if (grid->column(c).dataType != InputDataType::String && floorUse < 0) {
                    text = digits;
                    // A column that holds less than the grid's number: a number below its
                    // limit, as distinct.
                    if (grid->column(c).maxValue > 0 && grid->column(c).maxValue <= g) {
                        std::snprintf(digits, sizeof digits, "%d.%02d%02d",
                                      static_cast<int>(r % grid->column(c).maxValue), r, c);
                        text = digits;
                    }
                }
                grid->setCell(c, r, text);
            }
    }
    return p;
}

}  // namespace ravelo
