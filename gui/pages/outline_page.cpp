#include "gui/pages/outline_page.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/autoset/derived_values.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/format.h"
#include "core/num/number_entry.h"
#include "core/num/parse.h"
#include "gui/controls/edit_menu.h"
#include "gui/controls/hints.h"
#include "gui/controls/refusal_tip.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/controls/stored_text.h"

namespace ravelo::gui {

namespace {

TSaNumEdit* numberField(QWidget* parent, const char* name, int digits, const QString& hint,
                        int decimals = 0) {
    auto* e = new TSaNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setIntegerLength(digits);
    e->setMinus(false);
    e->setComma(true);
    // An integer field takes no decimal point, so it never holds a value its check reads otherwise.
    e->setDecimalLength(decimals);
    if (decimals > 0) e->setDecimalFixed(true);
    e->setEnterFocusMove(true);
    e->setAlignment(NumAlign::Right);
    e->setFixedWidth(30 + 11 * (digits + decimals));
    if (!hint.isEmpty()) setHint(e, hint);
    return e;
}

QComboBox* listField(QWidget* parent, const char* name, const QStringList& items,
                     const QString& hint) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    if (!hint.isEmpty()) setHint(c, hint);
    return c;
}

// A small drawing of a model building: the open-corridor and the stair-hall type of housing, and
// the office building.
enum class ModelBuilding { Corridor, StairHall, Office };

class BuildingPicture : public QWidget {
  public:
    BuildingPicture(ModelBuilding kind, int height, QWidget* parent)
        : QWidget(parent), kind_(kind) {
        setFixedSize(150, height);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0xf4, 0xf8, 0xff));
        p.setPen(QPen(QColor(0x30, 0x40, 0x60), 1));
        const int floors = kind_ == ModelBuilding::Office ? 6 : 5;
        const QRect body(30, 8, 90, height() - 24);
        p.setBrush(QColor(0xdd, 0xe6, 0xf2));
        p.drawRect(body);
        for (int f = 1; f < floors; ++f) {
            const int y = body.top() + body.height() * f / floors;
            p.drawLine(body.left(), y, body.right(), y);
        }
        p.setBrush(QColor(0xb8, 0xc8, 0xdc));
        if (kind_ == ModelBuilding::Corridor) {
            // Open corridor along one side.
            p.drawRect(QRect(body.right(), body.top(), 8, body.height()));
        } else if (kind_ == ModelBuilding::StairHall) {
            // Stair halls between pairs of dwellings.
            for (int x : {body.left() + 26, body.left() + 56})
                p.drawRect(QRect(x, body.top(), 8, body.height()));
        }
        p.drawText(QRect(30, body.bottom() + 2, 90, 12), Qt::AlignCenter, QStringLiteral("x"));
        p.drawText(QRect(122, body.center().y() - 6, 24, 12), Qt::AlignCenter, QStringLiteral("y"));
    }

  private:
    ModelBuilding kind_;
};

}  // namespace

// Runs `done` once, at the next key or mouse press the application gets (before anything handles
// it, a shortcut included), and then stops watching. The press or key being handled when watching
// begins (the one that left the field) is not the next one: watching starts once it is done.
class NextUserInput : public QObject {
  public:
    NextUserInput(QObject* parent, std::function<void()> done)
        : QObject(parent), done_(std::move(done)) {}
    void watch() {
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { qApp->installEventFilter(this); });
    }
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                qApp->removeEventFilter(this);
                done_();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    std::function<void()> done_;
};

