// The pages whole projects print, their breakdowns and their outlines: the preview shows each page
// as the printer draws it, at every zoom.
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/breakdown/outline_output.h"
#include "core/breakdown/pagination.h"
#include "core/breakdown/retotal.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/output/breakdown_preview.h"
#include "gui/output/outline_preview.h"
#include "gui/output/page_renderer.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "support/paper_image.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/text_recorder.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::DrawnText;
using ravelo::testing::PaperImage;
using ravelo::testing::TextRecorder;

namespace {

// A name of 40 characters, the most the project's name takes.
const QString kLongName = QStringLiteral(
    "東京都千代田区丸の内二丁目地区第一種市街地再開発事業に伴う業務棟新築工事の計画案");

// One printed page: drawn in design pixels by the renderer of its kind, or previewed by it.
struct Page {
    QString what;
    std::function<void(QPainter&, PageTips*)> draw;
    std::function<QImage(int zoom, const QSize& size, qreal ratio, PageTips* tips)> preview;
};

// Every page of the breakdowns and the outlines.
std::vector<Page> pagesOf(const std::vector<PrintPagination>& breakdowns,
                          const std::vector<OutlinePagination>& outlines) {
    std::vector<Page> out;
    for (const PrintPagination& b : breakdowns) {
        auto pages = std::make_shared<PrintPagination>(b);
        for (int n = 1; n <= b.pageCount(); ++n)
            out.push_back(
                {QStringLiteral("%1, page %2").arg(QString::fromStdString(b.header().pe)).arg(n),
                 [pages, n](QPainter& p, PageTips* tips) {
                     BreakdownPageRenderer::drawPage(p, pages->header(), pages->page(n), tips);
                 },
                 [pages, n](int zoom, const QSize& size, qreal ratio, PageTips* tips) {
                     return BreakdownPageRenderer::renderImage(pages->header(), pages->page(n),
                                                               zoom, size, ratio, tips);
                 }});
    }
    for (const OutlinePagination& o : outlines) {
        auto pages = std::make_shared<OutlinePagination>(o);
        for (int n = 1; n <= o.pageCount(); ++n)
            out.push_back(
                {QStringLiteral("%1, page %2").arg(QString::fromStdString(o.title())).arg(n),
                 [pages, n](QPainter& p, PageTips* tips) {
                     OutlinePageRenderer::drawPage(p, *pages, pages->page(n), tips);
                 },
                 [pages, n](int zoom, const QSize& size, qreal ratio, PageTips* tips) {
                     return OutlinePageRenderer::renderImage(*pages, pages->page(n), zoom, size,
                                                             ratio, tips);
                 }});
    }
    return out;
}

// The page as the printer lays it out (on a device that is not a screen's pixels, as a PDF file
// is), drawn at `zoom` percent into a white image of `size` at `ratio` device pixels a pixel: what
// the preview is to show.
QImage printedAt(const std::function<void(QPainter&, PageTips*)>& draw, int zoom, const QSize& size,
                 qreal ratio) {
    QImage img(size * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::white);
    PaperImage paper(img);
    QPainter p(&paper);
    p.scale(zoom / 100.0, zoom / 100.0);
    draw(p, nullptr);
    p.end();
    return img;
}

// Where two images differ first, in design pixels of the page drawn at `zoom` (as "x, y"), or
// empty when they are the same.
QString firstDifference(const QImage& a, const QImage& b, int zoom) {
    if (a.size() != b.size()) return QStringLiteral("sizes differ");
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const qreal k = zoom / 100.0 * a.devicePixelRatio();
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (p[col] != q[col])
                return QStringLiteral("%1, %2").arg(qRound(col / k)).arg(qRound(row / k));
    }
    return {};
}

// The texts a page prints.
std::vector<DrawnText> printedTexts(const Page& page) {
    TextRecorder paper(QSize(794, 1123));
    {
        QPainter p(&paper);
        page.draw(p, nullptr);
    }
    return paper.texts();
}

}  // namespace

class TestPrintedPages : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void thePreviewShowsThePrintedPage_data();
    void thePreviewShowsThePrintedPage();
    void thePreviewWindowsShowThePrintedPage_data();
    void thePreviewWindowsShowThePrintedPage();

  private:
    // A project on the default data, named kLongName: the housing sample, or with `office` an
    // office of 30,000 m2 on 15 floors and a basement; its floor step left (the automatic setting
    // done).
    void makeProject(bool office);
    // Both breakdowns generated as step ⑥ generates them, each followed by its outlines, and shown
    // by their large items as their tabs show them.
    void generate();

    std::unique_ptr<QTemporaryDir> dir;
    RecordingUserInterface rec;
    std::unique_ptr<TDM1> dm;
    Project project;
};

void TestPrintedPages::init() {
    dir = std::make_unique<QTemporaryDir>();
    const std::filesystem::path root = ravelo::testing::withDefaultData(*dir);
    rec = RecordingUserInterface();
    dm = std::make_unique<TDM1>(rec);
    dm->bindAndOpen(root);
    project = Project();
    QPrinter& pr = TForm_PR1::currentPrinter();
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(QString());
}

void TestPrintedPages::cleanup() {
    dm.reset();
    dir.reset();
}

