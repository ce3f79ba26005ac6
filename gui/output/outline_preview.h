#pragma once
// The outline print preview: the outline that PrtMode names (11 sanitary, 12 air conditioning,
// 13 electrical), taken from the project's outline grid of that discipline, on A4 pages of 59
// lines, one page at a time at 100 % or 60 %; printing prints every page.
//
// The caller copies the page's outline into the project, sets PrtMode, runs the window modally,
// sets PrtMode back to 0 and frees it. The window reads PrtMode and the rows when it is shown.
#include "core/breakdown/outline_output.h"
#include "gui/output/breakdown_preview.h"

namespace ravelo::gui {

class TForm_PRGai : public TForm_PR1 {
    Q_OBJECT
  public:
    TForm_PRGai(Project& project, TDM1& dm, UserInterface& ui, QWidget* owner = nullptr);

    const OutlinePagination& outlinePages() const { return outline_; }

    void BitBtn100PClick() override;
    void BitBtn50PClick() override;
    void BitBtnNextClick() override;
    void BitBtnBackClick() override;

  protected:
    void FormShow() override;
    void pagingButtonTest() override;
    bool modeValid() const override;
    QImage renderPage(int zoom, const QSize& size, qreal pixelRatio, PageTips* tips) const override;
    PrintResult printPages(QPrinter& pr) const override;
    QString jobTitle() const override;

  private:
    OutlinePagination outline_;
};

}  // namespace ravelo::gui
