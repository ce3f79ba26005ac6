#pragma once
// A tab control whose strip stays in place when tabs at its end are hidden. The platform's strip
// measures how far it may scroll up to its last tab, hidden or not: with the last tab hidden it
// pushed the tabs up to the chosen one to its right end. This strip ends in a tab of no width that
// is never hidden nor enabled, so that it shows its tabs from the first one as long as they fit
// and otherwise scrolls only as far as the chosen tab needs. Tabs added later go before it; count()
// includes it, and addTab returns the index of the added tab among the strip's own.
#include <QTabWidget>

namespace ravelo {

class TabStrip : public QTabWidget {
    Q_OBJECT
  public:
    explicit TabStrip(QWidget* parent = nullptr);

    // Adds a tab before the end tab and returns its index.
    int addTab(QWidget* page, const QString& label);

  protected:
    void tabInserted(int index) override;

  private:
    QWidget* end_ = nullptr;
    bool adding_ = false;
};

}  // namespace ravelo
