/*
 * Builds and runs step ③ as a Qt view over the EiseiPage model: the constructor adopts the model,
 * builds ten tabs and a bottom bar, then copies the project's values in. Each builder makes
 * controls through shared helpers (combo, flatCombo, numEdit, textEdit, visibleWith, enabledWith),
 * and each helper pushes a loader closure that copies one field of the model's EiseiControls into
 * its control. sync() runs every loader with syncing_ raised, so the model's values reach the
 * controls without being read back as the user's changes. A user action goes the other way:
 * userChange, pick or a model handler runs inside guarded() and is followed by sync(). eventFilter
 * adds the page's own behaviour: Enter moving between choices, click-to-pick edits, and route
 * pictures shown on hover.
 */
#include "gui/pages/eisei_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/autoset/autoset.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/tables/data_module.h"
#include "gui/controls/edit_menu.h"
#include "gui/controls/ft_combo.h"
#include "gui/controls/hints.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/refusal_tip.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/controls/tab_strip.h"
#include "gui/pages/picker_dialog.h"
#include "gui/pages/step_host.h"

namespace ravelo::gui {

using pages::EiseiControls;
using pages::EiseiPage;

namespace {

// Every caption in this file is a UTF-8 literal, so this overload is the one that turns the
// Japanese texts into QStrings.
QString q(const char* s) {
    return QString::fromUtf8(s);
}
// The overload for texts held by the model, such as item lists and hints.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// The label is parented at once, so Qt's parent ownership deletes it with its box.
QLabel* label(const char* text, QWidget* parent) {
    return new QLabel(q(text), parent);
}

// "  1 [系統]" .. " 30 [系統]" .. " 302 [系統]" in the form's spelling ("  1 [系統]" for one-digit
// counts).
std::vector<std::string> riserItems(int n, const char* lead = "  ") {
    // Returns n items in count order, so in a combo built from it index i shows count i+1. For
    // example, n = 12 gives indices 0..8 for counts 1..9 and indices 9..11 for counts 10..12.
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i)
        v.push_back((i < 10 ? std::string(lead) : std::string(" ")) + std::to_string(i) +
                    " [系統]");
    return v;
}

// Index 0 is the "none" item and index i shows count i, so a combo's index equals its pump count.
// The count is right-aligned to a width of six; n = 5 gives six items.
QStringList pumpSetItems(int n) {
    QStringList l{q("    なし")};
    for (int i = 1; i <= n; ++i) l << QStringLiteral("%1  [組]").arg(i, 6);
    return l;
}

// A combo box that reports its list opening and closing (the route pictures follow it).
class PopupCombo : public QComboBox {
  public:
    using QComboBox::QComboBox;
    // Optional: it is tested before each call, so a PopupCombo without a listener behaves like a
    // plain combo.
    std::function<void(bool)> onPopup;
    // true is sent before the list opens and false after it has closed, so the pictures are shown
    // exactly while the list is up.
    void showPopup() override {
        if (onPopup) onPopup(true);
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (onPopup) onPopup(false);
    }
};

}  // namespace

// The model has to exist before any tab is built, because the builders read its grid data and
// texts through m_.
TEisei::TEisei(QObject* owner, QWidget* parent, Project& project, TDM1& dm, StepHost& host)
    : TStepPage(owner, parent, project, dm, host, 3) {
    setObjectName(QStringLiteral("Eisei"));
    setWindowTitle(QStringLiteral("NewFrmEisei"));
    setFont(pageFont(12));
    // adopt keeps the model for the page's lifetime; m_ is only a pointer into it and is never
    // deleted here.
    m_ = &adopt(std::make_unique<EiseiPage>(p_, zaiMLookup(dm_), host_.ui()));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    PageControl3 = new TabStrip(this);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    PageControl3->setStyleSheet(QStringLiteral("QTabBar::tab { height: 20px; padding: 0 6px; }"));
    // The position in this array is the tab index that the model uses (pages::tabJuko and the
    // others). Both this array and tabNames must hold exactly kEiseiTabCount entries.
    QWidget* tabs[pages::kEiseiTabCount] = {buildWorkItems(),
                                            buildJuko(),
                                            buildKyoyo(),
                                            buildKigu(),
                                            buildKyusui(),
                                            buildHaisui(),
                                            buildKyuto(),
                                            buildShoka(),
                                            buildEmpty("ｽﾌﾟﾘﾝｸﾗｰ設備"),
                                            buildEmpty("泡消火設備")};
    // Object names in the same order as tabs; a name is matched to its tab by position alone.
    const char* tabNames[] = {"TabSheet19", "TabSheet7",  "TabSheet10", "TabSheet8",  "TabSheet9",
                              "TabSheet11", "TabSheet12", "TabSheet13", "TabSheet15", "TabSheet14"};
    for (int t = 0; t < pages::kEiseiTabCount; ++t) {
        tabs[t]->setObjectName(QString::fromLatin1(tabNames[t]));
        PageControl3->addTab(tabs[t], q(pages::kEiseiTabCaptions[static_cast<size_t>(t)]));
    }
    v->addWidget(PageControl3, 1);
    v->addWidget(buildBottomBar());

    // sync() itself calls setCurrentIndex, which raises this signal again. The syncing_ test stops
    // that echo, and index -1 is raised when no tab is current.
    connect(PageControl3, &QTabWidget::currentChanged, this, [this](int index) {
        if (syncing_ || index < 0) return;
        // A number still being typed on the tab being left runs its rule before the model changes
        // tab.
        finishTyping();
        guarded([&] { m_->selectTab(index); });
        // The model may keep a different tab active or hide tabs, so the view follows
        // m_->activeTab() and not the index that was clicked.
        sync();
        // The field a tab starts in.
        QWidget* first = nullptr;
        // The tabs without a case here leave focus where the tab widget puts it.
        switch (m_->activeTab()) {
            case pages::tabJuko:
                first = MutiMOGrid31;
                break;
            case pages::tabKigu:
                first = MutiMOGrid33;
                break;
            case pages::tabKyusui:
                first = CombHosiki;
                break;
            case pages::tabKyuto:
                first = MutiMOGrid36;
                break;
            default:
                break;
        }
        // A field inside a box the model has hidden is not focused, so focus never lands on a
        // control the user cannot see.
        if (first && first->isVisible()) first->setFocus();
    });

    // Copy in: the page's values from the project.
    guarded([&] { m_->copyIn(); });
    // Lets the model ask for a redraw when it changes on its own. The test skips the request while
    // a sync is running, which prevents a nested sync.
    m_->onChanged = [this] {
        if (!syncing_) sync();
    };
}

TEisei::~TEisei() = default;

QWidget* TEisei::buildBottomBar() {
    // addStepBar gives back the panel and its buttons; the five names become the object names of
    // the bar's widgets.
    const StepPageBar bar =
        addStepBar(QStringLiteral("③ 給排水設備"), QColor(0xC8, 0xE6, 0xFF),
                   QStringLiteral("  前のページ 《② 面積概要》 に､ 戻ります｡"),
                   {"Panel3", "Label3", "SpeedBtn3B", "SpeedBtn3N", "StaticText2"});
    // The back, next and guidance widgets are kept as members so other code can reach them by
    // name.
    SpeedBtn3B = bar.back;
    SpeedBtn3N = bar.next;
    StaticText2 = bar.guidance;
    return bar.panel;
}

// ---- view
// ------------------------------------------------------------------------------------------

void TEisei::sync() {
    // Raised for the whole pass, so every signal the loaders set off (setCurrentIndex, setText, a
    // TFtCombo's onChange) is ignored by the handlers that test syncing_.
    syncing_ = true;
    // Loaders run in the order they were registered. Where a combo's list is refilled, that loader
    // is inserted ahead of the combo's index loader so the refill happens first.
    for (auto& load : loaders_) load();
    for (TMutiMOStringGrid* g : grids_) {
        // Grid data can gain or lose rows through a rule, so each grid lays itself out again and
        // repaints.
        g->applyDataLayout();
        g->viewport()->update();
    }
    // Visibility is set before the current tab so the tab chosen by the model is already shown
    // when it is selected.
    for (int t = 0; t < pages::kEiseiTabCount; ++t)
        PageControl3->setTabVisible(t, m_->tabVisible(t));
    PageControl3->setCurrentIndex(m_->activeTab());
    StaticText2->setText(q(m_->StaticText2()));
    syncing_ = false;
}

