#include "gui/pages/floor_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/autoset/autoset.h"
#include "core/autoset/derived_values.h"
#include "core/edit/num_edit_model.h"
#include "core/model/floor_columns.h"
#include "core/model/floor_values.h"
#include "core/model/layout.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/text/cp932.h"
#include "gui/controls/figure_fit.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/number_keys.h"
#include "gui/controls/refusal_tip.h"
#include "gui/controls/sa_num_edit.h"

namespace ravelo::gui {

QString formatThousands(const QString& text) {
    if (text.isEmpty()) return text;
    auto v = strictFloat(text.toStdString());
    if (!v) return text;
    return QString::fromStdString(padLeftToWidth(formatGroupedFixed(*v, 0), 5));
}

namespace {

// A floor grid judges every new text of a cell, typed or pasted, before the cell takes it: a text
// that cannot make its column's number goes back to what the cell holds, as the key that made it;
// a number beyond what the cell takes (more figures than its column's, or beyond what keeps the
// table within the largest building) is refused whole, the cell back to its value from before the
// edit. The page shows why.
class FloorGrid : public TMutiMOStringGrid {
  public:
    using TMutiMOStringGrid::TMutiMOStringGrid;

    std::function<FloorRefusal(int col, int row, const std::string& oldText,
                               const std::string& text)>
        judge;
    std::function<void(FloorRefusal why, const std::string& text)> refused;
    std::function<QString(FloorRefusal why, const std::string& text)> tipOf;

