#include "core/tables/data_module.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <exception>
#include <functional>
#include <future>
#include <limits>
#include <stdexcept>

#include "core/files/staged_file.h"
#include "core/tables/table_lookup.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace fs = std::filesystem;

std::vector<FieldDef> masterFields() {
    return {
        {"code", FieldType::Integer, 0, false}, {"cd", FieldType::Integer, 0, false},
        {"mei", FieldType::Text, 30, false},    {"siyo", FieldType::Text, 30, false},
        {"tai", FieldType::Text, 6, false},     {"ltan", FieldType::Currency, 0, false},
        {"lbu", FieldType::Float, 0, false},    {"biko", FieldType::Text, 30, false},
        {"biko2", FieldType::Text, 30, false},
    };
}

std::vector<FieldDef> catalogueFields() {
    return {
        {"Code", FieldType::Integer, 0, false}, {"Name", FieldType::Text, 30, false},
        {"Gazo", FieldType::Blob, 0, false},    {"Siyo", FieldType::Text, 30, false},
        {"Siyo2", FieldType::Text, 30, false},  {"Kakaku", FieldType::Currency, 0, false},
        {"bu", FieldType::Float, 0, false},     {"Biko", FieldType::Text, 30, false},
        {"Ga", FieldType::Text, 8, false},
    };
}

std::vector<FieldDef> breakdownFields() {
    return {
        {"No", FieldType::Integer, 0, false},   {"code", FieldType::Integer, 0, false},
        {"kno", FieldType::Integer, 0, false},  {"sno", FieldType::Integer, 0, false},
        {"mei", FieldType::Text, 30, false},    {"siyo", FieldType::Text, 30, false},
        {"tai", FieldType::Text, 6, false},     {"su", FieldType::Currency, 0, false},
        {"tan", FieldType::Currency, 0, false}, {"kin", FieldType::Currency, 0, false},
        {"bu", FieldType::Float, 0, false},     {"nin", FieldType::Float, 0, false},
        {"biko", FieldType::Text, 30, false},   {"kin2", FieldType::Currency, 0, true},
        {"nin2", FieldType::Float, 0, true},
    };
}

// ---- data folder ------------------------------------------------------------------------------

#ifndef RAVELO_INSTALLED_DATA_DIR
#error "RAVELO_INSTALLED_DATA_DIR: the build names the installed data folder"
#endif

fs::path installedDefaultData(const fs::path& programDir) {
    // The build gives the folder relative to the installed program's folder (../share/ravelo-lt),
    // or as an absolute path when the install folders were given so.
    return (programDir / RAVELO_INSTALLED_DATA_DIR / kDataFolder).lexically_normal();
}

namespace {

bool writableFolder(const fs::path& p) {
    return ::access(p.c_str(), W_OK | X_OK) == 0;
}

bool usableBeside(const fs::path& programDir) {
    std::error_code ec;
    if (!writableFolder(programDir)) return false;
    // An installed program in a folder the user may write (a prefix in the home folder) still
    // keeps its data in the user's data folder, seeded from the shared defaults.
    if (!fs::exists(programDir / kDataFolder, ec) &&
        fs::is_directory(installedDefaultData(programDir), ec))
        return false;
    for (const char* sub : {kDataFolder, kWorkFolder}) {
        const fs::path p = programDir / sub;
        if (fs::exists(p, ec) && !writableFolder(p)) return false;
    }
    return true;
}

}  // namespace

DataFolderChoice chooseDataFolder(const fs::path& programDir) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return chooseDataFolder(programDir, xdg ? xdg : "", home ? home : "");
}

