#pragma once
// Step ②: the floor table of the building use, the penthouse area and the area total.
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/autoset/autoset.h"
#include "core/model/floor_values.h"

namespace ravelo {
class Project;
class TSaNumEdit;
class TMutiMOStringGrid;
}  // namespace ravelo

namespace ravelo::gui {

class FloorPage : public QWidget {
    Q_OBJECT
  public:
    FloorPage(Project& project, QWidget* parent = nullptr);

    // Shows the grid of the building use and the values of the project.
    void loadFromModel();
    // Step ②'s show and exit steps.
    void pageShown();
    // Leaving step ②: the cell being typed is stored, then, with `exitWork`, the step's exit
    // (the automatic setting where the floors changed) runs.
    void pageLeft(bool exitWork = true);

    std::function<void(const QString&)> setStatus;
    std::function<void()> refreshBanner;
    std::function<void()> henkoAri;
    // Leaving the step: the automatic setting when it is due, with what the step's showing held;
    // returns whether the floor sums changed (the breakdowns are then out of date).
    std::function<bool(const FloorStepVisit& visit)> leaveStep;

    TMutiMOStringGrid* MutiMOGrid1 = nullptr;
    TMutiMOStringGrid* MutiMOGrid2 = nullptr;
    TSaNumEdit* SaNumPH = nullptr;
    TSaNumEdit* G_Homen = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void wireGrid(TMutiMOStringGrid* g);
    TMutiMOStringGrid* currentGrid() const;
    int useOf(const TMutiMOStringGrid* g) const;
    // The project's floor table of `use` and its penthouse area.
    const GridData& floorGrid(int use) const;
    std::int64_t penthouse() const;
    // The penthouse field takes what keeps the table within the largest building.
    void limitPenthouse();
    // A refused key or text: the reason in the refusal tip under the current cell, until the cell
    // or the grid is left or the tip's time is up.
    // Says at the current cell why it refuses `text` (a key, or the value it makes).
    void showRefusal(FloorRefusal why, const std::string& text = {});
    QString refusalText(FloorRefusal why, const std::string& text) const;
    void hideRefusalTip();
    bool refusalTipUp() const;

    Project& p_;
    FloorStepVisit visit_;
    bool loading_ = false;
    QPointer<QWidget> tipAt_;   // the control the refusal tip was shown for
    QElapsedTimer refusalTip_;  // since the tip of a refused key was shown
};

// "%5.0n" of a cell: thousands separators and no decimals, at least five characters; a text that
// is not a number stays as it is and an empty text stays empty.
QString formatThousands(const QString& text);

}  // namespace ravelo::gui