OutlinePage::OutlinePage(Project& project, QWidget* parent) : QWidget(parent), p_(project) {
    setObjectName(QStringLiteral("OutlinePage"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 8, 16, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int row = 1;
    auto label = [&](const QString& text, int r, int c) {
        auto* l = new QLabel(text, this);
        grid->addWidget(l, r, c);
        return l;
    };
    // A row of a measure: its caption, the field, and the unit after it.
    auto measureRow = [&](const QString& caption, QWidget* field, const QString& unit) {
        label(caption, row, 0);
        grid->addWidget(field, row, 1);
        label(unit, row++, 2);
    };

    Et_Bkn = new QLineEdit(this);
    Et_Bkn->setObjectName(QStringLiteral("Et_Bkn"));
    Et_Bkn->setMaxLength(kProjectNameChars);
    Et_Bkn->setContextMenuPolicy(Qt::NoContextMenu);
    setHint(Et_Bkn, QStringLiteral("物件名の入力です｡  ( 空白でも 問題ありません )"));
    Et_Cod = new QLineEdit(this);
    Et_Cod->setObjectName(QStringLiteral("Et_Cod"));
    Et_Cod->setMaxLength(kProjectCodeChars);
    Et_Cod->setContextMenuPolicy(Qt::NoContextMenu);
    setHint(Et_Cod, QStringLiteral("物件コードの入力です｡  ( 空白でも 問題ありません )"));
    for (QLineEdit* e : {Et_Bkn, Et_Cod}) guardStoredText(e);
    // The code comes first: the page opens in it, and Enter and the arrow keys go on to the name.
    label(QStringLiteral("物 件ｺｰﾄﾞ ："), row, 0);
    grid->addWidget(Et_Cod, row++, 1);
    label(QStringLiteral("物 件 名  ："), row, 0);
    grid->addWidget(Et_Bkn, row++, 1, 1, 3);

    CmB_SRC = listField(
        this, "CmB_SRC", {QStringLiteral("RC"), QStringLiteral("SRC"), QStringLiteral("Ｓ")},
        QStringLiteral("建物の主要構造です｡ ( 現在は､ 構造による考慮をしていません )"));
    label(QStringLiteral("主要構造  ："), row, 0);
    grid->addWidget(CmB_SRC, row++, 1);
    CmB_yoto =
        listField(this, "CmB_yoto", {QStringLiteral("集合住宅"), QStringLiteral("事務所ﾋﾞﾙ")},
                  QStringLiteral("建物用途の入力です｡ ( 集合住宅，事務所ビル )"));
    label(QStringLiteral("建物用途  ："), row, 0);
    grid->addWidget(CmB_yoto, row++, 1);

    // The hints say the ranges the fields' checks take.
    const auto least = [](OutlineField f) {
        return QString::fromStdString(formatGrouped(outlineValueRange(f).first));
    };
    const auto most = [](OutlineField f) {
        return QString::fromStdString(formatGrouped(outlineValueRange(f).second));
    };
    Et_HoMen =
        numberField(this, "Et_HoMen", 5,
                    QStringLiteral(" 法延べ床面積[㎡] の入力です｡  ※入力範囲  %1m2～≒%2m2 "
                                   "の入力値範囲として下さい｡  ※なお､計算は整数値で行われます｡")
                        .arg(least(OutlineField::Et_HoMen), most(OutlineField::Et_HoMen)),
                    2);
    measureRow(QStringLiteral("法延床面積："), Et_HoMen, QStringLiteral("[㎡]"));

    Et_Ukai = numberField(this, "Et_Ukai", 2,
                          QStringLiteral(" ※  %1F ～ %2F までの対応です。")
                              .arg(least(OutlineField::Et_Ukai), most(OutlineField::Et_Ukai)));
    Et_Gkai = numberField(
        this, "Et_Gkai", 2,
        QStringLiteral(" ※ 地下%1階までの対応となっています｡").arg(most(OutlineField::Et_Gkai)));
    label(QStringLiteral("階    数       地上:"), row, 0);
    auto* floors = new QHBoxLayout;
    floors->addWidget(Et_Ukai);
    floors->addWidget(new QLabel(QStringLiteral("   地下:"), this));
    floors->addWidget(Et_Gkai);
    floors->addWidget(new QLabel(QStringLiteral("[階]"), this));
    floors->addStretch(1);
    grid->addLayout(floors, row++, 1, 1, 3);

    Et_sikiMen = numberField(this, "Et_sikiMen", 5, QStringLiteral("敷地面積の入力です｡"));
    measureRow(QStringLiteral("敷地面積        :"), Et_sikiMen, QStringLiteral("[㎡]"));

    Et_ChoHen = numberField(
        this, "Et_ChoHen", 3,
        QStringLiteral("建物の長辺部の長さです｡ (右図の ｘ 部分 )  ※入力制限  %1m ～ %2m "
                       "以内として下さい｡")
            .arg(least(OutlineField::Et_ChoHen), most(OutlineField::Et_ChoHen)));
    measureRow(QStringLiteral("建物長辺長さ(約):"), Et_ChoHen, QStringLiteral("(右図  x辺 長さ)"));
    Et_TanHen = numberField(
        this, "Et_TanHen", 5,
        QStringLiteral(
            "建物の短辺部の長さです｡ (右図の ｙ 部分 )  ※入力制限  %1m 以内として下さい｡")
            .arg(most(OutlineField::Et_TanHen)));
    measureRow(QStringLiteral(" 〃 短辺 〃 (約):"), Et_TanHen, QStringLiteral("( 〃   y辺  〃 )"));
    Et_noki = numberField(this, "Et_noki", 3,
                          QStringLiteral("建物の軒高です｡ (ペントハウス等は含みません)"));
    measureRow(QStringLiteral("建物の軒高      :"), Et_noki, QStringLiteral("[ｍ]"));

    auto* power = new QGroupBox(QStringLiteral(" (電気容量の算出用) "), this);
    auto* pg = new QGridLayout(power);
    CmB_ELV =
        listField(power, "CmB_ELV", {QStringLiteral("なし"), QStringLiteral("ﾛｰﾌﾟ式")}, QString());
    Et_EVsu = numberField(power, "Et_EVsu", 3, QString());
    CmB_MPark = listField(power, "CmB_MPark",
                          {QStringLiteral("なし"), QStringLiteral("屋内 ２段"),
                           QStringLiteral("屋外 ２段"), QStringLiteral("屋外 ３段")},
                          QString());
    Et_PKsu = numberField(power, "Et_PKsu", 4, QString());
    pg->addWidget(new QLabel(QStringLiteral("ｴﾚﾍﾞｰﾀｰ  ："), power), 0, 0);
    pg->addWidget(CmB_ELV, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("×"), power), 0, 2);
    pg->addWidget(Et_EVsu, 0, 3);
    pg->addWidget(new QLabel(QStringLiteral("[基]"), power), 0, 4);
    pg->addWidget(new QLabel(QStringLiteral("機械駐車 ："), power), 1, 0);
    pg->addWidget(CmB_MPark, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("×"), power), 1, 2);
    pg->addWidget(Et_PKsu, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("[台](駐車台数の合計を記入)"), power), 1, 4);
    grid->addWidget(power, row++, 0, 1, 4);

    OutlineNotice = new QLabel(this);
    OutlineNotice->setObjectName(QStringLiteral("OutlineNotice"));
    OutlineNotice->setWordWrap(true);
    // Dark red on a pale orange ground, from the label's palette (no style sheet at start).
    OutlineNotice->setAutoFillBackground(true);
    {
        QPalette pal = OutlineNotice->palette();
        pal.setColor(QPalette::WindowText, QColor(0xa0, 0x00, 0x00));
        pal.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xe0));
        OutlineNotice->setPalette(pal);
    }
    OutlineNotice->setMargin(4);
    OutlineNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Below the fields, in the page's free space and no more (scrolled when its lines need more),
    // outside the page's layout: its lines move no field and widen no column (placeNotice).
    noticeArea_ = new QScrollArea(this);
    noticeArea_->setObjectName(QStringLiteral("OutlineNoticeArea"));
    noticeArea_->setFrameShape(QFrame::NoFrame);
    noticeArea_->setWidgetResizable(true);
    noticeArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    noticeArea_->setWidget(OutlineNotice);
    noticeArea_->hide();
    power_ = power;

    // The model building of the use.
    GroupBox06 = new QGroupBox(QStringLiteral("(建物のタイプ)"), this);
    auto* g6 = new QVBoxLayout(GroupBox06);
    g6->addWidget(new QLabel(QStringLiteral("片廊下ﾀｲﾌﾟ"), GroupBox06));
    g6->addWidget(new BuildingPicture(ModelBuilding::Corridor, 80, GroupBox06));
    g6->addWidget(new QLabel(QStringLiteral("階段室ﾀｲﾌﾟ"), GroupBox06));
    g6->addWidget(new BuildingPicture(ModelBuilding::StairHall, 80, GroupBox06));
    g6->addWidget(new QLabel(QStringLiteral("※ 上図ﾀｲﾌﾟをﾓﾃﾞﾙにしています｡"), GroupBox06));
    GroupBox07 = new QGroupBox(QStringLiteral("(建物のタイプ)"), this);
    auto* g7 = new QVBoxLayout(GroupBox07);
    g7->addWidget(new QLabel(QStringLiteral("賃貸事務所"), GroupBox07));
    g7->addWidget(new BuildingPicture(ModelBuilding::Office, 110, GroupBox07));
    g7->addWidget(new QLabel(QStringLiteral("※ 上図ﾀｲﾌﾟをﾓﾃﾞﾙにしています｡"), GroupBox07));
    grid->addWidget(GroupBox06, 1, 4, 10, 1, Qt::AlignTop);
    grid->addWidget(GroupBox07, 1, 4, 10, 1, Qt::AlignTop);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);

    ring_ = {Et_Cod,    Et_Bkn,    Et_HoMen, Et_Ukai, Et_Gkai, Et_sikiMen,
             Et_ChoHen, Et_TanHen, Et_noki,  Et_EVsu, Et_PKsu};
    setTabOrder(Et_Cod, Et_Bkn);
    setTabOrder(Et_Bkn, CmB_SRC);
    for (QWidget* w : ring_) w->installEventFilter(this);
    for (TSaNumEdit* e : {Et_HoMen, Et_Ukai, Et_Gkai, Et_sikiMen, Et_ChoHen, Et_TanHen, Et_noki,
                          Et_EVsu, Et_PKsu}) {
        // A value beyond the most of the field's range is refused where it is typed or pasted,
        // with the range in the tip; the check on leaving says a value below its least. The legal
        // floor area is read by its whole part.
        const OutlineField field = fieldOf(e);
        const auto [least, most] = outlineValueRange(field);
        e->setMaxValue(most, QString::fromStdString(outlineRangeText(field)),
                       field == OutlineField::Et_HoMen);
        e->setMinusText(QString::fromStdString(minusRefusalText(rangeText(least, most))));
        // Typing into a field that refused its value takes the refusal back.
        e->onChange = [this](TSaNumEdit* changed) {
            if (refused_ == changed) refused_ = nullptr;
        };
    }
    for (QWidget* w : {static_cast<QWidget*>(CmB_SRC), static_cast<QWidget*>(CmB_yoto),
                       static_cast<QWidget*>(CmB_ELV), static_cast<QWidget*>(CmB_MPark)})
        w->installEventFilter(this);

    connect(CmB_yoto, qOverload<int>(&QComboBox::activated), this, &OutlinePage::useChanged);
    auto storeCombo = [this](QComboBox* c, int& target) {
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, c, &target](int i) {
            if (loading_) return;
            target = i;
            outlineValuesFollowed(p_);
            // The lift kind is read by the automatic setting.
            settingStateFollowed(p_);
            if (refreshBanner) refreshBanner();
            Q_UNUSED(c);
        });
    };
    storeCombo(CmB_SRC, p_.outline.CmB_SRC);
    storeCombo(CmB_ELV, p_.outline.CmB_ELV);
    storeCombo(CmB_MPark, p_.outline.CmB_MPark);
    loadFromModel();
}

