#include "core/projectfile/project_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/outline_steps.h"
#include "core/model/value_limits.h"
#include "core/model/work_image.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/rules_edition.h"
#include "core/text/cp932.h"

namespace ravelo {

namespace {

// What the user calls each item of the file (by item number), as the pages show it: the step or
// page, the tab or group, then the field's caption; an item that no page shows is named as an item
// of the file that the screen does not show. Item 0 is not used.
constexpr const char* kItemCaptions[kProjectItemCount + 1] = {
    "",
    "ファイルのバージョン",                                         // 1
    "①物件概要 建物用途",                                           // 2
    "画面上部の物件名",                                             // 3
    "画面上部の法延床面積",                                         // 4
    "画面上部の階数 (地上)",                                        // 5
    "画面上部の階数 (地下)",                                        // 6
    "画面上部の戸数",                                               // 7
    "①物件概要 物件ｺｰﾄﾞ",                                           // 8
    "①物件概要 物件名",                                             // 9
    "物件ファイルの 地域 (画面に表示されない項目)",                 // 10
    "物件ファイルの 建設場所 (画面に表示されない項目)",             // 11
    "①物件概要 主要構造",                                           // 12
    "①物件概要 法延床面積",                                         // 13
    "①物件概要 階数 (地上)",                                        // 14
    "①物件概要 階数 (地下)",                                        // 15
    "①物件概要 敷地面積",                                           // 16
    "①物件概要 建物長辺長さ",                                       // 17
    "①物件概要 建物短辺長さ",                                       // 18
    "①物件概要 建物の軒高",                                         // 19
    "①物件概要 ｴﾚﾍﾞｰﾀｰ",                                            // 20
    "①物件概要 ｴﾚﾍﾞｰﾀｰ台数",                                        // 21
    "①物件概要 機械駐車",                                           // 22
    "①物件概要 機械駐車台数",                                       // 23
    "①物件概要 建物のタイプ (片廊下ﾀｲﾌﾟ)",                          // 24
    "①物件概要 建物のタイプ (階段室ﾀｲﾌﾟ)",                          // 25
    "②面積概要 階別面積表 (集合住宅)",                              // 26
    "②面積概要 階別面積表 (事務所ﾋﾞﾙ)",                             // 27
    "②面積概要 塔屋面積",                                           // 28
    "②面積概要 集計面積",                                           // 29
    "③給排水 工事項目 給湯設備工事",                                // 30
    "③給排水 工事項目 ガス配管設備工事",                            // 31
    "③給排水 工事項目 屋内消火栓設備工事",                          // 32
    "③給排水 工事項目 連結送水管設備工事",                          // 33
    "③給排水 工事項目 ｽﾌﾟﾘﾝｸﾗｰ設備工事",                            // 34
    "③給排水 住戸器具の表",                                         // 35
    "③給排水 住戸器具 共用部の表",                                  // 36
    "③給排水 衛生器具(共用)の表",                                   // 37
    "③給排水 衛生器具(共用) 集計 洋風便器",                         // 38
    "③給排水 衛生器具(共用) 集計 和風便器",                         // 39
    "③給排水 衛生器具(共用) 集計 小便器",                           // 40
    "③給排水 衛生器具(共用) 集計 洗面器",                           // 41
    "③給排水 衛生器具(共用) 集計 車ｲｽ用",                           // 42
    "③給排水 衛生器具(共用) 集計 ＳＫ",                             // 43
    "③給排水 衛生器具(共用) 転写する器具 1",                        // 44
    "③給排水 衛生器具(共用) 転写する器具 2",                        // 45
    "③給排水 衛生器具(共用) 転写する器具 3",                        // 46
    "③給排水 衛生器具(共用) 転写する器具 4",                        // 47
    "③給排水 衛生器具(共用) 転写する器具 5",                        // 48
    "③給排水 衛生器具(共用) 転写する器具 6",                        // 49
    "③給排水 給水 給水方式",                                        // 50
    "③給排水 給水 1日給水量の表",                                   // 51
    "③給排水 給水 人数合計",                                        // 52
    "③給排水 給水 1日使用水量",                                     // 53
    "③給排水 給水 受水槽欄の表示",                                  // 54
    "③給排水 給水 高置水槽欄の表示",                                // 55
    "③給排水 給水 給水ポンプ欄の表示",                              // 56
    "③給排水 給水 受水槽",                                          // 57
    "③給排水 給水 受水槽の有効水量",                                // 58
    "③給排水 給水 高置水槽",                                        // 59
    "③給排水 給水 高置水槽の有効水量",                              // 60
    "③給排水 給水 給水ポンプの揚程",                                // 61
    "③給排水 給水 給水ポンプの給水量",                              // 62
    "③給排水 給水 給水ポンプの仕様",                                // 63
    "③給排水 給水 給水ポンプの仕様 (2 行目)",                       // 64
    "③給排水 給水 ポンプユニット数",                                // 65
    "③給排水 給水 ポンプ設置場所",                                  // 66
    "③給排水 給水 給水ポンプの口径",                                // 67
    "③給排水 給水 給水ポンプの出力",                                // 68
    "③給排水 給水 引込管の長さ",                                    // 69
    "③給排水 給水 引込管の口径",                                    // 70
    "③給排水 給水 給水立管",                                        // 71
    "③給排水 給水 給水管サイズ",                                    // 72
    "③給排水 給水 給水管の材質",                                    // 73
    "③給排水 給水 住戸内(水回り)の配管",                            // 74
    "物件ファイルの 予備の文字列 (画面に表示されない項目)",         // 75
    "③給排水 給水 住戸内(水回り)の配管の見出し",                    // 76
    "③給排水 排水 建物内 排水方式",                                 // 77
    "③給排水 排水 合流立管欄の選択可否",                            // 78
    "③給排水 排水 合流立管",                                        // 79
    "③給排水 排水 汚水立管",                                        // 80
    "③給排水 排水 雑排立管",                                        // 81
    "③給排水 排水 排水管の材質",                                    // 82
    "③給排水 排水 雑排水ポンプ数",                                  // 83
    "③給排水 排水 汚物ポンプ数",                                    // 84
    "③給排水 排水 屋外の排水管ﾙｰﾄ",                                 // 85
    "③給排水 排水 屋外 雑汚水管長さ",                               // 86
    "③給排水 排水 雑汚水 排水桝数",                                 // 87
    "③給排水 排水 屋外 雨水管長さ",                                 // 88
    "③給排水 排水 雨水桝数",                                        // 89
    "③給排水 排水 公設桝工事",                                      // 90
    "③給排水 排水 桝設置工事費",                                    // 91
    "③給排水 排水 下水本管接続費",                                  // 92
    "③給排水 給湯・ガス配管 給湯設備の表",                          // 93
    "③給排水 給湯・ガス配管 給湯設備欄の表示",                      // 94
    "③給排水 給湯・ガス配管 ガス配管欄の表示",                      // 95
    "③給排水 給湯・ガス配管 転写する給湯器",                        // 96
    "③給排水 給湯・ガス配管 ガス種別",                              // 97
    "③給排水 給湯・ガス配管 ガス消費量 [kJ/h]",                     // 98
    "③給排水 給湯・ガス配管 ガス消費量 [kcal/h]",                   // 99
    "③給排水 給湯・ガス配管 同時使用率",                            // 100
    "③給排水 給湯・ガス配管 同時使用率 (計算値)",                   // 101
    "③給排水 給湯・ガス配管 ガス引込管の口径",                      // 102
    "③給排水 給湯・ガス配管 ガス立管",                              // 103
    "③給排水 給湯・ガス配管 ガス立管の材質",                        // 104
    "③給排水 給湯・ガス配管 ガス立管の口径",                        // 105
    "③給排水 給湯・ガス配管 ガス枝管の材質",                        // 106
    "③給排水 消防設備 屋内消火栓欄の表示",                          // 107
    "③給排水 消防設備 連結送水管欄の表示",                          // 108
    "③給排水 消防設備 屋内消火栓の設備方式",                        // 109
    "③給排水 消防設備 屋内消火栓の立管系統数",                      // 110
    "③給排水 消防設備 消火栓箱",                                    // 111
    "③給排水 消防設備 消火栓箱の材質",                              // 112
    "③給排水 消防設備 消火ポンプの揚程",                            // 113
    "③給排水 消防設備 消火ポンプの揚水量",                          // 114
    "③給排水 消防設備 消火ポンプの仕様",                            // 115
    "③給排水 消防設備 消火ポンプの仕様 (2 行目)",                   // 116
    "③給排水 消防設備 消火ポンプの材料ｺｰﾄﾞ",                        // 117
    "③給排水 消防設備 消火ポンプの口径",                            // 118
    "③給排水 消防設備 消火ポンプの出力",                            // 119
    "③給排水 消防設備 屋消･連送 格納箱ﾘｽﾄ",                         // 120
    "③給排水 消防設備 連結送水管の立管系統数",                      // 121
    "③給排水 消防設備 放水口格納箱 10階以下",                       // 122
    "③給排水 消防設備 放水口格納箱 11階以上",                       // 123
    "③給排水 ｽﾌﾟﾘﾝｸﾗｰ欄の表示",                                     // 124
    "③給排水 泡消火欄の表示",                                       // 125
    "④空調 工事項目 空調設備工事",                                  // 126
    "④空調 工事項目 換気設備工事",                                  // 127
    "④空調 空調･換気(住戸)の表",                                    // 128
    "④空調 換気(専有部分)の表",                                     // 129
    "④空調 換気(専有部分) 転写する換気扇 (用途-1)",                 // 130
    "④空調 換気(専有部分) 転写する換気扇 (用途-2)",                 // 131
    "④空調 換気(ﾄｲﾚ･他)の表",                                       // 132
    "④空調 換気(ﾄｲﾚ･他) 便所ﾌｧﾝ",                                   // 133
    "④空調 換気(ﾄｲﾚ･他) その他換気",                                // 134
    "④空調 空調(専有部分)の表",                                     // 135
    "④空調 空調(専有部分) 転写する空調機 (用途-1)",                 // 136
    "④空調 空調(専有部分) 転写する空調機 (用途-2)",                 // 137
    "④空調 空調(専有部分) 屋外機置場",                              // 138
    "⑤電気 工事項目 動力設備工事",                                  // 139
    "⑤電気 工事項目 電話配管設備工事",                              // 140
    "⑤電気 工事項目 ﾃﾚﾋﾞ共聴設備工事",                              // 141
    "⑤電気 工事項目 ｲﾝﾀｰﾎﾝ設備工事",                                // 142
    "⑤電気 工事項目 自火報設備工事",                                // 143
    "⑤電気 工事項目 非常警報設備工事",                              // 144
    "⑤電気 工事項目 避雷針設備工事",                                // 145
    "⑤電気 住戸概要 照明の表",                                      // 146
    "⑤電気 住戸概要 ｺﾝｾﾝﾄ･端子の表",                                // 147
    "⑤電気 照明(専有部)の表",                                       // 148
    "⑤電気 照明(専有部) 転写する器具 1",                            // 149
    "⑤電気 照明(専有部) 転写する器具 2",                            // 150
    "⑤電気 照明(専有部) 各事務所の電力計量",                        // 151
    "⑤電気 照明(共用)の表",                                         // 152
    "⑤電気 照明(共用) 転写する器具 1",                              // 153
    "⑤電気 照明(共用) 転写する器具 2",                              // 154
    "⑤電気 動力の表",                                               // 155
    "⑤電気 動力 動力容量計",                                        // 156
    "⑤電気 引込・受変電 電灯負荷 [kw]",                             // 157
    "⑤電気 引込・受変電 電灯負荷 [w/m2]",                           // 158
    "⑤電気 引込・受変電 動力負荷 [kw]",                             // 159
    "⑤電気 引込・受変電 動力負荷 [w/m2]",                           // 160
    "⑤電気 引込・受変電 負荷合計",                                  // 161
    "⑤電気 引込・受変電 受変電設備の有無",                          // 162
    "⑤電気 引込・受変電 受変電設備欄の表示",                        // 163
    "⑤電気 引込・受変電 受変電設備の設置場所",                      // 164
    "⑤電気 引込・受変電 屋外QB～建物間欄の選択可否",                // 165
    "⑤電気 引込・受変電 屋外QB～建物間欄の表示",                    // 166
    "⑤電気 引込・受変電 屋外QB～建物間の長さ",                      // 167
    "⑤電気 引込・受変電 1φTr 1 台目の容量",                         // 168
    "⑤電気 引込・受変電 1φTr 2 台目の容量",                         // 169
    "⑤電気 引込・受変電 1φTr 3 台目の容量",                         // 170
    "⑤電気 引込・受変電 1φTr 4 台目の容量",                         // 171
    "⑤電気 引込・受変電 3φTr 1 台目の容量",                         // 172
    "⑤電気 引込・受変電 3φTr 2 台目の容量",                         // 173
    "⑤電気 引込・受変電 3φTr 3 台目の容量",                         // 174
    "⑤電気 引込・受変電 3φTr 4 台目の容量",                         // 175
    "⑤電気 引込・受変電 1φTr 1 台目の数",                           // 176
    "⑤電気 引込・受変電 1φTr 2 台目の数",                           // 177
    "⑤電気 引込・受変電 1φTr 3 台目の数",                           // 178
    "⑤電気 引込・受変電 1φTr 4 台目の数",                           // 179
    "⑤電気 引込・受変電 3φTr 1 台目の数",                           // 180
    "⑤電気 引込・受変電 3φTr 2 台目の数",                           // 181
    "⑤電気 引込・受変電 3φTr 3 台目の数",                           // 182
    "⑤電気 引込・受変電 3φTr 4 台目の数",                           // 183
    "⑤電気 引込・受変電 自動力率調整 なし",                         // 184
    "⑤電気 引込・受変電 自動力率調整 あり",                         // 185
    "⑤電気 引込・受変電 電力引込み(集合住宅)欄の表示",              // 186
    "⑤電気 引込・受変電 電力引込み(一般)欄の表示",                  // 187
    "⑤電気 引込・受変電 電力引込み(集合住宅)の引込",                // 188
    "⑤電気 引込・受変電 電力引込み(集合住宅)の地中埋設部分の長さ",  // 189
    "⑤電気 引込・受変電 電力引込み(一般)の引込",                    // 190
    "⑤電気 引込・受変電 電力引込み(一般)の地中埋設部分の長さ",      // 191
    "⑤電気 電話･TV共聴 受信方式",                                   // 192
    "⑤電気 電話･TV共聴 ｱﾝﾃﾅ仕様欄の表示",                           // 193
    "⑤電気 電話･TV共聴 ｱﾝﾃﾅ VHF･UHF",                               // 194
    "⑤電気 電話･TV共聴 ｱﾝﾃﾅ ＢＳ",                                  // 195
    "⑤電気 電話･TV共聴 ｱﾝﾃﾅ ＣＳ",                                  // 196
    "⑤電気 電話･TV共聴 VHF･UHF 自立型",                             // 197
    "⑤電気 電話･TV共聴 VHF･UHF 壁付型",                             // 198
    "⑤電気 電話･TV共聴 ＢＳ 自立型",                                // 199
    "⑤電気 電話･TV共聴 ＢＳ 壁付型",                                // 200
    "⑤電気 電話･TV共聴 ＣＳ 自立型",                                // 201
    "⑤電気 電話･TV共聴 ＣＳ 壁付型",                                // 202
    "⑤電気 電話･TV共聴 TEL･TV･ｺﾝｾﾝﾄ･LAN 設備概要欄の表示",          // 203
    "⑤電気 電話･TV共聴 (一般壁付式)欄の表示",                       // 204
    "⑤電気 電話･TV共聴 (OAﾌﾛｱｰ 対応)欄の表示",                      // 205
    "⑤電気 電話･TV共聴 (床付器具 対応)欄の表示",                    // 206
    "⑤電気 電話･TV共聴 床面TELｱｳﾄﾚｯﾄについて",                      // 207
    "⑤電気 電話･TV共聴 (一般壁付式) TEL壁ｱｳﾄﾚｯﾄ数",                 // 208
    "⑤電気 電話･TV共聴 (一般壁付式) TEL壁ｱｳﾄﾚｯﾄの㎡/個",            // 209
    "⑤電気 電話･TV共聴 (一般壁付式) 壁ｺﾝｾﾝﾄ数",                     // 210
    "⑤電気 電話･TV共聴 (一般壁付式) 壁ｺﾝｾﾝﾄの㎡/個",                // 211
    "⑤電気 電話･TV共聴 (床付器具 対応) 器具の仕様",                 // 212
    "⑤電気 電話･TV共聴 (床付器具 対応) TELｱｳﾄﾚｯﾄ数",                // 213
    "⑤電気 電話･TV共聴 (床付器具 対応) TELｱｳﾄﾚｯﾄの㎡/個",           // 214
    "⑤電気 電話･TV共聴 (床付器具 対応) 床ｺﾝｾﾝﾄ数",                  // 215
    "⑤電気 電話･TV共聴 (床付器具 対応) 床ｺﾝｾﾝﾄの㎡/個",             // 216
    "⑤電気 電話･TV共聴 (OAﾌﾛｱｰ 対応) 工事の範囲",                   // 217
    "⑤電気 電話･TV共聴 (OAﾌﾛｱｰ 対応) 器具の仕様",                   // 218
    "⑤電気 電話･TV共聴 (OAﾌﾛｱｰ 対応) TELｱｳﾄﾚｯﾄ数",                  // 219
    "⑤電気 電話･TV共聴 (OAﾌﾛｱｰ 対応) TELｱｳﾄﾚｯﾄの㎡/個",             // 220
    "⑤電気 電話･TV共聴 (OAﾌﾛｱｰ 対応) 床ｺﾝｾﾝﾄ数",                    // 221
    "⑤電気 電話･TV共聴 (OAﾌﾛｱｰ 対応) 床ｺﾝｾﾝﾄの㎡/個",               // 222
    "⑤電気 電話･TV共聴 TVﾕﾆｯﾄ数",                                   // 223
    "⑤電気 電話･TV共聴 TVﾕﾆｯﾄの㎡･室/個",                           // 224
    "⑤電気 ｲﾝﾀｰﾎﾝ ｲﾝﾀｰﾎﾝ方式",                                      // 225
    "⑤電気 ｲﾝﾀｰﾎﾝ ｵｰﾄﾛｯｸ解錠機能",                                  // 226
    "⑤電気 ｲﾝﾀｰﾎﾝ TVﾓﾆﾀｰ",                                          // 227
    "⑤電気 ｲﾝﾀｰﾎﾝ ﾓﾉｸﾛ",                                            // 228
    "⑤電気 ｲﾝﾀｰﾎﾝ ｶﾗｰ",                                             // 229
    "⑤電気 防災 自動火災報知設備欄の表示",                          // 230
    "⑤電気 防災 防災受信盤 種類",                                   // 231
    "⑤電気 防災 総合盤数",                                          // 232
    "⑤電気 防災 主要感知器の種類欄の選択可否",                      // 233
    "⑤電気 防災 主要感知器の種類",                                  // 234
    "⑤電気 防災 感知器の露出型･埋込型",                             // 235
    "⑤電気 防災 非常警報設備欄の表示",                              // 236
    "⑤電気 防災 非常警報設備 操作盤 種類",                          // 237
    "⑤電気 防災 非常警報設備一体型の面数",                          // 238
    "⑤電気 防災 各階 ﾘｽﾄ",                                          // 239
    "⑤電気 避雷針 自立型 避雷針の設置数",                           // 240
    "⑤電気 避雷針 自立型 避雷針の長さ",                             // 241
    "⑤電気 避雷針 自立型 避雷針の支持管材質",                       // 242
    "⑤電気 避雷針 側壁型 避雷針の設置数",                           // 243
    "⑤電気 避雷針 側壁型 避雷針の長さ",                             // 244
    "⑤電気 避雷針 側壁型 避雷針の支持管材質",                       // 245
    "⑤電気 避雷針 棟上げ導体長さ",                                  // 246
    "⑤電気 避雷針 接地板 箇所数",                                   // 247
    "【材料ﾃﾞｰﾀ】 機械データの表",                                  // 248
    "【材料ﾃﾞｰﾀ】 電気データの表",                                  // 249
    "⑥内訳･印刷 給排水衛生 設備の概要書",                           // 250
    "⑥内訳･印刷 空調 設備の概要書",                                 // 251
    "⑥内訳･印刷 電気 設備の概要書",                                 // 252
    "数量表",                                                       // 253
    "③給排水 最後に開いたﾀﾌﾞ",                                      // 254
    "④空調 最後に開いたﾀﾌﾞ",                                        // 255
    "⑤電気 最後に開いたﾀﾌﾞ",                                        // 256
    "⑥内訳･印刷 最後に開いたﾀﾌﾞ",                                   // 257
    "物件ファイルの 予備のﾀﾌﾞ番号 1 (画面に表示されない項目)",      // 258
    "物件ファイルの 予備のﾀﾌﾞ番号 2 (画面に表示されない項目)",      // 259
    "物件ファイルの 予備のﾀﾌﾞ番号 3 (画面に表示されない項目)",      // 260
    "⑥内訳･印刷 概要書の最後に開いたﾀﾌﾞ",                           // 261
    "物件ファイルの 予備のﾀﾌﾞ番号 4 (画面に表示されない項目)",      // 262
    "⑤電気 引込・受変電 6kv SC +SR(6%) 1 台目の容量",               // 263
    "⑤電気 引込・受変電 6kv SC +SR(6%) 2 台目の容量",               // 264
    "⑤電気 引込・受変電 6kv SC +SR(6%) 3 台目の容量",               // 265
    "⑤電気 引込・受変電 6kv SC +SR(6%) 1 台目の数",                 // 266
    "⑤電気 引込・受変電 6kv SC +SR(6%) 2 台目の数",                 // 267
    "⑤電気 引込・受変電 6kv SC +SR(6%) 3 台目の数",                 // 268
    "⑤電気 防災 感知器数 住戸 差動式2種",                           // 269
    "⑤電気 防災 感知器数 住戸 定温式1種",                           // 270
    "⑤電気 防災 感知器数 住戸 定温式特種",                          // 271
    "⑤電気 防災 感知器数 住戸 定温式1種wp",                         // 272
    "⑤電気 防災 感知器数 共用 差動式2種",                           // 273
    "⑤電気 防災 感知器数 定温式1種wp",                              // 274
    "⑤電気 防災 感知器数 煙式2種",                                  // 275
    "⑤電気 防災 感知器数 煙式3種",                                  // 276
    "⑤電気 防災 感知器数 防火戸ﾚﾘｰｽﾞ",                              // 277
    "③給排水 排水 ｽﾛｯﾌﾟｼﾝｸ 立管",                                   // 278
    "⑤電気 電話･TV共聴 (床付器具 対応) LAN MJ数",                   // 279
    "⑤電気 電話･TV共聴 (床付器具 対応) LAN MJの㎡/個",              // 280
    "⑤電気 電話･TV共聴 (OAﾌﾛｱｰ 対応) LAN MJ数",                     // 281
    "⑤電気 電話･TV共聴 (OAﾌﾛｱｰ 対応) LAN MJの㎡/個",                // 282
    "⑤電気 工事項目 LAN 配線設備工事",                              // 283
};

// The item of the building use, CmB_yoto.
constexpr int kUseItem = 2;

// An item as messages name it: 「its caption」.
std::string itemLabel(int item) {
    const char* caption = item >= 1 && item <= kProjectItemCount ? kItemCaptions[item] : "";
    return std::string("「") + caption + "」";
}

// A cell of a stored grid as messages name it: its row as the user counts the grid's lines (the
// caption row not counted) and its column by its caption, or by its place when it has none.
std::string cellLabel(const GridData& g, int col, int row) {
    const int line = g.fixedRows() > 0 ? row : row + 1;
    std::string caption;
    if (col >= 0 && col < g.colCount()) caption = g.column(col).caption;
    std::replace(caption.begin(), caption.end(), ';', ' ');
    const bool blank = caption.find_first_not_of(' ') == std::string::npos;
    if (blank) return "の " + std::to_string(line) + " 行 " + std::to_string(col + 1) + " 列";
    return "の " + std::to_string(line) + " 行目「" + caption + "」欄";
}

// A byte of a text that is the same in UTF-8 and CP932 (CP932 is ASCII below 0x80); a 0 byte ends
// a stored text.
inline bool plainByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b != 0 && b < 0x80;
}

// The length of the leading run of plain bytes.
std::size_t plainPrefix(std::string_view s) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, sizeof w);
        if (((w - ones) & ~w & highs) != 0 || (w & highs) != 0) break;
    }
    while (i < s.size() && plainByte(s[i])) ++i;
    return i;
}

