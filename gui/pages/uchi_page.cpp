#include "gui/pages/uchi_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <string_view>

#include "core/breakdown/outline_output.h"
#include "core/breakdown/print_masks.h"
#include "core/breakdown/quantity.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/project.h"
#include "core/outline/gaiyo.h"
#include "core/projectfile/breakdown_reads.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "core/tables/table_lookup.h"
#include "core/ui/user_interface.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/hints.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/wait_cursor.h"
#include "gui/output/breakdown_preview.h"
#include "gui/output/outline_preview.h"
#include "gui/output/xlsx_export.h"
#include "gui/pages/step_host.h"
#include "gui/pages/step_page.h"

namespace ravelo::gui {

namespace {

QFont gothic(int px, bool bold = false) {
    return pageFont(px, bold, "IPAGothic");
}

const QColor kSkyBlue(0xA6, 0xCA, 0xF0);  // clSkyBlue
const QColor k3DLight(0xE3, 0xE3, 0xE3);  // cl3DLight
const QColor kMaroon(0x80, 0x00, 0x00);

const char* const kGenerateHintMech =
    "  【給排水】 と 【空調】  設備の内訳を、新しく生成します。 (現在のファイルに上書きします)";
const char* const kGenerateHintElec =
    " 電気設備の内訳を、新しく生成します。 ( 現在のファイルに上書きします)";
const char* const kPreviewHint = " 表示データの プレビューと印刷をします｡";
const char* const kPreviewHint2 = " 現在の表示データのみの プレビューと印刷をします｡";
// The workbooks are written by the program itself: no spreadsheet program is needed.
const char* const kExportHintMech =
    " 給排水と 空調 設備の内訳ファイルを、 XLSファイルで出力します。";
const char* const kExportHintElec = " 電気 設備の内訳ファイルを、 XLSファイルで出力します。";
const char* const kGridHint =
    "最新の大項目内訳を表示するには、  ■ 『内訳生成』ボタンを 押す必要があります。■ ";

QString q(const char* s) {
    return QString::fromUtf8(s);
}

// The title bar above a grid: a bold 13-px caption on a coloured panel, 22 px high.
QLabel* titleBar(const QString& caption, const QColor& back, const QColor& fore, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setFixedHeight(22);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(gothic(13, true));
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, fore);
    l->setPalette(pal);
    return l;
}

// The shared column set of the three breakdown grids. The first grid names the code column and
// the hidden columns; the other two leave them without caption (the code column then shows the
// field's name), and the electrical grid spells its amount title with two blanks.
std::vector<TDBGridColumn> breakdownColumns(bool firstGrid, bool electrical, const Project& p,
                                            Table& breakdown) {
    auto col = [](const char* field, const char* title, int width, bool visible, bool readOnly) {
        TDBGridColumn c;
        c.fieldName = field;
        c.titleCaption = QString::fromUtf8(title);
        c.titleAlignment = Qt::AlignHCenter;
        c.width = width;
        c.visible = visible;
        c.readOnly = readOnly;
        return c;
    };
    std::vector<TDBGridColumn> cols;
    cols.push_back(col("No", "", 64, false, true));
    TDBGridColumn code = col("code", firstGrid ? "Code" : "", 30, true, true);
    code.color = k3DLight;
    cols.push_back(code);
    cols.push_back(col("kno", "", 64, false, true));
    cols.push_back(col("sno", "", 64, false, true));
    cols.push_back(col("mei", "名  称", 170, true, false));
    cols.push_back(col("siyo", "仕  様", 88, true, false));
    TDBGridColumn tai = col("tai", "単位", 30, true, false);
    tai.alignment = Qt::AlignHCenter;
    cols.push_back(tai);
    const Discipline d = electrical ? Discipline::Electrical : Discipline::Mechanical;
    auto knoOf = [](const std::vector<Value>& row) -> std::optional<std::int32_t> {
        if (row.at(uKno).isNull()) return std::nullopt;
        return row.at(uKno).toInteger();
    };
    auto figure = [](const Value& v) -> std::optional<Currency> {
        if (v.isNull()) return std::nullopt;
        try {
            return v.toCurrency();
        } catch (const std::exception&) {
            return std::nullopt;  // drawn, never thrown out of a paint
        }
    };
    // A quantity or unit amount whose row's amount, or a total the re-total would write, does not
    // fit an amount is refused where it is typed.
    auto refuseInRow = [p = &p, t = &breakdown, d](RowFigure figure) {
        return [p, t, d, figure](int gridRow, const QString& text) {
            const std::optional<Currency> v = typedCurrency(text.toStdString());
            if (!v) return QString();
            return QString::fromStdString(rowFigureRefusal(*p, *t, d, gridRow, figure, *v));
        };
    };
    // A group or grand total holds the sum of the rows above it: neither its quantity nor its
    // amount is typed.
    auto totalRow = [d, knoOf](const std::vector<Value>& row) {
        return !quantityTakesTyping(d, knoOf(row));
    };
    // The quantity: as wide as the widest one it takes, typed within its limits, and neither typed
    // nor shown on a group or grand total, whose sum it would not change.
    TDBGridColumn su = col("su", "数 量", 60, true, false);
    su.numberKeys = true;
    su.refuseText = [](const QString& text, const std::vector<Value>*) {
        return QString::fromStdString(quantityRefusal(text.toStdString()));
    };
    su.refuseInRow = refuseInRow(RowFigure::Quantity);
    su.lockedRow = totalRow;
    su.lockedTip = QStringLiteral("合計の行には数量を入力できません");
    su.shownValue = [d, knoOf, figure](const std::vector<Value>& row) {
        const std::optional<Currency> q =
            shownQuantity(d, knoOf(row), row.at(uTai).toString(), figure(row.at(uSu)));
        return q ? Value::currency(*q) : Value();
    };
    cols.push_back(su);
    cols.push_back(col("tan", firstGrid ? "単 価" : "", 64, false, false));
    // The amount column edits tan, the unit amount, and shows the row's amount, the one the totals
    // count (su x tan; on a group or grand total the sum): the rows shown add up to the totals
    // shown. Where the two differ the tip names the unit amount and the quantity.
    TDBGridColumn amount = col("tan", electrical ? "金  額" : "金 額", 120, true, false);
    amount.numberKeys = true;
    amount.refuseText = [](const QString& text, const std::vector<Value>*) {
        return QString::fromStdString(amountRefusal(text.toStdString()));
    };
    amount.refuseInRow = refuseInRow(RowFigure::UnitAmount);
    amount.lockedRow = totalRow;
    amount.lockedTip = QStringLiteral("合計の行には金額を入力できません");
    auto amountOf = [d, knoOf, figure](const std::vector<Value>& row) {
        return rowAmount(d, knoOf(row), figure(row.at(uSu)), figure(row.at(uTan)));
    };
    amount.shownValue = [amountOf](const std::vector<Value>& row) {
        const std::optional<Currency> a = amountOf(row);
        return a ? Value::currency(*a) : Value();
    };
    amount.rowTip = [amountOf, figure](const std::vector<Value>& row) {
        const std::optional<Currency> tan = figure(row.at(uTan));
        if (!tan || amountOf(row) == tan) return QString();
        return QStringLiteral("単価 %1 × 数量 %2")
            .arg(QString::fromStdString(groupedFigure(*tan)),
                 QString::fromStdString(groupedFigure(figure(row.at(uSu)).value_or(Currency()))));
    };
    cols.push_back(amount);
    cols.push_back(col("bu", firstGrid ? "歩掛" : "", 64, false, false));
    cols.push_back(col("nin2", firstGrid ? "人工" : "", 64, false, true));
    cols.push_back(col("biko", "備  考", 160, true, false));
    return cols;
}

// The face of the generation buttons: a light green field with the bold caption centred.
void drawGenerateButton(TButtonEx* b, QPainter& p, const QRect& r) {
    b->setText(QStringLiteral("内訳\r\n生成"));
    p.fillRect(r, QColor(154, 235, 105));
    p.setFont(b->font());
    p.setPen(b->palette().color(QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, b->captionText());
}

QPushButton* columnButton(QWidget* parent, const char* name, const QString& caption, int top,
                          int height, const QColor& color, const char* hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(4, top, 56, height);
    b->setFont(gothic(12));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);  // speed buttons take no focus
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, color);
    b->setPalette(pal);
    setHint(b, q(hint));
    return b;
}

