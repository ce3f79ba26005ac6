/*
 * Builds the electrical step page as Qt controls over a DenkiPage model and keeps the two in step.
 * The constructor makes the bar, the tabs and each tab's controls, and ends with one refresh.
 * Every user action goes through act: typing in progress is finished, the change runs in the
 * model's userAction under guarded, and refresh then writes the whole model back onto the
 * controls. refresh sets refreshing_ while it writes, and the handlers return at once while it is
 * set, so the page's own writes never run a rule. Number edits and grid cells run their rules only
 * when a value is finished, through ruleOnFinished and ruleOnCellFinished.
 */
#include "gui/pages/denki_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

#include "core/autoset/electrical.h"
#include "core/edit/num_edit_model.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/pickers/pick_ranges.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "gui/controls/ft_combo.h"
#include "gui/controls/hints.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/bound_columns.h"
#include "gui/pages/picker_dialog.h"
#include "gui/pages/step_host.h"

namespace ravelo::gui {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}
// Both overloads read their bytes as UTF-8, so the Japanese literals of this file reach Qt as
// written.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// This array and kWorkNames run side by side in WorkItem order: buildWorkItems casts the index i
// to WorkItem and gives check box i caption i and name i.
const char* const kWorkCaptions[15] = {
    "電力引込設備工事", "受変電     〃", "発電機     〃", "幹  線     〃", "動  力     〃",
    "電灯ｺﾝｾﾝﾄ  〃",    "照明器具   〃", "電話配管   〃", "ﾃﾚﾋﾞ共聴   〃", "LAN 配線   〃",
    "ｲﾝﾀｰﾎﾝ     〃",    "放  送     〃", "自火報     〃", "非常警報   〃", "避雷針     〃",
};
const char* const kWorkNames[15] = {
    "Ck01_Hiki",  "Ck02_Juhen", "Ck03_GE",    "Ck04_Kansen", "Ck05_Dou",
    "Ck06_Dento", "Ck07_Light", "Ck08_Tel",   "Ck09_TV",     "Ck09_LAN",
    "Ck10_Ihone", "Ck11_Houso", "Ck12_Kasai", "Ck12_Keiho",  "Ck13_Hirai",
};

// The receiver combo's items in index order; the index chosen is stored as KahoJuki as it is, so
// item 0 stands for the value 0.
const char* const kReceivers[17] = {
    "なし",
    "P型 2級   1L 壁掛型",
    "P型 2級   3L 壁掛型",
    "P型 2級   5L 壁掛型",
    "P型 1級  10L 壁掛型",
    "P型 1級  20L 壁掛型",
    "P型 1級  30L 壁掛型",
    "P型 1級  40L 壁掛型",
    "P型 1級  50L 壁掛型",
    "P型 1級  60L 自立型",
    "P型 1級  70L 自立型",
    "P型 1級  80L 自立型",
    "P型 1級  90L 自立型",
    "P型 1級 100L 自立型",
    "P型 1級 110L 自立型",
    "P型 1級 120L 自立型",
    "P型 1級 130L 自立型",
};

// Items are added in the order given, so an item's position in the list is the index the handlers
// pass to the model and the index refresh selects.
QComboBox* combo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(q(name));
    for (const char* i : items) c->addItem(q(i));
    return c;
}

// The defaults every number field starts from: seven integer digits, no decimals, no minus, right
// aligned, a fixed width. The value overload below passes a width of 0 and then sizes the field by
// its widest text.
TSaNumEdit* numEdit(QWidget* parent, const char* name, int width = 70, bool readOnly = false) {
    auto* e = new TSaNumEdit(parent);
    e->setObjectName(q(name));
    e->setIntegerLength(7);
    // A whole number unless the field says otherwise: the point is refused as it is typed.
    e->setDecimalLength(0);
    e->setMinus(false);
    e->setAlignment(NumAlign::Right);
    e->setFixedWidth(width);
    if (readOnly) {
        e->setReadOnly(true);
        // A read-only field is greyed so that it reads as computed rather than typed.
        e->setColor(QColor(0xd4, 0xd0, 0xc8));
    }
    return e;
}

// A field of a whole-number value of the record: it takes typed values up to the value's limit
// (a key or a paste beyond it is refused with a tip naming it) and shows every value the record
// can hold, whole when it is within the limit the field is sized for, else as "#" with the value in
// its tooltip. Read-only fields show what the rules computed.
TSaNumEdit* numEdit(QWidget* parent, const char* name, DenkiValue value, bool readOnly = false) {
    const DenkiValueLimit& limit = denkiValueLimit(value);
    TSaNumEdit* e = numEdit(parent, name, 0, readOnly);
    // Ten integer digits leave the bound to setMaxValue: the digit count no longer cuts a value
    // the limit allows before the maximum does.
    e->setIntegerLength(10);
    e->setMinus(limit.least < 0);  // none takes a minus: a key of one is refused with the range
    e->setMaxValue(limit.most);
    // As wide as the widest value typing makes, in the font of the page it is placed on.
    e->setWidestText(QString::fromStdString(limitText(limit.most)));
    return e;
}

// The stored grid a grid of the page shows.
ProjectGrid projectGrid(DenkiGrid g) {
    // Each grid of the page maps to one pointer to a member of Project, the grid its values are
    // stored in and its column limits are looked up by.
    switch (g) {
        case DenkiGrid::G51:
            return &Project::MutiMOGrid51;
        case DenkiGrid::G51b:
            return &Project::MutiMOGrid51b;
        case DenkiGrid::G52:
            return &Project::MutiMOGrid52;
        case DenkiGrid::G53:
            return &Project::MutiMOGrid53;
        case DenkiGrid::G54:
            return &Project::MutiMOGrid54;
        case DenkiGrid::G55:
            return &Project::MutiMOGrid55;
        case DenkiGrid::Kaho:
            return &Project::MutiMOGridKaho;
    }
    // Reached only by a value outside the enum; it then falls back to grid 51.
    return &Project::MutiMOGrid51;
}

int editInt(const TSaNumEdit* e) {
    // leadingInt reads the integer at the start of the text, so a field's value reaches the model
    // as an int whatever follows it.
    return leadingInt(e->Text().toStdString());
}

void setIndex(QComboBox* c, int i) {
    // An index the combo does not have, negative or too large, clears the selection (-1) rather
    // than leaving the old item shown: a KahoJuki of 20 on the 17 receivers shows no item.
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}

// The values of the record behind the receiving line-up's counts (1φ, 3φ, capacitors; the
// capacitors have no slot D), the outlet edits in OutletEdit order and the detector edits.
const DenkiValue kSlotValues[12] = {DenkiValue::Tr1SuA, DenkiValue::Tr1SuB, DenkiValue::Tr1SuC,
                                    DenkiValue::Tr1SuD, DenkiValue::Tr3SuA, DenkiValue::Tr3SuB,
                                    DenkiValue::Tr3SuC, DenkiValue::Tr3SuD, DenkiValue::SCSuA,
                                    DenkiValue::SCSuB,  DenkiValue::SCSuC,  DenkiValue::SCSuC};
// Index i matches OutletEdit i and edNames[i] in buildTel: pairs of a count and an area per
// outlet, three panels' worth and then the TV units at 16 and 17.
const DenkiValue kOutletValues[18] = {DenkiValue::TELsu0, DenkiValue::TsuP0,  DenkiValue::CONsu0,
                                      DenkiValue::CsuP0,  DenkiValue::TELsu1, DenkiValue::TsuP1,
                                      DenkiValue::CONsu1, DenkiValue::CsuP1,  DenkiValue::LANsu1,
                                      DenkiValue::LsuP1,  DenkiValue::TELsu2, DenkiValue::TsuP2,
                                      DenkiValue::CONsu2, DenkiValue::CsuP2,  DenkiValue::LANsu2,
                                      DenkiValue::LsuP2,  DenkiValue::TVsu,   DenkiValue::TVsuP};
// In the same order as kDetectorFields and as detLabels and detNames in buildBosai, so one index
// names a detector's limit, field, caption and edit.
const DenkiValue kDetectorValues[9] = {DenkiValue::KaSa2J, DenkiValue::KaTe1J, DenkiValue::KaTe0J,
                                       DenkiValue::KaTewJ, DenkiValue::KaSa2,  DenkiValue::KaTew,
                                       DenkiValue::KaKe2,  DenkiValue::KaKe3,  DenkiValue::KaRer};

// The fields of the record behind the nine detector edits and the six lightning combos.
int TDenkiRec::*const kDetectorFields[9] = {
    &TDenkiRec::KaSa2J, &TDenkiRec::KaTe1J, &TDenkiRec::KaTe0J,
    &TDenkiRec::KaTewJ, &TDenkiRec::KaSa2,  &TDenkiRec::KaTew,
    &TDenkiRec::KaKe2,  &TDenkiRec::KaKe3,  &TDenkiRec::KaRer};
// The first three belong to the first lightning group and the last three to the second, as
// buildHirai places them by 3*k+i.
int TDenkiRec::*const kHiraiFields[6] = {&TDenkiRec::JiRiSu, &TDenkiRec::JPol, &TDenkiRec::JZai,
                                         &TDenkiRec::SokuSu, &TDenkiRec::SPol, &TDenkiRec::SZai};

}  // namespace

