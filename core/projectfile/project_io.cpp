#include "core/projectfile/project_io.h"

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/derived_values.h"
#include "core/autoset/electrical.h"
#include "core/files/file_identity.h"
#include "core/files/fnv1a.h"
#include "core/files/read_file.h"
#include "core/files/staged_file.h"
#include "core/files/system_reason.h"
#include "core/model/outline_steps.h"
#include "core/model/receiving_text.h"
#include "core/model/value_limits.h"
#include "core/model/work_image.h"
#include "core/num/format.h"
#include "core/projectfile/breakdown_reads.h"
#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/priced_with.h"
#include "core/projectfile/project_check.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxProjectFileSize = 256u * 1024u * 1024u;
// A breakdown holds a few thousand rows of a few hundred bytes; a file of this size (some 150,000
// full rows) is no breakdown, and is refused unread as damaged.
constexpr std::size_t kMaxBreakdownFileSize = 64u * 1024u * 1024u;

// A new save's id: 16 random hex digits.
std::string newSaveId() {
    std::random_device rd;
    const std::uint64_t v = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(v));
    return hex;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

fs::path breakdownPath(const fs::path& projectFile, const char* suffix) {
    std::string name = projectFile.filename().string();
    const std::string ext = ".qvt";
    if (name.size() >= ext.size() && lower(name.substr(name.size() - ext.size())) == ext)
        name.erase(name.size() - ext.size());
    return projectFile.parent_path() / (name + suffix);
}

std::string readWholeFile(const fs::path& path) {
    FileBytes file = readFileBytes(path, kMaxProjectFileSize);
    if (file.error == EFBIG) throw std::runtime_error("物件ファイルとしては大きすぎます。");
    if (file.error) throw std::runtime_error(readFailureReason(file.error));
    return std::move(file.bytes);
}

std::string saveFailure(const std::string& reason) {
    return "物件ファイルを保存できませんでした。\r\n" + reason +
           "\r\n元のファイルは変更されていません。";
}

const char* const kBreakdownNames[2] = {"機械設備の内訳", "電気設備の内訳"};

// Why a breakdown file beside a project file cannot be taken, in the user's words.
std::string breakdownFault(const TableFileError& e) {
    switch (e.fault()) {
        case TableFileFault::Unreadable:
            // A table file is opened without following a link (a link round to itself is said
            // as the system says it).
            if (e.error() == ELOOP &&
                std::string_view(e.what()).find(kLinkNotFollowedReason) != std::string_view::npos)
                return kLinkNotFollowedReason;
            return readFailureReason(e.error());
        case TableFileFault::Damaged:
            if (e.error() == EFBIG)
                return "ファイルが壊れています (" +
                       std::to_string(kMaxBreakdownFileSize / (1024 * 1024)) +
                       " MB を超えています。内訳データはこの大きさになりません)";
            return "ファイルが壊れています (内訳データとして読めません)";
        case TableFileFault::OtherLayout:
        case TableFileFault::OtherTable:
            return "内訳データのファイルではありません";
    }
    return e.what();
}

// The saved state an open restores (restoreSavedState): the file's, or for a file without one (of
// an earlier build) the state taken for it; one that cannot be read (`unreadable`) at its safest.
SavedState stateToRestore(const std::optional<SavedState>& saved, bool unreadable) {
    if (saved) return *saved;
    SavedState assumed;
    assumed.stages = {true, true, !unreadable, !unreadable};
    assumed.breakdownsCurrent = {!unreadable, !unreadable};
    assumed.settingsFromFile = unreadable;
    return assumed;
}

// The automatic setting's proposal for the values of steps ③ to ⑤ as the saved state `st` kept it:
// in its record of whose each value is, or as the previous build kept it; nothing when it kept
// none.
const std::string* savedSettingProposal(const SavedState& st) {
    const std::string* kept =
        st.proposals ? st.proposals->proposalFor(kProposedSettingValues) : nullptr;
    return kept ? kept : st.settingMade ? &*st.settingMade : nullptr;
}

// Whether the values of steps ③ to ⑤ of the saved state `st` are the user's with no proposal to
// tell them by: kept over the setting, or as a file held them while the setting was due, as the
// previous build kept it (and a state that could not be read). The open gives them the setting's
// proposal for the file's own steps ① and ②.
bool settingValuesUsersUnproposed(const SavedState& st) {
    const bool proposalKept = st.proposals && st.proposals->proposalFor(kProposedSettingValues);
    return !proposalKept && (st.settingKept || (st.settingsFromFile && !st.stages[2]));
}

// Whether the open takes the feeder list as the rules made it from the saved state `st`, beside the
// list kept as typed (`feedersKept`), rather than from the list made again at the open
// (restoreSavedState).
bool feedersMadeAsSaved(const SavedState& st, bool feedersKept) {
    return feedersKept && (st.feedersMade || savedSettingProposal(st) || !st.stages[2] ||
                           (st.proposals && st.proposals->proposalFor(kFeederRowsKey)));
}

// What the feeder generation makes that the project file does not store, made again from the loaded
// settings without changing what the file stores: the trunk-feeder list (unless `feedersKept`, the
// list as the user typed it, taken from the breakdown file) and, for housing, the all-electric and
// midnight-power flags. The office generation also sets stored values (the lighting load): it runs
// on a copy, of which only the list is taken. No list is made when the list was kept and the list
// as the rules made it is taken from the saved state (`madeAsSaved`). A kept list shows each
// feeder's drop as the row stands (an earlier build showed the allowed drop on the rows as the
// rules made them).
void regenerateUnstored(Project& p, bool feedersKept, bool madeAsSaved) {
    if (feedersKept) feederDropsAsTheRowsStand(p, p.MutiMOGrid55);
    // The list as the rules make it is the one a kept list's edits are told from.
    forgetFeeders(p.proposals);
    p.FeedersReplaced.clear();
    if (p.use() == UseJimusho) {
        if (feedersKept && madeAsSaved) return;
        Project work = p;
        MakeKansenJim(work);
        if (const std::optional<GridData> made = feedersMadeOf(work))
            proposeFeeders(p.proposals, *made);
        if (!feedersKept) p.MutiMOGrid55 = std::move(work.MutiMOGrid55);
        return;
    }
    const KansenJukoResult feeders = kansenJukoOf(p);
    p.ZenDenka = feeders.zenDenka;
    p.SinyaDen = feeders.sinyaDen;
    if (feedersKept && madeAsSaved) return;
    GridData made = p.MutiMOGrid55;
    writeKansenRows(made, feeders.rows);
    if (!feedersKept) p.MutiMOGrid55 = made;
    proposeFeeders(p.proposals, made);
}

std::string fileList(const std::vector<fs::path>& files) {
    std::string s;
    for (const fs::path& f : files) s += "\r\n    " + f.string();
    return s.empty() ? "\r\n    (なし)" : s;
}

// The project file's path as the project's known breakdown files are recorded under.
fs::path projectKey(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

// What a save to `path` does with the breakdown files already there.
struct ReplacedBreakdowns {
    // Those that may belong to another project: saved with another project file than the one at
    // `path` (their save mark says so), or there while no project file of that name is
    // ("Tower.QVT" saved beside "Tower.qvt" shares its breakdown file names). Asked about first.
    std::vector<fs::path> ofAnotherProject;
    // Those kept beside under a name of their own, with the suffix of that name: those that cannot
    // be read as a breakdown (damaged, "<name>.damaged") and those of another save that the open
    // emptied ("<name>.othersave"); null for the others.
    const char* keepAs[3] = {nullptr, nullptr, nullptr};
};

// The digests of the other project files beside `path` that share its breakdown file names
// ("Tower.QVT" beside "Tower.qvt").
std::vector<std::string> digestsOfNamesakes(const fs::path& path) {
    std::vector<std::string> digests;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const fs::path shared = mechanicalBreakdownPath(path.filename());
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        std::error_code typeEc;
        if (name == path.filename() || mechanicalBreakdownPath(name) != shared ||
            !it->is_regular_file(typeEc))
            continue;
        const FileBytes other = readFileBytes(it->path(), kMaxProjectFileSize);
        if (!other.error) digests.push_back(fnv1a64Hex(other.bytes));
    }
    return digests;
}

// Those that the open of this project found beside this very project file, or that a save of it
// left there, are its own whatever their mark says (an interrupted save leaves marks of two saves),
// unless their mark names another project file beside it that shares their names; one its open did
// not take (damaged, or another save's that it emptied) is kept. Of others only the marks are read
// (the rows are replaced anyway): one whose marks cannot be read as a breakdown file's is kept, one
// that cannot be read at all or carries no mark (written before saves were marked) is taken as the
// project's own.
ReplacedBreakdowns judgeReplacedBreakdowns(const fs::path& path, const fs::path (&files)[3],
                                           Table* const (&tables)[3],
                                           const KnownBreakdownFiles& known) {
    // The project file being replaced: whether it is there and its digest, read only when a mark
    // is to be compared with it.
    struct Replaced {
        bool there = false;
        std::string digest;
    };
    std::optional<Replaced> replaced;
    const auto replacedProject = [&]() -> const Replaced& {
        if (!replaced) {
            const FileBytes project = readFileBytes(path, kMaxProjectFileSize);
            replaced = Replaced{project.error != ENOENT && project.error != ENOTDIR,
                                project.error ? std::string() : fnv1a64Hex(project.bytes)};
        }
        return *replaced;
    };
    ReplacedBreakdowns out;
    std::optional<std::vector<std::string>> namesakes;  // looked for only when needed
    for (int i = 1; i < 3; ++i) {
        std::error_code ec;
        if (!fs::is_regular_file(files[i], ec)) continue;  // none, or refused by the save itself
        if (const auto* e = known.find(projectKey(path), files[i])) {
            using NotTaken = KnownBreakdownFiles::Entry::NotTaken;
            if (e->notTaken == NotTaken::Unreadable) {
                out.keepAs[i] = kDamagedSuffix;
                continue;
            }
            if (!namesakes) namesakes = digestsOfNamesakes(path);
            bool namesake = false;
            if (!namesakes->empty()) {
                try {
                    const SaveMark mark = tables[i]->readSaveMark(files[i], kMaxBreakdownFileSize);
                    namesake = !mark.empty() && std::find(namesakes->begin(), namesakes->end(),
                                                          mark.projectDigest) != namesakes->end();
                } catch (const std::exception&) {
                }
            }
            if (namesake)
                out.ofAnotherProject.push_back(files[i]);
            else if (e->notTaken == NotTaken::OtherProjectFile)
                out.keepAs[i] = kOtherSaveSuffix;
            continue;
        }
        SaveMark mark;
        try {
            mark = tables[i]->readSaveMark(files[i], kMaxBreakdownFileSize);
        } catch (const TableFileError& e) {
            if (e.fault() != TableFileFault::Unreadable) out.keepAs[i] = kDamagedSuffix;
            continue;
        } catch (const std::exception&) {
            continue;
        }
        const Replaced& project = replacedProject();
        if (!project.there || (!mark.empty() && mark.projectDigest != project.digest))
            out.ofAnotherProject.push_back(files[i]);
    }
    return out;
}

