#pragma once
// The windows that live as long as the program, created in start-up order.

namespace korvat {

class TmainF;

// Creates the font map, replace and add-entry dialogs, in that order, hidden,
// owned by the main window, and hands them to it.
void CreateProgramDialogs(TmainF& main);

}  // namespace korvat