// name may be nullptr, which leaves the box's default object name (used by buildEmpty).
QGroupBox* TEisei::group(QWidget* parent, const QString& caption, const char* name) {
    auto* g = new QGroupBox(caption, parent);
    if (name) g->setObjectName(QString::fromLatin1(name));
    return g;
}

// With no handler the value is stored straight into its field. With a handler, only the handler
// decides what is stored, so it has to store the value itself if it wants it kept (see
// SaNmGasRitu). sync() follows in both cases.
template <class T, class OnUser>
void TEisei::userChange(const T& value, T EiseiControls::*field, const OnUser& onUser) {
    if (syncing_) return;
    guarded([&] {
        if (onUser)
            onUser(value);
        else
            m_->c.*field = value;
    });
    sync();
}

// Items are fixed when the combo is built unless a later loader refills them. The index loader
// assumes the model's index is valid for the current list.
QComboBox* TEisei::combo(QWidget* parent, const char* name, const std::vector<std::string>& items,
                         int EiseiControls::*field, std::function<void(int)> onUser) {
    auto* cb = new PopupCombo(parent);
    cb->setObjectName(QString::fromLatin1(name));
    for (const std::string& s : items) cb->addItem(q(s));
    // Each sync selects the item whose index the model holds in field.
    loaders_.push_back([this, cb, field] { cb->setCurrentIndex(m_->c.*field); });
    // A choice of the user (activated is not raised by the program's own selections).
    connect(cb, &QComboBox::activated, this,
            [this, field, onUser](int i) { userChange(i, field, onUser); });
    return cb;
}

// TFtCombo's onChange can fire on the program's own setItemIndex, so the syncing_ test is made
// here, before userChange tests it again. The list shows up to 16 rows before it scrolls.
TFtCombo* TEisei::flatCombo(QWidget* parent, const char* name, const QStringList& items,
                            int EiseiControls::*field, std::function<void(int)> onUser) {
    auto* cb = new TFtCombo(parent);
    cb->setObjectName(QString::fromLatin1(name));
    cb->setStyle(TFtComboStyle::tcsDropDownList);
    cb->setItems(items);
    cb->setDropDownCount(16);
    loaders_.push_back([this, cb, field] { cb->setItemIndex(m_->c.*field); });
    cb->onChange = [this, cb, field, onUser](TFtCombo*) {
        if (syncing_) return;
        userChange(cb->ItemIndex(), field, onUser);
    };
    return cb;
}

// Each number field is registered in numEdits_, which is how finishTyping reaches every one of
// them.
TSaNumEdit* TEisei::numEdit(QWidget* parent, const char* name, std::string EiseiControls::*field,
                            std::function<void(const std::string&)> onUser, bool readOnly) {
    auto* e = new TSaNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAlignment(NumAlign::Right);
    // None takes a minus: a key of one is refused with the field's range.
    e->setMinus(eiseiFieldLeast(name) < 0);
    // Ten digits before any point; together with setDecimalLength(0) below, this bounds what can
    // be typed.
    e->setIntegerLength(10);
    // Every number of the page is a whole number: the point is refused as it is typed.
    e->setDecimalLength(0);
    // As wide as the widest value the field holds, in the font of the page it is placed on.
    e->setWidestText(q(limitText(eiseiFieldMax(name))));
    if (readOnly) {
        e->setReadOnly(true);
        e->setColor(QColor(0xd4, 0xd0, 0xc8));
    }
    // The maximum is read again on every sync because it depends on the other values of the page.
    loaders_.push_back([this, e, field, name] {
        // Each takes what keeps the figures computed from it in range, as the page stands
        // (core/model/value_limits.h).
        e->setMaxValue(m_->fieldMax(name));
        // Text is written only when it differs, so a sync leaves an unchanged field's cursor and
        // selection alone.
        if (e->Text().toStdString() != m_->c.*field) e->setText(q(m_->c.*field));
    });
    // The keys of an edit in progress are held as typed; the value finished (Enter, the field
    // left, a paste) is the user's change, and runs the field's rule once.
    e->onChange = [this, e, field](TSaNumEdit*) {
        // The syncing_ test stops the loader's own setText from being stored back as typing.
        if (!syncing_) m_->c.*field = e->Text().toStdString();
    };
    e->onFinished = [this, e, field, onUser](TSaNumEdit*) {
        if (syncing_) return;
        userChange(e->Text().toStdString(), field, onUser);
        // What the rule took, as the page shows it again, is what a value refused brings back.
        e->valueTaken();
    };
    numEdits_.push_back(e);
    return e;
}

// Display only: the field is read-only and only its loader writes to it.
QLineEdit* TEisei::textEdit(QWidget* parent, const char* name, std::string EiseiControls::*field,
                            int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    if (width > 0) e->setFixedWidth(width);  // 0: as wide as its place
    loaders_.push_back([this, e, field] {
        e->setText(q(m_->c.*field));
        // Cursor at 0 so a text longer than the box shows its beginning.
        e->setCursorPosition(0);
    });
    return e;
}

TMutiMOStringGrid* TEisei::grid(QWidget* parent, const char* name, GridData& data) {
    TMutiMOStringGrid* g = pageGrid(parent, name, data);
    // Every grid of this page is striped; pageGrid does the rest of the setup.
    g->setGridStyle(TMutiMOStringGridStyle::mgsStriped);
    return g;
}

// Only combo kinds are registered, so callers can pass a whole box's children and labels or edits
// are skipped. TFtComboText is accepted because findChildren also returns the text part inside a
// TFtCombo.
void TEisei::enterMoves(QWidget* w) {
    if (!qobject_cast<QComboBox*>(w) && !qobject_cast<TFtCombo*>(w) &&
        !qobject_cast<TFtComboText*>(w))
        return;
    enterMovesOn_.insert(w);
    w->installEventFilter(this);
}

// volumeEdit is an out-parameter. Callers pass their own member (SaNmJusui, SaNmKoka), so the
// member is set before tankBox returns.
QGroupBox* TEisei::tankBox(QWidget* parent, const QString& caption, const char* name,
                           const char* kindName, const std::vector<std::string>& kinds,
                           int EiseiControls::*kind, const char* volumeName,
                           std::string EiseiControls::*volume,
                           std::function<void(const std::string&)> onVolume, const QString& hint,
                           const char* range, TSaNumEdit*& volumeEdit) {
    QGroupBox* box = group(parent, caption, name);
    auto* g = new QGridLayout(box);
    // The kind combo spans three columns, and column 2 stretches to take the spare width.
    g->addWidget(combo(box, kindName, kinds, kind), 0, 0, 1, 3);
    g->addWidget(label("有効水量 [m3]:", box), 1, 0);
    volumeEdit = numEdit(box, volumeName, volume, std::move(onVolume));
    setHint(volumeEdit, hint);
    g->addWidget(volumeEdit, 1, 1);
    // The advice goes under the volume: beside it, it would not fit the column.
    g->addWidget(label(range, box), 2, 1, 1, 2);
    g->setColumnStretch(2, 1);
    return box;
}

void TEisei::visibleWith(QWidget* w, bool EiseiControls::*flag) {
    // Visibility follows the model's flag on every sync.
    loaders_.push_back([this, w, flag] { w->setVisible(m_->c.*flag); });
}

void TEisei::enabledWith(QWidget* w, bool EiseiControls::*flag) {
    // Enabled state follows the model's flag on every sync.
    loaders_.push_back([this, w, flag] { w->setEnabled(m_->c.*flag); });
}

void TEisei::pick(int mode, int col, int row, const std::string& current,
                  const std::function<void(const std::string&)>& done) {
    // Offices when the model's use is UseJimusho, otherwise Housing; the picker's list depends on
    // it.
    const PickUse use = m_->use() == UseJimusho ? PickUse::Offices : PickUse::Housing;
    std::optional<std::string> chosen;
    // A failure inside the picker is held by guarded and leaves chosen empty.
    guarded([&] { chosen = requestPick(p_, dm_, mode, col, row, use, current, this); });
    // done runs only on a real choice, so a cancel changes nothing. sync() still runs after a
    // cancel.
    if (chosen) guarded([&] { done(*chosen); });
    sync();
}

