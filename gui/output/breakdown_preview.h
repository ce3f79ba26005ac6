#pragma once
// The breakdown print preview: a modal window that shows the mechanical or the electrical
// breakdown (as the breakdown page filters it) one A4 page of 30 rows at a time, at 100 % or 60 %,
// pages through it, sets up the printer and prints every page through the page renderer.
//
// The caller constructs it, sets the project's PrtMode (1 mechanical, 3 electrical), runs it
// modally, sets PrtMode back to 0 and frees it. The window reads PrtMode when it is shown.
#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "core/breakdown/pagination.h"
#include "gui/output/print_job.h"

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QStatusBar;

namespace ravelo {
class Project;
class TDM1;
class UserInterface;
}  // namespace ravelo

namespace ravelo::gui {

struct PrintResult;
struct PageTip;
using PageTips = std::vector<PageTip>;

class TForm_PR1 : public QDialog {
    Q_OBJECT
  public:
    TForm_PR1(Project& project, TDM1& dm, UserInterface& ui, QWidget* owner = nullptr);
    ~TForm_PR1() override;

    // The program's current printer (A4 portrait), shared by every preview of the run. It is made
    // without the print service, asks it nothing, and is given the service's default queue once
    // the service has listed its queues, asked away from the window.
    static QPrinter& currentPrinter();
    // Where the last job of the run went, from a confirmed print dialog: the next print dialog
    // opens there.
    static const PrintDestination& lastDestination() { return lastDestination_; }

    // Preview state.
    int FZoom = 0;        // 60..100 once created
    int PrtPage = 1;      // the page shown, from 1
    double PrtRatio = 1;  // 96 / the printer's dots per inch
    double PrtScale = 1;  // FZoom x PrtRatio / 100
    int PrtOfsX = 0;      // the printer's printing offset in printer pixels
    int PrtOfsY = 0;

    // Toolbar, page image and status bar.
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn100P = nullptr;
    QPushButton* BitBtn50P = nullptr;
    QPushButton* BitBtnBack = nullptr;
    QPushButton* BitBtnNext = nullptr;
    QPushButton* BitBtnPrt = nullptr;
    QPushButton* BitBtnPrtSet = nullptr;
    QPushButton* BitBtnClose = nullptr;
    QPushButton* BitBtnHelp = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // Actions.
    void SetZoom(int value);
    void LayoutPreview();
    virtual void BitBtn100PClick() { zoomStep(100, 1.05); }
    virtual void BitBtn50PClick() { zoomStep(60, 1.02); }
    virtual void BitBtnNextClick();
    virtual void BitBtnBackClick();
    void BitBtnPrtClick();
    void BitBtnPrtSetClick();
    void BitBtnHelpClick();

    // What the window shows and prints.
    const PrintPagination& pagination() const { return pages_; }
    QImage pageImage() const { return image_; }
    // Sheets of the last print job (-1 when the job failed and the user was told).
    int lastPrintedSheets() const { return lastSheets_; }

    // The print dialog (true prints; PrintDialog unless replaced, said to list no printer first
    // while the print service cannot be reached or does not answer) and the printer set-up
    // dialog (PrinterSetupDialog unless replaced); tests replace them. Every print starts from one
    // copy.
    std::function<bool(QPrinter&)> runPrintDialog;
    std::function<void(QPrinter&)> runPrinterSetup;

  protected:
    void showEvent(QShowEvent* e) override;

    // What differs between the previews of the breakdowns and of the outlines.
    virtual void FormShow();
    virtual void pagingButtonTest();
    virtual bool modeValid() const;
    // The page PrtPage drawn at `zoom` into an image of `size` at `pixelRatio` device pixels per
    // pixel; what it draws in part goes to `tips`.
    virtual QImage renderPage(int zoom, const QSize& size, qreal pixelRatio, PageTips* tips) const;
    // The page image shows, as the tip of a text drawn in part, the whole text.
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Every page printed on `pr`: the sheets and why the job failed.
    virtual PrintResult printPages(QPrinter& pr) const;
    // The title that every print job carries: the project's name and the document.
    virtual QString jobTitle() const;

    // The current printer as it is now, whatever the print service answers later: a dialog is
    // about to have it.
    static void keepCurrentPrinter();

    // The printer's page geometry at the current zoom, the image sized with the factor 1.05.
    void layoutPage();
    void zoomStep(int zoom, double heightFactor);
    void setImageBounds(double scale, double heightFactor);
    void drawStep();

    Project& p_;
    TDM1& dm_;
    UserInterface& ui_;
    PrintPagination pages_;
    QImage image_;
    PageTips tips_;
    QWidget* canvas_ = nullptr;
    int lastSheets_ = 0;
    bool shown_ = false;

    // Test seam: PreviewTestAccess (tests/gui/support/test_access.h) puts a test's own printer
    // queue in the place of the current printer; nullptr goes back to the program's.
    friend struct PreviewTestAccess;
    inline static QPrinter* substitutePrinter_ = nullptr;
    inline static PrintDestination lastDestination_;
};

// "<project name> - <document>", or the document alone for a project without a name.
QString titleOfJob(const Project& project, const char* document);

}  // namespace ravelo::gui