TDenki::TDenki(QObject* owner, QWidget* parent, Project& project, TDM1& dm, StepHost& host)
    : TStepPage(owner, parent, project, dm, host, 5) {
    setObjectName(QStringLiteral("NewFrmDenki"));
    setFont(pageFont(12));
    // m_ points at the model that adopt keeps; each handler below reads and changes the page's
    // values through it, and refresh reads it back.
    m_ = &adopt(std::make_unique<DenkiPage>(p_, host_.ui(), markedOnWindow()));

    // Header: caption, back and next, and the title of the tab shown; the tabs under it.
    const StepPageBar bar =
        addStepBar(QStringLiteral("⑤ 電気設備"), QColor(255, 255, 204),
                   QStringLiteral("  前のページ 《④ 空調》 に､ 戻ります｡"),
                   {"Panel5", "Label5", "SpeedBtn5B", "SpeedBtn5N", "StaticText4"});
    SpeedBtn5B = bar.back;
    SpeedBtn5N = bar.next;
    StaticText4 = bar.guidance;
    // The tab widget placed under the bar; all of the page's tabs are added to it below.
    PageControl5 = barOverTabs(bar, "PageControl5");
    // What a rule of the page changed of the receiving choices, under the tabs whichever is shown.
    ReceivingNotice = new QLabel(this);
    ReceivingNotice->setObjectName(QStringLiteral("ReceivingNotice"));
    ReceivingNotice->setWordWrap(true);
    ReceivingNotice->setStyleSheet(
        QStringLiteral("QLabel { color: #a00000; background: #fff4e0; padding: 4px; }"));
    ReceivingNotice->hide();
    // The notice is added to the page's layout only when that layout is a box layout; it is then
    // placed under the tabs.
    if (auto* v = qobject_cast<QBoxLayout*>(layout())) v->addWidget(ReceivingNotice);
    // Tabs as those of the other steps: with every optional tab shown (the lightning protection's
    // for eaves above 20 m among them), all titles stand whole in the strip without scrolling.
    PageControl5->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { height: 22px; padding: 0 6px; }"));
    // The array is in tab index order, the order tabCaption, tabVisible and activeTab use; the
    // plain QWidgets are tabs with no controls of their own here. Each build function also sets
    // the member pointers that refresh writes, so all of them run before the refresh at the end of
    // the constructor.
    QWidget* tabs[kDenkiTabCount] = {
        buildWorkItems(), buildJuko(),  buildLight(),  buildLightK(), buildDou(),   new QWidget,
        buildHiki(),      new QWidget,  buildKansen(), buildTel(),    buildIhone(), new QWidget,
        buildBosai(),     buildHirai(), new QWidget,   new QWidget,
    };
    // The object names do not follow the index order (TabSheet59 and TabSheet61 come last); the
    // model goes by the index, not by the name.
    const char* names[kDenkiTabCount] = {"TabSheet50", "TabSheet51", "TabSheet52", "TabSheet53",
                                         "TabSheet54", "TabSheet55", "TabSheet56", "TabSheet57",
                                         "TabSheet58", "TabSheet60", "TabSheet62", "TabSheet63",
                                         "TabSheet64", "TabSheet66", "TabSheet59", "TabSheet61"};
    for (int i = 0; i < kDenkiTabCount; ++i) {
        tabs[i]->setObjectName(q(names[i]));
        // The caption is the model's, and refresh sets it again whenever the model's caption
        // changes.
        PageControl5->addTab(tabs[i], q(m_->tabCaption(i)));
    }
    connect(PageControl5, &QTabWidget::currentChanged, this, [this](int i) {
        // refresh's setCurrentIndex emits this signal too; the guard keeps it from reaching the
        // model, so only a user's click on a tab runs showTab.
        if (refreshing_) return;
        finishTyping();
        // The grids of the tab being left go back to their first columns.
        const int left = m_->activeTab;
        if (left == tabJuko) {
            MutiMOGrid51->setCol(1);
            MutiMOGrid51b->setCol(1);
        } else if (left == tabLight) {
            MutiMOGrid52->setCol(1);
        } else if (left == tabLightK) {
            MutiMOGrid53->setCol(0);
        }
        // showTab runs through act, so the model decides which tab is shown, and that need not be
        // the one clicked.
        act([this, i] { m_->showTab(i); });
        // Entry 0 is the work item tab, which has no grid; tabs 1 to 4 each focus one grid, tab 1
        // the upper grid 51 rather than 51b.
        TMutiMOStringGrid* focus[5] = {nullptr, MutiMOGrid51, MutiMOGrid52, MutiMOGrid53,
                                       MutiMOGrid54};
        // Focus moves only when the model actually showed the tab clicked.
        if (i >= 1 && i <= 4 && m_->activeTab == i) focus[i]->setFocus();
    });
    // The first refresh, once every tab and its controls exist.
    refresh();
}

TDenki::~TDenki() = default;

bool TDenki::eventFilter(QObject* watched, QEvent* event) {
    // A click on a transfer edit picks its fixture.
    if (event->type() == QEvent::MouseButtonPress) {
        // Only the transfer edits carry this property (set in addTransfer); presses on any other
        // watched object, the parent among them, go on to TChildForm's filter.
        const QVariant mode = watched->property("pickMode");
        if (mode.isValid()) {
            pickEdit(mode.toInt(), 0);
            // The press is taken here, so the read-only edit never handles it itself.
            return true;
        }
    }
    return TChildForm::eventFilter(watched, event);
}

void TDenki::act(const std::function<void()>& f) {
    // A half-typed value is committed first, so the action sees the model as the user left it.
    finishTyping();
    guarded([&] { m_->userAction(f); });
    // refresh runs after guarded returns, so the controls show whatever the action and the rules
    // it set off changed.
    refresh();
}

void TDenki::ruleOnFinished(TSaNumEdit* e, std::function<void(TSaNumEdit*)> rule) {
    // The keys of an edit in progress are held as typed; the value finished (Enter, the field
    // left, a paste, a drop, Cut, Undo, Redo) is the user's change and runs the field's rule once.
    e->onFinished = [this, rule = std::move(rule)](TSaNumEdit* ed) {
        // A finish while refresh is writing the controls is the page's own write, not the user's,
        // and runs nothing.
        if (refreshing_) return;
        act([&] { rule(ed); });
        // What the rule took, as the page shows it again, is what a value refused brings back.
        ed->valueTaken();
    };
}

void TDenki::ruleOnCellFinished(TMutiMOStringGrid* g, std::function<void(int, int)> rule) {
    // The keys of a cell's edit are held in the cell as typed; the value finished (Enter, Tab, the
    // cell or the grid left, a paste or a drop on the cell) is the user's change and runs the
    // cell's rule once.
    g->onEditDone = [this, rule = std::move(rule)](int col, int row) {
        // As in ruleOnFinished, a cell finished while refresh runs is not the user's change.
        if (refreshing_) return;
        act([&] { rule(col, row); });
    };
}

void TDenki::finishTyping() {
    // Every number edit under the page, on any tab and hidden or not, and every grid in grids_
    // commits what it holds, so no typed value is lost when an action or a tab change follows.
    for (TSaNumEdit* e : findChildren<TSaNumEdit*>()) e->finishEdit();
    for (TMutiMOStringGrid* g : grids_) g->finishEdit();
}

// ---- grids
// ----------------------------------------------------------------------------------------

TMutiMOStringGrid* TDenki::makeGrid(DenkiGrid which, QWidget* parent, const char* name,
                                    bool enterMovesDown) {
    // pageGrid builds the control over the model's copy of the grid; fitBoundColumns then sizes
    // its bounded columns from the stored grid's limits and the captions.
    TMutiMOStringGrid* g = pageGrid(parent, name, m_->grid(which), enterMovesDown);
    fitBoundColumns(*g, projectGrid(which));
    // A number cell takes what keeps the figures computed from it within their limits.
    g->cellMaxValue = [this, which](int col, int row) {
        // cellMax gets both the stored grid, for its limits, and the model's grid, for the other
        // figures of the row.
        return m_->cellMax(projectGrid(which), m_->grid(which), col, row);
    };
    g->onMouseDown = [this, which, g](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        // Only a left press can start a pick; other buttons do nothing here.
        if (b == Qt::LeftButton) gridPressed(which, g, x, y);
    };
    return g;
}

void TDenki::gridPressed(DenkiGrid which, TMutiMOStringGrid* g, int x, int y) {
    int col = -1, row = -1;
    if (!g->mouseToCell(QPoint(x, y), col, row)) return;
    // For grid 53 the model first takes the cell as an edit begin would (as onGetEditText does in
    // buildLightK), before the cell's pick mode is asked.
    if (which == DenkiGrid::G53) act([&] { m_->MutiMOGrid53GetEditText(col, row); });
    const int mode = m_->pickModeAt(which, col, row);
    // A mode of 0 means the cell has no picker.
    if (mode == 0) return;
    // The picker offers the office or the housing entries as the model's building use says.
    const PickUse use = m_->office() ? PickUse::Offices : PickUse::Housing;
    act([&] {
        // The picker opens over the cell's current text; its optional result is passed to the
        // model as is, which decides what a result with no value does.
        const std::optional<std::string> name = requestPick(
            p_, dm_, mode, col, row, use, m_->grid(which).cell(col, row), host_.dialogParent());
        m_->pickedIntoGrid(which, col, row, name);
    });
}

void TDenki::pickEdit(int mode, int col) {
    const PickUse use = m_->office() ? PickUse::Offices : PickUse::Housing;
    // The mode chooses which text the picker starts from: 521 LightS1, 522 LightS2, 531 LightSK1,
    // and any other mode LightSK2. The pick is made at column col of row 0.
    const std::string current = mode == 521   ? m_->c.LightS1
                                : mode == 522 ? m_->c.LightS2
                                : mode == 531 ? m_->c.LightSK1
                                              : m_->c.LightSK2;
    act([&] {
        m_->pickedIntoEdit(mode,
                           requestPick(p_, dm_, mode, col, 0, use, current, host_.dialogParent()));
    });
}

// ---- tabs
// -----------------------------------------------------------------------------------------

QWidget* TDenki::buildWorkItems() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* box = new QGroupBox(QStringLiteral(" 電気設備の項目選択 "), w);
    auto* grid = new QGridLayout(box);
    // Row i of the group's grid holds check box i; the three labels added below sit in column 1
    // beside rows 12 to 14, the last three items.
    for (int i = 0; i < 15; ++i) {
        auto* ck = new QCheckBox(q(kWorkCaptions[i]), box);
        ck->setObjectName(q(kWorkNames[i]));
        workItems[static_cast<std::size_t>(i)] = ck;
        grid->addWidget(ck, i, 0);
        const auto item = static_cast<WorkItem>(i);
        // clicked is emitted only by the user, not by refresh's setChecked, so writing the boxes
        // back never calls the model.
        connect(ck, &QCheckBox::clicked, this,
                [this, item](bool on) { act([&] { m_->clickWorkItem(item, on); }); });
    }
    Label_Kahou = new QLabel(box);
    Label_Keihou = new QLabel(box);
    Label_Hirai = new QLabel(box);
    // The three labels show texts the model sets (labelKahou, labelKeihou, labelHirai), drawn in
    // navy.
    for (QLabel* l : {Label_Kahou, Label_Keihou, Label_Hirai}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
        l->setPalette(pal);
    }
    grid->addWidget(Label_Kahou, 12, 1);
    grid->addWidget(Label_Keihou, 13, 1);
    grid->addWidget(Label_Hirai, 14, 1);
    grid->setColumnStretch(1, 1);
    v->addWidget(box);
    v->addStretch(1);
    return w;
}

