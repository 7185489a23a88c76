/*
 * Turns off GTK overlay scrolling when the window's native handle is a scrolled window, and
 * changes nothing for any other widget.
 */
#include "frame/ScrollBarsInView.h"

#include <wx/window.h>

#include <gtk/gtk.h>

void KeepScrollBarsInView(wxWindow& scrolled)
{
    GtkWidget* widget = scrolled.GetHandle();
    if (GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}
