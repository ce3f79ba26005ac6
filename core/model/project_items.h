#pragma once
// The items a project file (.qvt) stores, in file order: one list that the file's reader and writer
// walk (core/projectfile/project_file.h), and every image of a project's values that is compared
// with another (settingValuesDigest, the work and breakdown images), so none of them can drift
// from what a save keeps.
//
// `projectItems(ar, p)` calls, for each item in turn, the member of `ar` for its kind with its
// name in the list and the value of `p` (const or not, as `ar` reads or writes):
//   versionItem(v)                 item 1, the version of the writing program
//   i32(name, v[, lo, hi])         an Int, within lo..hi where the file has a range
//   zero(name, v)                  an Int no build uses (0 when written)
//   boolean(name, v)               a Bool
//   f64(name, v)                   a Float
//   str(name, v)                   a Str
//   intText(name, v[, lo, hi])     the text of a numeric edit, stored as an Int
//   captionInt(name, v)            a label's caption, stored as an Int
//   floatText(name, v)             the text of the total floor area, stored as a Float
//   grid(name, g, maxRows)         a Grid of at most maxRows rows (row 0 counted)
//   table(t)                       the quantities table SuryoTbl
// `ar.version()` is the file version the items are taken for: the items of a later version are
// walked only when it is at least that version.
#include <cstddef>

#include "core/model/project.h"
#include "core/model/records.h"
#include "core/model/value_limits.h"

