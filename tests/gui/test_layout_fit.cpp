// What the user sees at the window's fixed size of 798 x 578 with the program's fonts. Every page
// and tab of both building uses: no label, check box, radio button, group title, button or list
// item is wider than its box, no control is lower than its font, none is cut by its frame or lies
// over another, grid titles and cells (and every catalogue item a grid column offers) fit their
// columns, every grid shows its first column, and the window keeps its size throughout. The tab
// strips of steps ③ to ⑥ keep their tabs in view as tabs are chosen. Large figures typed into the
// floor table and the air-conditioner counts are shown whole.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/pickers/pick_ranges.h"
#include "core/tables/data_module.h"
#include "gui/controls/figure_fit.h"
#include "gui/controls/ft_combo.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/kucho_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/breakdown_support.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "support/text_recorder.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

QString describe(const QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    text.replace(QLatin1Char('\n'), QLatin1Char('|'));
    QString name = w->objectName();
    for (const QWidget* p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) name = QStringLiteral("in ") + p->objectName();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), name, text);
}

// The width the widest line of `text` takes in `fm` (mnemonic ampersands do not count).
int textWidth(const QFontMetrics& fm, QString text) {
    text.remove(QLatin1Char('&'));
    int w = 0;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

int lineCount(const QString& text) {
    return static_cast<int>(text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))).size());
}

bool insideScrolledArea(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p) return true;
    return false;
}

// What is wrong with one shown widget, or nothing.
QStringList fitProblems(QWidget* w) {
    QStringList out;
    const QFontMetrics fm(w->font());
    auto cut = [&](const char* what, int need, int have) {
        out << QStringLiteral("%1: %2 needs %3 px, has %4")
                   .arg(describe(w), QString::fromLatin1(what))
                   .arg(need)
                   .arg(have);
    };
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const QString t = l->text();
        if (t.isEmpty() || !l->pixmap().isNull() || Qt::mightBeRichText(t)) return out;
        const int m = l->margin();
        const QRect cr = l->contentsRect().adjusted(m, m, -m, -m);
        if (l->wordWrap()) {
            const int need = l->heightForWidth(l->width());
            if (need > l->height()) cut("wrapped text height", need, l->height());
        } else {
            const int need = textWidth(fm, t);
            if (need > cr.width()) cut("text width", need, cr.width());
            const int lines = lineCount(t);
            const int high = fm.height() + (lines - 1) * fm.lineSpacing();
            if (high > cr.height()) cut("text height", high, cr.height());
        }
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        if (b->text().isEmpty()) return out;
        const QSize need = b->sizeHint();
        if (need.width() > b->width()) cut("width", need.width(), b->width());
        if (fm.height() > b->height()) cut("height", fm.height(), b->height());
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text().isEmpty()) return out;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QRect cr = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        const int need = textWidth(fm, b->text()) + icon;
        if (need > cr.width()) cut("caption width", need, cr.width());
        const int high = fm.height() + (lineCount(b->text()) - 1) * fm.lineSpacing();
        if (high > cr.height()) cut("caption height", high, cr.height());
    } else if (auto* b = qobject_cast<QToolButton*>(w)) {
        if (b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly) return out;
        const int need = textWidth(fm, b->text()) + 4;
        if (need > b->width()) cut("caption width", need, b->width());
        if (fm.height() > b->height()) cut("caption height", fm.height(), b->height());
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty()) return out;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        if (label.right() > g->rect().right()) cut("title width", label.right() + 1, g->width());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        const QRect field =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        for (int i = 0; i < c->count(); ++i) {
            const int need = fm.horizontalAdvance(c->itemText(i));
            if (need > field.width())
                out << QStringLiteral("%1: item \"%2\" needs %3 px, has %4")
                           .arg(describe(w), c->itemText(i))
                           .arg(need)
                           .arg(field.width());
        }
        if (fm.height() > field.height()) cut("height", fm.height(), field.height());
    } else if (auto* c = qobject_cast<TFtCombo*>(w)) {
        const QWidget* shown =
            c->DisplayBox()->isVisible() ? static_cast<QWidget*>(c->DisplayBox()) : c->TextEdit();
        for (const QString& item : c->Items()) {
            const int need = fm.horizontalAdvance(item) + 2;
            if (need > shown->width())
                out << QStringLiteral("%1: item \"%2\" needs %3 px, has %4")
                           .arg(describe(w), item)
                           .arg(need)
                           .arg(shown->width());
        }
        if (fm.height() > shown->height()) cut("height", fm.height(), shown->height());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (qobject_cast<TFtCombo*>(e->parentWidget())) return out;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QMargins tm = e->textMargins();
        const QRect area = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const int have = area.height() - tm.top() - tm.bottom();
        if (fm.height() > have) cut("text height", fm.height(), have);
        // A field that only shows what was chosen (a fixture's name) shows it whole.
        const int wide = area.width() - tm.left() - tm.right() - 4;
        if (e->isReadOnly() && fm.horizontalAdvance(e->text()) > wide)
            cut("text width", fm.horizontalAdvance(e->text()), wide);
    } else if (auto* e = qobject_cast<TSaNumEdit*>(w)) {
        // The figure and a border of two pixels above and below it.
        if (fm.height() + 4 > e->height()) cut("height", fm.height() + 4, e->height());
    }
    return out;
}

