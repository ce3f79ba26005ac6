#pragma once
// Step ④, the air-conditioning page, without any drawing: its copies of the air-conditioning grids
// (41 housing; 42, 43, 44 offices) and transfer controls, the tabs shown per building use, the
// change detection of the tabs, the unit counts after edits, picks and transfers, and the copy
// back into the project on release.
//
// Grid 44 (office air conditioning) is written through to the project at once after every pick,
// transfer and relevant edit, and the office trunk feeders are generated again, because they
// depend on it. Grids 41 to 43 and the transfer texts reach the project on release.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/autoset/typing_limits.h"
#include "core/model/grid_data.h"
#include "core/model/mech_captions.h"
#include "core/pages/page_frame.h"

namespace ravelo {

class Project;

struct KuchoTabText {
    const char* caption;  // tab caption
    const char* title;    // text of StaticText3 while the tab is shown
    const char* heading;  // heading above the tab's grid (empty for tabs without one)
};
const KuchoTabText& kuchoTabText(int tab);

// Items of the outdoor-unit place lists (grid 44 column 16 and CombA4), by OkibaIdx.
const std::vector<std::string>& okibaItems();

// The tabs shown for a building use: housing the work items and the dwelling tab, offices the work
// items and the three office tabs; any other use keeps `current`. The last tab is never shown.
std::array<bool, kKuchoTabCount> kuchoTabsVisible(int use,
                                                  std::array<bool, kKuchoTabCount> current);

// The values of the air-conditioning page that its controls and grids show: what an edit given
// back puts back whole.
struct KuchoPageValues {
    GridData MutiMOGrid41, MutiMOGrid42, MutiMOGrid43, MutiMOGrid44;
    bool Ck01_AC = true;
    bool Ck02_Kanki = true;
    std::string EditF1, EditF2, EditFB1, EditFB2, EditA1, EditA2;
    int CombA4 = 1;
    int activeTab = AC_Sheet1;  // the tab shown (first the one of KuchoPageIdx)

    bool operator==(const KuchoPageValues&) const = default;
};

class KuchoPage : public pages::PageValuesFrame<KuchoPageValues> {
  public:
    // The page's creation: the four grids and the transfer controls copied in from the project, the
    // tab to show from KuchoPageIdx.
    explicit KuchoPage(Project& project);

    int use() const;

    GridData* grid(int number);  // 41 .. 44; nullptr otherwise
    const GridData* grid(int number) const;
    // The project's grid the page's grid `number` (41 .. 44) shows; nullptr otherwise.
    static ProjectGrid projectGrid(int number);

    // ---- tabs -----------------------------------------------------------------------------
    // The tab shown becomes the active one. A tab with a grid takes the state of its cells when
    // shown; leaving it compares them again and
    // marks both breakdowns out of date when they differ. Leaving the air-conditioner tab also
    // compares each row's outdoor-unit place with the project's grid 44 and marks a row that
    // differs. Returns true when the page marked a change.
    void tabShown(int tab);
    bool tabLeft(int tab);

    // ---- picks ----------------------------------------------------------------------------
    // Whether a press on a cell of grid `number` opens the picker: grid 41 on its equipment
    // columns, grids 42 and 44 on a model column of a group with rooms, grid 43 on its fan columns.
    bool pickOffered(int number, int col, int row) const;
    // After the picker of a grid cell closed: `picked` (OK) is written into the cell; then the
    // grid's own follow-up runs whatever the answer (the group's count; for grid 44 the
    // write-through and the trunk feeders).
    void afterGridPick(int number, int col, int row, const std::optional<std::string>& picked);
    // The transfer edit of a pick mode (421, 422, 431, 432, 441, 442); nullptr for another mode.
    std::string* transferEdit(int mode);

    // ---- edits ----------------------------------------------------------------------------
    // The edit of a cell of grid `number` was finished (its new text is already in the grid).
    void gridSetEditText(int number, int col, int row);
    // The largest value typing takes in the cell (col, row) of grid `number` as the page holds it
    // (gridCellMax in core/model/value_limits.h; -1: a column without a limit).
    std::int64_t cellMax(int number, int col, int row) const;

    // ---- transfer buttons -----------------------------------------------------------------
    void BtnF1Click();
    void BtnF2Click();
    void BtnFB1Click();
    void SpeedButton5Click();
    void BtnA1Click();
    void BtnA2Click();
    void BtnA4Click();

    // ---- release --------------------------------------------------------------------------
    // The grids and controls back into the project and the shown tab into KuchoPageIdx (the frame's
    // commit checks the shown tab first).
    void copyBack() override;

  protected:
    void leaveShownTab() override { tabLeft(activeTab); }
    void resumeShownTab() override { tabShown(activeTab); }
    std::vector<GridLink> gridLinks() override;
    // The dwelling and room-ventilation grids' edits change the page alone.
    bool editWritesProject(const GridData& grid) const override {
        return &grid != &MutiMOGrid41 && &grid != &MutiMOGrid42;
    }

  private:
    void copyGrid44Through();
    // Units per room of a model in the group whose model column is given, on a floor row.
    using PerRoom = int (KuchoPage::*)(const std::string& model, int modelCol, int row) const;
    // The model into every row of `g` with rooms in the group, and the group's count.
    void groupTransfer(GridData& g, const std::string& model, int roomsCol, PerRoom perRoom);
    // After an edit of a group's airflow or load column: the group's count, where it has rooms.
    void recountGroup(GridData& g, int loadCol, int row, PerRoom perRoom);
    void fanTransfer(const std::string& model, int roomsCol);
    void acTransfer(const std::string& model, int roomsCol);
    int fansPerRoom(const std::string& model, int modelCol, int row) const;
    int setsPerRoom(const std::string& model, int modelCol, int row) const;
};

}  // namespace ravelo
