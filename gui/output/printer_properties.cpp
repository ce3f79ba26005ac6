#include "gui/output/printer_properties.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string_view>

#include "core/print/ppd_names.h"
#include "gui/controls/number_keys.h"

namespace ravelo::gui {

namespace {

constexpr int kHoldSpecificTime = 7;

// The choices of 印刷スケジュール and the job-hold-until each sends (the last, 指定時刻, sends its
// time).
constexpr std::array<std::pair<const char*, const char*>, 8> kHolds{{
    {"すぐに印刷", "no-hold"},
    {"待機", "indefinite"},
    {"昼間 (06:00 から 17:59)", "day-time"},
    {"夜間 (18:00 から 05:59)", "night"},
    {"第2直 (16:00 から 23:59)", "second-shift"},
    {"第3直 (0:00 から 07:59)", "third-shift"},
    {"週末 (土曜日から日曜日)", "weekend"},
    {"指定時刻", ""},
}};

// The banner pages print services commonly offer; any other is shown by its own name.
constexpr std::array<std::pair<const char*, const char*>, 8> kBanners{{
    {"none", "なし"},
    {"standard", "標準"},
    {"unclassified", "機密扱いなし"},
    {"confidential", "内密"},
    {"classified", "機密扱い"},
    {"secret", "機密"},
    {"topsecret", "最高機密"},
    {"form", "フォーム"},
}};

const char* const kConflictsText = "矛盾する設定があります｡ 直してください｡";

QString bannerText(const QString& name) {
    for (const auto& [key, text] : kBanners)
        if (name == QLatin1String(key)) return QString::fromUtf8(text);
    return name;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A tab's page that scrolls when the dialog is lower than its parts.
QWidget* scrolling(QWidget* page, const QString& name) {
    auto* area = new QScrollArea;
    area->setObjectName(name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    // It scrolls up and down only: its parts keep their width, the dialog never narrower.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setMinimumWidth(page->minimumSizeHint().width() +
                          area->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          2 * area->frameWidth());
    return area;
}

}  // namespace

std::shared_ptr<const print::PpdOptions> queueOptionsOf(const QByteArray& ppd) {
    if (ppd.isEmpty()) return nullptr;
    print::PpdOptions options =
        print::readPpdOptions(std::string_view(ppd.constData(), ppd.size()));
    print::nameInJapanese(options);
    return std::make_shared<const print::PpdOptions>(std::move(options));
}

bool jobSetsPpdOption(const print::PpdOption& option) {
    const std::string k = lower(option.keyword);
    // An installable option says what the printer has (a duplex unit, a tray), not what a job
    // does.
    if (option.groupKeyword == "InstallableOptions" || k.rfind("option", 0) == 0 ||
        k.find("duplexer") != std::string::npos)
        return false;
    static constexpr std::string_view parts[] = {
        "pagesize", "pageregion", "papersize",   "mediasize", "duplex",        "collate",
        "orient",   "landscape",  "rotat",       "numberup",  "number-up",     "nup",
        "scaling",  "fittopage",  "fit-to-page", "zoom",      "booklet",       "poster",
        "pageset",  "page-set",   "mirror",      "copies",    "imageablearea", "paperdimension"};
    for (std::string_view p : parts) {
        if (p == "nup") {
            if (k.rfind("nup", 0) == 0) return true;
        } else if (k.find(p) != std::string::npos) {
            return true;
        }
    }
    // "Scale" and "PageScale", not "Grayscale".
    const bool grey = k.find("gray") != std::string::npos || k.find("grey") != std::string::npos;
    return k.rfind("scale", 0) == 0 ||
           (!grey && k.size() >= 5 && k.compare(k.size() - 5, 5, "scale") == 0);
}

PrinterProperties::PrinterProperties(const QueueOffer& offer, const JobOptions& chosen,
                                     QWidget* parent)
    : QDialog(parent), offer_(offer), given_(chosen) {
    setWindowTitle(QStringLiteral("プリンタのプロパティ"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs_);

    // ジョブオプション
    auto* job = new QWidget;
    auto* jobLayout = new QVBoxLayout(job);
    auto* control = new QGroupBox(QStringLiteral("ジョブコントロール"), job);
    auto* controlForm = new QFormLayout(control);
    hold_ = new QComboBox(control);
    hold_->setObjectName(QStringLiteral("jobHold"));
    for (const auto& [text, value] : kHolds) hold_->addItem(QString::fromUtf8(text));
    holdTime_ = new QTimeEdit(control);
    holdTime_->setObjectName(QStringLiteral("jobHoldTime"));
    holdTime_->setDisplayFormat(QStringLiteral("HH:mm"));
    holdTime_->setTime(QTime(QTime::currentTime().hour(), QTime::currentTime().minute()));
    holdTime_->setEnabled(false);
    connect(hold_, &QComboBox::currentIndexChanged, holdTime_,
            [this](int index) { holdTime_->setEnabled(index == kHoldSpecificTime); });
    auto* holdRow = new QHBoxLayout;
    holdRow->addWidget(hold_, 1);
    holdRow->addWidget(holdTime_);
    auto* holdCaption = new QLabel(QStringLiteral("印刷スケジュール:"), control);
    holdCaption->setBuddy(hold_);
    controlForm->addRow(holdCaption, holdRow);
    billing_ = new QLineEdit(control);
    billing_->setObjectName(QStringLiteral("jobBilling"));
    controlForm->addRow(QStringLiteral("課金情報:"), billing_);
    priority_ = new QSpinBox(control);
    priority_->setObjectName(QStringLiteral("jobPriority"));
    // The print service takes a job's priority from 1 to 100 and refuses a job with any other.
    priority_->setRange(1, 100);
    // Typed, committed or pasted, a priority outside 1 to 100 is refused whole, with the tip.
    judgeSpinBoxEdits(priority_);
    offer_.priority = std::clamp(offer_.priority, 1, 100);
    controlForm->addRow(QStringLiteral("ジョブ優先度:"), priority_);
    jobLayout->addWidget(control);
    if (!offer_.banners.isEmpty()) {
        if (!offer_.banners.contains(QStringLiteral("none")))
            offer_.banners.prepend(QStringLiteral("none"));
        auto* banners = new QGroupBox(QStringLiteral("バナーページ"), job);
        auto* bannerForm = new QFormLayout(banners);
        bannerStart_ = new QComboBox(banners);
        bannerStart_->setObjectName(QStringLiteral("bannerStart"));
        bannerEnd_ = new QComboBox(banners);
        bannerEnd_->setObjectName(QStringLiteral("bannerEnd"));
        for (const QString& name : offer_.banners) {
            bannerStart_->addItem(bannerText(name), name);
            bannerEnd_->addItem(bannerText(name), name);
        }
        bannerForm->addRow(QStringLiteral("開始バナー:"), bannerStart_);
        bannerForm->addRow(QStringLiteral("終了バナー:"), bannerEnd_);
        jobLayout->addWidget(banners);
    }
    jobLayout->addStretch(1);
    tabs_->addTab(scrolling(job, QStringLiteral("jobOptions")), QStringLiteral("ジョブオプション"));

    // 詳細設定: the queue's own options, grouped as its PPD groups them.
    ppd_ = offer_.options ? offer_.options : std::make_shared<const print::PpdOptions>();
    auto* advanced = new QWidget;
    auto* advancedLayout = new QVBoxLayout(advanced);
    conflicts_ = new QLabel(QString::fromUtf8(kConflictsText), advanced);
    conflicts_->setObjectName(QStringLiteral("ppdConflicts"));
    conflicts_->setWordWrap(true);
    conflicts_->hide();
    advancedLayout->addWidget(conflicts_);
    std::map<std::string, QFormLayout*> groups;
    const QPixmap warning =
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(fontMetrics().height());
    if (offer_.ppdTooLarge) {
        auto* tooLarge = new QLabel(
            QStringLiteral("このプリンターの PPD ファイルは大きすぎる (%1 MB を超える) ため､ "
                           "読みませんでした｡ 詳細設定はプリンターの設定のままです｡")
                .arg(kMostPpdBytes / (1024 * 1024)),
            advanced);
        tooLarge->setObjectName(QStringLiteral("ppdTooLarge"));
        tooLarge->setWordWrap(true);
        advancedLayout->addWidget(tooLarge);
    }
    for (const print::PpdOption& option : ppd_->options) {
        if (jobSetsPpdOption(option)) continue;
        QFormLayout*& form = groups[option.group];
        if (!form) {
            auto* box = new QGroupBox(QString::fromStdString(option.group), advanced);
            form = new QFormLayout(box);
            advancedLayout->addWidget(box);
        }
        auto* box = new QComboBox(advanced);
        box->setObjectName(QStringLiteral("ppd_") + QString::fromStdString(option.keyword));
        int defaultIndex = 0;
        for (const print::PpdChoice& c : option.choices) {
            if (c.keyword == option.defaultChoice) defaultIndex = box->count();
            box->addItem(QString::fromStdString(c.text), QString::fromStdString(c.keyword));
        }
        auto* mark = new QLabel(advanced);
        mark->setObjectName(QStringLiteral("conflict_") + QString::fromStdString(option.keyword));
        mark->setPixmap(warning);
        mark->setToolTip(QString::fromUtf8(kConflictsText));
        QSizePolicy keep = mark->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        mark->setSizePolicy(keep);
        mark->hide();
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(mark);
        auto* caption = new QLabel(QString::fromStdString(option.text) + QStringLiteral(":"));
        caption->setBuddy(box);
        form->addRow(caption, row);
        offeredAt_.try_emplace(option.keyword, offered_.size());
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, at = offered_.size()] { markChange(at); });
        offered_.push_back({&option, box, mark, defaultIndex});
    }
    advancedLayout->addStretch(1);
    if (offered_.empty() && !offer_.ppdTooLarge) {
        delete advanced;
        conflicts_ = nullptr;
    } else {
        tabs_->addTab(scrolling(advanced, QStringLiteral("ppdOptions")),
                      QStringLiteral("詳細設定"));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PrinterProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrinterProperties::reject);
    layout->addWidget(buttons);