// A control or a box that reaches past the widget that holds it is cut by it.
bool isControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const TFtCombo*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const TSaNumEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// Where the strip of `tabs` has scrolled to, and whether that is wrong: tabs pushed right of the
// strip's start, the chosen tab not wholly in view, or (`forward`: reached from the tabs before it)
// a scroll that the tabs up to the chosen one do not need or one that goes past it.
QString stripProblem(QTabWidget* tabs, bool forward) {
    QTabBar* bar = tabs->tabBar();
    int first = -1;
    for (int i = 0; i < bar->count() && first < 0; ++i)
        if (bar->isTabVisible(i)) first = i;
    int view = bar->width();  // the strip left of its arrows
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->isVisible()) view = std::min(view, b->x());
    const int offset = -bar->tabRect(first).left();
    const QRect cur = bar->tabRect(bar->currentIndex());
    const int end = cur.right() + offset;  // where the chosen tab ends with the strip unscrolled
    const QString at = QStringLiteral(
                           "%1 on \"%2\" (strip scrolled by %3, chosen tab %4..%5, %6 "
                           "shown): ")
                           .arg(tabs->objectName(), bar->tabText(bar->currentIndex()))
                           .arg(offset)
                           .arg(cur.left())
                           .arg(cur.right())
                           .arg(view);
    if (offset < 0) return at + QStringLiteral("empty room before the first tab");
    if (cur.left() < 0 || cur.right() >= view) return at + QStringLiteral("chosen tab not in view");
    if (forward && end < view && offset != 0)
        return at + QStringLiteral("scrolled though the tabs up to the chosen one fit");
    if (forward && end >= view && cur.right() < view - 2)
        return at + QStringLiteral("scrolled further than the chosen tab needs");
    return {};
}

// The picker context of a page grid (the grids of steps ③ to ⑤ that name catalogue items), or 0.
int pickModeOf(const QString& grid) {
    static const QHash<QString, int> modes = {
        {QStringLiteral("MutiMOGrid31"), 31}, {QStringLiteral("MutiMOGrid32"), 32},
        {QStringLiteral("MutiMOGrid33"), 33}, {QStringLiteral("MutiMOGrid36"), 36},
        {QStringLiteral("MutiMOGrid41"), 41}, {QStringLiteral("MutiMOGrid42"), 42},
        {QStringLiteral("MutiMOGrid43"), 43}, {QStringLiteral("MutiMOGrid44"), 44},
        {QStringLiteral("MutiMOGrid51"), 51}, {QStringLiteral("MutiMOGrid51b"), 512},
        {QStringLiteral("MutiMOGrid52"), 52}, {QStringLiteral("MutiMOGrid53"), 53}};
    return modes.value(grid, 0);
}

// Picks item `index` of a list box with the arrow keys, as a user would.
void chooseByKeys(QComboBox* c, int index) {
    c->setFocus();
    while (c->currentIndex() < index) QTest::keyClick(c, Qt::Key_Down);
    while (c->currentIndex() > index) QTest::keyClick(c, Qt::Key_Up);
    QCoreApplication::processEvents();
}

// Code and Name of every item of a catalogue.
QList<QPair<int, QString>> catalogueItems(Table& t) {
    QList<QPair<int, QString>> out;
    for (t.first(); !t.eof(); t.next())
        out.append(
            {t.field("Code").asInteger(), QString::fromStdString(t.field("Name").asString())});
    return out;
}

// The first tab widget shown on `page` (a step page, the materials page), or null.
QTabWidget* shownTabs(const QWidget* page) {
    for (QTabWidget* t : page->findChildren<QTabWidget*>())
        if (t->isVisible()) return t;
    return nullptr;
}

// Whether a drawn text is a fill of "#" that stands for a figure too wide for its cell.
bool isHashFill(const QString& text) {
    return !text.isEmpty() && text.count(QLatin1Char('#')) == text.size();
}

// The problems of the texts drawn in the cells of a grid: a text reaching past its cell (less one
// pixel either side, so that neighbouring texts never run together), a figure shown in part.
// `cellOf` gives the cell under a point of the viewport (empty: none or a title), `all` checks
// texts as well as figures.
QStringList drawnTextProblems(QWidget* viewport, const std::function<QRect(QPoint)>& cellOf,
                              bool all) {
    QStringList out;
    for (const DrawnText& t : TextRecorder::of(viewport, false)) {
        const QRect cell = cellOf(t.box.center().toPoint());
        if (cell.isEmpty() || cell.right() >= viewport->width()) continue;
        if (!all && !isFigure(t.text) && !isHashFill(t.text)) continue;
        if (t.box.left() < cell.left() + 1 || t.box.right() > cell.right())
            out << QStringLiteral("\"%1\" drawn over %2..%3 in the cell %4..%5")
                       .arg(t.text)
                       .arg(t.box.left())
                       .arg(t.box.right())
                       .arg(cell.left())
                       .arg(cell.right());
    }
    return out;
}

}  // namespace

class TestLayoutFit : public QObject {
    Q_OBJECT
  private slots:
    void everyPageAndTabFits_data();
    void everyPageAndTabFits();
    void tabStripsKeepTheirTabsInView_data() { everyPageAndTabFits_data(); }
    void tabStripsKeepTheirTabsInView();
    void largeFiguresShowWhole();
    void figuresTooWideShowHashes();

  private:
    void check(const QString& where);
    void visitTabs(QTabWidget* tabs, const QString& where);
    void showTab(QTabWidget* tabs, int index);
    void checkChoices(QWidget* tab, const QString& where, QSet<QComboBox*> done = {});
    void shot(const QString& where);

    void checkGrid(TMutiMOStringGrid* g, const QString& at);
    // Titles of a data grid fit their columns, and its figures are drawn whole inside their cells.
    void checkDataGrid(TDBGridEx* g, const QString& at);
    // The widest values the floor table of the use takes, typed into its first floor.
    void typeWidestFloorValues();
    // The hints shown on the status bar are drawn whole.
    void checkStatusHints();
    // Every item that a grid column's picker offers fits the column as the grid draws it.
    void checkOffers(TMutiMOStringGrid* g, const QString& at);