void TestPrintedPages::makeProject(bool office) {
    QVERIFY(office ? InitJimusho(project, *dm, rec) : InitJutaku(project, *dm, rec));
    project.outline.Et_Bkn = kLongName.toStdString();
    if (office) {
        const std::pair<OutlineField, const char*> typed[] = {{OutlineField::Et_HoMen, "30000"},
                                                              {OutlineField::Et_Ukai, "15"},
                                                              {OutlineField::Et_Gkai, "1"}};
        for (const auto& [field, text] : typed)
            QVERIFY(outlineFieldExit(project, field, text).valid);
        Tab1_BukenExit(project);
    }
    QVERIFY(
        !Tab2_MensekiExit(project, Tab2_MensekiShow(project), zaiMLookup(*dm), rec).chainFailed);
}

void TestPrintedPages::generate() {
    for (Discipline d : {Discipline::Mechanical, Discipline::Electrical}) {
        const GenerationSteps steps = generationSteps(d, project.outline.CmB_yoto);
        QVERIFY(steps.engine(project, *dm, rec));
        for (const auto& compose : steps.composers) QVERIFY(compose(project, *dm, rec));
        showLargeItems(project, *dm, d);
    }
}

void TestPrintedPages::thePreviewShowsThePrintedPage_data() {
    QTest::addColumn<bool>("office");
    QTest::newRow("the housing sample") << false;
    QTest::newRow("an office of 30,000 m2") << true;
}

// Every page of both breakdowns and of the three outlines, previewed at 60 %, 100 % and 200 %, is
// the page the printer prints, scaled: the same texts at the same places and sizes, every figure
// drawn whole (no "#", no text cut short where the paper holds it whole), the rules between the
// lines as on paper. The office's amounts are wider than the quantities beside them leave room
// for at the screen's size, and the outlines' lines end in counts and rates.
void TestPrintedPages::thePreviewShowsThePrintedPage() {
    QFETCH(bool, office);
    makeProject(office);
    generate();
    const std::vector<PrintPagination> breakdowns = {
        makePrintPagination(project, dm->DSetUchiPi, Discipline::Mechanical),
        makePrintPagination(project, dm->DSetUchiDen, Discipline::Electrical)};
    // The office has amounts of 11 characters or more beside a quantity.
    int wideAmounts = 0;
    for (const PrintPagination& b : breakdowns)
        for (int n = 1; n <= b.pageCount(); ++n)
            for (const PrintRow& r : b.page(n).rows)
                if (!r.cells[pcSu].empty() && r.cells[pcKin].size() >= 11) ++wideAmounts;
    if (office) QVERIFY(wideAmounts > 0);
    const std::vector<Page> pages =
        pagesOf(breakdowns, {makeOutlinePagination(project, 11), makeOutlinePagination(project, 12),
                             makeOutlinePagination(project, 13)});
    QVERIFY(pages.size() >= 5);
    for (const Page& page : pages) {
        for (const DrawnText& t : printedTexts(page))
            QVERIFY2(!t.text.contains(QChar(0x2026)) && !t.text.startsWith(QLatin1Char('#')),
                     qPrintable(page.what + ": " + t.text));
        for (int zoom : {60, 100, 200}) {
            const QSize size(794 * zoom / 100, 1123 * zoom / 100);
            const QImage shown = page.preview(zoom, size, 1.0, nullptr);
            const QString where = QStringLiteral("%1 at %2 %").arg(page.what).arg(zoom);
            const QString diff =
                firstDifference(shown, printedAt(page.draw, zoom, size, 1.0), zoom);
            ravelo::test::saveShot(
                QPixmap::fromImage(shown),
                QStringLiteral("printed_%1_%2_%3.png")
                    .arg(office ? QStringLiteral("office") : QStringLiteral("housing"))
                    .arg(&page - pages.data())
                    .arg(zoom));
            QVERIFY2(diff.isEmpty(), qPrintable(where + " differs from paper at " + diff));
        }
    }
}

void TestPrintedPages::thePreviewWindowsShowThePrintedPage_data() {
    QTest::addColumn<int>("prtMode");
    QTest::newRow("electrical breakdown") << 3;
    QTest::newRow("electrical outline") << 13;
}

// The preview windows of the office, zoomed by their buttons: the page image shows the printed
// page at 60 % and at 100 %.
void TestPrintedPages::thePreviewWindowsShowThePrintedPage() {
    QFETCH(int, prtMode);
    makeProject(true);
    generate();
    std::unique_ptr<TForm_PR1> f;
    if (prtMode >= 11)
        f = std::make_unique<TForm_PRGai>(project, *dm, rec);
    else
        f = std::make_unique<TForm_PR1>(project, *dm, rec);
    project.PrtMode = prtMode;
    f->setWindowState(Qt::WindowNoState);
    f->resize(900, 700);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    const Page page =
        prtMode >= 11
            ? pagesOf({}, {makeOutlinePagination(project, prtMode)}).front()
            : pagesOf({makePrintPagination(project, dm->DSetUchiDen, Discipline::Electrical)}, {})
                  .front();
    for (QPushButton* zoom : {f->BitBtn50P, f->BitBtn100P}) {
        QTest::mouseClick(zoom, Qt::LeftButton);
        const QImage shown = f->pageImage();
        const QString diff = firstDifference(
            shown,
            printedAt(page.draw, f->FZoom, f->Image1->size(), f->Image1->devicePixelRatioF()),
            f->FZoom);
        QVERIFY2(
            diff.isEmpty(),
            qPrintable(QStringLiteral("%1 %: differs from paper at %2").arg(f->FZoom).arg(diff)));
    }
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestPrintedPages t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_printed_pages.moc"
