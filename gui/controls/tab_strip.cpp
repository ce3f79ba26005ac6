#include "gui/controls/tab_strip.h"

#include <QTabBar>

namespace ravelo {

namespace {

const char* const kEndTab = "ravelo_end_tab";

// The strip of a TabStrip: its end tab takes no room.
class EndTabBar : public QTabBar {
  public:
    using QTabBar::QTabBar;

  protected:
    QSize tabSizeHint(int index) const override {
        return isEnd(index) ? QSize(0, 0) : QTabBar::tabSizeHint(index);
    }
    QSize minimumTabSizeHint(int index) const override {
        return isEnd(index) ? QSize(0, 0) : QTabBar::minimumTabSizeHint(index);
    }

  private:
    bool isEnd(int index) const { return tabData(index).toString() == QLatin1String(kEndTab); }
};

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new EndTabBar(this));
}

int TabStrip::addTab(QWidget* page, const QString& label) {
    return end_ ? insertTab(indexOf(end_), page, label) : QTabWidget::addTab(page, label);
}

void TabStrip::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    if (adding_) return;
    if (!end_) {
        // The first tab is in: the end tab goes after it (the first tab stays the current one).
        adding_ = true;
        end_ = new QWidget;
        const int e = QTabWidget::addTab(end_, QString());
        tabBar()->setTabData(e, QString::fromLatin1(kEndTab));
        setTabEnabled(e, false);
        adding_ = false;
        return;
    }
    const int e = indexOf(end_);
    if (e != count() - 1) tabBar()->moveTab(e, count() - 1);
}

}  // namespace ravelo
