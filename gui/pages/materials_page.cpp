#include "gui/pages/materials_page.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/files/read_file.h"
#include "core/files/system_reason.h"
#include "core/model/layout.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/format.h"
#include "core/num/number_entry.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "gui/controls/blob_picture.h"
#include "gui/controls/hints.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/number_keys.h"
#include "gui/controls/stored_text.h"
#include "gui/controls/wait_cursor.h"
#include "gui/pages/step_page.h"

namespace ravelo::gui {

namespace {

const QColor k3DLight = colorFromRgb(k3DLightColor);
const QColor kHighlightText(0x00, 0x00, 0x80);

QFont gothic(int pixelSize, bool bold = false) {
    return pageFont(pixelSize, bold, "IPAGothic");
}

// The catalogue fields of the detail panel's edits, in their order.
const char* const kDetailFields[] = {"Code", "Name", "Siyo", "Siyo2", "Kakaku", "bu", "Biko"};

// Enter in a data grid: one row down, the cell being edited stored on the way.
void enterMovesDown(TDBGridEx* grid, char32_t& key) {
    if (key != U'\r') return;
    key = 0;
    const QModelIndex cur = grid->currentIndex();
    if (!cur.isValid()) return;
    if (cur.row() + 1 >= grid->model()->rowCount()) return;
    const int col = cur.column();
    grid->setCurrentIndex(grid->model()->index(cur.row() + 1, col));
    // Storing the row rereads the grid; the column stays the one the user was in.
    const QModelIndex now = grid->currentIndex();
    if (now.isValid() && now.column() != col)
        grid->setCurrentIndex(grid->model()->index(now.row(), col));
}

// A grid column on `field` titled `title`, `width` pixels wide.
TDBGridColumn gridColumn(const char* field, const char* title, int width,
                         Qt::Alignment titleAlignment = Qt::AlignLeft) {
    TDBGridColumn c;
    c.fieldName = field;
    c.titleCaption = QString::fromUtf8(title);
    c.titleAlignment = titleAlignment;
    c.width = width;
    return c;
}

// `c` as a column of numbers: its editor refuses a key that cannot make one where it is typed.
TDBGridColumn numberColumn(TDBGridColumn c) {
    c.numberKeys = true;
    return c;
}

// The tip of a minus typed into a figure of the range `r`, which takes nothing below 0; empty
// where the range goes below 0.
QString minusTipOf(const ValueRange& r) {
    if (r.low < 0) return {};
    return QString::fromStdString(minusRefusalText(rangeText(r.low, r.high)));
}

// A number column of a master or a catalogue that takes what its figure's range takes, as the
// project's price grids copied from the masters and the open take it: a value beyond it is refused
// whole where it is typed or pasted, and a minus where it takes nothing below 0. A master's record
// takes the range of its code's row (`codeField`: its code field), a catalogue's item that of an
// item.
TDBGridColumn rangedColumn(TDBGridColumn c, bool electrical, MaterialField f, int codeField = -1) {
    c = numberColumn(std::move(c));
    auto codeOf = [codeField](const std::vector<Value>* row) {
        std::optional<int> code;
        if (codeField >= 0 && row && codeField < static_cast<int>(row->size()))
            code = (*row)[static_cast<std::size_t>(codeField)].toInteger();
        return code;
    };
    c.refuseText = [electrical, f, codeOf](const QString& text, const std::vector<Value>* row) {
        return QString::fromStdString(
            materialValueRefusal(electrical, f, codeOf(row), text.trimmed().toStdString()));
    };
    c.minusTip = [electrical, f, codeOf](const std::vector<Value>* row) {
        return minusTipOf(materialFieldRange(electrical, f, codeOf(row)));
    };
    return c;
}

// The tab strip of the page: its six tabs side by side, whole. Where the platform's room beside a
// caption would take the tabs past the strip's width (the window at its own size), that room is
// made smaller, alike for every tab and down to a few pixels, instead of scrolling the strip.
class FittingTabStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        if (metric != PM_TabBarTabHSpace || !bar || bar->count() == 0 || !bar->parentWidget())
            return base;
        const int room = bar->parentWidget()->width() - 4;  // the strip's frame at either end
        int captions = 0;
        for (int i = 0; i < bar->count(); ++i)
            captions += bar->fontMetrics().horizontalAdvance(bar->tabText(i));
        constexpr int kLeast = 6;
        return std::clamp((room - captions) / bar->count(), kLeast, base);
    }
};

}  // namespace

