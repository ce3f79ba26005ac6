/*
 * Describes the columns of the two floor tables, housing and offices, as constant arrays of
 * FloorColumn, and answers lookups by use and column index. colsOf turns each array into a
 * FloorCols map from role to index at compile time, and a static_assert pins the two columns both
 * tables read alike. floorColumn, floorColumnRole, floorColumnOf and floorColumnName all go
 * through floorColumns, so a use other than UseJutaku or UseJimusho has no columns there.
 * floorCols, however, gives such a use the housing map.
 */
#include "core/model/floor_columns.h"

#include "core/model/layout.h"

namespace ravelo {

namespace {

using R = FloorColumnRole;
using T = InputDataType;
using A = HAlign;

// Hints of the columns that both floor tables have.
constexpr const char* kHintFloor = "  階数を表します｡ (B1Fは､地下1階)";
// Each use's area hint names its use number; the floor and storey-height hints are shared by both
// tables.
constexpr const char* kHintStoreyHeight = "  建物の階高[m]を入力します｡";
constexpr const char* kHintUseArea1 = "  [用途-１] 合計面積[m2]を入力します。";
constexpr const char* kHintUseArea2 = "  [用途-２] 合計面積[m2]を入力します。";
constexpr const char* kHintUseArea3 = "  [用途-３] 合計面積[m2]を入力します。";
constexpr const char* kHintFloorArea = "  各階の床面積[m2]を表示します。";

// The housing and office hints for the type and count columns are repeated over uses 1 to 3 of
// their table.
constexpr const char* kHousingUse = "  住戸の間取り等を、コンボリストから選択します。";
constexpr const char* kHousingCount = "  住戸数等を入力します。";
constexpr const char* kOfficeUse = "  事務所を面積ｻｲｽﾞごとに､大まかな分類に分けます。";
constexpr const char* kOfficeCount = "  事務所数を入力します｡ (又は、その他 部屋数)";

constexpr std::uint32_t kGrid = kDefaultColor;
constexpr std::uint32_t kStripe = kStripeColor;
constexpr std::uint32_t kWindow = kWindowColor;
constexpr std::uint32_t kFace = kBtnFaceColor;

// MutiMOGrid1. The storey height 40 wide: the widest height the column takes, "99.99".
constexpr FloorColumn kHousing[] = {
    {R::Floor, 0, "階", kGrid, 27, T::String, A::Center, true, false, kHintFloor, false},
    {R::StoreyHeight, 0, "階高;[m]", kGrid, 40, T::String, A::Left, true, false, kHintStoreyHeight,
     false},
    {R::UseType, 1, "用途-1", kStripe, 73, T::String, A::Left, true, false, kHousingUse, true},
    {R::UseCount, 1, "戸数;室数", kStripe, 36, T::Integer, A::Right, true, false, kHousingCount,
     true},
    {R::UseArea, 1, "面積計;1 [m2]", kStripe, 50, T::Integer, A::Right, true, true, kHintUseArea1,
     true},
    {R::UseType, 2, "用途-2", kWindow, 85, T::String, A::Left, true, false, kHousingUse, true},
    {R::UseCount, 2, "戸数;室数", kWindow, 36, T::Integer, A::Right, true, false, kHousingCount,
     true},
    {R::UseArea, 2, "面積計;2 [m2]", kWindow, 50, T::Integer, A::Right, true, true, kHintUseArea2,
     true},
    {R::UseType, 3, "用途-3", kStripe, 73, T::String, A::Left, true, false, kHousingUse, true},
    {R::UseCount, 3, "戸数;室数", kStripe, 36, T::Integer, A::Right, true, false, kHousingCount,
     true},
    {R::UseArea, 3, "面積計;3 [m2]", kStripe, 50, T::Integer, A::Right, true, true, kHintUseArea3,
     true},
    {R::CommonArea, 0, "共用部;[m2]", kWindow, 50, T::Integer, A::Right, true, true,
     "  ELVﾎｰﾙ､ 玄関ﾎｰﾙ等 共用部分面積[m2]を入力します。", true},
    {R::OutsideArea, 0, "外廊下 等;(法面積外)", kWindow, 65, T::Integer, A::Right, true, true,
     "  開放廊下､外部階段､1F駐車場(面積不算入部分)等入力します。", false},
    {R::Total, 0, "階 面積;合計[m2]", kFace, 65, T::Integer, A::Right, false, true, kHintFloorArea,
     false},
};

// MutiMOGrid2. The ceiling 40 wide, the rooms 34 and the stairs 40: the widest height, room count
// and area the columns take, "99.99", "9999" and "99999" (the grid draws them with 5 px margins).
// The stairs are drawn by the grid, without thousands separators; the total takes typing, which
// every change of its row overwrites.
constexpr FloorColumn kOffices[] = {
    {R::Floor, 0, "階", kGrid, 27, T::Integer, A::Right, true, false, kHintFloor, false},
    {R::StoreyHeight, 0, "階高;[m]", kGrid, 40, T::String, A::Left, true, false, kHintStoreyHeight,
     false},
    {R::CeilingHeight, 0, "天井;[m]", kWindow, 40, T::String, A::Left, true, false,
     "  屋内の天井高[m]を入力します｡", false},
    {R::UseType, 1, "用途-1", kStripe, 62, T::String, A::Left, true, false, kOfficeUse, true},
    {R::UseCount, 1, "室数", kStripe, 34, T::Integer, A::Right, true, false, kOfficeCount, true},
    {R::UseArea, 1, "面積計;1 [m2]", kStripe, 42, T::Integer, A::Right, true, true, kHintUseArea1,
     true},
    {R::UseType, 2, "用途-2", kWindow, 62, T::String, A::Left, true, false, kOfficeUse, true},
    {R::UseCount, 2, "室数", kWindow, 34, T::Integer, A::Right, true, false, kOfficeCount, true},
    {R::UseArea, 2, "面積計;2 [m2]", kWindow, 42, T::Integer, A::Right, true, true, kHintUseArea2,
     true},
    {R::UseType, 3, "用途-3", kStripe, 62, T::String, A::Left, true, false, kOfficeUse, true},
    {R::UseCount, 3, "室数", kStripe, 34, T::Integer, A::Right, true, false, kOfficeCount, true},
    {R::UseArea, 3, "面積計;3 [m2]", kStripe, 42, T::Integer, A::Right, true, true, kHintUseArea3,
     true},
    {R::CommonArea, 0, "共用(ﾛｰｶ,;ﾎｰﾙ,ﾄｲﾚ,)", kWindow, 58, T::Integer, A::Right, true, true,
     "  ELVﾎｰﾙ､廊下､便所等 共用部分の面積[m2]を入力します。", true},
    {R::CommonArea, 0, "機械室･;倉庫･PS", kWindow, 48, T::Integer, A::Right, true, true,
     "  機械室､倉庫､ＰＳ等の面積[m2]を入力します。", true},
    {R::CommonArea, 0, "階段;[m2]", kWindow, 40, T::Integer, A::Right, true, false,
     "  全階段室面積[m2]を入力します。", true},
    {R::OutsideArea, 0, "算入外;床面積", kWindow, 40, T::Integer, A::Left, true, true,
     "  外部階段､1F駐車場(面積不算入部分)等入力します。", false},
    {R::Total, 0, "床面積;合計[m2]", kFace, 52, T::Integer, A::Right, true, true, kHintFloorArea,
     false},
};

// The columns of a table by their roles; the common areas take the common, plant and stairs
// slots in the table's order.
constexpr FloorCols colsOf(std::span<const FloorColumn> table) {
    // Slots that a table has no column for keep FloorCols' own initial values: housing sets no
    // ceiling, plant or stairs.
    FloorCols c;
    int commons = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int col = static_cast<int>(i);
        const FloorColumn& f = table[i];
        switch (f.role) {
            case R::Floor:
                c.floor = col;
                break;
            case R::StoreyHeight:
                c.storeyHeight = col;
                break;
            case R::CeilingHeight:
                c.ceilingHeight = col;
                break;
            case R::UseType:
                // Use numbers 1 to 3 land in slots 0 to 2.
                c.type[f.use - 1] = col;
                break;
            case R::UseCount:
                c.count[f.use - 1] = col;
                break;
            case R::UseArea:
                c.area[f.use - 1] = col;
                break;
            case R::CommonArea:
                (commons == 0 ? c.common : commons == 1 ? c.plant : c.stairs) = col;
                ++commons;
                break;
            case R::OutsideArea:
                c.outside = col;
                break;
            case R::Total:
                c.total = col;
                break;
        }
    }
    return c;
}

// These are evaluated at compile time, so a table entry that would index outside a slot array
// stops the build.
constexpr FloorCols kHousingCols = colsOf(kHousing);
constexpr FloorCols kOfficeCols = colsOf(kOffices);
// A floor's label and storey height are read without its table's use.
static_assert(kHousingCols.floor == kOfficeCols.floor &&
              kHousingCols.storeyHeight == kOfficeCols.storeyHeight);

// A caption on one line: its two lines joined by a blank, or directly after a line that ends in a
// separator of its own ("共用(ﾛｰｶ,ﾎｰﾙ,ﾄｲﾚ,)").
std::string oneLine(std::string_view caption) {
    // Only the first ';' splits: "面積計;1 [m2]" gives "面積計 1 [m2]", while "機械室･;倉庫･PS" gives
    // "機械室･倉庫･PS". A caption with no ';' is returned as it is.
    const std::size_t semi = caption.find(';');
    if (semi == std::string_view::npos) return std::string(caption);
    const std::string_view first = caption.substr(0, semi);
    // ends_with compares bytes, so the multibyte "･" matches only as the same byte sequence.
    const bool separated = first.ends_with(",") || first.ends_with("･");
    return std::string(first) + (separated ? "" : " ") + std::string(caption.substr(semi + 1));
}

}  // namespace

