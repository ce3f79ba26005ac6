#pragma once
// The values an opened project holds, checked before it replaces the current one: a project file
// damaged so that it still decodes (a flipped bit turns a stored count into a believable larger
// one) must not be taken with values no page would take, which the breakdowns would then price.
//
// Every stored number is checked against what its page takes and its rules can carry: the outline
// of step ① against its fields' ranges, the floor table of step ② against its columns, the
// whole-number fields of step ③ against the non-negative figures its rules keep, the number cells
// of the grids of steps ③ and ④ against their columns' types, the values of step ⑤ and the price
// grids of the materials page against what the program can store of them
// (core/model/value_limits.h), and the quantities table against what fills it: its rows of floor
// totals against the largest totals the floor table gives, the fire-fighting row against what the
// fire-fighting setting writes, and the rows that are always 0 against 0 (the rows of the take-off
// are filled again before every read).
#include <filesystem>
#include <string>

namespace ravelo {

class Project;
class UserInterface;

// The first value of `p`, in the order of the steps, that its page does not take or its rules
// cannot carry, named as the open's other messages name the items of the file (page and field, the
// row and column of a grid) with what it takes:
// "「⑤電気 引込・受変電 電灯負荷 [w/m2]」の値 1,000,000,000 が大きすぎます (999,999,999 まで)。";
// empty when every value is one the program can have stored.
std::string projectValueFault(const Project& p);

// The open's check of the project read from `file` (applied to a staging copy): a value outside
// is shown as the open's failure, naming the file and the value, and the open is refused (false);
// the current project is not touched.
bool openedValuesAccepted(const Project& staging, const std::filesystem::path& file,
                          UserInterface& ui);

}  // namespace ravelo
