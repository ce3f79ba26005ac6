/*
 * Builds the air-conditioning step page: a tab control with a fixed work-items tab, four grid tabs
 * bound to the grids of a KuchoPage model, and rows of read-only pick fields with transfer buttons
 * under three of the grids. A finished cell edit goes to model_.gridSetEditText, and refresh then
 * repaints the grids and copies the model's transfer texts and yard index back into the controls.
 * A left click on a grid cell or on a pick field opens the picker through requestPick, and the
 * result is written into the model. The constructor builds every control, restores the saved tab
 * and runs FormShow before it connects currentChanged, so FormShow alone makes the first
 * tabChanged call. FormShow hides the tabs that the building use does not need, and every tab
 * change calls model_.tabLeft and model_.tabShown.
 */
#include "gui/pages/kucho_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "gui/controls/hints.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/bound_columns.h"
#include "gui/pages/picker_dialog.h"
#include "gui/pages/step_host.h"

namespace ravelo::gui {

namespace {

// Turns a UTF-8 char string into a QString; the Japanese captions, hints and tab texts here pass
// through it.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// The title bar above a grid: a bold caption on a coloured panel.
QLabel* titleBar(const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setFixedHeight(22);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(pageFont(13, true, "IPAGothic"));
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    // The Window colour only shows because auto-fill is on; without it the label would be
    // transparent over the sheet.
    pal.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
    pal.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(pal);
    return l;
}

// Column widths of the page grids (pixels). The model columns show the widest name that their
// pickers offer; the number columns (0 here) are sized to the widest value their bounds allow
// (fitBoundColumns).
std::vector<int> gridWidths(int number) {
    // Returns nothing for an unknown number, which leaves every column of that grid at its default
    // width.
    switch (number) {
        case 41:
            return {66, 0, 148, 118, 148, 112, 0, 112, 0};
        case 42:
        case 44: {
            std::vector<int> w = {32};
            // Grid 42 gets 1 + 3×5 = 16 widths, each block ending in 154; grid 44 gets the same 16
            // with 130 in place of 154, then one more of 64, 17 in all.
            for (int b = 0; b < 3; ++b) w.insert(w.end(), {52, 0, 0, number == 42 ? 154 : 130, 0});
            if (number == 44) w.push_back(64);
            return w;
        }
        case 43:
            return {32, 0, 0, 0, 154, 0, 154, 0, 154, 0};
        default:
            return {};
    }
}

// Shared by every transfer button that copies its field down one column to each floor that has
// rooms.
const char* const kTransferHint = "  上の表の 同じ列に､ 全ての階 (室数のある行) へ 転写します｡";
const char* const kPickHint = "  クリックで 機種を選択します｡";

}  // namespace

TKucho::TKucho(QObject* owner, QWidget* parent, Project& project, TDM1& dm, StepHost& host)
    : TStepPage(owner, parent, project, dm, host, 4),
      model_(adopt(std::make_unique<KuchoPage>(project))) {
    setObjectName(QStringLiteral("Kucho"));
    setWindowTitle(QStringLiteral("NewFrmKucho"));
    setFont(pageFont(12, false, "IPAGothic"));

    // ---- step header, and the tabs under it
    const StepPageBar bar =
        addStepBar(QStringLiteral("④ 空調設備"), QColor(255, 208, 183),
                   QStringLiteral("  前のページ 《③ 給排水》 に､ 戻ります｡"),
                   {"Panel4", "Label4", "SpeedBtn4B", "SpeedBtn4N", "StaticText3"});
    Label4 = bar.title;
    SpeedBtn4B = bar.back;
    SpeedBtn4N = bar.next;
    StaticText3 = bar.guidance;
    PageControl4 = barOverTabs(bar, "PageControl4");
    PageControl4->setStyleSheet(QStringLiteral("QTabBar::tab { height: 22px; padding: 0 6px; }"));

    // Tab 0: the work items, always both.
    AC_Sheet[AC_Sheet1] = new QWidget;
    {
        auto* t = new QVBoxLayout(AC_Sheet[AC_Sheet1]);
        t->setContentsMargins(24, 24, 24, 24);
        auto* group = new QGroupBox(QStringLiteral(" 空調･換気設備 "), AC_Sheet[AC_Sheet1]);
        group->setObjectName(QStringLiteral("GroupBox1"));
        group->setFixedSize(220, 90);
        auto* g = new QVBoxLayout(group);
        Ck01_AC = new QCheckBox(QStringLiteral("空調設備工事"), group);
        Ck01_AC->setObjectName(QStringLiteral("Ck01_AC"));
        Ck02_Kanki = new QCheckBox(QStringLiteral("換気   〃"), group);
        Ck02_Kanki->setObjectName(QStringLiteral("Ck02_Kanki"));
        for (QCheckBox* c : {Ck01_AC, Ck02_Kanki}) {
            // These defaults are overwritten with the model's values near the end of the
            // constructor; the boxes stay disabled, so the user cannot change them.
            c->setChecked(true);
            c->setEnabled(false);
            g->addWidget(c);
        }
        t->addWidget(group);
        t->addStretch(1);
    }
    // Tabs AC_Sheet2 to AC_Sheet5 hold grids 41 to 44; tabChanged finds a tab's grid as 40 plus
    // the tab index and depends on this pairing.
    AC_Sheet[AC_Sheet2] = buildGridTab(AC_Sheet2, 41, MutiMOGrid41);
    AC_Sheet[AC_Sheet3] = buildGridTab(AC_Sheet3, 42, MutiMOGrid42);
    AC_Sheet[AC_Sheet4] = buildGridTab(AC_Sheet4, 43, MutiMOGrid43);
    AC_Sheet[AC_Sheet5] = buildGridTab(AC_Sheet5, 44, MutiMOGrid44);
    // An empty sheet; FormShow always hides it before the use decides the rest.
    AC_Sheet[AC_Sheet6] = new QWidget;

    // Transfer rows under the office grids.
    {
        // Must follow buildGridTab, because transferBar adds its row to the sheet's existing
        // layout, under the grid.
        QHBoxLayout* rh = transferBar(AC_Sheet3);
        rh->addWidget(transferRow(rh->parentWidget(), "(用途-1)", EditF1, "EditF1", BtnF1, "BtnF1",
                                  kTransferHint));
        rh->addWidget(transferRow(rh->parentWidget(), "(用途-2)", EditF2, "EditF2", BtnF2, "BtnF2",
                                  kTransferHint));
        rh->addStretch(1);
    }
    {
        QHBoxLayout* rh = transferBar(AC_Sheet4);
        rh->addWidget(transferRow(rh->parentWidget(), "便所ﾌｧﾝ", EditFB1, "EditFB1", BtnFB1,
                                  "BtnFB1", kTransferHint));
        // This button copies into one named column only, so it carries its own hint and not the
        // shared one.
        rh->addWidget(transferRow(rh->parentWidget(), "その他換気", EditFB2, "EditFB2",
                                  SpeedButton5, "SpeedButton5",
                                  "  上の表の 『その他換気 -１』 列に､ 全ての階へ 転写します｡"));
        rh->addStretch(1);
    }
    {
        QHBoxLayout* rh = transferBar(AC_Sheet5);
        QWidget* row = rh->parentWidget();
        rh->addWidget(
            transferRow(row, "(用途-1)", EditA1, "EditA1", BtnA1, "BtnA1", kTransferHint));
        rh->addWidget(
            transferRow(row, "(用途-2)", EditA2, "EditA2", BtnA2, "BtnA2", kTransferHint));
        rh->addSpacing(8);
        rh->addWidget(new QLabel(QStringLiteral("屋外機置場"), row));
        CombA4 = new QComboBox(row);
        CombA4->setObjectName(QStringLiteral("CombA4"));
        // The combo's index, not its text, is stored in model_.CombA4 by the connection made
        // further down.
        for (const std::string& s : okibaItems()) CombA4->addItem(QString::fromStdString(s));
        CombA4->setFixedWidth(80);
        rh->addWidget(CombA4);
        BtnA4 = new QPushButton(QStringLiteral("↑転写"), row);
        BtnA4->setObjectName(QStringLiteral("BtnA4"));
        BtnA4->setAutoDefault(false);
        fitToCaption(*BtnA4);
        setHint(BtnA4, QStringLiteral("  上の表の 『室外機 置場所』 列に､ 全ての階へ 転写します｡"));
        rh->addWidget(BtnA4);
        rh->addStretch(1);
    }

    // The names follow tab order and must stay kKuchoTabCount long.
    const char* names[kKuchoTabCount] = {"AC_Sheet1", "AC_Sheet2", "AC_Sheet3",
                                         "AC_Sheet4", "AC_Sheet5", "AC_Sheet6"};
    for (int t = 0; t < kKuchoTabCount; ++t) {
        AC_Sheet[static_cast<std::size_t>(t)]->setObjectName(QString::fromLatin1(names[t]));
        PageControl4->addTab(AC_Sheet[static_cast<std::size_t>(t)], q(kuchoTabText(t).caption));
    }

    // Transfer controls.
    auto transfer = [this](QPushButton* b, std::function<void(KuchoPage&)> action) {
        // The action is moved into each button's slot, so every button keeps its own model call
        // and refreshes the controls after it.
        connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
            guarded([this, &action] {
                action(model_);
                refresh();
            });
        });
    };
    transfer(BtnF1, [](KuchoPage& m) { m.BtnF1Click(); });
    transfer(BtnF2, [](KuchoPage& m) { m.BtnF2Click(); });
    transfer(BtnFB1, [](KuchoPage& m) { m.BtnFB1Click(); });
    transfer(SpeedButton5, [](KuchoPage& m) { m.SpeedButton5Click(); });
    transfer(BtnA1, [](KuchoPage& m) { m.BtnA1Click(); });
    transfer(BtnA2, [](KuchoPage& m) { m.BtnA2Click(); });
    transfer(BtnA4, [](KuchoPage& m) { m.BtnA4Click(); });
    // qOverload picks the int overload of the signal; each change of the yard choice goes straight
    // into the model.
    connect(CombA4, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { model_.CombA4 = i; });

    // ---- creation: the record into the controls, the last tab shown; then the page is shown.
    Ck01_AC->setChecked(model_.Ck01_AC);
    // The model's values replace the checked defaults that were set while the group was built.
    Ck02_Kanki->setChecked(model_.Ck02_Kanki);
    refresh();
    // A saved tab index outside the tab range is ignored, and the control keeps its default tab.
    if (model_.activeTab >= 0 && model_.activeTab < kKuchoTabCount)
        PageControl4->setCurrentIndex(model_.activeTab);
    FormShow();
    connect(PageControl4, &QTabWidget::currentChanged, this,
            [this](int i) { guarded([this, i] { tabChanged(i); }); });
}

