#include "frame/GuiUserPorts.h"

#include "frame/DesktopAddressOpener.h"
#include "frame/ErrorDrainLaunch.h"
#include "frame/LongWorkInputFilter.h"

#include <algorithm>
#include <vector>
#include <optional>
#include <utility>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

// Defined outside the anonymous namespace with external linkage, matching the header's extern
// declaration, so other files can give their boxes the same title.
const char* const KLX_BOX_TITLE = "KLX";

namespace {

IMessageBoxPort* g_scriptedBoxes = nullptr;
// A set prompts object also stops program starts when no scripted launcher is set:
// OpenInDefaultProgram and OpenAddress return at once and StartProgram returns false.
IDocumentPrompts* g_scriptedPrompts = nullptr;
IFileLauncher* g_scriptedLauncher = nullptr;
IBellPort* g_scriptedBell = nullptr;

// Information breaks out of the switch and, like any value the switch does not list, gets the
// information icon from the return after it, so the switch needs no default.
long IconStyle(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error:
        return wxICON_ERROR;
    case BoxKind::Warning:
        return wxICON_WARNING;
    case BoxKind::Information:
        break;
    case BoxKind::Plain:
        return wxICON_NONE;
    }
    return wxICON_INFORMATION;
}

}  // namespace

// The modal dialogs open now, the last opened last.
class GuiUserPorts::OpenDialogs : public wxModalDialogHook {
public:
    OpenDialogs() { Register(); }
    ~OpenDialogs() override { Unregister(); }

    int Enter(wxDialog* dialog) override
    {
        dialogs.push_back(dialog);
        // Returning wxID_NONE lets the dialog show as usual; the hook only records it.
        return wxID_NONE;
    }
    // std::erase removes every entry equal to the dialog, so a dialog entered twice leaves no
    // pointer behind once it exits.
    void Exit(wxDialog* dialog) override { std::erase(dialogs, dialog); }

    // Kept in opening order, so the dialog opened last is at the back, where BoxParent starts
    // looking.
    std::vector<wxDialog*> dialogs;
};

// The hook registers itself here and stays registered while these ports live. A null statusBar
// turns all four progress calls into no-ops, because no gauge is ever made and the text calls
// return early.
GuiUserPorts::GuiUserPorts(wxWindow* owner, wxStatusBar* statusBar)
    : owner_(owner), openDialogs_(std::make_unique<OpenDialogs>()), statusBar_(statusBar)
{
}

// Defaulted here, where OpenDialogs is a complete type, so the unique_ptr can delete it; that
// deletion unregisters the hook.
GuiUserPorts::~GuiUserPorts() = default;

wxWindow* GuiUserPorts::BoxParent() const
{
    // The search runs from the last opened dialog backwards and takes the first one that is shown,
    // so an entered but hidden dialog is passed over.
    for (auto dialog = openDialogs_->dialogs.rbegin(); dialog != openDialogs_->dialogs.rend(); ++dialog) {
        if ((*dialog)->IsShown())
            return *dialog;
    }
    return owner_;
}

void GuiUserPorts::UseScriptedUser(IMessageBoxPort* boxes, IDocumentPrompts* prompts)
{
    g_scriptedBoxes = boxes;
    g_scriptedPrompts = prompts;
}

void GuiUserPorts::UseScriptedLauncher(IFileLauncher* launcher)
{
    g_scriptedLauncher = launcher;
}

void GuiUserPorts::UseScriptedBell(IBellPort* bell)
{
    g_scriptedBell = bell;
}

void GuiUserPorts::ShowMessage(BoxKind kind, const std::string& text)
{
    if (g_scriptedBoxes) {
        g_scriptedBoxes->ShowMessage(kind, text);
        return;
    }
    // The text is read as UTF-8; the box is modal over BoxParent and waits for OK.
    wxMessageDialog box(BoxParent(), wxString::FromUTF8(text), KLX_BOX_TITLE, wxOK | IconStyle(kind));
    box.ShowModal();
}

bool GuiUserPorts::AskYesNo(const std::string& text, bool yesIsDefault)
{
    if (g_scriptedBoxes)
        return g_scriptedBoxes->AskYesNo(text, yesIsDefault);
    // Only Yes gives true; any other way of closing the box, such as the title bar's close button,
    // counts as no.
    wxMessageDialog box(BoxParent(), wxString::FromUTF8(text), KLX_BOX_TITLE,
                        wxYES_NO | wxICON_QUESTION | (yesIsDefault ? wxYES_DEFAULT : wxNO_DEFAULT));
    return box.ShowModal() == wxID_YES;
}

