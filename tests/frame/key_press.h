#pragma once
// A key pressed and released in a window as GTK gets it from the keyboard,
// and the window's keyboard focus as X reports it, handed to GTK inside the
// program: the focused widget and the window's own key handling (Tab moving
// the focus, say) run at once.

class wxWindow;

// The key (a GDK key value) pressed and released in the top-level window.
void PressKey(wxWindow& frame, unsigned keyValue);
// Tab pressed and released in the top-level window.
void PressTab(wxWindow& frame);
// The top-level window gains or loses the keyboard focus, as X reports it.
void SendWindowFocus(wxWindow& frame, bool in);