// A breakdown file a save kept beside the one it wrote, under its new name, and why.
struct KeptFile {
    fs::path name;
    const char* suffix;  // kDamagedSuffix or kOtherSaveSuffix
};

// The note of a save's message on the files it kept beside those it replaced; empty when none.
std::string keptNote(const std::vector<KeptFile>& kept) {
    if (kept.empty()) return {};
    std::string note = "\r\n\r\n置き換えた次の内訳データのファイルは、別の名前で残してあります。";
    for (const KeptFile& k : kept)
        note += "\r\n    " + k.name.string() +
                (k.suffix == kOtherSaveSuffix
                     ? "\r\n      (この物件ファイルと共に保存されたものではないため、開いた時に"
                       "空にした内訳)"
                     : "\r\n      (開けなかった内訳)");
    return note;
}

// The project's known breakdown files beside `path` as a save to it began.
std::vector<KnownBreakdownFiles::Entry> knownAtSave(const TDM1& dm, const fs::path& path,
                                                    const fs::path (&files)[3]) {
    std::vector<KnownBreakdownFiles::Entry> found;
    for (int i = 1; i < 3; ++i)
        if (const auto* e = dm.knownBreakdownFiles.find(projectKey(path), files[i]))
            found.push_back(*e);
    return found;
}

// After a save to `path` that replaced the first `replaced` of its three files: the breakdown files
// beside it are those it wrote, and those it did not replace as they were known when it began
// (`found`). Keeping one aside (a link made, then removed when the save failed) changed nothing
// but its change time: it stays known. A save that replaced nothing leaves the files of another
// project file known as they were.
void rememberSavedFiles(TDM1& dm, const fs::path& path, const fs::path (&files)[3], int replaced,
                        const std::vector<KnownBreakdownFiles::Entry>& found) {
    const fs::path key = projectKey(path);
    if (replaced == 0 && dm.knownBreakdownFiles.projectFile != key) return;
    KnownBreakdownFiles now{key, {}};
    for (int i = 1; i < 3; ++i) {
        const std::optional<FileIdentity> id = fileIdentity(files[i]);
        if (!id) continue;
        if (i < replaced) {
            now.files.push_back({files[i], *id});
            continue;
        }
        for (KnownBreakdownFiles::Entry e : found) {
            const FileIdentity& was = e.identity;
            if (e.file != files[i] || id->dev != was.dev || id->ino != was.ino ||
                id->size != was.size || id->mtimeNs != was.mtimeNs)
                continue;
            e.identity = *id;
            now.files.push_back(e);
        }
    }
    dm.knownBreakdownFiles = std::move(now);
}

// ---- saving, step by step -----------------------------------------------------------------------

// The temporary files of a save, in the order of its files (project file, PL, DL).
using StagedSet = std::vector<std::unique_ptr<StagedFile>>;

// Whether each name fits the folder's limit on name lengths (said when one does not).
bool namesFitTheFolder(const fs::path (&files)[3], UserInterface& ui) {
    const fs::path& folder = files[0].parent_path();
    const long nameMax = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    for (const fs::path& f : files) {
        if (nameMax > 0 && f.filename().string().size() > static_cast<std::size_t>(nameMax)) {
            ui.showMessage(saveFailure(f.string() + ": " + systemReason(ENAMETOOLONG)));
            return false;
        }
    }
    return true;
}

// Writes the three files beside their targets: the project file's bytes, the mechanical breakdown
// with the work items, the electrical one with the trunk-feeder list, each breakdown with what it
// was priced with (`priced`, mechanical then electrical) and what it was generated from, when that
// is known (madeFromSide), with the edition of the rules that made it (madeBySide). A failure is
// said, and what was written goes (false).
bool stageSaveFiles(const Project& p, const std::string& bytes, const SaveMark& mark,
                    const fs::path (&files)[3], Table* const (&tables)[3],
                    const SideTable (&priced)[2], StagedSet& staged, UserInterface& ui) {
    for (int i = 0; i < 3; ++i) {
        try {
            std::vector<SideTable> sides;
            if (i > 0) {
                sides.reserve(4);
                sides.push_back(i == 1 ? workItemSide(p) : trunkFeederSide(p));
                sides.push_back(priced[i - 1]);
                if (auto made = madeFromSide(p, i - 1)) sides.push_back(std::move(*made));
                // The edition of the rules that made it: a breakdown made by others opens out of
                // date and stays so until it is generated again, so that one saved current was
                // made by this program's.
                sides.push_back(madeBySide());
            }
            const std::string content = i == 0 ? std::string() : tables[i]->encodeFile(mark, sides);
            staged.push_back(std::make_unique<StagedFile>(files[i]));
            staged.back()->write(i == 0 ? std::string_view(bytes) : std::string_view(content));
        } catch (const std::exception& e) {
            staged.clear();
            // A file refused before anything is written names every other file of the set that is
            // refused so too, each with why.
            std::vector<std::pair<fs::path, std::string>> refused{{files[i], e.what()}};
            if (!refusedTarget(files[i]).empty())
                for (int j = i + 1; j < 3; ++j)
                    if (std::string why = refusedTarget(files[j]); !why.empty())
                        refused.emplace_back(files[j], std::move(why));
            std::string named;
            for (const auto& [file, why] : refused)
                named += i == 0 ? (named.empty() ? "" : "\r\n") + file.string() + ": " + why
                                : "\r\n" + file.string() + "\r\n" + why;
            if (i == 0)
                ui.showMessage(saveFailure(named));
            else
                ui.showMessage("内訳データを保存できませんでした。" + named +
                               "\r\n元のファイルは変更されていません。");
            return false;
        }
    }
    return true;
}

// Whether every file staged keeps the group of the file it replaces; where one cannot (this user
// is no member of that group), the user is asked before anything is replaced (false: No).
bool groupsKeptOrAgreed(const fs::path (&files)[3], StagedSet& staged, UserInterface& ui) {
    std::vector<std::pair<fs::path, unsigned>> lost;
    for (std::size_t i = 0; i < staged.size(); ++i)
        if (const auto gid = staged[i]->groupNotKept()) lost.emplace_back(files[i], *gid);
    if (lost.empty() ||
        ui.ask(groupNotKeptQuestion(lost), Buttons::YesNoDefaultNo, Icon::Warning) == Answer::Yes)
        return true;
    staged.clear();
    return false;
}

// Gives each breakdown file there that the save keeps a name of its own beside it
// ("<name>.damaged", "<name>.othersave"), so that it stays once replaced. A failure is said, and
// nothing is replaced (false).
bool keepNotTaken(const ReplacedBreakdowns& there, const fs::path (&files)[3], StagedSet& staged,
                  UserInterface& ui) {
    for (int i = 1; i < 3; ++i) {
        if (!there.keepAs[i]) continue;
        try {
            staged[static_cast<std::size_t>(i)]->keepReplaced(
                freeNameBeside(files[i], there.keepAs[i]));
        } catch (const std::exception& e) {
            staged.clear();
            ui.showMessage("内訳データを保存できませんでした。\r\n" + files[i].string() +
                           (there.keepAs[i] == kOtherSaveSuffix
                                ? "\r\n開いた時に空にしたこのファイルを残せません ("
                                : "\r\n開けなかったこのファイルを残せません (") +
                           e.what() + ")\r\n元のファイルは変更されていません。");
            return false;
        }
    }
    return true;
}

// Whether a file committed is the target's again as it was before the save (StagedFile::takeBack):
// one whose taking back failed once the file was put back (the folder not flushed) is.
bool takenBack(StagedFile& file) {
    try {
        file.takeBack();
        return true;
    } catch (const std::exception&) {
        const std::optional<FileIdentity> now = fileIdentity(file.target());
        const std::optional<FileIdentity>& placed = file.placed();
        return !(now && placed && now->dev == placed->dev && now->ino == placed->ino);
    }
}