QWidget* TDenki::buildJuko() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    MutiMOGrid51 = makeGrid(DenkiGrid::G51, w, "MutiMOGrid51", false);
    MutiMOGrid51b = makeGrid(DenkiGrid::G51b, w, "MutiMOGrid51b", false);
    // Only grid 51b gets a finish rule here; a cell of grid 51 finished runs none.
    ruleOnCellFinished(MutiMOGrid51b,
                       [this](int col, int row) { m_->MutiMOGrid51bSetEditText(col, row); });
    // The two grids share the tab's height three to two.
    v->addWidget(MutiMOGrid51, 3);
    v->addWidget(MutiMOGrid51b, 2);
    return w;
}

// A transfer edit (a click picks its fixture) and its button, whose rule writes it into the grid.
// The rule is a plain call on the model: a lambda that calls through a pointer to member it holds
// reads the page from the wrong place once GCC 12 instruments it for its vptr check (the
// sanitizer builds), and ends the program there.
void TDenki::addTransfer(QWidget* w, QHBoxLayout* h, QLineEdit*& edit, QPushButton*& btn,
                         const char* name, const char* btnName, int mode,
                         std::function<void()> rule) {
    edit = new QLineEdit(w);
    edit->setObjectName(q(name));
    // The edit is read-only: its text is changed only by a pick, which a press on it starts
    // through the page's eventFilter.
    edit->setReadOnly(true);
    edit->setFixedWidth(170);
    edit->installEventFilter(this);
    // The mode the eventFilter passes to pickEdit when the edit is pressed.
    edit->setProperty("pickMode", mode);
    btn = new QPushButton(QStringLiteral("↑転写"), w);
    btn->setObjectName(q(btnName));
    // The button's rule runs through act, so the controls are refreshed from the model after it.
    connect(btn, &QPushButton::clicked, this, [this, rule = std::move(rule)] { act(rule); });
    h->addWidget(edit);
    h->addWidget(btn);
    h->addSpacing(12);
}

QWidget* TDenki::buildLight() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    MutiMOGrid52 = makeGrid(DenkiGrid::G52, w, "MutiMOGrid52", false);
    // A click on a check cell runs its model rule at once through act, without waiting for an edit
    // to finish.
    MutiMOGrid52->onCheckCellClick = [this](int col, int row, bool) {
        act([&] { m_->MutiMOGrid52CheckCellClick(col, row); });
    };
    ruleOnCellFinished(MutiMOGrid52,
                       [this](int col, int row) { m_->MutiMOGrid52SetEditText(col, row); });
    v->addWidget(MutiMOGrid52, 1);

    auto* h = new QHBoxLayout;
    addTransfer(w, h, EditS1, BtnS1, "EditS1", "BtnS1", 521, [this] { m_->BtnS1Click(); });
    addTransfer(w, h, EditS2, BtnS2, "EditS2", "BtnS2", 522, [this] { m_->BtnS2Click(); });
    // The meter choice goes to the model through Chk_WHMClick; clicked keeps refresh's setChecked
    // from calling it back.
    Chk_WHM = new QCheckBox(QStringLiteral("※各事務所の電力計量をする"), w);
    Chk_WHM->setObjectName(QStringLiteral("Chk_WHM"));
    connect(Chk_WHM, &QCheckBox::clicked, this,
            [this](bool on) { act([&] { m_->Chk_WHMClick(on); }); });
    h->addWidget(Chk_WHM);
    h->addStretch(1);
    v->addLayout(h);

    // The lumen panel: the figures of the last count, which the user may change to count again.
    Panel_LCalc = new QFrame(w);
    Panel_LCalc->setObjectName(QStringLiteral("Panel_LCalc"));
    Panel_LCalc->setFrameShape(QFrame::Panel);
    Panel_LCalc->setFrameShadow(QFrame::Sunken);
    setHint(Panel_LCalc, QStringLiteral("反射率：天井70% 壁50% 床10%、机上0.7mで計算"));
    auto* lh = new QHBoxLayout(Panel_LCalc);
    lh->setContentsMargins(6, 2, 6, 2);
    // The lumen edits keep the plain number defaults: whole numbers of seven digits at most.
    SaNum_men = numEdit(Panel_LCalc, "SaNum_men", 50);
    SaNum_lm = numEdit(Panel_LCalc, "SaNum_lm", 60);
    SaNum_U = numEdit(Panel_LCalc, "SaNum_U", 44);
    SaNum_M = numEdit(Panel_LCalc, "SaNum_M", 44);
    for (TSaNumEdit* e : {SaNum_U, SaNum_M}) {
        // U and M take one integer digit and two decimals, shown always.
        e->setIntegerLength(1);
        e->setDecimalLength(2);
        e->setDecimalFixed(true);
    }
    TSaNumEdit* edits[4] = {SaNum_men, SaNum_lm, SaNum_U, SaNum_M};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(Panel_LCalc);
        // The labels are named Label51 to Label54 and take their texts from the model's lumen
        // captions in refresh.
        l->setObjectName(QStringLiteral("Label5%1").arg(i + 1));
        lumenLabels[static_cast<std::size_t>(i)] = l;
        lh->addWidget(l);
        lh->addWidget(edits[i]);
        // All four edits share one rule: whichever is finished, the four texts are copied into the
        // model together before SaNum_menChange counts again, so the count always sees the four as
        // shown.
        ruleOnFinished(edits[i], [this](TSaNumEdit*) {
            m_->lumen.men = SaNum_men->Text().toStdString();
            m_->lumen.lm = SaNum_lm->Text().toStdString();
            m_->lumen.U = SaNum_U->Text().toStdString();
            m_->lumen.M = SaNum_M->Text().toStdString();
            m_->SaNum_menChange();
        });
    }
    lh->addStretch(1);
    v->addWidget(Panel_LCalc);
    return w;
}

QWidget* TDenki::buildLightK() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    MutiMOGrid53 = makeGrid(DenkiGrid::G53, w, "MutiMOGrid53", false);
    // The cell's text argument is ignored: the model reads the cell from its own grid.
    MutiMOGrid53->onGetEditText = [this](int col, int row, std::string&) {
        m_->MutiMOGrid53GetEditText(col, row);
    };
    v->addWidget(MutiMOGrid53, 1);
    auto* h = new QHBoxLayout;
    addTransfer(w, h, EditSK1, BtnSK1, "EditSK1", "BtnSK1", 531, [this] { m_->BtnSK1Click(); });
    addTransfer(w, h, EditSK2, BtnSK2, "EditSK2", "BtnSK2", 532, [this] { m_->BtnSK2Click(); });
    h->addStretch(1);
    v->addLayout(h);
    return w;
}

QWidget* TDenki::buildDou() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    // Unlike the lighting grids, Enter here moves down to the next row.
    MutiMOGrid54 = makeGrid(DenkiGrid::G54, w, "MutiMOGrid54", true);
    ruleOnCellFinished(MutiMOGrid54,
                       [this](int col, int row) { m_->MutiMOGrid54SetEditText(col, row); });
    // A unit power or units that would make a row the page does not compute is refused where it is
    // typed or chosen, with the units the row's unit power allows.
    MutiMOGrid54->cellRefusal = [this](int col, int row, const std::string& text) {
        return m_->powerListRefusal(col, row, text);
    };
    // The cell editor takes three typed characters: a key that would leave more in it (its text
    // with the selection replaced by the key) is refused, with a tip at the cell. A key typed into
    // a drop-down cell (the unit powers) picks an entry of its list, as a click on it would: the
    // limit is not for it.
    MutiMOGrid54->onKeyPress = [g = MutiMOGrid54](char32_t& key) {
        // Enter is taken here (key set to 0): the edit is finished before the move, so a value
        // typed on the last row is committed although the cursor cannot go lower.
        if (key == U'\r') {
            key = 0;
            g->finishEdit();  // on the last row too, where Enter moves nowhere
            g->keyDown(Qt::Key_Down, {});
            return;
        }
        // The current column is checked to be in range before its description is read.
        const bool dropDown = g->col() >= 0 && g->col() < g->colCount() &&
                              g->data().column(g->col()).buttonStyle == ColumnButtonStyle::DropList;
        // Control keys, drop-down cells and keys pressed while no cell editor is open pass
        // untouched.
        if (key < 0x20 || dropDown || !g->editorMode()) return;
        const TInplaceEdit3D* editor = g->inplaceEditor();
        // The length the key would leave: with "12" and nothing selected, 2 - 0 + 1 = 3 is taken;
        // with "123" it would be 4 and is refused; with one of "123" selected, 3 - 1 + 1 = 3 is
        // taken.
        if (editor->text().size() - editor->selectedText().size() + 1 <= 3) return;
        key = 0;
        // A number cell refuses the edit whole, as every number field does: the value from before
        // the edit comes back, and nothing computed from the figures typed before stays.
        const QString tip = QString::fromUtf8(numEditRefusalText(NumEditRefusal::Digits));
        // A text cell loses only the key; a number cell loses the whole edit.
        if (g->data().column(g->col()).dataType == InputDataType::String)
            g->refuseKey(tip);
        else
            g->refuseWhole(tip);
    };
    v->addWidget(MutiMOGrid54, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(new QLabel(QStringLiteral("動力容量計 [kw]:"), w));
    // The power total is computed, so its field is read-only and shows two decimals.
    SaNumEdit2 = numEdit(w, "SaNumEdit2", 90, true);
    SaNumEdit2->setDecimalLength(2);
    h->addWidget(SaNumEdit2);
    v->addLayout(h);
    return w;
}

