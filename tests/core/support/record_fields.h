/*
 * Pairs each member of TKyuhai, TKuchoRec, TDenkiRec and pages::EiseiControls with its name and a
 * captureless function that renders it through the fieldText overloads. fieldDiff chooses a type's
 * table through the fieldsOf overloads and compares two values by their rendered texts. The member
 * count is proven at compile time by aggregate-initialising the type with AnyMember placeholders:
 * N of them must compile and N+1 must not. The `with` helper builds an expected record from a
 * starting one. A member whose type fits no fieldText overload stops the build at its RAVELO_FIELD
 * entry.
 */
#pragma once
// The fields of the three settings records and of the sanitary page's controls, one entry each with
// its name and how its value reads, so that two values of a record can be compared field by field
// and a test says which field differs. Each list is checked against the aggregate it describes: a
// member added to the record without an entry here (or an entry named twice) stops the build.
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/records.h"
#include "core/pages/eisei_page.h"

namespace ravelo::testing {

// A flag renders as a word, so a differing flag reads "expected true, got false".
inline std::string fieldText(bool v) {
    return v ? "true" : "false";
}
// An int renders in plain decimal: -3 gives "-3".
inline std::string fieldText(int v) {
    return std::to_string(v);
}
// %.17g prints enough significant digits for distinct doubles to print differently, so the text
// comparison in fieldDiff sees every change: 0.1 prints as "0.10000000000000001". It also treats
// -0.0 and 0.0 as different ("-0" against "0"). The 40-byte buffer holds the longest %.17g form:
// sign, 17 digits, point and exponent.
inline std::string fieldText(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
// The quotes make an empty string show as "" and keep leading or trailing spaces visible in a
// message.
inline std::string fieldText(const std::string& s) {
    return "\"" + s + "\"";
}
// Elements render one by one through their own overloads, so {1, 2, 3} gives "{1, 2, 3}"; an array
// of arrays nests its braces, and an empty array gives "{}".
template <class T, std::size_t N>
std::string fieldText(const std::array<T, N>& a) {
    std::string s = "{";
    for (std::size_t i = 0; i < N; ++i) s += (i ? ", " : "") + fieldText(a[i]);
    return s + "}";
}

// A plain function pointer keeps Field a literal type, so the tables below can be constexpr and
// examined by static_assert; the lambdas RAVELO_FIELD makes capture nothing, which lets them
// convert to it.
template <class R>
struct Field {
    std::string_view name;
    std::string (*text)(const R&);
};

// #f turns the member's name into text, so an entry's name is always the member its lambda reads;
// a misspelt member fails to compile in the lambda rather than giving a wrong name.
#define RAVELO_FIELD(R, f)                                               \
    ::ravelo::testing::Field<R> {                                        \
#f, [](const R& r) { return ::ravelo::testing::fieldText(r.f); } \
    }

namespace detail {

// Converts to anything: as many of them as an aggregate has members initialise it, one more does
// not.
struct AnyMember {
    // Only declared, never defined: it is used solely inside requires-expressions, whose operands
    // are not evaluated, so no conversion ever runs.
    template <class T>
    operator T() const;
};
// True when T can be brace-initialised from sizeof...(I) placeholders; each index is cast to void
// and used only to repeat AnyMember{} once per element of the pack.
template <class T, std::size_t... I>
constexpr bool initialisedBy(std::index_sequence<I...>) {
    return requires {
        T{(static_cast<void>(I), AnyMember{})...};
    };
}
// Aggregate initialisation may leave trailing members out, so N placeholders compile for any type
// with N or more members, and N+1 failing rules out more than N. A six-entry list for a
// seven-member type passes the first test but also accepts seven placeholders, so the check fails.
template <class T, std::size_t N>
constexpr bool hasMembers() {
    return initialisedBy<T>(std::make_index_sequence<N>{}) &&
           !initialisedBy<T>(std::make_index_sequence<N + 1>{});
}
// This is needed beside hasMembers, because a list of the right length that names one member twice
// must leave another out. Every pair is compared once (j > i), so a repeated name is caught
// wherever its copies stand.
template <class R, std::size_t N>
constexpr bool namesDistinct(const Field<R> (&fields)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (fields[i].name == fields[j].name) return false;
    return true;
}

}  // namespace detail

// Entries may stand in any order, since the checks look only at their count and at whether names
// repeat; fieldDiff reports differences in the order listed here.
inline constexpr Field<TKyuhai> kKyuhaiFields[] = {
    RAVELO_FIELD(TKyuhai, CkEisei),     RAVELO_FIELD(TKyuhai, CkKyusui),
    RAVELO_FIELD(TKyuhai, CkHaisui),    RAVELO_FIELD(TKyuhai, CkKyuto),
    RAVELO_FIELD(TKyuhai, CkGas),       RAVELO_FIELD(TKyuhai, CkONai),
    RAVELO_FIELD(TKyuhai, CkRen),       RAVELO_FIELD(TKyuhai, CkSP),
    RAVELO_FIELD(TKyuhai, KiguText),    RAVELO_FIELD(TKyuhai, KiguSu),
    RAVELO_FIELD(TKyuhai, Hosiki),      RAVELO_FIELD(TKyuhai, Ninzu),
    RAVELO_FIELD(TKyuhai, Suiryo),      RAVELO_FIELD(TKyuhai, Jusui),
    RAVELO_FIELD(TKyuhai, JusuiRyo),    RAVELO_FIELD(TKyuhai, Koka),
    RAVELO_FIELD(TKyuhai, KokaRyo),     RAVELO_FIELD(TKyuhai, Yotei),
    RAVELO_FIELD(TKyuhai, Yosui),       RAVELO_FIELD(TKyuhai, PumpSiyo),
    RAVELO_FIELD(TKyuhai, PumpMei),     RAVELO_FIELD(TKyuhai, PumpSu),
    RAVELO_FIELD(TKyuhai, PumpBasyo),   RAVELO_FIELD(TKyuhai, PumpKei),
    RAVELO_FIELD(TKyuhai, PumpKw),      RAVELO_FIELD(TKyuhai, HikiNaga),
    RAVELO_FIELD(TKyuhai, HikiKei),     RAVELO_FIELD(TKyuhai, KyusuiKeito),
    RAVELO_FIELD(TKyuhai, KyusuiSize),  RAVELO_FIELD(TKyuhai, KyusuiZai),
    RAVELO_FIELD(TKyuhai, JZai),        RAVELO_FIELD(TKyuhai, YobiText),
    RAVELO_FIELD(TKyuhai, JZaiCaption), RAVELO_FIELD(TKyuhai, HaiHosiki),
    RAVELO_FIELD(TKyuhai, GouKeito),    RAVELO_FIELD(TKyuhai, OsuiKeito),
    RAVELO_FIELD(TKyuhai, ZatuKeito),   RAVELO_FIELD(TKyuhai, DZai),
    RAVELO_FIELD(TKyuhai, SncKeito),    RAVELO_FIELD(TKyuhai, YusuiP),
    RAVELO_FIELD(TKyuhai, OsuiP),       RAVELO_FIELD(TKyuhai, HosikiOut),
    RAVELO_FIELD(TKyuhai, OsNaga),      RAVELO_FIELD(TKyuhai, OsMas),
    RAVELO_FIELD(TKyuhai, UsNaga),      RAVELO_FIELD(TKyuhai, UsMas),
    RAVELO_FIELD(TKyuhai, KoMas),       RAVELO_FIELD(TKyuhai, KoMasHi),
    RAVELO_FIELD(TKyuhai, KoJointHi),   RAVELO_FIELD(TKyuhai, KyutoVis),
    RAVELO_FIELD(TKyuhai, GasVis),      RAVELO_FIELD(TKyuhai, KyutoText),
    RAVELO_FIELD(TKyuhai, GasSyu),      RAVELO_FIELD(TKyuhai, GasRyoJ),
    RAVELO_FIELD(TKyuhai, GasRyo),      RAVELO_FIELD(TKyuhai, GasRitu),
    RAVELO_FIELD(TKyuhai, GasRituCalc), RAVELO_FIELD(TKyuhai, GHikiKei),
    RAVELO_FIELD(TKyuhai, GKeito),      RAVELO_FIELD(TKyuhai, GKanZai),
    RAVELO_FIELD(TKyuhai, GKoKei),      RAVELO_FIELD(TKyuhai, GEdaZai),
    RAVELO_FIELD(TKyuhai, ONaiVis),     RAVELO_FIELD(TKyuhai, RenVis),
    RAVELO_FIELD(TKyuhai, XHosiki),     RAVELO_FIELD(TKyuhai, XKeito),
    RAVELO_FIELD(TKyuhai, XBox),        RAVELO_FIELD(TKyuhai, XBoxZai),
    RAVELO_FIELD(TKyuhai, XYotei),      RAVELO_FIELD(TKyuhai, XRyo),
    RAVELO_FIELD(TKyuhai, XPumpSiyo),   RAVELO_FIELD(TKyuhai, XPumpMei),
    RAVELO_FIELD(TKyuhai, XPumpKei),    RAVELO_FIELD(TKyuhai, XPumpKw),
    RAVELO_FIELD(TKyuhai, XSKeito),     RAVELO_FIELD(TKyuhai, XSBox10),
    RAVELO_FIELD(TKyuhai, XSBox11),     RAVELO_FIELD(TKyuhai, SPVis),
    RAVELO_FIELD(TKyuhai, BVVis)};
// The same scheme as the other lists: the count must match TKuchoRec's member count exactly, or
// the check below stops the build.
inline constexpr Field<TKuchoRec> kKuchoFields[] = {
    RAVELO_FIELD(TKuchoRec, CkAC),       RAVELO_FIELD(TKuchoRec, CkKanki),
    RAVELO_FIELD(TKuchoRec, FanText),    RAVELO_FIELD(TKuchoRec, WCFanText),
    RAVELO_FIELD(TKuchoRec, SonotaText), RAVELO_FIELD(TKuchoRec, ACText),
    RAVELO_FIELD(TKuchoRec, OkibaIdx)};
// projectDiff passes this record to fieldDiff with the prefix "DenkiRec.", so each line it yields
// reads "DenkiRec.<member>: expected …, got …".
inline constexpr Field<TDenkiRec> kDenkiFields[] = {
    RAVELO_FIELD(TDenkiRec, CkHiki),      RAVELO_FIELD(TDenkiRec, CkJuhen),
    RAVELO_FIELD(TDenkiRec, CkGE),        RAVELO_FIELD(TDenkiRec, CkKansen),
    RAVELO_FIELD(TDenkiRec, CkDou),       RAVELO_FIELD(TDenkiRec, CkDento),
    RAVELO_FIELD(TDenkiRec, CkLight),     RAVELO_FIELD(TDenkiRec, CkTel),
    RAVELO_FIELD(TDenkiRec, CkTV),        RAVELO_FIELD(TDenkiRec, CkLAN),
    RAVELO_FIELD(TDenkiRec, CkIhone),     RAVELO_FIELD(TDenkiRec, CkHouso),
    RAVELO_FIELD(TDenkiRec, CkKasai),     RAVELO_FIELD(TDenkiRec, CkKeiho),
    RAVELO_FIELD(TDenkiRec, CkHirai),     RAVELO_FIELD(TDenkiRec, LightS1),
    RAVELO_FIELD(TDenkiRec, LightS2),     RAVELO_FIELD(TDenkiRec, WHM),
    RAVELO_FIELD(TDenkiRec, LightSK1),    RAVELO_FIELD(TDenkiRec, LightSK2),
    RAVELO_FIELD(TDenkiRec, DouYouryou),  RAVELO_FIELD(TDenkiRec, DenKW),
    RAVELO_FIELD(TDenkiRec, DenWm2),      RAVELO_FIELD(TDenkiRec, DouKW),
    RAVELO_FIELD(TDenkiRec, DouWm2),      RAVELO_FIELD(TDenkiRec, KeiKW),
    RAVELO_FIELD(TDenkiRec, QBUmu),       RAVELO_FIELD(TDenkiRec, QBVis),
    RAVELO_FIELD(TDenkiRec, QBBasyo),     RAVELO_FIELD(TDenkiRec, QBmEna),
    RAVELO_FIELD(TDenkiRec, QBmVis),      RAVELO_FIELD(TDenkiRec, QBm),
    RAVELO_FIELD(TDenkiRec, Tr1SizeA),    RAVELO_FIELD(TDenkiRec, Tr1SizeB),
    RAVELO_FIELD(TDenkiRec, Tr1SizeC),    RAVELO_FIELD(TDenkiRec, Tr1SizeD),
    RAVELO_FIELD(TDenkiRec, Tr1SuA),      RAVELO_FIELD(TDenkiRec, Tr1SuB),
    RAVELO_FIELD(TDenkiRec, Tr1SuC),      RAVELO_FIELD(TDenkiRec, Tr1SuD),
    RAVELO_FIELD(TDenkiRec, Tr3SizeA),    RAVELO_FIELD(TDenkiRec, Tr3SizeB),
    RAVELO_FIELD(TDenkiRec, Tr3SizeC),    RAVELO_FIELD(TDenkiRec, Tr3SizeD),
    RAVELO_FIELD(TDenkiRec, Tr3SuA),      RAVELO_FIELD(TDenkiRec, Tr3SuB),
    RAVELO_FIELD(TDenkiRec, Tr3SuC),      RAVELO_FIELD(TDenkiRec, Tr3SuD),
    RAVELO_FIELD(TDenkiRec, TrOil),       RAVELO_FIELD(TDenkiRec, TrMold),
    RAVELO_FIELD(TDenkiRec, SCAutoNashi), RAVELO_FIELD(TDenkiRec, SCAutoAri),
    RAVELO_FIELD(TDenkiRec, SCSizeA),     RAVELO_FIELD(TDenkiRec, SCSizeB),
    RAVELO_FIELD(TDenkiRec, SCSizeC),     RAVELO_FIELD(TDenkiRec, SCSuA),
    RAVELO_FIELD(TDenkiRec, SCSuB),       RAVELO_FIELD(TDenkiRec, SCSuC),
    RAVELO_FIELD(TDenkiRec, HikiJuVis),   RAVELO_FIELD(TDenkiRec, HikiJuTop),
    RAVELO_FIELD(TDenkiRec, HikiJuLeft),  RAVELO_FIELD(TDenkiRec, HikiIpVis),
    RAVELO_FIELD(TDenkiRec, HikiIpTop),   RAVELO_FIELD(TDenkiRec, HikiIpLeft),
    RAVELO_FIELD(TDenkiRec, YouryouTop),  RAVELO_FIELD(TDenkiRec, YouryouLeft),
    RAVELO_FIELD(TDenkiRec, HikiHou),     RAVELO_FIELD(TDenkiRec, MaiLen),
    RAVELO_FIELD(TDenkiRec, HikiHou2),    RAVELO_FIELD(TDenkiRec, MaiLen2),
    RAVELO_FIELD(TDenkiRec, TVJusin),     RAVELO_FIELD(TDenkiRec, AntVis),
    RAVELO_FIELD(TDenkiRec, AntVU),       RAVELO_FIELD(TDenkiRec, VUJiritu),
    RAVELO_FIELD(TDenkiRec, VUKabe),      RAVELO_FIELD(TDenkiRec, AntBS),
    RAVELO_FIELD(TDenkiRec, BSJiritu),    RAVELO_FIELD(TDenkiRec, BSKabe),
    RAVELO_FIELD(TDenkiRec, AntCS),       RAVELO_FIELD(TDenkiRec, CSJiritu),
    RAVELO_FIELD(TDenkiRec, CSKabe),      RAVELO_FIELD(TDenkiRec, TelTVVis),
    RAVELO_FIELD(TDenkiRec, KabeVis),     RAVELO_FIELD(TDenkiRec, OAVis),
    RAVELO_FIELD(TDenkiRec, FLRVis),      RAVELO_FIELD(TDenkiRec, FLRLeft),
    RAVELO_FIELD(TDenkiRec, FLRTop),      RAVELO_FIELD(TDenkiRec, TelCon),
    RAVELO_FIELD(TDenkiRec, TELsu0),      RAVELO_FIELD(TDenkiRec, TsuP0),
    RAVELO_FIELD(TDenkiRec, CONsu0),      RAVELO_FIELD(TDenkiRec, CsuP0),
    RAVELO_FIELD(TDenkiRec, FLRSiyo),     RAVELO_FIELD(TDenkiRec, TELsu1),
    RAVELO_FIELD(TDenkiRec, TsuP1),       RAVELO_FIELD(TDenkiRec, CONsu1),
    RAVELO_FIELD(TDenkiRec, CsuP1),       RAVELO_FIELD(TDenkiRec, LANsu1),
    RAVELO_FIELD(TDenkiRec, LsuP1),       RAVELO_FIELD(TDenkiRec, OAHani),
    RAVELO_FIELD(TDenkiRec, OASiyo),      RAVELO_FIELD(TDenkiRec, TELsu2),
    RAVELO_FIELD(TDenkiRec, TsuP2),       RAVELO_FIELD(TDenkiRec, CONsu2),
    RAVELO_FIELD(TDenkiRec, CsuP2),       RAVELO_FIELD(TDenkiRec, LANsu2),
    RAVELO_FIELD(TDenkiRec, LsuP2),       RAVELO_FIELD(TDenkiRec, TVsu),
    RAVELO_FIELD(TDenkiRec, TVsuP),       RAVELO_FIELD(TDenkiRec, Ihon),
    RAVELO_FIELD(TDenkiRec, IhJoo),       RAVELO_FIELD(TDenkiRec, IhMon),
    RAVELO_FIELD(TDenkiRec, IhMono),      RAVELO_FIELD(TDenkiRec, IhColor),
    RAVELO_FIELD(TDenkiRec, KaVis),       RAVELO_FIELD(TDenkiRec, KahoJuki),
    RAVELO_FIELD(TDenkiRec, SogoSu),      RAVELO_FIELD(TDenkiRec, SyuEna),
    RAVELO_FIELD(TDenkiRec, KanSyu),      RAVELO_FIELD(TDenkiRec, KaUme),
    RAVELO_FIELD(TDenkiRec, KaSa2J),      RAVELO_FIELD(TDenkiRec, KaTe1J),
    RAVELO_FIELD(TDenkiRec, KaTe0J),      RAVELO_FIELD(TDenkiRec, KaTewJ),
    RAVELO_FIELD(TDenkiRec, KaSa2),       RAVELO_FIELD(TDenkiRec, KaTew),
    RAVELO_FIELD(TDenkiRec, KaKe2),       RAVELO_FIELD(TDenkiRec, KaKe3),
    RAVELO_FIELD(TDenkiRec, KaRer),       RAVELO_FIELD(TDenkiRec, KeVis),
    RAVELO_FIELD(TDenkiRec, KeLeft),      RAVELO_FIELD(TDenkiRec, KeTop),
    RAVELO_FIELD(TDenkiRec, KeihoKind),   RAVELO_FIELD(TDenkiRec, KeihoMen),
    RAVELO_FIELD(TDenkiRec, JiRiSu),      RAVELO_FIELD(TDenkiRec, JPol),
    RAVELO_FIELD(TDenkiRec, JZai),        RAVELO_FIELD(TDenkiRec, SokuSu),
    RAVELO_FIELD(TDenkiRec, SPol),        RAVELO_FIELD(TDenkiRec, SZai),
    RAVELO_FIELD(TDenkiRec, MuNe),        RAVELO_FIELD(TDenkiRec, DoBan)};
// A page's control values fit the scheme as well as a record does, since the checks need only an
// aggregate whose every member renders through a fieldText overload.
inline constexpr Field<pages::EiseiControls> kEiseiControlFields[] = {
    RAVELO_FIELD(pages::EiseiControls, Ck01_Eisei),
    RAVELO_FIELD(pages::EiseiControls, Ck02_Kyusui),
    RAVELO_FIELD(pages::EiseiControls, Ck03_Haisui),
    RAVELO_FIELD(pages::EiseiControls, Ck04_Kyuto),
    RAVELO_FIELD(pages::EiseiControls, Ck05_Gas),
    RAVELO_FIELD(pages::EiseiControls, Ck06_oNai),
    RAVELO_FIELD(pages::EiseiControls, Ck07_Ren),
    RAVELO_FIELD(pages::EiseiControls, Ck08_SP),
    RAVELO_FIELD(pages::EiseiControls, Ck09_b),
    RAVELO_FIELD(pages::EiseiControls, Ck10_c),
    RAVELO_FIELD(pages::EiseiControls, EditK),
    RAVELO_FIELD(pages::EiseiControls, SaNumK),
    RAVELO_FIELD(pages::EiseiControls, CombHosiki),
    RAVELO_FIELD(pages::EiseiControls, SaNumEdit1),
    RAVELO_FIELD(pages::EiseiControls, SaNmSuiryo),
    RAVELO_FIELD(pages::EiseiControls, GpBoxJSuisoVisible),
    RAVELO_FIELD(pages::EiseiControls, GpBoxKSuisoVisible),
    RAVELO_FIELD(pages::EiseiControls, GroupBox8Visible),
    RAVELO_FIELD(pages::EiseiControls, CombJusui),
    RAVELO_FIELD(pages::EiseiControls, SaNmJusui),
    RAVELO_FIELD(pages::EiseiControls, CombKoka),
    RAVELO_FIELD(pages::EiseiControls, SaNmKoka),
    RAVELO_FIELD(pages::EiseiControls, SaNmYotei),
    RAVELO_FIELD(pages::EiseiControls, SaNmYosui),
    RAVELO_FIELD(pages::EiseiControls, SaNmYoteiHint),
    RAVELO_FIELD(pages::EiseiControls, SaNmYosuiHint),
    RAVELO_FIELD(pages::EiseiControls, Edit_Pump),
    RAVELO_FIELD(pages::EiseiControls, Edit_Pump0),
    RAVELO_FIELD(pages::EiseiControls, SaNmPSet),
    RAVELO_FIELD(pages::EiseiControls, CombBasyo),
    RAVELO_FIELD(pages::EiseiControls, SaNmKei),
    RAVELO_FIELD(pages::EiseiControls, SaNmKw),
    RAVELO_FIELD(pages::EiseiControls, SaNmMai),
    RAVELO_FIELD(pages::EiseiControls, CombHikiKei),
    RAVELO_FIELD(pages::EiseiControls, CombKeito),
    RAVELO_FIELD(pages::EiseiControls, CombSize),
    RAVELO_FIELD(pages::EiseiControls, CombZaisitu),
    RAVELO_FIELD(pages::EiseiControls, ComboJZai),
    RAVELO_FIELD(pages::EiseiControls, Label90),
    RAVELO_FIELD(pages::EiseiControls, ComboHoSiki99),
    RAVELO_FIELD(pages::EiseiControls, Label70Enabled),
    RAVELO_FIELD(pages::EiseiControls, Label73Enabled),
    RAVELO_FIELD(pages::EiseiControls, Label74Enabled),
    RAVELO_FIELD(pages::EiseiControls, ComboGouKei),
    RAVELO_FIELD(pages::EiseiControls, ComboOsuiKei),
    RAVELO_FIELD(pages::EiseiControls, ComboZatuKei),
    RAVELO_FIELD(pages::EiseiControls, ComboDZai),
    RAVELO_FIELD(pages::EiseiControls, ComboSnc),
    RAVELO_FIELD(pages::EiseiControls, ComboYusuiP),
    RAVELO_FIELD(pages::EiseiControls, ComboOsuiP),
    RAVELO_FIELD(pages::EiseiControls, ComboSncEnabled),
    RAVELO_FIELD(pages::EiseiControls, ComboHosikiOut),
    RAVELO_FIELD(pages::EiseiControls, SaNmOsNaga),
    RAVELO_FIELD(pages::EiseiControls, SaNmOsMas),
    RAVELO_FIELD(pages::EiseiControls, SaNmUsNaga),
    RAVELO_FIELD(pages::EiseiControls, SaNmUsMas),
    RAVELO_FIELD(pages::EiseiControls, ComboKoMas),
    RAVELO_FIELD(pages::EiseiControls, SaNmKoMas),
    RAVELO_FIELD(pages::EiseiControls, SaNmKoJoint),
    RAVELO_FIELD(pages::EiseiControls, KoMasCostEnabled),
    RAVELO_FIELD(pages::EiseiControls, PanelHaiVisible),
    RAVELO_FIELD(pages::EiseiControls, GroupBox14Visible),
    RAVELO_FIELD(pages::EiseiControls, GroupBoxGasVisible),
    RAVELO_FIELD(pages::EiseiControls, EditH1),
    RAVELO_FIELD(pages::EiseiControls, ComboGasSyu),
    RAVELO_FIELD(pages::EiseiControls, SaNmGasRyoJ),
    RAVELO_FIELD(pages::EiseiControls, SaNmGasRyo),
    RAVELO_FIELD(pages::EiseiControls, SaNmGasRitu),
    RAVELO_FIELD(pages::EiseiControls, LabelGrit2),
    RAVELO_FIELD(pages::EiseiControls, ComboGMkoKei),
    RAVELO_FIELD(pages::EiseiControls, ComboGkeito),
    RAVELO_FIELD(pages::EiseiControls, ComboGkanZai),
    RAVELO_FIELD(pages::EiseiControls, ComboGkoKei),
    RAVELO_FIELD(pages::EiseiControls, ComboGedaZai),
    RAVELO_FIELD(pages::EiseiControls, GroupBoxXVisible),
    RAVELO_FIELD(pages::EiseiControls, GroupBoxXSVisible),
    RAVELO_FIELD(pages::EiseiControls, ComboXhosiki),
    RAVELO_FIELD(pages::EiseiControls, ComboXkeito),
    RAVELO_FIELD(pages::EiseiControls, SaNmXbox1),
    RAVELO_FIELD(pages::EiseiControls, ComboXboxZai1),
    RAVELO_FIELD(pages::EiseiControls, SaNmXyotei),
    RAVELO_FIELD(pages::EiseiControls, SaNmXyoteiHint),
    RAVELO_FIELD(pages::EiseiControls, CmbBox_Xryo),
    RAVELO_FIELD(pages::EiseiControls, Edit_Xpump),
    RAVELO_FIELD(pages::EiseiControls, Edit_Xpump2),
    RAVELO_FIELD(pages::EiseiControls, SaNmXkei),
    RAVELO_FIELD(pages::EiseiControls, SaNmXkw),
    RAVELO_FIELD(pages::EiseiControls, ComboXSkeito),
    RAVELO_FIELD(pages::EiseiControls, SaNmXSbox10),
    RAVELO_FIELD(pages::EiseiControls, SaNmXSbox11),
    RAVELO_FIELD(pages::EiseiControls, GroupBoxSPVisible),
    RAVELO_FIELD(pages::EiseiControls, GroupBoxBVVisible)};

// std::size(list) gives the entry count as a constant expression; a record member added or removed
// without its entry changing fails the first assertion, whose message leads with the type's name.
#define RAVELO_CHECK_FIELDS(R, list)                                                     \
    static_assert(detail::hasMembers<R, std::size(list)>(),                              \
                  #R ": the field list does not name every member (or names too many)"); \
    static_assert(detail::namesDistinct(list), #R ": a field is named twice")
// Each use expands to two static_asserts at namespace scope, so a list out of step with its type
// fails the build of every file that includes this header.
RAVELO_CHECK_FIELDS(TKyuhai, kKyuhaiFields);
RAVELO_CHECK_FIELDS(TKuchoRec, kKuchoFields);
RAVELO_CHECK_FIELDS(TDenkiRec, kDenkiFields);
RAVELO_CHECK_FIELDS(pages::EiseiControls, kEiseiControlFields);
#undef RAVELO_CHECK_FIELDS

// Overloaded on a null pointer of the record type so that fieldDiff can pick a table from R alone;
// the pointer's value is never read.
inline std::span<const Field<TKyuhai>> fieldsOf(const TKyuhai*) {
    return kKyuhaiFields;
}
inline std::span<const Field<TKuchoRec>> fieldsOf(const TKuchoRec*) {
    return kKuchoFields;
}
inline std::span<const Field<TDenkiRec>> fieldsOf(const TDenkiRec*) {
    return kDenkiFields;
}
inline std::span<const Field<pages::EiseiControls>> fieldsOf(const pages::EiseiControls*) {
    return kEiseiControlFields;
}

// The fields in which `actual` differs from `expected`, one line each: "Field: expected X, got Y"
// (each led by `prefix`).
template <class R>
std::vector<std::string> fieldDiff(const R& expected, const R& actual,
                                   std::string_view prefix = {}) {
    // The result is empty when every listed field renders the same for both values.
    std::vector<std::string> out;
    // Comparing rendered texts compares every field type the same way, and the texts compared are
    // the ones the message shows.
    for (const Field<R>& f : fieldsOf(static_cast<const R*>(nullptr))) {
        const std::string e = f.text(expected), a = f.text(actual);
        // An int field named N that holds 3 in expected and 4 in actual, with the prefix
        // "KyuhaiRec.", yields "KyuhaiRec.N: expected 3, got 4"; a string field shows its quotes.
        if (e != a)
            out.push_back(std::string(prefix) + std::string(f.name) + ": expected " + e + ", got " +
                          a);
    }
    return out;
}

// `r` with `change` applied: what a record should be after an action that changes just those
// fields.
template <class R, class F>
R with(R r, F&& change) {
    // r is taken by value, so the caller's record is left as it was; change receives the copy by
    // reference and may set any number of fields before the copy is returned.
    change(r);
    return r;
}

}  // namespace ravelo::testing
