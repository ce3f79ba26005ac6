#pragma once
// The printer properties (プロパティ(R) of the print dialog and of the printer set-up): the options
// of the job (when it prints, billing, priority, banner pages) and the queue's own options read
// from its PPD file, its conflicting choices marked. It is given everything it shows and asks
// nothing of the print service.
//
// The banners print services commonly offer are named in Japanese, any other by its own name; the
// PPD's groups, options and choices are named as core/print/ppd_names.h says, the driver's own
// words kept for what the program does not know.
//
// Its parts, by object name: the tabs "tabs" (ジョブオプション, and 詳細設定 when the queue's PPD
// offers options); "jobHold" (印刷スケジュール) and "jobHoldTime" (its time, for 指定時刻 only),
// "jobBilling", "jobPriority", "bannerStart" and "bannerEnd" (only when the queue offers banners);
// "ppdOptions" (the view of the PPD's options: a row for each group, and under it a row for each
// option with its caption and its choice, a warning mark on a choice in conflict), in which the
// choice of the current option is changed in the drop list "ppd_<keyword>" (one at a time: the
// dialog's widgets do not grow with the PPD); "ppdConflicts" (the line saying there are
// conflicts); "ppdTooLarge" (the line saying the PPD was too large to read); "buttons" with OK and
// キャンセル.
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/print/ppd_options.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QTreeView;

namespace ravelo::gui {

class PpdOptionModel;

// The name/value options a job carries beyond what the program sets itself.
using JobOptions = QList<std::pair<QByteArray, QByteArray>>;

// What a printer queue offers a job, as the print service told it (asked away from the window).
struct QueueOffer {
    QString queue;
    QStringList banners;  // job-sheets-supported; empty: banners are not offered
    int priority = 50;    // job-priority-default
    QByteArray ppd;       // the queue's PPD text; empty: it has none
    // Its options as read from `ppd` away from the window (queueOptionsOf); none: it offers none.
    std::shared_ptr<const print::PpdOptions> options;
    bool ppdTooLarge = false;  // the queue's PPD is beyond what is read (kMostPpdBytes)
};

// The largest PPD text read from a queue.
inline constexpr qsizetype kMostPpdBytes = 16 * 1024 * 1024;

// The options of the PPD text `ppd`, named as the printer properties show them; none for an empty
// text. Its time grows with the text's size: it is called away from the window's thread, where the
// print service is asked for the queue's details.
std::shared_ptr<const print::PpdOptions> queueOptionsOf(const QByteArray& ppd);

// Whether the job sets the PPD option itself (the paper, the sides, the pages printed, the
// orientation or the scale): such an option is not offered. An installable option (of the group
// InstallableOptions, or an Option... keyword, or a duplex unit) is never one.
bool jobSetsPpdOption(const print::PpdOption& option);

// The printer properties (プロパティ(R) of the print dialog and of the printer set-up): the job's
// options and the queue's own. Asks nothing of the print service.
class PrinterProperties : public QDialog {
    Q_OBJECT
  public:
    PrinterProperties(const QueueOffer& offer, const JobOptions& chosen, QWidget* parent = nullptr);
    ~PrinterProperties() override;
    // What is chosen, as the job sends it (only what differs from the queue's defaults; the
    // PPD options that the job sets itself — PageSize, PageRegion, Duplex, Collate, and any
    // other that changes the paper, the pages printed, the orientation or the scale — are not
    // offered). job-hold-until (no-hold, indefinite, day-time, night, second-shift, third-shift,
    // weekend, or the time in UTC as HH:MM:SS), job-billing, job-priority, job-sheets
    // ("start,end"), then the PPD's options by keyword and choice in the order of the file. An
    // option given that this queue does not offer is left out. After キャンセル it is what was
    // given.
    JobOptions chosen() const;

    // OK with conflicting PPD choices asks whether to fix them (the dialog stays, on the first
    // of them) or keep them.
    void accept() override;
    void reject() override;

  private:
    void showChosen(const JobOptions& chosen);
    // Marks the conflicts of every choice anew.
    void markConflicts();
    // Marks what the choice of `o` changed: only the constraints that name its option are read.
    void markChange(std::size_t o);

    QueueOffer offer_;
    JobOptions given_;
    std::shared_ptr<const print::PpdOptions> ppd_;
    std::unique_ptr<print::PpdConflicts> conflicting_;
    QTabWidget* tabs_ = nullptr;
    QComboBox* hold_ = nullptr;
    QTimeEdit* holdTime_ = nullptr;
    QLineEdit* billing_ = nullptr;
    QSpinBox* priority_ = nullptr;
    QComboBox* bannerStart_ = nullptr;
    QComboBox* bannerEnd_ = nullptr;
    QLabel* conflicts_ = nullptr;
    PpdOptionModel* model_ = nullptr;  // the PPD's options offered; none when it offers none
    QTreeView* view_ = nullptr;
    std::map<std::string, std::size_t> offeredAt_;  // keyword -> row of model_
};

}  // namespace ravelo::gui
