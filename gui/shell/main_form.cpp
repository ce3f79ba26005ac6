#include "gui/shell/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSessionManager>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "core/app/version.h"
#include "core/ui/failure_summary.h"
#include "gui/controls/hints.h"
#include "gui/controls/scrolled_frame.h"
#include "gui/controls/window_place.h"
#include "gui/output/page_renderer.h"
#include "gui/pages/child_form.h"
#include "gui/shell/about_box.h"
#include "gui/shell/dialog_focus.h"
#include "gui/shell/qt_user_interface.h"

namespace ravelo::gui {

namespace {

// The window's size as it was laid out.
constexpr QSize kDesignSize(798, 578);

const char* const kStepCaptions[8] = {"①物件概要", "②面積概要",  "③給排水", "④空調",
                                      "⑤電気",     "⑥内訳･印刷", "⑦ ",      " 【材料ﾃﾞｰﾀ】 "};
const char* const kStepHints[8] = {
    "試算物件の概要を入力します",
    "試算物件の 面積概要を入力します",
    "給排水設備の概要を入力します",
    "空調設備の概要を入力します",
    "電気設備の概要を入力します",
    "各 内訳書の生成と､ 印刷をします",
    "",
    "\u3000材料と機器データの編集、及び\u3000各種 掛率や、労務単価等を編集します。"};

// What the questions before a new project, an open and the end add when the project holds work
// not saved.
const char* const kUnsavedWork = "\r\nこの物件には、保存していない変更があります。\r\n";
// What the questions before the end (the window's close, the desktop session's end) begin with.
const char* const kEndOfProgram = "試算システムを、終了します。";

// The support home page the help menu opens, and the help file beside the program.
const char* const kHomePage = "https://ravelo-lt.example.org/support/";
const char* const kHelpFileName = "RaveloLTMe.chm";

QFont uiFont() {
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(12);
    return f;
}

// A step button as the current step shows it (bold, in blue) or as every other step (regular, in
// the window's colours).
void showAsCurrentStep(QToolButton* b, bool current) {
    QFont f = b->font();
    f.setBold(current);
    b->setFont(f);
    if (!current) {
        b->setPalette(QPalette());
        return;
    }
    QPalette pal = b->palette();
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        pal.setColor(role, Qt::blue);
    b->setPalette(pal);
}

QLabel* bannerLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    return l;
}

// The title bar across the top of the steps ① and ②: the step's caption, then its buttons (the
// returned row, after a stretch).
QHBoxLayout* stepTitleBar(QWidget* page, QVBoxLayout* pageLayout, const QString& caption) {
    auto* bar = new QFrame(page);
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    bar->setFixedHeight(37);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(8, 3, 8, 3);
    auto* title = new QLabel(caption, bar);
    QFont f = title->font();
    f.setPixelSize(15);
    f.setBold(true);
    title->setFont(f);
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    title->setPalette(pal);
    h->addWidget(title);
    h->addStretch(1);
    pageLayout->addWidget(bar);
    return h;
}

// A button of that title bar, named as the form names it, with its hint when it has one.
QPushButton* titleBarButton(QHBoxLayout* bar, const QString& caption, const char* name,
                            const QString& hint = {}) {
    auto* b = new QPushButton(caption, bar->parentWidget());
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) setHint(b, hint);
    bar->addWidget(b);
    return b;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setFont(uiFont());
    setWindowTitle(QStringLiteral(" Ravelo LT  建築設備 概算見積りシステム"));
    resize(kDesignSize);
    ui_ = new QtUserInterface(this);
    uiPort_ = ui_;
    // After every question and dialog, the keyboard is back in the window it was in.
    installDialogFocusReturn(*qApp);