// Disconnecting stops a currentChanged emitted while the tab widget is torn down from reaching
// tabChanged and the model.
TKucho::~TKucho() {
    // The tabs outlive the page model while the base class deletes its children.
    PageControl4->disconnect(this);
}

QWidget* TKucho::buildGridTab(int tab, int number, TMutiMOStringGrid*& grid) {
    auto* page = new QWidget;
    auto* t = new QVBoxLayout(page);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(0);
    t->addWidget(titleBar(q(kuchoTabText(tab).heading), page));
    // Gives names like "MutiMOGrid41"; the grid binds to the model's own table of that number.
    const QByteArray name = QStringLiteral("MutiMOGrid%1").arg(number).toLatin1();
    grid = pageGrid(page, name.constData(), *model_.grid(number));
    const std::vector<int> widths = gridWidths(number);
    // Widths are applied only to columns that both the grid and the list have.
    for (int c = 0; c < grid->colCount() && c < static_cast<int>(widths.size()); ++c)
        grid->setColWidth(c, widths[static_cast<std::size_t>(c)]);
    fitBoundColumns(*grid, KuchoPage::projectGrid(number));
    grid->setDefaultRowHeight(18);
    // The header row is 26 px high and the data rows 18 px.
    grid->setRowHeight(0, 26);
    t->addWidget(grid, 1);
    wireGrid(number, grid);
    return page;
}

