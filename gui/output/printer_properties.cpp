#include "gui/output/printer_properties.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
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

// The PPD's options offered, grouped as the file groups them: each group a row, its options the
// rows under it, each with its caption (column 0) and its current choice, marked when in conflict
// (column 1). Only the rows in sight are drawn, and only the choice being changed has a widget
// (PpdChoiceEditor): the dialog's widgets do not grow with the file.
class PpdOptionModel : public QAbstractItemModel {
  public:
    struct Row {
        const print::PpdOption* option;
        int current;
        int defaultIndex;
        bool conflict = false;
    };
    // Each option's keyword (both columns) and, in column 1, its current choice's index
    // (Qt::EditRole).
    static constexpr int kKeywordRole = Qt::UserRole;

    PpdOptionModel(std::vector<Row> rows, QIcon warning, QObject* parent)
        : QAbstractItemModel(parent), rows_(std::move(rows)), warning_(std::move(warning)) {
        std::map<std::string, std::size_t> groupAt;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const auto [at, added] = groupAt.try_emplace(rows_[i].option->group, groups_.size());
            if (added) groups_.push_back({QString::fromStdString(rows_[i].option->group), {}});
            groups_[at->second].rows.push_back(i);
        }
    }

    // What the choice of a row changed is told here (row index in file order).
    std::function<void(std::size_t)> changed;

    const std::vector<Row>& rows() const { return rows_; }
    // Sets the current choice of the row `at`, told to `changed` when `tell`.
    void choose(std::size_t at, int choice, bool tell) {
        if (rows_[at].current == choice) return;
        rows_[at].current = choice;
        emitChanged(at);
        if (tell && changed) changed(at);
    }
    void mark(std::size_t at, bool conflict) {
        if (rows_[at].conflict == conflict) return;
        rows_[at].conflict = conflict;
        emitChanged(at);
    }
    QModelIndex indexOf(std::size_t at, int column) const {
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            const auto& r = groups_[g].rows;
            // Each group's rows are in file order.
            const auto it = std::lower_bound(r.begin(), r.end(), at);
            if (it != r.end() && *it == at)
                return createIndex(static_cast<int>(it - r.begin()), column, quintptr(g + 1));
        }
        return {};
    }
    // The row (in file order) of an option's index; rows_.size() for a group's.
    std::size_t rowOf(const QModelIndex& index) const {
        if (!index.isValid() || index.internalId() == 0) return rows_.size();
        return groups_[index.internalId() - 1].rows[static_cast<std::size_t>(index.row())];
    }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override {
        if (row < 0 || column < 0 || column > 1) return {};
        if (!parent.isValid())
            return row < int(groups_.size()) ? createIndex(row, column, quintptr(0))
                                             : QModelIndex();
        if (parent.internalId() != 0 || row >= int(groups_[parent.row()].rows.size())) return {};
        return createIndex(row, column, quintptr(parent.row() + 1));
    }
    QModelIndex parent(const QModelIndex& child) const override {
        if (!child.isValid() || child.internalId() == 0) return {};
        return createIndex(int(child.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex& parent) const override {
        if (!parent.isValid()) return int(groups_.size());
        if (parent.internalId() != 0 || parent.column() != 0) return 0;
        return int(groups_[parent.row()].rows.size());
    }
    int columnCount(const QModelIndex&) const override { return 2; }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        if (index.internalId() == 0) return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 1) f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (index.internalId() == 0) {
            if (index.column() != 0) return {};
            if (role == Qt::DisplayRole) return groups_[index.row()].title;
            if (role == Qt::FontRole) {  // a group's title stands out from its options
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        }
        const Row& r = rows_[rowOf(index)];
        const print::PpdOption& o = *r.option;
        if (role == kKeywordRole) return QString::fromStdString(o.keyword);
        if (index.column() == 0)
            return role == Qt::DisplayRole ? QString::fromStdString(o.text) : QVariant();
        switch (role) {
            case Qt::DisplayRole:
                return QString::fromStdString(o.choices[std::size_t(r.current)].text);
            case Qt::EditRole:
                return r.current;
            case Qt::DecorationRole:
                return r.conflict ? QVariant(warning_) : QVariant();
            case Qt::ToolTipRole:
                return r.conflict ? QVariant(QString::fromUtf8(kConflictsText)) : QVariant();
            default:
                return {};
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        const std::size_t at = rowOf(index);
        if (role != Qt::EditRole || index.column() != 1 || at >= rows_.size()) return false;
        const int choice = value.toInt();
        if (choice < 0 || choice >= int(rows_[at].option->choices.size())) return false;
        choose(at, choice, true);
        return true;
    }

  private:
    void emitChanged(std::size_t at) {
        const QModelIndex i = indexOf(at, 1);
        emit dataChanged(i, i);
    }
    struct Group {
        QString title;
        std::vector<std::size_t> rows;  // indices into rows_, in file order
    };
    std::vector<Row> rows_;  // in file order
    std::vector<Group> groups_;
    QIcon warning_;
};

namespace {

// An option's choices as a drop list ("ppd_<keyword>"), made while its choice is being changed; a
// choice is taken as soon as it is made. Only choices are edited (the model's flags say which).
class PpdChoiceEditor : public QStyledItemDelegate {
  public:
    explicit PpdChoiceEditor(QWidget* view)
        : QStyledItemDelegate(view), rowHeight_(QComboBox(view).sizeHint().height()) {}
    // Each row as high as the drop list shown on it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(std::max(s.height(), rowHeight_));
        return s;
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const auto* model = static_cast<const PpdOptionModel*>(index.model());
        const std::size_t at = model->rowOf(index);
        if (at >= model->rows().size()) return nullptr;
        const print::PpdOption& o = *model->rows()[at].option;
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("ppd_") + QString::fromStdString(o.keyword));
        for (const print::PpdChoice& c : o.choices)
            box->addItem(QString::fromStdString(c.text), QString::fromStdString(c.keyword));
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, box] { emit const_cast<PpdChoiceEditor*>(this)->commitData(box); });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(index.data(Qt::EditRole).toInt());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentIndex(), Qt::EditRole);
    }

  private:
    int rowHeight_;
};

}  // namespace