    TMainForm* w_ = nullptr;
    TDM1* dm_ = nullptr;
    bool office_ = false;
    QStringList problems_;
    QSet<QString> hints_;  // the status-bar hints of the controls met
    QString use_;
};

void TestLayoutFit::shot(const QString& where) {
    if (!qEnvironmentVariableIsSet("RAVELO_SHOTS")) return;
    QString name = use_ + QLatin1Char('_') + where;
    name.replace(QRegularExpression(QStringLiteral("[/ ／]")), QStringLiteral("_"));
    w_->grab().save(qEnvironmentVariable("RAVELO_SHOTS") + QLatin1Char('/') + name +
                    QStringLiteral(".png"));
}

void TestLayoutFit::check(const QString& where) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    shot(where);
    const QString at = use_ + QStringLiteral(" ") + where + QStringLiteral(": ");
    if (w_->size() != QSize(798, 578))
        problems_ << at + QStringLiteral("window is %1 x %2").arg(w_->width()).arg(w_->height());
    for (QWidget* c : w_->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->window() != w_) continue;
        // Measured with the fonts the program draws with, not with a stand-in for them.
        const QString family = QFontInfo(c->font()).family();
        if (!family.startsWith(QLatin1String("IPA")))
            problems_ << at + describe(c) + QStringLiteral(": drawn with %1").arg(family);
        for (const QString& p : fitProblems(c)) problems_ << at + p;
        QWidget* parent = c->parentWidget();
        if (isControl(c) && parent && !insideScrolledArea(c) && !qobject_cast<QTabBar*>(parent) &&
            !parent->rect().contains(c->geometry()))
            problems_ << at + describe(c) +
                             QStringLiteral(": cut by its frame (%1,%2 %3x%4 in %5x%6)")
                                 .arg(c->x())
                                 .arg(c->y())
                                 .arg(c->width())
                                 .arg(c->height())
                                 .arg(parent->width())
                                 .arg(parent->height());
        if (isControl(c) && parent && !insideScrolledArea(c) && !qobject_cast<QTabBar*>(parent))
            for (QObject* o : parent->children()) {
                auto* s = qobject_cast<QWidget*>(o);
                if (!s || s == c || !s->isVisible() || !isControl(s) || s->isWindow()) continue;
                if (parent->children().indexOf(s) < parent->children().indexOf(c)) continue;
                if (c->geometry().intersects(s->geometry()))
                    problems_ << at + describe(c) + QStringLiteral(" overlaps ") + describe(s) +
                                     QStringLiteral(" by %1 px")
                                         .arg(c->geometry().intersected(s->geometry()).width());
            }
        if (auto* g = qobject_cast<TMutiMOStringGrid*>(c)) checkGrid(g, at);
        if (auto* g = qobject_cast<TDBGridEx*>(c)) checkDataGrid(g, at);
        if (!c->statusTip().isEmpty()) hints_.insert(c->statusTip());
    }
}

void TestLayoutFit::checkDataGrid(TDBGridEx* g, const QString& at) {
    const int headerHigh = g->horizontalHeader()->height();
    const QFontMetrics tf(g->TitleFont());
    for (int col = 0; col < static_cast<int>(g->columns().size()); ++col) {
        if (g->isColumnHidden(col)) continue;
        QString t = g->model()->headerData(col, Qt::Horizontal).toString();
        if (t.trimmed().isEmpty()) continue;
        const QStringList lines = THVMutiDBGrid::titleLines(t).split(QLatin1Char('\n'));
        // The title is drawn one pixel in from the section's edges.
        for (const QString& line : lines)
            if (tf.horizontalAdvance(line) > g->columnWidth(col) - 2)
                problems_ << at + describe(g) +
                                 QStringLiteral(": title \"%1\" needs %2 px, has %3")
                                     .arg(t)
                                     .arg(tf.horizontalAdvance(line))
                                     .arg(g->columnWidth(col) - 2);
        if (static_cast<int>(lines.size()) * tf.height() > headerHigh - 2)
            problems_ << at + describe(g) +
                             QStringLiteral(": title \"%1\" needs %2 px high, has %3")
                                 .arg(t)
                                 .arg(lines.size() * tf.height())
                                 .arg(headerHigh - 2);
    }
    // Codes, units and figures of every row fit their columns (the default masters' and
    // catalogues' widest among them); names, specifications and remarks may run on.
    static const QSet<QString> freeText = {
        QStringLiteral("mei"),   QStringLiteral("siyo"), QStringLiteral("biko"),
        QStringLiteral("biko2"), QStringLiteral("Name"), QStringLiteral("Siyo"),
        QStringLiteral("Siyo2"), QStringLiteral("Biko"), QStringLiteral("Ga")};
    const QFontMetrics cf(g->font());
    for (int col = 0; col < static_cast<int>(g->columns().size()); ++col) {
        if (g->isColumnHidden(col) ||
            freeText.contains(QString::fromStdString(g->column(col).fieldName)))
            continue;
        // The cell less its grid line, the text 2 px in from either side.
        const int room = g->columnWidth(col) - 5;
        QString widest;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            const QString v = g->cellText(r, col);
            if (cf.horizontalAdvance(v) > cf.horizontalAdvance(widest)) widest = v;
        }
        if (cf.horizontalAdvance(widest) > room)
            problems_ << at + describe(g) +
                             QStringLiteral(": column %1 cannot show \"%2\" (%3 px in %4)")
                                 .arg(col)
                                 .arg(widest)
                                 .arg(cf.horizontalAdvance(widest))
                                 .arg(room);
    }
    for (const QString& p : drawnTextProblems(
             g->viewport(),
             [g](QPoint pt) {
                 const QModelIndex i = g->indexAt(pt);
                 return i.isValid() ? g->visualRect(i).adjusted(0, 0, -1, 0) : QRect();
             },
             false))
        problems_ << at + describe(g) + QStringLiteral(": ") + p;
}