// ---- writer ----------------------------------------------------------------------------------

class Writer {
  public:
    Writer() : out_(std::make_unique_for_overwrite<char[]>(kFirstRoom)), room_(kFirstRoom) {}

    // The bytes written.
    std::string bytes() && { return std::string(out_.get(), size_); }
    int items = 0;
    std::string saveTag;  // kept after the text of item kSaveTagItem (its last 0 byte not in it)

    int version() const { return INT_MAX; }  // the writer writes every item

    // Item 1 is the version of this program, whatever the model's VerNo holds: the writer writes
    // every item, so the file must claim a version that has them all.
    void versionItem(const int&) {
        begin();
        put32(static_cast<std::uint32_t>(programVersionNumber()));
    }
    // The writer refuses every value the reader would refuse, so a saved file always opens again.
    void i32(const char*, const int& v, int lo = INT_MIN, int hi = INT_MAX) {
        begin();
        putInt(v, lo, hi);
    }
    void zero(const char* name, const int&) { i32(name, 0); }
    void boolean(const char*, const bool& v) {
        begin();
        put32(v ? 1u : 0u);
    }
    void f64(const char*, const double& v) {
        begin();
        if (!std::isfinite(v))
            throw ProjectFileError(itemLabel(items) + "の値が数値ではありません。");
        putDouble(v);
    }
    void str(const char*, const std::string& v) {
        begin();
        putStr(v);
        if (items == kSaveTagItem && !saveTag.empty()) putSaveTag();
    }
    // A numeric edit: its text must be an integer.
    void intText(const char*, const std::string& text, int lo = INT_MIN, int hi = INT_MAX) {
        begin();
        auto v = strictInt(text);
        if (!v) throw ProjectFileError(itemLabel(items) + "が整数ではありません。");
        putInt(*v, lo, hi);
    }
    // A label caption: its integer value, 0 when it is not an integer.
    void captionInt(const char*, const std::string& text) {
        begin();
        putInt(strictIntDef(text, 0), INT_MIN, INT_MAX);
    }
    // The total floor area: the edit's text as a number, 0 when it does not convert.
    void floatText(const char*, const std::string& text) {
        begin();
        auto v = strictFloat(text);
        const double d = v ? static_cast<double>(*v) : 0.0;
        if (!std::isfinite(d) || d < 0 || d >= 1e9)
            throw ProjectFileError(itemLabel(items) + "の値 " + text + " が範囲外です。");
        putDouble(d);
    }
    void grid(const char*, const GridData& g, int maxRows) {
        begin();
        if (g.rowCount() > maxRows)
            throw ProjectFileError(itemLabel(items) + "の行数 " + std::to_string(g.rowCount()) +
                                   " が多すぎます (" + std::to_string(maxRows) + " 行まで)。");
        put32(static_cast<std::uint32_t>(g.rowCount()));
        grid_ = &g;
        const int cols = g.colCount();
        for (int r = 1; r < g.rowCount(); ++r) {
            const std::vector<std::string>& cells = g.rowCells(r);  // empty: a row never written
            cellRow_ = r;
            for (int c = 0; c < cols; ++c) {
                cellCol_ = c;
                putStr(cells.empty() ? std::string_view() : std::string_view(cells[c]));
            }
        }
        grid_ = nullptr;
    }
    void table(const std::array<std::array<std::int32_t, SuryoCols>, SuryoRows>& t) {
        begin();
        for (int r = 0; r < SuryoRows; ++r)
            for (int c = 0; c < 21; ++c) put32(static_cast<std::uint32_t>(t[r][c]));
    }

