/*
 * Takes pictures of a tab strip's top-level window through its own capture, moves the real pointer
 * onto a tab's text, and reads from a picture the background and text colours of one tab's text
 * box. The constructor parks the pointer on the shown page and the destructor puts it back.
 * Picture and PointAt poll pictures until the caller's test holds, and Look then reads one of
 * them.
 */
#include "tabs_on_screen.h"

#include "painted_picture.h"

#include <gtest/gtest.h>

#include "frame/ColourContrast.h"
#include "frame/TabCtrlBase.h"

#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

// A failure of the test when the pointer could not be moved: the simulator
// could not open its connection to the display.
void MovePointer(wxUIActionSimulator& pointer, const wxPoint& to)
{
    if (!pointer.MouseMove(to))
        ADD_FAILURE() << "the pointer could not be moved to (" << to.x << ", " << to.y << ")";
}

}  // namespace

bool DrawnIn(const TabLook& look, const wxColour& colour)
{
    // Each channel may differ by up to 8: 255 against 248 is near, 255 against 246 is not.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
    return look.text.IsOk() && colour.IsOk() && near(look.text.Red(), colour.Red())
           && near(look.text.Green(), colour.Green()) && near(look.text.Blue(), colour.Blue());
}

TabsOnScreen::TabsOnScreen(CTabCtrlBase& tabs)
    : tabs_(tabs),
      window_(*wxGetTopLevelParent(&tabs)),
      capture_(window_),
      pointerBefore_(wxGetMousePosition())
{
    window_.Refresh();
    wxUIActionSimulator pointer;
    // With no page shown, the pointer stays where it was.
    if (wxWindow* page = tabs.GetCurrentPage())
        MovePointer(pointer, page->GetScreenRect().GetPosition() + page->GetSize() / 2);
}

TabsOnScreen::~TabsOnScreen()
{
    wxUIActionSimulator pointer;
    MovePointer(pointer, pointerBefore_);
}

wxImage TabsOnScreen::Picture(const std::function<bool(const wxImage&)>& shows)
{
    bool shown = false;
    // `shown` keeps the last answer of `shows`, so a picture that never satisfied it still comes
    // back, with a failure.
    const wxImage picture =
        PaintedPicture(window_, capture_, [&](const wxImage& taken) { return shown = shows(taken); });
    if (!shown)
        ADD_FAILURE() << "the window of the tabs did not show what the test waits for";
    return picture;
}

wxImage TabsOnScreen::PointAt(int index, const std::function<bool(const wxImage&)>& shows)
{
    SCOPED_TRACE("the pointer on tab " + std::to_string(index));
    wxUIActionSimulator pointer;
    const auto moveOnto = [&] {
        window_.Raise();
        const wxRect text = tabs_.TabTextRect(index);
        MovePointer(pointer, tabs_.ClientToScreen(text.GetPosition() + text.GetSize() / 2));
    };
    moveOnto();
    int round = 0;
    return Picture([&](const wxImage& picture) {
        if (shows(picture))
            return true;
        // After every twentieth picture that fails, the window is raised and the pointer moved
        // onto the tab again.
        if (++round % 20 == 0)
            moveOnto();
        return false;
    });
}

TabLook TabsOnScreen::Look(const wxImage& picture, int index) const
{
    TabLook look;
    if (!picture.IsOk())
        return look;
    wxRect box = tabs_.TabTextRect(index);
    // The text box is in the strip's client coordinates; it is moved to screen and then to the
    // picture's own origin, and cut to the picture so every pixel read lies inside it.
    box.SetPosition(tabs_.ClientToScreen(box.GetPosition()) - PictureOrigin(window_));
    box.Intersect(wxRect(picture.GetSize()));
    std::map<unsigned long, int> counts;
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y) {
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
            ++counts[wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)).GetRGB()];
    }
    int most = 0;
    for (const auto& [rgb, count] : counts) {
        // Strictly greater: on a tie the colour with the lower RGB value, met first in the ordered
        // map, stays the background.
        if (count > most) {
            most = count;
            look.background.SetRGB(static_cast<wxUint32>(rgb));
        }
    }
    double strongest = 0.0;
    for (const auto& [rgb, count] : counts) {
        const wxColour pixel(static_cast<unsigned long>(rgb));
        // An empty box leaves the background unset, and so the text colour too.
        if (look.background.IsOk() && ContrastRatio(pixel, look.background) > strongest) {
            strongest = ContrastRatio(pixel, look.background);
            look.text = pixel;
        }
    }
    return look;
}