    showChosen(given_);
}

void PrinterProperties::showChosen(const JobOptions& chosen) {
    // The conflicts are marked once, when every choice is shown.
    showingChosen_ = true;
    hold_->setCurrentIndex(0);
    billing_->clear();
    priority_->setValue(offer_.priority);
    if (bannerStart_) {
        bannerStart_->setCurrentIndex(bannerStart_->findData(QStringLiteral("none")));
        bannerEnd_->setCurrentIndex(bannerEnd_->findData(QStringLiteral("none")));
    }
    for (const Offered& o : offered_) o.box->setCurrentIndex(o.defaultIndex);
    for (const auto& [name, value] : chosen) {
        if (name == "job-hold-until") {
            for (int i = 0; i < kHoldSpecificTime; ++i)
                if (value == kHolds[i].second) hold_->setCurrentIndex(i);
            QTime utc = QTime::fromString(QString::fromLatin1(value), QStringLiteral("HH:mm:ss"));
            if (!utc.isValid())
                utc = QTime::fromString(QString::fromLatin1(value), QStringLiteral("HH:mm"));
            if (utc.isValid()) {
                hold_->setCurrentIndex(kHoldSpecificTime);
                const QDateTime at(QDateTime::currentDateTimeUtc().date(), utc, Qt::UTC);
                holdTime_->setTime(at.toLocalTime().time());
            }
        } else if (name == "job-billing") {
            billing_->setText(QString::fromUtf8(value));
        } else if (name == "job-priority") {
            bool ok = false;
            const int p = value.toInt(&ok);
            if (ok && p >= 0 && p <= 100) priority_->setValue(p);
        } else if (name == "job-sheets" && bannerStart_) {
            const QList<QByteArray> parts = value.split(',');
            const int start = bannerStart_->findData(QString::fromUtf8(parts.value(0).trimmed()));
            const int end = parts.size() > 1
                                ? bannerEnd_->findData(QString::fromUtf8(parts[1].trimmed()))
                                : bannerEnd_->findData(QStringLiteral("none"));
            if (start >= 0 && end >= 0) {
                bannerStart_->setCurrentIndex(start);
                bannerEnd_->setCurrentIndex(end);
            }
        } else if (const auto at = offeredAt_.find(name.toStdString()); at != offeredAt_.end()) {
            const Offered& o = offered_[at->second];
            const int i = o.box->findData(QString::fromUtf8(value));
            if (i >= 0) o.box->setCurrentIndex(i);
        }
    }
    showingChosen_ = false;
    markConflicts();
}

JobOptions PrinterProperties::chosen() const {
    JobOptions out;
    const int hold = hold_->currentIndex();
    if (hold == kHoldSpecificTime) {
        // The time as the user's clock reads it next, written in UTC.
        const QDateTime now = QDateTime::currentDateTime();
        QDateTime at(now.date(), holdTime_->time());
        if (at < now) at = QDateTime(now.date().addDays(1), holdTime_->time());
        out.emplaceBack("job-hold-until",
                        at.toUTC().time().toString(QStringLiteral("HH:mm:ss")).toLatin1());
    } else if (hold > 0) {
        out.emplaceBack("job-hold-until", kHolds[hold].second);
    }
    if (!billing_->text().trimmed().isEmpty())
        out.emplaceBack("job-billing", billing_->text().toUtf8());
    if (priority_->value() != offer_.priority)
        out.emplaceBack("job-priority", QByteArray::number(priority_->value()));
    if (bannerStart_) {
        const QString start = bannerStart_->currentData().toString();
        const QString end = bannerEnd_->currentData().toString();
        if (start != QStringLiteral("none") || end != QStringLiteral("none"))
            out.emplaceBack("job-sheets", (start + QLatin1Char(',') + end).toUtf8());
    }
    for (const Offered& o : offered_)
        if (o.box->currentIndex() != o.defaultIndex)
            out.emplaceBack(QByteArray::fromStdString(o.option->keyword),
                            o.box->currentData().toString().toUtf8());
    return out;
}

void PrinterProperties::markConflicts() {
    std::map<std::string, std::string> chosen;
    // Every job is on A4 paper, whatever the queue's default.
    for (const print::PpdOption& option : ppd_->options)
        if (option.keyword == "PageSize" || option.keyword == "PageRegion")
            for (const print::PpdChoice& c : option.choices)
                if (c.keyword == "A4") chosen[option.keyword] = "A4";
    for (const Offered& o : offered_)
        chosen[o.option->keyword] = o.box->currentData().toString().toStdString();
    conflicting_ = std::make_unique<print::PpdConflicts>(*ppd_, chosen);
    for (const Offered& o : offered_)
        o.mark->setVisible(conflicting_->inConflict(o.option->keyword));
    if (conflicts_) conflicts_->setVisible(conflicting_->any());
}

void PrinterProperties::markChange(std::size_t at) {
    if (showingChosen_ || !conflicting_) return;
    const Offered& changed = offered_[at];
    for (const std::string& keyword : conflicting_->choose(
             changed.option->keyword, changed.box->currentData().toString().toStdString()))
        if (const auto o = offeredAt_.find(keyword); o != offeredAt_.end())
            offered_[o->second].mark->setVisible(conflicting_->inConflict(keyword));
    if (conflicts_) conflicts_->setVisible(conflicting_->any());
}

void PrinterProperties::accept() {
    const auto first = std::find_if(offered_.begin(), offered_.end(),
                                    [](const Offered& o) { return !o.mark->isHidden(); });
    if (first != offered_.end()) {
        QMessageBox ask(QMessageBox::Warning, QStringLiteral("詳細設定の矛盾"),
                        QStringLiteral("詳細設定に矛盾があります｡ 直しますか?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        ask.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        ask.setDefaultButton(QMessageBox::Yes);
        if (ask.exec() != QMessageBox::No) {
            auto* area = findChild<QScrollArea*>(QStringLiteral("ppdOptions"));
            tabs_->setCurrentWidget(area);
            area->ensureWidgetVisible(first->box);
            first->box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    given_ = chosen();
    QDialog::accept();
}

void PrinterProperties::reject() {
    showChosen(given_);
    QDialog::reject();
}

}  // namespace ravelo::gui
