#pragma once
// The project file (.qvt): a flat little-endian sequence of 283 untagged items led by the version
// of the writing program. Reader and writer share one item list (core/model/project_items.h), so
// their order cannot drift.
//
// Encodings: Int 4 bytes; Bool an Int of 0 or 1; Float an 8-byte IEEE double; Str a 16-bit count
// n = bytes + 1 followed by the CP932 bytes and a 0 byte; Grid an Int row count R (row 0 counted,
// never stored) followed by rows 1..R-1, one Str per column; Table SuryoTbl rows 0..53, columns
// 0..20 as Int. Items 278-283 exist only in files of version 1114 and later.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/project.h"
#include "core/model/project_items.h"

namespace ravelo {

// A file that cannot be written or read; the message is meant for the user.
class ProjectFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ProjectFileHeader {
    int version = 0;  // item 1
    int use = 0;      // item 2, CmB_yoto
};

// An item of the file as text: its name in the item list ("TKyuhai.Hosiki"; an item that occurs
// more than once gets its occurrence, "TKyuhai.KiguSu[3]") and its value (a number in the
// shortest general form, a flag as "0" or "1", a text as it is). A grid gives one entry a stored
// row, named "MutiMOGrid31[2]", its values the cells; the quantities table one entry a row,
// "SuryoTbl[14]", its values the 21 stored columns.
struct ProjectItemText {
    std::string name;
    std::vector<std::string> values;
};

// Every item the file stores for `p`, in file order, as `encodeProjectFile` would write it (the
// version, item 1, is the program's and is left out).
std::vector<ProjectItemText> describeProjectItems(const Project& p);

// The values of every item the file stores for `p` but which tab each step page shows
// ("EiseiPageIdx", ...) and the quantities table, packed as bytes: equal for two projects exactly
// when those items' values are.
std::string projectWorkImage(const Project& p);

// The values of every item the file stores for `p` that a breakdown reads, packed as bytes: those
// of projectWorkImage less the project's name and code (Et_Bkn, Et_Cod and the banner's Label2)
// and the three outlines, which a generation writes; then step ③'s work items. (What a breakdown
// reads in all: breakdownReads, core/projectfile/breakdown_reads.h.) Each breakdown reads less:
// `leftOut[d]` are the byte ranges of the items the breakdown of discipline d (0 mechanical, 1
// electrical) does not read, in order (the other's price grid, and for the mechanical one the
// values of step ⑤). `quantities` are the rows of the quantities table the runs read as they stand
// (SuryoYotoSu, SuryoYotoMen, SuryoShoka, SuryoKucho2), packed the same way.
struct BreakdownInputImages {
    std::string bytes;
    std::array<std::vector<std::pair<std::size_t, std::size_t>>, 2> leftOut;
    std::string quantities;
};
// `looksAsInFile`: with the flags that follow from other values as the file opened held them
// (Project::LooksInFile), as an earlier build took what its breakdowns were generated from.
BreakdownInputImages breakdownInputImages(const Project& p, bool looksAsInFile = false);

// The item whose text carries a save's tag: item 4, the banner's floor area (digits and separators,
// never long).
constexpr int kSaveTagItem = 4;

// The digits of a save's id: 16 lower-case hex digits.
constexpr std::size_t kSaveIdDigits = 16;

// What a save keeps of the project beside its items: how far the project is set up, and whether
// each working breakdown was made for the project as it stands. It is written into the save's tag
// (see encodeProjectFile), where earlier builds do not read it; a file without it (an earlier
// build's) opens as set up, each breakdown saved with it current. A tag that is not what any save
// writes (damaged) leaves the state unknown: the items are read all the same.
struct SavedState {
    // StageFlg[1], [2], [3] and [5]: the floor table made from the outline (leaving step ① makes it
    // again when 0) and the automatic setting done (leaving step ② runs it when 0).
    std::array<bool, 4> stages{};
    // The floor table of step ② is the one the program made (Project::FloorTableMade): leaving
    // step ① replaces it without asking, as for a new project.
    bool floorTableMade = false;
    // The mechanical and the electrical breakdown were current (Project::breakdownCurrent).
    std::array<bool, 2> breakdownsCurrent{};
    // The values of steps ③ to ⑤ are as a file held them, the automatic setting still due: the
    // open gives them the setting's proposal for the file's own steps ① and ②, so that leaving
    // step ② asks before the setting replaces values that differ from it. Read from a state the
    // previous build wrote; this build keeps it in the proposals (savedStateOf sets none of the
    // three records of the setting's values: settingsFromFile, settingMade, settingKept).
    bool settingsFromFile = false;
    // Step ⑤'s receiving choices as the user last left them, while a rule run from another step
    // has set them anew since (Project::ReceivingLeft): ⑤ says what changed when next shown.
    std::optional<ReceivingChoices> receivingLeft;
    // What those choices stand for (Project::ReceivingLeftFrom), also without them when they are
    // ⑤ as the user left it; Unknown in a file that does not say (an earlier build's).
    ReceivingLeftBy receivingLeftBy = ReceivingLeftBy::Unknown;
    // The rows of the floor table kept beyond the count of storeys (Project::FloorRowsBeyond), each
    // row's cells with its floor label: they come back as typed when the count brings their
    // floors back.
    std::vector<std::vector<std::string>> floorRowsBeyond;
    // Which values step ①'s rules derive held a value the user typed, in the order of
    // kDerivedOutlineFields, as the build before the rules' proposals kept it (the open turns it
    // into proposals, outlineProposalsOpened); nothing in a state of any other build, and none in
    // a save of this one (savedStateOf).
    std::optional<std::array<bool, 4>> outlineTyped;
    // The values the user typed on step ① that a rule replaced, with their causes
    // (Project::OutlineReplaced).
    std::vector<OutlineReplacement> outlineReplaced;
    // The slots of step ⑤'s line-up the user chose, with the rules' picks then, as a state an
    // earlier build wrote kept them (this build keeps them in `proposals`); the open makes them
    // proposals.
    std::vector<SlotByHand> lineUpByHand;
    // The digest of the values of steps ③ to ⑤ as the automatic setting last made them, as the
    // previous build kept it: the open takes it as the setting's proposal for them
    // (kProposedSettingValues).
    std::optional<std::string> settingMade;
    // Whether steps ③ to ⑤ hold values the user kept over the setting, as the previous build kept
    // it: the open gives them the setting's proposal for the file's own steps ① and ②.
    bool settingKept = false;
    // The trunk-feeder list as the rules last made it, as an earlier build kept it: what they made
    // of each cell the user edited, beside the list the breakdown file keeps: its rows, and the
    // cells (row, column, text) where it differs from that list. Read, never written: this build
    // keeps the list as made among the proposals (feedersMadeOf), and the open takes such a record
    // into them.
    struct FeederCell {
        int row = 0, col = 0;
        std::string text;
        bool operator==(const FeederCell&) const = default;
    };
    struct FeedersMadeRecord {
        int rows = 0;
        std::vector<FeederCell> cells;
        bool operator==(const FeedersMadeRecord&) const = default;
    };
    std::optional<FeedersMadeRecord> feedersMade;
    // The power list's pump rows as the rules last wrote them, as a state an earlier build wrote
    // kept them (this build keeps them in `proposals`, powerRowMade); the open makes them
    // proposals.
    std::array<std::optional<std::array<std::string, 2>>, 2> powerRowsMade;
    // The edition of the rules the values the file holds were derived by (kRulesEdition); nothing
    // in a state an earlier build wrote.
    std::optional<int> rulesEdition;
    // What the automatic setting was made from (Project::SettingMadeFrom), 32 hex digits; nothing
    // in a state an earlier build wrote, or before the setting has run.
    std::optional<std::string> settingMadeFrom;
    // Whose each value is (Project::proposals); nothing when no rule proposed a value it keeps,
    // and in a state an earlier build wrote, whose values get their record at the open from the
    // file's own steps ① and ②.
    std::optional<Proposals> proposals;

