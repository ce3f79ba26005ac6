#pragma once
// The system's print scheduler run by a test program of its own: queues that print into nothing,
// each with the defaults a test gives it, offering the banner pages the test gives and no other
// (whichever the system has), on a socket in a temporary folder, for as long as the object lives;
// and the jobs it took, with every attribute as the scheduler holds it (the job's
// own, and the queue's defaults of those the job left unsaid).
#include <dlfcn.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>
#include <utility>

namespace ravelo::testing {

class OwnPrintScheduler {
  public:
    // A queue named `name`; `defaults` are its own defaults, "option value" each (as a queue set
    // up with `-o option-default=value` keeps them).
    void addQueue(const QString& name, const QStringList& defaults = {}) {
        queues_.append({name, defaults});
    }
    // What the queue `name` says of itself: its description and where it stands (its name and no
    // place unless said).
    void describeQueue(const QString& name, const QString& info, const QString& location) {
        about_[name] = {info, location};
    }
    // The PPD file of the queue `name`, written as the scheduler starts.
    void givePpd(const QString& name, const QByteArray& text) { ppds_[name] = text; }
    // A line of its own configuration ("MultipleOperationTimeout 2"), read when it starts.
    void addDirective(const QString& line) { directives_ += line + QLatin1Char('\n'); }
    // A banner page its queues offer (job-sheets-supported: "none" and these). It offers these
    // alone, whichever the system's print service has.
    void addBanner(const QString& name) { banners_.append(name); }