// Renames the staged files into place in order and returns how many were and stay so; the names
// that kept replaced files go to `kept`. Each file a rename replaces is first given a second name,
// so that a failure after the first rename puts back what the renames replaced, the last first,
// and the set on disk is the one before the save; where that too fails, the files put back and the
// others stay as they are. A failure is said: what was put back, or which files are the save's and
// which are not. `placed` runs once the project file stays in place.
int commitSaveFiles(const fs::path (&files)[3], const ReplacedBreakdowns& there, StagedSet& staged,
                    std::vector<KeptFile>& kept, UserInterface& ui, const PlacedCallback& placed) {
    for (int i = 0; i < 3; ++i) {
        StagedFile& file = *staged[static_cast<std::size_t>(i)];
        if (!file.kept().empty()) continue;  // kept under a name of its own (keepNotTaken)
        try {
            file.keepReplaced();
        } catch (const std::exception& e) {
            staged.clear();
            if (i == 0)
                ui.showMessage(saveFailure(files[0].string() + ": " + e.what()));
            else
                ui.showMessage("内訳データを保存できませんでした。\r\n" + files[i].string() +
                               "\r\n" + e.what() + "\r\n元のファイルは変更されていません。");
            return 0;
        }
    }
    const auto staysKept = [&there](int i) { return there.keepAs[i] != nullptr; };
    for (int i = 0; i < 3; ++i) {
        StagedFile& file = *staged[static_cast<std::size_t>(i)];
        try {
            file.commit();
        } catch (const std::exception& e) {
            // The files put in place, this one too where its rename was done, are taken back, the
            // last first, as far as they can be.
            int inPlace = file.committed() ? i + 1 : i;
            while (inPlace > 0 && takenBack(*staged[static_cast<std::size_t>(inPlace - 1)]))
                --inPlace;
            for (int j = 0; j < inPlace; ++j) {
                StagedFile& s = *staged[static_cast<std::size_t>(j)];
                if (staysKept(j) && !s.kept().empty())
                    kept.push_back({s.kept(), there.keepAs[j]});
                else
                    s.dropKept();
            }
            if (inPlace > 0 && placed) placed(staged[0]->placed());
            staged.clear();
            const std::vector<fs::path> replaced(files, files + inPlace);
            const std::vector<fs::path> notReplaced(files + inPlace, files + 3);
            const std::vector<fs::path> putBack(files + inPlace, files + i);
            const std::string head = i == 0 ? saveFailure(files[0].string() + ": " + e.what())
                                            : "内訳データを保存できませんでした。\r\n" +
                                                  files[i].string() + "\r\n" + e.what();
            if (inPlace == 0) {
                ui.showMessage(i == 0 ? head
                                      : head + "\r\n\r\n置き換えたファイルは元に戻しました:" +
                                            fileList(putBack) +
                                            "\r\n元のファイルは変更されていません。");
                return 0;
            }
            ui.showMessage(
                head + "\r\n\r\n置き換えたファイル:" + fileList(replaced) +
                "\r\n置き換えていないファイル (前の保存のまま):" + fileList(notReplaced) +
                "\r\n\r\nこの物件を開くと、置き換えていない内訳はこの物件のものとして扱われません。"
                "もう一度保存するか、開いた後で内訳を生成し直して下さい。" +
                keptNote(kept));
            return inPlace;
        }
    }
    for (int i = 0; i < 3; ++i) {
        StagedFile& file = *staged[static_cast<std::size_t>(i)];
        if (staysKept(i) && !file.kept().empty())
            kept.push_back({file.kept(), there.keepAs[i]});
        else
            file.dropKept();
    }
    if (placed) placed(staged[0]->placed());
    return 3;
}

// ---- opening, step by step ----------------------------------------------------------------------

// The project file read whole and checked, not yet applied.
struct ProjectRead {
    std::string bytes;
    ProjectFileImage image;
};

// Nothing when the file cannot be read or is no project file that can be read (said).
std::optional<ProjectRead> readProjectForOpen(const fs::path& path, const Project& shape,
                                              UserInterface& ui) {
    try {
        ProjectRead read;
        read.bytes = readWholeFile(path);
        read.image = readProjectFile(read.bytes, shape);
        return read;
    } catch (const std::exception& e) {
        ui.showMessage(openFailureMessage(path.string() + ": " + e.what()));
        return std::nullopt;
    }
}

// What a breakdown file beside the project file is to the project being opened.
enum class Standing {
    // Missing, unreadable, damaged or not this breakdown's file: emptied.
    NotTaken,
    // Its mark names another project file: that of another project, or of another save of this
    // one (every save's project file is a file of its own): emptied.
    OtherProjectFile,
    // Written before saves were marked: taken, out of date.
    Unmarked,
    // Marked with this project file, first table format, no digest of its content: taken, old.
    Undigested,
    // Marked with this project file, but the two breakdown files name two saves (an interrupted
    // save): taken, old.
    MixedSaves,
    // Marked with this project file by the same save as the other breakdown file: taken.
    Own,
};

// A breakdown file beside the project file being opened, as the open reads and judges it.
struct BreakdownRead {
    BreakdownRead(Table& t, int k, fs::path f) : table(t), kind(k), file(std::move(f)) {}

    Table& table;
    int kind;  // 0 mechanical (the PL file), 1 electrical (the DL file)
    fs::path file;
    std::optional<FileIdentity> found;    // the file as it was when read
    std::optional<TableFileImage> image;  // its content, when it could be read as this breakdown
    bool missing = false;                 // no file of that name
    std::string failure;                  // why it cannot be read as this breakdown
    Standing standing = Standing::NotTaken;
    bool current = false;  // taken as this project's breakdown, up to date
    // Why a breakdown saved current opens out of date because of what it was priced with.
    std::string pricedOtherwise;
    // How it stands to the master and catalogue by the record of them kept with it, where the
    // record of what it was generated from is to judge it (settlePricedWith).
    std::optional<PricedWith> pricedHow;
    // What it was generated from, as its save kept it (this save's own file, with what it keeps
    // for the project taken).
    std::optional<std::string> madeFrom;
    // Made by another edition of the rules than this program's, or kept with no record of one: its
    // record of what it was generated from is not taken (values typed back cannot make it what
    // this program makes).
    bool otherRules = false;
    // Why a breakdown saved current opens out of date because another edition of the rules made it.
    std::string madeOtherwise;
    // Why a breakdown saved current opens out of date because what it reads, as opened, is not what
    // it was made from.
    std::string readsOtherwise;

    bool taken() const { return image && standing != Standing::OtherProjectFile; }
    // What it keeps for the project (the feeder list, the work items) is this project's.
    bool keepsForThisProject() const {
        return standing == Standing::Own || standing == Standing::MixedSaves;
    }
};

// Each file read once and checked. One that is missing, cannot be read, is damaged or holds the
// other breakdown (each file names the table it was saved from) does not stop the open: its
// breakdown opens empty and out of date, and the file is left as it is.
void readBreakdownFiles(BreakdownRead (&parts)[2]) {
    for (BreakdownRead& b : parts) {
        const BreakdownRead& other = parts[1 - b.kind];
        b.found = fileIdentity(b.file);
        try {
            b.image = b.table.readImage(b.file, kMaxBreakdownFileSize);
        } catch (const TableFileError& e) {
            b.missing = e.fault() == TableFileFault::Unreadable && e.error() == ENOENT;
            b.failure = breakdownFault(e);
        } catch (const std::exception& e) {
            b.failure = e.what();
        }
        if (b.image && b.image->tableName() != b.table.name()) {
            b.failure = b.image->tableName() == other.table.name()
                            ? std::string("このファイルには") + kBreakdownNames[other.kind] +
                                  "が入っています (" + kBreakdownNames[b.kind] +
                                  "のファイルではありません)"
                            : std::string("内訳データのファイルではありません");
            b.image.reset();
        }
    }
}

// Which breakdown files belong to the project file (`digest`): saved with it, and both by the same
// save. A file of the current table format always carries the digest of its content (one without
// it does not read at all); a marked file of the first format without it was either written before
// digests were kept or changed after its save, and is taken out of date. A breakdown saved empty
// is out of date.
void judgeBreakdownFiles(BreakdownRead (&parts)[2], const std::string& digest) {
    for (BreakdownRead& b : parts) {
        if (!b.image)
            b.standing = Standing::NotTaken;
        else if (b.image->mark().empty())
            b.standing = Standing::Unmarked;
        else if (b.image->mark().projectDigest != digest)
            b.standing = Standing::OtherProjectFile;
        else
            b.standing = b.image->hasDigest() ? Standing::Own : Standing::Undigested;
    }
    const auto ofThisFile = [](const BreakdownRead& b) {
        return b.standing == Standing::Own || b.standing == Standing::Undigested;
    };
    if (ofThisFile(parts[0]) && ofThisFile(parts[1]) &&
        parts[0].image->mark().saveId != parts[1].image->mark().saveId)
        for (BreakdownRead& b : parts)
            if (b.standing == Standing::Own) b.standing = Standing::MixedSaves;
    for (BreakdownRead& b : parts)
        b.current = b.standing == Standing::Own && b.image->rowCount() > 0;
}

// Why a breakdown made by the rules of edition `edition` (nothing: no record kept) opens out of
// date, in the user's words.
std::string madeByReason(const std::optional<int>& edition) {
    if (!edition)
        return "作成したプログラムの計算規則の版の記録がないため (以前の版で保存されたファイルで"
               "す)、古い内訳として開きました (この版の計算規則で作成した内訳とは異なる可能性が"
               "あります)";
    return "計算規則の第 " + std::to_string(*edition) +
           " 版で作成されたため、古い内訳として開きました (このプログラムの計算規則は第 " +
           std::to_string(kRulesEdition) + " 版です)";
}

// A breakdown made by another edition of the rules than this program's, or whose file keeps no
// record of one, is not what this program makes: one that would open current (its file this
// save's own, current when saved: `savedCurrent`) opens out of date, the closing message saying
// why; and its record of what it was generated from is not taken.
void checkMadeBy(BreakdownRead (&parts)[2], const std::array<bool, 2>& savedCurrent) {
    for (BreakdownRead& b : parts) {
        if (!b.image) continue;
        const std::optional<int> edition = madeByOf(b.image->side(kMadeBySide));
        if (edition == kRulesEdition) continue;
        b.otherRules = true;
        if (!b.current || !savedCurrent[static_cast<std::size_t>(b.kind)]) continue;
        b.current = false;
        b.madeOtherwise = madeByReason(edition);
    }
}

// A breakdown that would open current (its file this save's own, current when saved:
// `savedCurrent`) but was priced with other rows of its master or catalogue than the data files
// hold now, or whose file keeps no record of them, opens out of date; the closing message says
// why. One whose file keeps what it was generated from (which holds what it was priced with) is
// judged by that record once the project is loaded (settlePricedWith), as step ⑥ judges it.
void checkPricedWith(BreakdownRead (&parts)[2], TDM1& dm, const std::array<bool, 2>& savedCurrent) {
    for (BreakdownRead& b : parts) {
        // One made by other rules is judged too: the message then names both reasons.
        const bool wouldBeCurrent = b.current || !b.madeOtherwise.empty();
        if (!wouldBeCurrent || !savedCurrent[static_cast<std::size_t>(b.kind)]) continue;
        const PricedWith how = pricedWithNow(b.image->side(kPricedWithSide), dm, b.kind);
        if (b.standing == Standing::Own && madeFromOf(b.image->side(kMadeFromSide))) {
            b.pricedHow = how;
            continue;
        }
        if (how == PricedWith::Same) continue;
        b.current = false;
        b.pricedOtherwise = pricedWithReason(how, b.kind);
    }
}

// Why a breakdown saved current opens out of date: what it reads as opened is not what it was made
// from, the master and catalogue as they were.
constexpr const char* kReadsOtherwise =
    "物件の値が、内訳を作成した時の値と異なるため、古い内訳として開きました";