  private:
    void begin() { ++items; }
    void putInt(int v, int lo, int hi) {
        if (v < lo || v > hi)
            throw ProjectFileError(itemLabel(items) + "の値 " + std::to_string(v) +
                                   " が範囲外です (" + std::to_string(lo) + "～" +
                                   std::to_string(hi) + ")。");
        put32(static_cast<std::uint32_t>(v));
    }
    void put32(std::uint32_t v) {
        char* o = room(4);
        for (int i = 0; i < 4; ++i) o[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        size_ += 4;
    }
    void putDouble(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        char* o = room(8);
        for (int i = 0; i < 8; ++i) o[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
        size_ += 8;
    }
    // Room for `n` bytes after those written; they count once `size_` is moved over them.
    char* room(std::size_t n) {
        if (room_ - size_ < n) {
            // Grown without filling: only what is written is read.
            const std::size_t more = std::max(room_ * 2, size_ + n);
            auto grown = std::make_unique_for_overwrite<char[]>(more);
            std::memcpy(grown.get(), out_.get(), size_);
            out_ = std::move(grown);
            room_ = more;
        }
        return out_.get() + size_;
    }
    // A text of the current item, or of the current cell of its grid: its byte count with its 0
    // byte, its bytes up to its first 0 byte, in CP932, and a 0 byte.
    void putStr(std::string_view text) {
        char* const count = room(text.size() + 3);
        char* const first = count + 2;
        // The plain bytes are copied as they are read; a text with others is converted whole.
        char* end = first;
        std::size_t i = 0;
        for (; i < text.size() && plainByte(text[i]); ++i) *end++ = text[i];
        if (i < text.size() && text[i] != '\0') {
            end = writeCp932(text.substr(0, text.find('\0', i)), first);
            if (!end)
                throw ProjectFileError(
                    where() + "に、保存できない文字 (CP932 にない文字) が含まれています。");
        }
        const std::size_t n = static_cast<std::size_t>(end - first) + 1;
        if (n > 65535) throw ProjectFileError(where() + "が長すぎます (65,534 バイトまで)。");
        count[0] = static_cast<char>(n & 0xFF);
        count[1] = static_cast<char>(n >> 8);
        *end = '\0';
        textStart_ = size_ + 2;
        size_ = textStart_ + n;
    }
    // The text just written gets the tag and a second 0 byte after its own 0 byte: the count grows
    // by their length, and a reader, which takes the text up to its first 0 byte, reads the text.
    void putSaveTag() {
        const std::size_t n = size_ - textStart_ + saveTag.size() + 1;
        if (n > 65535)
            throw ProjectFileError(where() + "が長すぎます (" +
                                   std::to_string(65533 - saveTag.size()) + " バイトまで)。");
        char* o = room(saveTag.size() + 1);
        std::memcpy(o, saveTag.data(), saveTag.size());
        o[saveTag.size()] = '\0';
        size_ += saveTag.size() + 1;
        out_[textStart_ - 2] = static_cast<char>(n & 0xFF);
        out_[textStart_ - 1] = static_cast<char>(n >> 8);
    }
    std::string where() const {
        if (!grid_) return itemLabel(items);
        return itemLabel(items) + cellLabel(*grid_, cellCol_, cellRow_);
    }

    const GridData* grid_ = nullptr;  // the grid being written, for messages
    int cellCol_ = -1;
    int cellRow_ = -1;
    std::size_t textStart_ = 0;  // where the bytes of the last text written begin
    static constexpr std::size_t kFirstRoom = 1 << 16;
    std::unique_ptr<char[]> out_;  // the bytes written, then room for more
    std::size_t room_;             // the bytes out_ holds
    std::size_t size_ = 0;         // the bytes written
};

}  // namespace

// ---- reader ----------------------------------------------------------------------------------

// The items of a file in file order, by kind; what the applier takes in the same order.
struct ProjectFileImage::Items {
    struct Grid {
        int rows = 1;  // the stored row count (row 0 counted)
        int cols = 0;
        std::vector<std::string> cells;  // rows 1..rows-1, `cols` each
    };
    std::vector<std::int32_t> ints;  // Int and Bool items
    std::vector<double> reals;
    std::vector<std::string> texts;  // Str items and the texts of numeric edits and captions
    std::vector<Grid> grids;
    std::array<std::array<std::int32_t, SuryoCols>, SuryoRows> table{};
    // The bytes of the save's tag: what the text of item kSaveTagItem holds after its first 0 byte.
    std::string tag;
};

namespace {

// Reads a file into an image. It walks the item list over a project only for the column counts of
// its grids (the file does not store them); nothing of that project changes.
class Reader {
  public:
    Reader(std::string_view data, ProjectFileImage::Items& items) : data_(data), out_(items) {}