    // Starts it with its queues, the first the default; false when there is no scheduler on this
    // system or it does not come up within `within` (it reads each queue's PPD first: a PPD of
    // many options takes it long).
    bool start(std::chrono::milliseconds within = std::chrono::milliseconds(10000)) {
        const QString program = QStringLiteral("/usr/sbin/cupsd");
        if (!dir_.isValid() || !QFileInfo(program).isExecutable()) return false;
        const QString root = dir_.path();
        for (const char* sub : {"spool", "cache", "state"}) QDir(root).mkdir(QLatin1String(sub));
        if (!makeDataDir()) return false;
        write(QStringLiteral("cupsd.conf"),
              QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\n"
                             "DefaultAuthType None\n%2")
                  .arg(socket(), directives_));
        QString files = QStringLiteral(
                            "ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                            "StateDir %1/state\nTempDir %1/spool\nAccessLog %1/access_log\n"
                            "ErrorLog %1/error_log\nPageLog %1/page_log\nServerBin /usr/lib/cups\n"
                            "DataDir %1/data\nFileDevice Yes\nSystemGroup root\n")
                            .arg(root);
        if (::geteuid() == 0) files += QStringLiteral("User lp\nGroup lp\n");
        write(QStringLiteral("cups-files.conf"), files);
        QString printers;
        for (qsizetype i = 0; i < queues_.size(); ++i) {
            const QString tag =
                i == 0 ? QStringLiteral("DefaultPrinter") : QStringLiteral("Printer");
            const auto about = about_.value(queues_[i].first, {queues_[i].first, QString()});
            printers += QStringLiteral(
                            "<%1 %2>\nInfo %3\nDeviceURI file:///dev/null\nState Idle\n"
                            "Type 4\nAccepting Yes\nShared No\n")
                            .arg(tag, queues_[i].first, about.first);
            if (!about.second.isEmpty())
                printers += QStringLiteral("Location %1\n").arg(about.second);
            for (const QString& option : queues_[i].second)
                printers += QStringLiteral("Option %1\n").arg(option);
            printers += QStringLiteral("</%1>\n").arg(tag);
        }
        write(QStringLiteral("printers.conf"), printers);
        QDir(root).mkdir(QStringLiteral("ppd"));
        for (auto it = ppds_.cbegin(); it != ppds_.cend(); ++it) {
            QFile f(dir_.filePath(QStringLiteral("ppd/%1.ppd").arg(it.key())));
            if (f.open(QIODevice::WriteOnly)) f.write(it.value());
        }
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        // It ends with the test program, also when the test program is ended.
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.start(program, {QStringLiteral("-f"), QStringLiteral("-c"),
                                 dir_.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                                 dir_.filePath(QStringLiteral("cups-files.conf"))});
        if (!process_.waitForStarted()) return false;
        pid_ = static_cast<pid_t>(process_.processId());
        QDeadlineTimer deadline(within);
        while (!QFileInfo::exists(socket()) && !deadline.hasExpired()) QThread::msleep(20);
        return QFileInfo::exists(socket());
    }
    ~OwnPrintScheduler() { stop(); }
    // Stops it, as a print service stopped by the system; start() brings it back with its queues.
    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        resume();
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
        pid_ = 0;
        QFile::remove(socket());
    }
    QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }
    // The bytes it sent in answer to each GET request of `resource` ("/printers/q.ppd") that it
    // has logged as answered (with "AccessLogLevel all" given), in order.
    QList<qint64> bytesSent(const QString& resource) const {
        QFile log(dir_.filePath(QStringLiteral("access_log")));
        QList<qint64> sent;
        if (!log.open(QIODevice::ReadOnly)) return sent;
        const QByteArray request = "\"GET " + resource.toUtf8() + ' ';
        for (const QByteArray& line : log.readAll().split('\n')) {
            const qsizetype at = line.indexOf(request);
            if (at < 0) continue;
            // ... "GET /printers/q.ppd HTTP/1.1" 200 123456 - -
            const QList<QByteArray> after =
                line.mid(line.indexOf('"', at + 1) + 1).simplified().split(' ');
            if (after.size() >= 2) sent.append(after[1].toLongLong());
        }
        return sent;
    }
    // The scheduler's process, 0 while it is not running.
    pid_t processId() const { return pid_.load(); }

    // Suspends it (SIGSTOP): its socket still takes connections, and nothing answers them until
    // resume(). Safe from any thread.
    void suspend() { signal(SIGSTOP); }
    void resume() { signal(SIGCONT); }

    // Every job the scheduler holds for `queue`, oldest first, each attribute of its job group by
    // name, its value as the scheduler writes it ("true", "3", "reverse", "1-2", ...): asked of
    // the scheduler named by CUPS_SERVER through the print service's client library.
    //
    // Each job is asked for on its own: a list of the queue's jobs gives a job that has ended only
    // in brief (its id, state and a few more; not its document or options) once the scheduler
    // has written it to its job files and put it out of memory, which it does soon after the job
    // ends. Asked for on its own, the job is read back whole.
    //
    // It is asked from a thread of its own: the program keeps the window's thread off the print
    // service.
    static QList<QMap<QByteArray, QByteArray>> jobsOf(const QString& queue) {
        QList<QMap<QByteArray, QByteArray>> jobs;
        std::thread([&jobs, &queue] { jobs = jobsAsked(queue); }).join();
        return jobs;
    }

  private:
    static QList<QMap<QByteArray, QByteArray>> jobsAsked(const QString& queue) {
        QList<QMap<QByteArray, QByteArray>> jobs;
        void* lib = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!lib) return jobs;
        const Ipp ipp(lib);
        if (ipp.complete()) {
            constexpr int kGetJobs = 0x000A, kGetJobAttributes = 0x0009;
            const QByteArray uri = "ipp://localhost/printers/" + queue.toUtf8();
            QList<QByteArray> ids;
            for (const auto& brief : ipp.ask(kGetJobs, uri, "all", "job-id"))
                ids.append(brief.value("job-id"));
            for (const QByteArray& id : ids) {
                const auto job =
                    ipp.ask(kGetJobAttributes, "ipp://localhost/jobs/" + id, nullptr, "all");
                if (!job.isEmpty()) jobs.append(job.front());
            }
        }
        dlclose(lib);
        return jobs;
    }

    // The requests of the print service's protocol that the test asks of the scheduler.
    class Ipp {
      public:
        explicit Ipp(void* lib)
            : newRequest_(fn<void* (*)(int)>(lib, "ippNewRequest")),
              addString_(fn<void* (*)(void*, int, int, const char*, const char*, const char*)>(
                  lib, "ippAddString")),
              doRequest_(fn<void* (*)(void*, void*, const char*)>(lib, "cupsDoRequest")),
              first_(fn<void* (*)(void*)>(lib, "ippFirstAttribute")),
              next_(fn<void* (*)(void*)>(lib, "ippNextAttribute")),
              nameOf_(fn<const char* (*)(void*)>(lib, "ippGetName")),
              groupOf_(fn<int (*)(void*)>(lib, "ippGetGroupTag")),
              text_(fn<size_t (*)(void*, char*, size_t)>(lib, "ippAttributeString")),
              delete_(fn<void (*)(void*)>(lib, "ippDelete")) {}
        bool complete() const {
            return newRequest_ && addString_ && doRequest_ && first_ && next_ && nameOf_ &&
                   groupOf_ && text_ && delete_;
        }
        // The job groups of the answer to `operation` on the printer or job at `uri`, with
        // `which` jobs (none: not said) and the attributes `wanted`.
        QList<QMap<QByteArray, QByteArray>> ask(int operation, const QByteArray& uri,
                                                const char* which, const char* wanted) const {
            constexpr int kOperation = 0x01, kJob = 0x02, kUri = 0x45, kKeyword = 0x44;
            QList<QMap<QByteArray, QByteArray>> groups;
            void* request = newRequest_(operation);
            const bool ofJob = uri.contains("/jobs/");
            addString_(request, kOperation, kUri, ofJob ? "job-uri" : "printer-uri", nullptr,
                       uri.constData());
            if (which) addString_(request, kOperation, kKeyword, "which-jobs", nullptr, which);
            addString_(request, kOperation, kKeyword, "requested-attributes", nullptr, wanted);
            void* response = doRequest_(nullptr, request, "/");
            if (!response) return groups;
            bool inJob = false;
            for (void* a = first_(response); a; a = next_(response)) {
                const char* name = nameOf_(a);
                if (!name || groupOf_(a) != kJob) {  // a separator, or another group
                    inJob = false;
                    continue;
                }
                if (!inJob) groups.append(QMap<QByteArray, QByteArray>());
                inJob = true;
                char value[2048];
                text_(a, value, sizeof value);
                groups.back()[name] = value;
            }
            delete_(response);
            return groups;
        }

      private:
        template <class F>
        static F fn(void* lib, const char* symbol) {
            return reinterpret_cast<F>(dlsym(lib, symbol));
        }
        void* (*newRequest_)(int);
        void* (*addString_)(void*, int, int, const char*, const char*, const char*);
        void* (*doRequest_)(void*, void*, const char*);
        void* (*first_)(void*);
        void* (*next_)(void*);
        const char* (*nameOf_)(void*);
        int (*groupOf_)(void*);
        size_t (*text_)(void*, char*, size_t);
        void (*delete_)(void*);
    };

    // Its data folder: the system's, with the banners the test gave in place of the system's.
    bool makeDataDir() {
        const QDir system(QStringLiteral("/usr/share/cups"));
        QDir data(dir_.filePath(QStringLiteral("data")));
        if (!data.exists() && !QDir().mkpath(data.path())) return false;
        for (const QString& name : system.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (name != QLatin1String("banners") && !QFileInfo::exists(data.filePath(name)) &&
                !QFile::link(system.filePath(name), data.filePath(name)))
                return false;
        if (!data.mkpath(QStringLiteral("banners"))) return false;
        for (const QString& banner : banners_) {
            QFile f(data.filePath(QStringLiteral("banners/") + banner));
            if (!f.open(QIODevice::WriteOnly) || f.write("#CUPS-BANNER\nShow job-id\n") < 0)
                return false;
        }
        return true;
    }

    void signal(int sig) {
        if (const pid_t pid = pid_; pid > 0) ::kill(pid, sig);
    }
    void write(const QString& name, const QString& text) {
        QFile f(dir_.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }
    QTemporaryDir dir_;
    QProcess process_;
    std::atomic<pid_t> pid_{0};
    QList<std::pair<QString, QStringList>> queues_;
    QMap<QString, std::pair<QString, QString>> about_;
    QMap<QString, QByteArray> ppds_;
    QString directives_;
    QStringList banners_;
};

// The scheduler suspended while the object lives: its socket takes connections and nothing
// answers them. A thread of its own resumes it at the latest after `bound` (a window that waits on
// the scheduler without a limit then goes on, rather than the test hanging). The window's clock,
// every 10 ms, is counted while the scheduler is suspended: the events the window handled
// meanwhile.
class SuspendedScheduler {
  public:
    SuspendedScheduler(OwnPrintScheduler& scheduler, std::chrono::milliseconds bound)
        : scheduler_(scheduler) {
        QObject::connect(&clock_, &QTimer::timeout, [this] {
            if (suspended_.load()) ++ticks_;
        });
        clock_.start(10);
        suspended_.store(true);
        scheduler_.suspend();
        watchdog_ = std::thread([this, bound] {
            std::unique_lock lock(m_);
            if (!cv_.wait_for(lock, bound, [this] { return over_; })) boundReached_.store(true);
            suspended_.store(false);
            scheduler_.resume();
        });
    }
    ~SuspendedScheduler() { resume(); }
    SuspendedScheduler(const SuspendedScheduler&) = delete;
    SuspendedScheduler& operator=(const SuspendedScheduler&) = delete;

    void resume() {
        if (!watchdog_.joinable()) return;
        {
            const std::lock_guard lock(m_);
            over_ = true;
        }
        cv_.notify_all();
        watchdog_.join();
    }
    // The window's clock ticks that came while the scheduler was suspended.
    int ticks() const { return ticks_; }
    // Whether the bound resumed it (the window waited on it that long).
    bool resumedByBound() const { return boundReached_.load(); }

  private:
    OwnPrintScheduler& scheduler_;
    QTimer clock_;
    int ticks_ = 0;
    std::atomic<bool> suspended_{false};
    std::atomic<bool> boundReached_{false};
    std::mutex m_;
    std::condition_variable cv_;
    bool over_ = false;
    std::thread watchdog_;
};

}  // namespace ravelo::testing
