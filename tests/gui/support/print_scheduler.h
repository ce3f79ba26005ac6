#pragma once
// The system's print scheduler run by a test program of its own: queues that print into nothing,
// each with the defaults a test gives it, on a socket in a temporary folder, for as long as the
// object lives; and the jobs it took, with every attribute as the scheduler holds it (the job's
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
#include <csignal>
#include <utility>

namespace ravelo::testing {

class OwnPrintScheduler {
  public:
    // A queue named `name`; `defaults` are its own defaults, "option value" each (as a queue set
    // up with `-o option-default=value` keeps them).
    void addQueue(const QString& name, const QStringList& defaults = {}) {
        queues_.append({name, defaults});
    }

    // Starts it with its queues, the first the default; false when there is no scheduler on this
    // system or it does not come up.
    bool start() {
        const QString program = QStringLiteral("/usr/sbin/cupsd");
        if (!dir_.isValid() || !QFileInfo(program).isExecutable()) return false;
        const QString root = dir_.path();
        for (const char* sub : {"spool", "cache", "state"}) QDir(root).mkdir(QLatin1String(sub));
        write(QStringLiteral("cupsd.conf"),
              QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\n"
                             "DefaultAuthType None\n")
                  .arg(socket()));
        QString files = QStringLiteral(
                            "ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                            "StateDir %1/state\nTempDir %1/spool\nAccessLog %1/access_log\n"
                            "ErrorLog %1/error_log\nPageLog %1/page_log\nServerBin /usr/lib/cups\n"
                            "DataDir /usr/share/cups\nFileDevice Yes\nSystemGroup root\n")
                            .arg(root);
        if (::geteuid() == 0) files += QStringLiteral("User lp\nGroup lp\n");
        write(QStringLiteral("cups-files.conf"), files);
        QString printers;
        for (qsizetype i = 0; i < queues_.size(); ++i) {
            const QString tag =
                i == 0 ? QStringLiteral("DefaultPrinter") : QStringLiteral("Printer");
            printers += QStringLiteral(
                            "<%1 %2>\nInfo %2\nDeviceURI file:///dev/null\nState Idle\n"
                            "Type 4\nAccepting Yes\nShared No\n")
                            .arg(tag, queues_[i].first);
            for (const QString& option : queues_[i].second)
                printers += QStringLiteral("Option %1\n").arg(option);
            printers += QStringLiteral("</%1>\n").arg(tag);
        }
        write(QStringLiteral("printers.conf"), printers);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        // It ends with the test program, also when the test program is ended.
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.start(program, {QStringLiteral("-f"), QStringLiteral("-c"),
                                 dir_.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                                 dir_.filePath(QStringLiteral("cups-files.conf"))});
        if (!process_.waitForStarted()) return false;
        QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(socket()) && !deadline.hasExpired()) QThread::msleep(20);
        return QFileInfo::exists(socket());
    }
    ~OwnPrintScheduler() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }
    QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }

    // Every job the scheduler holds for `queue`, oldest first, each attribute of its job group by
    // name, its value as the scheduler writes it ("true", "3", "reverse", "1-2", ...): asked of
    // the scheduler named by CUPS_SERVER through the print service's client library.
    static QList<QMap<QByteArray, QByteArray>> jobsOf(const QString& queue) {
        QList<QMap<QByteArray, QByteArray>> jobs;
        void* lib = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!lib) return jobs;
        auto sym = [lib](const char* name) { return dlsym(lib, name); };
        auto newRequest = reinterpret_cast<void* (*)(int)>(sym("ippNewRequest"));
        auto addString =
            reinterpret_cast<void* (*)(void*, int, int, const char*, const char*, const char*)>(
                sym("ippAddString"));
        auto doRequest =
            reinterpret_cast<void* (*)(void*, void*, const char*)>(sym("cupsDoRequest"));
        auto first = reinterpret_cast<void* (*)(void*)>(sym("ippFirstAttribute"));
        auto next = reinterpret_cast<void* (*)(void*)>(sym("ippNextAttribute"));
        auto nameOf = reinterpret_cast<const char* (*)(void*)>(sym("ippGetName"));
        auto groupOf = reinterpret_cast<int (*)(void*)>(sym("ippGetGroupTag"));
        auto text = reinterpret_cast<size_t (*)(void*, char*, size_t)>(sym("ippAttributeString"));
        auto del = reinterpret_cast<void (*)(void*)>(sym("ippDelete"));
        if (newRequest && addString && doRequest && first && next && nameOf && groupOf && text &&
            del) {
            constexpr int kGetJobs = 0x000A, kOperation = 0x01, kJob = 0x02, kUri = 0x45,
                          kKeyword = 0x44;
            void* request = newRequest(kGetJobs);
            const QByteArray uri = "ipp://localhost/printers/" + queue.toUtf8();
            addString(request, kOperation, kUri, "printer-uri", nullptr, uri.constData());
            addString(request, kOperation, kKeyword, "which-jobs", nullptr, "all");
            addString(request, kOperation, kKeyword, "requested-attributes", nullptr, "all");
            if (void* response = doRequest(nullptr, request, "/")) {
                bool inJob = false;
                for (void* a = first(response); a; a = next(response)) {
                    const char* name = nameOf(a);
                    if (!name || groupOf(a) != kJob) {  // a separator, or another group
                        inJob = false;
                        continue;
                    }
                    if (!inJob) jobs.append(QMap<QByteArray, QByteArray>());
                    inJob = true;
                    char value[2048];
                    text(a, value, sizeof value);
                    jobs.back()[name] = value;
                }
                del(response);
            }
        }
        dlclose(lib);
        return jobs;
    }

  private:
    void write(const QString& name, const QString& text) {
        QFile f(dir_.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }
    QTemporaryDir dir_;
    QProcess process_;
    QList<std::pair<QString, QStringList>> queues_;
};

}  // namespace ravelo::testing