    // The banner, the step bar and the pages keep their designed size in a window that a small
    // screen makes smaller, and scroll in it.
    auto* frame = new ScrolledFrame(this);
    frame->setObjectName(QStringLiteral("ScrolledFrame"));
    auto* central = new QWidget(frame);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    buildBanner(central);
    buildStepBar(central);
    auto* panel1 = new QWidget(central);
    panel1->setObjectName(QStringLiteral("Panel1"));
    buildPages(panel1);
    v->addWidget(panel1, 1);
    frame->setContents(central);
    frame->setWindowDesignSize(kDesignSize);
    setCentralWidget(frame);
    buildActions();
    buildMenus();
    FormCreateView();
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TMainForm::commitSession);

    // The status bar measures its font: it comes last, so that everything before it is built
    // while the program's start gathers the fonts.
    auto* sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("StatusBar"));
    sb->setFixedHeight(25);
    sb->setSizeGripEnabled(false);
    setStatusBar(sb);
    ui_->setStatusBar(sb);
    // A hint longer than the bar is shown whole, in a smaller size of the bar's font (narrowed
    // when even the smallest is too wide). The message is drawn from 6 px to 12 px short of the
    // bar's right edge.
    connect(sb, &QStatusBar::messageChanged, sb, [sb, barFont = sb->font()](const QString& text) {
        const FittedText f = fitText(text, barFont, sb->width() - 18);
        QFont font = f.font;
        if (f.xScale < 1.0) font.setStretch(std::max(1, static_cast<int>(f.xScale * 100)));
        if (font != sb->font()) sb->setFont(font);
    });

    // A screen whose available area is smaller than the designed size has the window come up
    // maximised; its size when not maximised leaves the area room for its frame, where the
    // platform tells the frame before the window is shown.
    const QRect area = availableArea(*this);
    if (!area.isEmpty() && (area.width() < width() || area.height() < height())) {
        create();
        const QMargins frame = windowHandle()->frameMargins();
        setWindowState(Qt::WindowMaximized);
        resize(std::min(kDesignSize.width(), area.width() - frame.left() - frame.right()),
               std::min(kDesignSize.height(), area.height() - frame.top() - frame.bottom()));
    }
    centreInAvailableArea(*this);
}

TMainForm::~TMainForm() {
    delete ui_;
}

void TMainForm::setUserInterface(UserInterface* port) {
    uiPort_ = port ? port : ui_;
}

bool TMainForm::withFailureSummary(const std::string& title,
                                   const std::function<bool()>& operation) {
    if (summarising_) return operation();
    UserInterface* screen = uiPort_;
    FailureSummary summary(*screen);
    uiPort_ = &summary;
    summarising_ = true;
    bool done = false;
    try {
        done = operation();
    } catch (...) {
        uiPort_ = screen;
        summarising_ = false;
        throw;
    }
    uiPort_ = screen;
    summarising_ = false;
    if (done) summary.show(title);
    return done;
}

void TMainForm::buildBanner(QWidget* top) {
    auto* panel53 = new QFrame(top);
    panel53->setObjectName(QStringLiteral("Panel53"));
    panel53->setFixedHeight(27);
    panel53->setFrameShape(QFrame::Panel);
    panel53->setFrameShadow(QFrame::Raised);
    auto* h = new QHBoxLayout(panel53);
    h->setContentsMargins(6, 0, 6, 0);
    h->setSpacing(0);

    Panel_mode = new QLabel(QStringLiteral("【集合住宅】"), panel53);
    Panel_mode->setObjectName(QStringLiteral("Panel_mode"));
    setHint(Panel_mode,
            QStringLiteral(
                "用途変更は、物件概要ﾍﾟｰｼﾞ (最初のﾍﾟｰｼﾞ) の 『建物用途： 選択BOX』 で行います。"));
    h->addWidget(Panel_mode);
    h->addSpacing(8);
    h->addWidget(bannerLabel(QStringLiteral("【物件名:"), panel53));
    // A long name gives way to the rest of the banner rather than widen the window.
    Label2 = new ElidedLabel(panel53);
    Label2->setObjectName(QStringLiteral("Label2"));
    {
        QPalette pal = Label2->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
        Label2->setPalette(pal);
        QFont f = Label2->font();
        f.setBold(true);
        Label2->setFont(f);
    }
    h->addWidget(Label2);
    h->addWidget(bannerLabel(QStringLiteral("】【延べ面積:"), panel53));
    Label227 = new QLabel(panel53);
    Label227->setObjectName(QStringLiteral("Label227"));
    setHint(
        Label227,
        QStringLiteral(
            "①物件概要 ﾍﾟｰｼﾞの 法延べ床面積値 と連動しています｡   ※ 計算は整数値で行われます｡"));
    h->addWidget(Label227);
    h->addWidget(bannerLabel(QStringLiteral("[㎡]･  地上:"), panel53));
    Label229 = new QLabel(panel53);
    Label229->setObjectName(QStringLiteral("Label229"));
    h->addWidget(Label229);
    h->addWidget(bannerLabel(QStringLiteral("階/ 地下:"), panel53));
    Label231 = new QLabel(panel53);
    Label231->setObjectName(QStringLiteral("Label231"));
    h->addWidget(Label231);
    h->addWidget(bannerLabel(QStringLiteral("階"), panel53));
    h->addSpacing(8);
    Label_ko = new QLabel(panel53);
    Label_ko->setObjectName(QStringLiteral("Label_ko"));
    setHint(Label_ko, QStringLiteral("②面積概要 ﾍﾟｰｼﾞの入力値にて計算されます｡"));
    h->addWidget(Label_ko);
    Label96 = bannerLabel(QStringLiteral("[戸] 】"), panel53);
    Label96->setObjectName(QStringLiteral("Label96"));
    h->addWidget(Label96);
    h->addStretch(1);
    top->layout()->addWidget(panel53);
}