// data is captured by reference, so the GridData has to live as long as the grid; every caller
// passes a member of the model.
void TEisei::ruleOnCellFinished(TMutiMOStringGrid* g, GridData& data,
                                const std::function<void(int, int, const std::string&)>& rule) {
    // The keys of a cell's edit are held in the cell as typed (the grid stores them); the value
    // finished runs the rule once.
    g->onEditDone = [this, &data, rule](int c, int r) {
        // The rule receives the cell's text as the grid stores it once the edit is done.
        guarded([&] { rule(c, r, data.cell(c, r)); });
        // The sync is skipped when the edit ends during a sync, for example when a loader's layout
        // closes an open editor.
        if (!syncing_) sync();
    };
}

void TEisei::finishTyping() {
    // Every number field of the page is finished, not only the focused one, because the step and
    // tab buttons take no focus from it.
    for (TSaNumEdit* e : numEdits_) e->finishEdit();
}

// Route pictures follow the pointer on Label76. The PanelHai test keeps this off until buildHaisui
// has made the panel.
bool TEisei::eventFilter(QObject* watched, QEvent* event) {
    // The route pictures are shown while the pointer is on the route label.
    if (PanelHai && watched->objectName() == QLatin1String("Label76")) {
        // The comma operator runs the model's change first and the sync second.
        if (event->type() == QEvent::Enter) m_->showRoutePictures(true), sync();
        if (event->type() == QEvent::Leave) m_->showRoutePictures(false), sync();
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A key can reach the filter from a TFtCombo's inner text part, so its parent is tried as
        // the flat combo.
        auto* flat = qobject_cast<TFtCombo*>(watched);
        if (!flat && watched->parent()) flat = qobject_cast<TFtCombo*>(watched->parent());
        const bool listOpen = flat && flat->listVisible();  // Enter takes the item of an open list
        // While a flat list is open, Enter is left to the list to take its item; only when it is
        // closed does it move to the next field.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !listOpen &&
            enterMovesOn_.contains(watched)) {
            // The key is consumed, so the combo never sees this Enter.
            focusNextChild();
            return true;
        }
    }
    // Consumed, so the read-only edit never takes the click itself.
    if (event->type() == QEvent::MouseButtonPress && watched == EditH1) {
        pick(361, 0, 0, m_->c.EditH1, [this](const std::string& name) { m_->setEditH1(name); });
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // A click on a transfer edit picks the fixture it transfers.
        for (int k = 1; k <= 6; ++k)
            if (watched == EditK[static_cast<size_t>(k)]) {
                pick(330 + k, 0, 0, m_->c.EditK[static_cast<size_t>(k)],
                     [this, k](const std::string& name) { m_->setEditK(k, name); });
                return true;
            }
        // The waste-water pumps reach the power list through a click on their group.
        if (watched == GroupBox10) {
            guarded([&] { m_->GroupBox10Click(); });
            sync();
        }
    }
    // Everything else goes to the base class's filter.
    return TChildForm::eventFilter(watched, event);
}

// ---- tab 0: work items
// -----------------------------------------------------------------------------

QWidget* TEisei::buildWorkItems() {
    auto* w = new QWidget;
    auto* box = group(w, QStringLiteral(" 工事項目 "), "GroupBox19");
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(12);
    // Each item pairs a check box's object name and caption with the EiseiControls flag it shows.
    struct Item {
        const char* name;
        const char* caption;
        bool EiseiControls::*field;
    };
    const Item items[] = {{"Ck01_Eisei", "衛生器具 設備工事", &EiseiControls::Ck01_Eisei},
                          {"Ck02_Kyusui", "給    水    〃", &EiseiControls::Ck02_Kyusui},
                          {"Ck03_Haisui", "排    水    〃", &EiseiControls::Ck03_Haisui},
                          {"Ck04_Kyuto", "給    湯    〃", &EiseiControls::Ck04_Kyuto},
                          {"Ck05_Gas", "ガス配管    〃", &EiseiControls::Ck05_Gas},
                          {"Ck06_oNai", "屋内消火栓  〃", &EiseiControls::Ck06_oNai},
                          {"Ck07_Ren", "連結送水管  〃", &EiseiControls::Ck07_Ren},
                          {"Ck08_SP", "ｽﾌﾟﾘﾝｸﾗｰ    〃", &EiseiControls::Ck08_SP},
                          {"Ck09_b", "泡消火      〃", &EiseiControls::Ck09_b},
                          {"Ck10_c", "", &EiseiControls::Ck10_c}};
    // Ck is filled from index 1, so Ck[i + 1] holds items[i] and Ck[0] stays unused.
    for (int i = 0; i < 10; ++i) {
        auto* ck = new QCheckBox(q(items[i].caption), box);
        ck->setObjectName(QString::fromLatin1(items[i].name));
        // The work items use their own font and size instead of the page font.
        ck->setFont(pageFont(13, false, "IPAGothic"));
        Ck[static_cast<size_t>(i + 1)] = ck;
        grid->addWidget(ck, i, 0);
        bool EiseiControls::*field = items[i].field;
        loaders_.push_back([this, ck, field] { ck->setChecked(m_->c.*field); });
        // clicked is raised only by the user, not by setChecked in the loader.
        connect(ck, &QCheckBox::clicked, this, [this, field, i](bool on) {
            if (syncing_) return;
            // i >= 3 is Ck04_Kyuto onward. The first three store the flag directly with no rule
            // and no guard.
            if (i >= 3)
                guarded(
                    [&] { m_->setWorkItem(field, on); });  // Ck04 .. Ck10 share the work-item rules
            else
                m_->c.*field = on;
            sync();
        });
    }
    Ck[3]->setEnabled(false);  // drainage is always part of the work
    // Ck08 to Ck10 are built and loaded but never shown.
    for (int i : {8, 9, 10}) Ck[static_cast<size_t>(i)]->setVisible(false);
    // The two notes sit in column 1 of rows 5 and 6, beside Ck06_oNai and Ck07_Ren.
    auto* okunai = new QLabel(q(m_->texts.Label_Okunai), box);
    okunai->setObjectName(QStringLiteral("Label_Okunai"));
    auto* rensou = new QLabel(q(m_->texts.Label_Rensou), box);
    rensou->setObjectName(QStringLiteral("Label_Rensou"));
    for (QLabel* l : {okunai, rensou}) {
        l->setFont(pageFont(11));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
        l->setPalette(pal);
    }
    // The note texts come from the model and are re-read on every sync.
    loaders_.push_back([this, okunai, rensou] {
        okunai->setText(q(m_->texts.Label_Okunai));
        rensou->setText(q(m_->texts.Label_Rensou));
    });
    grid->addWidget(okunai, 5, 1);
    grid->addWidget(rensou, 6, 1);
    grid->setColumnStretch(1, 1);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(16, 12, 16, 12);
    v->addWidget(box);
    v->addStretch(1);
    return w;
}

// ---- tab 1: dwelling fixtures
// -------------------------------------------------------------------------