// Adds a new row widget at the bottom of the sheet; the layout returned belongs to that row, and
// its parentWidget is the parent of the transfer rows.
QHBoxLayout* TKucho::transferBar(int tab) {
    QWidget* sheet = AC_Sheet[static_cast<std::size_t>(tab)];
    auto* row = new QWidget(sheet);
    auto* rh = new QHBoxLayout(row);
    rh->setContentsMargins(4, 2, 4, 2);
    sheet->layout()->addWidget(row);
    return rh;
}

// Assigns the new field and button through the reference parameters, so the caller's members point
// at them; the filter sends presses on the field to eventFilter.
QWidget* TKucho::transferRow(QWidget* parent, const char* label, QLineEdit*& edit,
                             const char* editName, QPushButton*& button, const char* buttonName,
                             const char* hint) {
    auto* box = new QWidget(parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(new QLabel(q(label), box));
    edit = new QLineEdit(box);
    edit->setObjectName(QString::fromLatin1(editName));
    // Read-only: the text changes only through the picker or a refresh from the model.
    edit->setReadOnly(true);
    edit->setFixedWidth(160);
    edit->installEventFilter(this);
    setHint(edit, q(kPickHint));
    h->addWidget(edit);
    button = new QPushButton(QStringLiteral("↑転写"), box);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setAutoDefault(false);
    fitToCaption(*button);  // the row holds up to five of these, side by side
    setHint(button, q(hint));
    h->addWidget(button);
    return box;
}

void TKucho::wireGrid(int number, TMutiMOStringGrid* g) {
    // An airflow, load or toilet count that would take a count the page computes from it past the
    // count's limit is refused where it is typed, with the largest the row takes.
    g->cellMaxValue = [this, number](int col, int row) { return model_.cellMax(number, col, row); };
    // The keys of a cell's edit are held in the cell as typed; the value finished (Enter, Tab, the
    // cell or the grid left, a paste or a drop on the cell) runs the cell's rule once.
    g->onEditDone = [this, number](int col, int row) {
        guarded([this, number, col, row] {
            model_.gridSetEditText(number, col, row);
            refresh();
        });
    };
    // Only left presses that land on a cell go on; pickOnGrid then asks the model whether that
    // cell offers a pick.
    g->onMouseDown = [this, g, number](Qt::MouseButton button, Qt::KeyboardModifiers, int x,
                                       int y) {
        if (button != Qt::LeftButton) return;
        int col = -1, row = -1;
        if (!g->mouseToCell(QPoint(x, y), col, row)) return;
        guarded([this, number, col, row] { pickOnGrid(number, col, row); });
    };
}

// Returns null for any other number; refresh and tabChanged call it only with 41 to 44.
TMutiMOStringGrid* TKucho::gridOf(int number) const {
    switch (number) {
        case 41:
            return MutiMOGrid41;
        case 42:
            return MutiMOGrid42;
        case 43:
            return MutiMOGrid43;
        case 44:
            return MutiMOGrid44;
        default:
            return nullptr;
    }
}

// Showing: the catalogue opened for the pickers, and the tabs of the building use.
void TKucho::FormShow() {
    // Starts from the tabs' present visibility, forces the empty last tab hidden, then lets the
    // building use decide.
    std::array<bool, kKuchoTabCount> visible{};
    for (int t = 0; t < kKuchoTabCount; ++t)
        visible[static_cast<std::size_t>(t)] = PageControl4->isTabVisible(t);
    visible[AC_Sheet6] = false;
    visible = kuchoTabsVisible(model_.use(), visible);
    for (int t = 0; t < kKuchoTabCount; ++t)
        PageControl4->setTabVisible(t, visible[static_cast<std::size_t>(t)]);
    // If the tab that was showing is now hidden, the work-items tab is shown instead.
    if (!PageControl4->isTabVisible(PageControl4->currentIndex()))
        PageControl4->setCurrentIndex(AC_Sheet1);
    // With no tab marked as shown, tabChanged skips the leaving work and treats this as a first
    // showing.
    shownTab_ = -1;
    tabChanged(PageControl4->currentIndex());
}

void TKucho::tabChanged(int index) {
    // The leaving work runs only when another tab was shown before; reselecting the same tab skips
    // it.
    if (shownTab_ >= 0 && shownTab_ != index) {
        // Leaving grid 41 also moves its current column back to 1.
        if (TMutiMOStringGrid* g = gridOf(41); g && shownTab_ == AC_Sheet2) {
            g->hideEditor();
            g->setCol(1);
        }
        if (TMutiMOStringGrid* g =
                shownTab_ >= AC_Sheet2 && shownTab_ <= AC_Sheet5 ? gridOf(40 + shownTab_) : nullptr)
            g->hideEditor();
        // The editors are hidden first; only then is the model told that the tab was left.
        model_.tabLeft(shownTab_);
    }
    QTabBar* bar = PageControl4->tabBar();
    for (int t = 0; t < kKuchoTabCount; ++t)
        bar->setTabTextColor(t,
                             t == index ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
    shownTab_ = index;
    StaticText3->setText(q(kuchoTabText(index).title));
    model_.tabShown(index);
    if (TMutiMOStringGrid* g =
            index >= AC_Sheet2 && index <= AC_Sheet5 ? gridOf(40 + index) : nullptr)
        g->setFocus();
}

void TKucho::pickOnGrid(int number, int col, int row) {
    // The catalogue is opened on every left click on a cell, even one that offers no pick.
    dm_.OpenGazo(1);
    if (!model_.pickOffered(number, col, row)) return;
    TMutiMOStringGrid* g = gridOf(number);
    // The in-place editor is hidden before the dialog opens, so it does not stay over the cell.
    g->hideEditor();
    const std::string current = model_.grid(number)->cell(col, row);
    const auto picked =
        requestPick(p_, dm_, number, col, row, PickUse::Any, current, host_.dialogParent());
    // The model gets the result even when the picker returns nothing, and decides itself what that
    // means.
    model_.afterGridPick(number, col, row, picked);
    refresh();
}

// `mode` names the field: a mode the model has no text for does nothing; a cancelled pick leaves
// the text as it was, but the field is still set from it.
void TKucho::pickOnEdit(int mode, QLineEdit* edit) {
    std::string* text = model_.transferEdit(mode);
    if (!text) return;
    dm_.OpenGazo(1);
    const auto picked = requestPick(p_, dm_, mode, 0, 0, PickUse::Any, *text, host_.dialogParent());
    if (picked) *text = *picked;
    edit->setText(QString::fromStdString(*text));
}

bool TKucho::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Each mode begins with the number of the grid on the same tab and ends in the field's
        // slot, 1 or 2: 421 is the first field under grid 42.
        const std::pair<QLineEdit*, int> edits[] = {{EditF1, 421},  {EditF2, 422}, {EditFB1, 431},
                                                    {EditFB2, 432}, {EditA1, 441}, {EditA2, 442}};
        for (const auto& [edit, mode] : edits)
            if (watched == edit) {
                guarded([this, e = edit, m = mode] { pickOnEdit(m, e); });
                // The press is consumed, so the read-only field never takes focus or a caret from
                // it.
                return true;
            }
    }
    return TChildForm::eventFilter(watched, event);
}

