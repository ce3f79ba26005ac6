#include "gui/output/print_job_record.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace ravelo::gui {

namespace {

constexpr qsizetype kMostRecordBytes = 1024 * 1024;

// This run's record, never destroyed: a thread that gave a job up may still note it as the
// program ends.
struct Record {
    std::mutex m;
    bool opened = false;  // this run's lock made (or found impossible)
    QByteArray folder;    // the record's folder; empty when there is none
    QByteArray run;       // this run's name in it
    QList<RecordedJob> jobs;
};
Record& record() {
    static auto* r = new Record;
    return *r;
}
std::mutex& m = record().m;
bool& opened = record().opened;
QByteArray& folder = record().folder;
QByteArray& run = record().run;
QList<RecordedJob>& jobs = record().jobs;

// The folder, made for this user alone where it is not there; empty when there is no data folder,
// or what stands under its name is not a folder of this user's own.
QByteArray makeFolder() {
    const QString base = printJobRecordFolder();
    if (base.isEmpty()) return {};
    const QByteArray path = QFile::encodeName(base);
    // Each step made for this user alone; one that exists is taken as it is.
    for (qsizetype at = path.indexOf('/', 1); at != -1; at = path.indexOf('/', at + 1))
        ::mkdir(path.left(at).constData(), 0700);
    ::mkdir(path.constData(), 0700);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    return path;
}

QByteArray pathOf(const QByteArray& name) {
    return folder + '/' + name;
}

// Opens this run's lock, held for the whole run (a run that ends frees it); once.
void openRun() {
    if (opened) return;
    opened = true;
    folder = makeFolder();
    if (folder.isEmpty()) return;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray name = QByteArray::number(::getpid()) + '-' +
                                QUuid::createUuid().toByteArray(QUuid::Id128).left(12);
        const int fd = ::open(pathOf(name + ".lock").constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            ::unlink(pathOf(name + ".lock").constData());
            continue;
        }
        run = name;  // the descriptor stays open, and the lock held, to the end of the run
        return;
    }
    folder.clear();
}

QByteArray encode(const QList<RecordedJob>& list) {
    QByteArray text;
    for (const RecordedJob& j : list)
        text += j.server.toPercentEncoding() + '\t' + j.queue.toPercentEncoding() + '\t' +
                j.token.toPercentEncoding() + '\t' + QByteArray::number(j.made) + '\n';
    return text;
}

QList<RecordedJob> decode(const QByteArray& text) {
    QList<RecordedJob> list;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() != 4 || f[2].isEmpty()) continue;
        list.append({QByteArray::fromPercentEncoding(f[0]), QByteArray::fromPercentEncoding(f[1]),
                     QByteArray::fromPercentEncoding(f[2]), f[3].toLongLong()});
    }
    return list;
}

// Reads a record file, not following a link, up to its limit.
QByteArray readFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray text;
    char buf[8192];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 && text.size() < kMostRecordBytes)
        text.append(buf, n);
    ::close(fd);
    return text;
}

// Writes this run's jobs whole: a new file, synced, renamed over the old one.
bool writeRun() {
    if (folder.isEmpty()) return false;
    const QByteArray target = pathOf(run + ".jobs");
    const QByteArray next = target + ".new";
    ::unlink(next.constData());
    const int fd =
        ::open(next.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const QByteArray text = encode(jobs);
    qsizetype at = 0;
    while (at < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + at, static_cast<size_t>(text.size() - at));
        if (n <= 0) break;
        at += n;
    }
    const bool whole = at == text.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !whole || std::rename(next.constData(), target.constData()) != 0) {
        ::unlink(next.constData());
        return false;
    }
    return true;
}

}  // namespace

QString printJobRecordFolder() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    const QString home = qEnvironmentVariable("HOME");
    QString base;
    if (xdg.startsWith(QLatin1Char('/')))
        base = xdg;
    else if (home.startsWith(QLatin1Char('/')))
        base = home + QStringLiteral("/.local/share");
    else
        return {};
    return base + QStringLiteral("/ravelo-lt/print-jobs");
}

QByteArray newJobToken() {
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

bool recordJob(const RecordedJob& job) {
    const std::lock_guard lock(m);
    openRun();
    jobs.append(job);
    if (jobs.back().made == 0) jobs.back().made = QDateTime::currentSecsSinceEpoch();
    return writeRun();
}

void forgetJob(const QByteArray& token) {
    const std::lock_guard lock(m);
    const qsizetype before = jobs.size();
    jobs.removeIf([&token](const RecordedJob& j) { return j.token == token; });
    if (jobs.size() != before) writeRun();
}

QList<RecordedJob> recordedJobs() {
    const std::lock_guard lock(m);
    return jobs;
}

int takeOverEndedRuns() {
    const std::lock_guard lock(m);
    const QByteArray place = QFile::encodeName(printJobRecordFolder());
    struct stat st {};
    if (place.isEmpty() || ::lstat(place.constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid())
        return 0;
    DIR* dir = ::opendir(place.constData());
    if (!dir) return 0;
    QList<QByteArray> others;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name.endsWith(".lock") && name != run + ".lock") others << name.chopped(5);
    }
    ::closedir(dir);
    int taken = 0;
    for (const QByteArray& other : others) {
        const QByteArray base = place + '/' + other;
        const int fd = ::open((base + ".lock").constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // that run still lives
            ::close(fd);
            continue;
        }
        const QList<RecordedJob> left = decode(readFile(base + ".jobs"));
        const qsizetype before = jobs.size();
        const qint64 oldest = QDateTime::currentSecsSinceEpoch() - qint64(kRecordedJobDays) * 86400;
        for (const RecordedJob& j : left) {
            if (j.made < oldest) continue;
            const bool known = std::any_of(jobs.begin(), jobs.end(), [&j](const RecordedJob& k) {
                return k.token == j.token;
            });
            if (!known) jobs.append(j);
        }
        // Its jobs are in this run's record before its files go: a run ended meanwhile leaves
        // them in one of the two.
        if (jobs.size() != before) {
            openRun();
            if (!writeRun()) {
                jobs.resize(before);
                ::close(fd);
                continue;
            }
        }
        taken += static_cast<int>(jobs.size() - before);
        ::unlink((base + ".jobs.new").constData());
        ::unlink((base + ".jobs").constData());
        ::unlink((base + ".lock").constData());
        ::close(fd);
    }
    return taken;
}

}  // namespace ravelo::gui