// A grid of the outline page: three left-aligned text columns in the fixed-pitch font, no fixed
// row or column, striped, flat, holding the page's copy of an outline (rows 1 onwards; row 0 is
// the page's own). Every cell is edited as plain text, the editor always shown in the current cell.
TMutiMOStringGrid* outlineGrid(QWidget* parent, const char* name, const GridData& outline,
                               const QString& hint) {
    auto* g = new TMutiMOStringGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    GridData& d = g->data();
    d = GridData(3, 1, 0, 0);
    const int widths[] = {std::string_view(name) == "MutiMOGridGai3" ? 134 : 133, 126, 506};
    for (int c = 0; c < 3; ++c) {
        GridColumn& col = d.column(c);
        col.alignment = HAlign::Left;
        col.dataType = InputDataType::String;
        col.canEdit = true;
        col.imeMode = ImeMode::DontCare;
        col.width = widths[c];
    }
    CopyGaiGrid(outline, d);
    g->setRowCount(d.rowCount());
    g->setDefaultRowHeight(20);
    g->setRowHeight(0, 26);
    g->setOptions(goVertLine | goHorzLine | goEditing | goAlwaysShowEditor | goTabs |
                  goThumbTracking);
    g->setGridStyle(TMutiMOStringGridStyle::mgsStriped);
    g->setStripeColor(QColor(218, 255, 202));
    g->setFrameShape(QFrame::NoFrame);
    g->setTopRow(0);  // row 0 is an ordinary row of the outline grids
    setHint(g, hint, false);
    return g;
}

// A page of the breakdown tabs: a column for the speed buttons at its left, 65 pixels wide; the
// inner tab control (innerTabs) takes the rest of the row.
struct ButtonColumnPage {
    QWidget* page;
    QHBoxLayout* row;
    QWidget* column;
};

ButtonColumnPage buttonColumnPage() {
    auto* page = new QWidget;
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto* column = new QWidget(page);
    column->setFixedWidth(65);
    h->addWidget(column);
    return {page, h, column};
}

QTabWidget* innerTabs(const ButtonColumnPage& p, const char* name) {
    auto* tabs = new QTabWidget(p.page);
    tabs->setObjectName(QString::fromLatin1(name));
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { height: 20px; padding: 0 6px; }"));
    p.row->addWidget(tabs, 1);
    return tabs;
}

