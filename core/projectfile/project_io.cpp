#include "core/projectfile/project_io.h"

#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/autoset/electrical.h"
#include "core/files/file_identity.h"
#include "core/files/read_file.h"
#include "core/files/staged_file.h"
#include "core/files/system_reason.h"
#include "core/projectfile/breakdown_sides.h"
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
    if (file.error) throw std::runtime_error(systemReason(file.error));
    return std::move(file.bytes);
}

std::string openFailure(const std::string& reason) {
    return "物件ファイルを読み込めませんでした。\r\n" + reason +
           "\r\n現在の物件は変更されていません。";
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
            return systemReason(e.error());
        case TableFileFault::Damaged:
            if (e.error() == EFBIG)
                return "ファイルが壊れています (" +
                       std::to_string(kMaxBreakdownFileSize / (1024 * 1024)) +
                       " MB を超えています。内訳データはこの大きさになりません)";
            return "ファイルが壊れています (内訳データとして読めません)";
        case TableFileFault::OtherLayout:
            return "内訳データのファイルではありません";
    }
    return e.what();
}

// The trunk-feeder list is not in the file and is only made by the feeder generation: after an open
// it is generated again from the loaded settings, on a copy, and only what the file does not store
// is taken from that copy (the list, the all-electric and midnight-power flags and column 21 of the
// quantities table), so that no stored value changes.
void regenerateUnstored(Project& p, UserInterface& ui) {
    Project work = p;
    if (work.use() == UseJimusho)
        MakeKansenJim(work);
    else
        MakeKansen(work, ui);
    p.MutiMOGrid55 = std::move(work.MutiMOGrid55);
    p.ZenDenka = work.ZenDenka;
    p.SinyaDen = work.SinyaDen;
    for (int r = 0; r < SuryoRows; ++r) p.SuryoTbl[r][21] = work.SuryoTbl[r][21];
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

// The breakdown files a save to `path` would replace that may belong to another project: saved
// with another project file than the one at `path` (their save mark says so), or there while no
// project file of that name is ("Tower.QVT" saved beside "Tower.qvt" shares its breakdown file
// names). Those that the open of this project found beside this very project file, or that a save
// of it left there, are its own whatever their mark says (an interrupted save leaves marks of two
// saves). One beside that project file that cannot be read, or that carries no mark (written
// before saves were marked), is taken as its own. Only the marks are read: the rows are replaced
// anyway.
std::vector<fs::path> breakdownsOfAnotherProject(const fs::path& path, const fs::path (&files)[3],
                                                 Table* const (&tables)[3],
                                                 const KnownBreakdownFiles& known) {
    const FileBytes project = readFileBytes(path, kMaxProjectFileSize);
    const bool projectThere = project.error != ENOENT && project.error != ENOTDIR;
    const std::string digest = project.error ? std::string() : digestHex(project.bytes);
    std::vector<fs::path> others;
    for (int i = 1; i < 3; ++i) {
        std::error_code ec;
        if (!fs::is_regular_file(files[i], ec)) continue;  // none, or refused by the save itself
        if (known.find(projectKey(path), files[i])) continue;
        if (!projectThere) {
            others.push_back(files[i]);
            continue;
        }
        try {
            const SaveMark mark = tables[i]->readSaveMark(files[i], kMaxBreakdownFileSize);
            if (!mark.empty() && mark.projectDigest != digest) others.push_back(files[i]);
        } catch (const std::exception&) {
        }
    }
    return others;
}

// After a save to `path` that replaced the first `replaced` of its three files: the breakdown files
// beside it are those it wrote, and those it did not replace as they were known before.
void rememberSavedFiles(TDM1& dm, const fs::path& path, const fs::path (&files)[3], int replaced) {
    if (replaced == 0) return;
    KnownBreakdownFiles now{projectKey(path), {}};
    for (int i = 1; i < 3; ++i) {
        if (i < replaced) {
            if (const auto id = fileIdentity(files[i])) now.files.push_back({files[i], *id});
        } else if (const auto* e = dm.knownBreakdownFiles.find(now.projectFile, files[i])) {
            now.files.push_back(*e);
        }
    }
    dm.knownBreakdownFiles = std::move(now);
}

}  // namespace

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

