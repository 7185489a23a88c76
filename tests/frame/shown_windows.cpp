/*
 * Walks the shown child windows of a window depth-first and measures windows on screen. A window's
 * rectangle is found from its parent's client origin, and the part that shows is that rectangle
 * clipped by each holder's client area up to the frame.
 */
#include "shown_windows.h"

#include <wx/window.h>

#include <gtk/gtk.h>

void ForEachShown(wxWindow& window, const std::function<void(wxWindow&)>& visit)
{
    for (wxWindow* child : window.GetChildren()) {
        // A hidden or top-level child is skipped together with every window under it.
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        visit(*child);
        ForEachShown(*child, visit);
    }
}

wxRect ScreenRect(const wxWindow& window)
{
    const wxWindow* parent = window.GetParent();
    if (window.IsTopLevel() || !parent)
        return window.GetScreenRect();
    // The position is relative to the parent's client area, so it is mapped to screen from there
    // rather than taken from the toolkit's screen rectangle.
    return {parent->ClientToScreen(window.GetPosition()), window.GetSize()};
}

wxRect ShownPart(const wxWindow& window)
{
    wxRect shown = ScreenRect(window);
    for (const wxWindow* holder = window.GetParent(); holder; holder = holder->GetParent()) {
        // Each holder's client area cuts the rectangle; a top-level holder is the last, so nothing
        // beyond the frame clips.
        shown.Intersect(wxRect(holder->ClientToScreen(wxPoint(0, 0)), holder->GetClientSize()));
        if (holder->IsTopLevel())
            break;
    }
    return shown;
}

bool LaidOut(wxWindow& window)
{
    bool laidOut = true;
    ForEachShown(window, [&laidOut](wxWindow& control) {
        // The toolkit gives a window of no width one pixel.
        const int width = control.GetSize().x;
        laidOut = laidOut && (width == 0 || gtk_widget_get_allocated_width(control.GetHandle()) == width);
    });
    return laidOut;
}