QWidget* TDenki::buildHiki() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    // The loads and the service entrance beside the receiving line-up take the window's width
    // between them: the groups keep narrow margins, their fields narrow gaps.
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(4);
    // Used on each group's layout: narrow margins, and narrow column gaps where the layout is a
    // grid.
    auto narrow = [](QLayout* l) {
        l->setContentsMargins(6, 6, 6, 6);
        if (auto* grid = qobject_cast<QGridLayout*>(l)) grid->setHorizontalSpacing(4);
    };
    auto* left = new QVBoxLayout;
    GroupBox1 = new QGroupBox(w);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(GroupBox1);
    narrow(g);
    // Each load field starts from its own value limit in numEdit.
    SaNumDen = numEdit(GroupBox1, "SaNumDen", DenkiValue::DenKW);
    LaEditDen = numEdit(GroupBox1, "LaEditDen", DenkiValue::DenWm2);
    SaNumDou = numEdit(GroupBox1, "SaNumDou", DenkiValue::DouKW);
    setHint(SaNumDou, QStringLiteral("自動計算の場合には､  4.5 [w/m2] 以上になります｡"));
    LaEditDou = numEdit(GroupBox1, "LaEditDou", DenkiValue::DouWm2);
    // The total keeps the bound numEdit set from its value limit; only the four fields below get
    // their maximum from fieldMax.
    SaNumKei = numEdit(GroupBox1, "SaNumKei", DenkiValue::KeiKW);
    // The loads and their figures per m2 take what keeps each other within their limits on this
    // building's legal floor area.
    SaNumDen->setMaxValue(m_->fieldMax(DenkiValue::DenKW));
    LaEditDen->setMaxValue(m_->fieldMax(DenkiValue::DenWm2));
    SaNumDou->setMaxValue(m_->fieldMax(DenkiValue::DouKW));
    LaEditDou->setMaxValue(m_->fieldMax(DenkiValue::DouWm2));
    // The loads per m2 take eight figures: their unit heads their column, so that the receiving
    // line-up beside the group keeps the room its lists need.
    auto* perM2 = new QLabel(QStringLiteral("[w/m2]"), GroupBox1);
    g->addWidget(perM2, 0, 2, Qt::AlignRight | Qt::AlignBottom);
    g->addWidget(new QLabel(QStringLiteral("・電灯負荷 [kw]:"), GroupBox1), 1, 0);
    g->addWidget(SaNumDen, 1, 1);
    g->addWidget(LaEditDen, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("・動力 〃  [kw]:"), GroupBox1), 2, 0);
    g->addWidget(SaNumDou, 2, 1);
    g->addWidget(LaEditDou, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("　合計　 [kw]:"), GroupBox1), 3, 0);
    g->addWidget(SaNumKei, 3, 1);
    // The notes wrap rather than widen the column: the receiving line-up beside it needs the room.
    for (const QString& note : {QStringLiteral("※この数値は､受変電設備が必要かどうかの参考値です"),
                                QStringLiteral("(通常､50kw以上で必要となる場合が多い)")}) {
        auto* l = new QLabel(note, GroupBox1);
        l->setWordWrap(true);
        // rowCount gives the next free row, so each note goes under the load rows and spans all
        // three columns.
        g->addWidget(l, g->rowCount(), 0, 1, 3);
    }
    // Each load field's finished value goes to its own model rule as a whole number.
    ruleOnFinished(SaNumDen, [this](TSaNumEdit* e) { m_->SaNumDenChange(editInt(e)); });
    ruleOnFinished(SaNumDou, [this](TSaNumEdit* e) { m_->SaNumDouChange(editInt(e)); });
    ruleOnFinished(LaEditDen, [this](TSaNumEdit* e) { m_->LaEditDenChange(editInt(e)); });
    ruleOnFinished(LaEditDou, [this](TSaNumEdit* e) { m_->LaEditDouChange(editInt(e)); });
    ruleOnFinished(SaNumKei, [this](TSaNumEdit* e) { m_->SaNumKeiChange(editInt(e)); });
    left->addWidget(GroupBox1);

    // The service entrance of the building use.
    auto* entrance = new QGroupBox(m_->office() ? QStringLiteral(" 3. 電力引込み(一般) ")
                                                : QStringLiteral(" 3. 電力引込み(集合住宅) "),
                                   w);
    auto* eg = new QGridLayout(entrance);
    narrow(eg);
    if (m_->office()) {
        ComBoxHiki = combo(entrance, "ComBoxHiki2",
                           {"建物外壁面に､低圧架空引込み", "電柱で受け､地中埋設で引込み",
                            "配電塔を設け､地中埋設引込み"});
        SaNumMai = numEdit(entrance, "SaNumMai2", DenkiValue::MaiLen2);
    } else {
        ComBoxHiki = combo(entrance, "ComBoxHiki",
                           {"電力柱から低圧架空線で引込む", "パットマウント方式にて引込む",
                            "専用柱上変圧器を設置し､引込む", "建物内に 電力借室を設け､引込む"});
        SaNumMai = numEdit(entrance, "SaNumMai", DenkiValue::MaiLen);
    }
    // The way in takes a row of its own under its caption, as wide as the column that the load
    // figures above make.
    ComBoxHiki->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    eg->addWidget(new QLabel(QStringLiteral("・引込 :"), entrance), 0, 0);
    eg->addWidget(ComBoxHiki, 1, 0, 1, 3);
    eg->addWidget(new QLabel(QStringLiteral("(地中埋設部分の長さ[m]):"), entrance), 2, 0);
    eg->addWidget(SaNumMai, 2, 1);
    // The note wraps, as the load notes above do.
    auto* lowVoltage =
        new QLabel(QStringLiteral("(※ 低圧引込部分は、幹線設備項目に含みます)"), entrance);
    lowVoltage->setWordWrap(true);
    eg->addWidget(lowVoltage, 3, 0, 1, 3);
    eg->setColumnStretch(2, 1);
    // activated is emitted only by the user, so refresh's setIndex never runs the entrance rule.
    connect(ComBoxHiki, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->entranceChosen(i); }); });
    ruleOnFinished(SaNumMai, [this](TSaNumEdit* e) { m_->buriedLengthTyped(editInt(e)); });
    left->addWidget(entrance);
    left->addStretch(1);
    h->addLayout(left);

    // Receiving: the cubicle, its place and its transformer and capacitor line-up.
    auto* qb = new QGroupBox(QStringLiteral(" 2. 受変電設備 "), w);
    auto* qv = new QVBoxLayout(qb);
    narrow(qv);
    auto* qh = new QHBoxLayout;
    qh->addWidget(new QLabel(QStringLiteral("・受変電設備の有無:"), qb));
    // The item index is the QBUmu value refresh selects: 0 for the first item, 1 for the second.
    CmBoxQB = combo(qb, "CmBoxQB", {"設置しない", "設置する"});
    // The model decides what the choice shows; refresh then shows or hides the line-up group by
    // QBVis.
    connect(CmBoxQB, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->CmBoxQBChange(i); }); });
    qh->addWidget(CmBoxQB);
    qh->addStretch(1);
    qv->addLayout(qh);
    GroupBoxQB = new QWidget(qb);
    GroupBoxQB->setObjectName(QStringLiteral("GroupBoxQB"));
    // Column 0 names the kind of a line-up row, columns 1 to 4 hold its slots A to D; the other
    // rows' captions span the first two columns.
    auto* bg = new QGridLayout(GroupBoxQB);
    bg->setContentsMargins(0, 0, 0, 0);
    bg->setHorizontalSpacing(4);
    bg->addWidget(new QLabel(QStringLiteral("・設 置 場 所  :"), GroupBoxQB), 0, 0, 1, 2);
    CmBoxQBset = combo(GroupBoxQB, "CmBoxQBset", {"屋外 (地上)", "屋内", "屋上"});
    connect(CmBoxQBset, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->CmBoxQBsetChange(i); }); });
    bg->addWidget(CmBoxQBset, 0, 2, 1, 2);
    Label161 = new QLabel(QStringLiteral("(屋外QB ～ 建物間 [m])  :"), GroupBoxQB);
    bg->addWidget(Label161, 1, 0, 1, 3);
    // Its visibility and its label's state follow QBmVis and QBmEna in refresh.
    SaNumQBm = numEdit(GroupBoxQB, "SaNumQBm", DenkiValue::QBm);
    ruleOnFinished(SaNumQBm, [this](TSaNumEdit* e) { m_->SaNumQBmChange(editInt(e)); });
    bg->addWidget(SaNumQBm, 1, 3);
    bg->addWidget(new QLabel(QStringLiteral("・変圧器の構成 :"), GroupBoxQB), 2, 0, 1, 5);
    // The sizes of the line-up's lists, a single-phase transformer's up to its last.
    const auto sizes = [](const int* first, const int* last, const char* unit) {
        QStringList l;
        for (const int* v = first; v != last; ++v)
            l << (*v == 0 ? QStringLiteral(" 0") : QString::number(*v) + QLatin1String(unit));
        return l;
    };
    const QStringList kva3 = sizes(std::begin(kTransformerKVA), std::end(kTransformerKVA), " kVA");
    // The single-phase list is the first kTr1SizeLast + 1 entries of the three-phase one, so a
    // combo index means the same size in both rows.
    const QStringList kva1 = kva3.mid(0, kTr1SizeLast + 1);
    const QStringList kvar = sizes(std::begin(kCapacitorKvar), std::end(kCapacitorKvar), " kvar");
    const char* heads[3] = {"1φTr", "3φTr", "6kv SC +SR(6%)"};
    const QStringList* lists[3] = {&kva1, &kva3, &kvar};
    for (int k = 0; k < 3; ++k) {
        // The capacitor's caption wraps at its blank, so that the kinds take a narrow column.
        auto* head = new QLabel(q(heads[k]), GroupBoxQB);
        head->setWordWrap(true);
        bg->addWidget(head, 3 + k, 0);
        // The capacitor row has three slots, A to C; the transformer rows have four.
        const int slotCount = k == 2 ? 3 : 4;
        for (int i = 0; i < slotCount; ++i) {
            auto* cb = new QComboBox(GroupBoxQB);
            // The kind gives the digit of the name (0 gives 1, 1 gives 3, 2 gives 4) and the slot
            // its letter, as in ComBox3B for slot 1 of kind 1.
            cb->setObjectName(QStringLiteral("ComBox%1%2")
                                  .arg(k == 0   ? 1
                                       : k == 1 ? 3
                                                : 4)
                                  .arg(QChar('A' + i)));
            cb->addItems(*lists[k]);  // as wide as its widest item
            TSaNumEdit* su = numEdit(GroupBoxQB, "", kSlotValues[4 * k + i]);
            su->setObjectName(QStringLiteral("SaNum%1%2")
                                  .arg(k == 0   ? 1
                                       : k == 1 ? 3
                                                : 4)
                                  .arg(QChar('A' + i)));
            // The slot's combo and count edit are kept at 4 * kind + slot, the index refresh reads
            // them by.
            transformers[static_cast<std::size_t>(4 * k + i)] = {cb, su};
            auto* cell = new QHBoxLayout;
            cell->setSpacing(1);
            cell->addWidget(cb, 1);
            cell->addWidget(su);
            bg->addLayout(cell, 3 + k, 1 + i);
            // The third argument tells a size (the combo's index) from a count (the edit's value),
            // as the flag of slotField does.
            connect(cb, &QComboBox::activated, this,
                    [this, k, i](int x) { act([&] { m_->lineUpChosen(k, i, true, x); }); });
            ruleOnFinished(
                su, [this, k, i](TSaNumEdit* e) { m_->lineUpChosen(k, i, false, editInt(e)); });
        }
    }
    bg->addWidget(new QLabel(QStringLiteral("・変圧器の種別 :"), GroupBoxQB), 6, 0, 1, 2);
    RBtn_oil = new QRadioButton(QStringLiteral("油入Tr"), GroupBoxQB);
    RBtn_oil->setObjectName(QStringLiteral("RBtn_oil"));
    RBtn_mld = new QRadioButton(QStringLiteral("ﾓｰﾙﾄﾞTr"), GroupBoxQB);
    RBtn_mld->setObjectName(QStringLiteral("RBtn_mld"));
    RBtn_mld->setEnabled(false);
    auto* trKind = new QWidget(GroupBoxQB);
    auto* th = new QHBoxLayout(trKind);
    th->setContentsMargins(0, 0, 0, 0);
    th->addWidget(RBtn_oil);
    th->addWidget(RBtn_mld);
    bg->addWidget(trKind, 6, 2, 1, 3);
    connect(RBtn_oil, &QRadioButton::clicked, this, [this] {
        act([&] {
            m_->c.TrOil = true;
            m_->c.TrMold = false;
        });
    });
    bg->addWidget(new QLabel(QStringLiteral("・自動力率調整 :"), GroupBoxQB), 7, 0, 1, 2);
    RBtn_nav = new QRadioButton(QStringLiteral("なし "), GroupBoxQB);
    RBtn_nav->setObjectName(QStringLiteral("RBtn_nav"));
    RBtn_yav = new QRadioButton(QStringLiteral("あり"), GroupBoxQB);
    RBtn_yav->setObjectName(QStringLiteral("RBtn_yav"));
    auto* av = new QWidget(GroupBoxQB);
    auto* ah = new QHBoxLayout(av);
    ah->setContentsMargins(0, 0, 0, 0);
    ah->addWidget(RBtn_nav);
    ah->addWidget(RBtn_yav);
    bg->addWidget(av, 7, 2, 1, 3);
    for (QRadioButton* rb : {RBtn_nav, RBtn_yav})
        connect(rb, &QRadioButton::clicked, this, [this, rb] {
            act([&] {
                m_->c.SCAutoAri = rb == RBtn_yav;
                m_->c.SCAutoNashi = rb == RBtn_nav;
                m_->RBtn_navClick();
            });
        });
    qv->addWidget(GroupBoxQB);
    qv->addStretch(1);
    h->addWidget(qb, 1);
    return w;
}

