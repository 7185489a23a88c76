/*
 * Builds GDK key and focus-change events by hand and passes them straight to GTK's event dispatch,
 * so the widgets react as they would to real keyboard input. Each key goes out as a press followed
 * by a release, and both events carry the display's default keyboard device.
 */
#include "key_press.h"

#include <wx/window.h>

#include <gtk/gtk.h>

void PressKey(wxWindow& frame, unsigned keyValue)
{
    GdkWindow* window = gtk_widget_get_window(frame.GetHandle());
    GdkDisplay* display = gdk_window_get_display(window);
    GdkKeymapKey* keys = nullptr;
    gint keyCount = 0;
    // Looks up the hardware keycodes that produce the key value. GDK allocates the list, and it is
    // freed only after both events are sent.
    gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyValue, &keys, &keyCount);
    GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        // The extra reference is needed because freeing the event releases one reference to its
        // window.
        event->key.window = GDK_WINDOW(g_object_ref(window));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyValue;
        // Uses the first matching keycode. A key value that has no keycode on this keymap is sent
        // with keycode 0.
        event->key.hardware_keycode = keyCount > 0 ? static_cast<guint16>(keys[0].keycode) : 0;
        gdk_event_set_device(event, keyboard);
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
    g_free(keys);
}

void PressTab(wxWindow& frame)
{
    PressKey(frame, GDK_KEY_Tab);
}

void SendWindowFocus(wxWindow& frame, bool in)
{
    GdkWindow* window = gtk_widget_get_window(frame.GetHandle());
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    // Takes a reference for the same reason as in PressKey: freeing the event drops it.
    event->focus_change.window = GDK_WINDOW(g_object_ref(window));
    event->focus_change.send_event = TRUE;
    event->focus_change.in = in;
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_window_get_display(window))));
    gtk_main_do_event(event);
    gdk_event_free(event);
}