// ---- navigator ---------------------------------------------------------------------------------

TDBNavigator::TDBNavigator(Table& table, std::initializer_list<Button> buttons, QWidget* parent)
    : QWidget(parent), table_(table) {
    static const char* const glyphs[] = {"|◀", "◀", "▶", "▶|", "✔", "✖"};
    static const char* const hints[] = {"先頭レコード", "前レコード", "次レコード",
                                        "最終レコード", "更新の確定", "更新の取り消し"};
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    for (Button b : buttons) {
        auto* btn = new QToolButton(this);
        btn->setText(QString::fromUtf8(glyphs[b]));
        btn->setToolTip(QString::fromUtf8(hints[b]));
        btn->setFixedSize(26, 22);
        connect(btn, &QToolButton::clicked, this, [this, b] { click(b); });
        h->addWidget(btn);
        buttons_[b] = btn;
    }
    listener_ = table_.addListener([this](TableEvent) { updateButtons(); });
    updateButtons();
}

TDBNavigator::~TDBNavigator() {
    table_.removeListener(listener_);
}

void TDBNavigator::setListening(bool on) {
    if (!on) {
        table_.removeListener(listener_);
        listener_ = 0;
        return;
    }
    if (!listener_) listener_ = table_.addListener([this](TableEvent) { updateButtons(); });
    updateButtons();
}

void TDBNavigator::updateButtons() {
    const bool active = table_.active();
    const bool editing = table_.state() == TableState::Edit || table_.state() == TableState::Insert;
    const bool any = active && !table_.isEmpty();
    if (buttons_[nbFirst]) buttons_[nbFirst]->setEnabled(any && !table_.bof());
    if (buttons_[nbPrior]) buttons_[nbPrior]->setEnabled(any && !table_.bof());
    if (buttons_[nbNext]) buttons_[nbNext]->setEnabled(any && !table_.eof());
    if (buttons_[nbLast]) buttons_[nbLast]->setEnabled(any && !table_.eof());
    if (buttons_[nbPost]) buttons_[nbPost]->setEnabled(editing);
    if (buttons_[nbCancel]) buttons_[nbCancel]->setEnabled(editing);
}

void TDBNavigator::click(Button b) {
    if (!table_.active()) return;
    try {
        if ((b == nbPost || b == nbCancel) && beforeAction) beforeAction(b);
        switch (b) {
            case nbFirst:
                table_.first();
                break;
            case nbPrior:
                table_.prior();
                break;
            case nbNext:
                table_.next();
                break;
            case nbLast:
                table_.last();
                break;
            case nbPost:
                table_.post();
                break;
            case nbCancel:
                table_.cancel();
                break;
        }
    } catch (const std::exception& e) {
        if (showError) showError(QString::fromUtf8(e.what()));
    }
    updateButtons();
}

// ---- the page ----------------------------------------------------------------------------------

