#pragma once
// The game's screens: menu, in-game panel, win, loss, resume offer, level number, test panel.
namespace Framework::UI {

void RegisterScreenComponents();

}  // namespace Framework::UI