// A sheet of an inner tab control: its title bar at the top; the grid laid in `column` under it
// takes the rest.
struct TitledSheet {
    QWidget* sheet;
    QVBoxLayout* column;
};

TitledSheet titledSheet(const char* name, const QString& title, const QColor& back,
                        const QColor& fore) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    auto* sv = new QVBoxLayout(sheet);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(0);
    sv->addWidget(titleBar(title, back, fore, sheet));
    return {sheet, sv};
}

// The line beside a grid that says its figures are out of date: red on a light yellow field, hidden
// until they are.
QLabel* dueLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(gothic(12, true));
    l->setAutoFillBackground(true);
    l->setWordWrap(true);
    l->setContentsMargins(6, 2, 6, 2);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 204));
    pal.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(pal);
    l->hide();
    return l;
}

const char* disciplineName(Discipline d) {
    return d == Discipline::Mechanical ? "給排水･空調設備" : "電気設備";
}

}  // namespace

QString TUchi::dueText(Discipline d, bool outline) {
    return QStringLiteral(
               "この%1の%2は、最新ではありません。最新にするには「%3 内訳」ページの"
               "『内訳生成』ボタンを押してください。")
        .arg(q(disciplineName(d)), outline ? QStringLiteral("概要") : QStringLiteral("内訳"),
             q(disciplineName(d)));
}

std::string TUchi::dueQuestion(Discipline d, bool outline, bool exporting) {
    return std::string("《") + disciplineName(d) + "》の" + (outline ? "概要" : "内訳") +
           "は、最新ではありません。\r\n\r\n最新にするには、『内訳生成』ボタンを押す必要があります｡"
           "\r\n\r\n" +
           (exporting ? "xls出力" : "印刷プレビュー") + "を、中止しますか？";
}

GenerationSteps generationSteps(Discipline d, int use) {
    GenerationSteps s;
    if (d == Discipline::Mechanical) {
        if (use == UseJutaku) {
            s.engine = MakeUchiKikai;
            s.composers = {MakeGaiyoEisei, MakeGaiyoKucho};
        } else if (use == UseJimusho) {
            s.engine = MakeUchiKikaiJim;
            s.composers = {MakeGaiyoEiseiJim, MakeGaiyoKuchoJim};
        }
    } else {
        if (use == UseJutaku) {
            s.engine = MakeUchiDenki;
            s.composers = {MakeGaiyoDenki};
        } else if (use == UseJimusho) {
            s.engine = MakeUchiDenkiJim;
            s.composers = {MakeGaiyoDenkiJim};
        }
    }
    return s;
}

TUchi::TUchi(QObject* owner, QWidget* parent, Project& project, TDM1& dm, StepHost& host)
    : TChildForm(owner, parent), p_(project), dm_(dm), host_(host), question_(project, dm) {
    setObjectName(QStringLiteral("Uchi"));
    setWindowTitle(QStringLiteral("⑥内訳印刷"));
    setFont(gothic(12));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // ---- step header
    const StepPageBar bar =
        makeStepPageBar(this, QStringLiteral("⑥ 金額内訳と印刷"), QColor(255, 208, 183),
                        QStringLiteral("  前のページ 《⑤ 電気》 に､ 戻ります｡"), QString(),
                        {"Panel15", "Label65", "SpeedBtn6B", "SpeedBtn6N", "StaticText5"});
    Panel15 = bar.panel;
    Label65 = bar.title;
    SpeedBtn6B = bar.back;
    SpeedBtn6N = bar.next;
    SpeedBtn6N->setEnabled(false);  // step ⑥ is the last step
    StaticText5 = bar.guidance;
    StaticText5->setText(QStringLiteral("（ 給排水･空調, 電気 設備 大項目内訳と設備概要 ) "));
    v->addWidget(Panel15);
    onClicked(SpeedBtn6B, &TUchi::SpeedBtn6BClick);

    // ---- the four pages
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setStyleSheet(QStringLiteral("QTabBar::tab { height: 22px; padding: 0 6px; }"));
    TabSheet1 = buildBreakdownPage(pgMechanical, PageControl6, HVMutiDBGrid4, SpdBtnSei1,
                                   SpdBtnPreVew, &SpdBtnXLS);
    TabSheet2 = buildBreakdownPage(pgMechanical2, PageControl7, HVMutiDBGrid13, ButtonEx3,
                                   SpeedButton4, nullptr);
    TabSheet3 = buildBreakdownPage(pgElectrical, PageControl8, HVMutiDBGrid20, SpBtnESaku,
                                   SpBtnEView, &SpdBtnXLS2);
    TabSheet21 = buildOutlinePage();
    struct Tab {
        QWidget* page;
        const char* name;
        const char* caption;
        const char* hint;
    };
    const Tab tabs[] = {
        {TabSheet1, "TabSheet1", "  給排水･空調設備 内訳  ",
         "給排水･空調設備の大項目内訳を表示します｡"},
        {TabSheet2, "TabSheet2", "  空調設備 内訳  ", "空調設備の大項目内訳を表示します｡"},
        {TabSheet3, "TabSheet3", "  電気設備 内訳  ", "電気設備の大項目内訳を表示します｡"},
        {TabSheet21, "TabSheet21", "　設備 概要　", ""},
    };
    for (const Tab& t : tabs) {
        t.page->setObjectName(QString::fromLatin1(t.name));
        const int i = PageControl2->addTab(t.page, q(t.caption));
        if (*t.hint) {
            PageControl2->setTabToolTip(i, q(t.hint));
            t.page->setStatusTip(q(t.hint));
        }
    }
    v->addWidget(PageControl2, 1);

    setHint(SpdBtnSei1, q(kGenerateHintMech));
    setHint(ButtonEx3, q(kGenerateHintMech));
    setHint(SpBtnESaku, q(kGenerateHintElec));
    setHint(SpdBtnPreVew, q(kPreviewHint));
    setHint(SpeedButton4, q(kPreviewHint2));
    setHint(SpBtnEView, q(kPreviewHint));
    setHint(SpdBtnXLS, q(kExportHintMech));
    setHint(SpdBtnXLS2, q(kExportHintElec));
    setHint(PageControl6, QStringLiteral("　給排水･空調 設備工事の大項目内訳です。"), false);
    setHint(PageControl7, QStringLiteral("　空調設備工事の大項目内訳です。"), false);
    setHint(PageControl8, QStringLiteral("　電気設備工事の大項目内訳です。"), false);
    HVMutiDBGrid4->setGridOptions(HVMutiDBGrid4->gridOptions() | dgAlwaysShowSelection);

    onClicked(SpdBtnSei1, &TUchi::SpdBtnSei1Click);
    onClicked(ButtonEx3, &TUchi::SpdBtnSei1Click);
    onClicked(SpBtnESaku, &TUchi::SpBtnESakuClick);
    onClicked(SpdBtnPreVew, &TUchi::SpdBtnPreVewClick);
    onClicked(SpeedButton4, &TUchi::SpdBtnPreVewClick);
    onClicked(SpBtnEView, &TUchi::SpBtnEViewClick);
    onClicked(SpdBtnXLS, &TUchi::SpdBtnXLSClick);
    onClicked(SpdBtnXLS2, &TUchi::SpdBtnXLS2Click);

    // ---- creation
    question_.created();
    PageControl2->setTabVisible(pgMechanical2, false);
    if (p_.UchiPageIdx >= 0 && p_.UchiPageIdx < PageControl2->count())
        PageControl2->setCurrentIndex(p_.UchiPageIdx);
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int i) {
        focusShownGrid();
        guarded([this, i] { pageShown(i); });
    });
}

