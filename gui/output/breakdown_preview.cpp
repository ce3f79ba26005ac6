#include "gui/output/breakdown_preview.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "gui/controls/hints.h"
#include "gui/controls/wait_cursor.h"
#include "gui/controls/window_place.h"
#include "gui/output/job_printer.h"
#include "gui/output/page_renderer.h"
#include "gui/output/print_dialog.h"

namespace ravelo::gui {

namespace {

// Round to the nearest integer, halves to even.
int roundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// The printer's printing offset and printable size, in printer pixels, and its resolution.
struct PrinterArea {
    double dpi = 96;
    double offX = 0, offY = 0;
    double width = 0, height = 0;
};

// The page is the sheet that every job prints on, A4 portrait, whatever paper and orientation the
// printer was last set up with: the preview shows the page as it prints.
PrinterArea printerArea(QPrinter& pr) {
    PrinterArea a;
    const int res = pr.resolution() > 0 ? pr.resolution() : 96;
    a.dpi = res;
    const QRectF full = QPageSize(QPageSize::A4).rect(QPageSize::Point);
    const QMarginsF m = pr.pageLayout().minimumMargins();  // what the device cannot print on (pt)
    const double k = res / 72.0;
    a.offX = m.left() * k;
    a.offY = m.top() * k;
    a.width = (full.width() - m.left() - m.right()) * k;
    a.height = (full.height() - m.top() - m.bottom()) * k;
    return a;
}

QPushButton* toolButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int width, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 6, width, 25);
    b->setAutoDefault(false);
    if (!hint.isEmpty()) setHint(b, hint);
    return b;
}

// Keeps the toolbar's buttons whole on a bar narrower than their places (a small or scaled
// screen): the gaps before and between them shrink alike, down to a few pixels, and only then the
// buttons, alike. On a bar wide enough every button stands at its own place.
class ToolbarFit : public QObject {
  public:
    explicit ToolbarFit(QWidget* bar) : QObject(bar), bar_(bar) { bar->installEventFilter(this); }
    // `button` takes part, at the place it has now.
    void add(QWidget* button) { buttons_.push_back({button, button->x(), button->width()}); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == bar_ && e->type() == QEvent::Resize) place();
        return false;
    }

  private:
    struct Placed {
        QWidget* button;
        int left, width;
    };
    void place() {
        if (buttons_.empty()) return;
        constexpr double kSmallestGap = 2;
        const double room = bar_->width() - kSmallestGap;  // a gap after the last one too
        double widths = 0;
        for (const Placed& b : buttons_) widths += b.width;
        const double extent = buttons_.back().left + buttons_.back().width;
        const double gaps = extent - widths;
        const double n = static_cast<double>(buttons_.size());
        double gapScale = 1, widthScale = 1;
        if (room < extent) {
            if (room - widths >= n * kSmallestGap) {
                gapScale = (room - widths - n * kSmallestGap) / (gaps - n * kSmallestGap);
            } else {
                gapScale = 0;
                widthScale = std::max(0.0, room - n * kSmallestGap) / widths;
            }
        }
        double x = 0, designRight = 0;
        for (const Placed& b : buttons_) {
            const double gap = b.left - designRight;
            designRight = b.left + b.width;
            x += room < extent ? kSmallestGap + (gap - kSmallestGap) * gapScale : gap;
            const int left = static_cast<int>(std::lround(x));
            x += b.width * widthScale;
            const int right = static_cast<int>(std::lround(x));
            b.button->setGeometry(left, b.button->y(), std::max(1, right - left),
                                  b.button->height());
        }
    }
    QWidget* bar_;
    std::vector<Placed> buttons_;
};

}  // namespace

namespace {

// The program's printer, once made.
QPrinter* madePrinter = nullptr;
// Whether the print service's default queue, asked as the printer was made, is still to be set on
// it once it is answered: not once a dialog has had the printer.
std::shared_ptr<bool> defaultQueueWanted;

}  // namespace

