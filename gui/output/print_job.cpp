#include "gui/output/print_job.h"

#include <dlfcn.h>
#include <pthread.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "gui/output/print_job_record.h"

namespace ravelo::gui {

namespace {

// The print service's client library, looked up when a job goes to a queue (the print plugin that
// lists the queues has it loaded already). It is not linked: a program without it still prints to
// files. Every call but keepWindowOff runs away from the window's thread, on a connection of its
// own whose every wait ends when the call's time is up.
class ServiceClient : public PrintService {
  public:
    // The library stays loaded to the end of the run: a call given up by the window may still be
    // in it then.
    // `server`: the scheduler's socket path or "host[:port]"; empty, the one the client library
    // chooses for each thread.
    explicit ServiceClient(QByteArray server = {})
        : lib_(dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL)), server_(std::move(server)) {}
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    QueueAnswer submit(const QString& queue, const QString& title,
                       const QList<std::pair<QByteArray, QByteArray>>& options,
                       const QByteArray& document) override {
        return sendJob(queue, title, options, document, JobWatch());
    }

    QueueAnswer sendJob(const QString& queue, const QString& title,
                        const QList<std::pair<QByteArray, QByteArray>>& options,
                        const QByteArray& document, const JobWatch& watch) override {
        QueueAnswer a;
        // A queue's instance ("queue/instance") prints on the queue.
        const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
        Connection c(*this, watch.limit);
        if (!c.http) {
            a.jobStatus = kInternal;
            a.lookupStatus = 0x0406;
            a.serviceReached = false;
            return a;
        }
        // What the window is told comes from the job's steps and from the questions asked
        // meanwhile, one at a time: the stage it hears never goes back.
        std::mutex told;
        bool wanted = true;  // not given up by the window
        QueueAnswer::GivenUp heard = QueueAnswer::GivenUp::BeforeTheDocument;
        auto tell = [&watch, &c, &wanted, &heard](QueueAnswer::GivenUp stage) {
            heard = stage;
            if (wanted && watch.answered && !watch.answered(stage)) wanted = false;
            if (wanted) c.wait.renew();  // a job given up by the window waits no longer
            return wanted;
        };
        auto answered = [&told, &tell](QueueAnswer::GivenUp stage) {
            const std::lock_guard lock(told);
            return tell(stage);
        };
        // A step of the job may take long while the service works (a large document, a slow
        // link): a short question asked again and again (a quarter of the wait's limit apart, a
        // second at most), on a connection of its own, tells a service that still answers from
        // one that has stopped, and each answer renews the step's wait.
        std::atomic<bool> over{false};
        const auto pause = std::clamp(watch.limit / 4, std::chrono::milliseconds(10),
                                      std::chrono::milliseconds(1000));
        std::thread alive([this, &watch, &c, &over, &told, &tell, &heard, pause] {
            while (!over.load()) {
                const auto next = std::chrono::steady_clock::now() + pause;
                while (!over.load() && std::chrono::steady_clock::now() < next)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (over.load() || question(watch.limit, &over) != ServiceReach::Answers) continue;
                const std::lock_guard lock(told);
                if (!over.load() && !c.wait.expired) tell(heard);
            }
        });
        QueueAnswer::GivenUp stage = QueueAnswer::GivenUp::BeforeTheDocument;
        int job = 0;
        // The job is in the record from before it is made to when it is let print or is known to
        // have ended: a job left held, whether given up or by a program that ended meanwhile, is
        // cancelled once the service answers.
        const QByteArray token = newJobToken();
        a.recorded = recordJob({serverName(), name, token});
        if (watch.recorded) watch.recorded(a.recorded);
        a.jobStatus = send(c, name, title.toUtf8(), options, document, token, stage, job, answered);
        over.store(true);
        alive.join();
        if (!c.wait.expired &&
            ((stage == QueueAnswer::GivenUp::No && a.jobStatus < 0x0400) || job == 0))
            forgetJob(token);  // released, or refused and never made
        else
            cancelRecordedJobs();
        if ((c.wait.expired || !wanted) && stage != QueueAnswer::GivenUp::No) {
            a.givenUp = stage;
            return a;
        }
        if (!c.wait.expired) lookUp(c, name, a);
        if (c.wait.expired) {  // the job was answered: only the queue's state is not known
            a.lookupStatus = 0;
            a.state = 0;
            a.reasons.clear();
            return a;
        }
        if (isNotFound(a.jobStatus) || isNotFound(a.lookupStatus)) a.serviceReached = reachable();
        return a;
    }

    ServiceReach ask(std::chrono::milliseconds limit) override { return question(limit, nullptr); }

    QueueList listQueues(std::chrono::milliseconds limit) override {
        QueueList list;
        if (!lib_) return list;  // no service: no queue
        auto getDests = fn<int (*)(void*, Dest**)>("cupsGetDests2");
        auto freeDests = fn<void (*)(int, Dest*)>("cupsFreeDests");
        if (!getDests || !freeDests) return list;
        Connection c(*this, limit);
        if (!c.http) {
            list.reach = ServiceReach::Unreachable;
            return list;
        }
        Dest* dests = nullptr;
        const int n = getDests(c.http, &dests);
        if (c.wait.expired) {
            if (n > 0) freeDests(n, dests);
            list.reach = ServiceReach::Silent;
            return list;
        }
        for (int i = 0; i < n; ++i) {
            const Dest& d = dests[i];
            QueueEntry e;
            e.name = QString::fromLocal8Bit(d.name);
            if (d.instance && *d.instance)
                e.name += QLatin1Char('/') + QString::fromLocal8Bit(d.instance);
            e.isDefault = d.isDefault != 0;
            readOptions(d, e);
            list.queues.append(e);
        }
        if (n > 0) freeDests(n, dests);
        return list;
    }