TUchi::~TUchi() = default;

QWidget* TUchi::buildBreakdownPage(int index, QTabWidget*& inner, THVMutiDBGrid*& grid,
                                   TButtonEx*& generate, QPushButton*& preview,
                                   QPushButton** exportButton) {
    const bool electrical = index == pgElectrical;
    const ButtonColumnPage page = buttonColumnPage();
    QWidget* column = page.column;
    generate = new TButtonEx(column);
    generate->setObjectName(QString::fromLatin1(index == pgMechanical    ? "SpdBtnSei1"
                                                : index == pgMechanical2 ? "ButtonEx3"
                                                                         : "SpBtnESaku"));
    generate->setGeometry(4, 50, 56, 35);
    generate->setFont(gothic(12, true));
    generate->setText(QStringLiteral("内訳\r\n生成"));
    generate->setSytle(TButtonExStyle::bsOwnerDrawWithFrame);
    generate->setAutoDefault(false);
    generate->onDrawButton = [](TButtonEx* b, QPainter& p, const QRect& r, TOwnerDrawState) {
        drawGenerateButton(b, p, r);
    };
    preview = columnButton(column,
                           index == pgMechanical    ? "SpdBtnPreVew"
                           : index == pgMechanical2 ? "SpeedButton4"
                                                    : "SpBtnEView",
                           QStringLiteral("印刷\nﾌﾟﾚﾋﾞｭｰ"), 109, 33, Qt::black, "");
    if (exportButton)
        *exportButton = columnButton(column, electrical ? "SpdBtnXLS2" : "SpdBtnXLS",
                                     QStringLiteral("xls出力"), 256, 33, Qt::black, "");

    inner = innerTabs(page, index == pgMechanical    ? "PageControl6"
                            : index == pgMechanical2 ? "PageControl7"
                                                     : "PageControl8");
    static const char* const kTitles[] = {"給排水･空調設備 大項目内訳", "空調設備 大項目内訳",
                                          "電気設備 大項目内訳"};
    const QColor backs[] = {kSkyBlue, QColor(221, 221, 119), QColor(226, 199, 199)};
    const TitledSheet sheet = titledSheet(index == pgElectrical ? "TabSheet28" : "TabSheetOhMoku",
                                          q(kTitles[index == pgElectrical ? 2 : index]),
                                          backs[index == pgElectrical ? 2 : index], Qt::blue);
    if (index != pgMechanical2) {
        QLabel* due =
            dueLabel(sheet.sheet, electrical ? "LabelDueElec" : "LabelDueMech",
                     dueText(electrical ? Discipline::Electrical : Discipline::Mechanical, false));
        sheet.column->addWidget(due);
        (electrical ? LabelDueElec : LabelDueMech) = due;
    }
    grid = new THVMutiDBGrid(sheet.sheet);
    grid->setObjectName(QString::fromLatin1(index == pgMechanical    ? "HVMutiDBGrid4"
                                            : index == pgMechanical2 ? "HVMutiDBGrid13"
                                                                     : "HVMutiDBGrid20"));
    grid->setFrameShape(QFrame::NoFrame);
    grid->setFont(gothic(12));
    grid->setTitleFont(gothic(12));
    grid->setScrollBars(TScrollStyle::ssVertical);
    grid->setDataSet(electrical ? &dm_.DSetUchiDen : &dm_.DSetUchiPi);
    grid->setColumns(breakdownColumns(index == pgMechanical, electrical, p_,
                                      electrical ? dm_.DSetUchiDen : dm_.DSetUchiPi));
    setHint(grid, q(kGridHint), false);
    // Enter posts the row and moves down, as the Down key does; on the last row, where Down goes
    // nowhere, it ends the edit and posts the row all the same.
    grid->onKeyPress = [](TDBGridEx* g, char32_t& key) {
        if (key != U'\r') return;
        key = 0;
        if (g->currentGridRow() >= g->model()->rowCount() - 1) g->postRow();
        g->keyDown(Qt::Key_Down);
    };
    // A value the row cannot take is said once, in the program's message box, after the edit
    // that failed, and the row goes back to what it held: a breakdown row is never left half
    // edited. The box comes up once the cell's editor has closed, not from inside its store,
    // where it would leave the focus with the editor that goes; afterwards the grid has the focus
    // in the active window again, so that the next key and the window's shortcuts reach it.
    const Discipline d = electrical ? Discipline::Electrical : Discipline::Mechanical;
    grid->showError = [ui = &host_.ui(), d, g = QPointer<THVMutiDBGrid>(grid)](const QString& m) {
        const std::string text = breakdownEditFailedText(d) + m.toStdString();
        QTimer::singleShot(0, qApp, [ui, text, g] {
            ui->showMessage(text);
            if (!g || !g->isVisible()) return;
            g->window()->activateWindow();
            g->setFocus(Qt::OtherFocusReason);
        });
    };
    grid->cancelRefusedRow = true;
    // Deleting a row asks first, as every data grid of the program asks; the totals then follow
    // at once.
    grid->confirmDelete = [this, d] {
        const bool yes = askDeleteRow(host_.ui());
        if (yes)
            QTimer::singleShot(0, this, [this, d] {
                try {
                    reSumAfterDelete(d);
                } catch (const std::exception& e) {
                    host_.ui().showMessage(breakdownEditFailedText(d) + e.what());
                }
            });
        return yes;
    };
    sheet.column->addWidget(grid, 1);
    inner->addTab(sheet.sheet, QStringLiteral("大項目内訳"));
    return page.page;
}

