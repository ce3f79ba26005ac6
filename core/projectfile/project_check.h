#pragma once
// The values an opened project holds, checked before it replaces the current one: a project file
// damaged so that it still decodes (a flipped bit turns a stored count into a believable larger
// one) must not be taken with values no page would take, which the breakdowns would then price.
//
// Every stored value is checked against what its page holds, reading the one limit of each value
// (core/model/value_limits.h): the outline of step ① against its fields' ranges and its texts
// against what their fields take; the floor table of step ② against its columns, its floors'
// labels and the largest building; the whole-number fields of step ③ against their fields; the
// values of step ⑤ against their limits; in the grids of steps ③ to ⑤ and of the materials page,
// each number cell against its column's limit, each cell showing a catalogue item against what its
// picker offers (or its rule writes), each cell of a drop list against its list, and every text
// against the characters a field takes; and the quantities table's rows that the take-off does
// not fill again against what fills them; and what no page or rule produces is refused (both or
// neither building type, an office fixtures' total that is no number, a type the floor totals do
// not count in a housing grid that lists the types, a check cell that is neither checked nor
// not). The choices of the settings records are ranged by the reader. What step ② derives from its
// floor table (the floor totals, the page total, the dwelling count and the quantities table's rows
// of floor totals), and what the rules derive from those and from the power list and the pumps'
// tables (the fire-fighting row, the pumps' codes, bores, powers and units), is not checked but
// derived again by the open (project_io.h, core/autoset/derived_values.h) and checked after.
#include <filesystem>
#include <string>
#include <vector>

namespace ravelo {

class Project;
class UserInterface;

// The first value of `p`, in the order of the steps, that its page does not take or its rules
// cannot carry, named as the open's other messages name the items of the file (page and field, the
// row and column of a grid) with what it takes:
// "「⑤電気 引込・受変電 電灯負荷 [w/m2]」の値 1,000,000,000 が大きすぎます (19,980,050 まで)。";
// empty when every value is one the program can have stored.
std::string projectValueFault(const Project& p);

// The first value of `p` that the open derived again (project_io.h) beyond what the program holds:
// a pump's row of the power list at another unit power than its pump's (or 0), a row total of the
// power list beyond its column, and their sum beyond the power load; and, while
// the automatic setting is current (`settingCurrent`: the values a limit depends on are those the
// value was typed beside), a value beyond what typing takes beside the values it depends on
// (core/autoset/typing_limits.h): the loads per m2 of step ⑤ on the legal floor area, the fixtures
// a dwelling of the dwelling outline at the dwellings of their type. Named as projectValueFault
// names a value; empty when there is none.
std::string derivedValueFault(const Project& p, bool settingCurrent);
// The power list's pump rows (the supply pump's, the fire pump's) at a unit power of the row's list
// other than their pump's as its selection has set it (or 0), as earlier builds offered it there,
// set to the pump's power (the row's units stay; its total follows in powerListDerivedAgain): what
// the open says of each, a line each (「⑤ 動力 の 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基)「電気容量 [ kw ]」を 5.5 から
// 3.7 にしました (③ 消防設備 の 消火ポンプユニット (仕様「認定品 40A 3.7kw」) の出力 3.7
// です)。」). Any other value stays, for derivedValueFault to refuse.
std::vector<std::string> pumpRowsDerivedAgain(Project& p);
// The power list's fire-pump row as its rule writes it (setFirePumpRow, from the pump's power and
// the indoor hydrants), where it holds what a rule wrote (powerRowMade; without that
// record, what this build's rule or an earlier build's wrote); a row the user changed stays, and
// the record of the rules' row becomes this rule's. What the open says of each value changed, a
// line each (「⑤ 動力 の 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基)「機器数 [台･組･1式]」を 1 から 0 にしました (…)。」).
std::vector<std::string> firePumpRowDerivedAgain(Project& p);
// The open's check of what it derived (derivedValueFault), said and refused (false) as
// openedValuesAccepted does.
bool derivedValuesAccepted(const Project& staging, const std::filesystem::path& file,
                           UserInterface& ui, bool settingCurrent);

// The open's check of the project read from `file` (applied to a staging copy): a value outside
// is shown as the open's failure, naming the file and the value, and the open is refused (false);
// the current project is not touched.
bool openedValuesAccepted(const Project& staging, const std::filesystem::path& file,
                          UserInterface& ui);

}  // namespace ravelo