QPrinter& TForm_PR1::currentPrinter() {
    if (substitutePrinter_) return *substitutePrinter_;
    if (!madePrinter) {
        // The printer is made at once, without the print service (it asks the service nothing);
        // the service's queues are asked away from the window and, once they are answered, the
        // default queue is set on it. One that does not answer leaves the printer without a queue
        // until a queue is chosen in the print dialog.
        madePrinter = new JobPrinter;
        auto wanted = std::make_shared<bool>(true);
        defaultQueueWanted = wanted;
        askQueueList(qApp, [wanted](QueueList list) {
            if (!*wanted) return;
            defaultQueueWanted.reset();
            const QString queue = list.defaultQueue();
            if (list.reach == ServiceReach::Answers && !queue.isEmpty())
                setQueueOf(*madePrinter, queue);
        });
    }
    return *madePrinter;
}

void TForm_PR1::keepCurrentPrinter() {
    if (defaultQueueWanted) *defaultQueueWanted = false;
    defaultQueueWanted.reset();
}

TForm_PR1::TForm_PR1(Project& project, TDM1& dm, UserInterface& ui, QWidget* owner)
    : QDialog(owner), p_(project), dm_(dm), ui_(ui) {
    setObjectName(QStringLiteral("Form_PR1"));
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(12);
    setFont(f);
    setWindowState(Qt::WindowMaximized);
    // Its size when not maximised, within the screen (a scaled screen may be smaller).
    resize(fitInAvailableArea(*this, QSize(1024, 768)));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(37);
    v->addWidget(Panel1);
    BitBtn100P = toolButton(Panel1, "BitBtn100P", QStringLiteral("100 %"), 17, 65, QString());
    BitBtn50P = toolButton(Panel1, "BitBtn50P", QStringLiteral("60 % "), 96, 65,
                           QStringLiteral("  ６０％ 縮小 プレビューです｡"));
    BitBtnBack = toolButton(Panel1, "BitBtnBack", QStringLiteral("前頁"), 213, 65,
                            QStringLiteral("  一つ､戻ります｡"));
    BitBtnNext = toolButton(Panel1, "BitBtnNext", QStringLiteral("次頁"), 283, 65,
                            QStringLiteral("  一つ､ 進みます｡"));
    BitBtnPrt = toolButton(
        Panel1, "BitBtnPrt", QStringLiteral("印刷"), 400, 75,
        QStringLiteral(
            "  プリンターの印刷をします｡ (システムは､ Ａ４　タテ の出力となっています)"));
    BitBtnPrtSet = toolButton(
        Panel1, "BitBtnPrtSet", QStringLiteral("PR設定"), 492, 75,
        QStringLiteral(
            "  プリンターの設定をします｡ (システムは､ Ａ４　タテ の出力となっています)"));
    BitBtnClose = toolButton(Panel1, "BitBtnClose", QStringLiteral("閉じる(&C)"), 626, 75,
                             QStringLiteral("  プレビューを終了します｡"));
    BitBtnHelp = toolButton(Panel1, "BitBtnHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"), 733, 75, QString());
    BitBtnBack->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    BitBtnNext->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    BitBtnNext->setLayoutDirection(Qt::RightToLeft);  // the glyph right of the caption
    BitBtnClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitBtnHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    auto* fit = new ToolbarFit(Panel1);
    for (QPushButton* b : {BitBtn100P, BitBtn50P, BitBtnBack, BitBtnNext, BitBtnPrt, BitBtnPrtSet,
                           BitBtnClose, BitBtnHelp})
        fit->add(b);
    QWidget::setTabOrder(BitBtn100P, BitBtn50P);
    QWidget::setTabOrder(BitBtn50P, BitBtnPrt);
    QWidget::setTabOrder(BitBtnPrt, BitBtnPrtSet);
    QWidget::setTabOrder(BitBtnPrtSet, BitBtnBack);
    QWidget::setTabOrder(BitBtnBack, BitBtnNext);
    QWidget::setTabOrder(BitBtnNext, BitBtnClose);
    QWidget::setTabOrder(BitBtnClose, BitBtnHelp);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(false);
    canvas_ = new QWidget;
    Image1 = new QLabel(canvas_);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->installEventFilter(this);
    ScrollBox1->setWidget(canvas_);
    v->addWidget(ScrollBox1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(26);
    StatusBar1->setSizeGripEnabled(false);
    v->addWidget(StatusBar1);

    runPrintDialog = [this](QPrinter& pr) {
        // The print service is asked first, away from the window and for a few seconds at most.
        // One that cannot be reached lists no printer, and one that does not answer is not asked
        // for its queues: the dialog offers the PDF file alone, and the user is told why before
        // it opens.
        ServiceReach reach = ServiceReach::Answers;
        {
            const WaitCursor wait;
            Panel1->setEnabled(false);
            reach = askPrintService();
            Panel1->setEnabled(true);
        }
        if (!isVisible()) return false;  // closed while the service was asked
        if (reach == ServiceReach::Unreachable) ui_.showMessage(kMsgNoPrintServiceAtDialog);
        if (reach == ServiceReach::Silent) ui_.showMessage(kMsgSilentPrintServiceAtDialog);
        PrintDialog dlg(
            &pr, lastDestination_, [this](const std::string& text) { ui_.showMessage(text); }, this,
            reach);
        return dlg.exec() == QDialog::Accepted;
    };
    runPrinterSetup = [this](QPrinter& pr) {
        PrinterSetupDialog dlg(
            &pr, [this](const std::string& text) { ui_.showMessage(text); }, this);
        // A queue set up here is where the next print goes.
        if (dlg.exec() == QDialog::Accepted && !pr.printerName().isEmpty() &&
            pr.outputFileName().isEmpty())
            lastDestination_.toFile = false;
    };

    connect(BitBtn100P, &QPushButton::clicked, this, &TForm_PR1::BitBtn100PClick);
    connect(BitBtn50P, &QPushButton::clicked, this, &TForm_PR1::BitBtn50PClick);
    connect(BitBtnBack, &QPushButton::clicked, this, &TForm_PR1::BitBtnBackClick);
    connect(BitBtnNext, &QPushButton::clicked, this, &TForm_PR1::BitBtnNextClick);
    connect(BitBtnPrt, &QPushButton::clicked, this, &TForm_PR1::BitBtnPrtClick);
    connect(BitBtnPrtSet, &QPushButton::clicked, this, &TForm_PR1::BitBtnPrtSetClick);
    connect(BitBtnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnHelp, &QPushButton::clicked, this, &TForm_PR1::BitBtnHelpClick);

    // Creation: the geometry for 100 %; PrtMode is not set yet, so nothing is drawn.
    SetZoom(100);
}