QWidget* TUchi::buildOutlinePage() {
    const ButtonColumnPage page = buttonColumnPage();
    QWidget* column = page.column;
    SpButton1PGai = columnButton(column, "SpButton1PGai", QStringLiteral("概 要\nﾌﾟﾚﾋﾞｭｰ"), 79, 33,
                                 kMaroon, " プレビューと印刷をします｡");
    SpeedButton1 = columnButton(column, "SpeedButton1", QStringLiteral("xls出力"), 130, 33,
                                Qt::black, "  XLS形式ファイルで出力します。");
    SpButton2PIns = columnButton(column, "SpButton2PIns", QStringLiteral("行 挿入"), 249, 33,
                                 QColor(0, 0x80, 0x80), " 現在のカーソル行に、空白行を挿入します｡");
    SpButton3PDel = columnButton(column, "SpButton3PDel", QStringLiteral("削除"), 300, 23, Qt::red,
                                 " 現在のカーソル行を、削除します｡");
    SpButton3PDel->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    onClicked(SpButton1PGai, &TUchi::SpButton1PGaiClick);
    onClicked(SpeedButton1, &TUchi::SpeedButton1Click);
    onClicked(SpButton2PIns, &TUchi::SpButton2PInsClick);
    onClicked(SpButton3PDel, &TUchi::SpButton3PDelClick);
    PageControl10 = innerTabs(page, "PageControl10");
    // The line that says the outline shown is out of date, above the outline tabs.
    auto* tabsColumn = new QWidget(page.page);
    auto* tv = new QVBoxLayout(tabsColumn);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(0);
    LabelDueGai = dueLabel(tabsColumn, "LabelDueGai", QString());
    tv->addWidget(LabelDueGai);
    page.row->removeWidget(PageControl10);
    PageControl10->setParent(tabsColumn);
    tv->addWidget(PageControl10, 1);
    page.row->addWidget(tabsColumn, 1);
    struct Sheet {
        const char* name;
        const char* caption;
        const char* title;
        QColor back;
        const char* grid;
        TMutiMOStringGrid** control;
        const GridData* outline;
        const char* hint;
    };
    const Sheet sheets[] = {
        {"TabSheet25", "給排水概要", "給排水設備 概要", kSkyBlue, "MutiMOGridGai1", &MutiMOGridGai1,
         &p_.MutiMOGridGai1,
         "  給排水設備の 設備概要です。   表示されない時は、 「給排水設備 内訳」ページの   "
         "■『内訳生成』 ボタン■   を押してください。 "},
        {"TabSheet26", "空調概要", "空調設備 概要", QColor(221, 221, 119), "MutiMOGridGai2",
         &MutiMOGridGai2, &p_.MutiMOGridGai2,
         "  空調設備の 設備概要です。    表示されない時は、 「空調設備 内訳」ページの   ■ "
         "『内訳生成』 ボタン■   を押してください。 "},
        {"TabSheet40", "電気概要", "電気設備 概要", QColor(226, 199, 199), "MutiMOGridGai3",
         &MutiMOGridGai3, &p_.MutiMOGridGai3,
         "  電気設備の 設備概要です。    表示されない時は、 「電気設備 内訳」ページの   ■ "
         "『内訳生成』 ボタン■   を押してください。 "},
    };
    for (const Sheet& s : sheets) {
        const TitledSheet sheet = titledSheet(s.name, q(s.title), s.back, kMaroon);
        *s.control = outlineGrid(sheet.sheet, s.grid, *s.outline, q(s.hint));
        sheet.column->addWidget(*s.control, 1);
        PageControl10->addTab(sheet.sheet, q(s.caption));
    }
    connect(PageControl10, &QTabWidget::currentChanged, this,
            [this](int i) { PageControl10Change(i); });
    return page.page;
}