void OutlinePage::loadFromModel() {
    loading_ = true;
    refused_ = nullptr;
    const OutlineValues& o = p_.outline;
    Et_Bkn->setText(QString::fromStdString(o.Et_Bkn));
    Et_Cod->setText(QString::fromStdString(o.Et_Cod));
    CmB_SRC->setCurrentIndex(o.CmB_SRC);
    CmB_yoto->setCurrentIndex(o.CmB_yoto);
    Et_HoMen->setText(QString::fromStdString(o.Et_HoMen));
    Et_Ukai->setText(QString::fromStdString(o.Et_Ukai));
    Et_Gkai->setText(QString::fromStdString(o.Et_Gkai));
    Et_sikiMen->setText(QString::fromStdString(o.Et_sikiMen));
    Et_ChoHen->setText(QString::fromStdString(o.Et_ChoHen));
    Et_TanHen->setText(QString::fromStdString(o.Et_TanHen));
    Et_noki->setText(QString::fromStdString(o.Et_noki));
    CmB_ELV->setCurrentIndex(o.CmB_ELV);
    Et_EVsu->setText(QString::fromStdString(o.Et_EVsu));
    CmB_MPark->setCurrentIndex(o.CmB_MPark);
    Et_PKsu->setText(QString::fromStdString(o.Et_PKsu));
    GroupBox06->setVisible(o.CmB_yoto == UseJutaku);
    GroupBox07->setVisible(o.CmB_yoto == UseJimusho);
    loading_ = false;
    // Every line says what holds of it now.
    refreshNotice();
}

