#pragma once
// The program's record of the print jobs it has made held and not yet let print or seen ended, so
// that a job can never print once the window has given it up, even when the program then ends.
//
// Each job carries a token of its own from its creation (the job attribute kJobTokenAttribute);
// the service is asked for jobs by that token, never by their title or time. Before a job is
// created its token is written to the record; it leaves the record once the job is released (the
// release also marks the job's token released) or once the service has said the job has ended or
// was never made. The record is kept in the user's data folder ($XDG_DATA_HOME/ravelo-lt, default
// ~/.local/share/ravelo-lt), in "print-jobs": one file of jobs for each run of the program, beside
// a lock file that the run holds for as long as it lives. A run that finds the lock of another run
// free (that run has ended, or was killed) takes its jobs over and cancels them once the service
// answers.
#include <QByteArray>
#include <QList>
#include <QString>

namespace ravelo::gui {

// The job attribute that carries a job's token; a released job carries kReleasedMark before it.
inline constexpr const char* kJobTokenAttribute = "ravelo-job-token";
inline constexpr const char* kReleasedMark = "released ";

// A job in the record: the service it was sent to (as the program connects to it), its queue and
// its token.
struct RecordedJob {
    QByteArray server;
    QByteArray queue;
    QByteArray token;
    qint64 made = 0;  // when it was noted, in seconds since the epoch
};

// How long a job stays in the record while its service is never reached, in days: a job older
// than that is left where it is (held in its queue, where the user can cancel it).
inline constexpr int kRecordedJobDays = 30;

// A new token, unique to one job.
QByteArray newJobToken();

// Adds `job` to this run's record, written whole (a new file renamed over the old one). False when
// the file cannot be written: the job is then kept in the record of this run alone, and is
// cancelled only while the program runs.
bool recordJob(const RecordedJob& job);
// Takes the job of `token` out of this run's record.
void forgetJob(const QByteArray& token);
// The jobs of this run's record.
QList<RecordedJob> recordedJobs();
// Takes over the jobs of every run that has ended, into this run's record (their files are then
// removed). The number of jobs taken over.
int takeOverEndedRuns();

// The folder of the record; empty when the user has no data folder.
QString printJobRecordFolder();

}  // namespace ravelo::gui