MaterialsPage::MaterialsPage(Project& project, TDM1& dm, UserInterface& ui, QWidget* parent)
    : QWidget(parent), p_(project), dm_(dm), ui_(ui) {
    setObjectName(QStringLiteral("MaterialsPage"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral(" 材料データ表"), this);
    title->setFont(gothic(16, true));
    auto* sub = new QLabel(QStringLiteral("/ 各種 データ表 /"), this);
    sub->setFont(gothic(12));
    head->addWidget(title);
    head->addSpacing(12);
    head->addWidget(sub);
    head->addStretch(1);
    v->addLayout(head);

    PageControl9 = new QTabWidget(this);
    auto* tabStyle = new FittingTabStyle;
    tabStyle->setParent(PageControl9);
    PageControl9->tabBar()->setStyle(tabStyle);
    PageControl9->setObjectName(QStringLiteral("PageControl9"));
    v->addWidget(PageControl9, 1);

    auto priceTab = [this](TMutiMOStringGrid*& g, GridData& data, const char* name) {
        g = new TMutiMOStringGrid;
        g->setObjectName(QString::fromLatin1(name));
        g->setExternalData(&data);
        // A factor takes what its row's kind takes: a price or length factor, or a rate.
        const ProjectGrid grid =
            &data == &p_.MutiMOGrid82 ? &Project::MutiMOGrid82 : &Project::MutiMOGrid81;
        g->cellMaxValue = [grid, &data](int col, int row) {
            return gridCellMost(grid, data, col, row);
        };
        g->setGridStyle(TMutiMOStringGridStyle::mgsNormal);
        g->setDefaultRowHeight(18);
        g->setRowHeight(0, 26);
        g->setToolTip(QString::fromStdString(data.column(0).hint));
        g->setOptions(g->options() |
                      goAlwaysShowEditor);  // the current cell always shows its editor
        // A value taken that a breakdown reads makes it due.
        g->onSetEditText = [this](int, int, const std::string&) { followShown(); };
        g->onKeyPress = [g](char32_t& ch) {
            if (ch != U'\r') return;
            ch = 0;
            if (g->row() + 1 < g->rowCount()) g->moveTo(g->col(), g->row() + 1);
        };
        return g;
    };
    auto* t0 = new QWidget;
    t0->setObjectName(QStringLiteral("TabSheet6"));
    (new QVBoxLayout(t0))->addWidget(priceTab(MutiMOGrid81, p_.MutiMOGrid81, "MutiMOGrid81"));
    auto* t1 = new QWidget;
    t1->setObjectName(QStringLiteral("TabSheet20"));
    (new QVBoxLayout(t1))->addWidget(priceTab(MutiMOGrid82, p_.MutiMOGrid82, "MutiMOGrid82"));
    PageControl9->addTab(t0, QStringLiteral("【機械データ操作】"));
    PageControl9->addTab(t1, QStringLiteral("【電気データ操作】"));
    PageControl9->addTab(masterTab(HVMutiDBGridZaiM, DBNavigator3, dm_.DSetZaiM, false),
                         QStringLiteral(" 機械マスタデータ表 "));
    PageControl9->addTab(masterTab(HVMutiDBGrid43, DBNavigator4, dm_.DSetZaiE, true),
                         QStringLiteral(" 電気マスタデータ表 "));
    PageControl9->addTab(
        catalogueTab(HVMutiDBGrid2, DBNavigator2, BitBtn2, DBImage2, dm_.DSetGazo, false),
        QStringLiteral("機械設備 画像データ"));
    PageControl9->addTab(
        catalogueTab(HVMutiDBGrid1, DBNavigator1, BitBtn1, DBImage1, dm_.DSetEGazo, true),
        QStringLiteral("電気設備 画像データ"));
    PageControl9->widget(2)->setObjectName(QStringLiteral("TabSheet65"));
    PageControl9->widget(3)->setObjectName(QStringLiteral("TabSheet67"));
    PageControl9->widget(4)->setObjectName(QStringLiteral("TabSheet68"));
    PageControl9->widget(5)->setObjectName(QStringLiteral("TabSheet69"));
    connect(PageControl9, &QTabWidget::currentChanged, this, [this](int i) { tabShown(i); });
    // Focus coming into the page from another control of the window. Focus that goes to another
    // window (a dialog, a drop-down list) or nowhere and comes back has not left the page; nor has
    // focus that a control of the page hands on because it is being hidden (its tab changes).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now || now->window() != window()) return;
        if (!isAncestorOf(now)) {
            if (old && isAncestorOf(old) && !old->isVisible()) return;
            focusInside_ = false;
            return;
        }
        const bool entering = !focusInside_;
        focusInside_ = true;
        if (entering && isVisible()) pageEntered();
    });
    tabShown(0);

    choosePicture = [this]() {
        QFileDialog dialog(this);
        dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.bmp)"));
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
}

MaterialsPage::~MaterialsPage() {
    for (Detail& d : details_)
        if (d.table) d.table->removeListener(d.listener);
    std::size_t i = 0;
    for (Table* t : {&dm_.DSetZaiM, &dm_.DSetZaiE, &dm_.DSetGazo, &dm_.DSetEGazo})
        t->removeListener(shownListeners_[i++]);
}

THVMutiDBGrid* MaterialsPage::tableGrid(QWidget* tab, const QString& name,
                                        std::vector<TDBGridColumn> columns, Table& t,
                                        const QString& hint) {
    auto* grid = new THVMutiDBGrid(tab);
    grid->setObjectName(name);
    grid->setColumns(std::move(columns));
    grid->setDataSet(&t);
    setHint(grid, hint);
    grid->onKeyPress = [](TDBGridEx* g, char32_t& key) { enterMovesDown(g, key); };
    grid->showError = [this](const QString& m) { showError(m); };
    grid->confirmDelete = [this] { return askDeleteRow(ui_); };
    grid->rowNameField = "code";  // a refused value names its row by its code
    return grid;
}

