#pragma once
// The per-use layout of the floor, water-use and water-heater grids, the price grids filled from
// the material masters, and the project reset that runs them.
#include "core/model/project.h"

namespace ravelo {

class TDM1;
class UserInterface;

// Colours the layout gives to columns (0xRRGGBB): the stripe colour and the system colours
// window, button face and 3D light.
constexpr std::uint32_t kStripeColor = 0xDAFFCA;
constexpr std::uint32_t kWindowColor = 0xFFFFFF;
constexpr std::uint32_t kBtnFaceColor = 0xF0F0F0;
constexpr std::uint32_t k3DLightColor = 0xE3E3E3;

// Housing layout of MutiMOGrid1, MutiMOGrid34, MutiMOGrid36 and the price grids, then SetZaiGrids.
// The number of floors is the integer value of Et_Ukai plus that of Et_Gkai.
void SetGridJutaku(Project& p, TDM1& dm, UserInterface& ui);
// Office layout of MutiMOGrid2, MutiMOGrid34, MutiMOGrid36 and the price grids, then SetZaiGrids.
void SetGridJimusho(Project& p, TDM1& dm, UserInterface& ui);

// Refills MutiMOGrid81 and MutiMOGrid82 with fixed stretches of the material masters (by record
// position). A record that cannot be read leaves its row as it was and is reported in one list
// at the end; the copy goes on. Table errors (a master that cannot be opened) propagate after the
// master is closed again.
void SetZaiGrids(Project& p, TDM1& dm, UserInterface& ui);

// A character typed into a floor grid (MutiMOGrid1, MutiMOGrid2): Backspace and the digits are
// accepted, "." only while the current cell holds none; everything else (the minus sign too) is
// refused. Enter is handled before this (it moves to the next cell).
bool floorGridAcceptsKey(const std::string& cellText, char32_t ch);

// The project reset (the main window's creation and the first step of every project
// initialisation): globals and records to their reset values, the sewer basin prices from the
// mechanical master (a price that cannot be read keeps its value and is reported in a failure list
// "材料ﾌｧｲﾙ"), then the layout of the current building use with the price grids refilled.
// The tables must be bound and open (TDM1::bindAndOpen) before.
void FormCreate(Project& p, TDM1& dm, UserInterface& ui);

}  // namespace ravelo
