#pragma once
// The theme may draw a scrolled window's bars as thin indicators laid over
// its content that show only while the pointer moves over it: nothing then
// tells a user that the content goes on below. Here the bars stand beside
// the content and show whenever it scrolls.

class wxWindow;

void KeepScrollBarsInView(wxWindow& scrolled);