void TUchi::onClicked(QAbstractButton* b, void (TUchi::*handler)()) {
    connect(b, &QAbstractButton::clicked, this,
            [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
}

void TUchi::guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        host_.ui().showMessage(e.what());
    }
}

// ---- release --------------------------------------------------------------------------------

void TUchi::copyBack() {
    p_.UchiPageIdx = PageControl2->currentIndex();
    p_.ReservedPageIdx.fill(0);
    p_.UchiGaiPageIdx = PageControl10->currentIndex();
    CopyGaiGrid(MutiMOGridGai1->data(), p_.MutiMOGridGai1);
    CopyGaiGrid(MutiMOGridGai2->data(), p_.MutiMOGridGai2);
    CopyGaiGrid(MutiMOGridGai3->data(), p_.MutiMOGridGai3);
}

// ---- paint and the question -----------------------------------------------------------------

void TUchi::showEvent(QShowEvent* e) {
    TChildForm::showEvent(e);
    if (e->spontaneous()) return;
    focusShownGrid();
    // Each show has its show-time steps once, after its first paint.
    showStepsDue_ = true;
    if (!firstShow_) return;
    firstShow_ = false;
    // The restored page's own show step; the question waits for the first paint.
    guarded([this] { pageShown(PageControl2->currentIndex()); });
}

// A paint changes no widget: it notes that the page has been painted, and the first paint of a
// show brings the show-time steps (which change the tabs, and so paint again) right after it.
void TUchi::paintEvent(QPaintEvent* e) {
    TChildForm::paintEvent(e);
    question_.PaintFlg = 2;
    if (!showStepsDue_ || paintPending_) return;
    // The question is a modal dialog: it is asked right after the paint, not inside it.
    paintPending_ = true;
    QTimer::singleShot(0, this, [this] {
        paintPending_ = false;
        guarded([this] { runPaintSteps(); });
    });
}

void TUchi::runPaintSteps() {
    // A question or a generation under way asks what is left; the steps stay due for the paint
    // that follows it.
    if (busy_) return;
    // A page released before its posted paint steps ran belongs to no step any more: it neither
    // asks nor generates (the project may already be another one).
    if (released() || !isVisible()) return;
    showStepsDue_ = false;
    PageControl2->setTabVisible(pgMechanical2, false);
    if (p_.UchiGaiPageIdx >= 0 && p_.UchiGaiPageIdx < PageControl10->count()) {
        const QSignalBlocker block(PageControl10);
        PageControl10->setCurrentIndex(p_.UchiGaiPageIdx);
    }
    highlightOutlineTab();
    for (Discipline d : question_.painted(PageControl2->currentIndex())) AskRegenerate(d);
}