    QueueDetails queueDetails(const QString& queue, std::chrono::milliseconds limit) override {
        QueueDetails d;
        d.entry.name = queue;
        if (!lib_) return d;
        auto request = fn<void* (*)(int)>("ippNewRequest");
        auto addString =
            fn<void* (*)(void*, int, int, const char*, const char*, const char*)>("ippAddString");
        auto addStrings =
            fn<void* (*)(void*, int, int, const char*, int, const char*, const char* const*)>(
                "ippAddStrings");
        auto doRequest = fn<void* (*)(void*, void*, const char*)>("cupsDoRequest");
        auto drop = fn<void (*)(void*)>("ippDelete");
        if (!request || !addString || !addStrings || !doRequest || !drop) return d;
        Connection c(*this, limit);
        if (!c.http) {
            d.reach = ServiceReach::Unreachable;
            return d;
        }
        const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
        constexpr int kGetPrinterAttributes = 0x000B, kOperation = 0x01, kUri = 0x45,
                      kKeyword = 0x44;
        static const char* const wanted[] = {"printer-info",           "printer-location",
                                             "printer-make-and-model", "printer-state",
                                             "printer-state-reasons",  "printer-is-accepting-jobs",
                                             "sides-supported",        "color-supported",
                                             "job-sheets-supported",   "job-priority-default"};
        void* r = request(kGetPrinterAttributes);
        addString(r, kOperation, kUri, "printer-uri", nullptr, queueUri(name).constData());
        addStrings(r, kOperation, kKeyword, "requested-attributes",
                   static_cast<int>(std::size(wanted)), nullptr, wanted);
        void* response = doRequest(c.http, r, "/");
        const int status = lastStatus();
        if (c.wait.expired) {
            if (response) drop(response);
            d.reach = ServiceReach::Silent;
            return d;
        }
        d.found = response && status < 0x0400;
        if (d.found) readAttributes(response, d);
        if (response) drop(response);
        if (!d.found) return d;
        d.offer.queue = queue;
        d.offer.ppd = ppdOf(c, name, d.offer.ppdTooLarge);
        if (c.wait.expired) {
            d.reach = ServiceReach::Silent;
            d.found = false;
        }
        return d;
    }

    void keepWindowOff(bool off) override {
        // The client library keeps the service it talks to for each thread: the window's thread
        // is pointed at a socket that cannot be, below a file, and back at the system's.
        if (auto setServer = fn<void (*)(const char*)>("cupsSetServer"))
            setServer(off ? "/dev/null/no-print-service" : nullptr);
    }

    static bool isNotFound(int status) {
        return status == 0x0406 || status == 0x0407;  // not found, gone
    }

  private:
    static constexpr int kInternal = 0x0500;
    static constexpr int kHttpContinue = 100;

    struct Option {
        const char* name;
        const char* value;
    };
    struct Dest {
        char* name;
        char* instance;
        int isDefault;
        int numOptions;
        Option* options;
    };

    // How long the service may still take to answer the step it was asked; a wait that runs out
    // is noted, and every wait after it ends at once. A wait is also ended once `over` holds (the
    // wait is no longer wanted). Renewed from any thread.
    struct Wait {
        explicit Wait(std::chrono::milliseconds l, const std::atomic<bool>* o = nullptr)
            : limit(l), over(o) {
            renew();
        }
        void renew() {
            deadline.store((std::chrono::steady_clock::now() + limit).time_since_epoch().count());
        }
        std::chrono::milliseconds limit;
        const std::atomic<bool>* over;
        std::atomic<std::chrono::steady_clock::rep> deadline{0};
        std::atomic<bool> expired{false};
        // The client library's question at each pause of a wait: go on waiting (1) or not (0).
        static int goOn(void*, void* data) {
            auto* w = static_cast<Wait*>(data);
            if (!w->expired.load() && !(w->over && w->over->load()) &&
                std::chrono::steady_clock::now().time_since_epoch().count() < w->deadline.load())
                return 1;
            w->expired.store(true);
            return 0;
        }
    };

    // Whether the service answers a short question within `limit`; the question is dropped once
    // `over` holds (Silent).
    ServiceReach question(std::chrono::milliseconds limit, const std::atomic<bool>* over) const {
        if (!lib_) return ServiceReach::Answers;  // no service to ask: no queue is listed
        auto request = fn<void* (*)(int)>("ippNewRequest");
        auto doRequest = fn<void* (*)(void*, void*, const char*)>("cupsDoRequest");
        auto drop = fn<void (*)(void*)>("ippDelete");
        if (!request || !doRequest || !drop) return ServiceReach::Answers;
        Connection c(*this, limit, over);
        if (!c.http) return ServiceReach::Unreachable;
        constexpr int kGetDefault = 0x4001;  // the cheapest question the service answers
        void* response = doRequest(c.http, request(kGetDefault), "/");
        if (response) drop(response);
        if (c.wait.expired) return ServiceReach::Silent;
        // An answer of any kind, a refusal too, is an answer; a connection closed with no answer
        // at all (a stopped scheduler behind a socket that still takes connections) is none.
        auto status = fn<int (*)(void*)>("httpGetStatus");
        constexpr int kNoHttpAnswer = -1;
        if (!response && status && status(c.http) == kNoHttpAnswer) return ServiceReach::Silent;
        return ServiceReach::Answers;
    }