    int items = 0;
    int fileVersion = 0;
    // Read every item whatever the version says, and take any building use: how a file refused
    // for its version or its use is read to tell whether that item is the one that is wrong.
    bool allItems = false;
    bool anyUse = false;

    int version() const { return allItems ? INT_MAX : fileVersion; }
    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ == data_.size(); }

    void versionItem(const int&) {
        begin();
        fileVersion = static_cast<int>(get32());
    }
    void i32(const char*, const int&, int lo = INT_MIN, int hi = INT_MAX) {
        if (anyUse && items + 1 == kUseItem) lo = INT_MIN, hi = INT_MAX;
        out_.ints.push_back(readInt(lo, hi));
    }
    void zero(const char* name, const int& v) { i32(name, v); }
    void boolean(const char*, const bool&) {
        begin();
        const int x = static_cast<int>(get32());
        if (x != 0 && x != 1) range(x);
        out_.ints.push_back(x);
    }
    void f64(const char*, const double&) { out_.reals.push_back(readDouble()); }
    void str(const char*, const std::string&) {
        begin();
        out_.texts.push_back(getStr());
        if (items == kSaveTagItem) out_.tag = afterFirstZero(lastText_);
    }
    void intText(const char*, const std::string&, int lo = INT_MIN, int hi = INT_MAX) {
        out_.texts.push_back(std::to_string(readInt(lo, hi)));
    }
    void captionInt(const char*, const std::string&) {
        out_.texts.push_back(std::to_string(readInt(INT_MIN, INT_MAX)));
    }
    void floatText(const char*, const std::string&) {
        const double v = readDouble();
        if (v < 0 || v >= 1e9) fail("の値 " + formatGeneral(v) + " が範囲外です。");
        out_.texts.push_back(formatGeneral(v));
    }
    void grid(const char*, const GridData& shape, int maxRows) {
        begin();
        const int rows = static_cast<int>(get32());
        if (rows < 1 || rows > maxRows) fail("の行数 " + std::to_string(rows) + " が不正です。");
        const int cols = shape.colCount();
        // Every cell takes at least 3 bytes: refuse a count the rest of the file cannot hold.
        const std::size_t minBytes =
            static_cast<std::size_t>(rows - 1) * static_cast<std::size_t>(cols) * 3;
        if (minBytes > data_.size() - pos_)
            fail("の行数 " + std::to_string(rows) + " がファイルの大きさを超えています。");
        ProjectFileImage::Items::Grid& g = out_.grids.emplace_back();
        g.rows = rows;
        g.cols = cols;
        g.cells.reserve(static_cast<std::size_t>(rows - 1) * static_cast<std::size_t>(cols));
        grid_ = &shape;
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                cellCol_ = c;
                cellRow_ = r;
                putStr(g.cells);
            }
        cellCol_ = -1;
        grid_ = nullptr;
    }
    void table(const std::array<std::array<std::int32_t, SuryoCols>, SuryoRows>&) {
        begin();
        need(static_cast<std::size_t>(SuryoRows) * 21 * 4);
        for (int r = 0; r < SuryoRows; ++r)
            for (int c = 0; c < 21; ++c) out_.table[r][c] = static_cast<std::int32_t>(get32());
    }

    [[noreturn]] void fail(const std::string& what) const {
        const std::string cell =
            cellCol_ < 0 || !grid_ ? std::string() : cellLabel(*grid_, cellCol_, cellRow_);
        throw ProjectFileError(itemLabel(items) + cell + what);
    }