int* TDenki::slotField(int kind, int slot, bool size) {
    // Points into the model's record for slot `slot` of kind `kind`: its size index when `size` is
    // true, else its count. refresh reads both through it.
    return m_->lineUpField(kind, slot, size);
}

QWidget* TDenki::buildKansen() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    MutiMOGrid55 = makeGrid(DenkiGrid::G55, w, "MutiMOGrid55", true);
    // The edit of the cell being left is finished before the move: its row is computed from what
    // it held when the edit began.
    MutiMOGrid55->onSelectCell = [this, g = MutiMOGrid55](int col, int row, bool&) {
        // The edit of the cell being left is committed before the model hears of the move.
        g->finishEdit();
        m_->MutiMOGrid55SelectCell(col, row);
    };
    // The value finished computes the row from what it held before the edit.
    MutiMOGrid55->onEditBegin = [this, begins = MutiMOGrid55->onEditBegin](int col, int row) {
        if (begins) begins(col, row);
        m_->MutiMOGrid55EditBegin(col, row);
    };
    ruleOnCellFinished(MutiMOGrid55, [this](int col, int row) {
        // The cell's text comes from the model's grid g55, which holds what the cell showed when
        // its edit began.
        m_->MutiMOGrid55SetEditText(col, row, m_->g55.cell(col, row));
    });
    // Every column of the feeders in view, the ones typed into among them; the picture takes
    // what is left beside them.
    MutiMOGrid55->setMinimumWidth(MutiMOGrid55->widthForAllColumns());
    h->addWidget(MutiMOGrid55);
    KansenZu = new QLabel(w);
    KansenZu->setObjectName(QStringLiteral("KansenZu"));
    KansenZu->setMinimumWidth(0);
    // Ignored lets the picture shrink to whatever room the grid leaves, however long its text.
    KansenZu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    KansenZu->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    KansenZu->setFrameShape(QFrame::Box);
    KansenZu->setWordWrap(true);
    h->addWidget(KansenZu, 1);
    return w;
}

