#pragma once
// The catalogue picker: a small modal dialog listing the items of one catalogue (filtered by the
// requesting page to a code range) with the current item's picture and data. OK writes the chosen
// item's Name into the target of the pick context (PickMode) and into PickText, sets PickOK to 1
// and switches the catalogue's filter off; Cancel sets PickOK to 0 and leaves the filter on.
#include <QDialog>
#include <QElapsedTimer>
#include <optional>
#include <string>

#include "core/pickers/pick_ranges.h"
#include "core/tables/table.h"

class QLabel;
class QPushButton;

namespace ravelo {
class Project;
class TDM1;
class THVMutiDBGrid;
}  // namespace ravelo

namespace ravelo::gui {

class PickerDialog : public QDialog {
    Q_OBJECT
  public:
    ~PickerDialog() override;

    THVMutiDBGrid* HVMutiDBGrid1 = nullptr;
    QLabel* TitlePanel = nullptr;  // TextKi / TextDe
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QLabel* DBImage1 = nullptr;
    QLabel* DBTextSiyo = nullptr;
    QLabel* DBTextSiyo2 = nullptr;
    QLabel* DBTextBiko = nullptr;
    QLabel* DBTextKakaku = nullptr;

    Table& catalogue() const { return table_; }
    bool electrical() const { return electrical_; }

    // Positions the catalogue on the item named by the context (run when the dialog is shown).
    void FormShow();
    void BitBtnOKClick();
    void BitBtnCancelClick();

  protected:
    PickerDialog(Project& project, Table& catalogue, bool electrical, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    // The rest of a double click whose first press opened the dialog (on a cell of a page) lands
    // on the list under the pointer: it is not taken as a click on an item.
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void showCurrent();

    Project& project_;
    Table& table_;
    bool electrical_;
    Table::ListenerId listener_ = 0;
    QElapsedTimer shown_;       // since the dialog came up
    bool secondClick_ = false;  // the list's button is down from a press not taken
};

// A page's request for one item: sets PickMode / PickCol / PickRow, finds the offer of the
// context (mode, grid column or 0 for the mode's transfer edit, building use), filters the
// catalogue to it, captions the title panel, sets PickText to `current` and PickOK to 0 and shows
// the dialog of the mode's catalogue modally. Returns the chosen Name after OK; nothing after
// Cancel or when the context offers nothing (the dialog is then not shown). The catalogue must be
// open (OpenGazo / OpenEGazo).
std::optional<std::string> requestPick(Project& project, TDM1& dm, int mode, int col, int row,
                                       PickUse use, const std::string& current, QWidget* owner);

}  // namespace ravelo::gui