  private:
    void begin() {
        ++items;
        cellCol_ = -1;
    }
    int readInt(int lo, int hi) {
        begin();
        const int x = static_cast<int>(get32());
        if (x < lo || x > hi) range(x);
        return x;
    }
    double readDouble() {
        begin();
        const double d = getDouble();
        if (!std::isfinite(d)) fail("の値が数値ではありません。");
        return d;
    }
    [[noreturn]] void range(int x) const { fail("の値 " + std::to_string(x) + " が範囲外です。"); }
    void need(std::size_t n) const {
        if (data_.size() - pos_ < n) fail("の途中でファイルが終わっています。");
    }
    std::uint32_t get32() {
        need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(
                     static_cast<unsigned char>(data_[pos_ + static_cast<std::size_t>(i)]))
                 << (8 * i);
        pos_ += 4;
        return v;
    }
    double getDouble() {
        need(8);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(
                        static_cast<unsigned char>(data_[pos_ + static_cast<std::size_t>(i)]))
                    << (8 * i);
        pos_ += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::string getStr() {
        std::string text;
        readStr([&](std::string_view plain) { text = plain; },
                [&](std::string&& converted) { text = std::move(converted); });
        return text;
    }
    // The next text, put at the end of `out` as it is read.
    void putStr(std::vector<std::string>& out) {
        readStr([&](std::string_view plain) { out.emplace_back(plain); },
                [&](std::string&& converted) { out.push_back(std::move(converted)); });
    }
    // The next text: `plain` given a text of plain bytes as it stands in the file, `converted` one
    // converted from CP932.
    template <class Plain, class Converted>
    void readStr(Plain&& plain, Converted&& converted) {
        need(2);
        const std::size_t n =
            static_cast<unsigned char>(data_[pos_]) |
            (static_cast<std::size_t>(static_cast<unsigned char>(data_[pos_ + 1])) << 8);
        pos_ += 2;
        if (n == 0) fail("の文字数 0 が不正です。");
        need(n);
        std::string_view bytes = data_.substr(pos_, n);
        pos_ += n;
        lastText_ = bytes;
        const std::size_t plainBytes = plainPrefix(bytes);
        if (plainBytes == n || bytes[plainBytes] == '\0') return plain(bytes.substr(0, plainBytes));
        auto utf8 = fromCp932(bytes.substr(0, bytes.find('\0', plainBytes)));
        if (!utf8) fail("の文字が正しくありません (CP932 の文字ではありません)。");
        converted(std::move(*utf8));
    }

    static std::string afterFirstZero(std::string_view text) {
        const std::size_t zero = text.find('\0');
        return zero == std::string_view::npos ? std::string() : std::string(text.substr(zero + 1));
    }

    std::string_view data_;
    ProjectFileImage::Items& out_;
    std::string_view lastText_;  // the bytes of the last text read, with its 0 byte
    std::size_t pos_ = 0;
    const GridData* grid_ = nullptr;  // the grid being read (its shape), for messages
    int cellCol_ = -1;                // the grid cell being read, for messages
    int cellRow_ = -1;
};

// Assigns the items of an image to a project in file order, moving the texts out of the image.
class Applier {
  public:
    Applier(ProjectFileImage::Items& items, int fileVersion)
        : in_(items), fileVersion_(fileVersion) {}
    // Where the flags that follow from other values are kept as the file holds them, or nowhere.
    std::array<bool, 9>* looksRead = nullptr;

    int version() const { return fileVersion_; }
    void versionItem(const int&) {}
    void i32(const char*, int& v, int = INT_MIN, int = INT_MAX) { v = in_.ints.at(ints_++); }
    void zero(const char*, int& v) { v = in_.ints.at(ints_++); }
    void boolean(const char*, bool& v) { v = in_.ints.at(ints_++) == 1; }
    void f64(const char*, double& v) { v = in_.reals.at(reals_++); }
    void str(const char*, std::string& v) { v = std::move(in_.texts.at(texts_++)); }
    void intText(const char* name, std::string& v, int = INT_MIN, int = INT_MAX) { str(name, v); }
    void captionInt(const char* name, std::string& v) { str(name, v); }
    void floatText(const char* name, std::string& v) { str(name, v); }
    // As the file is read: the rows from row 2 on are dropped, then rows 1..R-1 take the stored
    // cells in the grid's own columns (every project's grids have the same column counts).
    void grid(const char*, GridData& g, int) {
        ProjectFileImage::Items::Grid& src = in_.grids.at(grids_++);
        const int cols = std::min(g.colCount(), src.cols);
        if (g.rowCount() > 2 && g.fixedRows() < 2 && cols == g.colCount()) {
            // The same without dropping rows that are written over whole: the rows from R on go,
            // rows 2..R-1 stay to be written over.
            g.cutRowsAt(src.rows);
        } else {
            g.setRowCount(2);
        }
        if (src.rows > 1)
            g.setRows(1, src.cells, static_cast<std::size_t>(src.cols),
                      static_cast<std::size_t>(cols));
        g.setRowCount(src.rows);
    }
    void table(std::array<std::array<std::int32_t, SuryoCols>, SuryoRows>& t) {
        for (int r = 0; r < SuryoRows; ++r)
            for (int c = 0; c < 21; ++c) t[r][c] = in_.table[r][c];
    }

  private:
    ProjectFileImage::Items& in_;
    int fileVersion_;
    std::size_t ints_ = 0, reals_ = 0, texts_ = 0, grids_ = 0;
};

}  // namespace

namespace {

// Names every item and renders its value as text, for comparisons of whole projects.
class Lister {
  public:
    std::vector<ProjectItemText> items;
    std::vector<bool> single;  // an item of one value (not a row of a grid or of the table)

    int version() const { return INT_MAX; }  // every item, as the writer
    void versionItem(const int&) {}
    void i32(const char* name, const int& v, int = INT_MIN, int = INT_MAX) {
        put(name, std::to_string(v));
    }
    void zero(const char* name, const int& v) { i32(name, v); }
    void boolean(const char* name, const bool& v) { put(name, v ? "1" : "0"); }
    void f64(const char* name, const double& v) { put(name, formatGeneral(v)); }
    void str(const char* name, const std::string& v) { put(name, v); }
    void intText(const char* name, const std::string& v, int = INT_MIN, int = INT_MAX) {
        put(name, v);
    }
    void captionInt(const char* name, const std::string& v) { put(name, v); }
    void floatText(const char* name, const std::string& v) { put(name, v); }
    void grid(const char* name, const GridData& g, int) {
        for (int r = 1; r < g.rowCount(); ++r) {
            ProjectItemText& row = add(std::string(name) + "[" + std::to_string(r) + "]", false);
            for (int c = 0; c < g.colCount(); ++c) row.values.push_back(g.cell(c, r));
        }
    }
    void table(const std::array<std::array<std::int32_t, SuryoCols>, SuryoRows>& t) {
        for (int r = 0; r < SuryoRows; ++r) {
            ProjectItemText& row = add("SuryoTbl[" + std::to_string(r) + "]", false);
            for (int c = 0; c < 21; ++c) row.values.push_back(std::to_string(t[r][c]));
        }
    }

    // An item that occurs more than once ("TKyuhai.KiguSu", 6 times) is named with its occurrence.
    void numberRepeats() {
        std::map<std::string, int> count, seen;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (single[i]) ++count[items[i].name];
        for (std::size_t i = 0; i < items.size(); ++i)
            if (single[i] && count[items[i].name] > 1)
                items[i].name += "[" + std::to_string(++seen[items[i].name]) + "]";
    }

  private:
    ProjectItemText& add(std::string name, bool one) {
        single.push_back(one);
        return items.emplace_back(ProjectItemText{std::move(name), {}});
    }
    void put(const char* name, std::string value) {
        add(name, true).values.push_back(std::move(value));
    }
};

}  // namespace

ProjectFileImage::ProjectFileImage() : items_(std::make_unique<Items>()) {}
ProjectFileImage::~ProjectFileImage() = default;
ProjectFileImage::ProjectFileImage(ProjectFileImage&&) noexcept = default;
ProjectFileImage& ProjectFileImage::operator=(ProjectFileImage&&) noexcept = default;

namespace {

// Whether `bytes` read as a project file of every item (`allItems`, whatever its version says),
// taking any building use (`anyUse`), give each item in turn and end with the last.
bool readsWhole(std::string_view bytes, const Project& shape, bool allItems, bool anyUse) {
    ProjectFileImage::Items items;
    Reader r(bytes, items);
    r.allItems = allItems;
    r.anyUse = anyUse;
    try {
        projectItems(r, shape);
    } catch (const ProjectFileError&) {
        return false;
    }
    return r.atEnd();
}

// The first two items of a project file are the writing program's version and the building use, 0
// or 1: a file whose second item is anything else is no project file, unless every other item
// reads as a project file's (its building use is then named). The kinds of file a user may take
// for one (a breakdown or master table, a workbook) are named.
void checkIsProjectFile(std::string_view bytes, const Project& shape) {
    if (bytes.empty()) throw ProjectFileError("ファイルが空です。");
    if (bytes.size() < 8) return;  // cut short: the reader says where
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (byte(5) == 0 && byte(6) == 0 && byte(7) == 0 && byte(4) <= 1) return;
    if (bytes.substr(0, 16) == std::string_view("SQLite format 3\0", 16))
        throw ProjectFileError(
            "このファイルは物件ファイルではありません (内訳データや材料データのファイルです)。");
    if (bytes.substr(0, 4) == "PK\x03\x04")
        throw ProjectFileError(
            "このファイルは物件ファイルではありません "
            "(表計算のブックなど、ZIP 形式のファイルです)。");
    if (readsWhole(bytes, shape, false, true) || readsWhole(bytes, shape, true, true)) {
        std::int32_t use = 0;
        for (int i = 0; i < 4; ++i) use |= static_cast<std::int32_t>(byte(4 + i) << (8 * i));
        throw ProjectFileError(itemLabel(kUseItem) + "の値 " + std::to_string(use) +
                               " が範囲外です。");
    }
    throw ProjectFileError("このファイルは物件ファイルではありません。");
}

}  // namespace