QWidget* TDenki::buildTel() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    // Rows close together: with the OA floor's panel shown, the tab keeps its controls whole while
    // the notice under the tabs takes two lines.
    v->setSpacing(2);
    // Groups 1 and 2 side by side: stacked, they leave the outlet panels too little height.
    auto* top = new QHBoxLayout;
    v->addLayout(top);
    auto* g1 = new QGroupBox(QStringLiteral(" 1. 電話引込み "), w);
    auto* g1v = new QVBoxLayout(g1);
    g1v->addWidget(new QLabel(QStringLiteral("・引込み形態は､電力と同等とします｡"), g1));
    g1v->addStretch(1);
    top->addWidget(g1);

    auto* g2 = new QGroupBox(QStringLiteral(" 2. テレビ共聴 "), w);
    auto* h2 = new QHBoxLayout(g2);
    h2->addWidget(new QLabel(QStringLiteral("・受信方式 :"), g2));
    ComBoxANT = combo(g2, "ComBoxANT", {"アンテナ受信", "ＣＡＴＶ受信"});
    connect(ComBoxANT, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->ComBoxANTChange(i); }); });
    h2->addWidget(ComBoxANT);
    GroupBoxANT = new QGroupBox(QStringLiteral("(ｱﾝﾃﾅ仕様)"), g2);
    GroupBoxANT->setObjectName(QStringLiteral("GroupBoxANT"));
    auto* ga = new QGridLayout(GroupBoxANT);
    ga->setVerticalSpacing(2);
    const char* ants[3] = {"VHF･UHF", "ＢＳ", "ＣＳ"};
    const char* antNames[3] = {"ChkBoxVU", "ChkBoxBS", "ChkBoxCS"};
    const char* radioNames[3][2] = {{"RBtn3", "RBtn4"}, {"RBtn11", "RBtn12"}, {"RBtn13", "RBtn14"}};
    // Each antenna's pair of record fields for its two mounting radios, in the order the radios
    // are made.
    bool TDenkiRec::*kinds[3][2] = {{&TDenkiRec::VUJiritu, &TDenkiRec::VUKabe},
                                    {&TDenkiRec::BSJiritu, &TDenkiRec::BSKabe},
                                    {&TDenkiRec::CSJiritu, &TDenkiRec::CSKabe}};
    for (int i = 0; i < 3; ++i) {
        auto* ck = new QCheckBox(q(ants[i]), GroupBoxANT);
        ck->setObjectName(q(antNames[i]));
        antennas[static_cast<std::size_t>(i)] = ck;
        connect(ck, &QCheckBox::clicked, this,
                [this, i](bool on) { act([&] { m_->antennaClick(i, on); }); });
        ga->addWidget(ck, i, 0);
        auto* row = new QWidget(GroupBoxANT);  // each antenna's own radio pair
        auto* rh = new QHBoxLayout(row);
        rh->setContentsMargins(0, 0, 0, 0);
        for (int k = 0; k < 2; ++k) {
            auto* rb = new QRadioButton(
                k == 0 ? QStringLiteral("自立型,") : QStringLiteral("壁付型"), row);
            rb->setObjectName(q(radioNames[i][k]));
            antennaKind[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = rb;
            bool TDenkiRec::*f = kinds[i][k];
            bool TDenkiRec::*other = kinds[i][1 - k];
            // A click sets the radio's own field and clears its partner's, so the pair in the
            // record never holds two trues from a click.
            connect(rb, &QRadioButton::clicked, this, [this, f, other] {
                act([&] {
                    m_->c.*f = true;
                    m_->c.*other = false;
                });
            });
            rh->addWidget(rb);
        }
        ga->addWidget(row, i, 1);
    }
    h2->addWidget(GroupBoxANT);
    h2->addStretch(1);
    top->addWidget(g2, 1);

    GroupBoxTEL_TV = new QGroupBox(QStringLiteral("[ TEL･TV･ｺﾝｾﾝﾄ･LAN 設備概要 ]"), w);
    GroupBoxTEL_TV->setObjectName(QStringLiteral("GroupBoxTEL_TV"));
    auto* gv = new QVBoxLayout(GroupBoxTEL_TV);
    gv->setSpacing(2);
    auto* th = new QHBoxLayout;
    th->addWidget(new QLabel(QStringLiteral("・床面TELｱｳﾄﾚｯﾄについて："), GroupBoxTEL_TV));
    ComBoxTelCon = combo(
        GroupBoxTEL_TV, "ComBoxTelCon",
        {" なし  (一般 壁付ﾀｲﾌﾟのみ)", " 床付タイプ  (ｽﾗﾌﾞ埋込方式)", " ＯＡフロア  対応器具"});
    connect(ComBoxTelCon, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->ComBoxTelConChange(i); }); });
    th->addWidget(ComBoxTelCon);
    th->addStretch(1);
    gv->addLayout(th);

    // The three outlet panels share one place; each row is a count and an area per outlet.
    const char* edNames[18] = {"SaNumTEL0",  "SaNumTsuP0", "SaNumCON0",  "SaNumCsuP0", "SaNumTEL1",
                               "SaNumTsuP1", "SaNumCON1",  "SaNumCsuP1", "SaNumLAN1",  "SaNumLsuP1",
                               "SaNumTEL2",  "SaNumTsuP2", "SaNumCON2",  "SaNumCsuP2", "SaNumLAN2",
                               "SaNumLsuP2", "SaNumTV",    "SaNumTVsuP"};
    // The edits are made before the panels that place them; each finished value goes to
    // outletTyped under its OutletEdit.
    for (int i = 0; i < 18; ++i) {
        TSaNumEdit* e = numEdit(GroupBoxTEL_TV, edNames[i], kOutletValues[i]);
        outletEdits[static_cast<std::size_t>(i)] = e;
        const auto which = static_cast<OutletEdit>(i);
        ruleOnFinished(e, [this, which](TSaNumEdit* ed) { m_->outletTyped(which, editInt(ed)); });
    }
    // `first` is the outletEdits index of the panel's first count; row r places edits first + 2r
    // and first + 2r + 1. For PanelFLR, with first 4, row 2 gets edits 8 and 9.
    auto panel = [&](QGroupBox*& box, const char* name, const char* caption, int first,
                     std::initializer_list<const char*> rows) -> QGridLayout* {
        box = new QGroupBox(q(caption), GroupBoxTEL_TV);
        box->setObjectName(q(name));
        auto* pg = new QGridLayout(box);
        pg->setVerticalSpacing(2);
        int r = 0;
        for (const char* label : rows) {
            QLabel* captions[3] = {new QLabel(q(label), box),
                                   new QLabel(QStringLiteral("個 （"), box),
                                   new QLabel(QStringLiteral("㎡/個 ）"), box)};
            pg->addWidget(captions[0], r, 0);
            pg->addWidget(outletEdits[static_cast<std::size_t>(first + 2 * r)], r, 1);
            pg->addWidget(captions[1], r, 2);
            pg->addWidget(outletEdits[static_cast<std::size_t>(first + 2 * r + 1)], r, 3);
            pg->addWidget(captions[2], r, 4);
            // The whole LAN row follows the LAN work item, its captions with its figures.
            if (r == 2 && (first == 4 || first == 10)) {
                const int panelNo = first == 4 ? 1 : 2;
                for (int i = 0; i < 3; ++i) {
                    captions[i]->setObjectName(
                        QStringLiteral("LabelLAN%1%2").arg(panelNo).arg(i + 1));
                    lanLabels[static_cast<std::size_t>(3 * (panelNo - 1) + i)] = captions[i];
                }
            }
            ++r;
        }
        pg->setColumnStretch(5, 1);
        // Set in from the group's left edge, where the form places the panels.
        auto* indent = new QHBoxLayout;
        indent->addSpacing(56);
        indent->addWidget(box, 1);
        gv->addLayout(indent);
        return pg;
    };
    // Two rows, using edits 0 to 3.
    panel(PanelKabe, "PanelKabe", "(一般壁付式)", 0, {"・TEL壁ｱｳﾄﾚｯﾄ：", "・壁ｺﾝｾﾝﾄ数  ："});
    QGridLayout* flr = panel(PanelFLR, "PanelFLR", "(床付器具 対応)", 4,
                             {"・TELｱｳﾄﾚｯﾄ数：", "・床ｺﾝｾﾝﾄ数  ：", "・LAN MJ数   ："});
    flr->addWidget(new QLabel(QStringLiteral("・器具の仕様 ："), PanelFLR), 3, 0);
    ComBoxSiyo =
        combo(PanelFLR, "ComBoxSiyo",
              {"A. ﾎﾟｯﾌﾟｱｯﾌﾟ式 (各個別)", "B. 収納ﾀｲﾌﾟ式 (各個別)", "C. 収納ﾀｲﾌﾟ式 (複合収納)"});
    connect(ComBoxSiyo, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->c.FLRSiyo = i; }); });
    flr->addWidget(ComBoxSiyo, 3, 1, 1, 4);
    QGridLayout* oa = panel(PanelOA, "PanelOA", "(OAﾌﾛｱｰ 対応)", 10,
                            {"・TELｱｳﾄﾚｯﾄ数：", "・床ｺﾝｾﾝﾄ数  ：", "・LAN MJ数   ："});
    oa->addWidget(new QLabel(QStringLiteral("・工事の範囲 ："), PanelOA), 3, 0);
    ComBoxHani = combo(PanelOA, "ComBoxHani",
                       {"1. 端子盤､分電盤 取付まで", "2. 盤取付及び 器具の納品まで",
                        "3. 盤･器具取付と配線工事まで"});
    connect(ComBoxHani, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->ComBoxHaniChange(i); }); });
    oa->addWidget(ComBoxHani, 3, 1, 1, 4);
    oa->addWidget(new QLabel(QStringLiteral("・器具の仕様 ："), PanelOA), 4, 0);
    ComBoxSiyoOA = combo(PanelOA, "ComBoxSiyoOA",
                         {"A. 複合収納 (TEL､ CON､ LAN)", "B. 各個別型 (TEL､ CON､ LAN) "});
    connect(ComBoxSiyoOA, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->c.OASiyo = i; }); });
    oa->addWidget(ComBoxSiyoOA, 4, 1, 1, 4);

    auto* tv = new QHBoxLayout;
    tv->addWidget(new QLabel(QStringLiteral("・TVﾕﾆｯﾄの概要 ：  ・TVﾕﾆｯﾄ数："), GroupBoxTEL_TV));
    // The TV edits, 16 and 17, sit in a row of their own outside the three panels.
    tv->addWidget(outletEdits[16]);
    tv->addWidget(new QLabel(QStringLiteral("個 （"), GroupBoxTEL_TV));
    tv->addWidget(outletEdits[17]);
    tv->addWidget(new QLabel(QStringLiteral("㎡･室/個 ）"), GroupBoxTEL_TV));
    tv->addStretch(1);
    gv->addLayout(tv);
    v->addWidget(GroupBoxTEL_TV);
    v->addStretch(1);
    return w;
}

QWidget* TDenki::buildIhone() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* box = new QGroupBox(QStringLiteral(" 1. インターホン設備 "), w);
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(QStringLiteral("・ｲﾝﾀｰﾎﾝ方式   :"), box), 0, 0);
    // Made empty: refresh fills it from the model's ihonItems.
    ComBoxIhon = combo(box, "ComBoxIhon", {});
    connect(ComBoxIhon, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->ComBoxIhonChange(i); }); });
    g->addWidget(ComBoxIhon, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("・ｲﾝﾀｰﾎﾝの機能 :"), box), 1, 0);
    PanelISpec = new QWidget(box);
    PanelISpec->setObjectName(QStringLiteral("PanelISpec"));
    auto* ph = new QHBoxLayout(PanelISpec);
    ph->setContentsMargins(0, 0, 0, 0);
    // This box gets no handler; refresh keeps it disabled and checked as the record's
    // effectiveIhJoo says.
    ChkBoxJoo = new QCheckBox(QStringLiteral("ｵｰﾄﾛｯｸ解錠機能"), PanelISpec);
    ChkBoxJoo->setObjectName(QStringLiteral("ChkBoxJoo"));
    ChkBoxMon = new QCheckBox(QStringLiteral("TVﾓﾆﾀｰ"), PanelISpec);
    ChkBoxMon->setObjectName(QStringLiteral("ChkBoxMon"));
    connect(ChkBoxMon, &QCheckBox::clicked, this,
            [this](bool on) { act([&] { m_->ChkBoxMonClick(on); }); });
    RBtn5 = new QRadioButton(QStringLiteral("ﾓﾉｸﾛ"), PanelISpec);
    RBtn5->setObjectName(QStringLiteral("RBtn5"));
    RBtn6 = new QRadioButton(QStringLiteral("ｶﾗｰ"), PanelISpec);
    RBtn6->setObjectName(QStringLiteral("RBtn6"));
    // Each radio sets both of the record's flags, so mono and colour never agree after a click.
    connect(RBtn5, &QRadioButton::clicked, this, [this] {
        act([&] {
            m_->c.IhMono = true;
            m_->c.IhColor = false;
        });
    });
    connect(RBtn6, &QRadioButton::clicked, this, [this] {
        act([&] {
            m_->c.IhMono = false;
            m_->c.IhColor = true;
        });
    });
    for (QWidget* x : {static_cast<QWidget*>(ChkBoxJoo), static_cast<QWidget*>(ChkBoxMon),
                       static_cast<QWidget*>(RBtn5), static_cast<QWidget*>(RBtn6)})
        ph->addWidget(x);
    ph->addStretch(1);
    g->addWidget(PanelISpec, 1, 1);
    g->setColumnStretch(2, 1);
    v->addWidget(box);
    v->addStretch(1);
    return w;
}