QWidget* TEisei::buildJuko() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(4, 4, 4, 4);
    MutiMOGrid31 = grid(w, "MutiMOGrid31", m_->MutiMOGrid31);
    // The fixture grid is never typed in; a click picks instead (see onMouseDown below).
    MutiMOGrid31->setOptions(MutiMOGrid31->options() & ~goEditing);
    setHint(MutiMOGrid31,
            QStringLiteral("　器具のセルをクリックする事により、　画像データを呼び出します。"));
    v->addWidget(MutiMOGrid31, 1);
    auto* h = new QHBoxLayout;
    MutiMOGrid32b = grid(w, "MutiMOGrid32b", m_->MutiMOGrid32b);
    // Fixed size for the common-area grid.
    MutiMOGrid32b->setFixedSize(216, 50);
    MutiMOGrid32b->setOptions(MutiMOGrid32b->options() & ~goEditing);
    h->addWidget(label("共用部:", w));
    h->addWidget(MutiMOGrid32b);
    h->addStretch(1);
    v->addLayout(h);

    MutiMOGrid31->onMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        int c = -1, r = -1;
        // Nothing happens when the press is outside the cells or the model gives the cell pick
        // mode 0.
        if (!MutiMOGrid31->mouseToCell(QPoint(x, y), c, r) || m_->pickModeAt31(c, r) == 0) return;
        pick(31, c, r, m_->MutiMOGrid31.cell(c, r),
             [this, c, r](const std::string& name) { m_->setFixture31(c, r, name); });
    };
    MutiMOGrid32b->onMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        int c = -1, r = -1;
        // The hit result is not tested, so c and r stay -1 for a press outside the cells.
        MutiMOGrid32b->mouseToCell(QPoint(x, y), c, r);
        // Every press clears the fixture-image filter and sets PickMode to 321, even when no pick
        // follows.
        dm_.DSetGazo.setFiltered(false);
        p_.PickMode = 321;
        // Only cell (1, 1) opens the picker; the model's handler below then runs for every press,
        // after any pick.
        if (c == 1 && r == 1)
            pick(321, c, r, m_->MutiMOGrid32b.cell(c, r),
                 [this, c, r](const std::string& name) { m_->setFixture32b(c, r, name); });
        m_->MutiMOGrid32bMouseDown(c, r);
    };
    // Editing is turned on or off from the model's flag on each sync; the other option bits are
    // kept.
    loaders_.push_back([this] {
        const GridOptions o = MutiMOGrid32b->options();
        MutiMOGrid32b->setOptions(m_->grid32bEditable ? (o | goEditing) : (o & ~goEditing));
    });
    return w;
}

QWidget* TEisei::buildKyoyo() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    // The common fixtures grid of this tab is not part of the page's data (the tab is never shown).
    MutiMOGrid32 = new TMutiMOStringGrid(w);
    MutiMOGrid32->setObjectName(QStringLiteral("MutiMOGrid32"));
    v->addWidget(MutiMOGrid32);
    return w;
}

// ---- tab 3: office fixtures
// ---------------------------------------------------------------------------

QWidget* TEisei::buildKigu() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    // Unlike grid 31 this grid stays editable; only cells that the model marks pickable open the
    // picker on a press.
    MutiMOGrid33 = grid(w, "MutiMOGrid33", m_->MutiMOGrid33);
    setHint(MutiMOGrid33,
            QStringLiteral("　器具のセルをクリックする事により、　画像データを呼び出します。"));
    v->addWidget(MutiMOGrid33, 1);
    MutiMOGrid33->onMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        int c = -1, r = -1;
        if (!MutiMOGrid33->mouseToCell(QPoint(x, y), c, r) || m_->pickModeAt33(c, r) == 0) return;
        // Any open cell editor is closed before the picker takes over, so a half-typed value is
        // not left in the cell.
        MutiMOGrid33->hideEditor();
        pick(33, c, r, m_->MutiMOGrid33.cell(c, r),
             [this, c, r](const std::string& name) { m_->setFixture33(c, r, name); });
    };
    // A typed cell runs the model's rule once, when its edit is done.
    ruleOnCellFinished(MutiMOGrid33, m_->MutiMOGrid33, [this](int c, int r, const std::string& v) {
        m_->MutiMOGrid33SetEditText(c, r, v);
    });

    // Totals.
    auto* totals = new QHBoxLayout;
    totals->setSpacing(2);
    // Each caption closes the previous total's parenthesis and opens the next one; the ")" added
    // after the loop closes the sixth.
    const char* captions[] = {"[集計]   (洋風便器：", ")   (和風便器：", ")   (小便器：",
                              ")     (洗面器：",      ")  (車ｲｽ用：",    ") (ＳＫ："};
    for (int k = 1; k <= 6; ++k) {
        totals->addWidget(label(captions[k - 1], w));
        // SaNumK is filled from index 1, like Ck. NoFocus keeps Tab from stopping on these
        // read-only totals.
        auto* e = new TSaNumEdit(w);
        e->setObjectName(QStringLiteral("SaNumK0%1").arg(k));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(NumAlign::Right);
        e->setFixedWidth(40);
        e->setColor(QColor(0xd4, 0xd0, 0xc8));
        SaNumK[static_cast<size_t>(k)] = e;
        loaders_.push_back([this, e, k] { e->setText(q(m_->c.SaNumK[static_cast<size_t>(k)])); });
        totals->addWidget(e);
    }
    totals->addWidget(label(")", w));
    totals->addStretch(1);
    v->addLayout(totals);

    // Transfer rows: three panels each, wide enough for a fixture's whole name.
    auto* transfer = new QGridLayout;
    transfer->setSpacing(4);
    // Panels fill a grid of two rows by three: k = 5 gives row (5 - 1) / 3 = 1 and column (5 - 1)
    // % 3 = 1.
    for (int k = 1; k <= 6; ++k) {
        auto* panel = new QFrame(w);
        panel->setObjectName(QStringLiteral("PanelK%1").arg(k));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        auto* ph = new QHBoxLayout(panel);
        ph->setContentsMargins(2, 2, 2, 2);
        ph->setSpacing(2);
        auto* e = new QLineEdit(panel);
        e->setObjectName(QStringLiteral("EditK%1").arg(k));
        e->setReadOnly(true);
        // A click on the edit reaches eventFilter, which opens the picker for row k.
        e->installEventFilter(this);
        EditK[static_cast<size_t>(k)] = e;
        loaders_.push_back([this, e, k] {
            e->setText(q(m_->c.EditK[static_cast<size_t>(k)]));
            e->setCursorPosition(0);
        });
        auto* b = new QPushButton(QStringLiteral("↑転写"), panel);
        b->setObjectName(QStringLiteral("BtnK%1").arg(k));
        fitToCaption(*b);
        BtnK[static_cast<size_t>(k)] = b;
        // The model copies row k's choice; sync shows the result.
        connect(b, &QPushButton::clicked, this, [this, k] {
            guarded([&] { m_->BtnKClick(k); });
            sync();
        });
        ph->addWidget(e, 1);
        ph->addWidget(b);
        transfer->addWidget(panel, (k - 1) / 3, (k - 1) % 3);
    }
    v->addLayout(transfer);
    return w;
}

// ---- tab 4: water supply
// --------------------------------------------------------------------------------