DataFolderChoice chooseDataFolder(const fs::path& programDir, const std::string& xdgDataHome,
                                  const std::string& home) {
    if (usableBeside(programDir)) return {programDir, true, false};

    fs::path base;
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute())
        base = xdgDataHome;
    else if (!home.empty())
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    const fs::path root = base / "ravelo-lt";

    std::error_code ec;
    const bool firstUse = !fs::exists(root / kDataFolder, ec);
    fs::create_directories(root / kDataFolder, ec);
    fs::create_directories(root / kWorkFolder, ec);

    const fs::path installed = defaultDataFolder(programDir, root);
    if (!installed.empty()) {
        for (const auto& entry : fs::directory_iterator(installed, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            const fs::path target = root / kDataFolder / entry.path().filename();
            if (fs::exists(target, ec)) continue;
            // The installed files are read-only; the user's copies are the user's to edit.
            if (fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, ec))
                fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                                fs::perm_options::add, ec);
        }
    }
    return {root, false, firstUse};
}

std::string dataFolderNotice(const fs::path& root) {
    return "材料ﾃﾞｰﾀ (Kov_Data) と作業ﾌｧｲﾙ (Kov_Work) は､ "
           "ﾌﾟﾛｸﾞﾗﾑのﾌｫﾙﾀﾞではなく､\r\n次のﾌｫﾙﾀﾞに置きます｡\r\n\r\n" +
           root.string();
}

fs::path defaultDataFolder(const fs::path& programDir, const fs::path& root) {
    for (const fs::path& folder : {programDir / kDataFolder, installedDefaultData(programDir)}) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        if (fs::equivalent(folder, root / kDataFolder, ec)) continue;
        return folder;
    }
    return {};
}

std::string noFolderLockMessage(const fs::path& root, const std::string& reason) {
    return "材料ﾃﾞｰﾀ (Kov_Data) と作業ﾌｧｲﾙ (Kov_Work) を､ この Ravelo LT だけが使うように"
           "ﾛｯｸできませんでした｡\r\n    " +
           (root / kWorkFolder / kLockFileName).string() + "\r\n    (" + reason +
           ")\r\n\r\n別の Ravelo LT (別のﾕｰｻﾞｰのものも) が同じﾌｫﾙﾀﾞを使っても分からず､ "
           "一方が保存した材料ﾃﾞｰﾀや内訳を他方が上書きしてしまうことがあります｡ "
           "このﾌｫﾙﾀﾞを使う Ravelo LT が他にないことを確かめてお使い下さい｡";
}

std::unique_ptr<FileLock> lockDataFolders(const fs::path& root, UserInterface& ui) {
    auto lock = std::make_unique<FileLock>(root / kWorkFolder / kLockFileName);
    if (lock->state() == FileLock::State::Unavailable)
        ui.showMessage(noFolderLockMessage(root, lock->reason()));
    if (lock->state() == FileLock::State::InUse)
        throw std::runtime_error(
            "材料ﾃﾞｰﾀ (Kov_Data) と作業ﾌｧｲﾙ (Kov_Work) は､ 別に起動している Ravelo LT が"
            "使っています｡\r\n    " +
            root.string() +
            "\r\n\r\n2つの Ravelo LT が同じﾌｫﾙﾀﾞを使うと､ 一方が保存した材料ﾃﾞｰﾀや内訳を"
            "他方が上書きしてしまいます｡ 起動している Ravelo LT をお使い下さい｡\r\n"
            "Ravelo LT を終了します｡");
    return lock;
}

fs::path moveAsideDamaged(const fs::path& file) {
    std::error_code ec;
    const fs::path aside = freeNameBeside(file, kDamagedSuffix);
    fs::rename(file, aside, ec);
    if (ec) return {};
    return aside;
}

// ---- the module -------------------------------------------------------------------------------

