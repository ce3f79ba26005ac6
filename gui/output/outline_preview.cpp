#include "gui/output/outline_preview.h"

#include <QPrinter>
#include <QPushButton>

#include "core/model/project.h"
#include "gui/controls/hints.h"
#include "gui/output/page_renderer.h"

namespace ravelo::gui {

TForm_PRGai::TForm_PRGai(Project& project, TDM1& dm, UserInterface& ui, QWidget* owner)
    : TForm_PR1(project, dm, ui, owner) {
    setObjectName(QStringLiteral("Form_PRGai"));
    setWindowTitle(QStringLiteral("設備概要　プレビュー"));
    setHint(BitBtn100P, QStringLiteral(" １００％ 等倍 プレビューです｡"));
}

bool TForm_PRGai::modeValid() const {
    return outlineOfPrtMode(p_.PrtMode).has_value();
}

void TForm_PRGai::FormShow() {
    PrtPage = 1;
    outline_ = makeOutlinePagination(p_, p_.PrtMode);
    BitBtn100P->setEnabled(false);
    BitBtn50P->setEnabled(true);
    layoutPage();
    drawStep();
    pagingButtonTest();
}

// The step buttons follow the page shown: Back from the second page on, Next while rows follow.
void TForm_PRGai::pagingButtonTest() {
    BitBtnBack->setEnabled(OutlinePagination::backEnabled(PrtPage));
    BitBtnNext->setEnabled(outline_.nextEnabled(PrtPage));
}

QImage TForm_PRGai::renderPage(int zoom, const QSize& size, qreal pixelRatio,
                               PageTips* tips) const {
    return OutlinePageRenderer::renderImage(outline_, outline_.page(PrtPage), zoom, size,
                                            pixelRatio, tips);
}

PrintResult TForm_PRGai::printPages(QPrinter& pr) const {
    return OutlinePageRenderer::print(pr, outline_);
}

QString TForm_PRGai::jobTitle() const {
    const auto outline = outlineOfPrtMode(p_.PrtMode);
    return titleOfJob(p_, outline ? outlineTitle(*outline) : "");
}

void TForm_PRGai::BitBtn100PClick() {
    zoomStep(100, 1.05);
    BitBtn100P->setEnabled(false);
    BitBtn50P->setEnabled(true);
    pagingButtonTest();
}

void TForm_PRGai::BitBtn50PClick() {
    zoomStep(60, 1.02);
    BitBtn50P->setEnabled(false);
    BitBtn100P->setEnabled(true);
    pagingButtonTest();
}

void TForm_PRGai::BitBtnNextClick() {
    if (!outline_.nextEnabled(PrtPage)) return;
    ++PrtPage;
    drawStep();
    pagingButtonTest();
}

void TForm_PRGai::BitBtnBackClick() {
    if (PrtPage <= 1) return;
    --PrtPage;
    drawStep();
    pagingButtonTest();
}

}  // namespace ravelo::gui