void TestLayoutFit::typeWidestFloorValues() {
    auto* floors = w_->findChild<FloorPage*>();
    QVERIFY(floors);
    TMutiMOStringGrid* g = office_ ? floors->MutiMOGrid2 : floors->MutiMOGrid1;
    const int use = office_ ? UseJimusho : UseJutaku;
    // The widest value each number column takes: heights to the centimetre below 100 m, counts of
    // four digits (three of them within the dwellings and rooms the table takes).
    for (int col : office_ ? QList<int>{1, 2} : QList<int>{1}) {
        clickCell(g, col, 1);
        typeIntoCell(g, QStringLiteral("99.99"));
    }
    for (int col : office_ ? QList<int>{4, 7, 10} : QList<int>{3, 6, 9}) {
        clickCell(g, col, 1);
        typeIntoCell(g, QStringLiteral("9999"));
    }
    // The areas take five figures, within what the table holds in all (the largest building): one
    // area at a time holds the most its cell takes beside the other floors, shown whole, and so
    // does the floor's total.
    const QList<int> areas =
        office_ ? QList<int>{5, 8, 11, 12, 13, 14, 15} : QList<int>{4, 7, 10, 11, 12};
    auto typeArea = [&](int col, const QString& value) {
        clickCell(g, col, 1);
        typeIntoCell(g, value);
        clickCell(g, 1, 2);  // the editor away from the first floor
        g->setLeftCol(g->fixedCols());
    };
    for (int col : areas) typeArea(col, QStringLiteral("0"));
    const int total = office_ ? 16 : 13;
    for (int col : areas) {
        const std::int64_t most =
            floorCellMax(g->data(), use, col, 1, leadingInt(floors->SaNumPH->Text().toStdString()));
        QVERIFY2(most >= 10000, qPrintable(QString::number(most)));
        typeArea(col, QString::number(most));
        QCOMPARE(g->cell(col, 1), std::to_string(most));
        const bool counted = col != (office_ ? 15 : 12);
        QCOMPARE(g->cell(total, 1), counted ? std::to_string(most) : std::string("0"));
        check(QStringLiteral("step2 widest, column %1").arg(col));
        typeArea(col, QStringLiteral("0"));
    }
    QCOMPARE(g->cell(1, 1), std::string("99.99"));
}

void TestLayoutFit::checkStatusHints() {
    QStatusBar* bar = w_->statusBar();
    for (const QString& hint : std::as_const(hints_)) {
        w_->setStatusText(hint);
        QCoreApplication::processEvents();
        // The bar draws its message from 6 px to 12 px short of its right edge, cut there.
        for (const DrawnText& t : TextRecorder::of(bar, true))
            if (t.box.left() < 0 || t.box.right() > bar->width() - 12)
                problems_ << use_ + QStringLiteral(" status bar: \"%1\" drawn over %2..%3 in %4")
                                        .arg(hint)
                                        .arg(t.box.left())
                                        .arg(t.box.right())
                                        .arg(bar->width());
    }
    QString longest;
    for (const QString& hint : std::as_const(hints_))
        if (hint.size() > longest.size()) longest = hint;
    w_->setStatusText(longest);
    shot(QStringLiteral("status bar longest hint"));
    w_->setStatusText(QString());
}

// Titles and cells fit their columns, the first column is shown and columns wider than the grid
// can be scrolled to.
void TestLayoutFit::checkGrid(TMutiMOStringGrid* g, const QString& at) {
    checkOffers(g, at);
    for (int col = 0; col < g->colCount(); ++col) {
        if (g->colWidth(col) <= 0 || g->cellRect(col, 0).isEmpty()) continue;
        QString t = QString::fromStdString(g->cell(col, 0));
        if (t.isEmpty()) t = QString::fromStdString(g->data().column(col).caption);
        if (t.trimmed().isEmpty()) continue;
        const QFontMetrics tf(g->fixCellFont(col));
        for (const QString& line : t.split(QLatin1Char(';')))
            if (tf.horizontalAdvance(line) > g->colWidth(col) - 2)
                problems_ << at + describe(g) +
                                 QStringLiteral(": caption \"%1\" needs %2 px, has %3")
                                     .arg(t)
                                     .arg(tf.horizontalAdvance(line))
                                     .arg(g->colWidth(col) - 2);
        // Two lines may take the title cell's whole height.
        const int lines = t.contains(QLatin1Char(';')) ? 2 : 1;
        if (lines * tf.height() > g->rowHeight(0))
            problems_ << at + describe(g) +
                             QStringLiteral(": caption \"%1\" needs %2 px high, has %3")
                                 .arg(t)
                                 .arg(lines * tf.height())
                                 .arg(g->rowHeight(0));
        const QFontMetrics cf(g->columnFont(col));
        for (int row = g->fixedRows(); row < g->rowCount(); ++row) {
            const QString v = QString::fromStdString(g->cell(col, row));
            if (col >= g->fixedCols() && cf.horizontalAdvance(v) > g->colWidth(col) - 10)
                problems_ << at + describe(g) +
                                 QStringLiteral(": cell %1,%2 \"%3\" needs %4 px, has %5")
                                     .arg(col)
                                     .arg(row)
                                     .arg(v)
                                     .arg(cf.horizontalAdvance(v))
                                     .arg(g->colWidth(col) - 10);
        }
    }
    for (const QString& p : drawnTextProblems(
             g->viewport(),
             [g](QPoint pt) {
                 int c = -1, r = -1;
                 if (!g->mouseToCell(pt, c, r) || c < g->fixedCols() || r < g->fixedRows())
                     return QRect();
                 return g->cellRect(c, r);
             },
             true))
        problems_ << at + describe(g) + QStringLiteral(": ") + p;
    if (g->colCount() > 0 && g->cellRect(0, std::min(1, g->rowCount() - 1)).isEmpty())
        problems_ << at + describe(g) + QStringLiteral(": column 0 not shown");
    int total = 0;
    for (int col = 0; col < g->colCount(); ++col) total += g->colWidth(col) + 1;
    if (total > g->viewport()->width() + 1 && !g->horizontalScrollBar()->isVisible())
        problems_ << at + describe(g) +
                         QStringLiteral(": columns %1 px wide in %2 px, no scroll bar")
                             .arg(total)
                             .arg(g->viewport()->width());
}