void OutlinePage::storeTexts() {
    // The field being edited is left first: a changed value derives what follows from it, and a
    // value its check refuses never reaches the project.
    leavePending();
    OutlineValues& o = p_.outline;
    o.Et_Bkn = Et_Bkn->text().toStdString();
    o.Et_Cod = Et_Cod->text().toStdString();
}

QWidget* OutlinePage::pendingField() const {
    // The window's focus widget, also while the window is not the active one.
    QWidget* f = window()->focusWidget();
    return ring_.contains(f) ? f : nullptr;
}

QWidget* OutlinePage::leavePending() {
    QWidget* w = pendingField();
    if (!w || leaveField(w)) return nullptr;
    return w;
}

bool OutlinePage::acceptFields(bool leaving) {
    QWidget* refused = std::exchange(refused_, nullptr);
    if (!refused) refused = leavePending();
    if (!refused) {
        // A notice the leave of the field has just grown is seen before the step changes.
        if (leaving && std::exchange(noticeNew_, false)) return false;
        return true;
    }
    // The same as leaving the field: it keeps the focus and says why, and nothing goes on.
    refused->setFocus();
    tellRefusal(refused);
    return false;
}

void OutlinePage::dropNotices() {
    said_.clear();
    noticeNew_ = false;
    refreshNotice();
}