namespace {

// The files of the six tables, and what the user calls what they hold.
struct TableFile {
    const char* table;
    const char* folder;
    const char* file;
    const char* holds;
};
constexpr TableFile kTableFiles[] = {
    {"DSetZaiM", kDataFolder, "ZairyoML.cds", "機械設備の材料ﾃﾞｰﾀ"},
    {"DSetZaiE", kDataFolder, "ZairyoEL.cds", "電気設備の材料ﾃﾞｰﾀ"},
    {"DSetGazo", kDataFolder, "Ga_Kikai.cds", "機械設備の機器ｶﾀﾛｸﾞ"},
    {"DSetEGazo", kDataFolder, "Ga_Denki.cds", "電気設備の器具ｶﾀﾛｸﾞ"},
    {"DSetUchiPi", kWorkFolder, "Uchi_Pi.cds", "機械設備の内訳"},
    {"DSetUchiDen", kWorkFolder, "Uchi_Den.cds", "電気設備の内訳"},
};

const TableFile* tableFileOf(const std::string& table) {
    for (const TableFile& f : kTableFiles)
        if (table == f.table) return &f;
    return nullptr;
}

}  // namespace

TDM1::TDM1(UserInterface& ui)
    : DSetZaiM("DSetZaiM", masterFields(), "code"),
      DSetZaiE("DSetZaiE", masterFields(), "code"),
      DSetGazo("DSetGazo", catalogueFields(), "Code"),
      DSetEGazo("DSetEGazo", catalogueFields(), "Code"),
      DSetUchiPi("DSetUchiPi", breakdownFields(), "No"),
      DSetUchiDen("DSetUchiDen", breakdownFields(), "No"),
      ui_(ui) {
    // The catalogues never get new records.
    DSetGazo.setBeforeInsertHook([](Table&) { return false; });
    DSetEGazo.setBeforeInsertHook([](Table&) { return false; });
    DSetUchiPi.setCalcFieldsHook([this](std::vector<Value>& row) { calcUchiFields(row); });
    DSetUchiDen.setCalcFieldsHook([this](std::vector<Value>& row) { calcUchiFields(row); });
    DSetUchiPi.setUpdateHook([this](Table& t) { updateUchiRow(t, ReCalcUchiPi); });
    DSetUchiDen.setUpdateHook([this](Table& t) { updateUchiRow(t, ReCalcUchiDen); });
}

TDM1::~TDM1() {
    for (Table* t : {&DSetZaiM, &DSetZaiE, &DSetGazo, &DSetEGazo, &DSetUchiPi, &DSetUchiDen}) {
        try {
            t->close();
        } catch (...) {
            // Nothing more can be done at the end of the program.
        }
    }
}

namespace {

// The files that could not be written, one each with its reason, in the user's words.
std::string unwrittenFiles(const std::vector<TableWriteError>& failures) {
    std::string s;
    for (const TableWriteError& e : failures)
        s += "\r\n    " + e.file().string() + "\r\n    (" + e.reason() + ")";
    return s;
}

}  // namespace

void TDM1::closeAll() {
    std::vector<TableWriteError> unwrittenData;
    std::vector<TableWriteError> unwrittenWork;
    std::optional<TableError> other;
    for (Table* t : {&DSetZaiM, &DSetZaiE, &DSetGazo, &DSetEGazo, &DSetUchiPi, &DSetUchiDen}) {
        try {
            t->close();
        } catch (const TableWriteError& e) {
            (t == &DSetUchiPi || t == &DSetUchiDen ? unwrittenWork : unwrittenData).push_back(e);
        } catch (const TableError& e) {
            if (!other) other = e;
        }
    }
    // A master or catalogue keeps the user's changes only in its file. A working file is the
    // working copy of the breakdowns on screen, which a save keeps beside the project file, and
    // the next start begins with empty breakdowns whatever it holds.
    std::string said;
    if (!unwrittenData.empty())
        said = "次のﾌｧｲﾙに書き込めませんでした｡ ﾌｧｲﾙへの変更は保存されていません｡" +
               unwrittenFiles(unwrittenData);
    if (!unwrittenWork.empty())
        said += (said.empty() ? "" : "\r\n\r\n") + std::string(kMsgWorkingFilesUnwritten) +
                unwrittenFiles(unwrittenWork) + "\r\n\r\n" + kMsgWorkingFilesUnwrittenSafe;
    if (!said.empty()) throw std::runtime_error(said);
    if (other) throw *other;
}