QWidget* MaterialsPage::masterTab(THVMutiDBGrid*& grid, TDBNavigator*& nav, Table& t,
                                  bool electrical) {
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    auto col = [](const char* f, const char* title, int w) {
        return gridColumn(f, title, w, Qt::AlignHCenter);
    };
    TDBGridColumn code = col("code", "code", 30);
    code.readOnly = true;
    const int codeField = t.fieldIndex("code");
    code.color = k3DLight;
    // The unit column 30 px wide: its title and a unit of two characters ("箇所").
    grid = tableGrid(
        tab, electrical ? QStringLiteral("HVMutiDBGrid43") : QStringLiteral("HVMutiDBGridZaiM"),
        {code, rangedColumn(col("cd", "cd", 20), electrical, MaterialField::Class, codeField),
         col("mei", "名  称", 143), col("siyo", "仕  様", 136), col("tai", "単位", 30),
         rangedColumn(col("ltan", "単価", 70), electrical, MaterialField::Price, codeField),
         rangedColumn(col("lbu", "歩掛", 40), electrical, MaterialField::Factor, codeField),
         col("biko", "備  考", 160),
         electrical ? col("biko2", "備 考2", 80) : col("biko2", "備  考2", 81)},
        t,
        electrical ? QStringLiteral("電気設備の材料マスターデータ表です｡")
                   : QStringLiteral("給排水設備・空調設備の材料マスターデータ表です｡"));
    v->addWidget(grid, 1);
    nav = new TDBNavigator(t, {TDBNavigator::nbPost, TDBNavigator::nbCancel}, tab);
    nav->setObjectName(electrical ? QStringLiteral("DBNavigator4")
                                  : QStringLiteral("DBNavigator3"));
    nav->showError = [this](const QString& m) { showError(m); };
    auto* h = new QHBoxLayout;
    h->addWidget(nav);
    h->addStretch(1);
    v->addLayout(h);
    return tab;
}