// Why a breakdown saved current opens out of date: a value it reads that the open derives again
// from the values the file stores differed from the one stored.
constexpr const char* kDerivedOtherwise =
    "開く時に求め直した値 (面積の合計など) が、保存された値と異なるため、古い内訳として開きました";

// A breakdown left to its record of what it was generated from (checkPricedWith), with the loaded
// project: current while what it reads now, the master and catalogue among it, is what the record
// was taken from, whatever the record of the prices says; otherwise out of date, the closing
// message naming the change of the master or catalogue that record shows. Where what it was
// generated from was not taken, the record of the prices judges it alone.
void settlePricedWith(BreakdownRead (&parts)[2], const Project& staging, TDM1& dm) {
    std::optional<BreakdownInputImages> images;  // taken once for both
    std::optional<BreakdownInputImages> looksAsInFile;
    for (BreakdownRead& b : parts) {
        if (!b.pricedHow) continue;
        const PricedWith how = *b.pricedHow;
        if (b.madeFrom && !images) images = breakdownInputImages(staging);
        if (b.madeFrom && readsAsRecorded(*b.madeFrom, *images, staging, dm, b.kind)) continue;
        // A record an earlier build took with the sanitary page's flags as it kept them, which may
        // disagree with the values they follow from (no breakdown reads them): judged with the
        // flags as the file holds them, and once found current, recorded again as what it reads
        // now.
        if (b.madeFrom && staging.LooksInFile) {
            if (!looksAsInFile) looksAsInFile = breakdownInputImages(staging, true);
            if (looksAsInFile->bytes != images->bytes &&
                readsAsRecorded(*b.madeFrom, *looksAsInFile, staging, dm, b.kind)) {
                b.madeFrom = breakdownReads(staging, dm, b.kind);
                continue;
            }
        }
        if (!b.madeFrom && how == PricedWith::Same) continue;
        b.current = false;
        if (how != PricedWith::Same)
            b.pricedOtherwise = pricedWithReason(how, b.kind);
        else
            b.readsOtherwise = kReadsOtherwise;
    }
}

// The file's items over a copy of the new project of its use: what the file does not store holds
// what a new project holds. The power list and the power load come from the file as the user saved
// them; nothing rebuilds them (the list's totals are derived again from its rows where they are not
// theirs). Nothing when the new project cannot be made (said).
std::optional<Project> loadIntoStaging(const Project& p, ProjectFileImage loaded,
                                       const OpenCallbacks& cb, TDM1& dm, UserInterface& ui) {
    const int use = loaded.header().use;
    std::optional<Project> staging;
    try {
        NewProjects own;
        NewProjects& made = cb.newProjects ? *cb.newProjects : own;
        staging.emplace(made.of(use, dm));
        applyProjectFile(std::move(loaded), *staging, true);
    } catch (const std::exception& e) {
        ui.showMessage(openFailureMessage(e.what()));
        return std::nullopt;
    }
    staging->VerNo = p.VerNo;
    return staging;
}

// What the project file has no place for, from the breakdown files saved with it: the feeder list
// as typed (`feedersKept`), unless it holds a value beyond what the page takes (then the electrical
// breakdown is not current), and the work items; else the initialised work items stay, and the
// list is to be generated (regenerateUnstored). Returns the notes of the closing message on what
// was not taken.
std::string takeWhatTheFileDoesNotStore(BreakdownRead (&parts)[2], Project& staging,
                                        bool& feedersKept) {
    auto side = [](const BreakdownRead& b, const char* name) -> const SideTable* {
        return b.keepsForThisProject() ? b.image->side(name) : nullptr;
    };
    // Why what a file keeps was not taken: the one reason the closing message gives of the file.
    const auto why = [&parts](int kind, const char* unread, const char* otherSave,
                              const char* unconfirmed) {
        switch (parts[kind].standing) {
            case Standing::OtherProjectFile:
                return otherSave;
            case Standing::Unmarked:
            case Standing::Undigested:
                return unconfirmed;
            default:
                return unread;
        }
    };
    std::string unkept;
    const bool workItemsKept = takeWorkItems(side(parts[0], kWorkItemsSide), staging);
    if (!workItemsKept)
        unkept += std::string("\r\n\r\n") +
                  why(0, kMsgWorkItemsReset, kMsgWorkItemsOfOtherSave, kMsgWorkItemsUnconfirmed);
    feedersKept = takeTrunkFeeders(side(parts[1], kTrunkFeedersSide), staging);
    if (!feedersKept)
        unkept +=
            std::string("\r\n\r\n") + why(1, kMsgTrunkFeedersDerived, kMsgTrunkFeedersOfOtherSave,
                                          kMsgTrunkFeedersUnconfirmed);
    std::string beyond =
        feedersKept ? gridValueFault(staging, &Project::MutiMOGrid55) : std::string();
    if (feedersKept && beyond.empty()) beyond = feederSizeFault(staging);
    if (feedersKept && beyond.empty()) beyond = keptFeederFault(staging);
    if (!beyond.empty()) {
        feedersKept = false;
        parts[1].current = false;
        unkept += std::string("\r\n\r\n") + kMsgTrunkFeedersBeyond + beyond;
    }
    // What each breakdown was generated from, kept by its save, when what it keeps was taken.
    const bool kept[2] = {workItemsKept, feedersKept};
    for (BreakdownRead& b : parts)
        if (b.standing == Standing::Own && kept[b.kind] && !b.otherRules)
            b.madeFrom = madeFromOf(b.image->side(kMadeFromSide));
    return unkept;
}