std::shared_ptr<const print::PpdOptions> queueOptionsOf(const QByteArray& ppd) {
    if (ppd.isEmpty()) return nullptr;
    print::PpdOptions options =
        print::readPpdOptions(std::string_view(ppd.constData(), ppd.size()), "ja");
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

// The view, with the editor of a choice being changed, goes while the options it reads are there:
// the editor's last commit, as the dialog closes, reads them.
PrinterProperties::~PrinterProperties() {
    delete view_;
}

PrinterProperties::PrinterProperties(const QueueOffer& offer, const JobOptions& chosen,
                                     QWidget* parent)
    : QDialog(parent), offer_(offer), given_(chosen) {
    setWindowTitle(QStringLiteral("プリンタのプロパティ"));
    // Everything stands on one part that fills the whole dialog and draws its own background: no
    // spot of the dialog (its margins, the row of the tabs beside them) is left to the window's
    // own background, which some displays leave undrawn at a fractional scale.
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    body->setAutoFillBackground(true);
    whole->addWidget(body);
    auto* layout = new QVBoxLayout(body);
    tabs_ = new QTabWidget(body);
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
    std::vector<PpdOptionModel::Row> rows;
    for (const print::PpdOption& option : ppd_->options) {
        if (jobSetsPpdOption(option)) continue;
        int defaultIndex = 0;
        for (std::size_t i = 0; i < option.choices.size(); ++i)
            if (option.choices[i].keyword == option.defaultChoice) {
                defaultIndex = int(i);
                break;
            }
        offeredAt_.try_emplace(option.keyword, rows.size());
        rows.push_back({&option, defaultIndex, defaultIndex});
    }
    if (!rows.empty() || offer_.ppdTooLarge) {
        auto* advanced = new QWidget;
        auto* advancedLayout = new QVBoxLayout(advanced);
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
        if (!rows.empty()) {
            conflicts_ = new QLabel(QString::fromUtf8(kConflictsText), advanced);
            conflicts_->setObjectName(QStringLiteral("ppdConflicts"));
            conflicts_->setWordWrap(true);
            conflicts_->hide();
            advancedLayout->addWidget(conflicts_);
            model_ = new PpdOptionModel(std::move(rows),
                                        style()->standardIcon(QStyle::SP_MessageBoxWarning), this);
            model_->changed = [this](std::size_t at) { markChange(at); };
            view_ = new QTreeView(advanced);
            view_->setObjectName(QStringLiteral("ppdOptions"));
            view_->setHeaderHidden(true);
            view_->setUniformRowHeights(true);
            view_->setItemsExpandable(false);
            view_->setRootIsDecorated(false);
            view_->setAllColumnsShowFocus(true);
            view_->setEditTriggers(QAbstractItemView::CurrentChanged |
                                   QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed);
            view_->setItemDelegate(new PpdChoiceEditor(view_));
            view_->setModel(model_);
            // An option's caption made current makes its choice current, which opens its drop
            // list: Tab and Shift+Tab go from one option's choice to the next, as arrows change it.
            connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, view_,
                    [this](const QModelIndex& current) {
                        if (current.isValid() && current.column() == 0 && current.internalId() != 0)
                            view_->setCurrentIndex(current.siblingAtColumn(1));
                    });
            // Each group opened by itself: the view keeps a mark for each row it opens, and a
            // mark for each of tens of thousands of options (as opening all of them leaves)
            // takes the view minutes to drop as it goes.
            for (int g = 0; g < model_->rowCount({}); ++g) {
                view_->setFirstColumnSpanned(g, {}, true);
                view_->expand(model_->index(g, 0, {}));
            }
            view_->header()->setStretchLastSection(true);
            // The captions' column as wide as the widest caption in sight, and a little more.
            view_->resizeColumnToContents(0);
            view_->setColumnWidth(
                0, view_->columnWidth(0) + 2 * view_->fontMetrics().averageCharWidth());
            advancedLayout->addWidget(view_, 1);
        } else {
            advancedLayout->addStretch(1);
        }
        tabs_->addTab(advanced, QStringLiteral("詳細設定"));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, body);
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
    hold_->setCurrentIndex(0);
    billing_->clear();
    priority_->setValue(offer_.priority);
    if (bannerStart_) {
        bannerStart_->setCurrentIndex(bannerStart_->findData(QStringLiteral("none")));
        bannerEnd_->setCurrentIndex(bannerEnd_->findData(QStringLiteral("none")));
    }
    if (model_)
        for (std::size_t i = 0; i < model_->rows().size(); ++i)
            model_->choose(i, model_->rows()[i].defaultIndex, false);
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
            const auto& choices = model_->rows()[at->second].option->choices;
            const auto c = std::find_if(
                choices.begin(), choices.end(),
                [&value](const print::PpdChoice& c) { return c.keyword == value.toStdString(); });
            if (c != choices.end()) model_->choose(at->second, int(c - choices.begin()), false);
        }
    }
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
    if (model_)
        for (const PpdOptionModel::Row& r : model_->rows())
            if (r.current != r.defaultIndex)
                out.emplaceBack(QByteArray::fromStdString(r.option->keyword),
                                QByteArray::fromStdString(r.option->choices[r.current].keyword));
    return out;
}