QWidget* MaterialsPage::catalogueTab(THVMutiDBGrid*& grid, TDBNavigator*& nav, QPushButton*& btn,
                                     QLabel*& image, Table& t, bool electrical) {
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    TDBGridColumn code = gridColumn("Code", "Code", 40);
    code.readOnly = true;
    code.alignment = Qt::AlignHCenter;
    code.color = k3DLight;
    TDBGridColumn ga = gridColumn("Ga", "画像", 35);
    ga.readOnly = true;
    grid = tableGrid(
        tab, electrical ? QStringLiteral("HVMutiDBGrid1") : QStringLiteral("HVMutiDBGrid2"),
        {code, ga, gridColumn("Name", "Name", 116),
         gridColumn("Siyo", "名  称", electrical ? 128 : 140),
         gridColumn("Siyo2", "仕  様", electrical ? 140 : 132),
         rangedColumn(gridColumn("Kakaku", "価 格", 80), electrical, MaterialField::Price),
         rangedColumn(gridColumn("bu", "歩掛", 48), electrical, MaterialField::Factor),
         gridColumn("Biko", "備 考", 120)},
        t,
        electrical ? QStringLiteral("電気設備の機器マスターデータ表です｡")
                   : QStringLiteral("給排水設備･空調設備の機器マスターデータ表です｡"));
    grid->setGridOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines |
                         dgRowLines | dgTabs | dgAlwaysShowSelection | dgConfirmDelete |
                         dgCancelOnExit);
    // The picture of the row in the picture column: at the cell's left, as high as the cell and
    // twice as wide; the column's own text in the rest.
    Detail& d = details_[electrical ? 1 : 0];
    d.table = &t;
    d.gazoField = t.fieldIndex("Gazo");
    d.codeField = t.fieldIndex("Code");
    const int gaField = t.fieldIndex("Ga");
    grid->onDrawColumnCell = [this, &d, gaField](TDBGridEx* g, QPainter& p, const QRect& rect,
                                                 int column, const std::vector<Value>& row,
                                                 TDBGridDrawState st) {
        if (g->column(column).fieldName != "Ga") return;
        const int h = rect.height();
        const QRect pic(rect.left(), rect.top(), 2 * h, h);
        const QRect rest(pic.right() + 1, rect.top(), std::max(0, rect.right() - pic.right()), h);
        const QString text =
            gaField >= 0 && static_cast<std::size_t>(gaField) < row.size()
                ? displayTextOf(row[static_cast<std::size_t>(gaField)], FieldType::Text)
                : QString();
        g->defaultDrawColumnCell(p, rect, column, QString(), st);
        const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        const QImage img = cellPicture(d, row, (QSizeF(pic.size()) * ratio).toSize());
        if (!img.isNull()) p.drawImage(pic, img);
        if (rest.width() > 0) g->defaultDrawColumnCell(p, rest, column, text, st);
    };
    v->addWidget(grid, 1);

    // The detail panel of the current record.
    auto* panel = new QWidget(tab);
    panel->setObjectName(electrical ? QStringLiteral("PanelDetailE")
                                    : QStringLiteral("PanelDetailM"));
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    static const char* const labels[] = {
        "Code :", "Name :", "名称 :", "仕様 :", "価格 :", "歩掛:", "備考 :"};
    for (int i = 0; i < 7; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(labels[i]), panel), i, 0, Qt::AlignRight);
        auto* e = new QLineEdit(panel);
        e->setObjectName(
            QStringLiteral("DBEdit%1%2").arg(electrical ? QStringLiteral("E") : QString()).arg(i));
        e->setFixedWidth(i == 0 ? 60 : 220);
        if (i == 0) {
            e->setReadOnly(true);
            e->setStyleSheet(QStringLiteral("background: #E3E3E3"));
        }
        // A text field takes as many CP932 bytes as the catalogue keeps of it.
        const int field = t.fieldIndex(kDetailFields[i]);
        const FieldDef* def =
            field >= 0 ? &t.fieldDefs()[static_cast<std::size_t>(field)] : nullptr;
        guardStoredText(e, def && def->type == FieldType::Text ? def->size : 0);
        // The price and the labour factor are numbers, of an item's range: a value beyond it, or
        // a price with a fifth decimal, is refused where it is typed or pasted, as the grid's cell
        // refuses it.
        if (i == 4 || i == 5) {
            const MaterialField mf = i == 4 ? MaterialField::Price : MaterialField::Factor;
            NumberFieldValues values;
            values.refused = [electrical, mf](const QString& after) {
                return QString::fromStdString(materialValueRefusal(electrical, mf, std::nullopt,
                                                                   after.trimmed().toStdString()));
            };
            values.held = [&d, i] { return storedDetailText(*d.table, i); };
            refuseNonNumberKeys(
                e, true, minusTipOf(materialFieldRange(electrical, mf, std::nullopt)), values);
        }
        connect(e, &QLineEdit::editingFinished, this, [this, &d, i] { storeDetail(d, i); });
        // Typing puts the record into editing at once (the navigator's Post and Cancel come on).
        connect(e, &QLineEdit::textEdited, this, [this, &d] {
            Table& t = *d.table;
            if (d.loading || !t.active() || t.isEmpty() || t.state() != TableState::Browse) return;
            d.loading = true;
            try {
                t.edit();
            } catch (const std::exception& ex) {
                showError(QString::fromUtf8(ex.what()));
            }
            d.loading = false;
        });
        g->addWidget(e, i, 1, Qt::AlignLeft);
        d.edits[static_cast<std::size_t>(i)] = e;
    }
    image = new QLabel(panel);
    image->setObjectName(electrical ? QStringLiteral("DBImage1") : QStringLiteral("DBImage2"));
    image->setFixedSize(194, 194);
    image->setFrameShape(QFrame::Panel);
    image->setFrameShadow(QFrame::Sunken);
    image->setAlignment(Qt::AlignCenter);
    image->setToolTip(QStringLiteral(
        "画像データは､ 190×190 ﾋﾟｸｾﾙ以内の BMP 形式データです｡  また､色数 256色以内として下さい｡"));
    d.image = image;
    g->addWidget(image, 0, 2, 7, 1, Qt::AlignLeft | Qt::AlignTop);

    nav = new TDBNavigator(t,
                           {TDBNavigator::nbFirst, TDBNavigator::nbPrior, TDBNavigator::nbNext,
                            TDBNavigator::nbLast, TDBNavigator::nbPost, TDBNavigator::nbCancel},
                           panel);
    nav->setObjectName(electrical ? QStringLiteral("DBNavigator1")
                                  : QStringLiteral("DBNavigator2"));
    nav->showError = [this](const QString& m) { showError(m); };
    nav->beforeAction = [this, &d](TDBNavigator::Button b) {
        if (b == TDBNavigator::nbPost)
            storeAllDetails(d);
        else
            for (QLineEdit* e : d.edits) e->setModified(false);  // Cancel drops what was typed
    };
    btn = new QPushButton(QStringLiteral("BMP画像\n取込み"), panel);
    btn->setObjectName(electrical ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
    btn->setFixedSize(90, 44);
    setHint(btn, electrical
                     ? QStringLiteral(
                           "画像ﾃﾞｰﾀの取り込みをします｡  ( 190×190 ﾋﾟｸｾﾙ以内の BMP 形式ﾃﾞｰﾀです)")
                     : QStringLiteral(
                           "画像ﾃﾞｰﾀの取り込みをします｡ ( 190×190 ﾋﾟｸｾﾙ以内の BMP 形式ﾃﾞｰﾀです)"));
    connect(btn, &QPushButton::clicked, this, [this, electrical] { importPicture(electrical); });
    auto* side = new QVBoxLayout;
    side->addWidget(nav);
    side->addSpacing(12);
    side->addWidget(btn);
    side->addStretch(1);
    g->addLayout(side, 0, 3, 7, 1);
    g->setColumnStretch(4, 1);
    v->addWidget(panel);

    d.listener = t.addListener([this, &d](TableEvent e) { tableEvent(d, e); });
    loadDetail(d);
    return tab;
}

