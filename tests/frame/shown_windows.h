#pragma once
// Walking the windows a window shows, and the part of one that shows.

#include <wx/gdicmn.h>

#include <functional>

class wxWindow;

// Calls `visit` for every shown window under the window, at any depth.
void ForEachShown(wxWindow& window, const std::function<void(wxWindow&)>& visit);

// The window's rectangle on screen. (The toolkit's own answer for a box
// gives the place of the box's inside with the size of the whole box.)
wxRect ScreenRect(const wxWindow& window);

// The part of the window that shows: its rectangle on screen cut by the
// client area of every window it lies in, up to the frame's.
wxRect ShownPart(const wxWindow& window);

// Whether the toolkit has laid out every shown window under the window at
// the width the program gave it.
bool LaidOut(wxWindow& window);