void TestLayoutFit::checkOffers(TMutiMOStringGrid* g, const QString& at) {
    const int mode = pickModeOf(g->objectName());
    if (!mode || !dm_) return;
    const bool electrical = isElectricalPickMode(mode);
    Table& t = electrical ? dm_->DSetEGazo : dm_->DSetGazo;
    if (!t.active()) return;
    static QHash<bool, QList<QPair<int, QString>>> items;
    if (!items.contains(electrical)) items[electrical] = catalogueItems(t);
    for (int col = 0; col < g->colCount(); ++col) {
        const PickRangeRow* offer =
            findPickRange(mode, col, office_ ? PickUse::Offices : PickUse::Housing);
        if (!offer || g->colWidth(col) <= 0) continue;
        const QFontMetrics fm(g->columnFont(col));
        int need = 0;
        QString widest;
        for (const auto& [code, name] : items[electrical])
            for (const TableFilter::Range& r : offer->ranges)
                if (code >= r.low && code <= r.high && fm.horizontalAdvance(name) > need) {
                    need = fm.horizontalAdvance(name);
                    widest = name;
                }
        if (need > g->colWidth(col) - 10)
            problems_ << at + describe(g) +
                             QStringLiteral(
                                 ": column %1 (%2 px) cannot show the offered \"%3\" "
                                 "(%4 px)")
                                 .arg(col)
                                 .arg(g->colWidth(col) - 10)
                                 .arg(widest)
                                 .arg(need);
    }
}

// Brings the tab into the strip with the strip's arrows, as a user would, and clicks it.
void TestLayoutFit::showTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QToolButton* arrows[2] = {nullptr, nullptr};
    for (QToolButton* b : bar->findChildren<QToolButton*>()) {
        if (b->arrowType() == Qt::LeftArrow) arrows[0] = b;
        if (b->arrowType() == Qt::RightArrow) arrows[1] = b;
    }
    for (int i = 0; i < 40; ++i) {
        const QRect r = bar->tabRect(index);
        const int right = arrows[0] && arrows[0]->isVisible() ? arrows[0]->x() : bar->width();
        if (r.left() < 0 && arrows[0])
            QTest::mouseClick(arrows[0], Qt::LeftButton);
        else if (r.right() >= right && arrows[1])
            QTest::mouseClick(arrows[1], Qt::LeftButton);
        else
            break;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCoreApplication::processEvents();
}

// The lists on a tab that show other panels by their choice: each of their items is chosen and
// the tab checked again (with the lists that the choice shows in turn), then the list goes back to
// its item.
void TestLayoutFit::checkChoices(QWidget* tab, const QString& where, QSet<QComboBox*> done) {
    static const QStringList kSwitching = {
        QStringLiteral("CombHosiki"), QStringLiteral("ComBoxTelCon"), QStringLiteral("ComBoxANT"),
        QStringLiteral("CmBoxQB"), QStringLiteral("CmBoxQBset")};
    for (QComboBox* c : tab->findChildren<QComboBox*>()) {
        if (done.contains(c) || !kSwitching.contains(c->objectName()) || !c->isVisible()) continue;
        done.insert(c);
        const int was = c->currentIndex();
        for (int i = 0; i < c->count(); ++i) {
            if (i == was) continue;
            chooseByKeys(c, i);
            const QString here = where + QStringLiteral(" %1=%2").arg(c->objectName()).arg(i);
            check(here);
            checkChoices(tab, here, done);
        }
        chooseByKeys(c, was);
    }
}

// Each shown tab of `tabs` clicked in turn; a tab that holds tab controls of its own has those
// walked as well.
void TestLayoutFit::visitTabs(QTabWidget* tabs, const QString& where) {
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i)) continue;
        showTab(tabs, i);
        if (tabs->currentIndex() != i) {
            problems_ << use_ + QLatin1Char(' ') + where +
                             QStringLiteral(": tab %1 could not be chosen").arg(i);
            continue;
        }
        const QString here = where + QLatin1Char(' ') + tabs->tabText(i).trimmed();
        QList<QTabWidget*> inner;
        for (QTabWidget* t : tabs->widget(i)->findChildren<QTabWidget*>())
            if (t->isVisible()) inner << t;
        check(here);
        checkChoices(tabs->widget(i), here);
        for (QTabWidget* t : inner) visitTabs(t, here);
    }
}

void TestLayoutFit::everyPageAndTabFits_data() {
    ravelo::testing::addUseRows();
}