// The working files replaced by what the working breakdowns will hold, both or neither: the
// breakdown file's content, or an empty breakdown (`emptied`) in place of the previous project's
// (nothing for one already empty). Each copy is written beside its working file, then renamed over
// it, the file it replaces kept aside until both are in place. A failure is said and changes
// nothing (false).
bool putWorkingCopiesInPlace(TDM1& dm, const BreakdownRead (&parts)[2],
                             std::optional<TableFileImage> (&emptied)[2], UserInterface& ui) {
    const auto refuse = [&ui](const BreakdownRead& b, const std::exception& e) {
        ui.showMessage(std::string(kMsgWorkingCopyFailed) + "\r\n" + b.file.string() +
                       "\r\n→ 作業ファイル " + b.table.fileName().string() + "\r\n(" + e.what() +
                       ")\r\n現在の物件は変更されていません。");
        return false;
    };
    std::unique_ptr<StagedFile> staged[2];
    for (const BreakdownRead& b : parts) {
        if (!b.taken() && (b.table.recordCount() > 0 || b.table.modified()))
            emptied[b.kind] = b.table.emptyImage();
        const TableFileImage* copy = b.taken()         ? &*b.image
                                     : emptied[b.kind] ? &*emptied[b.kind]
                                                       : nullptr;
        if (!copy) continue;
        try {
            staged[b.kind] = dm.stageWorkingBreakdown(b.table, *copy);
            if (staged[b.kind]) staged[b.kind]->keepReplaced();
        } catch (const std::exception& e) {
            return refuse(b, e);
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (!staged[i]) continue;
        try {
            staged[i]->commit();
        } catch (const std::exception& e) {
            // The one already in place goes back. Should that fail too, its working file holds the
            // opened breakdown while the table keeps the current one: no working file is read
            // before it is next replaced or emptied, so the current project stays whole.
            if (i == 1 && staged[0]) {
                try {
                    staged[0]->putBack();
                } catch (const std::exception&) {
                }
            }
            return refuse(parts[i], e);
        }
    }
    for (auto& s : staged)
        if (s) s->dropKept();
    return true;
}

// The feeder list of `p` made from its values as they stand, as a change of what it is made from
// makes it (putFeederRows): a row that holds the rules' last proposal (feedersMadeOf) becomes the
// rules' row now; a row the user edited is kept, or replaced and said where the rules now make it
// otherwise. A line is added to `said` naming the rules' rows made again, and one for each edited
// value replaced. Whether the list moved.
bool feedersFollowedAsOpened(Project& p, std::vector<std::string>& said) {
    const std::optional<GridData> was = feedersMadeOf(p);
    if (!was) return false;
    const GridData before = p.MutiMOGrid55;
    std::string replaced;
    GridData made;
    if (p.use() == UseJimusho) {
        // The office generation also sets stored values (the lighting load): it runs on a copy, of
        // which only the list is taken.
        Project work = p;
        work.FeedersReplaced.clear();
        MakeKansenJim(work);
        const std::optional<GridData> madeThere = feedersMadeOf(work);
        if (!madeThere) return false;
        made = *madeThere;
        p.MutiMOGrid55 = std::move(work.MutiMOGrid55);
        replaced = std::move(work.FeedersReplaced);
    } else {
        made = putFeederRows(p, p.MutiMOGrid55, &*was, kansenJukoOf(p).rows, replaced);
    }
    if (made == *was && p.MutiMOGrid55 == before) return false;
    proposeFeeders(p.proposals, made);
    std::string names;
    const GridData& now = p.MutiMOGrid55;
    for (int r = 1; r < std::max(now.rowCount(), before.rowCount()); ++r) {
        const bool rulesRow = r < before.rowCount() && r < was->rowCount() && [&] {
            for (int c = 0; c < before.colCount(); ++c)
                if (before.cell(c, r) != (c < was->colCount() ? was->cell(c, r) : std::string()))
                    return false;
            return true;
        }();
        const bool moved = r >= now.rowCount() || r >= before.rowCount() || [&] {
            for (int c = 0; c < now.colCount(); ++c)
                if (now.cell(c, r) != before.cell(c, r)) return true;
            return false;
        }();
        if (!moved || !rulesRow) continue;
        const std::string& name = r < now.rowCount() && !now.cell(G55_Name, r).empty()
                                      ? now.cell(G55_Name, r)
                                      : before.cell(G55_Name, r);
        if (!name.empty()) names += std::string(names.empty() ? "" : "、") + name;
    }
    if (!names.empty())
        said.push_back("⑤電気 の 幹線 " + names +
                       " を、開いた物件の負荷から作り直しました (保存された幹線が、いまの負荷から"
                       "作られたものではなかったため)。");
    for (std::size_t at = 0; at < replaced.size();) {
        const std::size_t end = std::min(replaced.find('\n', at), replaced.size());
        said.push_back(replaced.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

// How far the loaded project is set up, and which breakdown is current, as its save kept it. A file
// without it (of an earlier build) is set up, and a breakdown taken as this save's own is current,
// unless the values derived from the floor table differed from those stored (`derivedDiffered`).
// A state that cannot be read (`unreadable`) is taken at its safest: the floor table as stored and
// typed, the automatic setting due (asked before it replaces the values of steps ③ to ⑤ the file
// holds), neither breakdown current.
void restoreSavedState(Project& staging, const std::optional<SavedState>& saved, bool unreadable,
                       BreakdownRead (&parts)[2], bool derivedDiffered, bool feedersKept, TDM1& dm,
                       std::vector<std::string>& said) {
    const SavedState st = stateToRestore(saved, unreadable);
    const int stages[] = {1, 2, 3, 5};
    for (std::size_t i = 0; i < std::size(stages); ++i)
        staging.StageFlg[static_cast<std::size_t>(stages[i])] = st.stages[i] ? 1 : 0;
    // What the automatic setting was made from, as the save kept it; a setting saved current
    // without it (a file of an earlier build) is made from what it reads as opened. The stages
    // then follow it.
    staging.SettingMadeFrom = st.settingMadeFrom;
    // A record an earlier build made of more than the setting reads is what it reads now when the
    // file's values give it.
    const std::string reads = settingReads(staging);
    if (st.settingMadeFrom && *st.settingMadeFrom != reads &&
        settingReadBefore(staging, *st.settingMadeFrom))
        staging.SettingMadeFrom = reads;
    settingRecordKeptAndFollowed(staging, reads);
    // The receiving choices as ⑤ was left, where a rule of another step has set them anew since
    // (an office's way in from its own list); otherwise as opened.
    const bool office = staging.use() == UseJimusho;
    const bool keptLeft = st.receivingLeft && (!office || st.receivingLeft->hikiHou <= 2);
    staging.ReceivingLeft =
        keptLeft ? st.receivingLeft : receivingChoicesOf(staging.DenkiRec, office);
    staging.ReceivingLeftFrom = keptLeft || st.receivingLeftBy == ReceivingLeftBy::Step5
                                    ? st.receivingLeftBy
                                    : ReceivingLeftBy::Open;
    // Whether the floor table is the one the program made (without the state: as the new project
    // the open started from tells).
    const int use = staging.use();
    if (saved || unreadable) {
        staging.FloorTableMade.reset();
        if (st.floorTableMade && (use == UseJutaku || use == UseJimusho))
            staging.FloorTableMade = floorTableKey(staging, use);
    }
    // The rows of the floor table kept beyond the count of storeys, as the save kept them.
    staging.FloorRowsBeyond = st.floorRowsBeyond;
    // The values of step ① the user typed that a rule replaced, as the save kept them, those that
    // still say something of the values opened.
    staging.OutlineReplaced = st.outlineReplaced;
    outlineReplacementsFollowed(staging);
    // Whose each value is, as the save kept it; the power list's pump rows as the open derived
    // them again (deriveAsOpened) stay. The values of steps ③ to ⑤ as the previous build's setting
    // made them are its proposal.
    const std::optional<std::array<std::string, 2>> pumpRows[2] = {
        powerRowMade(staging.proposals, 1), powerRowMade(staging.proposals, 4)};
    const bool madeAtOpen = !feedersMadeAsSaved(st, feedersKept);
    const std::optional<GridData> feedersMadeAtOpen =
        madeAtOpen ? feedersMadeOf(staging) : std::nullopt;
    staging.proposals = st.proposals.value_or(Proposals{});
    forgetPowerRowsMade(staging.proposals);
    for (int i = 0; i < 2; ++i)
        if (pumpRows[i]) powerRowProposed(staging.proposals, i == 0 ? 1 : 4, *pumpRows[i]);
    if (const std::string* made = savedSettingProposal(st))
        staging.proposals.propose(kProposedSettingValues, *made);
    // Whose each derived value of step ① is: as the save kept it, or, from a file that kept no
    // proposal of them, from the file's own values (outlineProposalsOpened). A save of this build
    // writes the rules' edition and no outline_typed entry: a derived value it kept no proposal
    // for is the rules'.
    if (!st.proposals || !outlineProposalsKept(*st.proposals))
        if (st.outlineTyped || !st.rulesEdition) outlineProposalsOpened(staging, st.outlineTyped);
    // The slots of the line-up the user chose, as a file of an earlier build kept them apart:
    // what the rules picked for each then is its proposal.
    for (const SlotByHand& h : st.lineUpByHand) {
        const auto size = static_cast<std::size_t>(h.size);
        const auto units = static_cast<std::size_t>(h.units);
        if (h.size < 0 || lineUpUnitsOf(size) != units ||
            staging.proposals.proposalFor(lineUpKey(size)))
            continue;
        lineUpSlotProposed(staging.proposals, size, units, h.sizePicked, h.unitsPicked);
    }
    // (The power list's pump rows as the rules last wrote them were taken before the open derived
    // them again.)
    // The feeder list as the rules made it, beside the list kept as typed: that list with what the
    // rules had made of each cell the user edited (an earlier build's record, taken into the
    // proposals); the list itself where the save named no edit (a save of an earlier build that
    // kept what the setting made, or one while the setting was due, whose list was made before the
    // values it would be made from now). A save of this build keeps the list as made among its
    // proposals. A list made again at the open, and a file of an earlier build saved with the
    // setting current, keep the list made from the file's values.
    if (madeAtOpen) {
        // The list made again at the open (regenerateUnstored) stays.
        forgetFeeders(staging.proposals);
        if (feedersMadeAtOpen) proposeFeeders(staging.proposals, *feedersMadeAtOpen);
    } else if (std::optional<GridData> made = feedersMadeOf(staging)) {
        // As the save kept it, each row showing its drop as the list does.
        const GridData saved = *made;
        feederDropsAsTheRowsStand(staging, *made);
        if (*made != saved) proposeFeeders(staging.proposals, *made);
    } else if (!st.feedersMade) {
        proposeFeeders(staging.proposals, staging.MutiMOGrid55);
    } else {
        const SavedState::FeedersMadeRecord& record = *st.feedersMade;
        GridData made = staging.MutiMOGrid55;
        made.setRowCount(std::max(2, record.rows));
        for (const SavedState::FeederCell& c : record.cells)
            if (c.row < made.rowCount() && c.col < made.colCount())
                made.setCell(c.col, c.row, c.text);
        // Each row as made shows its drop as the list does (an earlier build kept the allowed one).
        feederDropsAsTheRowsStand(staging, made);
        proposeFeeders(staging.proposals, made);
    }
    // A list an earlier build kept (one whose rows did not follow a change of the loads they are
    // made from) follows the values opened, as this build's list follows every change of them:
    // the electrical breakdown, which reads it, is out of date where it moved. A list this build
    // saved already follows them.
    const bool listOfThisBuild = st.proposals && st.proposals->proposalFor(kFeederRowsKey);
    const bool feedersMoved =
        !madeAtOpen && !listOfThisBuild && feedersFollowedAsOpened(staging, said);
    for (BreakdownRead& b : parts) {
        const bool keptCurrent =
            b.current && !derivedDiffered && st.breakdownsCurrent[static_cast<std::size_t>(b.kind)];
        const bool current = keptCurrent && !(b.kind == 1 && feedersMoved);
        if (keptCurrent && !current) b.readsOtherwise = kDerivedOtherwise;
        (b.kind == 0 ? staging.UchiPiFlag : staging.UchiDenFlag) = current ? 3 : 0;
        staging.UchiMade[static_cast<std::size_t>(b.kind)] = current;
        // What it was generated from: as its save kept it (values typed back to it make it current
        // again; every later judgement compares it with what the breakdown reads then); a
        // breakdown opened current from a file that kept none, or a record an earlier build took
        // (found current), what it reads now.
        const bool takenAgain = current && (!b.madeFrom || !readsOfThisBuild(*b.madeFrom));
        staging.UchiMadeFrom[static_cast<std::size_t>(b.kind)] =
            takenAgain ? std::optional<std::string>(breakdownReads(staging, dm, b.kind))
                       : b.madeFrom;
    }
}

// Why the open did not take a breakdown file, as a save that replaces it is to know.
KnownBreakdownFiles::Entry::NotTaken notTakenAs(Standing s) {
    using NotTaken = KnownBreakdownFiles::Entry::NotTaken;
    if (s == Standing::NotTaken) return NotTaken::Unreadable;
    if (s == Standing::OtherProjectFile) return NotTaken::OtherProjectFile;
    return NotTaken::No;
}

// The breakdown files the open found beside the project file, as they were when read.
KnownBreakdownFiles foundFiles(const fs::path& path, const BreakdownRead (&parts)[2]) {
    KnownBreakdownFiles found{projectKey(path), {}};
    for (const BreakdownRead& b : parts)
        if (b.found) found.files.push_back({b.file, *b.found, notTakenAs(b.standing)});
    return found;
}

// The status bar after an open: "Error Copying File: " and why a breakdown file was not taken (the
// electrical one's when neither was), or empty.
std::string statusAfterOpen(const BreakdownRead (&parts)[2]) {
    std::string status;
    for (const BreakdownRead& b : parts)
        if (b.standing == Standing::NotTaken) status = kStatusCopyError + b.failure;
    return status;
}

// The closing message: led by the "(P)" / "(E)" text when a breakdown file is missing (the "(E)"
// text when both are), then each breakdown file not taken with why, and each taken but not this
// project's own up-to-date breakdown.
std::string closingMessage(const BreakdownRead (&parts)[2]) {
    std::string message = kMsgProjectOpened;
    std::string notTaken;
    std::string notBelonging;
    std::string priced;
    std::string rules;
    std::string reads;
    for (const BreakdownRead& b : parts) {
        const std::string line = std::string("\r\n・") + kBreakdownNames[b.kind] + ": ";
        if (!b.pricedOtherwise.empty()) priced += line + b.pricedOtherwise;
        if (!b.madeOtherwise.empty()) rules += line + b.madeOtherwise;
        if (!b.readsOtherwise.empty()) reads += line + b.readsOtherwise;
        switch (b.standing) {
            case Standing::NotTaken:
                if (b.missing)
                    message = b.kind == 0 ? kMsgBreakdownPMissing : kMsgBreakdownEMissing;
                notTaken += line + b.file.string() + "\r\n    " + b.failure;
                break;
            case Standing::OtherProjectFile:
                notBelonging += line +
                                "この物件ファイルと共に保存されたものではありません "
                                "(同じ物件の別の保存のもの、物件ファイルが保存の後で"
                                "変更されたか壊れた可能性、又は保存が中断された可能性があります。"
                                "空にしました)";
                break;
            case Standing::Unmarked:
                notBelonging += line + "保存の印がありません (古い内訳として開きました)";
                break;
            case Standing::Undigested:
                notBelonging += line +
                                "保存の印はありますが、内容の照合値がありません "
                                "(保存の後で変更された可能性があります。古い内訳として開きました)";
                break;
            case Standing::MixedSaves:
                notBelonging += line +
                                "別の保存のものです "
                                "(保存が中断された可能性があります。古い内訳として開きました)";
                break;
            case Standing::Own:
                break;
        }
    }
    if (!notTaken.empty())
        message +=
            "\r\n\r\n次の内訳データを開けませんでした。その内訳は空になっています。" + notTaken;
    if (!notBelonging.empty())
        message += "\r\n\r\n内訳データが物件ファイルと一致しません。" + notBelonging;
    if (!priced.empty()) message += "\r\n\r\n内訳の単価が現在の材料データと異なります。" + priced;
    if (!rules.empty())
        message +=
            "\r\n\r\n内訳を作成した計算規則が、このプログラムの計算規則と異なります。" + rules;
    if (!reads.empty())
        message += "\r\n\r\n内訳が、開いた物件の値で作成したものと異なります。" + reads;
    if (!notTaken.empty() || !notBelonging.empty() || !priced.empty() || !rules.empty() ||
        !reads.empty())
        message += "\r\n\r\n⑥内訳･印刷 で内訳を生成し直して下さい。";
    return message;
}

}  // namespace

namespace {

// What the initialisation of a new project for an open would show: nothing is shown, the last
// message is kept as the reason of a failure.
class Unshown : public UserInterface {
  public:
    std::string lastMessage;
    void showMessage(const std::string& text) override { lastMessage = text; }
    Answer ask(const std::string&, Buttons, Icon) override { return Answer::No; }
    void showFailures(const std::string&, const std::vector<std::string>&) override {}
};

}  // namespace

NewProjects::NewProjects() = default;
NewProjects::~NewProjects() = default;

const Project& NewProjects::of(int use, TDM1& dm) {
    std::unique_ptr<Project>& made = made_[use == UseJimusho ? 1 : 0];
    if (!made) {
        Unshown unshown;
        std::unique_ptr<Project> fresh = NewProject(use, dm, unshown);
        if (!fresh)
            throw std::runtime_error(
                "プロジェクトの初期化に失敗しました｡" +
                (unshown.lastMessage.empty() ? std::string() : "\r\n" + unshown.lastMessage));
        // An open writes every grid the file stores over the copy it makes from the row the file
        // begins with: rows beyond it are only copied and freed again.
        for (GridData* g : storedGrids(*fresh))
            if (g->rowCount() > 2) {
                g->cutRowsAt(2);
                g->clearRow(1);
            }
        made = std::move(fresh);
    }
    return *made;
}

std::string openFailureMessage(const std::string& reason) {
    return "物件ファイルを読み込めませんでした。\r\n" + reason +
           "\r\n現在の物件は変更されていません。";
}

std::string versionQuestion(int fileVersion) {
    return "申し訳ございません｡   このまま続行しますと\r\rﾊﾞｰｼﾞｮﾝ(" + std::to_string(fileVersion) +
           ")相違による暴走の危険性があります。\r\r読み込みを、中止しますか？ ";
}

fs::path mechanicalBreakdownPath(const fs::path& projectFile) {
    return breakdownPath(projectFile, "PL.cds");
}
fs::path electricalBreakdownPath(const fs::path& projectFile) {
    return breakdownPath(projectFile, "DL.cds");
}

std::string groupNotKeptQuestion(const std::vector<std::pair<fs::path, unsigned>>& files) {
    std::string list;
    for (const auto& [file, gid] : files) {
        std::string name = std::to_string(gid);
        struct group g {};
        struct group* found = nullptr;
        std::vector<char> buf(16384);
        if (::getgrgid_r(static_cast<gid_t>(gid), &g, buf.data(), buf.size(), &found) == 0 &&
            found && found->gr_name)
            name = found->gr_name;
        list += "\r\n    " + file.string() + " (グループ " + name + ")";
    }
    return "次のファイルは、置き換えると、グループが変わります (このユーザーは元のグループに"
           "属していないため、新しいファイルにそのグループを付けられません)。" +
           list +
           "\r\n\r\n置き換えると、元のグループの他のユーザーがこの物件を保存できなくなることが"
           "あります。\r\n\r\n置き換えますか？";
}

namespace {

// What an open derives again of the values a project file stores, what the breakdowns read of it
// that changed, and what the open says of it.
struct DerivedOnOpen {
    // The floor totals of the floor table (its rows, the total area, the quantities table's floor
    // totals, the dwelling count), or the dwellings of each type counted from them, differed: both
    // breakdowns read them.
    bool floorTotals = false;
    // A value only the mechanical breakdown reads differed (fireValuesDerivedAgain).
    bool mechanical = false;
    // A value only the electrical breakdown reads differed: the power list's.
    bool electrical = false;
    // What the open says it changed, a line each (the power list's pump rows).
    std::vector<std::string> said;

    // Whether the breakdown of `discipline` (0 mechanical, 1 electrical) reads a value that
    // differed.
    bool changedFor(int discipline) const {
        return floorTotals || (discipline == 0 ? mechanical : electrical);
    }
};

// Every value an open derives again, in the order it derives them, on a project whose values have
// been checked (project_check.h): the floor totals (floorTableDerivedAgain), the dwellings of each
// type (openedValuesDerivedAgain), the fire-fighting row and the pumps (fireValuesDerivedAgain),
// the power list's pump rows at their pumps' powers (pumpRowsDerivedAgain), the fire pump's row by
// its rule (firePumpRowDerivedAgain), the list's totals (powerListDerivedAgain). `settingCurrent`:
// the automatic setting is current (StageFlg[3]). The open derives them on what the file brings; a
// save on what it writes (asOpened).
DerivedOnOpen deriveAsOpened(Project& p, bool settingCurrent) {
    DerivedOnOpen d;
    d.floorTotals = floorTableDerivedAgain(p);
    d.floorTotals = openedValuesDerivedAgain(p, settingCurrent) || d.floorTotals;
    d.mechanical = fireValuesDerivedAgain(p, settingCurrent);
    d.said = pumpRowsDerivedAgain(p);
    for (std::string& line : firePumpRowDerivedAgain(p)) d.said.push_back(std::move(line));
    d.electrical = powerListDerivedAgain(p) || !d.said.empty();
    return d;
}

// The gas figures of step ③ that the gas rule derives from the heaters (CalcGasRyo).
struct GasFigures {
    int kcal, kJ, rate, rateComputed, service, riser;
    bool operator==(const GasFigures&) const = default;
};
GasFigures gasFiguresOf(const TKyuhai& k) {
    return {k.GasRyo, k.GasRyoJ, k.GasRitu, k.GasRituCalc, k.GHikiKei, k.GKoKei};
}

// The gas figures of a file whose values the rules of an earlier edition derived: those rules
// counted no gas for a 10号 gas heater (9052). Where the heaters hold one and the figures are the
// ones those rules derived from them, they are derived again, and the gas work item is ticked or
// cleared as the rule does it (where it stands as that edition's rule left it); where they are not
// (typed by the user), they stay and the open says what this edition's rule makes. What the open
// says, a line each; nothing when the figures are already this edition's.
std::vector<std::string> gasDerivedAgain(Project& p) {
    GridData without = p.MutiMOGrid36;
    bool tenGou = false;
    for (int r = 1; r < without.rowCount(); ++r)
        if (without.cell(2, r).find("10号") != std::string::npos && !without.cell(1, r).empty() &&
            without.cell(1, r) != "0") {
            without.setCell(1, r, "0");
            tenGou = true;
        }
    if (!tenGou) return {};
    Project earlier = p;
    earlier.MutiMOGrid36 = std::move(without);
    CalcGasRyo(earlier);
    Project now = p;
    CalcGasRyo(now);
    TKyuhai& k = p.KyuhaiRec;
    const GasFigures stored = gasFiguresOf(k);
    const GasFigures made = gasFiguresOf(now.KyuhaiRec);
    if (stored == made) return {};
    const std::string kcal = "③給排水 の ガス消費量 [kcal/h] ";
    const std::string why = " (10号の ガス湯沸器 のガスを、この版の計算規則で数えるため)";
    if (stored != gasFiguresOf(earlier.KyuhaiRec))
        return {kcal + "は、この版の計算規則では「" + formatGrouped(made.kcal) + "」です" + why +
                "。保存された値「" + formatGrouped(stored.kcal) + "」のままにしました。"};
    std::string line = kcal + "を「" + formatGrouped(stored.kcal) + "」から「" +
                       formatGrouped(made.kcal) + "」に変えました" + why;
    k.GasRyo = made.kcal;
    k.GasRyoJ = made.kJ;
    k.GasRitu = made.rate;
    k.GasRituCalc = made.rateComputed;
    k.GHikiKei = made.service;
    k.GKoKei = made.riser;
    // The page ticks the gas work item exactly when the consumption is 11 kcal/h or more.
    const bool tick = made.kcal >= 11;
    if (k.CkGas == (stored.kcal >= 11) && k.CkGas != tick) {
        k.CkGas = tick;
        k.GasVis = tick;
        line += tick ? "。工事項目の ガス配管 にチェックを付けました"
                     : "。工事項目の ガス配管 のチェックを外しました";
    }
    return {line + "。"};
}

// The loads of step ⑤ that the office rules derive from the other steps' values, in a file whose
// values an earlier build derived: the lighting load from the lights, the heaters of step ③ and the
// floor areas (MakeKansenJim, as a heater changed on step ③ derives it), and what follows it there,
// the receiving and its line-up (SetJuhen) and the service entrance (CalcDentoYoryo). An earlier
// build did not derive the load again when a heater's count was typed, and kept the load of the
// count before. Derived again on a project whose automatic setting is current where the lighting
// load so derived differs from the one stored: the line-up keeps each slot the user chose
// (its proposals, lineUpKey) while the rules pick for it what they picked then, as a rule run again
// does (values of steps ③ to ⑤ the file kept as the automatic setting made them stay the
// setting's, as for every value the open derives). What the open says, one line naming each value
// changed from what to what; nothing when the stored load is the rule's (the project then stays as
// stored).
std::vector<std::string> loadsDerivedAgain(Project& p) {
    if (p.use() != UseJimusho) return {};
    Project work = p;
    MakeKansenJim(work);
    if (work.DenkiRec.DenKW == p.DenkiRec.DenKW) return {};
    CalcDentoYoryo(work);
    TDenkiRec& d = p.DenkiRec;
    const TDenkiRec& now = work.DenkiRec;
    std::string what;
    const auto value = [&what](const char* name, int from, int to) {
        if (from == to) return;
        what += std::string(what.empty() ? "" : "、") + name + " を「" + formatGrouped(from) +
                "」から「" + formatGrouped(to) + "」に";
    };
    value("電灯負荷 [kw]", d.DenKW, now.DenKW);
    value("電灯負荷 [w/m2]", d.DenWm2, now.DenWm2);
    value("動力 [w/m2]", d.DouWm2, now.DouWm2);
    value("合計 [kw]", d.KeiKW, now.KeiKW);
    const ReceivingChoices was = receivingChoicesOf(d, true), made = receivingChoicesOf(now, true);
    if (was.qbUmu != made.qbUmu)
        what += "、受変電設備の有無を「" + itemText(kCubicleItems, was.qbUmu) + "」から「" +
                itemText(kCubicleItems, made.qbUmu) + "」に";
    if (was.hikiHou != made.hikiHou)
        what += "、引込を「" + itemText(kOfficeEntrances, was.hikiHou) + "」から「" +
                itemText(kOfficeEntrances, made.hikiHou) + "」に";
    value("地中埋設部分の長さ [m]", was.maiLen, made.maiLen);
    if (const std::string slots = lineUpChanges(was.lineUp, made.lineUp); !slots.empty())
        what += "、" + slots;
    d.DenKW = now.DenKW;
    d.DenWm2 = now.DenWm2;
    d.DouWm2 = now.DouWm2;
    d.KeiKW = now.KeiKW;
    d.QBUmu = now.QBUmu;
    d.QBVis = now.QBVis;
    d.HikiHou2 = now.HikiHou2;
    d.MaiLen2 = now.MaiLen2;
    setLineUp(d, made.lineUp);
    // A slot the user chose that the rules' pick replaced (said here) is theirs from now on, and
    // the receiving is as the rules proposed it.
    for (std::size_t i = 0; i < 22; ++i) {
        if (const std::string* pick = work.proposals.proposalFor(lineUpKey(i)))
            p.proposals.propose(lineUpKey(i), *pick);
        else
            p.proposals.forget(lineUpKey(i));
    }
    if (const std::string* receiving = work.proposals.proposalFor(kProposedReceiving))
        p.proposals.propose(kProposedReceiving, *receiving);
    return {"⑤電気 の " + what +
            "変えました (電灯負荷を、照明、③給排水 の 給湯設備 と床面積から、この版の計算規則で"
            "求め直したため)。"};
}

// What the open says it derived, after the closing message: a line each.
std::string derivedNote(const std::vector<std::string>& said) {
    std::string note;
    for (const std::string& line : said) note += "\r\n\r\n" + line;
    return note;
}

}  // namespace

Project asOpened(const Project& p) {
    Project derived = p;
    const DerivedOnOpen d = deriveAsOpened(derived, settingCurrent(p));
    for (int discipline = 0; discipline < 2; ++discipline) {
        if (!d.changedFor(discipline)) continue;
        (discipline == 0 ? derived.UchiPiFlag : derived.UchiDenFlag) = 0;
        derived.breakdownFoundOutOfDate(discipline);
    }
    return derived;
}

bool saveProject(const Project& p, TDM1& dm, UserInterface& ui, const fs::path& path,
                 const std::function<bool()>& beforeRename, const PlacedCallback& placed) {
    // 1. The project file, encoded with the tag of this save, so that the file names this save
    //    whatever the project holds (the breakdowns are not in it: two saves of one project would
    //    otherwise be the same file). A text without a CP932 form, a too long text or a
    //    non-integer outline number is said, naming the field, before anything is written.
    //    Each breakdown is saved current when it reads what it was generated from (the record kept
    //    with it below).
    const std::string saveId = newSaveId();
    // The project and its copy as opened are imaged more than once (settingValuesDigest, what the
    // breakdowns read): a grid the copy shares with the project is imaged once.
    const GridImagesKept imagedOnce;
    const Project derived = asOpened(p);
    SavedState state = savedStateOf(derived);
    // The setting's proposal for the values, as saved: those written, unless the user changed them
    // since the setting.
    if (const std::string* made = p.proposals.proposalFor(kProposedSettingValues);
        made && settingValuesDigest(p) == *made) {
        if (!state.proposals) state.proposals.emplace();
        state.proposals->propose(kProposedSettingValues, settingValuesDigest(derived));
    }
    const std::array<bool, 2> asRecorded = breakdownsAsRecorded(derived, dm);
    for (std::size_t i = 0; i < 2; ++i)
        if (derived.UchiMadeFrom[i]) state.breakdownsCurrent[i] = asRecorded[i];
    std::string bytes;
    try {
        bytes = encodeProjectFile(derived, saveId, state);
    } catch (const ProjectFileError& e) {
        ui.showMessage(saveFailure(e.what()));
        return false;
    }

    // 2. The three files of the set: a name the folder cannot take refuses the save.
    const fs::path files[3] = {path, mechanicalBreakdownPath(path), electricalBreakdownPath(path)};
    if (!namesFitTheFolder(files, ui)) return false;

    // 3. What interrupted saves left beside the three files goes, whatever comes of this one.
    removeLeftoversBeside(files);

    // 4. All three written to temporary files beside their targets and flushed. Each breakdown file
    //    carries the save mark (the project file's digest and the save's id) and what the project
    //    file has no place for. An existing file of the three that is marked read-only (or not
    //    writable by this user, or another user's that the folder's sticky bit keeps from this
    //    one), or something there that is not a file (a folder), refuses the whole save here,
    //    before any of the three is replaced; a symbolic link's target is replaced and the link
    //    stays.
    Table* const tables[3] = {nullptr, &dm.DSetUchiPi, &dm.DSetUchiDen};
    const SaveMark mark{fnv1a64Hex(bytes), saveId};
    const SideTable priced[2] = {pricedWithSide(dm, 0), pricedWithSide(dm, 1)};
    StagedSet staged;
    if (!stageSaveFiles(derived, bytes, mark, files, tables, priced, staged, ui)) return false;
    // A file replaced keeps its group (and mode): where this user cannot give a new file the group
    //    of the one it replaces, the user is asked first; No saves nothing.
    if (!groupsKeptOrAgreed(files, staged, ui)) return false;

    // 5. A breakdown file there that may belong to another project (its save mark names another
    //    project file than the one being replaced, or no project file of that name is there) is
    //    replaced only after a question naming it that the user answers Yes; No saves nothing.
    //    The project's own files (found by its open or left by a save of it,
    //    dm.knownBreakdownFiles) are not asked about while they are the files found, unless their
    //    mark names another project file beside it that shares their names ("Tower.qvt" for
    //    "Tower.QVT").
    const std::vector<KnownBreakdownFiles::Entry> found = knownAtSave(dm, path, files);
    const ReplacedBreakdowns there =
        judgeReplacedBreakdowns(path, files, tables, dm.knownBreakdownFiles);
    if (!there.ofAnotherProject.empty() &&
        ui.ask("次の内訳データのファイルは既に存在し、この名前の物件ファイルと共に保存された"
               "ものではありません (別の物件のもの、又はこの物件の以前の保存か中断された保存の"
               "ものと考えられます)。" +
                   fileList(there.ofAnotherProject) + "\r\n\r\n置き換えますか？",
               Buttons::YesNoDefaultNo, Icon::Warning) != Answer::Yes)
        return false;

    // 6. A breakdown file there that cannot be read, or that the open emptied as another save's,
    //    is kept beside the new one under a name of its own, or nothing is replaced.
    if (!keepNotTaken(there, files, staged, ui)) {
        rememberSavedFiles(dm, path, files, 0, found);
        return false;
    }

    // 7. The last word before anything is replaced (the caller's check that the project file is
    //    still the one it may replace): No saves nothing, as a failure before the renames.
    if (beforeRename && !beforeRename()) {
        staged.clear();
        rememberSavedFiles(dm, path, files, 0, found);
        return false;
    }

    // 8. The renames, the project file first. A failure puts back what was replaced, so that the
    //    set is the one before; where that fails too, it says which files were replaced and which
    //    not, and the breakdown files not replaced are then not taken as this project's by an open.
    std::vector<KeptFile> kept;
    const int replaced = commitSaveFiles(files, there, staged, kept, ui, placed);
    rememberSavedFiles(dm, path, files, replaced, found);
    if (replaced < 3) return false;
    ui.showMessage(kMsgProjectSaved + keptNote(kept));
    return true;
}

OpenOutcome openProject(Project& p, TDM1& dm, UserInterface& ui, const fs::path& path,
                        const OpenCallbacks& cb) {
    // 1. The whole file, read, decoded and checked once (counts, ranges, texts, its end), before
    //    anything changes. A file that cannot be read or is no project file is said (Failed).
    std::optional<ProjectRead> project = readProjectForOpen(path, p, ui);
    if (!project) return OpenOutcome::Failed;

    // 2. The version question when the file's version differs; only Ignore goes on.
    const ProjectFileHeader header = project->image.header();
    const std::optional<SavedState> saved = project->image.savedState();
    const bool unreadableState = project->image.savedStateUnreadable();
    if (header.version != p.VerNo && ui.ask(versionQuestion(header.version), Buttons::AbortIgnore,
                                            Icon::Warning) != Answer::Ignore)
        return OpenOutcome::Abandoned;

    // 3. The breakdown files, each read once (one of more than 64 MB is taken as damaged, unread),
    //    and what each is to this project file. One that is missing, cannot be read, is damaged or
    //    holds the other breakdown is not taken: that working breakdown is emptied (it held the
    //    previous project's) and out of date, and the file is left as it is. One whose save mark
    //    names another project file, or another save of this one, is not taken either. One
    //    without a mark (written before saves were marked), and breakdowns of two saves of one
    //    project file, are taken but out of date. A breakdown saved empty is out of date.
    BreakdownRead parts[2] = {{dm.DSetUchiPi, 0, mechanicalBreakdownPath(path)},
                              {dm.DSetUchiDen, 1, electricalBreakdownPath(path)}};
    readBreakdownFiles(parts);
    judgeBreakdownFiles(parts, fnv1a64Hex(project->bytes));
    // A breakdown made by another edition of the rules, or priced with master or catalogue rows
    // that have changed since, is out of date.
    const std::array<bool, 2> savedCurrent =
        saved ? saved->breakdownsCurrent : std::array<bool, 2>{!unreadableState, !unreadableState};
    checkMadeBy(parts, savedCurrent);
    checkPricedWith(parts, dm, savedCurrent);

    // 4. The file's items over a copy of the new project of its use: nothing of the project being
    //    left stays in the loaded one.
    std::optional<Project> staging = loadIntoStaging(p, std::move(project->image), cb, dm, ui);
    if (!staging) return OpenOutcome::Failed;

    // 5. What the project file has no place for: the feeder list as typed and the work items
    //    「衛生器具 設備工事」 and 「給水」, from the breakdown files of this save; otherwise the
    //    list is generated again from the loaded settings (below) and the work items stay as a new
    //    project has them, and the closing message says so. Nothing the file stores changes.
    bool feedersKept = false;
    const std::string unkept = takeWhatTheFileDoesNotStore(parts, *staging, feedersKept);

    // 6. Every value the file brought is one its page takes and its rules can carry, or the open
    //    is refused naming it (said). Up to here nothing has changed: the current project and the
    //    working breakdowns stay as they are.
    if (!openedValuesAccepted(*staging, path, ui)) return OpenOutcome::Failed;
    // What step ② derives from the floor table (the floor totals, the total area, the quantities
    // table's floor totals, the dwelling count) is derived again, as an edit of the table derives
    // it, and what the rules derive from those (the dwellings of each type in the grids that list
    // them, while the automatic setting the file was saved with is current); a breakdown saved with
    // other figures is not current. So are the power list's row totals and its sum, which only the
    // electrical breakdown reads. What the feeder generation makes is made from the values so
    // derived.
    // The fire-fighting row and the pumps as their selections set them, a pump the automatic
    // setting has not selected yet left unselected (the fire pump's code is what the mechanical
    // breakdown reads of them; the power list's pump rows are checked below against the powers so
    // derived). A save derives the same before it writes (deriveAsOpened).
    const bool settingCurrent = saved ? saved->stages[2] : !unreadableState;
    // Values of steps ③ to ⑤ as the setting made them stay so when the open derives some of them
    // again: what a rule derives is not the user's.
    // The loaded project is imaged more than once as it is set up (settingValuesDigest, what the
    // breakdowns read): a grid that has not changed since it was imaged is imaged once.
    const GridImagesKept imagedOnce;
    const std::string* savedProposal = saved ? savedSettingProposal(*saved) : nullptr;
    const bool settingAsMade = savedProposal && settingValuesDigest(*staging) == *savedProposal;
    // The power list's pump rows as the rules last wrote them, as the save kept them (a file of an
    // earlier build apart from the other proposals): the rows the open derives again are told from
    // the user's by them. No other proposal is known before the saved state is restored (the new
    // project the file was read over made its own).
    staging->proposals.clear();
    for (int i = 0; saved && i < 2; ++i) {
        const int row = i == 0 ? 1 : 4;
        const std::optional<std::array<std::string, 2>> made =
            saved->proposals ? powerRowMade(*saved->proposals, row) : std::nullopt;
        if (made || saved->powerRowsMade[i])
            powerRowProposed(staging->proposals, row, made ? *made : *saved->powerRowsMade[i]);
    }
    DerivedOnOpen derived = deriveAsOpened(*staging, settingCurrent);
    // A breakdown saved current that reads a value so derived that differed opens out of date,
    // saying why.
    for (BreakdownRead& b : parts) {
        if (!derived.changedFor(b.kind)) continue;
        if (b.current && savedCurrent[static_cast<std::size_t>(b.kind)])
            b.readsOtherwise = kDerivedOtherwise;
        b.current = false;
    }
    // What the rules of an earlier edition derived otherwise than this program's is derived again
    // or said (the mechanical breakdown, which reads it, is of that edition too).
    if (!saved || saved->rulesEdition != kRulesEdition) {
        const std::vector<std::string> gas = gasDerivedAgain(*staging);
        if (!gas.empty()) parts[0].current = false;
        derived.said.insert(derived.said.end(), gas.begin(), gas.end());
        if (settingCurrent) {
            const std::vector<std::string> loads = loadsDerivedAgain(*staging);
            if (!loads.empty()) parts[1].current = false;
            derived.said.insert(derived.said.end(), loads.begin(), loads.end());
        }
    }
    // The rules' proposals beside the loads of step ⑤: a file that kept none (an earlier build's)
    // with the setting current gets them from its own values, as opened; one that kept them gets
    // them back with the saved state.
    std::optional<Proposals> loadProposals;
    if (!(saved && saved->proposals) && settingCurrent) loadProposals = loadProposalsOf(*staging);
    const bool derivedDiffered = derived.floorTotals;
    // What was derived is checked as what the file brought is, and so is what typing takes beside
    // the values it depends on: the project is saved as a file that opens again.
    if (!derivedValuesAccepted(*staging, path, ui, settingCurrent)) return OpenOutcome::Failed;
    // A file that kept no record of whose its values of steps ③ to ⑤ are (an earlier build's) gets
    // one from its own steps ① and ②: the values the setting makes of them are the rules', any
    // other the user's, so that the next setting asks before it replaces them. That is a file saved
    // with the setting current, and one saved with it due by a build that did not say whether the
    // setting had run (no edition of the rules, no record of what the setting was made from); a
    // file saved with the setting due by a build that says so, without a record of what it was
    // made from, is of a project the setting never ran on, whose values are the new project's. (A
    // file whose values were kept over the setting, or are as a file held them, gets the same
    // proposal, usersUnproposed.) It is worked out below, on the project with what the file does
    // not store made again.
    const bool recordKept = saved && (saved->settingMade || saved->settingKept ||
                                      saved->settingsFromFile || saved->proposals);
    const bool settingRan =
        settingCurrent || (saved && (!saved->rulesEdition || saved->settingMadeFrom));
    const bool proposing = !unreadableState && !recordKept && settingRan;
    // Values kept over the setting, or as a file held them (the previous build's records of them,
    // and a state that could not be read), are the user's where they differ from what the setting
    // makes of the file's own steps ① and ②; values that are that are the rules'.
    const bool usersUnproposed =
        settingValuesUsersUnproposed(stateToRestore(saved, unreadableState));
    // The feeder list as the rules make it is not made again where the saved state gives it and
    // nothing reads it before (restoreSavedState).
    regenerateUnstored(
        *staging, feedersKept,
        !proposing && feedersMadeAsSaved(stateToRestore(saved, unreadableState), feedersKept));
    settlePricedWith(parts, *staging, dm);

    std::optional<std::string> proposed;
    if (proposing || usersUnproposed) proposed = settingValuesProposed(*staging, zaiMLookup(dm));
    if (!proposed && usersUnproposed) proposed = kNoValuesProposed;

    // 7. The working files take what the working breakdowns will hold, both or neither: a working
    //    folder that cannot take them (a full disk, a copy that cannot be renamed into place)
    //    refuses the open while nothing has changed, since a breakdown dropped for want of room
    //    would be replaced by an empty one at the next save.
    std::optional<TableFileImage> emptied[2];
    if (!putWorkingCopiesInPlace(dm, parts, emptied, ui)) return OpenOutcome::Failed;

    // 8. Nothing can stop the open from here: the loaded project and its breakdowns replace the
    //    current ones, set up as far as it was when saved (a file of an earlier build: set up,
    //    leaving step ② does not derive it again), each breakdown current only when it is this
    //    save's own and was current when saved.
    if (cb.beforeReplace) cb.beforeReplace();
    for (BreakdownRead& b : parts) {
        if (b.taken())
            b.table.takeImage(std::move(*b.image));
        else if (emptied[b.kind])
            b.table.takeImage(std::move(*emptied[b.kind]));
        b.table.setLogChanges(false);
    }
    restoreSavedState(*staging, saved, unreadableState, parts, derivedDiffered, feedersKept, dm,
                      derived.said);
    if (loadProposals)
        for (const auto& [key, proposal] : loadProposals->all())
            staging->proposals.propose(key, proposal);
    // A receiving chosen by hand in a file that kept no proposal for it (an earlier build's): it
    // differs from what the rules propose for the file's total load, and is the user's.
    const int receiving = receivingProposed(staging->DenkiRec.KeiKW);
    if (!staging->proposals.proposalFor(kProposedReceiving) && staging->DenkiRec.QBUmu != receiving)
        staging->proposals.propose(kProposedReceiving, std::to_string(receiving));
    std::string settingValues = settingValuesDigest(*staging);
    if (settingAsMade) staging->proposals.propose(kProposedSettingValues, settingValues);
    if (proposed) staging->proposals.propose(kProposedSettingValues, std::move(*proposed));
    staging->SettingValuesInFile = std::move(settingValues);
    staging->outline.Panel_P1Visible = false;
    staging->LooksInFile.reset();
    p = std::move(*staging);
    dm.knownBreakdownFiles = foundFiles(path, parts);

    // 9. The status text names why a breakdown file was not taken; the closing message, led by
    //    the "(P)" / "(E)" text when a file is missing, names each file not taken or not current
    //    and why.
    if (cb.setStatusText) cb.setStatusText(statusAfterOpen(parts));
    if (cb.afterLoad) cb.afterLoad();
    ui.showMessage(closingMessage(parts) +
                   (unreadableState ? std::string("\r\n\r\n") + kMsgSavedStateUnreadable +
                                          (settingValuesChanged(p) ? kMsgSettingAskedAfterUnreadable
                                                                   : kMsgSettingRunAfterUnreadable)
                                    : std::string()) +
                   unkept + derivedNote(derived.said));
    return OpenOutcome::Opened;
}

}  // namespace ravelo
