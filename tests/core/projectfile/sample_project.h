#pragma once
// A project with distinct values in the stored fields, texts and grids: every stored field of the
// three settings records differs from what a reset project holds, so that a field the file loses
// shows when the project is read back over a reset one.
#include <cstdio>
#include <string>

#include "core/autoset/mech_rules.h"
#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/pickers/pick_ranges.h"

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
    // The common fixtures each of its own picker: western and Japanese toilets, urinals, basins,
    // wheelchair toilets, slop sinks.
    static constexpr int kFixtureCodes[6] = {8511, 8611, 8711, 8811, 8911, 8011};
    k.CkKyuto = false;
    k.CkGas = false;
    k.CkONai = false;
    k.CkRen = false;
    k.CkSP = true;
    for (int i = 1; i <= 6; ++i) {
        k.KiguSu[static_cast<size_t>(i)] = std::to_string(10 + i);
        k.KiguText[static_cast<size_t>(i)] =
            std::to_string(kFixtureCodes[i - 1]) + " 器具" + std::to_string(i);
    }
    k.Hosiki = 3;
    k.Ninzu = 216;
    k.Suiryo = 54;
    k.Jusui = 4;
    k.JusuiRyo = 27;
    k.Koka = 0;
    k.KokaRyo = 6;
    k.Yotei = 45;
    k.Yosui = 380;
    // The lifting pump the table gives for 380 L/min at 45 m: 3044, 80A, 11 kW, one unit.
    k.PumpSiyo = "80φ×11kW";
    k.PumpMei = "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ";
    k.PumpSu = 1;
    k.PumpBasyo = 2;
    k.PumpKei = 80;
    k.PumpKw = 11;
    k.HikiNaga = 12;
    k.HikiKei = 5;
    k.KyusuiKeito = 3;
    k.KyusuiSize = 6;
    k.KyusuiZai = 1;
    k.JZai = 5;
    k.YobiText = "予備";
    k.JZaiCaption = "・各階の配管:";
    k.HaiHosiki = 1;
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
    // The fire pump the table gives for 140 L/min at 52 m: 3247, 40A, 3.7 kW.
    k.XPumpSiyo = "消火 40φ";
    k.XPumpMei = "消火ﾎﾟﾝﾌﾟ";
    k.XPumpKei = 40;
    k.XPumpKw = 3.7;
    k.XSKeito = 2;
    k.XSBox10 = 11;
    k.XSBox11 = 3;
    k.SPVis = true;
    k.BVVis = true;
    p.XPumpCode = 3247;

    TKuchoRec& a = p.KuchoRec;
    a.CkAC = false;
    a.CkKanki = false;
    a.FanText = {"", "9811 換気扇", "9812 換気扇"};
    a.WCFanText = "9831 天井扇";
    a.SonotaText = "9851 その他";
    a.ACText = {"", "9410 ｴｱｺﾝ", "9420 ｴｱｺﾝ"};
    a.OkibaIdx = 3;

    TDenkiRec& d = p.DenkiRec;
    d.CkDou = false;
    d.CkTel = false;
    d.CkTV = false;
    d.CkIhone = false;
    d.CkKasai = false;
    d.CkKeiho = true;
    d.CkHirai = false;
    d.LightS1 = "2011 照明A";
    d.LightS2 = "2012 照明B";
    d.WHM = true;
    d.LightSK1 = "2121 共用A";
    d.LightSK2 = "2222 共用B";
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
    // grid 14, a whole number "14" where the column takes no decimals), less what keeps it within
    // its column's limit; the power list's unit powers are items of its list (its pump rows their
    // pumps' powers), a check cell "1" or "0". A catalogue column
    // holds an item its picker offers (the first code offered, then the cell's text), a drop-list
    // column an item of its list, the first column of a grid that lists the dwelling and room types
    // a type. The price grids' codes rise row by row and their classes are classes, as the masters
    // give them; the floor tables hold their floors' labels, whole numbers (heights with two
    // decimals) and use types of their lists.
    const ProjectGrid grids[] = {
        &Project::MutiMOGrid1,    &Project::MutiMOGrid2,   &Project::MutiMOGrid31,
        &Project::MutiMOGrid32b,  &Project::MutiMOGrid33,  &Project::MutiMOGrid34,
        &Project::MutiMOGrid36,   &Project::MutiMOGridBou, &Project::MutiMOGrid41,
        &Project::MutiMOGrid42,   &Project::MutiMOGrid43,  &Project::MutiMOGrid44,
        &Project::MutiMOGrid51,   &Project::MutiMOGrid51b, &Project::MutiMOGrid52,
        &Project::MutiMOGrid53,   &Project::MutiMOGrid54,  &Project::MutiMOGridKaho,
        &Project::MutiMOGrid81,   &Project::MutiMOGrid82,  &Project::MutiMOGridGai1,
        &Project::MutiMOGridGai2, &Project::MutiMOGridGai3};
    // The first code a picker offers in a column of a grid (of housing), or 0.
    auto offered = [&p](const GridData* grid, int col) {
        for (const PickRangeRow& row : pickRangeTable())
            if (row.col == col && row.use != PickUse::Offices &&
                pickTargetGrid(p, row.mode, isElectricalPickMode(row.mode)) == grid)
                return row.ranges.front().low;
        return 0;
    };
    int g = 0;
    for (const ProjectGrid member : grids) {
        GridData* grid = &(p.*member);
        ++g;
        grid->setRowCount(2 + g % 9);
        const int floorUse = grid == &p.MutiMOGrid1   ? UseJutaku
                             : grid == &p.MutiMOGrid2 ? UseJimusho
                                                      : -1;
        const bool prices = grid == &p.MutiMOGrid81 || grid == &p.MutiMOGrid82;
        for (int r = 1; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->colCount(); ++c) {
                if (floorUse >= 0 && c == 0) {
                    grid->setCell(c, r, std::to_string(r) + "F");
                    continue;
                }
                if ((r + c + g) % 4 == 0) continue;
                const GridValueLimit* limit = gridValueLimit(member, c);
                // A price grid's factor below 1, what every row's takes.
                const std::int64_t most = prices && c == G82_bu ? 1 : limit ? limit->most : 0;
                const int whole = limit && most <= g ? g % static_cast<int>(most) : g;
                char digits[40];
                std::snprintf(digits, sizeof digits, "%d.%02d%02d", whole, r, c);
                std::string text = std::to_string(g) + "-" + std::to_string(r) + "-" +
                                   std::to_string(c) + ((c % 2) ? " 設備ｱ" : "");
                const GridColumn& column = grid->column(c);
                const int code = floorUse < 0 ? offered(grid, c) : 0;
                const bool typeGrid = grid == &p.MutiMOGrid31 || grid == &p.MutiMOGrid41 ||
                                      grid == &p.MutiMOGrid51 || grid == &p.MutiMOGrid51b;
                if (typeGrid && c == 0) {
                    text = kJukoTypeNames[static_cast<std::size_t>(r - 1) % kJukoTypeNames.size()];
                } else if (floorUse >= 0) {
                    const FloorColumn* floorColumn_ = floorColumn(floorUse, c);
                    const std::vector<std::string>& items = column.listStrings;
                    if (floorColumn_ && floorColumn_->role == FloorColumnRole::UseType)
                        text = items[static_cast<std::size_t>(r + c) % items.size()];
                    else if (floorCellKindOf(floorColumn_->role) == FloorCellKind::Height)
                        std::snprintf(digits, sizeof digits, "%d.%02d", g, r * 10 + c % 10),
                            text = digits;
                    else if (floorCellKindOf(floorColumn_->role) != FloorCellKind::Other)
                        text = std::to_string(g * 100 + r * 16 + c);
                } else if (prices && c == G82_code) {
                    text = std::to_string(500 + g * 100 + r);
                } else if (prices && c == G82_cd) {
                    text = std::to_string((g + r + c) % 40);
                } else if (code > 0) {
                    text = std::to_string(code) + " " + text;
                } else if (grid == &p.MutiMOGrid54 && c == G54_KW) {
                    text =
                        column.listStrings[static_cast<std::size_t>(r) % column.listStrings.size()];
                } else if (column.buttonStyle == ColumnButtonStyle::CheckBox) {
                    text = r % 2 ? "1" : "0";
                } else if (column.buttonStyle == ColumnButtonStyle::DropList &&
                           !column.listStrings.empty()) {
                    text =
                        column.listStrings[static_cast<std::size_t>(r) % column.listStrings.size()];
                } else if (column.dataType != InputDataType::String || limit) {
                    text = digits;
                    // A column that holds less than the grid's number: a number below its
                    // limit, as distinct.
                    if (!(prices && c == G82_bu) && grid->column(c).maxValue > 0 &&
                        grid->column(c).maxValue <= g) {
                        std::snprintf(digits, sizeof digits, "%d.%02d%02d",
                                      static_cast<int>(r % grid->column(c).maxValue), r, c);
                        text = digits;
                    }
                    if (column.dataType != InputDataType::Float)
                        text = text.substr(0, text.find('.'));
                }
                grid->setCell(c, r, text);
            }
    }
    // The power list's pump rows hold their pumps' powers.
    p.MutiMOGrid54.setCell(G54_KW, 1, "11");
    p.MutiMOGrid54.setCell(G54_KW, 4, "3.7");
    return p;
}

}  // namespace ravelo