std::span<const FloorColumn> floorColumns(int use) {
    if (use == UseJutaku) return kHousing;
    if (use == UseJimusho) return kOffices;
    // Any other use gets an empty span, which makes floorColumn return null and floorColumnOf
    // return -1.
    return {};
}

const FloorColumn* floorColumn(int use, int col) {
    const std::span<const FloorColumn> cols = floorColumns(use);
    // Negative and too-large indexes both give null, and the span is not touched.
    if (col < 0 || static_cast<std::size_t>(col) >= cols.size()) return nullptr;
    return &cols[static_cast<std::size_t>(col)];
}

const FloorCols& floorCols(int use) {
    // Unlike floorColumns, this gives every use but UseJimusho the housing map, unknown uses
    // included.
    return use == UseJimusho ? kOfficeCols : kHousingCols;
}

FloorColumnRole floorColumnRole(int use, int col) {
    const FloorColumn* c = floorColumn(use, col);
    // A missing column reports Floor, the same as a real floor column, so the role alone cannot
    // tell them apart.
    return c ? c->role : FloorColumnRole::Floor;
}

// Returns the first column with the role: for offices, CommonArea gives 12 and never the plant or
// stairs column. Returns -1 when no column matches.
int floorColumnOf(int use, FloorColumnRole role) {
    const std::span<const FloorColumn> cols = floorColumns(use);
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i].role == role) return static_cast<int>(i);
    return -1;
}