bool saveProject(const Project& p, TDM1& dm, UserInterface& ui, const fs::path& path) {
    std::string bytes;
    try {
        bytes = encodeProjectFile(p);
    } catch (const ProjectFileError& e) {
        ui.showMessage(saveFailure(e.what()));
        return false;
    }
    const long nameMax =
        ::pathconf(path.parent_path().empty() ? "." : path.parent_path().c_str(), _PC_NAME_MAX);
    const fs::path files[3] = {path, mechanicalBreakdownPath(path), electricalBreakdownPath(path)};
    for (const fs::path& f : files) {
        if (nameMax > 0 && f.filename().string().size() > static_cast<std::size_t>(nameMax)) {
            ui.showMessage(saveFailure(f.string() + ": " + systemReason(ENAMETOOLONG)));
            return false;
        }
    }

    // The three files are one project. All three are written to temporary files beside their
    // targets and flushed first; then the project file replaces the old one, and the breakdowns
    // replace theirs. Each breakdown file carries the digest of the project file and an id of this
    // save, so that an interrupted save (an old breakdown beside the new project file, or
    // breakdowns of two saves) is recognised when the set is opened.
    Table* const tables[3] = {nullptr, &dm.DSetUchiPi, &dm.DSetUchiDen};
    // What interrupted saves left beside the three files goes first, whatever comes of this one.
    removeLeftoversBeside(files);
    const SaveMark mark{digestHex(bytes), randomHex()};
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (int i = 0; i < 3; ++i) {
        try {
            // Each breakdown file also keeps what the project file has no place for: the
            // mechanical one the work items, the electrical one the trunk-feeder list.
            const std::string content = i == 0 ? bytes
                                        : i == 1
                                            ? tables[i]->encodeFile(mark, {workItemSide(p)})
                                            : tables[i]->encodeFile(mark, {trunkFeederSide(p)});
            staged.push_back(std::make_unique<StagedFile>(files[i]));
            staged.back()->write(content);
        } catch (const std::exception& e) {
            staged.clear();
            if (i == 0)
                ui.showMessage(saveFailure(path.string() + ": " + e.what()));
            else
                ui.showMessage("内訳データを保存できませんでした。\r\n" + files[i].string() +
                               "\r\n" + e.what() + "\r\n元のファイルは変更されていません。");
            return false;
        }
    }
    // Asked only about a save that can go through (nothing is asked of a folder in the way).
    const std::vector<fs::path> others =
        breakdownsOfAnotherProject(path, files, tables, dm.knownBreakdownFiles);
    if (!others.empty() &&
        ui.ask("次の内訳データのファイルは既に存在し、この名前の物件ファイルと共に保存された"
               "ものではありません (別の物件のもの、又はこの物件の以前の保存か中断された保存の"
               "ものと考えられます)。" +
                   fileList(others) + "\r\n\r\n置き換えますか？",
               Buttons::YesNo, Icon::Warning) != Answer::Yes)
        return false;
    std::vector<fs::path> replaced;
    for (int i = 0; i < 3; ++i) {
        try {
            staged[static_cast<std::size_t>(i)]->commit();
            replaced.push_back(files[i]);
        } catch (const std::exception& e) {
            staged.clear();
            rememberSavedFiles(dm, path, files, i);
            if (i == 0) {
                ui.showMessage(saveFailure(path.string() + ": " + e.what()));
                return false;
            }
            const std::vector<fs::path> kept(files + i, files + 3);
            ui.showMessage(
                "内訳データを保存できませんでした。\r\n" + files[i].string() + "\r\n" + e.what() +
                "\r\n\r\n置き換えたファイル:" + fileList(replaced) +
                "\r\n置き換えていないファイル (前の保存のまま):" + fileList(kept) +
                "\r\n\r\nこの物件を開くと、置き換えていない内訳はこの物件のものとして扱われません。"
                "もう一度保存するか、開いた後で内訳を生成し直して下さい。");
            return false;
        }
    }
    rememberSavedFiles(dm, path, files, 3);
    ui.showMessage(kMsgProjectSaved);
    return true;
}