void MaterialsPage::tableEvent(Detail& d, TableEvent) {
    loadDetail(d);
}

namespace {
// The value of field `f` in a row read from a table, or nothing.
const Value* fieldOf(const std::vector<Value>& row, int f) {
    return f >= 0 && static_cast<std::size_t>(f) < row.size() ? &row[static_cast<std::size_t>(f)]
                                                              : nullptr;
}

constexpr int kDetailBox = 190;  // the detail view's picture, at most
// A picture this large takes a noticeable time to decode: the wait cursor shows meanwhile.
constexpr std::size_t kLargePictureBytes = 4u << 20;
}  // namespace

QImage MaterialsPage::keptPicture(Detail& d, const std::vector<Value>& row, const QImage& decoded) {
    const Value* blob = fieldOf(row, d.gazoField);
    if (!blob || !blob->isBlob()) return {};
    const Value* code = fieldOf(row, d.codeField);
    const bool keyed = code && code->isInteger();
    Detail::Kept* kept = nullptr;
    if (keyed) {
        kept = &d.kept[code->toInteger()];
        // The same bytes as kept (shared, or read again equal): the kept picture stands.
        if (kept->blob.isBlob() && kept->blob == *blob) {
            kept->blob = *blob;
            return kept->picture;
        }
    }
    QImage img = decoded;
    if (img.isNull()) {
        std::optional<WaitCursor> wait;
        if (blob->blobBytes().size() >= kLargePictureBytes) wait.emplace();
        img = pictureOf(*blob);
    }
    img = fitWithin(img, 2 * kDetailBox);
    if (kept) *kept = {*blob, img, {}};
    return img;
}

QImage MaterialsPage::picture(Detail& d, const std::vector<Value>& row) {
    return fitWithin(keptPicture(d, row), kDetailBox);
}