namespace {

// The saved state as its piece of the tag: "stages=1111;floor_table_made=1;breakdowns_current=10".
// A reader takes the entries it knows, in any order, and passes over others.
constexpr const char* kStagesKey = "stages";
constexpr const char* kFloorTableKey = "floor_table_made";
constexpr const char* kBreakdownsKey = "breakdowns_current";
// The values of steps ③ to ⑤ as a file held them, the setting due: "1". Read from the previous
// build's saves; this build keeps whose those values are in the proposals (kProposalsKey) and
// writes it only for a state that holds it (SavedState::settingsFromFile).
constexpr const char* kSettingsFromFileKey = "settings_from_file";
// The receiving choices as ⑤ was left, written only when set: the cubicle, the way in, the buried
// length, then the 22 values of the line-up (ReceivingChoices), separated by commas.
constexpr const char* kReceivingLeftKey = "receiving_left";
// What they stand for, written with them: ⑤ left, the automatic setting or an open.
constexpr const char* kReceivingLeftByKey = "receiving_left_by";
constexpr std::pair<ReceivingLeftBy, std::string_view> kReceivingLeftByTexts[] = {
    {ReceivingLeftBy::Step5, "step5"},
    {ReceivingLeftBy::Setting, "setting"},
    {ReceivingLeftBy::Open, "open"}};
// The rows of the floor table kept beyond the count of storeys, written only when there are any:
// the rows separated by commas, a row's cells by full stops, each cell as the lower-case hex digits
// of its bytes (so that no text of a cell can end an entry or the tag).
constexpr const char* kFloorRowsBeyondKey = "floor_rows_beyond";
// Which values step ①'s rules derive held a value the user typed: four flags, which the build
// before the rules' proposals always wrote. A save of this build keeps the proposals instead
// (savedStateOf sets no flags), and so writes none.
constexpr const char* kOutlineTypedKey = "outline_typed";
// The values of step ① the user typed that a rule replaced, written only when there are any: the
// records separated by commas, each as whole numbers separated by full stops: its cause (the
// field's number in OutlineField), from what and to what, then each part's field, from and to.
constexpr const char* kOutlineReplacedKey = "outline_replaced";
// The slots of ⑤'s line-up the user chose, as an earlier build wrote them (read; written only for a
// state that holds them, which no save of this build makes): the slots separated by
// commas, each as six whole numbers separated by full stops (SlotByHand: the indices of its size
// and count, the user's size and count, the rules' size and count then).
constexpr const char* kLineUpByHandKey = "line_up_by_hand";
// The digest of the values of steps ③ to ⑤ as the automatic setting made them (32 lower-case hex
// digits), and whether they hold values the user kept over the setting ("1"; an earlier build stood
// for such values with a setting_made of 32 zeros, a digest no values give). Read from the previous
// build's saves, written only for a state that holds them, as settings_from_file.
constexpr const char* kSettingMadeKey = "setting_made";
constexpr const char* kSettingKeptKey = "setting_kept";
// The feeder list as the rules made it, written where the list kept differs from it: its rows,
// then for each cell where it differs, a comma and the row, column and the cell's text as the
// lower-case hex digits of its bytes, separated by full stops.
constexpr const char* kFeedersMadeKey = "feeders_made";
// The power list's pump rows (1 and 4) as the rules last wrote them, as an earlier build wrote them
// (read; written only for a state that holds them, which no save of this build makes):
// the two rows separated by a comma, each its unit power and units as the hex digits of their
// bytes separated by a full stop, or "-" when it is not known.
constexpr const char* kPowerRowsMadeKey = "power_rows_made";
// Whose each value is (Project::proposals): the rules' last proposal for each value, written when
// there is one: the entries separated by commas, each its key and the proposal as the lower-case
// hex digits of their bytes, separated by a full stop.
constexpr const char* kProposalsKey = "proposals";

std::string hexText(std::string_view text) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::optional<std::string> textOfHex(std::string_view hex) {
    const auto nibble = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string s;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        s += static_cast<char>(hi * 16 + lo);
    }
    return s;
}

// The pieces of `text` between the separators `sep`.
std::vector<std::string_view> piecesOf(std::string_view text, char sep) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t end = std::min(text.find(sep), text.size());
        pieces.push_back(text.substr(0, end));
        if (end == text.size()) return pieces;
        text.remove_prefix(end + 1);
    }
}

// A whole number of 0 to `most` written as digits alone.
std::optional<int> countOf(std::string_view text, int most) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto n = strictInt(text);
    if (!n || *n < 0 || *n > most) return std::nullopt;
    return static_cast<int>(*n);
}

std::string powerRowsMadeText(
    const std::array<std::optional<std::array<std::string, 2>>, 2>& rows) {
    std::string s;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) s += ',';
        s += rows[i] ? hexText((*rows[i])[0]) + "." + hexText((*rows[i])[1]) : std::string("-");
    }
    return s;
}

std::optional<std::array<std::optional<std::array<std::string, 2>>, 2>> powerRowsMadeOfText(
    std::string_view text) {
    const std::vector<std::string_view> pieces = piecesOf(text, ',');
    if (pieces.size() != 2) return std::nullopt;
    std::array<std::optional<std::array<std::string, 2>>, 2> rows;
    for (std::size_t i = 0; i < 2; ++i) {
        if (pieces[i] == "-") continue;
        const std::vector<std::string_view> v = piecesOf(pieces[i], '.');
        if (v.size() != 2) return std::nullopt;
        auto kw = textOfHex(v[0]);
        auto units = textOfHex(v[1]);
        if (!kw || !units) return std::nullopt;
        rows[i] = std::array<std::string, 2>{std::move(*kw), std::move(*units)};
    }
    return rows;
}

std::string lineUpByHandText(const std::vector<SlotByHand>& slots) {
    std::string s;
    for (const SlotByHand& h : slots) {
        if (!s.empty()) s += ',';
        s += std::to_string(h.size) + "." + std::to_string(h.units) + "." +
             std::to_string(h.sizeChosen) + "." + std::to_string(h.unitsChosen) + "." +
             std::to_string(h.sizePicked) + "." + std::to_string(h.unitsPicked);
    }
    return s;
}

// Nothing unless each slot is a size and its count of one row of the line-up, with values its
// fields take.
std::optional<std::vector<SlotByHand>> lineUpByHandOfText(std::string_view text) {
    // Each row of the line-up: the index of its first size, its slots, its largest size.
    struct Row {
        int first, count, last;
    };
    const Row rows[3] = {{0, 4, kTr1SizeLast}, {8, 4, kTr3SizeLast}, {16, 3, kSCSizeLast}};
    std::vector<SlotByHand> slots;
    for (const std::string_view piece : piecesOf(text, ',')) {
        const std::vector<std::string_view> v = piecesOf(piece, '.');
        if (v.size() != 6) return std::nullopt;
        int n[6];
        for (std::size_t i = 0; i < 6; ++i) {
            const auto x =
                countOf(v[i], static_cast<int>(std::max<std::int64_t>(kLineUpUnits, 21)));
            if (!x) return std::nullopt;
            n[i] = *x;
        }
        const Row* row = nullptr;
        for (const Row& r : rows)
            if (n[0] >= r.first && n[0] < r.first + r.count) row = &r;
        if (!row || n[1] != n[0] + row->count || n[2] > row->last || n[4] > row->last ||
            n[3] > kLineUpUnits || n[5] > kLineUpUnits)
            return std::nullopt;
        slots.push_back({n[0], n[1], n[2], n[3], n[4], n[5]});
    }
    return slots;
}

std::string outlineReplacedText(const std::vector<OutlineReplacement>& records) {
    std::string s;
    const auto number = [](OutlineField f) { return std::to_string(static_cast<int>(f)); };
    for (const OutlineReplacement& r : records) {
        if (!s.empty()) s += ',';
        s += number(r.cause) + "." + std::to_string(r.causeFrom) + "." + std::to_string(r.causeTo);
        for (const OutlineReplacement::Part& part : r.parts)
            s += "." + number(part.field) + "." + std::to_string(part.from) + "." +
                 std::to_string(part.to);
    }
    return s;
}

// Nothing unless each record is one a change of step ① makes (outlineReplacementValid).
std::optional<std::vector<OutlineReplacement>> outlineReplacedOfText(std::string_view text) {
    constexpr int kLastField = static_cast<int>(OutlineField::Et_PKsu);
    std::vector<OutlineReplacement> records;
    for (const std::string_view piece : piecesOf(text, ',')) {
        const std::vector<std::string_view> v = piecesOf(piece, '.');
        if (v.size() < 6 || v.size() % 3 != 0) return std::nullopt;
        std::vector<int> n;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Every value a field takes has fewer than 9 figures.
            const auto x = countOf(v[i], i % 3 == 0 ? kLastField : 999'999'999);
            if (!x) return std::nullopt;
            n.push_back(*x);
        }
        OutlineReplacement r{static_cast<OutlineField>(n[0]), n[1], n[2], {}};
        for (std::size_t i = 3; i < n.size(); i += 3)
            r.parts.push_back({static_cast<OutlineField>(n[i]), n[i + 1], n[i + 2]});
        if (!outlineReplacementValid(r)) return std::nullopt;
        records.push_back(std::move(r));
    }
    return records;
}

std::string feedersMadeText(const SavedState::FeedersMadeRecord& f) {
    std::string s = std::to_string(f.rows);
    for (const auto& c : f.cells)
        s += "," + std::to_string(c.row) + "." + std::to_string(c.col) + "." + hexText(c.text);
    return s;
}

std::optional<SavedState::FeedersMadeRecord> feedersMadeOfText(std::string_view text) {
    const std::vector<std::string_view> pieces = piecesOf(text, ',');
    SavedState::FeedersMadeRecord f;
    const auto rows = countOf(pieces[0], kMaxStoredGridRows);
    if (!rows) return std::nullopt;
    f.rows = *rows;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::vector<std::string_view> v = piecesOf(pieces[i], '.');
        if (v.size() != 3) return std::nullopt;
        const auto row = countOf(v[0], kMaxStoredGridRows);
        const auto col = countOf(v[1], G55_Keito);
        auto cell = textOfHex(v[2]);
        if (!row || !col || !cell || *row < 1) return std::nullopt;
        f.cells.push_back({*row, *col, std::move(*cell)});
    }
    return f;
}

// The edition of the rules the values the file holds were derived by (kRulesEdition), always
// written, in decimal.
constexpr const char* kRulesKey = "rules";
// What the automatic setting was made from: its record, 32 lower-case hex digits, written only
// when there is one.
constexpr const char* kSettingMadeFromKey = "setting_made_from";
constexpr std::size_t kSettingRecordDigits = 32;

