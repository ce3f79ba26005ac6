#include "core/projectfile/project_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxProjectFileSize = 256u * 1024u * 1024u;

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

std::string systemReason(int err) { return std::strerror(err); }

std::string readWholeFile(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) throw std::runtime_error(ec.message());
    if (size > kMaxProjectFileSize) throw std::runtime_error("物件ファイルとしては大きすぎます。");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(systemReason(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(systemReason(errno));
    return bytes;
}

// Empty when the file can be opened for reading, else the system's reason.
std::string unreadableReason(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return systemReason(errno);
    struct stat st {};
    const bool dir = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    return dir ? systemReason(EISDIR) : std::string();
}

std::string openFailure(const std::string& reason) {
    return "物件ファイルを読み込めませんでした。\r\n" + reason + "\r\n現在の物件は変更されていません。";
}

std::string saveFailure(const std::string& reason) {
    return "物件ファイルを保存できませんでした。\r\n" + reason + "\r\n元のファイルは変更されていません。";
}

// Copies one breakdown file over its working breakdown.
void replaceWorking(Table& t, const fs::path& file) {
    if (!t.active()) t.open();
    t.loadFromFile(file);
    if (!t.fileName().empty()) t.saveToFile(t.fileName());
    t.setLogChanges(false);
}

}  // namespace

std::string versionQuestion(int fileVersion) {
    return "申し訳ございません｡   このまま続行しますと\r\rﾊﾞｰｼﾞｮﾝ(" + std::to_string(fileVersion) +
           ")相違による暴走の危険性があります。\r\r読み込みを、中止しますか？ ";
}

fs::path mechanicalBreakdownPath(const fs::path& projectFile) { return breakdownPath(projectFile, "PL.cds"); }
fs::path electricalBreakdownPath(const fs::path& projectFile) { return breakdownPath(projectFile, "DL.cds"); }

void writeFileAtomically(const fs::path& path, const std::string& bytes) {
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // A short temporary name: one built from a long file name could pass the name length limit.
    std::string tmpl = (dir / ".ravelo-XXXXXX").string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) throw std::runtime_error(systemReason(errno));
    const fs::path tmp(tmpl);
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw std::runtime_error(systemReason(err));
    };
    // The new file takes the old one's permissions, or the usual ones for a new file.
    struct stat st {};
    mode_t mode;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw std::runtime_error(systemReason(err));
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw std::runtime_error(systemReason(err));
    }
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

bool saveProject(const Project& p, TDM1& dm, UserInterface& ui, const fs::path& path) {
    std::string bytes;
    try {
        bytes = encodeProjectFile(p);
    } catch (const ProjectFileError& e) {
        ui.showMessage(saveFailure(e.what()));
        return false;
    }
    // The three files are one project: both breakdowns are written to temporary files beside
    // their targets first, then the project file replaces the old one, and only then the
    // breakdowns replace theirs. A failure before that leaves every old file as it was.
    struct Part {
        Table& table;
        fs::path file;
        fs::path staged;
    };
    Part parts[2] = {{dm.DSetUchiPi, mechanicalBreakdownPath(path), {}},
                     {dm.DSetUchiDen, electricalBreakdownPath(path), {}}};
    auto dropStaged = [&parts] {
        for (Part& part : parts) {
            std::error_code ec;
            if (!part.staged.empty()) fs::remove(part.staged, ec);
            part.staged.clear();
        }
    };
    const long nameMax = ::pathconf(path.parent_path().empty() ? "." : path.parent_path().c_str(), _PC_NAME_MAX);
    for (const fs::path& f : {path, parts[0].file, parts[1].file}) {
        if (nameMax > 0 && f.filename().string().size() > static_cast<std::size_t>(nameMax)) {
            ui.showMessage(saveFailure(f.string() + ": " + systemReason(ENAMETOOLONG)));
            return false;
        }
    }
    for (Part& part : parts) {
        try {
            const fs::path dir = part.file.parent_path().empty() ? fs::path(".") : part.file.parent_path();
            std::string tmpl = (dir / ".ravelo-XXXXXX").string();
            const int fd = ::mkstemp(tmpl.data());
            if (fd < 0) throw std::runtime_error(systemReason(errno));
            ::close(fd);
            part.staged = tmpl;
            dm.saveBreakdownTo(part.table, part.staged);
        } catch (const std::exception& e) {
            dropStaged();
            ui.showMessage("内訳データを保存できませんでした。\r\n" + part.file.string() + "\r\n" + e.what() +
                           "\r\n元のファイルは変更されていません。");
            return false;
        }
    }
    try {
        writeFileAtomically(path, bytes);
    } catch (const std::exception& e) {
        dropStaged();
        ui.showMessage(saveFailure(path.string() + ": " + e.what()));
        return false;
    }
    for (Part& part : parts) {
        if (::rename(part.staged.c_str(), part.file.c_str()) != 0) {
            const std::string reason = systemReason(errno);
            dropStaged();
            ui.showMessage("内訳データを保存できませんでした。\r\n" + part.file.string() + "\r\n" + reason);
            return false;
        }
        part.staged.clear();
    }
    ui.showMessage(kMsgProjectSaved);
    return true;
}

