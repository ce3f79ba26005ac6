#pragma once
// What the breakdowns read of the materials page, as the page was shown: the project's price grid
// and the material master and picture catalogue of each discipline (the mechanical breakdown reads
// MutiMOGrid81, ZairyoML and the mechanical catalogue; the electrical one MutiMOGrid82, ZairyoEL
// and the electrical catalogue), with the breakdowns' flags then. A change that reaches what a
// breakdown reads makes it due at once, as an edit of a step does; the page back as it was shown
// gives the flags back. A catalogue item's picture reaches no breakdown.
#include <array>
#include <vector>

#include "core/model/grid_data.h"
#include "core/tables/table.h"

namespace ravelo {

class Project;
class TDM1;

class MaterialsShown {
  public:
    // The page shown: what each breakdown reads, from the project and the open tables of `dm`
    // (a table that is not open counts as holding nothing), and the breakdowns' flags.
    void take(const Project& p, TDM1& dm);
    // A value taken on the page (a price-grid cell, a master's or catalogue's record, also one
    // being edited, as storing it would leave the table): each breakdown whose values differ from
    // those the page was shown with is due, the other as it was then. Returns which differ
    // (mechanical, electrical); none when no showing was taken.
    std::array<bool, 2> follow(Project& p, TDM1& dm) const;
    // The page left: what follow says, and the showing is forgotten.
    std::array<bool, 2> left(Project& p, TDM1& dm);
    bool taken() const { return taken_; }

  private:
    struct Read {
        GridData prices;
        std::vector<std::vector<Value>> master;
        std::vector<std::vector<Value>> catalogue;
        bool operator==(const Read&) const = default;
    };
    static Read readOf(const Project& p, TDM1& dm, int discipline);

    std::array<Read, 2> shown_{};
    std::array<int, 2> flags_{};
    bool taken_ = false;
};

}  // namespace ravelo