void TestLayoutFit::everyPageAndTabFits() {
    QFETCH(bool, office);
    use_ = office ? QStringLiteral("office") : QStringLiteral("housing");
    office_ = office;
    problems_.clear();
    hints_.clear();
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    w_ = &w;
    dm_ = &program->dataModule();
    QApplication::setActiveWindow(&w);
    // The widgets draw with the IPA fonts the program asks for, not with a stand-in.
    QCOMPARE(QFontInfo(w.font()).family(), QStringLiteral("IPAGothic"));

    check(QStringLiteral("step1"));
    // A name of the full forty characters: the banner gives way to it, not the window.
    const QString name = QStringLiteral(
        "東京都千代田区丸の内三丁目計画新築工事設備概算見積り第二期工区Ａ棟Ｂ棟・外構工事");
    QCOMPARE(name.size(), 40);
    QVERIFY(enterSteps12(w, name, office));
    QCOMPARE(program->project().outline.Label2, name.toStdString());
    for (int step = 3; step <= 6; ++step) {
        QVERIFY(clickNextTo(w, step));
        QCoreApplication::processEvents();
        QTabWidget* tabs = shownTabs(w.heldPage(step));
        QVERIFY(tabs);
        visitTabs(tabs, QStringLiteral("step%1").arg(step));
    }
    // The emergency alarm ticked in place of the fire alarm shows its own group on tab 12.
    QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(shownStep(w), 5);
    auto* tabs5 = w.heldPage(5)->findChild<QTabWidget*>(QStringLiteral("PageControl5"));
    QVERIFY(tabs5);
    showTab(tabs5, 0);
    auto* keiho = tabs5->findChild<QCheckBox*>(QStringLiteral("Ck12_Keiho"));
    QVERIFY(keiho);
    QTest::mouseClick(keiho, Qt::LeftButton);
    QVERIFY(keiho->isChecked());
    showTab(tabs5, 12);
    QVERIFY(tabs5->findChild<QWidget*>(QStringLiteral("GroupBoxKe"))->isVisible());
    check(QStringLiteral("step5 ／防災 非常警報"));
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    check(QStringLiteral("step2"));
    typeWidestFloorValues();
    check(QStringLiteral("step2 widest"));
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    check(QStringLiteral("step1 again"));
    QTest::mouseClick(w.stepButton(8), Qt::LeftButton);
    QTabWidget* materials = shownTabs(w.Tab8_Zairyo);
    QVERIFY(materials);
    visitTabs(materials, QStringLiteral("materials"));
    for (QAction* a : w.findChildren<QAction*>())
        if (!a->statusTip().isEmpty()) hints_.insert(a->statusTip());
    for (TMutiMOStringGrid* g : w.findChildren<TMutiMOStringGrid*>())
        for (int c = 0; c < g->colCount(); ++c)
            if (!g->data().column(c).hint.empty())
                hints_.insert(QString::fromStdString(g->data().column(c).hint));
    checkStatusHints();

    // Each one on its own line (a failure message would be cut short), then the count.
    for (const QString& p : problems_) qWarning().noquote() << p;
    dm_ = nullptr;
    QVERIFY2(problems_.isEmpty(),
             qPrintable(QStringLiteral("%1 controls do not fit").arg(problems_.size())));
}

// The tab strips of steps ③ to ⑥ as their tabs are chosen: by a click on each tab from the first
// to the last (bringing it into the strip with its arrows where needed), back on the first one, and
// by the page's next button through all of them until the page hands over to the next step.
void TestLayoutFit::tabStripsKeepTheirTabsInView() {
    QFETCH(bool, office);
    use_ = office ? QStringLiteral("office") : QStringLiteral("housing");
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    w_ = &w;
    QApplication::setActiveWindow(&w);
    QVERIFY(enterSteps12(w, QStringLiteral("試験"), office));
    QStringList wrong;
    auto look = [&](QTabWidget* tabs, bool forward, const QString& how) {
        QCoreApplication::processEvents();
        const QString p = stripProblem(tabs, forward);
        if (!p.isEmpty()) wrong << use_ + QLatin1Char(' ') + how + QStringLiteral(": ") + p;
    };
    for (int step = 3; step <= 6; ++step) {
        QCOMPARE(shownStep(w), step);
        QTabWidget* tabs = shownTabs(w.heldPage(step));
        QVERIFY(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i)) continue;
            showTab(tabs, i);
            QCOMPARE(tabs->currentIndex(), i);
            look(tabs, true, QStringLiteral("clicked"));
        }
        showTab(tabs, 0);
        look(tabs, false, QStringLiteral("clicked back"));
        if (step == 6) break;
        auto* next =
            w.heldPage(step)->findChild<QToolButton*>(QStringLiteral("SpeedBtn%1N").arg(step));
        QVERIFY(next);
        for (int i = 0; i < 30 && shownStep(w) == step; ++i) {
            QTest::mouseClick(next, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (shownStep(w) == step) look(tabs, true, QStringLiteral("next button"));
        }
    }
    for (const QString& p : wrong) qWarning().noquote() << p;
    QVERIFY2(wrong.isEmpty(),
             qPrintable(QStringLiteral("%1 strips out of place").arg(wrong.size())));
}