QImage MaterialsPage::cellPicture(Detail& d, const std::vector<Value>& row, const QSize& size) {
    if (size.isEmpty()) return {};
    if (size != d.cellSize) {
        for (auto& [code, kept] : d.kept) kept.cell = QImage();
        d.cellSize = size;
    }
    QImage img = keptPicture(d, row);
    if (img.isNull()) return {};
    const Value* code = fieldOf(row, d.codeField);
    Detail::Kept* kept = code && code->isInteger() ? &d.kept[code->toInteger()] : nullptr;
    if (kept && !kept->cell.isNull()) return kept->cell;
    if (img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (kept) kept->cell = img;
    return img;
}

namespace {
// The text the detail field `i` shows of the field of `row` of the catalogue `t`.
QString detailText(const Table& t, const std::vector<Value>& row, int i) {
    const int f = t.fieldIndex(kDetailFields[i]);
    if (f < 0 || static_cast<std::size_t>(f) >= row.size()) return {};
    return displayTextOf(row[static_cast<std::size_t>(f)],
                         t.fieldDefs()[static_cast<std::size_t>(f)].type)
        .remove(QChar(','));
}
}  // namespace

QString MaterialsPage::storedDetailText(Table& t, int i) {
    if (!t.active() || t.isEmpty()) return {};
    return detailText(t, t.currentValues(), i);
}

void MaterialsPage::loadDetail(Detail& d) {
    if (d.loading) return;
    d.loading = true;
    const bool any = d.table->active() && !d.table->isEmpty();
    const std::vector<Value> row = any ? d.table->currentValues() : std::vector<Value>{};
    for (int i = 0; i < 7; ++i) {
        QLineEdit* e = d.edits[static_cast<std::size_t>(i)];
        const QString text = detailText(*d.table, row, i);
        if (!e->hasFocus() || !e->isModified()) e->setText(text);
        e->setModified(false);
        e->setEnabled(any);
    }
    const QImage img = picture(d, row);
    if (img.isNull())
        d.image->clear();
    else
        d.image->setPixmap(QPixmap::fromImage(img));
    d.loading = false;
}

void MaterialsPage::storeDetail(Detail& d, int i) {
    QLineEdit* e = d.edits[static_cast<std::size_t>(i)];
    if (i == 0 || !e->isModified() || d.loading) return;
    Table& t = *d.table;
    if (!t.active() || t.isEmpty()) return;
    try {
        Field f = t.field(kDetailFields[i]);
        const std::string text = e->text().trimmed().toStdString();
        // The price and the labour factor take what their figures' ranges take.
        if (i == 4 || i == 5) {
            const std::string why = materialValueRefusal(
                &d == &details_[1], i == 4 ? MaterialField::Price : MaterialField::Factor,
                std::nullopt, text);
            if (!why.empty()) {
                e->setModified(false);
                showError(QString::fromUtf8(i == 4 ? "価格" : "歩掛") +
                          QStringLiteral("の値 %1 は入力できません (%2)")
                              .arg(QString::fromStdString(quotedValue(text)),
                                   QString::fromStdString(why)));
                loadDetail(d);
                return;
            }
        }
        d.loading = true;
        t.edit();
        if (text.empty() && f.def().type != FieldType::Text)
            f.clear();
        else
            f.setValue(Value::text(text));
        d.loading = false;
        e->setModified(false);
    } catch (const std::exception& ex) {
        d.loading = false;
        e->setModified(false);
        showError(QString::fromUtf8(ex.what()));
    }
    loadDetail(d);
}

void MaterialsPage::storeAllDetails(Detail& d) {
    for (int i = 1; i < 7; ++i) storeDetail(d, i);
}

void MaterialsPage::showError(const QString& message) {
    ui_.showMessage(message.toStdString());
}

void MaterialsPage::tabShown(int index) {
    // Only the tab being shown is highlighted.
    QTabBar* bar = PageControl9->tabBar();
    if (activeTab_ >= 0 && activeTab_ < 6) {
        highlighted_[static_cast<std::size_t>(activeTab_)] = false;
        bar->setTabTextColor(activeTab_, QColor());
    }
    if (index >= 0 && index < 6) {
        highlighted_[static_cast<std::size_t>(index)] = true;
        bar->setTabTextColor(index, kHighlightText);
    }
    activeTab_ = index;
}

void MaterialsPage::pageEntered() {
    PageControl9->setCurrentIndex(0);
}

void MaterialsPage::setListening(bool on) {
    for (THVMutiDBGrid* g : {HVMutiDBGridZaiM, HVMutiDBGrid43, HVMutiDBGrid2, HVMutiDBGrid1})
        g->setListening(on);
    for (TDBNavigator* n : {DBNavigator3, DBNavigator4, DBNavigator2, DBNavigator1})
        n->setListening(on);
    for (Detail& d : details_) {
        if (!on) {
            d.table->removeListener(d.listener);
            d.listener = 0;
            d.kept.clear();  // the pictures go with the closed tables
        } else if (!d.listener) {
            d.listener = d.table->addListener([this, &d](TableEvent e) { tableEvent(d, e); });
        }
    }
}

void MaterialsPage::pageShown() {
    PageControl9->setCurrentIndex(0);
    setListening(true);
    try {
        dm_.OpenZaiM();
        dm_.OpenZaiE();
        dm_.OpenGazo(2);
        dm_.OpenEGazo(2);
        dm_.DSetGazo.setFiltered(false);
        dm_.DSetEGazo.setFiltered(false);
    } catch (const std::exception&) {
        closeAll(false);
    }
    for (THVMutiDBGrid* g : {HVMutiDBGridZaiM, HVMutiDBGrid43, HVMutiDBGrid2, HVMutiDBGrid1})
        g->refresh();
    for (Detail& d : details_) loadDetail(d);
    MutiMOGrid81->viewport()->update();
    MutiMOGrid82->viewport()->update();
    // What the breakdowns read, as shown: a record stored or being edited that changes it makes
    // its breakdown due at once.
    shown_.take(p_, dm_);
    std::size_t i = 0;
    for (Table* t : {&dm_.DSetZaiM, &dm_.DSetZaiE, &dm_.DSetGazo, &dm_.DSetEGazo}) {
        t->removeListener(shownListeners_[i]);
        shownListeners_[i++] = t->addListener([this](TableEvent e) {
            if (e == TableEvent::DataChanged || e == TableEvent::RowChanged ||
                e == TableEvent::StateChanged)
                followShown();
        });
    }
}

void MaterialsPage::followShown() {
    sayDue(shown_.follow(p_, dm_));
}

void MaterialsPage::sayDue(const std::array<bool, 2>& due) {
    if ((due[0] || due[1]) && setStatus) setStatus(QStringLiteral("変更あり"));
}

void MaterialsPage::pageLeft() {
    focusInside_ = false;
    for (Detail& d : details_) storeAllDetails(d);
    std::size_t i = 0;
    for (Table* t : {&dm_.DSetZaiM, &dm_.DSetZaiE, &dm_.DSetGazo, &dm_.DSetEGazo})
        t->removeListener(std::exchange(shownListeners_[i++], 0));
    sayDue(shown_.left(p_, dm_));
    closeAll(true);
    setListening(false);
}

// Closes the four tables; each writes itself to its file when it changed. A failed write is shown
// (the edits are not silently lost) unless `report` is off.
void MaterialsPage::closeAll(bool report) {
    const std::function<void()> closers[] = {
        [this] { dm_.CloseZaiM(); }, [this] { dm_.CloseZaiE(); }, [this] { dm_.CloseGazo(); },
        [this] { dm_.CloseEGazo(); }};
    for (const auto& c : closers) {
        try {
            c();
        } catch (const std::exception& e) {
            if (report) showError(QString::fromUtf8(e.what()));
        }
    }
}

void MaterialsPage::importPicture(bool electrical) {
    Table& t = electrical ? dm_.DSetEGazo : dm_.DSetGazo;
    if (!t.active()) return;
    // An empty catalogue gets no new record: the catalogue refuses it.
    if (t.isEmpty()) {
        if (t.append()) t.cancel();
        return;
    }
    const QString path = choosePicture ? choosePicture() : QString();
    if (path.isEmpty()) return;
    const WaitCursor wait;  // a large picture takes a while to read, check and store
    // The hints' size and colour limits are advice: any bitmap that can be read is taken. One that
    // cannot changes nothing, and the message says why.
    auto refuse = [this, &path](const QString& why) {
        showError(QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙを読み込めません｡\n") + path + QStringLiteral("\n") +
                  why);
    };
    FileBytes file = readFileBytes(QFile::encodeName(path).toStdString());
    if (file.error) {
        refuse(QString::fromStdString(systemReason(file.error)));
        return;
    }
    BitmapRead picture = readBitmap(reinterpret_cast<const uchar*>(file.bytes.data()),
                                    static_cast<qsizetype>(file.bytes.size()));
    if (picture.image.isNull()) {
        refuse(bitmapProblemText(picture));
        return;
    }
    Detail& d = details_[electrical ? 1 : 0];
    try {
        storeAllDetails(d);
        // The bytes read are the value stored: the picture is not copied on its way in. The
        // picture decoded to check it is kept for the row before the row takes it, so that the
        // page draws it without decoding it again.
        const Value stored = Value::blobOfBytes(std::move(file.bytes));
        t.edit();
        std::vector<Value> row = t.currentValues();
        if (static_cast<std::size_t>(d.gazoField) < row.size()) {
            row[static_cast<std::size_t>(d.gazoField)] = stored;
            keptPicture(d, row, picture.image);
        }
        picture.image = QImage();
        t.field("Gazo").setValue(stored);
        t.post();
        // The catalogue goes to its file at once, whole.
        t.mergeChangeLog();
        t.saveToFile(electrical ? dm_.EGazoFileName() : dm_.GazoFileName());
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
    loadDetail(d);
}

}  // namespace ravelo::gui