// All four grids are repainted, hidden or not, since a transfer or pick can change any of them.
void TKucho::refresh() {
    for (int n = 41; n <= 44; ++n) gridOf(n)->viewport()->update();
    const std::pair<QLineEdit*, const std::string*> edits[] = {
        {EditF1, &model_.EditF1},   {EditF2, &model_.EditF2}, {EditFB1, &model_.EditFB1},
        {EditFB2, &model_.EditFB2}, {EditA1, &model_.EditA1}, {EditA2, &model_.EditA2}};
    for (const auto& [edit, text] : edits) edit->setText(QString::fromStdString(*text));
    // The index is set only when it differs; a change emits currentIndexChanged, which writes the
    // same value back to the model.
    if (CombA4->currentIndex() != model_.CombA4) CombA4->setCurrentIndex(model_.CombA4);
}

bool TKucho::nextTab() {
    std::array<bool, kKuchoTabCount> visible{};
    for (int t = 0; t < kKuchoTabCount; ++t)
        visible[static_cast<std::size_t>(t)] = PageControl4->isTabVisible(t);
    const pages::NextTab next = pages::nextShownTab(PageControl4->currentIndex(), visible);
    PageControl4->setCurrentIndex(next.tab);
    // Returns whether moving on from the current tab went back round to the first one shown.
    return next.wrapped;
}

}  // namespace ravelo::gui