OpenOutcome openProject(Project& p, TDM1& dm, UserInterface& ui, const fs::path& path,
                        const OpenCallbacks& cb) {
    // 1. The whole file, read and checked before anything changes.
    std::string bytes;
    ProjectFileHeader header;
    try {
        bytes = readWholeFile(path);
        Project scratch;
        decodeProjectFile(bytes, scratch);
        header = readProjectFileHeader(bytes);
    } catch (const std::exception& e) {
        ui.showMessage(openFailure(path.string() + ": " + e.what()));
        return OpenOutcome::Failed;
    }

    // 2. The version question; only Ignore goes on.
    if (header.version != p.VerNo &&
        ui.ask(versionQuestion(header.version), Buttons::AbortIgnore, Icon::Warning) != Answer::Ignore)
        return OpenOutcome::Abandoned;

    // 3. The breakdown files: a missing or unreadable one is skipped later; one that is there but
    //    is not a breakdown table stops the open.
    struct Breakdown {
        Table& table;
        fs::path file;
        std::string missingReason;
        bool copied = false;
    };
    Breakdown parts[2] = {{dm.DSetUchiPi, mechanicalBreakdownPath(path), {}},
                          {dm.DSetUchiDen, electricalBreakdownPath(path), {}}};
    for (Breakdown& b : parts) {
        b.missingReason = unreadableReason(b.file);
        if (!b.missingReason.empty()) continue;
        try {
            b.table.checkFile(b.file);
        } catch (const std::exception& e) {
            ui.showMessage("内訳データのファイルを読み込めませんでした。\r\n" + b.file.string() + "\r\n" + e.what() +
                           "\r\n現在の物件は変更されていません。");
            return OpenOutcome::Failed;
        }
    }

    // 4. A whole project of the file's use on a staging copy, then the file over it.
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
        decodeProjectFile(bytes, staging);
    } catch (const std::exception& e) {
        ui.showMessage(openFailure(e.what()));
        return OpenOutcome::Failed;
    }
    staging.VerNo = p.VerNo;

    // 5. The breakdown files over the working breakdowns.
    std::string message = kMsgProjectOpened;
    std::string status;
    for (int i = 0; i < 2; ++i) {
        Breakdown& b = parts[i];
        if (b.missingReason.empty()) {
            try {
                replaceWorking(b.table, b.file);
                b.copied = true;
            } catch (const std::exception& e) {
                b.missingReason = e.what();
            }
        }
        if (!b.copied) {
            status = kStatusCopyError + b.missingReason;
            message = i == 0 ? kMsgBreakdownPMissing : kMsgBreakdownEMissing;
        }
    }

    // 6. The loaded project is set up; a breakdown that was not copied is out of date.
    staging.StageFlg[1] = staging.StageFlg[2] = staging.StageFlg[3] = staging.StageFlg[5] = 1;
    staging.UchiPiFlag = parts[0].copied ? 3 : 0;
    staging.UchiDenFlag = parts[1].copied ? 3 : 0;
    staging.outline.Panel_P1Visible = false;
    p = std::move(staging);

    if (cb.setStatusText) cb.setStatusText(status);
    if (cb.afterLoad) cb.afterLoad();
    ui.showMessage(message);
    return OpenOutcome::Opened;
}

}  // namespace ravelo