// Heights, counts, areas and the total each get their own kind; the floor label and the use type
// fall through to Other.
FloorCellKind floorCellKindOf(FloorColumnRole role) {
    switch (role) {
        case FloorColumnRole::StoreyHeight:
        case FloorColumnRole::CeilingHeight:
            return FloorCellKind::Height;
        case FloorColumnRole::UseCount:
            return FloorCellKind::Count;
        case FloorColumnRole::UseArea:
        case FloorColumnRole::CommonArea:
        case FloorColumnRole::OutsideArea:
            return FloorCellKind::Area;
        case FloorColumnRole::Total:
            return FloorCellKind::Total;
        case FloorColumnRole::Floor:
        case FloorColumnRole::UseType:
            break;
    }
    return FloorCellKind::Other;
}

std::string floorColumnName(int use, int col) {
    const FloorColumn* c = floorColumn(use, col);
    // An unknown column still gives a pair of brackets, empty inside.
    if (!c) return "「」";
    const std::string name = "「" + oneLine(c->caption) + "」";
    // A column of no use is named by its caption alone: "階高;[m]" gives 「階高 [m]」.
    if (c->use == 0) return name;
    // A caption that heads a column of each use is told apart by its use's.
    for (const FloorColumn& other : floorColumns(use))
        if (&other != c && std::string_view(other.caption) == c->caption)
            for (const FloorColumn& type : floorColumns(use))
                if (type.role == FloorColumnRole::UseType && type.use == c->use)
                    return "「" + oneLine(type.caption) + "」の" + name;
    // A use column whose caption no other column shares, such as a use type, gets its plain name.
    return name;
}

}  // namespace ravelo