OpenOutcome openProject(Project& p, TDM1& dm, UserInterface& ui, const fs::path& path,
                        const OpenCallbacks& cb) {
    // 1. The whole file, read, decoded and checked once, before anything changes.
    std::string bytes;
    ProjectFileImage loaded;
    try {
        bytes = readWholeFile(path);
        loaded = readProjectFile(bytes, p);
    } catch (const std::exception& e) {
        ui.showMessage(openFailure(path.string() + ": " + e.what()));
        return OpenOutcome::Failed;
    }

    // 2. The version question; only Ignore goes on.
    const ProjectFileHeader header = loaded.header();
    if (header.version != p.VerNo && ui.ask(versionQuestion(header.version), Buttons::AbortIgnore,
                                            Icon::Warning) != Answer::Ignore)
        return OpenOutcome::Abandoned;

    // 3. The breakdown files, each read once. One that is missing, cannot be read, is damaged or
    //    holds the other breakdown (each file names the table it was saved from) does not stop the
    //    open: that breakdown opens empty and out of date, and the file is left as it is.
    struct Breakdown {
        Table& table;
        fs::path file;
        std::optional<TableFileImage> image;
        bool missing = false;               // no file of that name
        std::string failure;                // why the file is not taken; empty when it is
        std::optional<FileIdentity> found;  // the file as it was read
    };
    Breakdown parts[2] = {{dm.DSetUchiPi, mechanicalBreakdownPath(path), {}, false, {}, {}},
                          {dm.DSetUchiDen, electricalBreakdownPath(path), {}, false, {}, {}}};
    for (int i = 0; i < 2; ++i) {
        Breakdown& b = parts[i];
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
            b.failure = b.image->tableName() == parts[1 - i].table.name()
                            ? std::string("このファイルには") + kBreakdownNames[1 - i] +
                                  "が入っています (" + kBreakdownNames[i] +
                                  "のファイルではありません)"
                            : std::string("内訳データのファイルではありません");
            b.image.reset();
        }
    }

    // 4. A whole project of the file's use on a staging copy, the file's items over it, and what
    // the
    //    file does not store made again from them.
    Project staging = p;
    for (int r = 1; r < staging.MutiMOGrid54.rowCount(); ++r) {
        staging.MutiMOGrid54.setCell(G54_Su, r, "0");
        staging.MutiMOGrid54.setCell(G54_KWKei, r, "0");
    }
    staging.outline.CmB_yoto = header.use;
    try {
        if (cb.initProject) cb.initProject(staging, header.use);
        // The power list is not rebuilt from the settings afterwards: the file holds the list,
        // its total and the power load as the user saved them.
        applyProjectFile(std::move(loaded), staging);
        regenerateUnstored(staging, ui);
    } catch (const std::exception& e) {
        ui.showMessage(openFailure(e.what()));
        return OpenOutcome::Failed;
    }
    staging.VerNo = p.VerNo;

    // 5. Which breakdowns belong to this project file: saved with it (its digest), and both by the
    //    same save. One saved with another version of the project is not taken (the working
    //    breakdown is emptied); two of different saves of the same project are taken out of date,
    //    and so is one without a mark (written before saves were marked).
    const std::string digest = digestHex(bytes);
    bool belongs[2] = {false, false};
    bool unmarked[2] = {false, false};
    // Files written since saves were marked all carry the digest of their content: a marked one
    // without it was changed after its save (the digest taken out with the change).
    bool undigested[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        unmarked[i] = parts[i].image && parts[i].image->mark().empty();
        undigested[i] = parts[i].image && !unmarked[i] && !parts[i].image->hasDigest();
        belongs[i] =
            parts[i].image && (unmarked[i] || parts[i].image->mark().projectDigest == digest);
    }
    const bool sameSave = parts[0].image && parts[1].image &&
                          parts[0].image->mark().saveId == parts[1].image->mark().saveId;
    const bool mixed = belongs[0] && belongs[1] && !unmarked[0] && !unmarked[1] && !sameSave;

    // What the project file has no place for, from the breakdown files saved with it (the feeder
    // list as typed replaces the one generated); else the generated list and the initialised work
    // items stay.
    std::string unkept;
    auto sideOf = [&](int i, const char* name) -> const SideTable* {
        return belongs[i] && !unmarked[i] && !undigested[i] ? parts[i].image->side(name) : nullptr;
    };
    if (!takeWorkItems(sideOf(0, kWorkItemsSide), staging))
        unkept += std::string("\r\n\r\n") + kMsgWorkItemsReset;
    if (!takeTrunkFeeders(sideOf(1, kTrunkFeedersSide), staging))
        unkept += std::string("\r\n\r\n") + kMsgTrunkFeedersDerived;

    // 6. The breakdown files over the working breakdowns (a copy of each file). The copies are
    //    written beside the working files first: a working folder that cannot take one (a full
    //    disk, a file-size limit) refuses the whole open while nothing has changed, since a
    //    breakdown dropped for want of room would be replaced by an empty one at the next save.
    std::unique_ptr<StagedFile> copies[2];
    for (int i = 0; i < 2; ++i) {
        Breakdown& b = parts[i];
        if (!b.image || !belongs[i]) continue;
        try {
            copies[i] = dm.stageWorkingBreakdown(b.table, *b.image);
        } catch (const std::exception& e) {
            for (auto& c : copies) c.reset();
            ui.showMessage(openFailure(b.file.string() + ": 作業ファイル " +
                                       b.table.fileName().string() + " に写せません (" + e.what() +
                                       ")"));
            return OpenOutcome::Failed;
        }
    }
    if (cb.beforeReplace) cb.beforeReplace();
    std::string message = kMsgProjectOpened;
    std::string status;
    std::string notTaken;
    std::string notBelonging;
    bool current[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        Breakdown& b = parts[i];
        bool copied = false;
        if (b.image) {
            try {
                if (belongs[i]) {
                    const bool empty = b.image->rowCount() == 0;
                    dm.takeWorkingBreakdown(b.table, std::move(*b.image), std::move(copies[i]));
                    current[i] = !mixed && !unmarked[i] && !undigested[i] && !empty;
                    if (unmarked[i])
                        notBelonging += std::string("\r\n・") + kBreakdownNames[i] +
                                        ": 保存の印がありません (古い内訳として開きました)";
                    else if (undigested[i])
                        notBelonging += std::string("\r\n・") + kBreakdownNames[i] +
                                        ": 保存の印はありますが、内容の照合値がありません "
                                        "(保存の後で変更された可能性があります。"
                                        "古い内訳として開きました)";
                    else if (mixed)
                        notBelonging +=
                            std::string("\r\n・") + kBreakdownNames[i] +
                            ": 別の保存のものです "
                            "(保存が中断された可能性があります。古い内訳として開きました)";
                } else {
                    dm.emptyWorkingBreakdown(b.table);
                    notBelonging += std::string("\r\n・") + kBreakdownNames[i] +
                                    ": この物件ファイルと共に保存されたものではありません "
                                    "(物件ファイルが保存の後で変更されたか壊れた可能性、"
                                    "又は保存が中断された可能性があります。空にしました)";
                }
                b.table.setLogChanges(false);
                copied = true;
            } catch (const FileWriteError& e) {
                b.failure = "作業ファイル " + b.table.fileName().string() + " に書き込めません (" +
                            e.what() + ")";
            } catch (const std::exception& e) {
                b.failure = e.what();
            }
        }
        if (!copied) {
            // What the working breakdown held belongs to the previous project: it is not kept.
            try {
                dm.emptyWorkingBreakdown(b.table);
            } catch (const std::exception&) {
                if (b.table.active()) b.table.emptyTable();
            }
            status = kStatusCopyError + b.failure;
            if (b.missing) message = i == 0 ? kMsgBreakdownPMissing : kMsgBreakdownEMissing;
            notTaken += std::string("\r\n・") + kBreakdownNames[i] + ": " + b.file.string() +
                        "\r\n    " + b.failure;
        }
    }
    if (!notTaken.empty())
        message +=
            "\r\n\r\n次の内訳データを開けませんでした。その内訳は空になっています。" + notTaken;
    if (!notBelonging.empty())
        message += "\r\n\r\n内訳データが物件ファイルと一致しません。" + notBelonging;
    if (!notTaken.empty() || !notBelonging.empty())
        message += "\r\n\r\n⑥内訳･印刷 で内訳を生成し直して下さい。";
    message += unkept;

    // 7. The loaded project is set up; a breakdown that is not this project's own is out of date.
    staging.StageFlg[1] = staging.StageFlg[2] = staging.StageFlg[3] = staging.StageFlg[5] = 1;
    staging.UchiPiFlag = current[0] ? 3 : 0;
    staging.UchiDenFlag = current[1] ? 3 : 0;
    staging.outline.Panel_P1Visible = false;
    p = std::move(staging);
    KnownBreakdownFiles found{projectKey(path), {}};
    for (const Breakdown& b : parts)
        if (b.found) found.files.push_back({b.file, *b.found});
    dm.knownBreakdownFiles = std::move(found);

    if (cb.setStatusText) cb.setStatusText(status);
    if (cb.afterLoad) cb.afterLoad();
    ui.showMessage(message);
    return OpenOutcome::Opened;
}

}  // namespace ravelo
