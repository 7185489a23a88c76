#pragma once
// A key pressed and released in a window as GTK gets it from the keyboard,
// handed to GTK inside the program: the focused widget and the window's own
// key handling (Tab moving the focus, say) run at once.

class wxWindow;

// Tab pressed and released in the top-level window.
void PressTab(wxWindow& frame);