// kin2 = su x tan exactly in currency; nin2 = su x bu as a float. Empty values read as 0.
void TDM1::calcUchiFields(std::vector<Value>& row) {
    const Currency su = row[uSu].isNull() ? Currency() : row[uSu].toCurrency();
    const Currency tan = row[uTan].isNull() ? Currency() : row[uTan].toCurrency();
    const double bu = row[uBu].isNull() ? 0.0 : row[uBu].toFloat();
    row[uKin2] = Value::currency(su * tan);
    row[uNin2] = Value::real(su.toDouble() * bu);
}

// A breakdown row about to be posted: remember kin and nin, recompute them, re-total.
void TDM1::updateUchiRow(Table& t, const std::function<void()>& reTotal) {
    OldKin = t.field(uKin).asCurrency();
    OldNin = t.field(uNin).asFloat();
    const Currency su = t.field(uSu).asCurrency();
    const Currency tan = t.field(uTan).asCurrency();
    const double bu = t.field(uBu).asFloat();
    t.field(uKin).setCurrency(su * tan);
    t.field(uNin).setFloat(su.toDouble() * bu);
    if (!reTotal) return;
    t.disableControls();
    try {
        reTotal();
    } catch (...) {
        t.enableControls();
        throw;
    }
    t.enableControls();
}

// Writes the empty table made at start-up for a missing file (or a damaged working file, moved
// aside). A file that cannot be written is no table that failed to be read: the message says which
// file could not be made and what is safe (`safe`), and ends the start-up in its own words.
void TDM1::saveCreated(Table& t, const fs::path& file, const std::string& safe) {
    try {
        t.saveToFile(file);
    } catch (const TableWriteError& e) {
        const bool working = &t == &DSetUchiPi || &t == &DSetUchiDen;
        throw std::runtime_error(std::string(working ? "作業ﾌｧｲﾙ" : "材料ﾌｧｲﾙ") +
                                 "を作成できませんでした｡" + unwrittenFiles({e}) + "\r\n\r\n" +
                                 safe + "\r\nRavelo LT を終了します｡");
    }
}

void TDM1::openWorkingBreakdown(Table& t, const fs::path& file) {
    fs::path aside;
    try {
        t.open();
        return;
    } catch (const TableError& e) {
        aside = moveAsideDamaged(file);
        std::string text = "作業ﾌｧｲﾙ " + file.filename().string() + " を読み込めませんでした｡\r\n" +
                           "空の内訳ﾌｧｲﾙを作成し直します｡";
        if (!aside.empty())
            text += "\r\n(元のﾌｧｲﾙは " + aside.filename().string() + " として残してあります｡)";
        text += "\r\n\r\n" + std::string(e.what());
        if (aside.empty()) throw;  // the damaged file cannot even be moved: give up as before
        ui_.showMessage(text);
    }
    t.createDataSet();
    saveCreated(t, file,
                "元のﾌｧｲﾙは " + aside.filename().string() + " として残してあります｡ " +
                    "ほかのﾌｧｲﾙは何も変更されていません｡");
    t.close();
    t.open();
}

void TDM1::closeAllUnwritten() {
    for (Table* t : {&DSetZaiM, &DSetZaiE, &DSetGazo, &DSetEGazo, &DSetUchiPi, &DSetUchiDen})
        t->closeUnwritten();
}