    bool operator==(const SavedState&) const = default;
};
// The state of `p`, each breakdown current as its flags say (Project::breakdownCurrent); a save
// judges the breakdowns by what they read instead (breakdownUpToDate).
SavedState savedStateOf(const Project& p);

// The item of the file that stores `value` (a field, grid or table of `p`, by its address) as the
// reader's messages name it: 「⑤電気 引込・受変電 電灯負荷 [w/m2]」; empty for a value the file
// does not store. And a cell of a stored grid, after its item: "の 2 行目「面積計 1 [m2]」欄".
std::string storedItemLabel(const Project& p, const void* value);
// The grids of `p` that its file stores, in the order stored.
std::vector<GridData*> storedGrids(Project& p);
// The texts of `p` that its file stores as texts, outside its grids (the outline's, the settings
// records', the penthouse and total area of step ②), in the order stored.
std::vector<const std::string*> storedTexts(const Project& p);
std::string storedCellLabel(const GridData& g, int col, int row);

// The whole file as bytes. Throws ProjectFileError naming the field when a text has no CP932 form
// or is too long, a numeric outline field is not an integer, or a value is one the reader would
// refuse (out of its range, too many grid rows); nothing is written then.
//
// `saveId` (kSaveIdDigits lower-case hex digits), when given, is the save's tag: the id, then the
// project's SavedState as text, each followed by a 0 byte, come after the 0 byte that ends the text
// of item kSaveTagItem, inside that item's count. Every reader takes a text up to its first 0
// byte, so the file reads as it would without the tag, in this program and in those before it. The
// id makes two saves of the same project different files, so that a digest of the project file
// names one save; earlier builds wrote the id alone.
std::string encodeProjectFile(const Project& p, std::string_view saveId = {});
// The same with the state given (a save's, savedStateOf with its breakdowns judged by what they
// read).
std::string encodeProjectFile(const Project& p, std::string_view saveId, const SavedState& state);

// A project file read and checked, its items not yet applied to a project.
class ProjectFileImage {
  public:
    ProjectFileImage();
    ~ProjectFileImage();
    ProjectFileImage(ProjectFileImage&&) noexcept;
    ProjectFileImage& operator=(ProjectFileImage&&) noexcept;