void TUchi::AskRegenerate(Discipline d) {
    if (busy_) return;
    busy_ = true;
    bool yes = false;
    try {
        yes = question_.AskRegenerate(d, host_.ui());
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
    showDue();
    if (!yes) return;
    if (d == Discipline::Mechanical)
        SpdBtnSei1Click();
    else
        SpBtnESakuClick();
}

void TUchi::focusShownGrid() {
    THVMutiDBGrid* grid = PageControl2->currentIndex() == pgMechanical   ? HVMutiDBGrid4
                          : PageControl2->currentIndex() == pgElectrical ? HVMutiDBGrid20
                                                                         : nullptr;
    if (grid && grid->isVisible()) grid->setFocus(Qt::OtherFocusReason);
}

void TUchi::pageShown(int index) {
    struct Said {
        TUchi* page;
        ~Said() { page->showDue(); }
    } said{this};
    switch (index) {
        case pgMechanical:
            TabSheet1Show();
            break;
        case pgElectrical:
            TabSheet3Show();
            break;
        case pgOutline:
            TabSheet21Show();
            break;
        default:
            break;
    }
}

void TUchi::TabSheet1Show() {
    showLargeItems(p_, dm_, Discipline::Mechanical);
    PageControl6->setCurrentIndex(0);
    AskRegenerate(Discipline::Mechanical);
}

void TUchi::TabSheet3Show() {
    showLargeItems(p_, dm_, Discipline::Electrical);
    PageControl8->setCurrentIndex(0);
    AskRegenerate(Discipline::Electrical);
}

void TUchi::TabSheet21Show() {
    AskRegenerate(Discipline::Mechanical);
    AskRegenerate(Discipline::Electrical);
}

void TUchi::PageControl10Change(int index) {
    p_.UchiGaiPageIdx = index;
    highlightOutlineTab();
    showDue();
}

bool TUchi::showsFigures(Discipline d, bool outline) const {
    const bool mech = d == Discipline::Mechanical;
    bool shows = false;
    if (!outline) {
        const Table& t = mech ? dm_.DSetUchiPi : dm_.DSetUchiDen;
        shows = t.active() && !t.isEmpty();
    } else {
        // An outline is out of date with its breakdown when it holds a text its composer wrote.
        for (const TMutiMOStringGrid* g :
             mech ? std::vector<const TMutiMOStringGrid*>{MutiMOGridGai1, MutiMOGridGai2}
                  : std::vector<const TMutiMOStringGrid*>{MutiMOGridGai3})
            for (int r = 0; r < g->rowCount() && !shows; ++r)
                for (int c = 0; c < g->colCount() && !shows; ++c)
                    if (!g->cell(c, r).empty()) shows = true;
    }
    return shows;
}

bool TUchi::shownOutOfDate(Discipline d, bool outline) const {
    return showsFigures(d, outline) &&
           !breakdownUpToDate(p_, dm_, d == Discipline::Mechanical ? 0 : 1);
}

void TUchi::showDue() {
    const Discipline gai =
        PageControl10->currentIndex() == 2 ? Discipline::Electrical : Discipline::Mechanical;
    const bool mech = showsFigures(Discipline::Mechanical, false);
    const bool elec = showsFigures(Discipline::Electrical, false);
    const bool outline = showsFigures(gai, true);
    // Both breakdowns judged on one reading of the project.
    const bool gaiElec = gai == Discipline::Electrical;
    const std::array<bool, 2> current =
        breakdownsUpToDate(p_, dm_, {mech || (outline && !gaiElec), elec || (outline && gaiElec)});
    LabelDueMech->setVisible(mech && !current[0]);
    LabelDueElec->setVisible(elec && !current[1]);
    LabelDueGai->setText(dueText(gai, true));
    LabelDueGai->setVisible(outline && !current[gaiElec ? 1 : 0]);
}

bool TUchi::goesOutAsIs(Discipline d, bool outline, bool exporting) {
    if (!shownOutOfDate(d, outline)) return true;
    return host_.ui().ask(dueQuestion(d, outline, exporting), Buttons::YesNo, Icon::Warning) ==
           Answer::No;
}

void TUchi::highlightOutlineTab() {
    QTabBar* bar = PageControl10->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabTextColor(i, i == PageControl10->currentIndex()
                                    ? QColor(Qt::blue)
                                    : palette().color(QPalette::WindowText));
}

// ---- generation -----------------------------------------------------------------------------

void TUchi::GetGaiyoKikai() {
    CopyGaiGrid(p_.MutiMOGridGai1, MutiMOGridGai1->data());
    CopyGaiGrid(p_.MutiMOGridGai2, MutiMOGridGai2->data());
    MutiMOGridGai1->setRowCount(MutiMOGridGai1->rowCount());
    MutiMOGridGai2->setRowCount(MutiMOGridGai2->rowCount());
}

void TUchi::GetGaiyoDenki() {
    CopyGaiGrid(p_.MutiMOGridGai3, MutiMOGridGai3->data());
    MutiMOGridGai3->setRowCount(MutiMOGridGai3->rowCount());
}

void TUchi::SpdBtnSei1Click() {
    generate(Discipline::Mechanical);
}
void TUchi::SpBtnESakuClick() {
    generate(Discipline::Electrical);
}

void TUchi::generate(Discipline d) {
    const bool mech = d == Discipline::Mechanical;
    const GenerationSteps steps = generationSteps(d, p_.use());
    const WaitCursor wait;
    const bool wasBusy = busy_;
    busy_ = true;
    struct Release {
        bool& flag;
        bool value;
        ~Release() { flag = value; }
    } release{busy_, wasBusy};
    // The discipline's picture catalogue is open around the run and closed in every case. Each
    // composer runs right after the engine; a step that fails (and has said why) ends the run.
    // Composers run only after an engine that has just completed: they read its quantities.
    bool done = true;
    if (mech)
        dm_.OpenGazo(1);
    else
        dm_.OpenEGazo(1);
    TableCloser catalogue(mech ? dm_.DSetGazo : dm_.DSetEGazo);
    const bool ran = static_cast<bool>(steps.engine);
    if (ran) done = steps.engine(p_, dm_, host_.ui());
    if (ran && done) {
        // Made for the project as it stands, from the values it now holds.
        breakdownGenerated(p_, dm_, mech ? 0 : 1);
    }
    for (const auto& compose : steps.composers) {
        if (!done || !ran) break;
        done = compose(p_, dm_, host_.ui());
    }
    catalogue.close();
    showDue();
    if (!done) return;
    if (mech)
        GetGaiyoKikai();
    else
        GetGaiyoDenki();
    if (mech) {
        PageControl6->update();
        PageControl7->update();
    } else {
        PageControl8->update();
    }
    PageControl10->update();
    showDue();
}

// ---- previews, exports, back ----------------------------------------------------------------

bool TUchi::storePendingEdit(Discipline d) {
    // The value typed into a cell (the buttons take no focus, so its editor is still open), then
    // the row, with its re-total.
    const bool mech = d == Discipline::Mechanical;
    const std::array<THVMutiDBGrid*, 2> grids = {mech ? HVMutiDBGrid4 : HVMutiDBGrid20,
                                                 mech ? HVMutiDBGrid13 : nullptr};
    for (THVMutiDBGrid* g : grids)
        if (g && !g->commitEditor()) return false;
    Table& t = breakdownTable(dm_, d);
    if (t.state() == TableState::Edit || t.state() == TableState::Insert) t.post();
    return true;
}

void TUchi::preview(int prtMode) {
    // What is being typed is stored first, so that the preview shows and prints the amounts and
    // totals as they now stand; a value refused (and told) opens no preview.
    const Discipline d = prtMode == 3 ? Discipline::Electrical : Discipline::Mechanical;
    if (!storePendingEdit(d)) return;
    if (!goesOutAsIs(d, false, false)) return;
    TForm_PR1 form(p_, dm_, host_.ui(), host_.dialogParent());
    p_.PrtMode = prtMode;
    if (onPreview) onPreview(form);
    form.exec();
    p_.PrtMode = 0;
}

void TUchi::SpdBtnPreVewClick() {
    preview(1);
}
void TUchi::SpBtnEViewClick() {
    preview(3);
}

// ---- the outline page's buttons ----------------------------------------------------------------

TMutiMOStringGrid* TUchi::shownOutlineGrid() const {
    switch (PageControl10->currentIndex()) {
        case 0:
            return MutiMOGridGai1;
        case 1:
            return MutiMOGridGai2;
        case 2:
            return MutiMOGridGai3;
        default:
            return nullptr;
    }
}

void TUchi::SpButton1PGaiClick() {
    // The outline shown goes to the project (with the cell being typed) before the preview reads
    // it.
    const int page = PageControl10->currentIndex();
    if (!goesOutAsIs(page == 2 ? Discipline::Electrical : Discipline::Mechanical, true, false))
        return;
    if (TMutiMOStringGrid* g = shownOutlineGrid()) {
        p_.PrtMode = 11 + page;
        CopyGaiGrid(g->data(), page == 0   ? p_.MutiMOGridGai1
                               : page == 1 ? p_.MutiMOGridGai2
                                           : p_.MutiMOGridGai3);
    }
    TForm_PRGai form(p_, dm_, host_.ui(), host_.dialogParent());
    if (onPreview) onPreview(form);
    try {
        form.exec();
    } catch (...) {
        p_.PrtMode = 0;
        throw;
    }
    p_.PrtMode = 0;
}

void TUchi::SpeedButton1Click() {
    if (!goesOutAsIs(
            PageControl10->currentIndex() == 2 ? Discipline::Electrical : Discipline::Mechanical,
            true, true))
        return;
    ravelo::exportOutlines(this, p_, PageControl10->currentIndex(), MutiMOGridGai1->data(),
                           MutiMOGridGai2->data(), MutiMOGridGai3->data(), host_.ui());
}

void TUchi::SpButton2PInsClick() {
    TMutiMOStringGrid* g = shownOutlineGrid();
    if (!g) return;
    const GridRect sel = g->selection();
    InsertGridRows(g, sel.top, sel.bottom - sel.top + 1);
}

void TUchi::SpButton3PDelClick() {
    TMutiMOStringGrid* g = shownOutlineGrid();
    if (!g) return;
    const GridRect sel = g->selection();
    DeleteGridRows(g, sel.top, sel.bottom);
}

namespace {

// Runs a change of the rows of `g` with its editor closed, then shows the grid's new shape and
// opens the editor again on the current cell.
void changeRows(TMutiMOStringGrid* g, const std::function<void(GridData&)>& change) {
    const bool editing = g->editorMode();
    g->hideEditor();
    change(g->data());
    g->setRowCount(g->data().rowCount());
    if (editing) g->showEditor();
}

}  // namespace

void TUchi::InsertGridRows(TMutiMOStringGrid* grid, int index, int count) {
    bool done = true;
    changeRows(grid, [&](GridData& d) { done = ravelo::InsertGridRows(d, index, count); });
    if (!done && count >= 1 && index >= 0) QApplication::beep();
}

void TUchi::DeleteGridRows(TMutiMOStringGrid* grid, int fromRow, int toRow) {
    changeRows(grid, [&](GridData& d) { ravelo::DeleteGridRows(d, fromRow, toRow); });
}

void TUchi::exportBreakdown(Discipline d) {
    if (!storePendingEdit(d)) return;
    if (!goesOutAsIs(d, false, true)) return;
    ravelo::exportBreakdown(this, p_, dm_, d, host_.ui());
}

void TUchi::SpdBtnXLSClick() {
    exportBreakdown(Discipline::Mechanical);
}
void TUchi::SpdBtnXLS2Click() {
    exportBreakdown(Discipline::Electrical);
}

void TUchi::reSumAfterDelete(Discipline d) {
    if (d == Discipline::Mechanical) {
        if (p_.SumKnoP3 != 0) ReSumUchiPi(p_, dm_);
    } else if (p_.SumKnoE != 0) {
        ReSumUchiDen(p_, dm_);
    }
}

void TUchi::SpeedBtn6BClick() {
    host_.goToStep(5);
}

}  // namespace ravelo::gui