bool isSettingRecord(std::string_view s) {
    return s.size() == kSettingRecordDigits && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string floorRowsText(const std::vector<std::vector<std::string>>& rows) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) s += ',';
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0) s += '.';
            for (const char ch : rows[r][c]) {
                const auto b = static_cast<unsigned char>(ch);
                s += digits[b >> 4];
                s += digits[b & 15];
            }
        }
    }
    return s;
}

// Nothing unless the text is rows of cells as floorRowsText writes them.
std::optional<std::vector<std::vector<std::string>>> floorRowsOfText(std::string_view text) {
    const auto nibble = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        return -1;
    };
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == ',') {
            rows.emplace_back(1);
        } else if (ch == '.') {
            rows.back().emplace_back();
        } else {
            const int hi = nibble(ch);
            const int lo = i + 1 < text.size() ? nibble(text[i + 1]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            rows.back().back() += static_cast<char>(hi * 16 + lo);
            ++i;
        }
    }
    if (text.empty()) return std::nullopt;
    return rows;
}

std::string receivingText(const ReceivingChoices& r) {
    std::string s =
        std::to_string(r.qbUmu) + "," + std::to_string(r.hikiHou) + "," + std::to_string(r.maiLen);
    for (const int v : r.lineUp) s += "," + std::to_string(v);
    return s;
}

// Nothing unless the text is 25 whole numbers, each one its field of step ⑤ takes (the way in as
// either use's list offers it).
std::optional<ReceivingChoices> receivingOfText(std::string_view text) {
    std::vector<std::int32_t> v;
    for (;;) {
        const std::size_t end = std::min(text.find(','), text.size());
        const std::string_view piece = text.substr(0, end);
        const auto n = piece.starts_with('+') ? std::nullopt : strictInt(piece);
        if (!n || v.size() == 25) return std::nullopt;
        v.push_back(*n);
        if (end == text.size()) break;
        text.remove_prefix(end + 1);
    }
    if (v.size() != 25) return std::nullopt;
    const auto in = [](std::int64_t x, std::int64_t most) { return x >= 0 && x <= most; };
    const std::int64_t units = kLineUpUnits;
    // The line-up: 1φ sizes and units, 3φ sizes and units (4 each), capacitor sizes and units (3).
    const std::int64_t lineUpMost[22] = {
        kTr1SizeLast, kTr1SizeLast, kTr1SizeLast, kTr1SizeLast, units, units, units, units,
        kTr3SizeLast, kTr3SizeLast, kTr3SizeLast, kTr3SizeLast, units, units, units, units,
        kSCSizeLast,  kSCSizeLast,  kSCSizeLast,  units,        units, units};
    if (!in(v[0], 1) || !in(v[1], 3) || !in(v[2], denkiValueLimit(DenkiValue::MaiLen).most))
        return std::nullopt;
    ReceivingChoices r{v[0], v[1], v[2], {}};
    for (std::size_t i = 0; i < r.lineUp.size(); ++i) {
        if (!in(v[i + 3], lineUpMost[i])) return std::nullopt;
        r.lineUp[i] = v[i + 3];
    }
    return r;
}

std::string bits(std::initializer_list<bool> flags) {
    std::string s;
    for (bool f : flags) s += f ? '1' : '0';
    return s;
}

std::string receivingLeftByText(const SavedState& st) {
    // Written with the choices kept, and for choices as ⑤ was left also without them.
    if (!st.receivingLeft && st.receivingLeftBy != ReceivingLeftBy::Step5) return {};
    for (const auto& [by, text] : kReceivingLeftByTexts)
        if (by == st.receivingLeftBy)
            return std::string(";") + kReceivingLeftByKey + "=" + std::string(text);
    return {};
}

std::string proposalsText(const Proposals& proposals) {
    std::string s;
    for (const auto& [key, value] : proposals.all()) {
        if (!s.empty()) s += ',';
        s += hexText(key) + "." + hexText(value);
    }
    return s;
}

std::optional<Proposals> proposalsOfText(std::string_view text) {
    if (text.empty()) return std::nullopt;  // written only with an entry
    Proposals proposals;
    for (const std::string_view entry : piecesOf(text, ',')) {
        const std::vector<std::string_view> parts = piecesOf(entry, '.');
        if (parts.size() != 2 || parts[0].empty()) return std::nullopt;
        std::optional<std::string> key = textOfHex(parts[0]);
        std::optional<std::string> value = textOfHex(parts[1]);
        if (!key || !value || proposals.proposalFor(*key)) return std::nullopt;
        proposals.propose(*key, std::move(*value));
    }
    return proposals;
}

std::string savedStateText(const SavedState& st) {
    const auto& g = st.stages;
    const auto& b = st.breakdownsCurrent;
    return std::string(kStagesKey) + "=" + bits({g[0], g[1], g[2], g[3]}) + ";" + kFloorTableKey +
           "=" + bits({st.floorTableMade}) + ";" + kBreakdownsKey + "=" + bits({b[0], b[1]}) +
           (st.settingsFromFile ? std::string(";") + kSettingsFromFileKey + "=1" : std::string()) +
           (st.receivingLeft
                ? std::string(";") + kReceivingLeftKey + "=" + receivingText(*st.receivingLeft)
                : std::string()) +
           receivingLeftByText(st) +
           (st.outlineTyped ? std::string(";") + kOutlineTypedKey + "=" +
                                  bits({(*st.outlineTyped)[0], (*st.outlineTyped)[1],
                                        (*st.outlineTyped)[2], (*st.outlineTyped)[3]})
                            : std::string()) +
           (st.outlineReplaced.empty() ? std::string()
                                       : std::string(";") + kOutlineReplacedKey + "=" +
                                             outlineReplacedText(st.outlineReplaced)) +
           (st.floorRowsBeyond.empty() ? std::string()
                                       : std::string(";") + kFloorRowsBeyondKey + "=" +
                                             floorRowsText(st.floorRowsBeyond)) +
           (st.lineUpByHand.empty()
                ? std::string()
                : std::string(";") + kLineUpByHandKey + "=" + lineUpByHandText(st.lineUpByHand)) +
           (st.settingMade ? std::string(";") + kSettingMadeKey + "=" + *st.settingMade
                           : std::string()) +
           (st.settingKept ? std::string(";") + kSettingKeptKey + "=1" : std::string()) +
           (st.feedersMade
                ? std::string(";") + kFeedersMadeKey + "=" + feedersMadeText(*st.feedersMade)
                : std::string()) +
           (st.powerRowsMade[0] || st.powerRowsMade[1]
                ? std::string(";") + kPowerRowsMadeKey + "=" + powerRowsMadeText(st.powerRowsMade)
                : std::string()) +
           (st.rulesEdition ? std::string(";") + kRulesKey + "=" + std::to_string(*st.rulesEdition)
                            : std::string()) +
           (st.settingMadeFrom ? std::string(";") + kSettingMadeFromKey + "=" + *st.settingMadeFrom
                               : std::string()) +
           (st.proposals && !st.proposals->empty()
                ? std::string(";") + kProposalsKey + "=" + proposalsText(*st.proposals)
                : std::string());
}

// Nothing when the text is not a state this program wrote: an entry it knows missing or with
// another value.
std::optional<SavedState> savedStateOfText(std::string_view text) {
    SavedState st;
    bool seen[3] = {false, false, false};
    const auto take = [](std::string_view value, bool* out, std::size_t n) {
        if (value.size() != n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (value[i] != '0' && value[i] != '1') return false;
            out[i] = value[i] == '1';
        }
        return true;
    };
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view entry = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t eq = entry.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view key = entry.substr(0, eq);
        const std::string_view value = entry.substr(eq + 1);
        bool ok = true;
        if (key == kStagesKey) {
            ok = take(value, st.stages.data(), st.stages.size());
            seen[0] = true;
        } else if (key == kFloorTableKey) {
            ok = take(value, &st.floorTableMade, 1);
            seen[1] = true;
        } else if (key == kBreakdownsKey) {
            ok = take(value, st.breakdownsCurrent.data(), st.breakdownsCurrent.size());
            seen[2] = true;
        } else if (key == kSettingsFromFileKey) {
            ok = take(value, &st.settingsFromFile, 1);
        } else if (key == kReceivingLeftKey) {
            st.receivingLeft = receivingOfText(value);
            ok = st.receivingLeft.has_value();
        } else if (key == kReceivingLeftByKey) {
            ok = false;
            for (const auto& [by, text] : kReceivingLeftByTexts)
                if (value == text) {
                    st.receivingLeftBy = by;
                    ok = true;
                }
        } else if (key == kOutlineTypedKey) {
            std::array<bool, 4> typed{};
            ok = take(value, typed.data(), typed.size());
            st.outlineTyped = typed;
        } else if (key == kOutlineReplacedKey) {
            auto records = outlineReplacedOfText(value);
            ok = records.has_value() && !records->empty();
            if (ok) st.outlineReplaced = std::move(*records);
        } else if (key == kRulesKey) {
            ok = !value.empty() && value.size() <= 9 && value[0] != '0' &&
                 std::all_of(value.begin(), value.end(),
                             [](char c) { return c >= '0' && c <= '9'; });
            if (ok) st.rulesEdition = std::stoi(std::string(value));
        } else if (key == kSettingMadeFromKey) {
            ok = isSettingRecord(value);
            if (ok) st.settingMadeFrom = std::string(value);
        } else if (key == kFloorRowsBeyondKey) {
            auto rows = floorRowsOfText(value);
            ok = rows.has_value();
            if (ok) st.floorRowsBeyond = std::move(*rows);
        } else if (key == kLineUpByHandKey) {
            auto slots = lineUpByHandOfText(value);
            ok = slots.has_value();
            if (ok) st.lineUpByHand = std::move(*slots);
        } else if (key == kSettingMadeKey) {
            ok = value.size() == 32 && std::all_of(value.begin(), value.end(), [](char c) {
                     return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                 });
            if (ok && value == std::string(32, '0'))
                st.settingKept = true;
            else if (ok)
                st.settingMade = std::string(value);
        } else if (key == kSettingKeptKey) {
            ok = value == "1";
            st.settingKept = st.settingKept || ok;
        } else if (key == kFeedersMadeKey) {
            st.feedersMade = feedersMadeOfText(value);
            ok = st.feedersMade.has_value();
        } else if (key == kProposalsKey) {
            st.proposals = proposalsOfText(value);
            ok = st.proposals.has_value();
        } else if (key == kPowerRowsMadeKey) {
            auto rows = powerRowsMadeOfText(value);
            ok = rows.has_value();
            if (ok) st.powerRowsMade = std::move(*rows);
        }
        if (!ok) return std::nullopt;
    }
    if (!seen[0] || !seen[1] || !seen[2]) return std::nullopt;
    return st;
}