    const ProjectFileHeader& header() const { return header_; }
    // The state the save kept in its tag; nothing for a file written without it (by an earlier
    // build, or without a tag) and for one whose tag is damaged.
    const std::optional<SavedState>& savedState() const { return state_; }
    // The tag after the text of item kSaveTagItem is none a save writes (a byte of it changed):
    // how far the project was set up, and which breakdown was current, is not known.
    bool savedStateUnreadable() const { return stateUnreadable_; }

    struct Items;  // the stored values in file order (project_file.cpp)

  private:
    friend ProjectFileImage readProjectFile(std::string_view, const Project&);
    friend void applyProjectFile(ProjectFileImage&&, Project&, bool);
    ProjectFileHeader header_;
    std::optional<SavedState> state_;
    bool stateUnreadable_ = false;
    std::unique_ptr<Items> items_;
};

// Reads and checks every item (counts, ranges, text encodings, the end of the file) and the saved
// state of the save's tag (a damaged tag refuses nothing), without changing any project. The file
// does not store the column counts of its grids: they are those of `shape` (every project's grids
// have the same). Throws ProjectFileError at the first bad item.
ProjectFileImage readProjectFile(std::string_view bytes, const Project& shape);

// Applies the stored items of an image to `p` in file order (item 1, the version, is not
// applied); the image's texts are moved into `p`.
// `keepLooks`: the flags the file holds that follow from other values are kept aside as it holds
// them (Project::LooksInFile), for an open's judgement of what its breakdowns were made from.
void applyProjectFile(ProjectFileImage&& image, Project& p, bool keepLooks = false);

// Reads the whole file and applies it to `p` (readProjectFile, then applyProjectFile). Throws
// ProjectFileError at the first bad item; `p` is then unchanged.
void decodeProjectFile(std::string_view bytes, Project& p);

}  // namespace ravelo