namespace ravelo {

constexpr int kProjectItemCount = 283;
constexpr int kProjectItemCountBefore1114 = 277;
constexpr int kFirstVersionWithLan = 1114;
// Row limits of a stored grid: the floor grids index the 55 entries of MenGai.
constexpr int kMaxFloorGridRows = 55;
constexpr int kMaxStoredGridRows = 65536;

template <class Ar, class P>
void projectItems(Ar& ar, P& p) {
    auto& o = p.outline;
    auto& k = p.KyuhaiRec;
    auto& a = p.KuchoRec;
    auto& d = p.DenkiRec;
    constexpr int F = kMaxFloorGridRows;
    constexpr int G = kMaxStoredGridRows;
    // A flag that follows from the values it is derived from, in its place in the file: written as
    // it follows from them; what a file holds there is read past, kept aside where the reading asks
    // for it (looksRead, Project::LooksInFile), and an image that asks for them (looksAsInFile)
    // puts those back.
    auto look = [&ar, &p](const char* name, bool derived, std::size_t i) {
        bool v = derived;
        if constexpr (requires { ar.looksAsInFile; })
            if (ar.looksAsInFile && p.LooksInFile) v = (*p.LooksInFile)[i];
        ar.boolean(name, v);
        if constexpr (requires { ar.looksRead; })
            if (ar.looksRead) (*ar.looksRead)[i] = v;
    };

    ar.versionItem(p.VerNo);                           // 1
    ar.i32("CmB_yoto", o.CmB_yoto, 0, 1);              // 2
    ar.str("Label2", o.Label2);                        // 3
    ar.str("Label227", o.Label227);                    // 4
    ar.captionInt("Label229", o.Label229);             // 5
    ar.captionInt("Label231", o.Label231);             // 6
    ar.captionInt("Label_ko", o.Label_ko);             // 7
    ar.str("Et_Cod", o.Et_Cod);                        // 8
    ar.str("Et_Bkn", o.Et_Bkn);                        // 9
    ar.i32("CmB_ken", o.CmB_ken, 0, 7);                // 10
    ar.str("Et_Basyo", o.Et_Basyo);                    // 11
    ar.i32("CmB_SRC", o.CmB_SRC, 0, 2);                // 12
    ar.floatText("Et_HoMen", o.Et_HoMen);              // 13
    ar.intText("Et_Ukai", o.Et_Ukai, 1, 15);           // 14
    ar.intText("Et_Gkai", o.Et_Gkai, 0, 1);            // 15
    ar.intText("Et_sikiMen", o.Et_sikiMen, 0, 99999);  // 16
    ar.intText("Et_ChoHen", o.Et_ChoHen, 0, 99999);    // 17: derived from the area, up to 2742
    ar.intText("Et_TanHen", o.Et_TanHen, 0, 99999);    // 18
    ar.intText("Et_noki", o.Et_noki, 0, 999);          // 19
    ar.i32("CmB_ELV", o.CmB_ELV, 0, 1);                // 20
    ar.intText("Et_EVsu", o.Et_EVsu, 0, 999);          // 21
    ar.i32("CmB_MPark", o.CmB_MPark, 0, 3);            // 22
    ar.intText("Et_PKsu", o.Et_PKsu, 0, 9999);         // 23
    ar.boolean("RBtn_1", o.RBtn_1);                    // 24
    ar.boolean("RBtn_2", o.RBtn_2);                    // 25
    ar.grid("MutiMOGrid1", p.MutiMOGrid1, F);          // 26
    ar.grid("MutiMOGrid2", p.MutiMOGrid2, F);          // 27
    ar.str("SaNumPH", o.SaNumPH);                      // 28
    ar.str("G_Homen", o.G_Homen);                      // 29
    ar.boolean("TKyuhai.CkKyuto", k.CkKyuto);          // 30
    ar.boolean("TKyuhai.CkGas", k.CkGas);
    ar.boolean("TKyuhai.CkONai", k.CkONai);
    ar.boolean("TKyuhai.CkRen", k.CkRen);
    ar.boolean("TKyuhai.CkSP", k.CkSP);          // 34
    ar.grid("MutiMOGrid31", p.MutiMOGrid31, G);  // 35
    ar.grid("MutiMOGrid32b", p.MutiMOGrid32b, G);
    ar.grid("MutiMOGrid33", p.MutiMOGrid33, G);  // 37
    for (int i = 1; i <= 6; ++i)
        ar.str("TKyuhai.KiguSu", k.KiguSu[static_cast<size_t>(i)]);  // 38-43
    for (int i = 1; i <= 6; ++i)
        ar.str("TKyuhai.KiguText", k.KiguText[static_cast<size_t>(i)]);  // 44-49
    ar.i32("TKyuhai.Hosiki", k.Hosiki, 0, 3);                            // 50
    ar.grid("MutiMOGrid34", p.MutiMOGrid34, G);                          // 51
    ar.i32("TKyuhai.Ninzu", k.Ninzu);                                    // 52
    ar.i32("TKyuhai.Suiryo", k.Suiryo);
    // Derived from the supply method (an earlier build's file may disagree with it).
    look("TKyuhai.JSuisoVis", k.receivingTankUsed(), 0);  // 54
    look("TKyuhai.KSuisoVis", k.elevatedTankUsed(), 1);
    look("TKyuhai.PumpVis", k.supplyPumpUsed(), 2);
    ar.i32("TKyuhai.Jusui", k.Jusui, 0, 4);  // 57
    ar.i32("TKyuhai.JusuiRyo", k.JusuiRyo);
    ar.i32("TKyuhai.Koka", k.Koka, 0, 1);
    ar.i32("TKyuhai.KokaRyo", k.KokaRyo);
    ar.i32("TKyuhai.Yotei", k.Yotei);
    ar.i32("TKyuhai.Yosui", k.Yosui);        // 62
    ar.str("TKyuhai.PumpSiyo", k.PumpSiyo);  // 63
    ar.str("TKyuhai.PumpMei", k.PumpMei);
    ar.i32("TKyuhai.PumpSu", k.PumpSu);  // 65
    ar.i32("TKyuhai.PumpBasyo", k.PumpBasyo, 0, 2);
    ar.i32("TKyuhai.PumpKei", k.PumpKei);
    ar.f64("TKyuhai.PumpKw", k.PumpKw);      // 68
    ar.i32("TKyuhai.HikiNaga", k.HikiNaga);  // 69
    ar.i32("TKyuhai.HikiKei", k.HikiKei, 0, 8);
    ar.i32("TKyuhai.KyusuiKeito", k.KyusuiKeito, 0, kRiserChoices - 1);
    ar.i32("TKyuhai.KyusuiSize", k.KyusuiSize, 0, 10);
    ar.i32("TKyuhai.KyusuiZai", k.KyusuiZai, 0, 1);
    ar.i32("TKyuhai.JZai", k.JZai, 0, 6);    // 74
    ar.str("TKyuhai.YobiText", k.YobiText);  // 75
    ar.str("TKyuhai.JZaiCaption", k.JZaiCaption);
    ar.i32("TKyuhai.HaiHosiki", k.HaiHosiki, 0, 1);  // 77
    // Derived from the drain method (an earlier build's file may disagree with it).
    look("TKyuhai.GouEnabled", k.combinedRisers(), 3);                     // 78
    ar.i32("TKyuhai.GouKeito", k.GouKeito, 0, kCombinedRiserChoices - 1);  // 79
    ar.i32("TKyuhai.OsuiKeito", k.OsuiKeito, 0, kRiserChoices - 1);
    ar.i32("TKyuhai.ZatuKeito", k.ZatuKeito, 0, kWasteRiserChoices - 1);
    ar.i32("TKyuhai.DZai", k.DZai, 0, 2);      // 82
    ar.i32("TKyuhai.YusuiP", k.YusuiP, 0, 9);  // 83
    ar.i32("TKyuhai.OsuiP", k.OsuiP, 0, 5);
    ar.i32("TKyuhai.HosikiOut", k.HosikiOut, 0, 1);
    ar.i32("TKyuhai.OsNaga", k.OsNaga);
    ar.i32("TKyuhai.OsMas", k.OsMas);
    ar.i32("TKyuhai.UsNaga", k.UsNaga);
    ar.i32("TKyuhai.UsMas", k.UsMas);
    ar.i32("TKyuhai.KoMas", k.KoMas, 0, 1);
    ar.i32("TKyuhai.KoMasHi", k.KoMasHi);
    ar.i32("TKyuhai.KoJointHi", k.KoJointHi);    // 92
    ar.grid("MutiMOGrid36", p.MutiMOGrid36, G);  // 93
    // The groups the sanitary page shows follow its work items (what a page only shows is none of
    // the project's).
    look("TKyuhai.KyutoVis", k.CkKyuto, 4);  // 94
    look("TKyuhai.GasVis", k.CkGas, 5);
    ar.str("TKyuhai.KyutoText", k.KyutoText);  // 96
    ar.i32("TKyuhai.GasSyu", k.GasSyu, 0, 1);  // 97
    ar.i32("TKyuhai.GasRyoJ", k.GasRyoJ);
    ar.i32("TKyuhai.GasRyo", k.GasRyo);
    ar.i32("TKyuhai.GasRitu", k.GasRitu);
    ar.i32("TKyuhai.GasRituCalc", k.GasRituCalc);
    ar.i32("TKyuhai.GHikiKei", k.GHikiKei, 0, 8);
    ar.i32("TKyuhai.GKeito", k.GKeito, 0, kRiserChoices - 1);
    ar.i32("TKyuhai.GKanZai", k.GKanZai, 0, 1);
    ar.i32("TKyuhai.GKoKei", k.GKoKei, 0, 7);
    ar.i32("TKyuhai.GEdaZai", k.GEdaZai, 0, 1);  // 106
    look("TKyuhai.ONaiVis", k.CkONai, 6);        // 107, as KyutoVis
    look("TKyuhai.RenVis", k.CkRen, 7);
    ar.i32("TKyuhai.XHosiki", k.XHosiki, 0, 1);  // 109
    ar.i32("TKyuhai.XKeito", k.XKeito, 0, kHydrantRiserChoices - 1);
    ar.i32("TKyuhai.XBox", k.XBox);
    ar.i32("TKyuhai.XBoxZai", k.XBoxZai, 0, 1);
    ar.i32("TKyuhai.XYotei", k.XYotei);
    ar.i32("TKyuhai.XRyo", k.XRyo, 0, 3);      // 114
    ar.str("TKyuhai.XPumpSiyo", k.XPumpSiyo);  // 115
    ar.str("TKyuhai.XPumpMei", k.XPumpMei);
    ar.i32("XPumpCode", p.XPumpCode);  // 117
    ar.i32("TKyuhai.XPumpKei", k.XPumpKei);
    ar.f64("TKyuhai.XPumpKw", k.XPumpKw);                                 // 119
    ar.grid("MutiMOGridBou", p.MutiMOGridBou, G);                         // 120
    ar.i32("TKyuhai.XSKeito", k.XSKeito, 0, kStandpipeRiserChoices - 1);  // 121
    ar.i32("TKyuhai.XSBox10", k.XSBox10);
    ar.i32("TKyuhai.XSBox11", k.XSBox11);
    look("TKyuhai.SPVis", k.CkSP, 8);  // 124, as KyutoVis
    ar.boolean("TKyuhai.BVVis", k.BVVis);
    ar.boolean("TKuchoRec.CkAC", a.CkAC);  // 126
    ar.boolean("TKuchoRec.CkKanki", a.CkKanki);
    ar.grid("MutiMOGrid41", p.MutiMOGrid41, G);  // 128
    ar.grid("MutiMOGrid42", p.MutiMOGrid42, G);
    ar.str("TKuchoRec.FanText", a.FanText[1]);  // 130
    ar.str("TKuchoRec.FanText", a.FanText[2]);
    ar.grid("MutiMOGrid43", p.MutiMOGrid43, G);  // 132
    ar.str("TKuchoRec.WCFanText", a.WCFanText);  // 133
    ar.str("TKuchoRec.SonotaText", a.SonotaText);
    ar.grid("MutiMOGrid44", p.MutiMOGrid44, G);  // 135
    ar.str("TKuchoRec.ACText", a.ACText[1]);     // 136
    ar.str("TKuchoRec.ACText", a.ACText[2]);
    ar.i32("TKuchoRec.OkibaIdx", a.OkibaIdx, 0, 3);  // 138
    ar.boolean("TDenkiRec.CkDou", d.CkDou);          // 139
    ar.boolean("TDenkiRec.CkTel", d.CkTel);
    ar.boolean("TDenkiRec.CkTV", d.CkTV);
    ar.boolean("TDenkiRec.CkIhone", d.CkIhone);
    ar.boolean("TDenkiRec.CkKasai", d.CkKasai);
    ar.boolean("TDenkiRec.CkKeiho", d.CkKeiho);
    ar.boolean("TDenkiRec.CkHirai", d.CkHirai);  // 145
    ar.grid("MutiMOGrid51", p.MutiMOGrid51, G);  // 146
    ar.grid("MutiMOGrid51b", p.MutiMOGrid51b, G);
    ar.grid("MutiMOGrid52", p.MutiMOGrid52, G);  // 148
    ar.str("TDenkiRec.LightS1", d.LightS1);      // 149
    ar.str("TDenkiRec.LightS2", d.LightS2);
    ar.boolean("TDenkiRec.WHM", d.WHM);          // 151
    ar.grid("MutiMOGrid53", p.MutiMOGrid53, G);  // 152
    ar.str("TDenkiRec.LightSK1", d.LightSK1);    // 153
    ar.str("TDenkiRec.LightSK2", d.LightSK2);
    ar.grid("MutiMOGrid54", p.MutiMOGrid54, G);    // 155
    ar.f64("TDenkiRec.DouYouryou", d.DouYouryou);  // 156
    ar.i32("TDenkiRec.DenKW", d.DenKW);            // 157
    ar.i32("TDenkiRec.DenWm2", d.DenWm2);
    ar.i32("TDenkiRec.DouKW", d.DouKW);
    ar.i32("TDenkiRec.DouWm2", d.DouWm2);
    ar.i32("TDenkiRec.KeiKW", d.KeiKW);
    ar.i32("TDenkiRec.QBUmu", d.QBUmu, 0, 1);      // 162
    ar.boolean("TDenkiRec.QBVis", d.QBVis);        // 163
    ar.i32("TDenkiRec.QBBasyo", d.QBBasyo, 0, 2);  // 164
    ar.boolean("TDenkiRec.QBmEna", d.QBmEna);      // 165
    ar.boolean("TDenkiRec.QBmVis", d.QBmVis);
    ar.i32("TDenkiRec.QBm", d.QBm);                             // 167
    ar.i32("TDenkiRec.Tr1SizeA", d.Tr1SizeA, 0, kTr1SizeLast);  // 168
    ar.i32("TDenkiRec.Tr1SizeB", d.Tr1SizeB, 0, kTr1SizeLast);
    ar.i32("TDenkiRec.Tr1SizeC", d.Tr1SizeC, 0, kTr1SizeLast);
    ar.i32("TDenkiRec.Tr1SizeD", d.Tr1SizeD, 0, kTr1SizeLast);
    ar.i32("TDenkiRec.Tr3SizeA", d.Tr3SizeA, 0, kTr3SizeLast);  // 172
    ar.i32("TDenkiRec.Tr3SizeB", d.Tr3SizeB, 0, kTr3SizeLast);
    ar.i32("TDenkiRec.Tr3SizeC", d.Tr3SizeC, 0, kTr3SizeLast);
    ar.i32("TDenkiRec.Tr3SizeD", d.Tr3SizeD, 0, kTr3SizeLast);
    ar.i32("TDenkiRec.Tr1SuA", d.Tr1SuA);  // 176
    ar.i32("TDenkiRec.Tr1SuB", d.Tr1SuB);
    ar.i32("TDenkiRec.Tr1SuC", d.Tr1SuC);
    ar.i32("TDenkiRec.Tr1SuD", d.Tr1SuD);
    ar.i32("TDenkiRec.Tr3SuA", d.Tr3SuA);  // 180
    ar.i32("TDenkiRec.Tr3SuB", d.Tr3SuB);
    ar.i32("TDenkiRec.Tr3SuC", d.Tr3SuC);
    ar.i32("TDenkiRec.Tr3SuD", d.Tr3SuD);
    ar.boolean("TDenkiRec.SCAutoNashi", d.SCAutoNashi);  // 184
    ar.boolean("TDenkiRec.SCAutoAri", d.SCAutoAri);
    ar.boolean("TDenkiRec.HikiJuVis", d.HikiJuVis);  // 186
    ar.boolean("TDenkiRec.HikiIpVis", d.HikiIpVis);
    ar.i32("TDenkiRec.HikiHou", d.HikiHou, 0, 3);  // 188
    ar.i32("TDenkiRec.MaiLen", d.MaiLen);
    ar.i32("TDenkiRec.HikiHou2", d.HikiHou2, 0, 2);
    ar.i32("TDenkiRec.MaiLen2", d.MaiLen2);
    ar.i32("TDenkiRec.TVJusin", d.TVJusin, 0, 1);  // 192
    ar.boolean("TDenkiRec.AntVis", d.AntVis);      // 193
    ar.boolean("TDenkiRec.AntVU", d.AntVU);
    ar.boolean("TDenkiRec.AntBS", d.AntBS);
    ar.boolean("TDenkiRec.AntCS", d.AntCS);
    ar.boolean("TDenkiRec.VUJiritu", d.VUJiritu);
    ar.boolean("TDenkiRec.VUKabe", d.VUKabe);
    ar.boolean("TDenkiRec.BSJiritu", d.BSJiritu);
    ar.boolean("TDenkiRec.BSKabe", d.BSKabe);
    ar.boolean("TDenkiRec.CSJiritu", d.CSJiritu);
    ar.boolean("TDenkiRec.CSKabe", d.CSKabe);
    ar.boolean("TDenkiRec.TelTVVis", d.TelTVVis);
    ar.boolean("TDenkiRec.KabeVis", d.KabeVis);
    ar.boolean("TDenkiRec.OAVis", d.OAVis);
    ar.boolean("TDenkiRec.FLRVis", d.FLRVis);    // 206
    ar.i32("TDenkiRec.TelCon", d.TelCon, 0, 2);  // 207
    ar.i32("TDenkiRec.TELsu0", d.TELsu0);
    ar.i32("TDenkiRec.TsuP0", d.TsuP0);
    ar.i32("TDenkiRec.CONsu0", d.CONsu0);
    ar.i32("TDenkiRec.CsuP0", d.CsuP0);
    ar.i32("TDenkiRec.FLRSiyo", d.FLRSiyo, 0, 2);
    ar.i32("TDenkiRec.TELsu1", d.TELsu1);
    ar.i32("TDenkiRec.TsuP1", d.TsuP1);
    ar.i32("TDenkiRec.CONsu1", d.CONsu1);
    ar.i32("TDenkiRec.CsuP1", d.CsuP1);          // 216
    ar.i32("TDenkiRec.OAHani", d.OAHani, 0, 2);  // 217
    ar.i32("TDenkiRec.OASiyo", d.OASiyo, 0, 1);
    ar.i32("TDenkiRec.TELsu2", d.TELsu2);
    ar.i32("TDenkiRec.TsuP2", d.TsuP2);
    ar.i32("TDenkiRec.CONsu2", d.CONsu2);
    ar.i32("TDenkiRec.CsuP2", d.CsuP2);  // 222
    ar.i32("TDenkiRec.TVsu", d.TVsu);    // 223
    ar.i32("TDenkiRec.TVsuP", d.TVsuP);
    ar.i32("TDenkiRec.Ihon", d.Ihon, 0, 2);  // 225
    ar.boolean("TDenkiRec.IhJoo", d.IhJoo);  // 226
    ar.boolean("TDenkiRec.IhMon", d.IhMon);
    ar.boolean("TDenkiRec.IhMono", d.IhMono);
    ar.boolean("TDenkiRec.IhColor", d.IhColor);
    ar.boolean("TDenkiRec.KaVis", d.KaVis);           // 230
    ar.i32("TDenkiRec.KahoJuki", d.KahoJuki, 0, 16);  // 231
    ar.i32("TDenkiRec.SogoSu", d.SogoSu);
    ar.boolean("TDenkiRec.SyuEna", d.SyuEna);    // 233
    ar.i32("TDenkiRec.KanSyu", d.KanSyu, 0, 1);  // 234
    ar.i32("TDenkiRec.KaUme", d.KaUme, 0, 1);
    ar.boolean("TDenkiRec.KeVis", d.KeVis);            // 236
    ar.i32("TDenkiRec.KeihoKind", d.KeihoKind, 0, 4);  // 237
    ar.i32("TDenkiRec.KeihoMen", d.KeihoMen);
    ar.grid("MutiMOGridKaho", p.MutiMOGridKaho, G);  // 239
    ar.i32("TDenkiRec.JiRiSu", d.JiRiSu, 0, 9);      // 240
    ar.i32("TDenkiRec.JPol", d.JPol, 0, 3);
    ar.i32("TDenkiRec.JZai", d.JZai);
    ar.i32("TDenkiRec.SokuSu", d.SokuSu, 0, 9);
    ar.i32("TDenkiRec.SPol", d.SPol, 0, 3);
    ar.i32("TDenkiRec.SZai", d.SZai);
    ar.i32("TDenkiRec.MuNe", d.MuNe);
    ar.i32("TDenkiRec.DoBan", d.DoBan);          // 247
    ar.grid("MutiMOGrid81", p.MutiMOGrid81, G);  // 248
    ar.grid("MutiMOGrid82", p.MutiMOGrid82, G);
    ar.grid("MutiMOGridGai1", p.MutiMOGridGai1, G);  // 250
    ar.grid("MutiMOGridGai2", p.MutiMOGridGai2, G);
    ar.grid("MutiMOGridGai3", p.MutiMOGridGai3, G);
    ar.table(p.SuryoTbl);                    // 253
    ar.i32("EiseiPageIdx", p.EiseiPageIdx);  // 254
    ar.i32("KuchoPageIdx", p.KuchoPageIdx);
    ar.i32("DenkiPageIdx", p.DenkiPageIdx);
    ar.i32("UchiPageIdx", p.UchiPageIdx);
    for (auto& r : p.ReservedPageIdx) ar.zero("ReservedPageIdx", r);  // 258-260
    ar.i32("UchiGaiPageIdx", p.UchiGaiPageIdx);                       // 261
    ar.zero("ReservedPageIdx2", p.ReservedPageIdx2);                  // 262
    ar.i32("TDenkiRec.SCSizeA", d.SCSizeA, 0, kSCSizeLast);           // 263
    ar.i32("TDenkiRec.SCSizeB", d.SCSizeB, 0, kSCSizeLast);
    ar.i32("TDenkiRec.SCSizeC", d.SCSizeC, 0, kSCSizeLast);
    ar.i32("TDenkiRec.SCSuA", d.SCSuA);
    ar.i32("TDenkiRec.SCSuB", d.SCSuB);
    ar.i32("TDenkiRec.SCSuC", d.SCSuC);    // 268
    ar.i32("TDenkiRec.KaSa2J", d.KaSa2J);  // 269
    ar.i32("TDenkiRec.KaTe1J", d.KaTe1J);
    ar.i32("TDenkiRec.KaTe0J", d.KaTe0J);
    ar.i32("TDenkiRec.KaTewJ", d.KaTewJ);
    ar.i32("TDenkiRec.KaSa2", d.KaSa2);
    ar.i32("TDenkiRec.KaTew", d.KaTew);
    ar.i32("TDenkiRec.KaKe2", d.KaKe2);
    ar.i32("TDenkiRec.KaKe3", d.KaKe3);
    ar.i32("TDenkiRec.KaRer", d.KaRer);  // 277
    if (ar.version() >= kFirstVersionWithLan) {
        ar.i32("TKyuhai.SncKeito", k.SncKeito, 0, kSlopSinkRiserChoices);  // 278
        ar.i32("TDenkiRec.LANsu1", d.LANsu1);                              // 279
        ar.i32("TDenkiRec.LsuP1", d.LsuP1);
        ar.i32("TDenkiRec.LANsu2", d.LANsu2);
        ar.i32("TDenkiRec.LsuP2", d.LsuP2);      // 282
        ar.boolean("TDenkiRec.CkLAN", d.CkLAN);  // 283
    }
}

}  // namespace ravelo