QWidget* TEisei::buildKyusui() {
    auto* w = new QWidget;
    auto* top = new QHBoxLayout(w);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(6);

    // 1. Method and daily use.
    auto* g1 = group(w, QStringLiteral(" 1. 給水方式 と 1日給水量 "), "GroupBox7");
    auto* v1 = new QVBoxLayout(g1);
    v1->setSpacing(3);
    // Changing the method goes to the model's handler, which also decides which tank and pump
    // boxes are visible.
    CombHosiki = combo(g1, "CombHosiki",
                       {"水道直結 給水方式", "ポンプ増圧直結 給水方式", "ポンプ直送 給水方式",
                        "高置水槽による重力方式"},
                       &EiseiControls::CombHosiki, [this](int i) { m_->CombHosikiChange(i); });
    v1->addWidget(CombHosiki);
    MutiMOGrid34 = grid(g1, "MutiMOGrid34", m_->MutiMOGrid34);
    // The persons and litres of a row take what keeps the daily use and what it sizes in range.
    MutiMOGrid34->cellMaxValue = [this](int col, int row) { return m_->waterUseCellMax(col, row); };
    // The hint text is rebuilt by the model, so it is set again on every sync.
    loaders_.push_back([this] { setHint(MutiMOGrid34, q(m_->texts.grid34Hint)); });
    ruleOnCellFinished(MutiMOGrid34, m_->MutiMOGrid34, [this](int c, int r, const std::string& v) {
        m_->MutiMOGrid34SetEditText(c, r, v);
    });
    v1->addWidget(MutiMOGrid34, 1);
    auto* sums = new QGridLayout;
    sums->addWidget(label("合計[m3]:", g1), 0, 0);
    // Read-only sums with no handler; the model fills them.
    sums->addWidget(numEdit(g1, "SaNmSuiryo", &EiseiControls::SaNmSuiryo, {}, true), 0, 1);
    sums->addWidget(label("(1日使用水量)", g1), 0, 2);
    sums->addWidget(label("人数合計[人]:", g1), 1, 0);
    sums->addWidget(numEdit(g1, "SaNumEdit1", &EiseiControls::SaNumEdit1, {}, true), 1, 1);
    v1->addLayout(sums);
    g1->setFixedWidth(270);
    top->addWidget(g1);

    auto* mid = new QVBoxLayout;
    mid->setSpacing(4);
    // 2. Receiving tank.
    GpBoxJSuiso = tankBox(
        w, QStringLiteral(" 2. 受水槽 "), "GpBoxJSuiso", "CombJusui",
        {"使用しない", "屋外 - FRP 単板", "屋外 - FRP 複合板", "室内 - FRP 単板",
         "室内 - FRP 複合板"},
        &EiseiControls::CombJusui, "SaNmJusui", &EiseiControls::SaNmJusui,
        [this](const std::string& t) { m_->SaNmJusuiChange(t); },
        QStringLiteral(" ※  一日使用水量の ５０％ で計算していますが、 "
                       "管轄自治体（水道局等)との協議が必要です。"),
        "(1日水量の40～60%)", SaNmJusui);
    visibleWith(GpBoxJSuiso, &EiseiControls::GpBoxJSuisoVisible);
    mid->addWidget(GpBoxJSuiso);
    // 3. Elevated tank.
    GpBoxKSuiso = tankBox(
        w, QStringLiteral(" 3. 高置水槽 "), "GpBoxKSuiso", "CombKoka", {"使用しない", "FRP 複合板"},
        &EiseiControls::CombKoka, "SaNmKoka", &EiseiControls::SaNmKoka,
        [this](const std::string& t) { m_->SaNmKokaChange(t); },
        QStringLiteral(" ※  一日使用水量の １０％ で計算していますが、 "
                       "管轄自治体（水道局等)との協議が必要です。"),
        "(1日水量の10～15%)", SaNmKoka);
    visibleWith(GpBoxKSuiso, &EiseiControls::GpBoxKSuisoVisible);
    mid->addWidget(GpBoxKSuiso);
    // 4. Pump.
    GroupBox8 = group(w, QStringLiteral(" 4. 給水ポンプ "), "GroupBox8");
    {
        auto* g = new QGridLayout(GroupBox8);
        g->setVerticalSpacing(2);
        g->addWidget(label("揚  程     [m]:", GroupBox8), 0, 0);
        // Head and flow have their own rules; their hints are set by the loader below because the
        // model rewrites them.
        SaNmYotei = numEdit(GroupBox8, "SaNmYotei", &EiseiControls::SaNmYotei,
                            [this](const std::string& t) { m_->SaNmYoteiChange(t); });
        g->addWidget(SaNmYotei, 0, 1);
        g->addWidget(label("給水量  [L/分]:", GroupBox8), 1, 0);
        SaNmYosui = numEdit(GroupBox8, "SaNmYosui", &EiseiControls::SaNmYosui,
                            [this](const std::string& t) { m_->SaNmYosuiChange(t); });
        g->addWidget(SaNmYosui, 1, 1);
        g->addWidget(label("(仕様)", GroupBox8), 2, 0);
        // The pump's texts under their caption, as wide as the box.
        Edit_Pump = textEdit(GroupBox8, "Edit_Pump", &EiseiControls::Edit_Pump, 0);
        g->addWidget(Edit_Pump, 3, 0, 1, 4);
        Edit_Pump0 = textEdit(GroupBox8, "Edit_Pump0", &EiseiControls::Edit_Pump0, 0);
        g->addWidget(Edit_Pump0, 4, 0, 1, 4);
        g->addWidget(label("[ﾎﾟﾝﾌﾟﾕﾆｯﾄ数]:", GroupBox8), 5, 0);
        // The pump unit count has its own rule.
        SaNmPSet = numEdit(GroupBox8, "SaNmPSet", &EiseiControls::SaNmPSet,
                           [this](const std::string& t) { m_->SaNmPSetChange(t); });
        g->addWidget(SaNmPSet, 5, 1);
        g->addWidget(label("ポンプ設置場所", GroupBox8), 6, 0);
        CombBasyo = combo(GroupBox8, "CombBasyo", {"１階", "屋外(地上)", "地下階"},
                          &EiseiControls::CombBasyo, [this](int i) { m_->CombBasyoChange(i); });
        g->addWidget(CombBasyo, 6, 1, 1, 2);
        g->setColumnStretch(3, 1);
        loaders_.push_back([this] {
            setHint(SaNmYosui, q(m_->c.SaNmYosuiHint));
            setHint(SaNmYotei, q(m_->c.SaNmYoteiHint));
        });
    }
    visibleWith(GroupBox8, &EiseiControls::GroupBox8Visible);
    mid->addWidget(GroupBox8);
    mid->addStretch(1);
    top->addLayout(mid);

    // 5. Piping.
    auto* g5 = group(w, QStringLiteral(" 5. 管路関係 "), "GroupBox9");
    {
        auto* g = new QGridLayout(g5);
        g->setVerticalSpacing(3);
        g->addWidget(label("・引込管の長さ[m] :", g5), 0, 0);
        g->addWidget(numEdit(g5, "SaNmMai", &EiseiControls::SaNmMai), 0, 1);
        g->addWidget(label("・引込管の口径 :", g5), 1, 0);
        // No handler: the chosen index is stored as it is.
        CombHikiKei =
            combo(g5, "CombHikiKei",
                  {" 13A", " 20A", " 25A", " 30A", " 40A", " 50A", " 75A", " 100A", " 150A"},
                  &EiseiControls::CombHikiKei);
        g->addWidget(CombHikiKei, 1, 1);
        g->addWidget(label("・給水立管 :", g5), 2, 0);
        // Riser count choices: index i means i + 1 risers.
        CombKeito = combo(g5, "CombKeito", riserItems(kRiserChoices), &EiseiControls::CombKeito,
                          [this](int i) { m_->CombKeitoChange(i); });
        setHint(CombKeito, QStringLiteral("給水管の立管系統数です｡"));
        g->addWidget(CombKeito, 2, 1);
        g->addWidget(label("・給水管の材質 :", g5), 3, 0);
        g->addWidget(combo(g5, "CombZaisitu", {"VLP-VB"}, &EiseiControls::CombZaisitu), 3, 1);
        g->addWidget(label("・給水管サイズ :", g5), 4, 0);
        CombSize = combo(g5, "CombSize",
                         {" 15A", " 20A", " 25A", " 32A", " 40A", " 50A", " 65A", " 80A", " 100A",
                          " 125A", " 150A"},
                         &EiseiControls::CombSize);
        setHint(CombSize, QStringLiteral("給水管のサイズです｡ (立管サイズと異なる事があります)"));
        g->addWidget(CombSize, 4, 1);
        auto* l90 = new QLabel(g5);
        l90->setObjectName(QStringLiteral("Label90"));
        loaders_.push_back([this, l90] { l90->setText(q(m_->c.Label90)); });
        g->addWidget(l90, 5, 0, 1, 2);
        // Its items come from the model and can change.
        auto* jzai = combo(g5, "ComboJZai", m_->texts.ComboJZaiItems, &EiseiControls::ComboJZai);
        loaders_.push_back([this, jzai] {
            // The list is rebuilt only when its length differs from the model's. Because this
            // loader runs after the combo's own index loader, it sets the index again after the
            // refill.
            if (jzai->count() != static_cast<int>(m_->texts.ComboJZaiItems.size())) {
                jzai->clear();
                for (const std::string& s : m_->texts.ComboJZaiItems) jzai->addItem(q(s));
                setHint(jzai, q(m_->texts.ComboJZaiHint));
            }
            jzai->setCurrentIndex(m_->c.ComboJZai);
        });
        g->addWidget(jzai, 6, 0, 1, 2);
    }
    g5->setFixedWidth(256);  // the widest piping item shown whole
    top->addWidget(g5, 0, Qt::AlignTop);
    return w;
}

// ---- tab 5: drainage
// ----------------------------------------------------------------------------------