QWidget* TDenki::buildBosai() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    auto* left = new QVBoxLayout;
    GroupBoxKa = new QGroupBox(QStringLiteral(" 1. 自動火災報知 設備 "), w);
    GroupBoxKa->setObjectName(QStringLiteral("GroupBoxKa"));
    auto* g = new QGridLayout(GroupBoxKa);
    g->addWidget(new QLabel(QStringLiteral("・防災受信盤 種類 :"), GroupBoxKa), 0, 0);
    ComBoxKaho = combo(GroupBoxKa, "ComBoxKaho", {});
    // The items' indices are the KahoJuki values, so index 0 is the first receiver.
    for (const char* r : kReceivers) ComBoxKaho->addItem(q(r));
    connect(ComBoxKaho, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->c.KahoJuki = i; }); });
    g->addWidget(ComBoxKaho, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("・総合盤数 [面]   :"), GroupBoxKa), 1, 0);
    // Read-only: the number is changed in the floor list beside it, as its note says.
    SaNumSogo = numEdit(GroupBoxKa, "SaNumSogo", DenkiValue::SogoSu, true);
    g->addWidget(SaNumSogo, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("(※数値変更は､右表にて行って下さい)"), GroupBoxKa), 1,
                 2);
    g->addWidget(new QLabel(QStringLiteral("・主要感知器の種類："), GroupBoxKa), 2, 0);
    RadioGrpSyu = new QGroupBox(GroupBoxKa);
    RadioGrpSyu->setObjectName(QStringLiteral("RadioGrpSyu"));
    auto* sh = new QHBoxLayout(RadioGrpSyu);
    const char* syuItems[2] = {"差動式2種", "煙式2種"};
    for (int i = 0; i < 2; ++i) {
        syu[static_cast<std::size_t>(i)] = new QRadioButton(q(syuItems[i]), RadioGrpSyu);
        connect(syu[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { act([&] { m_->RadioGrpSyuClick(i); }); });
        sh->addWidget(syu[static_cast<std::size_t>(i)]);
    }
    g->addWidget(RadioGrpSyu, 2, 1);
    auto* umeBox = new QGroupBox(GroupBoxKa);
    umeBox->setObjectName(QStringLiteral("RadioGrpUme"));
    auto* uh = new QHBoxLayout(umeBox);
    const char* umeItems[2] = {"露出型", "埋込型"};
    for (int i = 0; i < 2; ++i) {
        ume[static_cast<std::size_t>(i)] = new QRadioButton(q(umeItems[i]), umeBox);
        connect(ume[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { act([&] { m_->c.KaUme = i; }); });
        uh->addWidget(ume[static_cast<std::size_t>(i)]);
    }
    g->addWidget(umeBox, 2, 2);
    GroupBoxKosu = new QGroupBox(GroupBoxKa);
    GroupBoxKosu->setObjectName(QStringLiteral("GroupBoxKosu"));
    auto* kg = new QGridLayout(GroupBoxKosu);
    const char* detLabels[9] = {"住戸 差動式2種：",   "住戸 定温式1種：",  "住戸 定温式特種：",
                                "住戸 定温式1種wp：", "共用 差動式2種 ：", "定温式1種wp ：",
                                "煙式2種 ：",         "煙式3種 ：",        "防火戸ﾚﾘｰｽﾞ ："};
    const char* detNames[9] = {"SaNumKaSa2J", "SaNumKaTe1J", "SaNumKaTe0J",
                               "SaNumKaTewJ", "SaNumKaSa2",  "SaNumKaTew",
                               "SaNumKaKe2",  "SaNumKaKe3",  "SaNumKaRer"};
    const char* detHints[4] = {"  主に 居室の 感知器", "", "  主に 押入等の 感知器",
                               "  主に 台所, 洗面室の 感知器"};
    for (int i = 0; i < 9; ++i) {
        auto* l = new QLabel(q(detLabels[i]), GroupBoxKosu);
        // The fifth label keeps a pointer so that refresh can set its caption from the model.
        if (i == 4) Label30 = l;
        TSaNumEdit* e = numEdit(GroupBoxKosu, detNames[i], kDetectorValues[i]);
        // Only the first four edits can get a hint, and only where their entry has text.
        if (i < 4 && *detHints[i]) setHint(e, q(detHints[i]));
        detectors[static_cast<std::size_t>(i)] = e;
        int TDenkiRec::*f = kDetectorFields[i];
        // A finished value is written straight into its record field, with no rule of the model.
        ruleOnFinished(e, [this, f](TSaNumEdit* ed) { m_->c.*f = editInt(ed); });
        // The first five detectors fill columns 0 and 1 and the other four columns 2 and 3: i = 6
        // goes to row 1, columns 2 and 3.
        kg->addWidget(l, i % 5, (i / 5) * 2);
        kg->addWidget(e, i % 5, (i / 5) * 2 + 1);
        // The first four labels and edits are kept together so that refresh shows or hides the
        // dwelling detectors as one.
        if (i < 4) {
            dwellingDetectorRow[static_cast<std::size_t>(2 * i)] = l;
            dwellingDetectorRow[static_cast<std::size_t>(2 * i + 1)] = e;
        }
    }
    g->addWidget(GroupBoxKosu, 3, 0, 1, 3);
    left->addWidget(GroupBoxKa);

    GroupBoxKe = new QGroupBox(QStringLiteral(" 2. 非常警報 設備 "), w);
    GroupBoxKe->setObjectName(QStringLiteral("GroupBoxKe"));
    auto* eg = new QGridLayout(GroupBoxKe);
    eg->addWidget(new QLabel(QStringLiteral("・非常警報設備 操作盤 種類 :"), GroupBoxKe), 0, 0);
    ComBoxKeiho = combo(GroupBoxKe, "ComBoxKeiho",
                        {"", "   1L 壁掛型", "   3L 壁掛型", "   5L 壁掛型", "  10L 壁掛型"});
    connect(ComBoxKeiho, &QComboBox::activated, this,
            [this](int i) { act([&] { m_->c.KeihoKind = i; }); });
    eg->addWidget(ComBoxKeiho, 0, 1);
    eg->addWidget(new QLabel(QStringLiteral("・非常警報設備一体型  [面] :"), GroupBoxKe), 1, 0);
    SaNumEdit5 = numEdit(GroupBoxKe, "SaNumEdit5", DenkiValue::KeihoMen, true);
    eg->addWidget(SaNumEdit5, 1, 1);
    eg->addWidget(new QLabel(QStringLiteral("(※数値変更は､右表にて行って下さい)"), GroupBoxKe), 2,
                  0, 1, 2);
    left->addWidget(GroupBoxKe);
    left->addStretch(1);
    h->addLayout(left, 1);

    auto* list = new QGroupBox(QStringLiteral("(各階 ﾘｽﾄ)"), w);
    auto* lv = new QVBoxLayout(list);
    MutiMOGridKaho = makeGrid(DenkiGrid::Kaho, list, "MutiMOGridKaho", true);
    // Any cell of the floor list finished runs the same rule, which takes no column or row.
    ruleOnCellFinished(MutiMOGridKaho, [this](int, int) { m_->MutiMOGridKahoSetEditText(); });
    lv->addWidget(MutiMOGridKaho);
    list->setFixedWidth(190);
    h->addWidget(list);
    return w;
}

QWidget* TDenki::buildHirai() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* box = new QGroupBox(QStringLiteral(" 1. 避雷針設備 "), w);
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(QStringLiteral("･ 棟上げ導体長さ [ｍ] :"), box), 0, 0);
    SaNumMuNe = numEdit(box, "SaNumMuNe", DenkiValue::MuNe);
    ruleOnFinished(SaNumMuNe, [this](TSaNumEdit* e) { m_->c.MuNe = editInt(e); });
    g->addWidget(SaNumMuNe, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("･ 接地板 箇所数[ヶ所] :"), box), 1, 0);
    SaNumDoBan = numEdit(box, "SaNumDoBan", DenkiValue::DoBan);
    ruleOnFinished(SaNumDoBan, [this](TSaNumEdit* e) { m_->c.DoBan = editInt(e); });
    g->addWidget(SaNumDoBan, 1, 1);
    QStringList rods;
    // Index i shows i rods, so the index stored is the count.
    for (int i = 0; i <= 9; ++i) rods << QStringLiteral("  %1 [基]").arg(i);
    const char* names[6] = {"ComBoxJiRi", "ComBoxJPol", "ComBoxJZai",
                            "ComBoxSoku", "ComBoxSPol", "ComBoxSZai"};
    const QStringList poles = {
        QStringLiteral("有効 5 m  (実長 5m)"), QStringLiteral("有効 6 m  (実長 6m)"),
        QStringLiteral("有効 7 m  (実長 7m)"), QStringLiteral("有効 8 m  (実長 8m)")};
    const QStringList sidePoles = {
        QStringLiteral("有効 4.5 m  (実長 6.5m)"), QStringLiteral("有効 5.5 m  (実長 7.5m)"),
        QStringLiteral("有効 6.5 m  (実長 8.5m)"), QStringLiteral("有効 8 m  (実長 10m)")};
    const QStringList pipe = {QStringLiteral("鋼管 (STK)")};
    // In the order of names and kHiraiFields, so combo i writes field i.
    const QStringList* items[6] = {&rods, &poles, &pipe, &rods, &sidePoles, &pipe};
    for (int i = 0; i < 6; ++i) {
        auto* fc = new TFtCombo(box);
        fc->setObjectName(q(names[i]));
        fc->setStyle(TFtComboStyle::tcsDropDownList);
        fc->setItems(*items[i]);
        fc->setFixedWidth(160);
        hirai[static_cast<std::size_t>(i)] = fc;
        int TDenkiRec::*f = kHiraiFields[i];
        fc->onChange = [this, f](TFtCombo* cb) {
            // These combos are not wired through ruleOnFinished, so the refreshing_ guard is kept
            // here too: setItemIndex in refresh leaves the record alone.
            if (!refreshing_) act([&] { m_->c.*f = cb->ItemIndex(); });
        };
    }
    const char* groups[2] = {"【自立型 避雷針】", "【側壁型 避雷針】"};
    for (int k = 0; k < 2; ++k) {
        auto* gb = new QGroupBox(q(groups[k]), box);
        auto* gg = new QGridLayout(gb);
        const char* labels[3] = {"･ 設置数     :", "･ 避雷針長さ :", "･ 支持管材質 :"};
        for (int i = 0; i < 3; ++i) {
            gg->addWidget(new QLabel(q(labels[i]), gb), i, 0);
            // Combo 3 * k + i is row i of group k.
            gg->addWidget(hirai[static_cast<std::size_t>(3 * k + i)], i, 1);
        }
        g->addWidget(gb, 2, k);
    }
    g->setColumnStretch(2, 1);
    v->addWidget(box);
    v->addStretch(1);
    return w;
}

// ---- the model on the controls
// -------------------------------------------------------------------