// Figures typed as large as the fields take are shown whole: every number of a floor of step ②
// (heights, room counts, areas and the floor's total, drawn with or without thousands separators)
// and the set count of an office air-conditioner row on step ④ (drawn with the cell's margins).
void TestLayoutFit::largeFiguresShowWhole() {
    use_ = QStringLiteral("office");
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    w_ = &w;
    QApplication::setActiveWindow(&w);
    QVERIFY(enterSteps12(w, QStringLiteral("試験"), true));

    // Step ②: the first floor's heights and room counts as wide as their columns take them, and
    // each area in turn as large as the table holds beside the other floors (the areas are within
    // the largest building in all), with the floor's total.
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    auto* floors = w.findChild<FloorPage*>();
    QVERIFY(floors);
    TMutiMOStringGrid* g = floors->MutiMOGrid2;
    const QList<int> areas = {5, 8, 11, 12, 13, 14, 15};
    for (int col : {1, 2, 4, 7, 10, 5, 8, 11, 12, 13, 14, 15}) {
        clickCell(g, col, 1);
        typeIntoCell(g, col <= 2              ? QStringLiteral("99.99")
                        : areas.contains(col) ? QStringLiteral("0")
                                              : QStringLiteral("9999"));
    }
    // Whether every number of the first floor is drawn whole in its column.
    auto drawnWhole = [&](const QString& where) {
        clickCell(g, 1, 2);  // the editor away from the first floor
        g->setLeftCol(g->fixedCols());
        QCoreApplication::processEvents();
        shot(where);
        for (int col = 1; col < g->colCount(); ++col) {
            if (col == 3 || col == 6 || col == 9) continue;  // the use types
            const QString text = QString::fromStdString(g->cell(col, 1));
            // The page draws the areas and the total with separators 2 px in from the cell's
            // sides; the grid draws the heights, counts and stairs as they are, 5 px in.
            const bool grouped = col == 5 || col == 8 || col == 11 || col == 12 || col == 13 ||
                                 col == 15 || col == 16;
            const QString shown = grouped ? formatThousands(text) : text;
            const int room = g->colWidth(col) - (grouped ? 4 : 10);
            const int need = QFontMetrics(g->columnFont(col)).horizontalAdvance(shown);
            QVERIFY2(need <= room,
                     qPrintable(QStringLiteral("%1: column %2 shows \"%3\" in %4 px, needs %5")
                                    .arg(where)
                                    .arg(col)
                                    .arg(shown)
                                    .arg(room)
                                    .arg(need)));
        }
    };
    for (int col : areas) {
        const std::int64_t most = floorCellMax(g->data(), UseJimusho, col, 1,
                                               leadingInt(floors->SaNumPH->Text().toStdString()));
        QVERIFY2(most >= 10000, qPrintable(QString::number(most)));
        clickCell(g, col, 1);
        typeIntoCell(g, QString::number(most));
        QCOMPARE(g->cell(col, 1), std::to_string(most));
        QCOMPARE(g->cell(16, 1), col == 15 ? std::string("0") : std::to_string(most));
        drawnWhole(QStringLiteral("step2 large, column %1").arg(col));
        if (QTest::currentTestFailed()) return;
        clickCell(g, col, 1);
        typeIntoCell(g, QStringLiteral("0"));
    }

    // Step ④: a five-digit number of sets typed on the office air-conditioning tab.
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QVERIFY(clickNextTo(w, 4));
    auto* kucho = qobject_cast<TKucho*>(w.heldPage(4));
    QVERIFY(kucho);
    clickTabHolding(kucho->PageControl4, kucho->MutiMOGrid44);
    TMutiMOStringGrid* g44 = kucho->MutiMOGrid44;
    for (int col : {5, 10, 15}) {
        clickCell(g44, col, 1);
        typeIntoCell(g44, QStringLiteral("99999"));
        QCOMPARE(g44->cell(col, 1), std::string("99999"));
        const int need =
            QFontMetrics(g44->columnFont(col)).horizontalAdvance(QStringLiteral("99999"));
        QVERIFY2(need <= g44->colWidth(col) - 10,
                 qPrintable(QStringLiteral("column %1 shows the count in %2 px, needs %3")
                                .arg(col)
                                .arg(g44->colWidth(col) - 10)
                                .arg(need)));
    }
    g44->setLeftCol(g44->fixedCols());
    shot(QStringLiteral("step4 large"));
}

