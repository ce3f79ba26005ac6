#pragma once
// The materials page: the project's two price grids, the two material masters and the two
// equipment picture catalogues, each on its own tab, and the picture import of a catalogue item.
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QPushButton;

#include "core/model/materials_shown.h"
#include "core/tables/table.h"

namespace ravelo {
class Project;
class TDM1;
class UserInterface;
class TMutiMOStringGrid;
class THVMutiDBGrid;
struct TDBGridColumn;
}  // namespace ravelo

namespace ravelo::gui {

// The record navigator of a data grid: the buttons it was given, acting on one table.
class TDBNavigator : public QWidget {
    Q_OBJECT
  public:
    enum Button { nbFirst, nbPrior, nbNext, nbLast, nbPost, nbCancel };
    TDBNavigator(Table& table, std::initializer_list<Button> buttons, QWidget* parent = nullptr);
    ~TDBNavigator() override;
    QToolButton* button(Button b) const { return buttons_[b]; }
    void updateButtons();
    // Follows the table's events or not (see MaterialsPage::pageLeft).
    void setListening(bool on);
    // Runs before Post and Cancel act (the detail edits store their text).
    std::function<void(Button)> beforeAction;
    std::function<void(const QString&)> showError;

  private:
    void click(Button b);
    Table& table_;
    int listener_ = 0;
    std::array<QToolButton*, 6> buttons_{};
};

class MaterialsPage : public QWidget {
    Q_OBJECT
  public:
    MaterialsPage(Project& project, TDM1& dm, UserInterface& ui, QWidget* parent = nullptr);
    ~MaterialsPage() override;

    // The page is shown: tab 0, all four tables open (catalogues with their change log), filters
    // off. A failure closes all four again without a message.
    void pageShown();
    // Focus enters the page: tab 0.
    void pageEntered();
    // The page is left: all four tables closed, each written to its file when it changed. Until it
    // is shown again the page no longer follows the tables (the runs open and close them often).
    void pageLeft();

    // Picture import into the mechanical (BitBtn2) or electrical (BitBtn1) catalogue.
    void BitBtn2Click() { importPicture(false); }
    void BitBtn1Click() { importPicture(true); }

    // The picture file dialog: returns the chosen file, empty when cancelled. Replaceable (tests).
    std::function<QString()> choosePicture;
    // Shows the change indicator of the status bar ("変更あり"): a change on the page made a
    // breakdown due.
    std::function<void(const QString&)> setStatus;

    bool tabHighlighted(int index) const {
        return highlighted_.at(static_cast<std::size_t>(index));
    }

    QTabWidget* PageControl9 = nullptr;
    TMutiMOStringGrid* MutiMOGrid81 = nullptr;
    TMutiMOStringGrid* MutiMOGrid82 = nullptr;
    THVMutiDBGrid* HVMutiDBGridZaiM = nullptr;
    THVMutiDBGrid* HVMutiDBGrid43 = nullptr;
    THVMutiDBGrid* HVMutiDBGrid2 = nullptr;
    THVMutiDBGrid* HVMutiDBGrid1 = nullptr;
    TDBNavigator* DBNavigator3 = nullptr;
    TDBNavigator* DBNavigator4 = nullptr;
    TDBNavigator* DBNavigator2 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* DBImage2 = nullptr;
    QLabel* DBImage1 = nullptr;

  private:
    struct Detail {
        Table* table = nullptr;
        std::array<QLineEdit*, 7> edits{};  // Code Name Siyo Siyo2 Kakaku bu Biko
        QLabel* image = nullptr;
        int listener = 0;
        bool loading = false;
        int gazoField = -1;  // the picture's field in `table`
        int codeField = -1;  // the catalogue code's
        // Each row's picture decoded once, by catalogue code: no larger than twice the detail view
        // (its aspect kept), with the value it came from, so that it stands while the row holds
        // that picture; and as the grid draws it, `cellSize` device pixels.
        struct Kept {
            Value blob;
            QImage picture;
            QImage cell;
        };
        QSize cellSize;
        std::unordered_map<std::int32_t, Kept> kept;
    };
    // A data grid on a master or catalogue table, laid on `tab`: Enter moves one row down, and
    // the table's errors are shown by the page.
    THVMutiDBGrid* tableGrid(QWidget* tab, const QString& name, std::vector<TDBGridColumn> columns,
                             Table& t, const QString& hint);
    QWidget* masterTab(THVMutiDBGrid*& grid, TDBNavigator*& nav, Table& t, bool electrical);
    QWidget* catalogueTab(THVMutiDBGrid*& grid, TDBNavigator*& nav, QPushButton*& btn,
                          QLabel*& image, Table& t, bool electrical);
    void loadDetail(Detail& d);
    // The text the detail field `i` shows of the current record of `t`, as stored.
    static QString storedDetailText(Table& t, int i);
    void tableEvent(Detail& d, TableEvent e);
    // The picture of a catalogue row (null: none), decoded only when the row's picture is not the
    // one kept for it: then under the wait cursor when it is large. `decoded` is the row's picture
    // when the caller has it decoded already.
    static QImage keptPicture(Detail& d, const std::vector<Value>& row, const QImage& decoded = {});
    // The picture of a catalogue row (null: none), at most 190 x 190 as the detail panel shows it.
    static QImage picture(Detail& d, const std::vector<Value>& row);
    // The picture of a catalogue row as the grid draws it, `size` device pixels.
    static QImage cellPicture(Detail& d, const std::vector<Value>& row, const QSize& size);
    void storeDetail(Detail& d, int editIndex);
    void storeAllDetails(Detail& d);
    void importPicture(bool electrical);
    void tabShown(int index);
    void closeAll(bool report);
    void showError(const QString& message);
    void setListening(bool on);
    // What a value taken on the page does to the breakdowns (MaterialsShown::follow), said in the
    // status bar when one is due.
    void followShown();
    void sayDue(const std::array<bool, 2>& due);

    Project& p_;
    TDM1& dm_;
    UserInterface& ui_;
    std::array<Detail, 2> details_{};  // 0 mechanical, 1 electrical
    std::array<bool, 6> highlighted_{};
    int activeTab_ = -1;
    bool focusInside_ = false;             // the window's focus was last on a control of the page
    MaterialsShown shown_;                 // what the breakdowns read as the page was shown
    std::array<int, 4> shownListeners_{};  // on the masters and catalogues while it is shown
};

}  // namespace ravelo::gui