void TMainForm::buildStepBar(QWidget* top) {
    auto* panel169 = new QFrame(top);
    panel169->setObjectName(QStringLiteral("Panel169"));
    panel169->setFixedHeight(31);
    auto* h = new QHBoxLayout(panel169);
    h->setContentsMargins(2, 1, 2, 1);
    h->setSpacing(2);
    for (int i = 0; i < 8; ++i) {
        auto* panel = new QFrame(panel169);
        panel->setObjectName(QStringLiteral("Panel0%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setLineWidth(1);
        auto* ph = new QHBoxLayout(panel);
        ph->setContentsMargins(1, 1, 1, 1);
        auto* btn = new QToolButton(panel);
        btn->setObjectName(QStringLiteral("SpeedBtn%1").arg(i + 1));
        btn->setText(QString::fromUtf8(kStepCaptions[i]));
        btn->setAutoRaise(true);
        btn->setToolButtonStyle(Qt::ToolButtonTextOnly);
        btn->setFocusPolicy(Qt::NoFocus);  // speed buttons take no focus
        btn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        if (*kStepHints[i]) setHint(btn, QString::fromUtf8(kStepHints[i]));
        ph->addWidget(btn);
        speedBtn_[i] = btn;
        panel_[i] = panel;
        h->addWidget(panel, 1);
    }
    // Step 7 has a button that is never shown and does nothing.
    panel_[6]->setVisible(false);
    speedBtn_[6]->setEnabled(false);

    connect(speedBtn_[0], &QToolButton::clicked, this, &TMainForm::SpeedBtn1Click);
    connect(speedBtn_[1], &QToolButton::clicked, this, &TMainForm::SpeedBtn2Click);
    connect(speedBtn_[2], &QToolButton::clicked, this, &TMainForm::SpeedBtn3Click);
    connect(speedBtn_[3], &QToolButton::clicked, this, &TMainForm::SpeedBtn4Click);
    connect(speedBtn_[4], &QToolButton::clicked, this, &TMainForm::SpeedBtn5Click);
    connect(speedBtn_[5], &QToolButton::clicked, this, &TMainForm::SpeedBtn6Click);
    connect(speedBtn_[7], &QToolButton::clicked, this, &TMainForm::SpeedBtn8Click);
    top->layout()->addWidget(panel169);
}

void TMainForm::buildPages(QWidget* client) {
    auto* v = new QVBoxLayout(client);
    v->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QStackedWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    v->addWidget(PageControl1);

    Tab1_Buken = new QWidget;
    Tab1_Buken->setObjectName(QStringLiteral("Tab1_Buken"));
    Tab1_Buken->setWindowTitle(QStringLiteral(" ① 物件概要 "));
    Tab2_Menseki = new QWidget;
    Tab2_Menseki->setObjectName(QStringLiteral("Tab2_Menseki"));
    Tab2_Menseki->setWindowTitle(QStringLiteral(" ② 面積概要 "));
    Tab3_New = new QWidget;
    Tab3_New->setObjectName(QStringLiteral("Tab3_New"));
    Tab4_ = new QWidget;
    Tab4_->setObjectName(QStringLiteral("Tab4_"));
    Tab8_Zairyo = new QWidget;
    Tab8_Zairyo->setObjectName(QStringLiteral("Tab8_Zairyo"));
    for (QWidget* w : {Tab1_Buken, Tab2_Menseki, Tab3_New, Tab4_, Tab8_Zairyo})
        PageControl1->addWidget(w);

    // Step ③ to ⑥ pages are embedded into this panel.
    auto* t3 = new QVBoxLayout(Tab3_New);
    t3->setContentsMargins(0, 0, 0, 0);
    pnlParent = new QWidget(Tab3_New);
    pnlParent->setObjectName(QStringLiteral("pnlParent"));
    t3->addWidget(pnlParent);

    // Step ①: the frame's own parts (the title bar with the version label and the next-page
    // button, the sample notice); the outline fields are laid on this page by the outline step.
    auto* t1 = new QVBoxLayout(Tab1_Buken);
    t1->setContentsMargins(0, 0, 0, 4);
    t1->setSpacing(4);
    QHBoxLayout* t1title = stepTitleBar(Tab1_Buken, t1, QStringLiteral(" ① 物件概要 "));
    Label_ver = new QLabel(QStringLiteral("x.x.xx"), Tab1_Buken);
    Label_ver->setObjectName(QStringLiteral("Label_ver"));
    t1title->addWidget(Label_ver);
    t1title->addSpacing(12);
    SpeedBtn1N = titleBarButton(t1title, QStringLiteral("確定＆ 次へ ≫"), "SpeedBtn1N",
                                QStringLiteral("  入力を確定して､ 次のページに進みます｡"));
    auto* notice = new QLabel(QStringLiteral("※  記入してある文字･数値は、サンプルです。\n"
                                             "任意の文字に置き換えて使用して下さい。\n"
                                             "そして、[確定＆]ボタンで次に進みます。"),
                              Tab1_Buken);
    Panel_P1 = notice;
    notice->setAutoFillBackground(true);
    {
        QPalette pal = notice->palette();
        pal.setColor(QPalette::Window, QColor(0xa6, 0xca, 0xf0));
        notice->setPalette(pal);
    }
    notice->setMargin(6);
    // The text starts half an x in from the margin.
    notice->setIndent(notice->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
    Panel_P1->setObjectName(QStringLiteral("Panel_P1"));
    t1->addWidget(Panel_P1);
    t1->addStretch(1);
    connect(SpeedBtn1N, &QPushButton::clicked, this, &TMainForm::SpeedBtn1NClick);

    // Step ②: the title bar with the back and next buttons; the floor table is laid on this page
    // by the floor-area step.
    auto* t2 = new QVBoxLayout(Tab2_Menseki);
    t2->setContentsMargins(0, 0, 0, 4);
    t2->setSpacing(0);
    QHBoxLayout* t2title = stepTitleBar(Tab2_Menseki, t2, QStringLiteral(" ② 面積概要 "));
    SpeedBtn2B = titleBarButton(t2title, QStringLiteral("≪ 戻る"), "SpeedBtn2B",
                                QStringLiteral("  前のページ 《① 物件概要》 に､ 戻ります｡"));
    SpeedBtn2N = titleBarButton(t2title, QStringLiteral("次へ ≫"), "SpeedBtn2N");
    t2->addStretch(1);
    connect(SpeedBtn2B, &QPushButton::clicked, this, &TMainForm::SpeedBtn2BClick);
    connect(SpeedBtn2N, &QPushButton::clicked, this, &TMainForm::SpeedBtn3Click);
}

void TMainForm::buildActions() {
    auto make = [this](const char* name, const QString& caption, const QKeySequence& key,
                       void (TMainForm::*slot)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    make("FileNew1", QStringLiteral("新規作成(&N)"), QKeySequence(QStringLiteral("Ctrl+N")),
         &TMainForm::FileNew1Execute);
    auto* open = make("FileOpen1", QStringLiteral("開く(&O)..."),
                      QKeySequence(QStringLiteral("Ctrl+O")), &TMainForm::FileOpen1Execute);
    setHint(open, QStringLiteral("開く|既存ファイルを開く   ■ ご注意  "
                                 "バージョンの相違により､読み込めない場合があります。 "
                                 "ご注意下さい！！ ■"));
    make("FileSave1", QStringLiteral("上書き保存(&S)"), QKeySequence(QStringLiteral("Ctrl+S")),
         &TMainForm::FileSave1Execute);
    make("FileSaveAs1", QStringLiteral("名前をつけて保存(&A)..."), QKeySequence(),
         &TMainForm::FileSave1Execute);
    make("FileExit1", QStringLiteral("終了(&X)"), QKeySequence(), &TMainForm::FileExit1Execute);
    auto* about = make("HelpAbout1", QStringLiteral("バージョン情報(&A)..."), QKeySequence(),
                       &TMainForm::HelpAbout1Execute);
    setHint(about, QStringLiteral("バージョン情報|バージョンなど固有の情報を表示します｡"));
}

void TMainForm::setStepPages(QWidget* outline, QWidget* floors) {
    // Below the title bar (and the notice of step ①), in place of the placeholder stretch.
    auto* t1 = static_cast<QBoxLayout*>(Tab1_Buken->layout());
    delete t1->takeAt(2);
    t1->insertWidget(2, outline, 1);
    auto* t2 = static_cast<QBoxLayout*>(Tab2_Menseki->layout());
    delete t2->takeAt(1);
    t2->insertWidget(1, floors, 1);
}

QAction* TMainForm::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void TMainForm::buildMenus() {
    auto* mb = new QMenuBar(this);
    mb->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(mb);
    auto item = [this](QMenu* menu, const char* actionName, const QString& caption) {
        QAction* src = action(QString::fromLatin1(actionName));
        // The item shows the action's key but takes none: the window's own action carries the
        // shortcut, and a second action with the same key would make it ambiguous to Qt once the
        // menu has been open.
        const QString key = src->shortcut().toString(QKeySequence::NativeText);
        auto* a = menu->addAction(key.isEmpty() ? caption : caption + QChar('\t') + key);
        a->setStatusTip(src->statusTip());
        a->setToolTip(src->toolTip());
        connect(a, &QAction::triggered, src, &QAction::trigger);
        return a;
    };
    QMenu* file = mb->addMenu(QStringLiteral("ファイル(&F)"));
    file->menuAction()->setStatusTip(QStringLiteral("ファイルに関連した機能"));
    item(file, "FileNew1", QStringLiteral("新規作成  (&N)"));
    file->addSeparator();
    item(file, "FileOpen1", QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)..."));
    file->addSeparator();
    item(file, "FileSaveAs1", QStringLiteral("保存 (名前を付けて) (&A)..."));
    file->addSeparator();
    item(file, "FileExit1", QStringLiteral("終了 (&X)"));

    QMenu* help = mb->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->menuAction()->setStatusTip(QStringLiteral("ヘルプトピック"));
    auto* contents = help->addAction(QStringLiteral("目次"));
    contents->setObjectName(QStringLiteral("Contents1"));
    connect(contents, &QAction::triggered, this, &TMainForm::Contents1Click);
    help->addSeparator();
    item(help, "HelpAbout1", action(QStringLiteral("HelpAbout1"))->text());
    auto* url = help->addAction(QStringLiteral("ホームページ"));
    url->setObjectName(QStringLiteral("URL6"));
    url->setStatusTip(QStringLiteral("Ravelo サポートホームページを表示します｡"));
    connect(url, &QAction::triggered, this, &TMainForm::URL6Click);
    help->addSeparator();
}

// The view part of the project reset: version label, pages and step buttons.
void TMainForm::FormCreateView() {
    const ProgramVersion ver = programVersion();
    if (verNoOf(ver) != 0) Label_ver->setText(QString::fromStdString(versionLabel(ver)));
    Tab4_->setVisible(false);
    if (Panel_P1) Panel_P1->setVisible(true);
    PageControl1->setCurrentIndex(0);
    lastPage_ = 0;
    for (int step = 2; step <= 7; ++step) speedBtn_[step - 1]->setEnabled(false);
    speedBtn_[0]->setEnabled(true);
    speedBtn_[7]->setEnabled(true);
    // Step ① is shown: its button is the one marked.
    SetNaviBtn(1);
}

QToolButton* TMainForm::stepButton(int step) const {
    if (step < 1 || step > 8) return nullptr;
    return speedBtn_[step - 1];
}

void TMainForm::SetNaviBtn(int step) {
    // Every button is shown as not current, a closed one too: only the button of the step shown
    // is marked.
    for (int i : {1, 2, 3, 4, 5, 6, 8}) {
        QToolButton* b = speedBtn_[i - 1];
        showAsCurrentStep(b, false);
        panel_[i - 1]->setFrameShadow(QFrame::Raised);
    }
    if ((step >= 1 && step <= 6) || step == 8) {
        QToolButton* b = speedBtn_[step - 1];
        b->setEnabled(true);
        showAsCurrentStep(b, true);
        panel_[step - 1]->setFrameShadow(QFrame::Sunken);
    }
}

void TMainForm::followSettingStage(bool current) {
    if (floorStepOpen) {
        const bool open = floorStepOpen();
        QToolButton* b = speedBtn_[1];
        b->setEnabled(open);
        if (!open) {
            showAsCurrentStep(b, false);
            panel_[1]->setFrameShadow(QFrame::Raised);
        }
    }
    for (int step = 3; step <= 6; ++step) {
        QToolButton* b = speedBtn_[static_cast<size_t>(step - 1)];
        b->setEnabled(current);
        if (current) continue;
        showAsCurrentStep(b, false);
        panel_[static_cast<size_t>(step - 1)]->setFrameShadow(QFrame::Raised);
    }
}

bool TMainForm::followSetting() {
    const bool current = !settingCurrent || settingCurrent();
    followSettingStage(current);
    return current;
}

bool TMainForm::stepOpen(int step) {
    return step < 3 || step > 6 || followSetting();
}

TChildForm* TMainForm::heldPage(int step) const {
    if (step < 3 || step > 6) return nullptr;
    return pages_[static_cast<size_t>(step)];
}

void TMainForm::copyBackPages() {
    for (TChildForm* page : pages_)
        if (page) page->copyBack();
}

int TMainForm::currentPageIndex() const {
    return PageControl1->currentIndex();
}

// Changing the page of the main window: the page being left runs its exit step first, then the new
// page is shown and runs its show step.
void TMainForm::showPage(int index) {
    const int old = PageControl1->currentIndex();
    if (old != index && onPageLeave) onPageLeave(old);
    enterPage(old, index);
}

// The second half of a page change, once the page `old` has run its exit step.
void TMainForm::enterPage(int old, int index) {
    if (old != index && onPageAboutToShow) onPageAboutToShow(index);
    PageControl1->setCurrentIndex(index);
    lastPage_ = index;
    if (old != index && onPageShown) onPageShown(index);
    if (index != 2) focusInto(PageControl1->currentWidget());
}

// The keyboard focus after a step change: on the page shown. A page that put it on one of its
// controls keeps it there; otherwise it goes to the page's first control that takes it from the
// keyboard, or to the page itself.
void TMainForm::focusInto(QWidget* page) {
    if (!page || !page->isVisible()) return;
    QWidget* now = page->window()->focusWidget();
    if (now && page->isAncestorOf(now) && now->isVisible()) return;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    page->setFocus(Qt::OtherFocusReason);
}

void TMainForm::FreeChildForm(int step, bool keepValues) {
    for (int s = 3; s <= 6; ++s) {
        if (s == step) continue;
        TChildForm*& page = pages_[static_cast<size_t>(s)];
        if (!page) continue;
        // The page closes its catalogue and writes its values back before the next page copies
        // in; the widget itself goes when control returns to the event loop.
        page->release(keepValues);
        page = nullptr;
    }
}

bool TMainForm::stepMayChange() const {
    return PageControl1->currentIndex() != 0 || !outlineFieldsTaken || outlineFieldsTaken();
}

void TMainForm::SpeedBtn1Click() {
    FreeChildForm(1);
    showPage(0);
    SetNaviBtn(1);
}

void TMainForm::SpeedBtn2Click() {
    if (!stepMayChange()) return;
    FreeChildForm(2);
    showPage(1);
    SetNaviBtn(2);
}

void TMainForm::showStepPage(int step) {
    // The field being edited on step ① is taken first: a value that makes the automatic setting
    // due closes steps ③ to ⑥, and the page stays.
    if (!stepMayChange()) return;
    const int old = PageControl1->currentIndex();
    if (old == 1) {
        // Leaving step ② runs the automatic setting where it is due: the step's exit comes first,
        // and the step opens as the setting then stands. A setting that did not run (it said why)
        // keeps step ②, shown again.
        if (onPageLeave) onPageLeave(1);
        if (!stepOpen(step)) {
            if (onPageShown) onPageShown(1);
            return;
        }
    } else if (!stepOpen(step)) {
        return;
    }
    FreeChildForm(step);
    if (old == 1)
        enterPage(1, 2);
    else
        showPage(2);
    TChildForm*& page = pages_[static_cast<size_t>(step)];
    if (!page) {
        if (pageFactory) page = pageFactory(step, pnlParent);
        if (!page) page = new TChildForm(qApp, pnlParent);
        page->setObjectName(QStringLiteral("StepPage%1").arg(step));
        page->show();
    }
    SetNaviBtn(step);
    focusInto(page);
}

void TMainForm::goToStep(int step) {
    if (!stepOpen(step)) return;
    SetNaviBtn(step);
    switch (step) {
        case 2:
            SpeedBtn2Click();
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            showStepPage(step);
            break;
        default:
            break;
    }
}

void TMainForm::SpeedBtn8Click() {
    if (!stepMayChange()) return;
    FreeChildForm(8);
    showPage(4);
    SetNaviBtn(8);
}

void TMainForm::SpeedBtn1NClick() {
    if (canLeaveOutline && !canLeaveOutline()) return;
    showAsCurrentStep(speedBtn_[0], false);
    panel_[0]->setFrameShadow(QFrame::Raised);
    showPage(1);
    followSetting();
    QToolButton* b2 = speedBtn_[1];
    b2->setEnabled(true);
    showAsCurrentStep(b2, true);
    panel_[1]->setFrameShadow(QFrame::Sunken);
    if (Panel_P1) Panel_P1->setVisible(false);
}

void TMainForm::SpeedBtn2BClick() {
    showPage(0);
    SetNaviBtn(1);
}

bool TMainForm::leaveForReplace(bool keepValues) {
    const bool step2 = PageControl1->currentIndex() == 1;
    FreeChildForm(1, keepValues);
    replacing_ = true;
    try {
        showPage(0);
    } catch (...) {
        replacing_ = false;
        throw;
    }
    replacing_ = false;
    SetNaviBtn(1);
    return step2;
}

void TMainForm::FileNew1Execute() {
    // Step ① is shown while the user is asked. The values of a held step page are kept: No keeps
    // the project.
    const bool leftStep2 = leaveForReplace(true);
    const int use = buildingUse ? buildingUse() : 0;
    const std::string u = use == 0 ? "集合住宅" : "事務所ﾋﾞﾙ";
    const std::string what = "現在のシステムは、\r\n 『" + u + "』  で初期化されます。";
    // Work not saved is saved first, or dropped, or the project stays; with none the question is
    // the plain one.
    const bool goOn =
        hasUnsavedWork && hasUnsavedWork()
            ? saveOrDropUnsavedWork(what + kUnsavedWork + "初期化する前に保存しますか？")
            : uiPort_->ask(what + "\r\n" + "よろしいですか？", Buttons::YesNo, Icon::Question) ==
                  Answer::Yes;
    // The look-up failures of the new project are told once, after it stands and has been
    // reported made.
    const bool made = goOn && withFailureSummary("新規作成", [this, use] {
                          if (onInitProject && !onInitProject(use)) return false;
                          FormCreateView();
                          uiPort_->showMessage("初期化しました｡");
                          return true;
                      });
    // The project stays (No, or a new project that could not be made, the failure told): step ②,
    // left for it, does its exit work now, and the step bar stays as it was.
    if (!made && leftStep2 && onPageLeave) onPageLeave(1);
}

void TMainForm::FileOpen1Execute() {
    // Work not saved is saved first, or left to the open (which drops it only once another project
    // has been opened), or the open is not begun.
    if (hasUnsavedWork && hasUnsavedWork() &&
        !saveOrDropUnsavedWork(std::string("別の物件を開きます。") + kUnsavedWork +
                               "開く前に保存しますか？"))
        return;
    if (onOpenProject) onOpenProject();
}

void TMainForm::FileSave1Execute() {
    if (onSaveProject) onSaveProject();
}

bool TMainForm::saveOrDropUnsavedWork(const std::string& question) {
    switch (uiPort_->ask(question, Buttons::SaveDiscardCancel, Icon::Question)) {
        case Answer::Save:
            // The save as the menu runs it; a save cancelled or failed (said) keeps the project.
            return onSaveProject && onSaveProject();
        case Answer::Discard:
            return true;
        default:
            return false;
    }
}

void TMainForm::FileExit1Execute() {
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // After the session's end was let go on, the close asks again once the work has changed since.
    const bool letGo = sessionLetGo_ && !(workChangedSinceLetGo_ && workChangedSinceLetGo_());
    if (confirmClose_ && !letGo) {
        const std::string what = kEndOfProgram;
        // Work not saved is saved first, or dropped, or the program goes on; with none the
        // question is the plain one.
        const bool goOn =
            hasUnsavedWork && hasUnsavedWork()
                ? saveOrDropUnsavedWork(what + kUnsavedWork + "終了する前に保存しますか？")
                : uiPort_->ask(what + "\r\nよろしいですか？", Buttons::YesCancel, Icon::Question) ==
                      Answer::Yes;
        if (!goOn) {
            event->ignore();
            return;
        }
    }
    closing_ = true;
    copyBackPages();  // before the program ends
    event->accept();
    QCoreApplication::quit();
}

bool TMainForm::SessionPort::allowsInteraction(QSessionManager& manager) {
    return manager.allowsInteraction();
}

void TMainForm::SessionPort::cancel(QSessionManager& manager) {
    manager.cancel();
}

namespace {

// Clears `flag` at the user's next key or mouse button, and goes.
class ClearedAtInput : public QObject {
  public:
    ClearedAtInput(bool& flag, QObject* parent) : QObject(parent), flag_(flag) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) {
            flag_ = false;
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    bool& flag_;
};

}  // namespace

void TMainForm::commitSession(QSessionManager& manager) {
    static SessionPort own;
    SessionPort& session = session_ ? *session_ : own;
    if (confirmClose_ && hasUnsavedWork && hasUnsavedWork()) {
        // Without leave to ask, the session ends as its manager says.
        if (!session.allowsInteraction(manager)) return;
        const bool goOn = saveOrDropUnsavedWork(kEndOfProgram + std::string(kUnsavedWork) +
                                                "終了する前に保存しますか？");
        if (!goOn) {
            session.cancel(manager);
            return;
        }
    }
    // The window's close at the session's end asks nothing more: what it would ask has been
    // answered, or there is nothing to ask. A session end cancelled elsewhere leaves the user at
    // work: their next key or click, or a change of the work by any other input, makes closing ask
    // again.
    if (!sessionLetGo_) new ClearedAtInput(sessionLetGo_, this);
    sessionLetGo_ = true;
    workChangedSinceLetGo_ = watchWork ? watchWork() : nullptr;
}

void TMainForm::HelpAbout1Execute() {
    TAboutBox box(this);
    box.exec();
}

// The help file beside the program, opened with the viewer the desktop has for it. When there is no
// file, or nothing opens it, the user is told which of the two is missing.
void TMainForm::Contents1Click() {
    const QString help = helpFile_.isEmpty() ? QDir(QCoreApplication::applicationDirPath())
                                                   .filePath(QString::fromLatin1(kHelpFileName))
                                             : helpFile_;
    const std::string shown = QDir::toNativeSeparators(help).toStdString();
    if (!QFileInfo(help).isFile()) {
        uiPort_->showMessage("ヘルプファイルが見つかりません。\r\n" + shown);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
        uiPort_->showMessage("ヘルプファイルを表示するアプリケーションが見つかりません。\r\n" +
                             shown);
}

// The support home page in the web browser; without a browser the user is given its address.
void TMainForm::URL6Click() {
    if (!QDesktopServices::openUrl(QUrl(QString::fromLatin1(kHomePage))))
        uiPort_->showMessage(
            std::string("ホームページを表示するWebブラウザが見つかりません。\r\nアドレス: ") +
            kHomePage);
}

void TMainForm::SetHenkoAri() {
    if (onMarkBreakdownsOutOfDate) onMarkBreakdownsOutOfDate();
    setStatusText(QStringLiteral("変更あり"));
}

void TMainForm::setStatusText(const QString& text) {
    statusBar()->showMessage(text);
}

QString TMainForm::statusText() const {
    return statusBar()->currentMessage();
}

}  // namespace ravelo::gui