TForm_PR1::~TForm_PR1() = default;

bool TForm_PR1::modeValid() const {
    return p_.PrtMode >= 1 && p_.PrtMode <= 4;
}

void TForm_PR1::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous() || shown_) return;
    shown_ = true;
    FormShow();
}

void TForm_PR1::FormShow() {
    PrtPage = 1;
    if (const auto d = disciplineOfPrtMode(p_.PrtMode)) {
        Table& t = *d == Discipline::Mechanical ? dm_.DSetUchiPi : dm_.DSetUchiDen;
        pages_ = makePrintPagination(p_, t, *d);
    } else {
        pages_ = PrintPagination();
    }
    pagingButtonTest();
    // The layout step with the first page.
    layoutPage();
    drawStep();
}

void TForm_PR1::layoutPage() {
    const PrinterArea a = printerArea(currentPrinter());
    PrtOfsX = roundEven(a.offX);
    PrtOfsY = roundEven(a.offY);
    PrtRatio = 96.0 / a.dpi;
    PrtScale = FZoom * PrtRatio / 100.0;
    setImageBounds(PrtScale, 1.05);
}

// The paging buttons follow the page shown: 前頁 from the second page on, 次頁 while pages follow.
void TForm_PR1::pagingButtonTest() {
    const bool shown = modeValid();
    BitBtnBack->setEnabled(shown && PrtPage > 1);
    BitBtnNext->setEnabled(shown && pages_.nextEnabled(PrtPage));
}

void TForm_PR1::SetZoom(int value) {
    if (value == FZoom || value < 60 || value > 100) return;
    FZoom = value;
    LayoutPreview();
    update();
}

void TForm_PR1::LayoutPreview() {
    pagingButtonTest();
    layoutPage();
    if (modeValid()) {
        const int shown = PrtPage;
        PrtPage = 1;  // the layout draws from the first row
        drawStep();
        PrtPage = shown;
    }
}