void PrinterProperties::markConflicts() {
    if (!model_) return;
    std::map<std::string, std::string> chosen;
    // Every job is on A4 paper, whatever the queue's default.
    for (const print::PpdOption& option : ppd_->options)
        if (option.keyword == "PageSize" || option.keyword == "PageRegion")
            for (const print::PpdChoice& c : option.choices)
                if (c.keyword == "A4") chosen[option.keyword] = "A4";
    for (const PpdOptionModel::Row& r : model_->rows())
        chosen[r.option->keyword] = r.option->choices[r.current].keyword;
    conflicting_ = std::make_unique<print::PpdConflicts>(*ppd_, chosen);
    for (std::size_t i = 0; i < model_->rows().size(); ++i)
        model_->mark(i, conflicting_->inConflict(model_->rows()[i].option->keyword));
    conflicts_->setVisible(conflicting_->any());
}

void PrinterProperties::markChange(std::size_t at) {
    if (!conflicting_) return;
    const PpdOptionModel::Row& changed = model_->rows()[at];
    for (const std::string& keyword : conflicting_->choose(
             changed.option->keyword, changed.option->choices[changed.current].keyword))
        if (const auto o = offeredAt_.find(keyword); o != offeredAt_.end())
            model_->mark(o->second, conflicting_->inConflict(keyword));
    conflicts_->setVisible(conflicting_->any());
}

void PrinterProperties::accept() {
    static const std::vector<PpdOptionModel::Row> none;
    const auto& rows = model_ ? model_->rows() : none;
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [](const PpdOptionModel::Row& r) { return r.conflict; });
    if (first != rows.end()) {
        QMessageBox ask(QMessageBox::Warning, QStringLiteral("詳細設定の矛盾"),
                        QStringLiteral("詳細設定に矛盾があります｡ 直しますか?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        ask.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        ask.setDefaultButton(QMessageBox::Yes);
        if (ask.exec() != QMessageBox::No) {
            tabs_->setCurrentWidget(view_->parentWidget());
            const QModelIndex at = model_->indexOf(std::size_t(first - rows.begin()), 1);
            view_->setFocus(Qt::OtherFocusReason);
            view_->scrollTo(at);
            if (view_->currentIndex() == at)
                view_->edit(at);
            else
                view_->setCurrentIndex(at);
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