void TDenki::refresh() {
    // From here until the end the handlers above return without calling the model.
    refreshing_ = true;
    const DenkiPage& m = *m_;
    const TDenkiRec& c = m.c;
    // Only what changed is set: setting a tab lays the strip out again, which would scroll it
    // back to its start under the tab the user just clicked.
    for (int i = 0; i < kDenkiTabCount; ++i) {
        const bool visible = m.tabVisible[static_cast<std::size_t>(i)];
        if (PageControl5->isTabVisible(i) != visible) PageControl5->setTabVisible(i, visible);
        const QString caption = q(m.tabCaption(i));
        if (PageControl5->tabText(i) != caption) PageControl5->setTabText(i, caption);
    }
    // This emits currentChanged when the index changes; the tab handler returns at once while
    // refreshing_ is set.
    PageControl5->setCurrentIndex(m.activeTab);
    // The active tab's title is blue; the rest take the default colour.
    for (int i = 0; i < kDenkiTabCount; ++i)
        PageControl5->tabBar()->setTabTextColor(i,
                                                i == m.activeTab ? QColor(0, 0, 0xFF) : QColor());
    StaticText4->setText(q(m.title()));
    for (int i = 0; i < 15; ++i) {
        const auto item = static_cast<WorkItem>(i);
        QCheckBox* ck = workItems[static_cast<std::size_t>(i)];
        // setChecked emits no clicked, so writing the boxes calls no rule.
        ck->setChecked(m.workItem(item));
        ck->setEnabled(m.workItemEnabled(item));
        ck->setVisible(m.workItemVisible(item));
    }
    Label_Kahou->setText(q(m.labelKahou));
    Label_Keihou->setText(q(m.labelKeihou));
    Label_Hirai->setText(q(m.labelHirai));

    // Lighting.
    EditS1->setText(q(c.LightS1));
    EditS2->setText(q(c.LightS2));
    EditSK1->setText(q(c.LightSK1));
    EditSK2->setText(q(c.LightSK2));
    Chk_WHM->setChecked(c.WHM);
    Panel_LCalc->setVisible(m.lumen.visible);
    lumenLabels[0]->setText(q(m.lumen.label51));
    lumenLabels[1]->setText(q(m.lumen.label52));
    lumenLabels[2]->setText(q(m.lumen.label53));
    lumenLabels[3]->setText(q(m.lumen.label54));
    SaNum_men->setText(q(m.lumen.men));
    SaNum_lm->setText(q(m.lumen.lm));
    SaNum_U->setText(q(m.lumen.U));
    SaNum_M->setText(q(m.lumen.M));
    SaNumEdit2->setText(QString::number(c.DouYouryou, 'g', 15));
    // Loads, receiving, entrance.
    GroupBox1->setTitle(q(m.groupBox1Caption));
    SaNumDen->setText(QString::number(c.DenKW));
    LaEditDen->setText(QString::number(c.DenWm2));
    SaNumDou->setText(QString::number(c.DouKW));
    LaEditDou->setText(QString::number(c.DouWm2));
    SaNumKei->setText(QString::number(c.KeiKW));
    const QString notice = QString::fromStdString(m_->receivingNotice());
    ReceivingNotice->setText(notice);
    // The notice is shown only while the model has one to give.
    ReceivingNotice->setVisible(!notice.isEmpty());
    setIndex(CmBoxQB, c.QBUmu);
    GroupBoxQB->setVisible(c.QBVis);
    setIndex(CmBoxQBset, c.QBBasyo);
    SaNumQBm->setText(QString::number(c.QBm));
    SaNumQBm->setVisible(c.QBmVis);
    Label161->setEnabled(c.QBmEna);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < (k == 2 ? 3 : 4); ++i) {
            auto [cb, su] = transformers[static_cast<std::size_t>(4 * k + i)];
            // The size index is selected through setIndex, so an index the list does not have
            // shows no item.
            setIndex(cb, *slotField(k, i, true));
            su->setText(QString::number(*slotField(k, i, false)));
        }
    RBtn_oil->setChecked(c.TrOil);
    RBtn_mld->setChecked(c.TrMold);
    RBtn_nav->setChecked(c.SCAutoNashi);
    RBtn_yav->setChecked(c.SCAutoAri);
    // The same office test as in buildHiki picks the fields read.
    setIndex(ComBoxHiki, m.office() ? c.HikiHou2 : c.HikiHou);
    SaNumMai->setText(QString::number(m.office() ? c.MaiLen2 : c.MaiLen));
    const char* zu[4][2] = {{"Panel01KJ",
                             "幹線ｹｰﾌﾞﾙ ｻｲｽﾞ[mm2]\n[主開閉器]\n※深夜電力時\n重畳率0.8\n"
                             "幹線名 ( L1..Ln, L共用, 動力..)\n各戸盤\n共用盤"},
                            {"Panel01_QBIN", "分電盤\n屋内ｷｭｰﾋﾞｸﾙ(又は引込盤)\nRF設置 室外機"},
                            {"Panel01_QBOUT", "RF設置 室外機\n屋外ｷｭｰﾋﾞｸﾙ\n分電盤"},
                            {"Panel01_QBRF", "ｷｭｰﾋﾞｸﾙ\n屋上\n分電盤\nRF設置\n室外機"}};
    // The model's picture kind indexes a row of zu: its first entry becomes the label's accessible
    // name and its second the text under the heading.
    const int z = static_cast<int>(m.kansenZu);
    KansenZu->setText(QStringLiteral("幹線設備ｲﾒｰｼﾞ図\n\n") + q(zu[z][1]));
    KansenZu->setAccessibleName(q(zu[z][0]));
    setHint(MutiMOGrid55, q(m.g55Hint));

    // Telephone, TV, LAN.
    setIndex(ComBoxANT, c.TVJusin);
    GroupBoxANT->setVisible(c.AntVis);
    const bool ants[3] = {c.AntVU, c.AntBS, c.AntCS};
    const bool kinds[3][2] = {
        {c.VUJiritu, c.VUKabe}, {c.BSJiritu, c.BSKabe}, {c.CSJiritu, c.CSKabe}};
    for (std::size_t i = 0; i < 3; ++i) {
        antennas[i]->setChecked(ants[i]);
        for (std::size_t k = 0; k < 2; ++k) {
            antennaKind[i][k]->setChecked(kinds[i][k]);
            antennaKind[i][k]->setEnabled(m.antennaRadios[i]);
        }
    }
    GroupBoxTEL_TV->setVisible(c.TelTVVis);
    setIndex(ComBoxTelCon, c.TelCon);
    PanelKabe->setVisible(c.KabeVis);
    PanelFLR->setVisible(c.FLRVis);
    PanelOA->setVisible(c.OAVis);
    setIndex(ComBoxSiyo, c.FLRSiyo);
    setIndex(ComBoxHani, c.OAHani);
    setIndex(ComBoxSiyoOA, c.OASiyo);
    for (int i = 0; i < 18; ++i) {
        TSaNumEdit* e = outletEdits[static_cast<std::size_t>(i)];
        e->setText(QString::number(m_->outlet(static_cast<OutletEdit>(i))));
    }
    for (int i : {8, 9, 14, 15})
        outletEdits[static_cast<std::size_t>(i)]->setEnabled(m.lanFieldsEnabled);
    for (QLabel* l : lanLabels)
        if (l) l->setEnabled(m.lanFieldsEnabled);

    // Intercom.
    if (ComBoxIhon->count() != static_cast<int>(m.ihonItems.size())) {
        ComBoxIhon->clear();
        for (const std::string& s : m.ihonItems) ComBoxIhon->addItem(q(s));
    }
    setIndex(ComBoxIhon, c.Ihon);
    PanelISpec->setEnabled(m.panelISpecEnabled);
    ChkBoxJoo->setChecked(c.effectiveIhJoo());
    // The auto-lock box shows a computed value and is never enabled.
    ChkBoxJoo->setEnabled(false);
    ChkBoxMon->setChecked(c.effectiveIhMon());
    ChkBoxMon->setEnabled(m.chkBoxMonEnabled);
    RBtn5->setChecked(c.IhMono);
    RBtn6->setChecked(c.IhColor);
    RBtn5->setEnabled(m.monitorRadiosEnabled);
    RBtn6->setEnabled(m.monitorRadiosEnabled);

    // Fire alarm, emergency alarm.
    GroupBoxKa->setVisible(c.KaVis);
    GroupBoxKe->setVisible(c.KeVis);
    setIndex(ComBoxKaho, c.KahoJuki);
    SaNumSogo->setText(QString::number(c.SogoSu));
    RadioGrpSyu->setEnabled(c.SyuEna);
    // Only 0 and 1 check a radio; any other value leaves the radios as they were.
    if (c.KanSyu >= 0 && c.KanSyu < 2) syu[static_cast<std::size_t>(c.KanSyu)]->setChecked(true);
    if (c.KaUme >= 0 && c.KaUme < 2) ume[static_cast<std::size_t>(c.KaUme)]->setChecked(true);
    GroupBoxKosu->setTitle(q(m.groupBoxKosuCaption));
    Label30->setText(q(m.label30Caption));
    for (std::size_t i = 0; i < 9; ++i)
        detectors[i]->setText(QString::number(c.*kDetectorFields[i]));
    // The first four detector labels and edits show or hide together.
    for (QWidget* x : dwellingDetectorRow) x->setVisible(m.dwellingDetectorsVisible);
    setIndex(ComBoxKeiho, c.KeihoKind);
    SaNumEdit5->setText(QString::number(c.KeihoMen));

    // Lightning protection.
    SaNumMuNe->setText(QString::number(c.MuNe));
    SaNumDoBan->setText(QString::number(c.DoBan));
    for (std::size_t i = 0; i < 6; ++i) hirai[i]->setItemIndex(c.*kHiraiFields[i]);

    // The grids are only repainted here, not set cell by cell.
    for (TMutiMOStringGrid* g : {MutiMOGrid51, MutiMOGrid51b, MutiMOGrid52, MutiMOGrid53,
                                 MutiMOGrid54, MutiMOGrid55, MutiMOGridKaho})
        g->viewport()->update();
    refreshing_ = false;
}

}  // namespace ravelo::gui