QWidget* TEisei::buildHaisui() {
    auto* w = new QWidget;
    auto* top = new QHBoxLayout(w);
    top->setContentsMargins(4, 4, 4, 4);
    GroupBox10 = group(w, QStringLiteral(" 1. 建物内 排水管 "), "GroupBox10");
    {
        auto* g = new QGridLayout(GroupBox10);
        g->setVerticalSpacing(4);
        g->addWidget(label("・建物内 排水方式:", GroupBox10), 0, 0);
        ComboHoSiki99 =
            combo(GroupBox10, "ComboHoSiki99", {"汚水･雑排水合流", "汚水･雑排水分流"},
                  &EiseiControls::ComboHoSiki99, [this](int i) { m_->ComboHoSiki99Change(i); });
        g->addWidget(ComboHoSiki99, 0, 1);
        // One riser row: a caption and a combo, both enabled by the same model flag.
        auto riserRow = [&](int row, const char* labelName, const char* caption,
                            const char* comboName, int EiseiControls::*field,
                            bool EiseiControls::*enabled, int choices) {
            auto* l = label(caption, GroupBox10);
            l->setObjectName(QString::fromLatin1(labelName));
            auto* cb = combo(GroupBox10, comboName, riserItems(choices), field);
            g->addWidget(l, row, 0);
            g->addWidget(cb, row, 1);
            enabledWith(l, enabled);
            enabledWith(cb, enabled);
        };
        riserRow(1, "Label70", "・合流立管       :", "ComboGouKei", &EiseiControls::ComboGouKei,
                 &EiseiControls::Label70Enabled, kCombinedRiserChoices);
        riserRow(2, "Label73", "・汚水立管       :", "ComboOsuiKei", &EiseiControls::ComboOsuiKei,
                 &EiseiControls::Label73Enabled, kRiserChoices);
        riserRow(3, "Label74", "・雑排立管       :", "ComboZatuKei", &EiseiControls::ComboZatuKei,
                 &EiseiControls::Label74Enabled, kWasteRiserChoices);
        g->addWidget(label("・排水管の材質   :", GroupBox10), 4, 0);
        ComboDZai =
            combo(GroupBox10, "ComboDZai", {"耐火二層管", "DVLP (ﾗｲﾆﾝｸﾞ鋼管)", "CIP (鋳鉄管)"},
                  &EiseiControls::ComboDZai);
        g->addWidget(ComboDZai, 4, 1);
        g->addWidget(label("・雑排水ポンプ数 :", GroupBox10), 5, 0);
        // Indices 0 to 15 for this pump and 0 to 5 for the next, each index equal to its count.
        ComboYusuiP =
            flatCombo(GroupBox10, "ComboYusuiP", pumpSetItems(15), &EiseiControls::ComboYusuiP,
                      [this](int i) { m_->ComboYusuiPSelect(i); });
        g->addWidget(ComboYusuiP, 5, 1);
        g->addWidget(label("・汚物ポンプ数   :", GroupBox10), 6, 0);
        ComboOsuiP =
            flatCombo(GroupBox10, "ComboOsuiP", pumpSetItems(5), &EiseiControls::ComboOsuiP,
                      [this](int i) { m_->ComboOsuiPChange(i); });
        g->addWidget(ComboOsuiP, 6, 1);
        auto* lsnc = label("・ｽﾛｯﾌﾟｼﾝｸ 立管  :", GroupBox10);
        lsnc->setObjectName(QStringLiteral("LabelSnc"));
        // A blank first item, so index 0 means no risers and index i means i risers.
        QStringList snc{QStringLiteral(" ")};
        for (const std::string& s : riserItems(kSlopSinkRiserChoices)) snc << q(s);
        ComboSnc = flatCombo(GroupBox10, "ComboSnc", snc, &EiseiControls::ComboSnc);
        g->addWidget(lsnc, 7, 0);
        g->addWidget(ComboSnc, 7, 1);
        enabledWith(lsnc, &EiseiControls::ComboSncEnabled);
        enabledWith(ComboSnc, &EiseiControls::ComboSncEnabled);
        GroupBox10->installEventFilter(this);
    }
    GroupBox10->setFixedWidth(290);
    top->addWidget(GroupBox10, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    auto* g2 = group(w, QStringLiteral(" 2. 屋外 排水管 "), "GroupBox11");
    {
        auto* g = new QGridLayout(g2);
        g->setVerticalSpacing(3);
        auto* l76 = label("・排水管ﾙｰﾄ:", g2);
        l76->setObjectName(QStringLiteral("Label76"));
        l76->installEventFilter(this);
        g->addWidget(l76, 0, 0);
        ComboHosikiOut =
            combo(g2, "ComboHosikiOut", m_->texts.ComboHosikiOutItems,
                  &EiseiControls::ComboHosikiOut, [this](int i) { m_->ComboHosikiOutChange(i); });
        // Inserted before the last loader, which is this combo's index loader. A list that grows
        // from three to four items is therefore refilled before index 3 is selected.
        loaders_.insert(loaders_.end() - 1, [this] {
            if (ComboHosikiOut->count() != static_cast<int>(m_->texts.ComboHosikiOutItems.size())) {
                ComboHosikiOut->clear();
                for (const std::string& s : m_->texts.ComboHosikiOutItems)
                    ComboHosikiOut->addItem(q(s));
            }
        });
        ComboHosikiOut->setMinimumWidth(190);
        // The route pictures are shown while the route list is open.
        static_cast<PopupCombo*>(ComboHosikiOut)->onPopup = [this](bool open) {
            m_->showRoutePictures(open);
            sync();
        };
        g->addWidget(ComboHosikiOut, 0, 1);
        g->addWidget(label("・屋外 雑汚水管さ  [ｍ]:", g2), 1, 0);
        SaNmOsNaga = numEdit(g2, "SaNmOsNaga", &EiseiControls::SaNmOsNaga);
        g->addWidget(SaNmOsNaga, 1, 1);
        g->addWidget(label("・同上排水桝数   [ヶ所]:", g2), 2, 0);
        SaNmOsMas = numEdit(g2, "SaNmOsMas", &EiseiControls::SaNmOsMas);
        g->addWidget(SaNmOsMas, 2, 1);
        g->addWidget(label("・屋外 雨水管長さ  [ｍ]:", g2), 3, 0);
        g->addWidget(numEdit(g2, "SaNmUsNaga", &EiseiControls::SaNmUsNaga), 3, 1);
        g->addWidget(label("・雨水桝数       [ヶ所]:", g2), 4, 0);
        g->addWidget(numEdit(g2, "SaNmUsMas", &EiseiControls::SaNmUsMas), 4, 1);
        g->addWidget(label("※ 雨水立管は､別途建築工事とします｡", g2), 5, 0, 1, 2);
    }
    right->addWidget(g2);
    auto* g3 = group(w, QStringLiteral(" 3. 公設桝工事 "), "GroupBox12");
    {
        auto* g = new QGridLayout(g3);
        g->setVerticalSpacing(3);
        g->addWidget(label("公設桝工事:", g3), 0, 0);
        ComboKoMas = combo(g3, "ComboKoMas", {"新設する", "既設桝を使用する"},
                           &EiseiControls::ComboKoMas, [this](int i) { m_->ComboKoMasChange(i); });
        g->addWidget(ComboKoMas, 0, 1);
        auto* l83 = label("桝設置工事費   [円]:", g3);
        l83->setObjectName(QStringLiteral("Label83"));
        auto* e83 = numEdit(g3, "SaNmKoMas", &EiseiControls::SaNmKoMas);
        // Comma grouping for the yen amounts.
        e83->setComma(true);
        auto* l84 = label("下水本管接続費 [円]:", g3);
        l84->setObjectName(QStringLiteral("Label84"));
        auto* e84 = numEdit(g3, "SaNmKoJoint", &EiseiControls::SaNmKoJoint);
        e84->setComma(true);
        for (QWidget* x : {static_cast<QWidget*>(l83), static_cast<QWidget*>(e83),
                           static_cast<QWidget*>(l84), static_cast<QWidget*>(e84)})
            enabledWith(x, &EiseiControls::KoMasCostEnabled);
        // Enter in these two cost fields moves on as well; number edits do this themselves and are
        // not covered by enterMoves.
        e83->setEnterFocusMove(true);
        e84->setEnterFocusMove(true);
        g->addWidget(l83, 1, 0);
        g->addWidget(e83, 1, 1);
        g->addWidget(l84, 2, 0);
        g->addWidget(e84, 2, 1);
        g->addWidget(label("※表示の金額は､推測金額です｡", g3), 3, 0, 1, 2);
        g->addWidget(label("詳細については､自治体等での", g3), 4, 0, 1, 2);
        g->addWidget(label("調査が必要と思います｡", g3), 5, 0, 1, 2);
    }
    right->addWidget(g3);
    right->addStretch(1);
    top->addLayout(right);

    // Enter in the drainage choices moves on to the next field.
    for (QWidget* x : GroupBox10->findChildren<QWidget*>()) enterMoves(x);
    for (QWidget* x : g2->findChildren<QComboBox*>()) enterMoves(x);
    enterMoves(ComboKoMas);

    // Made last: until this runs, eventFilter ignores Label76 because PanelHai is still null.
    PanelHai = new QFrame(w);
    PanelHai->setObjectName(QStringLiteral("PanelHai"));
    static_cast<QFrame*>(PanelHai)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* ph = new QVBoxLayout(PanelHai);
    ph->addWidget(label("会所桝へ接続 ｲﾒｰｼﾞ図", PanelHai));
    ph->addWidget(label("横主管とﾋﾟｯﾄ内接続 ｲﾒｰｼﾞ図", PanelHai));
    visibleWith(PanelHai, &EiseiControls::PanelHaiVisible);
    top->addWidget(PanelHai, 0, Qt::AlignTop);
    return w;
}

// ---- tab 6: hot water and gas
// ---------------------------------------------------------------------------

QWidget* TEisei::buildKyuto() {
    auto* w = new QWidget;
    auto* top = new QHBoxLayout(w);
    top->setContentsMargins(4, 4, 4, 4);
    auto* g = group(w, QStringLiteral(" 1. 給湯設備 "), "GroupBox14");
    auto* gv = new QVBoxLayout(g);
    MutiMOGrid36 = grid(g, "MutiMOGrid36", m_->MutiMOGrid36);
    // A heater count takes what keeps the gas use it makes within its figures.
    MutiMOGrid36->cellMaxValue = [this](int col, int row) { return m_->heaterCellMax(col, row); };
    gv->addWidget(MutiMOGrid36, 1);
    loaders_.push_back([this] { setHint(MutiMOGrid36, q(m_->texts.grid36Hint)); });
    MutiMOGrid36->onMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        int c = -1, r = -1;
        // Only cells the model marks pickable react to a press.
        if (!MutiMOGrid36->mouseToCell(QPoint(x, y), c, r) || !m_->pickAt36(c, r)) return;
        MutiMOGrid36->hideEditor();
        // The flag is captured by reference, which works because pick runs done before it returns.
        bool picked = false;
        pick(36, c, r, m_->MutiMOGrid36.cell(c, r), [this, c, r, &picked](const std::string& name) {
            // A heater the row's count is too many for is refused at its cell, the row as it was.
            const std::string refusal = m_->heaterRefusal(r, name);
            if (!refusal.empty()) {
                // The tip is placed at the refused cell's bottom-left corner in screen
                // coordinates, and the row is left unchanged.
                const QRect cell = MutiMOGrid36->cellRect(c, r);
                showRefusalTip(MutiMOGrid36,
                               MutiMOGrid36->viewport()->mapToGlobal(cell.bottomLeft()),
                               q(refusal));
                return;
            }
            picked = true;
            m_->setHeater36(r, name, true);
        });
        // Cancelled or refused: the row's rule still runs with an empty name and false.
        if (!picked)
            guarded([&] {
                m_->setHeater36(r, std::string(), false);
            });  // the rule runs after a cancel too
        sync();
    };
    ruleOnCellFinished(MutiMOGrid36, m_->MutiMOGrid36, [this](int c, int r, const std::string& v) {
        m_->MutiMOGrid36SetEditText(c, r, v);
    });
    PanelH1 = new QFrame(g);
    PanelH1->setObjectName(QStringLiteral("PanelH1"));
    {
        auto* h = new QHBoxLayout(PanelH1);
        h->setContentsMargins(0, 0, 0, 0);
        EditH1 = textEdit(PanelH1, "EditH1", &EiseiControls::EditH1, 150);
        EditH1->installEventFilter(this);
        auto* b = new QPushButton(QStringLiteral("↑転写"), PanelH1);
        b->setObjectName(QStringLiteral("BtnH1"));
        b->setFixedWidth(44);
        // The refusal is checked before the model acts, so a refused transfer changes nothing and
        // no sync follows.
        connect(b, &QPushButton::clicked, this, [this, b] {
            // A heater a row's count is too many for is refused at the button, naming the row.
            const std::string refusal = m_->BtnH1Refusal();
            if (!refusal.empty()) {
                showRefusalTip(b, b->mapToGlobal(QPoint(0, b->height())), q(refusal));
                return;
            }
            guarded([&] { m_->BtnH1Click(); });
            sync();
        });
        h->addWidget(EditH1);
        h->addWidget(b);
        h->addStretch(1);
    }
    // PanelH1 follows a texts flag, not a control flag.
    loaders_.push_back([this] { PanelH1->setVisible(m_->texts.PanelH1Visible); });
    gv->addWidget(PanelH1);
    visibleWith(g, &EiseiControls::GroupBox14Visible);
    top->addWidget(g, 1);

    auto* gas = group(w, QStringLiteral(" 2. ガス配管 "), "GroupBoxGas");
    {
        auto* l = new QGridLayout(gas);
        l->setVerticalSpacing(3);
        int row = 0;
        // Adds a caption, a control and an optional trailing note on one row, then moves to the
        // next row.
        auto add = [&](const char* caption, QWidget* x, const char* after = nullptr) {
            l->addWidget(label(caption, gas), row, 0);
            l->addWidget(x, row, 1);
            if (after) l->addWidget(label(after, gas), row, 2);
            ++row;
        };
        add("・ガス種別       :",
            combo(gas, "ComboGasSyu", {"13A (都市ガス)", "LPG (ﾌﾟﾛﾊﾟﾝｶﾞｽ)"},
                  &EiseiControls::ComboGasSyu, [this](int i) { m_->ComboGasSyuChange(i); }));
        add("・ガス消費量   [kJ/h]:",
            numEdit(gas, "SaNmGasRyoJ", &EiseiControls::SaNmGasRyoJ,
                    [this](const std::string& t) { m_->SaNmGasRyoJChange(t); }));
        add("・ガス消費量 [kcal/h]:",
            numEdit(gas, "SaNmGasRyo", &EiseiControls::SaNmGasRyo,
                    [this](const std::string& t) { m_->SaNmGasRyoChange(t); }));
        // The rate's caption is made of three parts so the computed rate, LabelGrit2, can sit
        // inside it.
        auto* rate = new QWidget(gas);
        auto* rh = new QHBoxLayout(rate);
        rh->setContentsMargins(0, 0, 0, 0);
        rh->setSpacing(0);
        rh->addWidget(label("・同時使用率 (計算値", rate));
        auto* grit = new QLabel(rate);
        grit->setObjectName(QStringLiteral("LabelGrit2"));
        loaders_.push_back([this, grit] { grit->setText(q(m_->c.LabelGrit2)); });
        rh->addWidget(grit);
        rh->addWidget(label(")  [%]:", rate));
        l->addWidget(rate, row, 0);
        // The rate finished is brought within its range, then sizes the gas pipes.
        SaNmGasRitu =
            numEdit(gas, "SaNmGasRitu", &EiseiControls::SaNmGasRitu, [this](const std::string& t) {
                // The handler stores the text itself, because userChange leaves the field alone
                // when there is a handler.
                m_->c.SaNmGasRitu = t;
                m_->SaNmGasRituExit();
            });
        // Placed by hand, so the row counter is advanced here instead of by add.
        l->addWidget(SaNmGasRitu, row++, 1);
        std::vector<std::string> gRisers;
        for (int i = 1; i <= kRiserChoices; ++i)
            gRisers.push_back((i < 10 ? " " : "") + std::to_string(i) + " [系統]");
        add("・ガス立管       :", combo(gas, "ComboGkeito", gRisers, &EiseiControls::ComboGkeito,
                                        [this](int i) { m_->ComboGkeitoChange(i); }));
        add("・立管の材質     :",
            combo(gas, "ComboGkanZai", {"SGP (白ｶﾞｽ管)"}, &EiseiControls::ComboGkanZai));
        add("・立管の口径     :",
            combo(gas, "ComboGkoKei",
                  {" 20A", " 25A", " 32A", " 40A", " 50A", " 80A", " 100A", " 150A"},
                  &EiseiControls::ComboGkoKei));
        // Built with no items; the loader inserted below fills it from the model.
        auto* eda = combo(gas, "ComboGedaZai", {}, &EiseiControls::ComboGedaZai);
        // Inserted before the combo's index loader so the list exists before its index is set.
        loaders_.insert(loaders_.end() - 1, [this, eda] {
            if (eda->count() != static_cast<int>(m_->texts.ComboGedaZaiItems.size())) {
                eda->clear();
                for (const std::string& x : m_->texts.ComboGedaZaiItems) eda->addItem(q(x));
            }
        });
        add("・枝管の材質     :", eda);
        add("・引込管の口径   :",
            combo(gas, "ComboGMkoKei",
                  {" 20A", " 25A", " 32A", " 40A", " 50A", " 80A", " 100A", " 150A", " 200A"},
                  &EiseiControls::ComboGMkoKei));
        // Enter moves on from every gas combo.
        for (QComboBox* cb : gas->findChildren<QComboBox*>()) enterMoves(cb);
    }
    gas->setFixedWidth(326);
    visibleWith(gas, &EiseiControls::GroupBoxGasVisible);
    top->addWidget(gas, 0, Qt::AlignTop);
    return w;
}