void OutlinePage::refreshNotice() {
    // A line whose values no longer hold what the rules gave them goes for good (the project's
    // record of it went with them): the same values come about later otherwise than it says.
    std::erase_if(said_, [this](const OutlineReplacement& r) {
        return std::find(p_.OutlineReplaced.begin(), p_.OutlineReplaced.end(), r) ==
               p_.OutlineReplaced.end();
    });
    QStringList lines;
    for (const OutlineReplacement& r : said_)
        lines << QString::fromStdString(replacementNotice(r, p_.outline));
    OutlineNotice->setText(lines.join(QLatin1Char('\n')));
    OutlineNotice->setVisible(!lines.isEmpty());
    noticeArea_->setVisible(!lines.isEmpty());
    placeNotice();
}

void OutlinePage::placeNotice() {
    // Below the fields where the page has room there for two of its lines; else beside the fields,
    // below the model building's picture (a page the sample notice pushes down).
    const int twoLines = 2 * OutlineNotice->fontMetrics().height() + 2 * OutlineNotice->margin();
    int x = power_->x();
    int top = power_->geometry().bottom() + 7;
    int wide = width() - 16 - x;
    if (height() - 8 - top < twoLines) {
        const QWidget* picture = GroupBox07->isVisibleTo(this) ? GroupBox07 : GroupBox06;
        x = picture->x();
        top = picture->geometry().bottom() + 7;
        wide = picture->width();
    }
    noticeArea_->setGeometry(x, top, std::max(0, wide), std::max(0, height() - 8 - top));
}

void OutlinePage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    placeNotice();
}

void OutlinePage::holdNotice() {
    noticeNew_ = true;
    if (!noticeHeld_) noticeHeld_ = new NextUserInput(this, [this] { noticeNew_ = false; });
    noticeHeld_->watch();
}

void OutlinePage::pageShown() {
    // What the notice said was seen on the step's last showing.
    dropNotices();
    loadFromModel();
    p_.Tab1SumShow = outlineSum(p_.outline);
    outlineValuesShown(p_);
    Et_Cod->setFocus();
}

void OutlinePage::pageLeft() {
    storeTexts();
    const StepOneExit r = ui ? Tab1_BukenExit(p_, ui()) : Tab1_BukenExit(p_);
    if (!r.message.empty() && showMessage) showMessage(r.message);
    if (r.henkoAri && henkoAri) henkoAri();
    if (refreshBanner) refreshBanner();
}

void OutlinePage::fieldLeft(QWidget* w) {
    if (loading_ || refocusing_) return;
    if (leaveField(w)) {
        if (refused_ == w) refused_ = nullptr;
        return;
    }
    holdRefusal(w);
    // An invalid value keeps the focus in its field, which shows its last value taken again with
    // a tip saying the range it takes: the keys typed next replace that value where the user looks.
    refocusing_ = true;
    QTimer::singleShot(0, w, [this, w] {
        w->setFocus();
        refocusing_ = false;
        tellRefusal(w);
    });
}

void OutlinePage::holdRefusal(QWidget* w) {
    refused_ = w;
    if (!refusalHeld_) refusalHeld_ = new NextUserInput(this, [this] { refused_ = nullptr; });
    refusalHeld_->watch();
}

void OutlinePage::tellRefusal(QWidget* w) {
    auto* e = qobject_cast<TSaNumEdit*>(w);
    if (!e) return;
    e->selectAll();
    showRefusalTip(e, e->mapToGlobal(QPoint(0, e->height() - 12)),
                   QString::fromStdString(outlineRangeText(fieldOf(e))));
}