void TForm_PR1::setImageBounds(double scale, double heightFactor) {
    const PrinterArea a = printerArea(currentPrinter());
    const QRect r(roundEven(PrtOfsX * scale), roundEven(PrtOfsY * scale),
                  roundEven(a.width * scale * 1.05), roundEven(a.height * scale * heightFactor));
    Image1->setGeometry(r);
    canvas_->resize(r.right() + 1, r.bottom() + 1);
}

void TForm_PR1::drawStep() {
    if (!modeValid()) return;
    // At the screen's own resolution: a scaled screen shows the page as sharp as its toolbar.
    tips_.clear();
    image_ = renderPage(FZoom, Image1->size(), Image1->devicePixelRatioF(), &tips_);
    Image1->setPixmap(QPixmap::fromImage(image_));
    Image1->update();
}

void TForm_PR1::zoomStep(int zoom, double heightFactor) {
    SetZoom(zoom);
    const double x = FZoom * PrtRatio / 100.0;
    setImageBounds(x, heightFactor);
    Image1->clear();
    drawStep();
}

void TForm_PR1::BitBtnNextClick() {
    if (!pages_.nextEnabled(PrtPage)) return;
    ++PrtPage;
    drawStep();
    pagingButtonTest();
}

void TForm_PR1::BitBtnBackClick() {
    if (PrtPage <= 1) return;
    --PrtPage;
    drawStep();
    pagingButtonTest();
}

void TForm_PR1::BitBtnPrtClick() {
    QPrinter& pr = currentPrinter();
    // The dialog offers the document being printed: the queue shows the job by its title, and a
    // file is suggested by that title.
    pr.setDocName(jobTitle());
    // Every print starts from one copy, as the dialog shows it: the copies of an earlier job are
    // not carried over unseen.
    pr.setCopyCount(1);
    keepCurrentPrinter();
    if (!runPrintDialog || !runPrintDialog(pr)) return;
    // The next dialog opens where this job goes.
    const QString file = pr.outputFileName();
    lastDestination_.toFile = !file.isEmpty();
    if (!file.isEmpty()) lastDestination_.folder = QFileInfo(file).absolutePath();
    // Every page from the first; the preview goes on showing the page it showed.
    // A job to a queue is sent away from the window, which goes on drawing meanwhile; its toolbar
    // waits for the job.
    std::optional<WaitCursor> wait(std::in_place);
    Panel1->setEnabled(false);
    const PrintResult job = printPages(pr);
    Panel1->setEnabled(true);
    wait.reset();
    lastSheets_ = job.failed() ? -1 : job.sheets;
    if (job.failed())
        ui_.showMessage("印刷できませんでした｡\n" + job.failure.toStdString());
    else if (!job.notice.isEmpty())
        ui_.showMessage(job.notice.toStdString());
}

QString TForm_PR1::jobTitle() const {
    const auto d = disciplineOfPrtMode(p_.PrtMode);
    return titleOfJob(p_,
                      d && *d == Discipline::Electrical ? "電気設備 内訳書" : "機械設備 内訳書");
}

QString titleOfJob(const Project& project, const char* document) {
    const QString name = QString::fromStdString(project.outline.Et_Bkn).trimmed();
    const QString doc = QString::fromUtf8(document);
    return name.isEmpty() ? doc : name + QStringLiteral(" - ") + doc;
}

QImage TForm_PR1::renderPage(int zoom, const QSize& size, qreal pixelRatio, PageTips* tips) const {
    return BreakdownPageRenderer::renderImage(pages_.header(), pages_.page(PrtPage), zoom, size,
                                              pixelRatio, tips);
}

bool TForm_PR1::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Image1 && e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        for (const PageTip& t : tips_) {
            if (t.area.contains(help->pos())) {
                QToolTip::showText(help->globalPos(), t.text, Image1, t.area.toAlignedRect());
                return true;
            }
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

PrintResult TForm_PR1::printPages(QPrinter& pr) const {
    return BreakdownPageRenderer::print(pr, pages_);
}

void TForm_PR1::BitBtnPrtSetClick() {
    keepCurrentPrinter();
    if (runPrinterSetup) runPrinterSetup(currentPrinter());
}

// Credits the print library the preview is built on.
void TForm_PR1::BitBtnHelpClick() {
    ui_.showMessage(std::string("Qt(") + qVersion() + ") ｿﾌﾄｳｪｱを使用させていただいております。");
}

}  // namespace ravelo::gui