    void setEditText(int col, int row, const std::string& value) override {
        const FloorRefusal why =
            judge ? judge(col, row, cell(col, row), value) : FloorRefusal::None;
        if (why == FloorRefusal::None) {
            TMutiMOStringGrid::setEditText(col, row, value);
            return;
        }
        if (why == FloorRefusal::Digits || why == FloorRefusal::TooLarge) {
            refuseWhole(tipOf ? tipOf(why, value) : QString());
        } else {
            // The editor shows again what it showed before the key, and the keys after it go on
            // with it; the page shows why.
            refuseKey(tipOf ? tipOf(why, value) : QString());
        }
        if (refused) refused(why, value);
    }
};

// The columns whose figures the page draws itself, with thousands separators.
bool isNumberColumn(int use, int col) {
    const FloorColumn* c = floorColumn(use, col);
    return c && c->thousands;
}

// Where a floor grid draws the text of a cell: 2 px in from either side, so that the texts of
// neighbouring cells never run together.
QRect floorTextRoom(const QRect& cell) {
    return cell.adjusted(2, 0, -2, 0);
}

}  // namespace

FloorPage::FloorPage(Project& project, QWidget* parent) : QWidget(parent), p_(project) {
    setObjectName(QStringLiteral("FloorPage"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 0);
    MutiMOGrid1 = new FloorGrid(this);
    MutiMOGrid1->setObjectName(QStringLiteral("MutiMOGrid1"));
    MutiMOGrid2 = new FloorGrid(this);
    MutiMOGrid2->setObjectName(QStringLiteral("MutiMOGrid2"));
    MutiMOGrid1->setExternalData(&p_.MutiMOGrid1);
    MutiMOGrid2->setExternalData(&p_.MutiMOGrid2);
    v->addWidget(MutiMOGrid1, 1);
    v->addWidget(MutiMOGrid2, 1);
    wireGrid(MutiMOGrid1);
    wireGrid(MutiMOGrid2);

    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(new QLabel(QStringLiteral("塔屋面積 [m2] :"), this));
    SaNumPH = new TSaNumEdit(this);
    SaNumPH->setObjectName(QStringLiteral("SaNumPH"));
    SaNumPH->setIntegerLength(kPenthouseFieldDigits);
    // A whole number, as the floor totals and the project file read it: the point is refused as
    // it is typed.
    SaNumPH->setDecimalLength(0);
    SaNumPH->setMinus(false);
    SaNumPH->setAlignment(NumAlign::Right);
    SaNumPH->setFixedWidth(80);
    h->addWidget(SaNumPH);
    h->addSpacing(16);
    h->addWidget(new QLabel(QStringLiteral("集計面積 [m2] :"), this));
    G_Homen = new TSaNumEdit(this);
    G_Homen->setObjectName(QStringLiteral("G_Homen"));
    // Eight digits: the floor totals of the most floors a project holds, each as large as its
    // cells take.
    G_Homen->setIntegerLength(8);
    G_Homen->setReadOnly(true);
    G_Homen->setFocusPolicy(Qt::NoFocus);
    G_Homen->setColor(QColor(0xd4, 0xd0, 0xc8));
    G_Homen->setAlignment(NumAlign::Right);
    G_Homen->setFixedWidth(90);
    h->addWidget(G_Homen);
    v->addLayout(h);

    SaNumPH->onChange = [this](TSaNumEdit*) {
        if (loading_) return;
        p_.outline.SaNumPH = SaNumPH->Text().toStdString();
        penthouseChanged(p_);
        G_Homen->setText(QString::fromStdString(p_.outline.G_Homen));
    };
    loadFromModel();
}

int FloorPage::useOf(const TMutiMOStringGrid* g) const {
    return g == MutiMOGrid2 ? UseJimusho : UseJutaku;
}

const GridData& FloorPage::floorGrid(int use) const {
    return use == UseJimusho ? p_.MutiMOGrid2 : p_.MutiMOGrid1;
}

std::int64_t FloorPage::penthouse() const {
    return leadingInt64(p_.outline.SaNumPH);
}

void FloorPage::limitPenthouse() {
    const int use = useOf(currentGrid());
    const std::int64_t most = penthouseMax(floorGrid(use), use);
    SaNumPH->setMaxValue(most, QString::fromStdString(penthouseTip(most)));
}

QString FloorPage::refusalText(FloorRefusal why, const std::string& typed) const {
    TMutiMOStringGrid* g = currentGrid();
    const int use = useOf(g);
    switch (why) {
        case FloorRefusal::TooLarge:
            // A value beyond what keeps the table within the largest building says how much the
            // cell takes and which total bounds it.
            return QString::fromStdString(floorCellTip(
                use, g->col(), floorCellMax(floorGrid(use), use, g->col(), g->row(), penthouse())));
        case FloorRefusal::Digits:
            return QString::fromStdString(floorDigitsTip(use, g->col(), typed));
        case FloorRefusal::Minus:
            return QString::fromStdString(floorMinusTip(use, g->col()));
        default:
            return QString::fromUtf8(numEditRefusalText(why));
    }
}

void FloorPage::showRefusal(FloorRefusal why, const std::string& typed) {
    TMutiMOStringGrid* g = currentGrid();
    const QString text = refusalText(why, typed);
    if (text.isEmpty()) return;
    QWidget* at = g->inplaceEditor() && g->inplaceEditor()->isVisible()
                      ? static_cast<QWidget*>(g->inplaceEditor())
                      : g->viewport();
    // Just under the cell, as a number field puts its tip.
    const QPoint under = at == g->viewport() ? g->cellRect(g->col(), g->row()).bottomLeft()
                                             : QPoint(0, at->height() - 12);
    showRefusalTip(at, at->mapToGlobal(under), text);
    tipAt_ = at;
    refusalTip_.start();
    // The keys typed into the cell after a refused key or paste go on with it.
    if (at == g->inplaceEditor() && g->inplaceEditor()->keyUnderWay())
        keepRefusing(g->inplaceEditor(), text);
}

void FloorPage::hideRefusalTip() {
    if (tipAt_) ravelo::hideRefusalTip(tipAt_);
    tipAt_ = nullptr;
    refusalTip_.invalidate();
}

bool FloorPage::refusalTipUp() const {
    return tipAt_ && refusalTip_.isValid() && refusalTip_.elapsed() < kRefusalTipMs;
}

TMutiMOStringGrid* FloorPage::currentGrid() const {
    return p_.outline.CmB_yoto == UseJimusho ? MutiMOGrid2 : MutiMOGrid1;
}

void FloorPage::wireGrid(TMutiMOStringGrid* g) {
    // The editor stands in the current cell at all times: a click puts it (or the use list) there.
    g->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goEditing | goTabs |
                  goAlwaysShowEditor);
    g->viewport()->setMouseTracking(true);
    g->viewport()->installEventFilter(this);
    g->onSetEditText = [this](int col, int row, const std::string& value) {
        const std::optional<std::string> status = floorCellTyped(p_, col, row, value);
        if (status && setStatus) setStatus(QString::fromStdString(*status));
        G_Homen->setText(QString::fromStdString(p_.outline.G_Homen));
        limitPenthouse();
        currentGrid()->viewport()->update();
        if (refreshBanner) refreshBanner();
    };
    g->onGetEditText = [this](int col, int row, std::string&) {
        floorGridGetEditText(p_, col, row);
    };
    g->onSelectCell = [this, g](int, int, bool&) {
        hideRefusalTip();
        const std::optional<std::string> status = floorGridSelectCell(p_, g->col(), g->row());
        if (status && setStatus) setStatus(QString::fromStdString(*status));
    };
    g->onKeyPress = [this, g](char32_t& key) {
        if (key == U'\r') {  // Enter moves on to the next cell, as Tab does
            key = 0;
            g->keyDown(Qt::Key_Tab, {});
            return;
        }
        if (key < 0x20 && key != U'\b') return;
        // A use-type cell is a drop list: a key picks the entry it begins, or the list says at
        // the cell that none begins with it.
        if (isFloorUseColumn(useOf(g), g->col())) return;
        const std::string& cellText = g->cell(g->col(), g->row());
        const FloorRefusal why = floorKeyRefusal(useOf(g), g->col(), cellText, key);
        if (why != FloorRefusal::None) {
            key = 0;
            showRefusal(why);
        } else if (!floorGridAcceptsKey(cellText, key)) {
            key = 0;
        }
    };
    auto* floor = static_cast<FloorGrid*>(g);
    floor->judge = [this, g](int col, int row, const std::string& oldText,
                             const std::string& text) {
        return floorCellRefusal(floorGrid(useOf(g)), useOf(g), col, row, oldText, text,
                                penthouse());
    };
    floor->refused = [this](FloorRefusal why, const std::string& text) { showRefusal(why, text); };
    floor->tipOf = [this](FloorRefusal why, const std::string& text) {
        return refusalText(why, text);
    };
    g->onDrawCell = [this, g](int col, int row, const QRect& rect, GridDrawState st,
                              QPainter& painter) {
        if (st.fixed || row < g->fixedRows() || col < g->fixedCols()) return;
        const int use = g == MutiMOGrid2 ? UseJimusho : UseJutaku;
        const QString text = QString::fromStdString(g->cell(col, row));
        const QRect room = floorTextRoom(rect);
        if (isFloorUseColumn(use, col)) {
            painter.fillRect(rect, painter.brush());
            painter.drawText(room, Qt::AlignLeft | Qt::AlignTop, text);
        } else if (isNumberColumn(use, col)) {
            painter.fillRect(rect, painter.brush());
            painter.drawText(
                room, Qt::AlignRight | Qt::AlignTop,
                fitFigure(formatThousands(text), QFontMetricsF(painter.font()), room.width()));
        }
    };
}

void FloorPage::loadFromModel() {
    loading_ = true;
    const bool office = p_.outline.CmB_yoto == UseJimusho;
    MutiMOGrid1->setVisible(!office);
    MutiMOGrid2->setVisible(office);
    MutiMOGrid1->applyDataLayout();
    MutiMOGrid2->applyDataLayout();
    MutiMOGrid1->viewport()->update();
    MutiMOGrid2->viewport()->update();
    SaNumPH->setText(QString::fromStdString(p_.outline.SaNumPH));
    G_Homen->setText(QString::fromStdString(p_.outline.G_Homen));
    limitPenthouse();
    loading_ = false;
}

void FloorPage::pageShown() {
    loadFromModel();
    floorValuesShown(p_);
    visit_ = floorStepShown(p_);
    currentGrid()->setFocus();
}

void FloorPage::pageLeft(bool exitWork) {
    hideRefusalTip();
    currentGrid()->hideEditor();
    // Left for a project that may replace this one, the step keeps its showing: when the project
    // stays, the exit work follows (a new project shows the step again before it is left).
    if (!exitWork) return;
    // The project as shown is held until the exit work of this showing.
    const FloorStepVisit visit = std::exchange(visit_, {visit_.menSumShow, nullptr});
    if (leaveStep && leaveStep(visit) && henkoAri) henkoAri();
    if (refreshBanner) refreshBanner();
}

bool FloorPage::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a floor grid takes its hint out of the status bar, as leaving any control with a
    // hint.
    if (event->type() == QEvent::Leave &&
        (watched == MutiMOGrid1->viewport() || watched == MutiMOGrid2->viewport())) {
        if (setStatus) setStatus(QString());
    } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::ToolTip) {
        TMutiMOStringGrid* g = watched == MutiMOGrid1->viewport()   ? MutiMOGrid1
                               : watched == MutiMOGrid2->viewport() ? MutiMOGrid2
                                                                    : nullptr;
        if (g) {
            int col = -1, row = -1;
            if (event->type() == QEvent::ToolTip) {
                // No hint window over the floor grids; a figure shown as "#" shows its value.
                auto* he = static_cast<QHelpEvent*>(event);
                const int use = g == MutiMOGrid2 ? UseJimusho : UseJutaku;
                QString tip;
                if (g->mouseToCell(he->pos(), col, row) && col >= g->fixedCols() &&
                    row >= g->fixedRows()) {
                    const QString text = QString::fromStdString(g->cell(col, row));
                    const QString shown = isNumberColumn(use, col) ? formatThousands(text) : text;
                    const QRect room = floorTextRoom(g->cellRect(col, row));
                    if (!figureFits(shown, QFontMetricsF(g->columnFont(col)), room.width()))
                        tip = shown.trimmed();
                }
                if (tip.isEmpty()) {
                    // The tip of a refused key stays its time.
                    if (!refusalTipUp()) QToolTip::hideText();
                } else
                    QToolTip::showText(he->globalPos(), tip, g->viewport());
                return true;
            }
            QString hint;
            if (g->mouseToCell(static_cast<QMouseEvent*>(event)->position().toPoint(), col, row))
                hint = QString::fromStdString(
                    floorGridHint(g == MutiMOGrid2 ? UseJimusho : UseJutaku, col, row));
            if (setStatus) setStatus(hint);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ravelo::gui
