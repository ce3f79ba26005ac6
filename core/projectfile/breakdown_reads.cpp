#include "core/projectfile/breakdown_reads.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "core/files/sha256.h"
#include "core/files/xxh128.h"
#include "core/model/project_items.h"
#include "core/model/work_image.h"
#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/priced_with.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"

namespace ravelo {

namespace {

bool isHex(std::string_view s, std::size_t digits) {
    return s.size() == digits && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A record is "reads:" and the 128-bit XXH3 digest (32 hex digits) of the list its run reads
// (listedReads). A record of 32 hex digits alone was taken of every value the file stores but a few
// the breakdown was known not to read (breakdownInputImages), as builds before this one took it,
// and one of 64 is a SHA-256 digest of that list: each is compared with the list it was taken of.
constexpr std::string_view kListRecordLead = "reads:";
constexpr std::size_t kRecordDigits = 32;
constexpr std::size_t kSha256RecordDigits = 64;

bool listRecord(std::string_view record) {
    return record.starts_with(kListRecordLead) &&
           isHex(record.substr(kListRecordLead.size()), kRecordDigits);
}

// The runs that read an item: the mechanical run of housing and of offices, the electrical run of
// housing and of offices.
constexpr int kMechanicalHousing = 1, kMechanicalOffice = 2;
constexpr int kElectricalHousing = 4, kElectricalOffice = 8;
constexpr int kMechanical = kMechanicalHousing | kMechanicalOffice;
constexpr int kElectrical = kElectricalHousing | kElectricalOffice;
constexpr int kBoth = kMechanical | kElectrical;

// How a run reads an item: as it is; only whether it is empty (a text); only while the gas work is
// done (step ③'s gas work item ticked and a gas use of more than 10 kcal/h: the mechanical run's
// gas section, the only reader of the gas rows its take-off makes, is left out otherwise), the work
// item itself read as that; only while the drains are combined (合流), or separate (分流); or, by
// the mechanical run of housing, only while it lays out an elevated tank's lifting pipe or LPG
// risers (the eaves height).
enum class ReadAs {
    Value,
    Emptiness,
    WhileGasWork,
    GasWork,
    WhileCombined,
    WhileSeparate,
    EavesHeight
};

// What each run reads of the items the project file stores (core/model/project_items.h), by the
// item's name: the mechanical runs (uchi_kikai*, the kikai_* sections and the mechanical take-off)
// and the electrical ones (uchi_denki*, the denki_* sections, the electrical take-off and the rules
// it shares with the automatic setting: denki_juko, denki_kaho). No run reads the rest: the
// project's name, code and place, the outlines, which tab each step shows, the flags that follow
// from other values (which groups a page shows or enables), the texts beside the transfer buttons,
// the values the pages only derive others from (the persons and water use of step ③, the areas per
// outlet of step ⑤ the run takes no count from), the totals only shown, and what the other run
// alone reads. (A run checks some of them first, the grids of steps ③ and ④ among them, for a value
// beyond what its page takes: no value the program holds is one, an open refusing a file that
// brings one.)
struct ItemReads {
    std::string_view name;
    int by;
    ReadAs as = ReadAs::Value;
};
constexpr ItemReads kItemReads[] = {
    // Step ①: the building.
    {"CmB_yoto", kBoth},
    {"Label_ko", kBoth},
    {"CmB_SRC", kElectrical},
    {"Et_HoMen", kElectrical},
    {"Et_Ukai", kBoth},
    {"Et_Gkai", kBoth},
    {"Et_sikiMen", kBoth},
    {"Et_ChoHen", kBoth},
    {"Et_TanHen", kBoth},
    {"Et_noki", kBoth, ReadAs::EavesHeight},
    {"CmB_ELV", kElectrical},
    {"Et_EVsu", kElectrical},
    {"CmB_MPark", kElectrical},
    {"RBtn_2", kMechanical},
    // Step ②: the floor tables and their total (the floor check of both runs).
    {"MutiMOGrid1", kBoth},
    {"MutiMOGrid2", kBoth},
    {"SaNumPH", kBoth},
    // Step ③: plumbing, sanitary, gas and fire-fighting.
    {"TKyuhai.CkKyuto", kMechanical},
    {"TKyuhai.CkGas", kMechanical, ReadAs::GasWork},  // with the gas use (GasRyo)
    {"TKyuhai.CkONai", kBoth},
    {"TKyuhai.CkRen", kMechanical},
    {"MutiMOGrid31", kMechanical},
    {"MutiMOGrid32b", kMechanical},
    {"MutiMOGrid33", kMechanical},
    {"TKyuhai.Hosiki", kBoth},
    {"TKyuhai.Jusui", kMechanical},
    {"TKyuhai.JusuiRyo", kMechanical},
    {"TKyuhai.Koka", kMechanical},
    {"TKyuhai.KokaRyo", kMechanical},
    {"TKyuhai.Yotei", kMechanical},
    {"TKyuhai.Yosui", kMechanical},
    {"TKyuhai.PumpSiyo", kMechanical, ReadAs::Emptiness},
    {"TKyuhai.PumpMei", kElectrical},
    {"TKyuhai.PumpSu", kMechanical},
    {"TKyuhai.PumpBasyo", kMechanicalHousing | kElectrical},
    {"TKyuhai.PumpKei", kMechanical},
    {"TKyuhai.HikiNaga", kMechanical},
    {"TKyuhai.HikiKei", kMechanical},
    {"TKyuhai.KyusuiKeito", kMechanical},
    {"TKyuhai.KyusuiSize", kMechanical},
    {"TKyuhai.JZai", kMechanicalHousing},
    {"TKyuhai.HaiHosiki", kMechanical},
    {"TKyuhai.GouKeito", kMechanical, ReadAs::WhileCombined},
    {"TKyuhai.OsuiKeito", kMechanical, ReadAs::WhileSeparate},
    {"TKyuhai.ZatuKeito", kMechanicalHousing, ReadAs::WhileSeparate},
    {"TKyuhai.DZai", kMechanical},
    {"TKyuhai.YusuiP", kMechanical},
    {"TKyuhai.OsuiP", kMechanical},
    {"TKyuhai.HosikiOut", kMechanical},
    {"TKyuhai.OsNaga", kMechanical},
    {"TKyuhai.OsMas", kMechanical},
    {"TKyuhai.UsNaga", kMechanical},
    {"TKyuhai.UsMas", kMechanical},
    {"TKyuhai.KoMas", kMechanical},
    {"TKyuhai.KoMasHi", kMechanical},
    {"MutiMOGrid36", kMechanical},  // and its places, by the electrical run (kColumnsRead)
    {"TKyuhai.GasSyu", kMechanical, ReadAs::WhileGasWork},
    {"TKyuhai.GHikiKei", kMechanical, ReadAs::WhileGasWork},
    {"TKyuhai.GKeito", kMechanical, ReadAs::WhileGasWork},
    {"TKyuhai.GKoKei", kMechanical, ReadAs::WhileGasWork},
    {"TKyuhai.GEdaZai", kMechanicalHousing, ReadAs::WhileGasWork},
    {"TKyuhai.XKeito", kMechanical},
    {"TKyuhai.XBox", kBoth},
    {"TKyuhai.XYotei", kMechanical},
    {"TKyuhai.XRyo", kMechanical},
    {"XPumpCode", kMechanical},
    {"TKyuhai.XSKeito", kMechanical},
    {"TKyuhai.XSBox10", kMechanical},
    {"TKyuhai.XSBox11", kMechanical},
    {"TKyuhai.SncKeito", kMechanical},
    // Step ④: air-conditioning and ventilation (the electrical run: the fans and the outdoor units'
    // places, kColumnsRead).
    {"MutiMOGrid41", kMechanicalHousing},
    {"MutiMOGrid42", kMechanicalOffice},
    {"MutiMOGrid43", kMechanicalOffice},
    {"MutiMOGrid44", kMechanicalOffice},
    // Step ⑤: electrical.
    {"TDenkiRec.CkDou", kElectrical},
    {"TDenkiRec.CkTel", kElectrical},
    {"TDenkiRec.CkTV", kElectrical},
    {"TDenkiRec.CkIhone", kElectrical},
    {"TDenkiRec.CkKasai", kElectrical},
    {"TDenkiRec.CkKeiho", kElectrical},
    {"TDenkiRec.CkHirai", kElectrical},
    {"TDenkiRec.CkLAN", kElectrical},
    {"MutiMOGrid51", kElectrical},
    {"MutiMOGrid51b", kElectrical},
    {"MutiMOGrid52", kElectrical},
    {"TDenkiRec.WHM", kElectrical},
    {"MutiMOGrid53", kElectrical},
    {"MutiMOGrid54", kElectrical},
    {"TDenkiRec.DouYouryou", kElectrical},
    {"TDenkiRec.DenKW", kElectrical},
    {"TDenkiRec.DenWm2", kElectrical},
    {"TDenkiRec.DouKW", kElectrical},
    {"TDenkiRec.QBUmu", kElectrical},
    {"TDenkiRec.QBBasyo", kElectrical},
    {"TDenkiRec.QBmVis", kElectrical},
    {"TDenkiRec.QBm", kElectrical},
    {"TDenkiRec.Tr1SizeA", kElectrical},
    {"TDenkiRec.Tr1SizeB", kElectrical},
    {"TDenkiRec.Tr1SizeC", kElectrical},
    {"TDenkiRec.Tr1SizeD", kElectrical},
    {"TDenkiRec.Tr3SizeA", kElectrical},
    {"TDenkiRec.Tr3SizeB", kElectrical},
    {"TDenkiRec.Tr3SizeC", kElectrical},
    {"TDenkiRec.Tr3SizeD", kElectrical},
    {"TDenkiRec.Tr1SuA", kElectrical},
    {"TDenkiRec.Tr1SuB", kElectrical},
    {"TDenkiRec.Tr1SuC", kElectrical},
    {"TDenkiRec.Tr1SuD", kElectrical},
    {"TDenkiRec.Tr3SuA", kElectrical},
    {"TDenkiRec.Tr3SuB", kElectrical},
    {"TDenkiRec.Tr3SuC", kElectrical},
    {"TDenkiRec.Tr3SuD", kElectrical},
    {"TDenkiRec.SCAutoAri", kElectrical},
    {"TDenkiRec.SCSizeA", kElectrical},
    {"TDenkiRec.SCSizeB", kElectrical},
    {"TDenkiRec.SCSizeC", kElectrical},
    {"TDenkiRec.SCSuA", kElectrical},
    {"TDenkiRec.SCSuB", kElectrical},
    {"TDenkiRec.SCSuC", kElectrical},
    {"TDenkiRec.HikiHou", kElectrical},
    {"TDenkiRec.MaiLen", kElectrical},
    {"TDenkiRec.HikiHou2", kElectrical},
    {"TDenkiRec.MaiLen2", kElectrical},
    {"TDenkiRec.TVJusin", kElectrical},
    {"TDenkiRec.AntVU", kElectrical},
    {"TDenkiRec.AntBS", kElectrical},
    {"TDenkiRec.AntCS", kElectrical},
    {"TDenkiRec.VUJiritu", kElectrical},
    {"TDenkiRec.BSJiritu", kElectrical},
    {"TDenkiRec.CSJiritu", kElectrical},
    {"TDenkiRec.OAVis", kElectrical},
    {"TDenkiRec.TelCon", kElectrical},
    {"TDenkiRec.TELsu0", kElectrical},
    {"TDenkiRec.TsuP0", kElectrical},
    {"TDenkiRec.CONsu0", kElectrical},
    {"TDenkiRec.FLRSiyo", kElectrical},
    {"TDenkiRec.TELsu1", kElectrical},
    {"TDenkiRec.TsuP1", kElectrical},
    {"TDenkiRec.CONsu1", kElectrical},
    {"TDenkiRec.CsuP1", kElectrical},
    {"TDenkiRec.OAHani", kElectrical},
    {"TDenkiRec.OASiyo", kElectrical},
    {"TDenkiRec.TELsu2", kElectrical},
    {"TDenkiRec.TsuP2", kElectrical},
    {"TDenkiRec.CONsu2", kElectrical},
    {"TDenkiRec.CsuP2", kElectrical},
    {"TDenkiRec.LANsu1", kElectrical},
    {"TDenkiRec.LANsu2", kElectrical},
    {"TDenkiRec.TVsu", kElectrical},
    {"TDenkiRec.Ihon", kElectrical},
    {"TDenkiRec.IhMon", kElectrical},
    {"TDenkiRec.IhMono", kElectrical},
    {"TDenkiRec.KahoJuki", kElectrical},
    {"TDenkiRec.SogoSu", kElectrical},
    {"TDenkiRec.KanSyu", kElectrical},
    {"TDenkiRec.KaUme", kElectrical},
    {"TDenkiRec.KeihoKind", kElectrical},
    {"TDenkiRec.KeihoMen", kElectrical},
    {"MutiMOGridKaho", kElectrical},
    {"TDenkiRec.JiRiSu", kElectrical},
    {"TDenkiRec.JPol", kElectrical},
    {"TDenkiRec.SokuSu", kElectrical},
    {"TDenkiRec.SPol", kElectrical},
    {"TDenkiRec.MuNe", kElectrical},
    {"TDenkiRec.DoBan", kElectrical},
    {"TDenkiRec.KaSa2J", kElectrical},
    {"TDenkiRec.KaTe1J", kElectrical},
    {"TDenkiRec.KaTe0J", kElectrical},
    {"TDenkiRec.KaTewJ", kElectrical},
    {"TDenkiRec.KaSa2", kElectrical},
    {"TDenkiRec.KaTew", kElectrical},
    {"TDenkiRec.KaKe2", kElectrical},
    {"TDenkiRec.KaKe3", kElectrical},
    {"TDenkiRec.KaRer", kElectrical},
    // The price grids: each run's own.
    {"MutiMOGrid81", kMechanical},
    {"MutiMOGrid82", kElectrical},
};

// How the runs read the item `name`; nothing for an item no run reads.
const ItemReads* readsOf(std::string_view name) {
    static const std::vector<ItemReads> sorted = [] {
        std::vector<ItemReads> v(std::begin(kItemReads), std::end(kItemReads));
        std::sort(v.begin(), v.end(),
                  [](const ItemReads& a, const ItemReads& b) { return a.name < b.name; });
        return v;
    }();
    const auto it =
        std::lower_bound(sorted.begin(), sorted.end(), name,
                         [](const ItemReads& a, std::string_view n) { return a.name < n; });
    return it != sorted.end() && it->name == name ? &*it : nullptr;
}

// readsOf the item the walk of the items (projectItems) meets `at`-th, named `name`: looked up once
// on a thread, then known by its name, which is the item list's own text wherever it is met.
const ItemReads* readsOfItem(std::size_t at, const char* name) {
    thread_local std::vector<std::pair<const char*, const ItemReads*>> met;
    if (at < met.size() && met[at].first == name) return met[at].second;
    if (at >= met.size()) met.resize(at + 1);
    met[at] = {name, readsOf(name)};
    return met[at].second;
}

// The columns of a grid a run reads where it reads only some of them: the electrical run reads of
// step ③'s water heaters where each is placed, of step ④'s fans and units their counts on the
// floors it lays out and where the outdoor units stand.
struct ColumnsRead {
    std::string_view grid;
    int by;
    std::initializer_list<int> columns;
};
const ColumnsRead kColumnsRead[] = {
    {"MutiMOGrid36", kElectricalHousing, {3}},
    {"MutiMOGrid42", kElectricalOffice, {5, 10, 15}},
    {"MutiMOGrid43", kElectricalOffice, {5}},
    {"MutiMOGrid44", kElectricalOffice, {5, 10, 15, 16}},
};

// The items the runs of the project's use read, packed as the image of what a breakdown reads packs
// them (WorkImager), once for both: `leftOut[d]` the ranges of those the run of discipline d does
// not read, and `parts[d]` what it reads of the rest: the columns it reads of a grid it reads in
// part (kColumnsRead), then the cells of the quantities table it reads as they stand: the dwellings
// or rooms of each type and their areas (both runs), the fire-fighting row and the
// air-conditioning row (the mechanical run), the air-conditioners counted there (the electrical
// run).
struct ListedReads {
    std::string bytes;
    std::array<std::vector<std::pair<std::size_t, std::size_t>>, 2> leftOut;
    std::array<std::string, 2> parts;
};

class ListImager {
  public:
    explicit ListImager(const Project& p)
        : office_(p.use() == UseJimusho),
          gasWork_(p.KyuhaiRec.CkGas && p.KyuhaiRec.GasRyo > 10),
          combined_(p.KyuhaiRec.HaiHosiki == 0),
          eavesHeight_(p.KyuhaiRec.Hosiki == 3 || (gasWork_ && p.KyuhaiRec.GasSyu == 1)) {
        w_.breakdownInputs = true;
        w_.out.reserve(1 << 15);
    }
    int version() const { return INT_MAX; }  // every item, as the writer
    void versionItem(const int&) {}
    void i32(const char* name, const int& v, int = INT_MIN, int = INT_MAX) {
        item(name, [&] { w_.i32(name, v); });
    }
    void zero(const char*, const int&) {}
    void boolean(const char* name, const bool& v) {
        item(name, [&] { w_.boolean(name, v); });
    }
    void f64(const char* name, const double& v) {
        item(name, [&] { w_.f64(name, v); });
    }
    void str(const char* name, const std::string& v) {
        item(
            name, [&] { w_.str(name, v); }, v.empty());
    }
    void intText(const char* name, const std::string& v, int = INT_MIN, int = INT_MAX) {
        item(name, [&] { w_.intText(name, v); });
    }
    void captionInt(const char* name, const std::string& v) {
        item(name, [&] { w_.captionInt(name, v); });
    }
    void floatText(const char* name, const std::string& v) {
        item(name, [&] { w_.floatText(name, v); });
    }
    void grid(const char* name, const GridData& g, int maxRows) {
        item(name, [&] { w_.grid(name, g, maxRows); });
        for (const ColumnsRead& read : kColumnsRead) {
            if (read.grid != name) continue;
            for (int d = 0; d < 2; ++d) {
                if (!(read.by & useBits(d))) continue;
                std::string& to = reads_.parts[static_cast<std::size_t>(d)];
                const auto put = [&to](std::string_view cell) {
                    const auto n = static_cast<std::uint32_t>(cell.size());
                    to.append(reinterpret_cast<const char*>(&n), sizeof n);
                    to.append(cell);
                };
                put(name);
                for (int r = 1; r < g.rowCount(); ++r)
                    for (const int c : read.columns) put(g.cell(c, r));
            }
        }
    }
    void table(const std::array<std::array<std::int32_t, SuryoCols>, SuryoRows>& t) {
        const auto put = [&t](std::string& to, int row, int from, int count) {
            to.append(reinterpret_cast<const char*>(&t[static_cast<std::size_t>(row)][0] + from),
                      sizeof(std::int32_t) * static_cast<std::size_t>(count));
        };
        for (std::string& q : reads_.parts) {
            put(q, SuryoYotoSu, 0, SuryoCols);
            put(q, SuryoYotoMen, 0, SuryoCols);
        }
        put(reads_.parts[0], SuryoShoka, 0, SuryoCols);
        put(reads_.parts[0], SuryoKucho2, 0, SuryoCols);
        put(reads_.parts[1], SuryoKucho2, 2, 1);
    }

    ListedReads take() {
        reads_.bytes = std::move(w_.out);
        return std::move(reads_);
    }

  private:
    // The bits of the run of discipline `d` (0 mechanical, 1 electrical) of the project's use.
    int useBits(int d) const {
        if (d == 0) return office_ ? kMechanicalOffice : kMechanicalHousing;
        return office_ ? kElectricalOffice : kElectricalHousing;
    }
    // The item `name`, put by `put` as the runs read it (`empty`: a text's emptiness), the ranges
    // of a run that does not read it marked.
    template <class Put>
    void item(const char* name, Put&& put, bool empty = false) {
        const ItemReads* reads = readsOfItem(met_++, name);
        if (!reads) return;
        int by = reads->by & (useBits(0) | useBits(1));
        if (reads->as == ReadAs::EavesHeight && !eavesHeight_) by &= ~kMechanicalHousing;
        if (!by || (reads->as == ReadAs::WhileGasWork && !gasWork_) ||
            (reads->as == ReadAs::WhileCombined && !combined_) ||
            (reads->as == ReadAs::WhileSeparate && combined_))
            return;
        const std::size_t start = w_.out.size();
        if (reads->as == ReadAs::Emptiness)
            w_.out.push_back(empty ? '0' : '1');
        else if (reads->as == ReadAs::GasWork)
            w_.out.push_back(gasWork_ ? '1' : '0');
        else
            put();
        for (int d = 0; d < 2; ++d)
            if (!(by & useBits(d)))
                reads_.leftOut[static_cast<std::size_t>(d)].emplace_back(start, w_.out.size());
    }
    std::size_t met_ = 0;  // the items met
    bool office_;
    bool gasWork_;
    bool combined_;
    bool eavesHeight_;
    WorkImager w_;
    ListedReads reads_;
};

ListedReads listedReads(const Project& p) {
    ListImager l(p);
    projectItems(l, p);
    return l.take();
}

// What the breakdown of `discipline` reads, fed to a digest: the project's values (`bytes` less the
// ranges `leftOut`), the list kept beside it, what it is priced with, then the cells of the
// quantities table it reads (`quantities`, nothing for a record taken before they were part of it).
// `lead` names the form of the list.
template <class Digest>
std::string digestOfReads(std::string_view lead, std::string_view bytes,
                          const std::vector<std::pair<std::size_t, std::size_t>>& leftOut,
                          const std::optional<std::string_view>& quantities, const Project& p,
                          bool electrical, std::string_view pricedWith) {
    Digest h;
    h.update(lead);
    std::size_t size = bytes.size();
    for (const auto& [from, to] : leftOut) size -= to - from;
    h.update(std::to_string(size) + ":");
    std::size_t at = 0;
    for (const auto& [from, to] : leftOut) {
        h.update(bytes.substr(at, from - at));
        at = to;
    }
    h.update(bytes.substr(at));
    // The kept list, packed whole and fed at once: the feeder list's rows as the grid holds them
    // (trunkFeederSide), or the work items (workItemSide).
    std::string list;
    list.reserve(4096);
    const auto decimal = [&list](std::size_t n) {
        char digits[24];
        list.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    };
    const auto put = [&](std::string_view text) {
        decimal(text.size());
        list += ':';
        list += text;
    };
    const auto putRow = [&](std::size_t cells, auto&& cell) {
        decimal(cells);
        list += ';';
        // A feeder's voltage drop is shown, not read: it follows from the row's other cells, and a
        // record taken while the rules showed the drop allowed on the rows they made stays current.
        for (std::size_t c = 0; c < cells; ++c)
            put(electrical && c == G55_Drop ? std::string_view() : cell(c));
    };
    if (electrical) {
        const GridData& g = p.MutiMOGrid55;
        decimal(static_cast<std::size_t>(std::max(g.rowCount() - 1, 0)));
        list += ';';
        const auto cols = static_cast<std::size_t>(g.colCount());
        for (int r = 1; r < g.rowCount(); ++r) {
            // A row never written holds no cells: each is empty, as GridData::row gives it.
            const std::vector<std::string>& cells = g.rowCells(r);
            putRow(cols, [&](std::size_t c) -> std::string_view {
                return c < cells.size() ? std::string_view(cells[c]) : std::string_view();
            });
        }
    } else {
        const SideTable kept = workItemSide(p);
        decimal(kept.rows.size());
        list += ';';
        for (const auto& row : kept.rows)
            putRow(row.size(), [&](std::size_t c) -> std::string_view { return row[c]; });
    }
    put(pricedWith);
    if (quantities) put(*quantities);
    h.update(list);
    return h.finishHex();
}

// The record of what the breakdown of `discipline` reads, of the list its run reads.
std::string listDigest(const ListedReads& reads, const Project& p, int discipline,
                       std::string_view pricedWith) {
    const bool electrical = discipline == 1;
    const auto d = static_cast<std::size_t>(electrical ? 1 : 0);
    return std::string(kListRecordLead) +
           digestOfReads<Xxh128>(electrical ? "electrical reads;" : "mechanical reads;",
                                 reads.bytes, reads.leftOut[d], std::string_view(reads.parts[d]), p,
                                 electrical, pricedWith);
}

// What the breakdowns read, each list taken at most once and only when a record asks for it: the
// list each run reads (records of this build), or every value the file stores less what each
// breakdown was known not to read (records earlier builds took); `earlier` may be given taken.
class Readings {
  public:
    explicit Readings(const Project& p, const BreakdownInputImages* earlier = nullptr)
        : p_(p), given_(earlier) {}

    bool asRecorded(std::string_view record, int discipline, std::string_view pricedWith) {
        if (listRecord(record)) {
            if (!listed_) listed_ = listedReads(p_);
            return record == listDigest(*listed_, p_, discipline, pricedWith);
        }
        const BreakdownInputImages& images = earlierImages();
        const bool electrical = discipline == 1;
        const std::string_view lead = electrical ? "electrical;" : "mechanical;";
        const auto& leftOut = images.leftOut[electrical ? 1 : 0];
        // A record of 64 digits, and one of 32 taken before the quantities table's rows were part
        // of what a breakdown reads, are compared with the list as it was then.
        if (record.size() == kSha256RecordDigits)
            return record == digestOfReads<Sha256>(lead, images.bytes, leftOut, std::nullopt, p_,
                                                   electrical, pricedWith);
        return record == digestOfReads<Xxh128>(lead, images.bytes, leftOut,
                                               std::string_view(images.quantities), p_, electrical,
                                               pricedWith) ||
               record == digestOfReads<Xxh128>(lead, images.bytes, leftOut, std::nullopt, p_,
                                               electrical, pricedWith);
    }

  private:
    const BreakdownInputImages& earlierImages() {
        if (given_) return *given_;
        if (!earlier_) earlier_ = breakdownInputImages(p_);
        return *earlier_;
    }
    const Project& p_;
    const BreakdownInputImages* given_;
    std::optional<ListedReads> listed_;
    std::optional<BreakdownInputImages> earlier_;
};

}  // namespace

bool readsOfThisBuild(std::string_view record) {
    return listRecord(record);
}

std::string breakdownReads(const Project& p, int discipline, std::string_view pricedWith) {
    return listDigest(listedReads(p), p, discipline, pricedWith);
}

std::string breakdownReads(const Project& p, TDM1& dm, int discipline) {
    return breakdownReads(p, discipline, pricedWithDigest(dm, discipline));
}

bool readsAsRecorded(std::string_view record, const Project& p, int discipline,
                     std::string_view pricedWith) {
    return Readings(p).asRecorded(record, discipline, pricedWith);
}

bool readsAsRecorded(std::string_view record, const Project& p, TDM1& dm, int discipline) {
    return readsAsRecorded(record, p, discipline, pricedWithDigest(dm, discipline));
}

bool readsAsRecorded(std::string_view record, const BreakdownInputImages& images, const Project& p,
                     TDM1& dm, int discipline) {
    return Readings(p, &images).asRecorded(record, discipline, pricedWithDigest(dm, discipline));
}

std::array<bool, 2> breakdownsAsRecorded(const Project& p, TDM1& dm) {
    std::array<bool, 2> same{};
    Readings readings(p);
    for (int d = 0; d < 2; ++d) {
        const auto& made = p.UchiMadeFrom[static_cast<std::size_t>(d)];
        if (made)
            same[static_cast<std::size_t>(d)] =
                readings.asRecorded(*made, d, pricedWithDigest(dm, d));
    }
    return same;
}

void breakdownGenerated(Project& p, TDM1& dm, int discipline) {
    const int d = discipline == 0 ? 0 : 1;
    p.breakdownMade(d);
    p.UchiMadeFrom[static_cast<std::size_t>(d)] = breakdownReads(asOpened(p), dm, d);
}

std::array<bool, 2> breakdownsUpToDate(const Project& p, TDM1& dm, std::array<bool, 2> asked) {
    std::array<bool, 2> current{};
    if (!asked[0] && !asked[1]) return current;
    // One reading for the breakdowns asked about: the project as opened, what it reads taken at
    // most once.
    const Project saved = asOpened(p);
    Readings readings(saved);
    for (int d = 0; d < 2; ++d) {
        const auto i = static_cast<std::size_t>(d);
        if (!asked[i]) continue;
        const auto& made = saved.UchiMadeFrom[i];
        current[i] = made ? readings.asRecorded(*made, d, pricedWithDigest(dm, d))
                          : saved.breakdownCurrent(d);
    }
    return current;
}

bool breakdownUpToDate(const Project& p, TDM1& dm, int discipline) {
    const std::size_t d = discipline == 0 ? 0 : 1;
    std::array<bool, 2> asked{};
    asked[d] = true;
    return breakdownsUpToDate(p, dm, asked)[d];
}

bool breakdownBackAsMade(Project& p, TDM1& dm, int discipline) {
    const int d = discipline == 0 ? 0 : 1;
    auto& made = p.UchiMadeFrom[static_cast<std::size_t>(d)];
    if (!made || !breakdownUpToDate(p, dm, d)) return false;
    (d == 0 ? p.UchiPiFlag : p.UchiDenFlag) = 3;
    p.breakdownMade(d);
    // A record an earlier build took, found current, is taken again of the list the run reads.
    if (!listRecord(*made)) made = breakdownReads(asOpened(p), dm, d);
    return true;
}

SideTable madeBySide() {
    return {kMadeBySide, {{"rules", std::to_string(kRulesEdition)}}};
}

std::optional<int> madeByOf(const SideTable* side) {
    if (!side || side->rows.size() != 1 || side->rows[0].size() != 2) return std::nullopt;
    const auto& row = side->rows[0];
    const std::string& edition = row[1];
    if (row[0] != "rules" || edition.empty() || edition.size() > 9 || edition[0] == '0' ||
        !std::all_of(edition.begin(), edition.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(edition);
}

std::optional<SideTable> madeFromSide(const Project& p, int discipline) {
    const auto& made = p.UchiMadeFrom[discipline == 0 ? 0 : 1];
    if (!made) return std::nullopt;
    return SideTable{kMadeFromSide, {{*made}}};
}

std::optional<std::string> madeFromOf(const SideTable* side) {
    if (!side || side->rows.size() != 1 || side->rows[0].size() != 1) return std::nullopt;
    const std::string& record = side->rows[0][0];
    if (!listRecord(record) && !isHex(record, kRecordDigits) && !isHex(record, kSha256RecordDigits))
        return std::nullopt;
    return record;
}

}  // namespace ravelo