// Fits the gauge into the first pane less one pixel all round. It does nothing while there is no
// gauge or when the pane's rectangle cannot be read.
void GuiUserPorts::PlaceGauge()
{
    wxRect field;
    if (!gauge_ || !statusBar_->GetFieldRect(0, field))
        return;
    field.Deflate(1);
    // The text that names the work stands left of the bar, whole, as far
    // as the pane leaves the bar a useful width.
    if (showsText_) {
        constexpr int kTextMargin = 8;
        constexpr int kLeastGaugeWidth = 40;
        const int textWidth = statusBar_->GetTextExtent(statusBar_->GetStatusText(0)).x + 2 * kTextMargin;
        // The shift always leaves the bar at least kLeastGaugeWidth. With text 100 wide, textWidth
        // is 116: a 300-pixel field shifts 116 and leaves 184, a 120-pixel field shifts only 80
        // and leaves 40, and below 40 the shift is 0 and the bar covers the text.
        const int shift = std::clamp(field.width - kLeastGaugeWidth, 0, textWidth);
        field.x += shift;
        field.width -= shift;
    }
    gauge_->SetSize(field);
}

void GuiUserPorts::BeginProgress(int range)
{
    if (!statusBar_)
        return;
    // The gauge is made once, as a child of the status bar, and later work reuses it, because
    // EndProgress only hides it.
    if (!gauge_)
        gauge_ = new wxGauge(statusBar_, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize,
                             wxGA_HORIZONTAL | wxGA_SMOOTH);
    // A gauge needs a positive range, so zero or a negative range becomes 1.
    gauge_->SetRange(range > 0 ? range : 1);
    gauge_->SetValue(0);
    PlaceGauge();
    gauge_->Show();
    // Update paints the emptied bar at once, not at the next idle paint.
    gauge_->Update();
}

void GuiUserPorts::SetProgress(int position)
{
    if (!gauge_)
        return;
    // With a range of 50, a position of 70 shows a full bar and -3 an empty one.
    gauge_->SetValue(std::clamp(position, 0, gauge_->GetRange()));
    gauge_->Update();
}

void GuiUserPorts::SetProgressText(const std::string& text)
{
    if (!statusBar_)
        return;
    // The pane's own text comes back when the work ends.
    if (!showsText_)
        textBeforeWork_ = statusBar_->GetStatusText(0);
    // showsText_ stays true until EndProgress, so only the pane text from before the first call is
    // saved; later calls just replace one another.
    statusBar_->SetStatusText(wxString::FromUTF8(text), 0);
    showsText_ = true;
    // The gauge moves right to leave room for the new text's width.
    PlaceGauge();
    statusBar_->Update();
}

// The pane text is restored only if SetProgressText changed it; a gauge that was never made is
// skipped.
void GuiUserPorts::EndProgress()
{
    if (gauge_)
        gauge_->Hide();
    if (showsText_) {
        statusBar_->SetStatusText(textBeforeWork_, 0);
        showsText_ = false;
    }
}

PolledMessage GuiUserPorts::TakePendingMessage()
{
    // Work started before the main loop runs still gets its repaints.
    wxGUIEventLoop startUpLoop;
    std::optional<wxEventLoopActivator> activation;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // Before the main loop runs there is no active loop, so a temporary GUI loop becomes active
    // for this call, and the optional activator makes it inactive again on return.
    if (!loop) {
        activation.emplace(&startUpLoop);
        loop = &startUpLoop;
    }
    LongWorkInputFilter filter;
    // The filter is added only around the yield and removed before the return, so input outside
    // this call reaches its handlers as usual.
    wxEvtHandler::AddFilter(&filter);
    // Only UI and user-input events are handled here; events of other categories stay queued.
    loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    wxEvtHandler::RemoveFilter(&filter);
    return filter.escape ? PolledMessage::Escape : PolledMessage::QueueEmpty;
}