bool OutlinePage::leaveField(QWidget* w) {
    OutlineValues& o = p_.outline;
    if (w == Et_Cod) {
        o.Et_Cod = Et_Cod->text().toStdString();
        return true;
    }
    if (w == Et_Bkn) {
        o.Et_Bkn = Et_Bkn->text().toStdString();
        o.Label2 = o.Et_Bkn;
        if (refreshBanner) refreshBanner();
        return true;
    }
    auto* e = qobject_cast<TSaNumEdit*>(w);
    if (!e || !ring_.contains(w)) return true;
    const OutlineField field = fieldOf(e);
    const std::string text = e->Text().toStdString();
    // The field typed back to what it held before the last change of it whose rules replaced values
    // the user typed: those values come back where the fields still hold what the rules gave them
    // (the project keeps what the rules replaced, Project::OutlineReplaced).
    const std::vector<OutlineReplacement::Part> back = outlineValuesTypedBack(p_, field, text);
    const FieldExit r = outlineFieldTyped(p_, field, text);
    if (!r.valid) {
        // The field gives the refused value up for its last value taken.
        e->setText(QString::fromStdString(outlineFieldText(p_.outline, field)));
        return false;
    }
    if (!r.status.empty() && setStatus) setStatus(QString::fromStdString(r.status));
    if (r.replacement) {
        said_.push_back(*r.replacement);
        holdNotice();
    }
    for (const OutlineReplacement::Part& part : back) {
        const FieldExit put = outlineValueTypedBack(p_, part);
        if (put.replacement) {
            said_.push_back(*put.replacement);
            holdNotice();
        }
    }
    loadFromModel();
    // A value beyond the field's range typed later, before it is left again, brings this one back.
    e->valueTaken();
    if (refreshBanner) refreshBanner();
    return true;
}

OutlineField OutlinePage::fieldOf(const TSaNumEdit* e) const {
    if (e == Et_Ukai) return OutlineField::Et_Ukai;
    if (e == Et_Gkai) return OutlineField::Et_Gkai;
    if (e == Et_sikiMen) return OutlineField::Et_sikiMen;
    if (e == Et_ChoHen) return OutlineField::Et_ChoHen;
    if (e == Et_TanHen) return OutlineField::Et_TanHen;
    if (e == Et_noki) return OutlineField::Et_noki;
    if (e == Et_EVsu) return OutlineField::Et_EVsu;
    if (e == Et_PKsu) return OutlineField::Et_PKsu;
    return OutlineField::Et_HoMen;
}

void OutlinePage::useChanged(int index) {
    if (loading_) return;
    const int old = p_.outline.CmB_yoto;
    p_.YotoIdxOld = old;
    if (index == old) return;
    const std::string u = index == UseJutaku ? "集合住宅" : "事務所ﾋﾞﾙ";
    const bool yes = confirm && confirm("現在のシステムは、\r\r 『" + u +
                                        "』   で初期化されます。" + "\r\r" + "よろしいですか？");
    if (yes && initProject && initProject(index)) {
        for (int i : {1, 2, 3, 5}) p_.StageFlg[static_cast<size_t>(i)] = 0;
        // The notices were of the project the new one replaced.
        dropNotices();
        loadFromModel();
        if (refreshBanner) refreshBanner();
        if (setStatus) setStatus(QStringLiteral(" 用途変更あり"));
        return;
    }
    loading_ = true;
    CmB_yoto->setCurrentIndex(p_.YotoIdxOld);
    loading_ = false;
}

void OutlinePage::focusRing(QWidget* from, bool forward) {
    const int i = ring_.indexOf(from);
    if (i < 0) return;
    const int n = static_cast<int>(ring_.size());
    ring_[(i + (forward ? 1 : n - 1)) % n]->setFocus();
}

bool OutlinePage::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusOut && ring_.contains(w) && !focusGoesToOwnMenu(w, event)) {
        fieldLeft(w);
    } else if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if ((ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down) && ring_.contains(w) &&
            !qobject_cast<QComboBox*>(w)) {
            focusRing(w, ke->key() == Qt::Key_Down);
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (w == Et_PKsu) {
                Et_Cod->setFocus();
                return true;
            }
            if (w == Et_Bkn || w == Et_Cod || qobject_cast<QComboBox*>(w)) {
                focusNextChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ravelo::gui