// ---- tab 7: fire fighting
// -----------------------------------------------------------------------------

QWidget* TEisei::buildShoka() {
    auto* w = new QWidget;
    auto* top = new QHBoxLayout(w);
    top->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    auto* gx = group(w, QStringLiteral(" 1. 屋内消火栓 "), "GroupBoxX");
    {
        auto* l = new QGridLayout(gx);
        l->setVerticalSpacing(3);
        l->addWidget(label("・設備方式     :", gx), 0, 0);
        l->addWidget(combo(gx, "ComboXhosiki", {"１号消火栓"}, &EiseiControls::ComboXhosiki,
                           [this](int i) { m_->ComboXhosikiChange(i); }),
                     0, 1, 1, 2);
        l->addWidget(label("・立管系統数   :", gx), 1, 0);
        // Hydrant riser counts; the handler lets the model recompute what depends on them.
        l->addWidget(
            combo(gx, "ComboXkeito", riserItems(kHydrantRiserChoices), &EiseiControls::ComboXkeito,
                  [this](int i) { m_->ComboXkeitoChange(i); }),
            1, 1);
        l->addWidget(label("・消火栓箱 [基]:", gx), 2, 0);
        auto* box = numEdit(gx, "SaNmXbox1", &EiseiControls::SaNmXbox1);
        setHint(box, QStringLiteral(" 数値変更は､右表にて行って下さい "));
        l->addWidget(box, 2, 1);
        l->addWidget(label("・同上材質     :", gx), 3, 0);
        l->addWidget(
            combo(gx, "ComboXboxZai1", {"鋼板製", "ステンレス製"}, &EiseiControls::ComboXboxZai1),
            3, 1);
        l->addWidget(label("(消火ポンプユニット)", gx), 4, 0, 1, 2);
        l->addWidget(label("揚水量[L/分]:", gx), 5, 0);
        // Four flow choices; the model gets the index, not the text.
        l->addWidget(
            combo(gx, "CmbBox_Xryo", {"70", "140", "150", "300"}, &EiseiControls::CmbBox_Xryo,
                  [this](int i) { m_->CmbBox_XryoChange(i); }),
            5, 1);
        l->addWidget(label("揚  程  [ｍ]:", gx), 6, 0);
        // The head has a rule and a hint that the model rewrites, reloaded on every sync.
        SaNmXyotei = numEdit(gx, "SaNmXyotei", &EiseiControls::SaNmXyotei,
                             [this](const std::string& t) { m_->SaNmXyoteiChange(t); });
        loaders_.push_back([this] { setHint(SaNmXyotei, q(m_->c.SaNmXyoteiHint)); });
        l->addWidget(SaNmXyotei, 6, 1);
        l->addWidget(label("( 仕様 )", gx), 7, 0);
        l->addWidget(textEdit(gx, "Edit_Xpump", &EiseiControls::Edit_Xpump, 170), 7, 1, 1, 2);
        l->addWidget(textEdit(gx, "Edit_Xpump2", &EiseiControls::Edit_Xpump2, 170), 8, 1, 1, 2);
        for (QComboBox* cb : gx->findChildren<QComboBox*>()) enterMoves(cb);
    }
    visibleWith(gx, &EiseiControls::GroupBoxXVisible);
    left->addWidget(gx);
    auto* gs = group(w, QStringLiteral(" 2. 連結送水管 "), "GroupBoxXS");
    {
        auto* l = new QGridLayout(gs);
        l->setVerticalSpacing(3);
        l->addWidget(label("・立管系統数      :", gs), 0, 0);
        // The lead of one space gives " 1 [系統]" for counts below ten.
        l->addWidget(
            combo(gs, "ComboXSkeito", riserItems(kStandpipeRiserChoices, " "),
                  &EiseiControls::ComboXSkeito, [this](int i) { m_->ComboXSkeitoChange(i); }),
            0, 1);
        l->addWidget(label("・放水口格納箱", gs), 1, 0);
        l->addWidget(label("10階以下 [基]:", gs), 2, 0);
        auto* s10 = numEdit(gs, "SaNmXSbox10", &EiseiControls::SaNmXSbox10);
        setHint(s10, QStringLiteral(" 数値変更は､左表にて行って下さい "));
        l->addWidget(s10, 2, 1);
        l->addWidget(label("11階以上 [基]:", gs), 3, 0);
        auto* s11 = numEdit(gs, "SaNmXSbox11", &EiseiControls::SaNmXSbox11);
        // Disabled for good: no loader ever enables it.
        s11->setEnabled(false);
        l->addWidget(s11, 3, 1);
        for (QComboBox* cb : gs->findChildren<QComboBox*>()) enterMoves(cb);
    }
    visibleWith(gs, &EiseiControls::GroupBoxXSVisible);
    left->addWidget(gs);
    left->addStretch(1);
    top->addLayout(left);

    auto* g = group(w, QStringLiteral("(屋消･連送 格納箱ﾘｽﾄ)"), "GroupBoxBou");
    auto* gv = new QVBoxLayout(g);
    MutiMOGridBou = grid(g, "MutiMOGridBou", m_->MutiMOGridBou);
    setHint(MutiMOGridBou,
            QStringLiteral(
                "このリストで、 屋内消火栓BOXと、 連結送水管放水口BOXの設置数を 変更します。"));
    // Enter finishes the edit (on the last row too, where it moves nowhere) and moves down the
    // list.
    MutiMOGridBou->onKeyPress = [this](char32_t& key) {
        // key is taken by reference; setting it to 0 stops the grid from handling Enter itself.
        if (key == U'\r') {
            key = 0;
            // Finishing the edit first runs the cell's rule; the move down follows.
            MutiMOGridBou->finishEdit();
            MutiMOGridBou->keyDown(Qt::Key_Down, {});
        }
    };
    // The box counts typed in the list go to the model, which updates the hydrant and standpipe
    // totals.
    ruleOnCellFinished(
        MutiMOGridBou, m_->MutiMOGridBou,
        [this](int c, int r, const std::string& v) { m_->MutiMOGridBouSetEditText(c, r, v); });
    gv->addWidget(MutiMOGridBou);
    g->setFixedWidth(240);
    top->addWidget(g);
    top->addStretch(1);
    return w;
}

// A tab with only a captioned, unnamed group box.
QWidget* TEisei::buildEmpty(const char* caption) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->addWidget(group(w, q(caption)));
    return w;
}

}  // namespace ravelo::gui