bool isSaveId(std::string_view s) {
    return s.size() == kSaveIdDigits && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// What a save's tag says: exactly what a save of this program writes (the id and the state, each
// ended by a 0 byte), of an earlier build (the id alone) or of none (nothing, as the first builds
// and other programs write the text). Anything else is damage: the state is not known.
struct SaveTag {
    std::optional<SavedState> state;
    bool damaged = false;
};
SaveTag readSaveTag(std::string_view tag) {
    if (tag.empty()) return {};
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < tag.size();) {
        const std::size_t end = tag.find('\0', at);
        if (end == std::string_view::npos) return {std::nullopt, true};  // not ended
        pieces.push_back(tag.substr(at, end - at));
        at = end + 1;
    }
    if (!isSaveId(pieces[0]) || pieces.size() > 2) return {std::nullopt, true};
    if (pieces.size() == 1) return {};
    std::optional<SavedState> state = savedStateOfText(pieces[1]);
    return {state, !state};
}

}  // namespace

SavedState savedStateOf(const Project& p) {
    SavedState st;
    // The setting's stages as its state is now, whatever the flags were last set to.
    const bool setting = settingCurrent(p);
    st.stages = {p.StageFlg[1] >= 1, p.StageFlg[2] >= 1, setting, setting};
    const int use = p.use();
    st.floorTableMade = (use == UseJutaku || use == UseJimusho) && p.FloorTableMade &&
                        floorTableKey(p, use) == *p.FloorTableMade;
    // As its flags say: a save judges it by what it reads (see saveProject).
    for (int d = 0; d < 2; ++d)
        st.breakdownsCurrent[static_cast<std::size_t>(d)] = p.breakdownCurrent(d);
    st.settingMadeFrom = p.SettingMadeFrom;
    if (p.ReceivingLeft && *p.ReceivingLeft != receivingChoicesOf(p.DenkiRec, use == UseJimusho))
        st.receivingLeft = p.ReceivingLeft;
    if (p.ReceivingLeft) st.receivingLeftBy = p.ReceivingLeftFrom;
    if (use == UseJutaku || use == UseJimusho) st.floorRowsBeyond = p.FloorRowsBeyond;
    st.outlineReplaced = p.OutlineReplaced;
    st.rulesEdition = kRulesEdition;
    if (!p.proposals.empty()) st.proposals = p.proposals;
    return st;
}

ProjectFileImage readProjectFile(std::string_view bytes, const Project& shape) {
    checkIsProjectFile(bytes, shape);
    ProjectFileImage image;
    Reader r(bytes, *image.items_);
    projectItems(r, shape);
    if (!r.atEnd()) {
        // A version before the items of kFirstVersionWithLan on a file that holds them is what is
        // wrong.
        if (r.fileVersion < kFirstVersionWithLan && readsWhole(bytes, shape, true, false))
            throw ProjectFileError(itemLabel(1) + "の値 " + std::to_string(r.fileVersion) +
                                   " がファイルの内容と合いません (このファイルには バージョン " +
                                   std::to_string(kFirstVersionWithLan) +
                                   " 以降の項目があります)。");
        throw ProjectFileError("ファイルの " + std::to_string(r.position() + 1) +
                               " バイト目以降に、余分なデータがあります。");
    }
    image.header_.version = r.fileVersion;
    image.header_.use = image.items_->ints.at(0);
    // The tag: the save's id, then (since this program) the saved state.
    SaveTag tag = readSaveTag(image.items_->tag);
    // Rows kept beyond the count of storeys have the columns of the use's floor table.
    if (tag.state && !tag.state->floorRowsBeyond.empty()) {
        const int use = image.header_.use;
        const int cols = use == UseJimusho  ? shape.MutiMOGrid2.colCount()
                         : use == UseJutaku ? shape.MutiMOGrid1.colCount()
                                            : -1;
        const auto& rows = tag.state->floorRowsBeyond;
        if (std::any_of(rows.begin(), rows.end(),
                        [cols](const auto& row) { return static_cast<int>(row.size()) != cols; }))
            tag = {std::nullopt, true};
    }
    image.state_ = tag.state;
    image.stateUnreadable_ = tag.damaged;
    return image;
}

void applyProjectFile(ProjectFileImage&& image, Project& p, bool keepLooks) {
    ProjectFileImage taken = std::move(image);
    Applier a(*taken.items_, taken.header_.version);
    std::array<bool, 9> looks{};
    if (keepLooks) a.looksRead = &looks;
    projectItems(a, p);
    if (keepLooks) p.LooksInFile = looks;
}

std::string encodeProjectFile(const Project& p, std::string_view saveId) {
    return encodeProjectFile(p, saveId, savedStateOf(p));
}

std::string encodeProjectFile(const Project& p, std::string_view saveId, const SavedState& state) {
    if (!saveId.empty() && !isSaveId(saveId))
        throw std::invalid_argument("a save id is 16 lower-case hex digits");
    Writer w;
    if (!saveId.empty()) w.saveTag = std::string(saveId) + '\0' + savedStateText(state);
    projectItems(w, p);
    return std::move(w).bytes();
}

namespace {

// Finds the item that stores one value of a project, by the value's address, and lists the grids
// and the texts stored, in the order stored.
class ItemFinder {
  public:
    explicit ItemFinder(const void* target) : target_(target) {}
    int found = 0;
    std::vector<const GridData*> grids;
    std::vector<const std::string*> texts;

    int version() const { return INT_MAX; }  // every item, as the writer
    void versionItem(const int& v) { at(&v); }
    void i32(const char*, const int& v, int = INT_MIN, int = INT_MAX) { at(&v); }
    void zero(const char*, const int& v) { at(&v); }
    void boolean(const char*, const bool& v) { at(&v); }
    void f64(const char*, const double& v) { at(&v); }
    void str(const char*, const std::string& v) {
        at(&v);
        texts.push_back(&v);
    }
    void intText(const char*, const std::string& v, int = INT_MIN, int = INT_MAX) { at(&v); }
    void captionInt(const char*, const std::string& v) { at(&v); }
    void floatText(const char*, const std::string& v) { at(&v); }
    void grid(const char*, const GridData& g, int) {
        at(&g);
        grids.push_back(&g);
    }
    void table(const std::array<std::array<std::int32_t, SuryoCols>, SuryoRows>& t) { at(&t); }

  private:
    void at(const void* v) {
        ++items_;
        if (v == target_ && found == 0) found = items_;
    }
    const void* target_;
    int items_ = 0;
};

}  // namespace

std::vector<GridData*> storedGrids(Project& p) {
    ItemFinder f(nullptr);
    projectItems(f, std::as_const(p));
    std::vector<GridData*> grids;
    // The grids are p's own, and p may be changed.
    for (const GridData* g : f.grids) grids.push_back(const_cast<GridData*>(g));
    return grids;
}

std::vector<const std::string*> storedTexts(const Project& p) {
    ItemFinder f(nullptr);
    projectItems(f, p);
    return std::move(f.texts);
}

std::string storedItemLabel(const Project& p, const void* value) {
    ItemFinder f(value);
    projectItems(f, p);
    return f.found ? itemLabel(f.found) : std::string();
}

std::string storedCellLabel(const GridData& g, int col, int row) {
    return cellLabel(g, col, row);
}

std::string projectWorkImage(const Project& p) {
    WorkImager w;
    w.out.reserve(1 << 16);
    projectItems(w, p);
    return std::move(w.out);
}

BreakdownInputImages breakdownInputImages(const Project& p, bool looksAsInFile) {
    WorkImager w;
    w.breakdownInputs = true;
    w.looksAsInFile = looksAsInFile;
    w.marking = true;
    w.out.reserve(1 << 16);
    projectItems(w, p);
    for (const auto& row : workItemSide(p).rows)
        for (const std::string& cell : row) w.str("", cell);
    return {std::move(w.out), std::move(w.leftOut), std::move(w.quantities)};
}

std::vector<ProjectItemText> describeProjectItems(const Project& p) {
    Lister l;
    projectItems(l, p);
    l.numberRepeats();
    return std::move(l.items);
}

void decodeProjectFile(std::string_view bytes, Project& p) {
    applyProjectFile(readProjectFile(bytes, p), p);
}

}  // namespace ravelo