void TDM1::openDataTable(Table& t) {
    try {
        t.open();
    } catch (const TableFileError& e) {
        // A file that is missing or cannot be read is said as it is.
        if (e.fault() == TableFileFault::Unreadable) throw;
        std::string said = e.what();
        if (e.fault() == TableFileFault::OtherTable) {
            const TableFile* held = nullptr;
            try {
                held = tableFileOf(t.readImage(t.fileName()).tableName());
            } catch (const std::exception&) {
            }
            if (held)
                said += "\r\nこのﾌｧｲﾙには " + std::string(held->holds) + " (" + held->file +
                        ") が入っています｡";
        }
        const std::string name = t.fileName().filename().string();
        const fs::path standard = defaultData_.empty() ? fs::path() : defaultData_ / name;
        std::error_code ec;
        said += "\r\n既定のﾌｧｲﾙに戻すには､ Ravelo LT を終了してから､ ";
        if (!standard.empty() && fs::is_regular_file(standard, ec) &&
            !fs::equivalent(standard, t.fileName(), ec))
            said += "次のﾌｧｲﾙを写して､ このﾌｧｲﾙと置き換えて下さい｡\r\n    " + standard.string();
        else
            said += "ﾌﾟﾛｸﾞﾗﾑと共に配られた Kov_Data の " + name +
                    " を写して､ このﾌｧｲﾙと置き換えて下さい｡";
        throw TableFileError(said, e.fault(), e.error());
    }
}

