// The frame's toolbar customisation: bars shown or hidden, buttons left off
// their bars, and the way back to the default layout; and the rows of docked
// bars fitted to the window.

#include "frame/MainFrame.h"
#include "frame/ToolbarOverflow.h"
#include "frame/ToolbarTable.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

// The frame's toolbar customisation: the dialog is seeded from the bars' shown state and the
// hidden buttons, and ApplyToolbarChoice puts a choice back. It can reload the default perspective
// first, then refills every bar without its hidden buttons, shows or hides panes, and saves the
// layout. After a default restore, MoveSqueezedBarsToNewRows moves bars their row cuts short into
// new rows, one bar per pass, updating the manager after each move. The right-click and overflow
// menus end with the same Customize item.
void CMainFrame::OnCustomizeToolbar()
{
    CToolbarCustomizeDlg dialog(this, CurrentToolbarChoice());
    if (dialog.ShowModal() == wxID_OK)
        ApplyToolbarChoice(dialog.Choice());
}

namespace {

void AppendCustomizeItem(wxMenu& menu)
{
    menu.Append(WxCommandId(CMD_CUSTOMIZE_TOOLBAR), "Customize Toolbar...", "Custimize the toolbars");
}

}  // namespace

std::unique_ptr<wxMenu> CMainFrame::MakeToolbarContextMenu()
{
    auto menu = std::make_unique<wxMenu>();
    AppendCustomizeItem(*menu);
    return menu;
}

std::unique_ptr<wxMenu> CMainFrame::MakeToolbarOverflowMenu(const wxAuiToolBar& toolbar)
{
    // The separator is added only when some buttons are off screen, so a bar showing all its
    // buttons offers just the customisation item.
    std::unique_ptr<wxMenu> menu = MenuOfHiddenButtons(toolbar);
    if (menu->GetMenuItemCount() > 0)
        menu->AppendSeparator();
    AppendCustomizeItem(*menu);
    return menu;
}

ToolbarChoice CMainFrame::CurrentToolbarChoice()
{
    ToolbarChoice choice;
    // Only bars held in toolbars_ get an entry, keyed by bar id.
    for (const auto& [barId, toolbar] : toolbars_)
        choice.barShown[barId] = bars_.GetPane(toolbar).IsShown();
    choice.hiddenButtons = hiddenButtons_;
    return choice;
}

void CMainFrame::ApplyToolbarChoice(const ToolbarChoice& choice)
{
    // The default perspective goes in first, so the shown flags and hidden buttons below override
    // it instead of being undone by it; false defers the update to the one below.
    if (choice.restoreDefaultLayout)
        bars_.LoadPerspective(defaultBarLayout_, false);
    ApplyHiddenButtons(choice.hiddenButtons);
    for (const auto& [barId, shown] : choice.barShown) {
        if (const auto toolbar = toolbars_.find(barId); toolbar != toolbars_.end())
            bars_.GetPane(toolbar->second).Show(shown);
    }
    bars_.Update();
    // Squeezing is measured on real window sizes, which exist only after the Update above.
    if (choice.restoreDefaultLayout)
        MoveSqueezedBarsToNewRows();
    Layout();
    Refresh(true);
    SaveBarLayout();
}

void CMainFrame::ApplyHiddenButtons(const std::set<int>& hidden)
{
    hiddenButtons_ = hidden;
    for (const ToolbarDefinition& bar : DefaultToolbars()) {
        // Refilling changes a bar's length; without the new BestSize the pane would keep the old
        // size.
        wxAuiToolBar& toolbar = *toolbars_.at(bar.barId);
        FillToolbar(toolbar, bar);
        bars_.GetPane(&toolbar).BestSize(toolbar.GetBestSize());
    }
}

namespace {

bool IsVertical(const wxAuiPaneInfo& pane)
{
    return pane.dock_direction == wxAUI_DOCK_LEFT || pane.dock_direction == wxAUI_DOCK_RIGHT;
}

// Where the bar starts along its row.
int StartAlongRow(const wxAuiPaneInfo& pane)
{
    return IsVertical(pane) ? pane.window->GetPosition().y : pane.window->GetPosition().x;
}

// How much shorter than its buttons the row makes the bar.
int Shortfall(const wxAuiPaneInfo& pane)
{
    const wxSize size = pane.window->GetSize();
    const wxSize wanted = pane.window->GetBestSize();
    // A horizontal bar that wants 400 pixels but has 320 gives 80; a bar with room to spare gives
    // zero or less.
    return IsVertical(pane) ? wanted.y - size.y : wanted.x - size.x;
}

// A docked row of bars: side, layer and row.
using DockRow = std::tuple<int, int, int>;

DockRow RowOf(const wxAuiPaneInfo& pane)
{
    return {pane.dock_direction, pane.dock_layer, pane.dock_row};
}

}  // namespace

void CMainFrame::MoveSqueezedBarsToNewRows()
{
    // The row each squeezed row's bars move to, made at its first move.
    std::map<DockRow, int> movedTo;
    // One move per bar at most, so the loop ends even if moves never free a row.
    for (size_t move = 0; move < toolbars_.size(); ++move) {
        std::map<DockRow, std::vector<wxAuiPaneInfo*>> rows;
        for (const auto& [barId, toolbar] : toolbars_) {
            wxAuiPaneInfo& pane = bars_.GetPane(toolbar);
            if (pane.IsShown() && pane.IsDocked())
                rows[RowOf(pane)].push_back(&pane);
        }
        wxAuiPaneInfo* last = nullptr;
        // Rows are visited in side, layer, row order and the first squeezed one is taken; a bar
        // alone in its row is skipped, as it keeps its overflow button.
        for (const auto& [row, panes] : rows) {
            const bool squeezed =
                std::any_of(panes.begin(), panes.end(), [](const wxAuiPaneInfo* pane) { return Shortfall(*pane) > 0; });
            if (panes.size() > 1 && squeezed) {
                // The bar starting farthest along the row is the one moved.
                last = *std::max_element(panes.begin(), panes.end(), [](const wxAuiPaneInfo* a, const wxAuiPaneInfo* b) {
                    return StartAlongRow(*a) < StartAlongRow(*b);
                });
                break;
            }
        }
        if (!last)
            return;
        const DockRow from = RowOf(*last);
        auto target = movedTo.find(from);
        if (target == movedTo.end()) {
            // A new row is one past the highest on the same side and layer, so rows 0 and 1 give
            // 2; movedTo sends the row's later bars there too.
            int lastRow = 0;
            for (const auto& [row, panes] : rows) {
                if (std::get<0>(row) == std::get<0>(from) && std::get<1>(row) == std::get<1>(from))
                    lastRow = std::max(lastRow, std::get<2>(row));
            }
            target = movedTo.emplace(from, lastRow + 1).first;
        }
        // The bar goes first in its new row, ahead of the bars that followed it.
        if (const auto moved = rows.find({std::get<0>(from), std::get<1>(from), target->second}); moved != rows.end()) {
            for (wxAuiPaneInfo* pane : moved->second)
                pane->Position(pane->dock_pos + 1);
        }
        last->Row(target->second).Position(0);
        // The update resizes the bars so the next pass measures the new layout.
        bars_.Update();
    }
}