namespace {

// The tooltip a user gets resting the pointer on `pos` of a grid's viewport.
QString tooltipAt(QWidget* viewport, QPoint pos) {
    QToolTip::hideText();  // a tooltip shown before goes after a short delay
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return QStringLiteral("(the tooltip shown before stayed)");
    QHelpEvent e(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The texts drawn inside `cell` of a viewport, joined by "|".
QString drawnIn(QWidget* viewport, const QRect& cell) {
    QStringList out;
    for (const DrawnText& t : TextRecorder::of(viewport, false))
        if (cell.contains(t.box.center().toPoint())) out << t.text;
    return out.join(QLatin1Char('|'));
}

// Types `text` into the current cell of a data grid (the first key opens its editor) and ends it
// with Enter.
void typeIntoDataCell(TDBGridEx* g, const QString& text) {
    g->setFocus();
    QTest::keyClicks(g, text.left(1));
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

}  // namespace

// Figures wider than their cells: a unit price of the mechanical master, a unit price and price
// factors of the mechanical price grid and a storey height of the floor table are drawn as "#"
// across the cell, never cut to their last digits, and the cell's tooltip gives the whole value;
// every other figure of those grids, and of the breakdown of step ⑥ with an amount of fifteen
// digits, is drawn whole inside its cell.
void TestLayoutFit::figuresTooWideShowHashes() {
    use_ = QStringLiteral("housing");
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    w_ = &w;
    QApplication::setActiveWindow(&w);
    QVERIFY(enterSteps12(w, QStringLiteral("試験"), false));
    QVERIFY(clickNextTo(w, 6));
    auto* uchi = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(uchi);
    THVMutiDBGrid* g4 = uchi->HVMutiDBGrid4;
    QTRY_VERIFY(g4->model()->rowCount() > 0);  // the first paint generated the breakdown
    Table& pi = program->dataModule().DSetUchiPi;
    int water = -1, grand = -1;
    for (int r = 0; r < g4->model()->rowCount(); ++r) {
        const std::vector<Value> v = g4->rowValues(r);
        const int kno =
            static_cast<int>(v[static_cast<std::size_t>(pi.fieldIndex("kno"))].toInteger());
        if (kno == 2307) water = r;
        if (kno == 4909) grand = r;
    }
    QVERIFY(water >= 0 && grand >= 0);
    // An amount of fifteen digits (near the largest the field holds) is shown whole in the amount
    // column, and so are the totals it makes: the column is wide enough for any amount.
    g4->scrollTo(g4->model()->index(water, 9));  // the amount column, clicked
    QTest::mouseClick(g4->viewport(), Qt::LeftButton, {},
                      g4->visualRect(g4->model()->index(water, 9)).center());
    QCOMPARE(g4->currentIndex(), g4->model()->index(water, 9));
    typeIntoDataCell(g4, QStringLiteral("123456789012345"));
    QCOMPARE(tanOfKno(pi, 2307), 123456789012345.0);
    g4->scrollTo(g4->model()->index(water, 9));
    QCoreApplication::processEvents();
    shot(QStringLiteral("step6 widest"));
    const QRect amount = g4->visualRect(g4->model()->index(water, 9));
    QCOMPARE(drawnIn(g4->viewport(), amount), QStringLiteral("123,456,789,012,345"));
    QCOMPARE(tooltipAt(g4->viewport(), amount.center()), QString());
    g4->scrollTo(g4->model()->index(grand, 9));
    QCoreApplication::processEvents();
    const QString total = drawnIn(g4->viewport(), g4->visualRect(g4->model()->index(grand, 9)));
    QVERIFY2(total.startsWith(QStringLiteral("123,456,")) && total.size() == 19, qPrintable(total));
    QStringList wrong = drawnTextProblems(
        g4->viewport(),
        [g4](QPoint pt) {
            const QModelIndex i = g4->indexAt(pt);
            return i.isValid() ? g4->visualRect(i).adjusted(0, 0, -1, 0) : QRect();
        },
        false);

    // The mechanical master: the largest unit price it takes, with four decimals.
    auto* zaiM =
        qobject_cast<THVMutiDBGrid*>(reachGrid(*program, 0, QStringLiteral("HVMutiDBGridZaiM")));
    QVERIFY(zaiM);
    const QModelIndex price = zaiM->model()->index(0, 5);
    QCOMPARE(zaiM->column(5).fieldName, std::string("ltan"));
    QTest::mouseClick(zaiM->viewport(), Qt::LeftButton, {}, zaiM->visualRect(price).center());
    typeIntoDataCell(zaiM, QStringLiteral("9999998.9999"));
    QCoreApplication::processEvents();
    shot(QStringLiteral("materials master hashes"));
    QVERIFY2(isHashFill(drawnIn(zaiM->viewport(), zaiM->visualRect(price))),
             qPrintable(drawnIn(zaiM->viewport(), zaiM->visualRect(price))));
    QCOMPARE(tooltipAt(zaiM->viewport(), zaiM->visualRect(price).center()),
             QStringLiteral("9,999,998.9999"));

    // The mechanical price grid: price factors too wide for their column (a price factor takes up
    // to 1 with as many decimals as are typed; a unit price takes up to 9,999,999, which the unit
    // price column shows whole).
    auto* g81 =
        qobject_cast<TMutiMOStringGrid*>(reachGrid(*program, 0, QStringLiteral("MutiMOGrid81")));
    QVERIFY(g81);
    const struct {
        int col, row;
        const char* whole;
    } cases[] = {{6, 3, "0.71828182845904"}, {6, 1, "0.9876543210123"}, {6, 2, "0.12345678901"}};
    for (const auto& c : cases) {
        clickCell(g81, c.col, c.row);
        typeIntoCell(g81, QString::fromLatin1(c.whole));
        QCOMPARE(g81->cell(c.col, c.row), std::string(c.whole));
    }
    g81->setLeftCol(g81->fixedCols());
    g81->setTopRow(g81->fixedRows());
    clickCell(g81, 2, 3);  // the editor away from the cells looked at
    QCoreApplication::processEvents();
    shot(QStringLiteral("materials price grid hashes"));
    for (const auto& c : cases) {
        const QRect cell = g81->cellRect(c.col, c.row);
        QVERIFY2(isHashFill(drawnIn(g81->viewport(), cell)),
                 qPrintable(drawnIn(g81->viewport(), cell)));
        QCOMPARE(tooltipAt(g81->viewport(), cell.center()), QString::fromLatin1(c.whole));
    }
    // A figure that fits has no tooltip of its own.
    QCOMPARE(tooltipAt(g81->viewport(), g81->cellRect(5, 2).center()), g81->toolTip());
    wrong << drawnTextProblems(
        g81->viewport(),
        [g81](QPoint pt) {
            int c = -1, r = -1;
            if (!g81->mouseToCell(pt, c, r) || c < g81->fixedCols() || r < g81->fixedRows())
                return QRect();
            return g81->cellRect(c, r);
        },
        false);

    // The floor table: a storey height far beyond the column, as a project file of an older
    // version can bring it (the column takes no more than 99.99 from the keyboard).
    program->project().MutiMOGrid1.setCell(1, 2, "12345.67");
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    auto* floors = w.findChild<FloorPage*>();
    QVERIFY(floors);
    TMutiMOStringGrid* g1 = floors->MutiMOGrid1;
    clickCell(g1, 1, 4);
    g1->setLeftCol(g1->fixedCols());
    QCoreApplication::processEvents();
    const QRect height = g1->cellRect(1, 2);
    QVERIFY2(isHashFill(drawnIn(g1->viewport(), height)),
             qPrintable(drawnIn(g1->viewport(), height)));
    QCOMPARE(tooltipAt(g1->viewport(), height.center()), QStringLiteral("12345.67"));
    QCOMPARE(tooltipAt(g1->viewport(), g1->cellRect(1, 3).center()), QString());

    for (const QString& p : wrong) qWarning().noquote() << p;
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 figures cut").arg(wrong.size())));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestLayoutFit t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_layout_fit.moc"