void TDM1::bindAndOpen(const fs::path& root) {
    std::error_code ec;
    fs::create_directories(root / kDataFolder, ec);
    fs::create_directories(root / kWorkFolder, ec);
    removeLeftovers(root / kDataFolder);
    removeLeftovers(root / kWorkFolder);

    const auto fileOf = [&root](const Table& t) {
        const TableFile& f = *tableFileOf(t.name());
        return root / f.folder / f.file;
    };
    // Each catalogue is read, to find it whole, on a thread of its own beside the masters and
    // breakdowns: no other table reads or writes its file. What the catalogues held is written
    // back first, here, before any file is touched.
    for (Table* t : {&DSetGazo, &DSetEGazo}) t->close();
    const auto readCatalogue = [this, &fileOf](Table& t) {
        t.setFileName(fileOf(t));
        openDataTable(t);
        t.setLogChanges(false);
        t.close();
    };
    std::array<std::future<void>, 2> catalogues;
    std::exception_ptr failed;
    try {
        catalogues[0] = std::async(std::launch::async | std::launch::deferred, readCatalogue,
                                   std::ref(DSetGazo));
        catalogues[1] = std::async(std::launch::async | std::launch::deferred, readCatalogue,
                                   std::ref(DSetEGazo));
        for (Table* table : {&DSetZaiM, &DSetZaiE, &DSetUchiPi, &DSetUchiDen}) {
            Table& t = *table;
            const fs::path file = fileOf(t);
            // Write back what the open table holds before anything else touches its file.
            t.close();
            t.setFileName(file);
            if (!fs::exists(file, ec)) {
                t.createDataSet();
                saveCreated(t, file, kMsgCreateFailedSafe);
                t.close();
            }
            if (&t == &DSetUchiPi || &t == &DSetUchiDen)
                openWorkingBreakdown(t, file);
            else
                openDataTable(t);
            t.setLogChanges(false);
        }
    } catch (...) {
        failed = std::current_exception();
    }
    // Both catalogues are read through before anything is said; of several faults, the one of
    // the first table in the order above (masters and breakdowns, then the catalogues) is said.
    for (std::future<void>& read : catalogues) {
        if (!read.valid()) continue;
        try {
            read.get();
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
    }
    if (failed) std::rethrow_exception(failed);
}

TDM1::SewerPrices TDM1::readSewerPrices() {
    SewerPrices out;
    const bool wasOpen = DSetZaiM.active();
    auto price = [&](std::int32_t code) -> std::optional<std::int32_t> {
        const std::string item = "材料ﾌｧｲﾙ Code=" + std::to_string(code);
        std::optional<MasterRecord> r;
        try {
            if (!DSetZaiM.active()) OpenZaiM();
            r = masterRecord(DSetZaiM, code);
        } catch (const std::exception&) {
            out.failures.push_back(item + " で読込みｴﾗｰ");
            return std::nullopt;
        }
        if (!r) {
            out.failures.push_back(item + " が見つかりません");
            return std::nullopt;
        }
        if (!r->ltan) {
            out.failures.push_back(item + " の単価が見つかりません");
            return std::nullopt;
        }
        const std::int64_t yen = r->ltan->roundToInt();
        if (yen < std::numeric_limits<std::int32_t>::min() ||
            yen > std::numeric_limits<std::int32_t>::max()) {
            out.failures.push_back(item + " の単価が範囲外です");
            return std::nullopt;
        }
        return static_cast<std::int32_t>(yen);
    };
    out.KoMasHi = price(2161);
    out.KoJointHi = price(2163);
    if (!wasOpen && DSetZaiM.active()) CloseZaiM();
    return out;
}

// ---- open/close pairs -------------------------------------------------------------------------

void TDM1::OpenZaiM() {
    if (!DSetZaiM.active()) openDataTable(DSetZaiM);
    DSetZaiM.setLogChanges(false);
}

void TDM1::CloseZaiM() {
    DSetZaiM.close();
}

void TDM1::OpenZaiE() {
    if (!DSetZaiE.active()) openDataTable(DSetZaiE);
    DSetZaiE.setLogChanges(false);
}

void TDM1::CloseZaiE() {
    DSetZaiE.close();
}

void TDM1::OpenGazo(int mode) {
    if (DSetGazo.active()) return;
    openDataTable(DSetGazo);
    DSetGazo.setLogChanges(false);
    if (mode == 2) DSetGazo.setLogChanges(true);
    gazoFile_ = DSetGazo.fileName();
}

void TDM1::CloseGazo() {
    DSetGazo.close();
}

void TDM1::OpenEGazo(int mode) {
    if (DSetEGazo.active()) return;
    openDataTable(DSetEGazo);
    DSetEGazo.setLogChanges(false);
    if (mode == 2) DSetEGazo.setLogChanges(true);
    eGazoFile_ = DSetEGazo.fileName();
}

void TDM1::CloseEGazo() {
    DSetEGazo.close();
}

// ---- breakdown files --------------------------------------------------------------------------

namespace {

// Empty in memory; a closed table is made empty rather than read.
void emptyInMemory(Table& breakdown) {
    if (breakdown.active())
        breakdown.emptyTable();
    else
        breakdown.createDataSet();
}

// Writes an emptied breakdown to its working file unless the file already is empty.
void writeEmptied(Table& breakdown) {
    if (breakdown.modified() && !breakdown.fileName().empty())
        breakdown.saveToFile(breakdown.fileName());
}

}  // namespace

const KnownBreakdownFiles::Entry* KnownBreakdownFiles::find(const fs::path& project,
                                                            const fs::path& file) const {
    if (project != projectFile) return nullptr;
    for (const Entry& e : files)
        if (e.file == file) return fileIdentity(file) == e.identity ? &e : nullptr;
    return nullptr;
}

void TDM1::emptyWorkingBreakdowns() {
    knownBreakdownFiles = {};
    Table* const both[] = {&DSetUchiPi, &DSetUchiDen};
    for (Table* t : both) emptyInMemory(*t);
    std::vector<TableWriteError> unwritten;
    for (Table* t : both) {
        try {
            writeEmptied(*t);
        } catch (const TableWriteError& e) {
            unwritten.push_back(e);
        }
    }
    if (!unwritten.empty())
        throw std::runtime_error("作業ﾌｧｲﾙに書き込めませんでした｡" + unwrittenFiles(unwritten) +
                                 "\r\n\r\n内訳は､ 機械設備と電気設備の両方とも空にしてあります｡");
}

void TDM1::takeWorkingBreakdown(Table& breakdown, TableFileImage image) {
    if (std::unique_ptr<StagedFile> staged = stageWorkingBreakdown(breakdown, image))
        staged->commit();
    breakdown.takeImage(std::move(image));
}

std::unique_ptr<StagedFile> TDM1::stageWorkingBreakdown(const Table& breakdown,
                                                        const TableFileImage& image) {
    if (breakdown.fileName().empty()) return nullptr;
    auto staged = std::make_unique<StagedFile>(breakdown.fileName());
    staged->write(image.bytes());
    return staged;
}

}  // namespace ravelo