SaveAnswer GuiUserPorts::AskSaveChanges(const std::string& title)
{
    if (g_scriptedPrompts)
        return g_scriptedPrompts->AskSaveChanges(title);
    wxMessageDialog box(BoxParent(), wxString::Format("Save changes to %s?", wxString::FromUTF8(title)), KLX_BOX_TITLE,
                        wxYES_NO | wxCANCEL | wxICON_EXCLAMATION);
    // Yes and No map directly; the Cancel button, a title-bar close and any other result count as
    // Cancel.
    switch (box.ShowModal()) {
    case wxID_YES:
        return SaveAnswer::Yes;
    case wxID_NO:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

std::string GuiUserPorts::AskSavePath(const std::string& suggestedName)
{
    if (g_scriptedPrompts)
        return g_scriptedPrompts->AskSavePath(suggestedName);
    const wxFileName suggested(wxString::FromUTF8(suggestedName));
    // The chooser opens in the suggestion's folder with its base name plus .klx, so any extension
    // the suggestion had is replaced.
    wxFileDialog dialog(BoxParent(), "Save As", suggested.GetPath(), suggested.GetName() + ".klx",
                        "KLX Project Files (*.klx)|*.klx", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return std::string();
    // A cancelled chooser returns an empty string; a name typed without an extension gets .klx.
    return WithDefaultExtension(dialog.GetPath().utf8_string(), "klx");
}

// For example, "work/plan" with "klx" gets .klx added, while "plan.txt" is returned unchanged: any
// extension counts, not only the one asked for.
std::string WithDefaultExtension(const std::string& path, const std::string& extension)
{
    if (path.empty() || extension.empty())
        return path;
    wxFileName chosen(wxString::FromUTF8(path));
    if (chosen.HasExt())
        return path;
    chosen.SetExt(wxString::FromUTF8(extension));
    return chosen.GetFullPath().utf8_string();
}

std::string GuiUserPorts::AskSaveFile(const std::string& title, const std::string& filter,
                                      const std::string& defaultExtension, const std::string& offeredName)
{
    // Scripted answers go through WithDefaultExtension too, so tests see the same extension
    // handling; an empty answer stays empty.
    if (g_scriptedPrompts)
        return WithDefaultExtension(g_scriptedPrompts->AskSaveFile(title, filter, defaultExtension, offeredName),
                                    defaultExtension);
    const wxFileName offered(wxString::FromUTF8(offeredName));
    // The offered name keeps its own extension in the chooser, and its folder becomes the starting
    // folder.
    wxFileDialog dialog(BoxParent(), wxString::FromUTF8(title), offered.GetPath(), offered.GetFullName(),
                        wxString::FromUTF8(filter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return std::string();
    return WithDefaultExtension(dialog.GetPath().utf8_string(), defaultExtension);
}

std::vector<std::string> GuiUserPorts::AskOpenFiles(const std::string& title, const std::string& filter)
{
    if (g_scriptedPrompts)
        return g_scriptedPrompts->AskOpenFiles(title, filter);
    // Several files may be chosen, and each must exist. A cancel returns an empty vector, and each
    // path is converted to UTF-8.
    wxFileDialog dialog(BoxParent(), wxString::FromUTF8(title), wxEmptyString, wxEmptyString, wxString::FromUTF8(filter),
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    std::vector<std::string> chosen;
    if (dialog.ShowModal() != wxID_OK)
        return chosen;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString& path : paths)
        chosen.push_back(path.utf8_string());
    return chosen;
}

void GuiUserPorts::OpenInDefaultProgram(const std::string& path)
{
    // A scripted launcher takes the call; a scripted user without a launcher means no program is
    // opened.
    if (g_scriptedLauncher)
        return g_scriptedLauncher->OpenInDefaultProgram(path);
    if (g_scriptedPrompts)
        return;
    // No shell: the desktop's opener gets the path as one argument.
    wxLaunchDefaultApplication(wxString::FromUTF8(path));
}

void GuiUserPorts::OpenAddress(const std::string& address, std::function<void(const std::string& reason)> failed)
{
    if (g_scriptedLauncher)
        return g_scriptedLauncher->OpenAddress(address, std::move(failed));
    if (g_scriptedPrompts)
        return;
    // The callback keeps only a weak_ptr to alive_, which dies with these ports, so the caller's
    // callback runs only while the ports exist.
    const auto heard = [alive = std::weak_ptr<int>(alive_), failed = std::move(failed)](const std::string& reason) {
        if (!alive.expired())
            failed(reason);
    };
    OpenAddressOnDesktop(ErrorDrainBesideProgram(), address, heard);
}

bool GuiUserPorts::StartProgram(const std::string& program)
{
    if (g_scriptedLauncher)
        return g_scriptedLauncher->StartProgram(program);
    if (g_scriptedPrompts)
        return false;
    wxPathList path;
    path.AddEnvList("PATH");
    // The name is looked up through the directories of PATH. A name that is not found there, or
    // whose file is not executable, returns false without starting anything.
    const wxString found = path.FindAbsoluteValidPath(wxString::FromUTF8(program));
    if (found.empty() || !wxFileName::IsFileExecutable(found))
        return false;
    // The program alone as its argument list: no shell reads the name.
    const wxScopedCharBuffer file = found.utf8_str();
    // arguments points into file's buffer, which lives until the return, and the list ends with a
    // null pointer.
    const char* const arguments[] = {file.data(), nullptr};
    // Started without waiting. wxExecute gives a process id above zero when the start succeeds, so
    // the result tells only whether the start worked, not how the program ends.
    return wxExecute(arguments, wxEXEC_ASYNC) > 0;
}

void GuiUserPorts::Bell()
{
    // The scripted bell rings instead of the system bell while one is set.
    if (g_scriptedBell)
        return g_scriptedBell->Bell();
    wxBell();
}