    // A connection of its own to the service, its waits ending with `wait`; no connection when
    // none could be made within the limit.
    struct Connection {
        Connection(const ServiceClient& client, std::chrono::milliseconds limit,
                   const std::atomic<bool>* over = nullptr)
            : wait(limit, over), close(client.fn<void (*)(void*)>("httpClose")) {
            // A connection the service closes is said by the call that writes to it, not by a
            // signal that would end the program: the signal is held back on the threads that
            // talk to the service (they do nothing else).
            sigset_t brokenPipe;
            sigemptyset(&brokenPipe);
            sigaddset(&brokenPipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
            http = client.open(limit);
            auto setTimeout =
                client.fn<void (*)(void*, double, int (*)(void*, void*), void*)>("httpSetTimeout");
            if (http && (!setTimeout || !close)) {
                if (close) close(http);
                http = nullptr;
            }
            // The library pauses every quarter of a second to ask whether to go on.
            if (http) setTimeout(http, 0.25, &Wait::goOn, &wait);
        }
        ~Connection() {
            if (http) close(http);
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        Wait wait;
        void (*close)(void*);
        void* http = nullptr;
    };

    template <class F>
    F fn(const char* symbol) const {
        return lib_ ? reinterpret_cast<F>(dlsym(lib_, symbol)) : nullptr;
    }

    int lastStatus() const {
        auto f = fn<int (*)()>("cupsLastError");
        return f ? f() : kInternal;
    }

    // A connection to the service made within `limit`, or nullptr.
    void* open(std::chrono::milliseconds limit) const {
        auto server = fn<const char* (*)()>("cupsServer");
        auto port = fn<int (*)()>("ippPort");
        auto encryption = fn<int (*)()>("cupsEncryption");
        auto connect =
            fn<void* (*)(const char*, int, void*, int, int, int, int, int*)>("httpConnect2");
        if (!server || !port || !encryption || !connect) return nullptr;
        constexpr int kAnyFamily = 0;
        QByteArray host = server_.isEmpty() ? QByteArray(server()) : server_;
        int at = port();
        if (!host.startsWith('/')) {
            // "host:port", as the client library takes a server's name.
            const qsizetype colon = host.lastIndexOf(':');
            if (colon > 0 && !host.contains(']') && host.indexOf(':') == colon) {
                bool ok = false;
                const int given = host.mid(colon + 1).toInt(&ok);
                if (ok && given > 0) at = given;
                host.truncate(colon);
            }
        }
        return connect(host.constData(), at, nullptr, kAnyFamily, encryption(), 1,
                       static_cast<int>(limit.count()), nullptr);
    }

    // Creates the job (its id into `job`), sends the document as its only one and then releases
    // the job; a job that could not be finished is cancelled. The status of the first request that
    // failed, or of the last one. `stage` follows what giving the job up would mean, `answered` is
    // told as each step is answered and says whether the job is still wanted.
    //
    // The job is made held for good: the service prints it only once it is released by a request
    // of its own, sent when the whole document has been taken. A job given up before that request
    // is sent therefore never prints, whatever the service reads of it later and however its own
    // waits for a job's documents end. The release holds the job as the print dialog chose
    // (`job-hold-until` among `options`), or lets it print.
    template <class Answered>
    int send(Connection& c, const QByteArray& queue, const QByteArray& title,
             const QList<std::pair<QByteArray, QByteArray>>& options, const QByteArray& document,
             const QByteArray& token, QueueAnswer::GivenUp& stage, int& job,
             const Answered& answered) const {
        auto create = fn<int (*)(void*, const char*, const char*, int, Option*)>("cupsCreateJob");
        auto start = fn<int (*)(void*, const char*, int, const char*, const char*, int)>(
            "cupsStartDocument");
        auto write = fn<int (*)(void*, const char*, size_t)>("cupsWriteRequestData");
        auto finish = fn<int (*)(void*, const char*)>("cupsFinishDocument");
        auto cancel = fn<int (*)(void*, const char*, int, int)>("cupsCancelJob2");
        if (!create || !start || !write || !finish || !cancel) return kInternal;
        QByteArray holdUntil = "no-hold";
        std::vector<Option> opts;
        opts.reserve(static_cast<std::size_t>(options.size()) + 2);
        for (const auto& [n, v] : options) {
            if (n == kHoldUntil)
                holdUntil = v;
            else if (n != kJobTokenAttribute)
                opts.push_back({n.constData(), v.constData()});
        }
        opts.push_back({kHoldUntil, "indefinite"});
        opts.push_back({kJobTokenAttribute, token.constData()});
        job = create(c.http, queue.constData(), title.constData(), static_cast<int>(opts.size()),
                     opts.data());
        if (job <= 0) {
            job = 0;
            return c.wait.expired ? kInternal : std::max(lastStatus(), 0x0400);
        }
        if (!answered(stage)) return kInternal;
        constexpr int kLastDocument = 1;
        int http = start(c.http, queue.constData(), job, title.constData(), "application/pdf",
                         kLastDocument);
        constexpr qsizetype kChunk = 64 * 1024;
        for (qsizetype at = 0; http == kHttpContinue && at < document.size(); at += kChunk) {
            http = write(c.http, document.constData() + at,
                         static_cast<size_t>(std::min(kChunk, document.size() - at)));
            if (http == kHttpContinue && !answered(stage)) return kInternal;
        }
        int status = http == kHttpContinue ? finish(c.http, queue.constData()) : lastStatus();
        if (c.wait.expired) return kInternal;
        if (http != kHttpContinue && status < 0x0400) status = kInternal;  // the connection failed
        if (status >= 0x0400) {
            cancel(c.http, queue.constData(), job, 0);
            return status;
        }
        // The job is released: from here on it may print although its answer does not come.
        if (!answered(QueueAnswer::GivenUp::AwaitingTheAnswer)) return kInternal;
        stage = QueueAnswer::GivenUp::AwaitingTheAnswer;
        status = release(c, queue, job, holdUntil, token);
        if (c.wait.expired) return kInternal;
        stage = QueueAnswer::GivenUp::No;
        answered(stage);
        if (status >= 0x0400) cancel(c.http, queue.constData(), job, 0);
        return status;
    }

    static constexpr const char* kHoldUntil = "job-hold-until";

    // The printer URI of `queue` as the client library makes it.
    static QByteArray queueUri(const QByteArray& queue) {
        return "ipp://localhost/printers/" + QUrl::toPercentEncoding(QString::fromLocal8Bit(queue));
    }

    // A request of `operation` on `job` of `queue`, in the user's name; nullptr without the
    // client library's calls.
    void* jobRequest(int operation, const QByteArray& queue, int job) const {
        auto request = fn<void* (*)(int)>("ippNewRequest");
        auto addString =
            fn<void* (*)(void*, int, int, const char*, const char*, const char*)>("ippAddString");
        auto addInteger = fn<void* (*)(void*, int, int, const char*, int)>("ippAddInteger");
        auto user = fn<const char* (*)()>("cupsUser");
        if (!request || !addString || !addInteger || !user) return nullptr;
        constexpr int kOperation = 0x01, kInteger = 0x21, kName = 0x42, kUri = 0x45;
        void* r = request(operation);
        addString(r, kOperation, kUri, "printer-uri", nullptr, queueUri(queue).constData());
        addInteger(r, kOperation, kInteger, "job-id", job);
        addString(r, kOperation, kName, "requesting-user-name", nullptr, user());
        return r;
    }

    // Releases `job` on `queue`, held until `holdUntil` ("no-hold": at once): the job's hold is
    // set to it. The request's status.
    int release(Connection& c, const QByteArray& queue, int job, const QByteArray& holdUntil,
                const QByteArray& token) const {
        auto addString =
            fn<void* (*)(void*, int, int, const char*, const char*, const char*)>("ippAddString");
        auto doRequest = fn<void* (*)(void*, void*, const char*)>("cupsDoRequest");
        auto drop = fn<void (*)(void*)>("ippDelete");
        constexpr int kSetJobAttributes = 0x0014, kJobGroup = 0x02, kName = 0x42, kKeyword = 0x44;
        void* r =
            addString && doRequest && drop ? jobRequest(kSetJobAttributes, queue, job) : nullptr;
        if (!r) return kInternal;
        // A time of day ("22:30") is a name, the rest are keywords ("night", "indefinite").
        const bool keyword = std::all_of(holdUntil.begin(), holdUntil.end(), [](char ch) {
            return (ch >= 'a' && ch <= 'z') || ch == '-';
        });
        addString(r, kJobGroup, keyword ? kKeyword : kName, kHoldUntil, nullptr,
                  holdUntil.constData());
        // Released with the hold and the mark at once: a job still held later by the user's
        // choice is not one the record cancels.
        addString(r, kJobGroup, kName, kJobTokenAttribute, nullptr,
                  (QByteArray(kReleasedMark) + token).constData());
        void* response = doRequest(c.http, r, "/jobs/");
        if (response) drop(response);
        return lastStatus();
    }

    // The user's jobs on `queue` that have not ended, by the value of their token attribute:
    // each one's id; nothing when the service did not answer; an empty list when the queue is
    // gone.
    std::optional<std::map<QByteArray, int>> tokensOn(Connection& c,
                                                      const QByteArray& queue) const {
        auto request = fn<void* (*)(int)>("ippNewRequest");
        auto addString =
            fn<void* (*)(void*, int, int, const char*, const char*, const char*)>("ippAddString");
        auto addStrings =
            fn<void* (*)(void*, int, int, const char*, int, const char*, const char* const*)>(
                "ippAddStrings");
        auto addBoolean = fn<void* (*)(void*, int, const char*, char)>("ippAddBoolean");
        auto doRequest = fn<void* (*)(void*, void*, const char*)>("cupsDoRequest");
        auto first = fn<void* (*)(void*)>("ippFirstAttribute");
        auto next = fn<void* (*)(void*)>("ippNextAttribute");
        auto nameOf = fn<const char* (*)(void*)>("ippGetName");
        auto integer = fn<int (*)(void*, int)>("ippGetInteger");
        auto string = fn<const char* (*)(void*, int, const char**)>("ippGetString");
        auto drop = fn<void (*)(void*)>("ippDelete");
        auto user = fn<const char* (*)()>("cupsUser");
        if (!request || !addString || !addStrings || !addBoolean || !doRequest || !first || !next ||
            !nameOf || !integer || !string || !drop || !user)
            return std::nullopt;
        constexpr int kGetJobs = 0x000A, kOperation = 0x01, kName = 0x42, kKeyword = 0x44,
                      kUri = 0x45;
        static const char* const wanted[] = {"job-id", kJobTokenAttribute};
        void* r = request(kGetJobs);
        addString(r, kOperation, kUri, "printer-uri", nullptr, queueUri(queue).constData());
        addString(r, kOperation, kName, "requesting-user-name", nullptr, user());
        addString(r, kOperation, kKeyword, "which-jobs", nullptr, "not-completed");
        addBoolean(r, kOperation, "my-jobs", 1);
        addStrings(r, kOperation, kKeyword, "requested-attributes",
                   static_cast<int>(std::size(wanted)), nullptr, wanted);
        void* response = doRequest(c.http, r, "/");
        const int status = lastStatus();
        std::optional<std::map<QByteArray, int>> out;
        if (!c.wait.expired && (response || isNotFound(status))) {
            out.emplace();
            int id = 0;
            QByteArray token;
            auto take = [&] {
                if (id > 0 && !token.isEmpty()) (*out)[token] = id;
                id = 0;
                token.clear();
            };
            if (response && status < 0x0400)
                for (void* a = first(response); a; a = next(response)) {
                    const char* n = nameOf(a);
                    if (!n) {  // between two jobs
                        take();
                        continue;
                    }
                    if (std::strcmp(n, "job-id") == 0) id = integer(a, 0);
                    if (std::strcmp(n, kJobTokenAttribute) == 0)
                        if (const char* v = string(a, 0, nullptr)) token = v;
                }
            take();
            if (response && status >= 0x0400 && !isNotFound(status)) out.reset();
        }
        if (response) drop(response);
        return out;
    }

    // The service this client connects to, as the record names it.
    QByteArray serverName() const {
        if (!server_.isEmpty()) return server_;
        auto server = fn<const char* (*)()>("cupsServer");
        return server ? QByteArray(server()) : QByteArray();
    }

  public:
    // Cancels the recorded jobs sent to this client's service that were not let print, once the
    // service answers: asked away from the window every half second, a job is cancelled until
    // the service says so, and leaves the record then, or once it is seen released, or once it
    // has been looked for ten times in vain (it has ended, or was never made: the service may
    // read a request given up after a look, so one look is not enough). One canceller a client.
    void cancelRecordedJobs() const {
        {
            const std::lock_guard lock(cancelling_->m);
            if (cancelling_->running) {
                cancelling_->again = true;
                return;
            }
            cancelling_->running = true;
        }
        std::thread([this, state = cancelling_] {
            auto cancel = fn<int (*)(void*, const char*, int, int)>("cupsCancelJob2");
            constexpr int kLooks = 10;
            std::map<QByteArray, int> misses;
            const QByteArray server = serverName();
            const auto end = std::chrono::steady_clock::now() + std::chrono::hours(24);
            while (cancel && std::chrono::steady_clock::now() < end) {
                QList<RecordedJob> mine;
                for (const RecordedJob& j : recordedJobs())
                    if (j.server == server) mine << j;
                if (mine.isEmpty()) {
                    const std::lock_guard lock(state->m);
                    if (!state->again) break;
                    state->again = false;
                    continue;
                }
                {
                    Connection c(*this, std::chrono::milliseconds(2000));
                    std::map<QByteArray, std::optional<std::map<QByteArray, int>>> onQueue;
                    for (const RecordedJob& j : mine) {
                        if (!c.http || c.wait.expired) break;
                        if (!onQueue.count(j.queue)) onQueue[j.queue] = tokensOn(c, j.queue);
                        const auto& found = onQueue[j.queue];
                        if (!found || c.wait.expired) continue;  // not answered
                        if (found->count(QByteArray(kReleasedMark) + j.token)) {
                            forgetJob(j.token);
                        } else if (auto it = found->find(j.token); it != found->end()) {
                            if (cancel(c.http, j.queue.constData(), it->second, 0) < 0x0400 &&
                                !c.wait.expired)
                                forgetJob(j.token);
                        } else if (++misses[j.token] >= kLooks) {
                            forgetJob(j.token);
                        }
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            const std::lock_guard lock(state->m);
            state->running = false;
        }).detach();
    }

  private:
    // The queue's description, place, make, state and whether it takes jobs, as `d` lists them.
    static void readOptions(const Dest& d, QueueEntry& e) {
        for (int i = 0; i < d.numOptions; ++i) {
            const QByteArray option(d.options[i].name);
            const QString value = QString::fromUtf8(d.options[i].value);
            if (option == "printer-info")
                e.info = value;
            else if (option == "printer-location")
                e.location = value;
            else if (option == "printer-make-and-model")
                e.makeAndModel = value;
            else if (option == "printer-state")
                e.state = value.toInt();
            else if (option == "printer-state-reasons")
                e.reasons = value;
            else if (option == "printer-is-accepting-jobs")
                e.accepting = value != QLatin1String("false");
        }
    }

    // The attributes of a queue's answer into `d`.
    void readAttributes(void* response, QueueDetails& d) const {
        auto find = fn<void* (*)(void*, const char*, int)>("ippFindAttribute");
        auto count = fn<int (*)(void*)>("ippGetCount");
        auto string = fn<const char* (*)(void*, int, const char**)>("ippGetString");
        auto integer = fn<int (*)(void*, int)>("ippGetInteger");
        auto boolean = fn<int (*)(void*, int)>("ippGetBoolean");
        if (!find || !count || !string || !integer || !boolean) return;
        constexpr int kZero = 0x00;  // any value tag
        auto strings = [&](const char* attribute) {
            QStringList out;
            if (void* a = find(response, attribute, kZero))
                for (int i = 0; i < count(a); ++i)
                    if (const char* v = string(a, i, nullptr)) out << QString::fromUtf8(v);
            return out;
        };
        auto first = [&](const char* attribute) { return strings(attribute).value(0); };
        QueueEntry& e = d.entry;
        e.info = first("printer-info");
        e.location = first("printer-location");
        e.makeAndModel = first("printer-make-and-model");
        e.reasons = strings("printer-state-reasons").join(QLatin1Char(','));
        if (void* a = find(response, "printer-state", kZero)) e.state = integer(a, 0);
        if (void* a = find(response, "printer-is-accepting-jobs", kZero))
            e.accepting = boolean(a, 0) != 0;
        d.sides = strings("sides-supported");
        if (void* a = find(response, "color-supported", kZero)) d.color = boolean(a, 0) != 0;
        d.offer.banners = strings("job-sheets-supported");
        if (void* a = find(response, "job-priority-default", kZero))
            d.offer.priority = integer(a, 0);
    }

    // The driver's description of `queue` over the connection `c`; empty when it has none, or
    // when it is larger than mostPpdBytes() (`tooLarge` then says so). No more than that and one
    // byte is taken from the service: a larger file is left unread, its connection closed.
    QByteArray ppdOf(Connection& c, const QByteArray& queue, bool& tooLarge) const {
        auto clearFields = fn<void (*)(void*)>("httpClearFields");
        auto get = fn<int (*)(void*, const char*)>("httpGet");
        auto update = fn<int (*)(void*)>("httpUpdate");
        auto length = fn<long long (*)(void*)>("httpGetLength2");
        auto read = fn<long (*)(void*, char*, size_t)>("httpRead2");
        if (!clearFields || !get || !update || !length || !read) return {};
        constexpr int kHttpContinueStatus = 100, kHttpOk = 200;
        clearFields(c.http);
        if (get(c.http, ("/printers/" + queue + ".ppd").constData()) != 0) return {};
        int status = kHttpContinueStatus;
        while (status == kHttpContinueStatus && !c.wait.expired) status = update(c.http);
        if (status != kHttpOk || c.wait.expired) return {};
        const qsizetype most = mostPpdBytes();
        // The length the service gives (-1 or very large when it gives none) is only a first word:
        // the bytes read decide.
        if (const long long said = length(c.http); said > most && said < (1LL << 62)) {
            tooLarge = true;
            return {};
        }
        QByteArray text;
        char buffer[65536];
        while (text.size() <= most && !c.wait.expired) {
            const long n = read(c.http, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, n);
        }
        if (c.wait.expired) return {};
        if (text.size() > most) {
            tooLarge = true;
            text.clear();
        }
        return text;
    }

    // Looks `queue` up at the service and fills the look-up's status, the queue's state and its
    // reasons into `a`.
    void lookUp(Connection& c, const QByteArray& queue, QueueAnswer& a) const {
        auto get = fn<Dest* (*)(void*, const char*, const char*)>("cupsGetNamedDest");
        auto freeDests = fn<void (*)(int, Dest*)>("cupsFreeDests");
        if (!get || !freeDests) {
            a.lookupStatus = kInternal;
            return;
        }
        Dest* dest = get(c.http, queue.constData(), nullptr);
        a.lookupStatus = lastStatus();
        if (!dest) {
            if (a.lookupStatus < 0x0400) a.lookupStatus = 0x0406;  // no such queue, said quietly
            return;
        }
        for (int i = 0; i < dest->numOptions; ++i) {
            const QByteArray option(dest->options[i].name);
            if (option == "printer-state")
                a.state = QByteArray(dest->options[i].value).toInt();
            else if (option == "printer-state-reasons")
                a.reasons = QString::fromUtf8(dest->options[i].value);
        }
        freeDests(1, dest);
    }

    // Whether a connection to the service can be opened now.
    bool reachable() const {
        auto close = fn<void (*)(void*)>("httpClose");
        void* http = close ? open(std::chrono::milliseconds(5000)) : nullptr;
        if (!http) return false;
        close(http);
        return true;
    }

    void* lib_;
    const QByteArray server_;
    // Whether its canceller runs, and whether it is to look at the record again before it ends;
    // shared with the canceller's thread.
    struct Cancelling {
        std::mutex m;
        bool running = false;
        bool again = false;
    };
    const std::shared_ptr<Cancelling> cancelling_ = std::make_shared<Cancelling>();
};

PrintService* substituteService = nullptr;

bool isA4Portrait(const QPageLayout& l) {
    return l.pageSize().id() == QPageSize::A4 && l.orientation() == QPageLayout::Portrait;
}

}  // namespace

void requestA4Portrait(QPagedPaintDevice& device) {
    QPageLayout layout = device.pageLayout();
    layout.setPageSize(QPageSize(QPageSize::A4));
    layout.setOrientation(QPageLayout::Portrait);
    layout.setMode(QPageLayout::FullPageMode);
    if (!device.setPageLayout(layout) || !isA4Portrait(device.pageLayout())) {
        // A device can refuse a layout as a whole (margins it cannot print): its parts one by one.
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setPageOrientation(QPageLayout::Portrait);
    }
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
}

QList<std::pair<QByteArray, QByteArray>> queueJobOptions(const QPrinter& printer, int sheets) {
    QList<std::pair<QByteArray, QByteArray>> out;
    out.emplaceBack("media", QPageSize(QPageSize::A4).key().toLatin1());
    const int copies = std::max(1, printer.copyCount());
    out.emplaceBack("copies", QByteArray::number(copies));
    if (copies > 1 && printer.collateCopies()) out.emplaceBack("Collate", "True");
    switch (printer.duplex()) {
        case QPrinter::DuplexNone:
            out.emplaceBack("sides", "one-sided");
            break;
        case QPrinter::DuplexAuto:
        case QPrinter::DuplexLongSide:
            out.emplaceBack("sides", "two-sided-long-edge");
            break;
        case QPrinter::DuplexShortSide:
            out.emplaceBack("sides", "two-sided-short-edge");
            break;
    }
    // In colour or grey as the print dialog shows it chosen, whatever the queue's own default.
    out.emplaceBack("print-color-mode",
                    printer.colorMode() == QPrinter::GrayScale ? "monochrome" : "color");
    // Every page, as a PDF file of the same job holds them.
    out.emplaceBack("page-ranges", "1-" + QByteArray::number(std::max(1, sheets)));
    out.emplaceBack("page-set", "all");
    // Upright: a queue turns a job that names no orientation by its own default, and one whose
    // default is landscape also turns a job that asks for portrait unless the job says no
    // landscape.
    out.emplaceBack("orientation-requested", "3");
    out.emplaceBack("landscape", "false");
    out.emplaceBack("mirror", "false");
    // At its own size, one page a sheet: the page is A4 on A4 paper.
    out.emplaceBack("number-up", "1");
    out.emplaceBack("fit-to-page", "false");
    out.emplaceBack("print-scaling", "none");
    out.emplaceBack("scaling", "100");
    out.emplaceBack("natural-scaling", "100");
    const QStringList chosen = printer.printEngine()->property(kJobOptionsKey).toStringList();
    QStringList replaced;
    for (const auto& option : out) replaced << QString::fromLatin1(option.first);
    replaced << QStringLiteral("Collate") << QStringLiteral("PageSize")
             << QStringLiteral("PageRegion") << QStringLiteral("number-up-layout");
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        if (!replaced.contains(chosen[i], Qt::CaseInsensitive))
            out.emplaceBack(chosen[i].toLocal8Bit(), chosen[i + 1].toLocal8Bit());
    return out;
}

namespace {

// Never destroyed: a call given up by the window may still be in it as the program ends.
ServiceClient& systemClient() {
    static auto* system = new ServiceClient;
    return *system;
}

}  // namespace

PrintService& printService() {
    if (substituteService) return *substituteService;
    return systemClient();
}

void cancelPrintJobsLeftBehind() {
    std::thread([] {
        takeOverEndedRuns();
        if (!recordedJobs().isEmpty()) systemClient().cancelRecordedJobs();
    }).detach();
}

PrintService& printServiceAt(const QByteArray& server) {
    static std::mutex m;
    // Never destroyed: calls may still be in them as the program ends.
    static auto* made = new std::list<ServiceClient>;
    const std::lock_guard lock(m);
    return made->emplace_back(server);
}

void usePrintService(PrintService* service) {
    substituteService = service;
}

namespace {

PrintServiceWaits waits;
std::atomic<qsizetype> mostPpd{kMostPpdBytes};

// What the window allows beyond a call's own time, for the call to end and say how.
constexpr std::chrono::milliseconds kGrace{500};

// Runs `work` on a thread of its own and waits for it, the window's events processed meanwhile,
// until it has ended (true) or `stillWaiting` answers false (false: `work` is left to end on its
// own, with what it holds).
bool waitAwayFromWindow(std::function<void()> work, const std::function<bool()>& stillWaiting) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([work = std::move(work), done] {
        work();
        done->store(true);
    }).detach();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done->load() || !stillWaiting()) loop.quit();
    });
    poll.start(10);
    loop.exec();
    return done->load();
}

}  // namespace

const PrintServiceWaits& printServiceWaits() {
    return waits;
}

void setPrintServiceWaits(const PrintServiceWaits& w) {
    waits = w;
}

qsizetype mostPpdBytes() {
    return mostPpd.load();
}

void setMostPpdBytes(qsizetype bytes) {
    mostPpd.store(bytes);
}

QString QueueList::defaultQueue() const {
    for (const QueueEntry& e : queues)
        if (e.isDefault) return e.name;
    return {};
}

void keepWindowOffPrintService() {
    printService().keepWindowOff(true);
}

namespace {

// Hands `work`'s answer to `done` on the window's thread, or `silent` once the question's time
// (and a little more) is up without the service's answer, whichever comes first. `work` says
// through `heard` when the service has answered: what it does after that (reading what the
// service gave) is no silence of the service, and is waited for.
template <class T>
void askWithin(QObject* context, std::function<T(std::atomic<bool>& heard)> work, T silent,
               std::function<void(T)> done) {
    auto handed = std::make_shared<bool>(false);
    auto heard = std::make_shared<std::atomic<bool>>(false);
    auto hand = [handed, done](T answer) {
        if (*handed) return;
        *handed = true;
        done(std::move(answer));
    };
    askAwayFromWindow<T>(
        context, [work = std::move(work), heard] { return work(*heard); }, hand);
    QTimer::singleShot(waits.question + kGrace, context, [hand, heard, silent = std::move(silent)] {
        if (!heard->load()) hand(silent);
    });
}

}  // namespace

void askQueueList(QObject* context, std::function<void(QueueList)> done) {
    PrintService* service = &printService();
    const std::chrono::milliseconds limit = waits.question;
    QueueList silent;
    silent.reach = ServiceReach::Silent;
    askWithin<QueueList>(
        context, [service, limit](std::atomic<bool>&) { return service->listQueues(limit); },
        silent, std::move(done));
}

void askQueueDetails(QObject* context, const QString& queue,
                     std::function<void(QueueDetails)> done) {
    PrintService* service = &printService();
    const std::chrono::milliseconds limit = waits.question;
    QueueDetails silent;
    silent.reach = ServiceReach::Silent;
    silent.entry.name = queue;
    askWithin<QueueDetails>(
        context,
        [service, limit, queue](std::atomic<bool>& heard) {
            QueueDetails d = service->queueDetails(queue, limit);
            heard.store(d.reach != ServiceReach::Silent);
            // Its options are read once the service has answered, away from the window, in time
            // that grows with the PPD's size.
            if (d.reach == ServiceReach::Answers && d.found)
                d.offer.options = queueOptionsOf(d.offer.ppd);
            return d;
        },
        silent, std::move(done));
}

ServiceReach askPrintService() {
    PrintService* service = &printService();
    const std::chrono::milliseconds limit = waits.question;
    auto reach = std::make_shared<std::atomic<ServiceReach>>(ServiceReach::Silent);
    const QDeadlineTimer deadline(limit + kGrace);
    const bool ended =
        waitAwayFromWindow([service, limit, reach] { reach->store(service->ask(limit)); },
                           [&deadline] { return !deadline.hasExpired(); });
    return ended ? reach->load() : ServiceReach::Silent;
}

QueueAnswer sendToQueue(const QString& queue, const QString& title,
                        const QList<std::pair<QByteArray, QByteArray>>& options,
                        const QByteArray& document) {
    PrintService* service = &printService();
    struct Job {
        QueueAnswer answer;
        std::mutex m;  // the stage and whether the window gave the job up change together
        QueueAnswer::GivenUp stage = QueueAnswer::GivenUp::BeforeTheDocument;
        bool givenUp = false;
        std::atomic<qint64> lastAnswer{0};  // on the monotonic clock, in ms
        std::atomic<bool> recorded{true};
    };
    auto job = std::make_shared<Job>();
    const auto now = [] { return QDeadlineTimer::current().deadline(); };
    job->lastAnswer.store(now());
    JobWatch watch;
    watch.limit = waits.jobStep;
    watch.answered = [job, now](QueueAnswer::GivenUp stage) {
        const std::lock_guard lock(job->m);
        if (job->givenUp) return false;
        job->stage = stage;
        job->lastAnswer.store(now());
        return true;
    };
    watch.recorded = [job](bool written) { job->recorded.store(written); };
    const qint64 patience = (watch.limit + kGrace).count();
    const bool ended = waitAwayFromWindow(
        [service, job, watch, queue, title, options, document] {
            job->answer = service->sendJob(queue, title, options, document, watch);
        },
        [&job, now, patience] { return now() - job->lastAnswer.load() < patience; });
    if (ended) return job->answer;
    QueueAnswer a;
    const std::lock_guard lock(job->m);
    job->givenUp = true;
    a.givenUp = job->stage;
    a.recorded = job->recorded.load();
    return a;
}

JobEnd readQueueAnswer(const QString& queue, const QueueAnswer& a) {
    switch (a.givenUp) {
        case QueueAnswer::GivenUp::BeforeTheDocument:
            if (!a.recorded)
                return {QStringLiteral("印刷サービスが応答しなくなりました｡ 印刷を取りやめました｡\n"
                                       "保留にしたジョブは､ 印刷サービスが応答し次第取り消します｡ "
                                       "ただし､ その記録を書けなかったため､ それまでにこの"
                                       "プログラムを終了すると､ ジョブはプリンター「%1」の"
                                       "キューに保留のまま残ります｡\n"
                                       "PDF ファイルには出力できます｡")
                            .arg(queue),
                        {}};
            return {QStringLiteral("印刷サービスが応答しなくなりました｡ 印刷を取りやめました｡\n"
                                   "PDF ファイルには出力できます｡"),
                    {}};
        case QueueAnswer::GivenUp::AwaitingTheAnswer:
            return {QString(), QStringLiteral("印刷サービスが応答しなくなりました｡\n"
                                              "印刷されたかどうかは､ プリンター「%1」のキューで"
                                              "確かめて下さい｡")
                                   .arg(queue)};
        case QueueAnswer::GivenUp::No:
            break;
    }
    if (a.jobStatus < 0x0400) {  // taken, with or without remarks
        const bool paused = a.reasons.split(QLatin1Char(',')).contains(QLatin1String("paused"));
        if (a.state == 5 || paused)
            return {QString(), QStringLiteral("プリンター「%1」は停止しています｡\n"
                                              "印刷はプリンターのキューで待っていて､ "
                                              "プリンターが再開されると印刷されます｡")
                                   .arg(queue)};
        return {};
    }
    const QString noService = QString::fromUtf8(kMsgNoPrintService);
    // A refusal: a queue that is gone and a service that cannot be reached answer alike; whether
    // the service could be reached tells them apart.
    if (!a.serviceReached || a.jobStatus == 0x0502 || a.lookupStatus == 0x0502)
        return {noService, {}};
    if (ServiceClient::isNotFound(a.jobStatus) || ServiceClient::isNotFound(a.lookupStatus))
        return {QStringLiteral("プリンター「%1」が見つかりません｡").arg(queue), {}};
    switch (a.jobStatus) {
        case 0x0506:  // not accepting jobs
            return {QStringLiteral("プリンター「%1」は印刷を受け付けていません｡").arg(queue), {}};
        case 0x0500:  // internal error, also what a lost connection to the service gives
            return {
                QStringLiteral("印刷サービスに接続できないか､ 印刷サービスでエラーが起きました｡"),
                {}};
        case 0x0401:  // forbidden
        case 0x0402:  // not authenticated
        case 0x0403:  // not authorized
        case 0x1000:  // authentication cancelled
            return {QStringLiteral("プリンター「%1」で印刷する権限がありません｡").arg(queue), {}};
        default:
            return {QStringLiteral("プリンター「%1」が印刷を受け付けませんでした (状態 0x%2)｡")
                        .arg(queue)
                        .arg(a.jobStatus, 4, 16, QLatin1Char('0')),
                    {}};
    }
}

JobEnd printJobEnd(QPagedPaintDevice& device, bool begun, bool sheetsStarted, bool ended) {
    auto* printer = dynamic_cast<QPrinter*>(&device);
    const QString file = printer ? printer->outputFileName() : QString();
    if (!begun) {
        if (!file.isEmpty())
            return {QStringLiteral("印刷先のﾌｧｲﾙ %1 を作成できませんでした｡")
                        .arg(QFileInfo(file).fileName()),
                    {}};
        return {QStringLiteral("プリンターを開けませんでした｡"), {}};
    }
    if (!sheetsStarted || !ended || (printer && printer->printerState() == QPrinter::Error))
        return {QStringLiteral("プリンターがエラーを返しました｡"), {}};
    return {};
}

}  // namespace ravelo::gui
