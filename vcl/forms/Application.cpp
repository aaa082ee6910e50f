/*
 * Runs the program's turns of the message loop around the global Application object. The
 * constructor publishes itself as Application and connects the loop's callbacks to exception
 * handling and the screen; Run shows the main form and repeats HandleMessage, which idles only
 * when the loop had nothing to process. Exceptions from idle handlers and from the loop both reach
 * HandleException, which shows a message box unless OnException is assigned.
 */
#include "vcl/forms/Application.h"

#include "vcl/backend/Backend.h"
#include "vcl/core/StartupTrace.h"
#include "vcl/forms/DesktopLookState.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/MessageDialog.h"
#include "vcl/forms/Screen.h"

#include <cerrno>

namespace vcl {

TApplication* Application = nullptr;

bool HasApplication() { return Application != nullptr; }

TApplication::TApplication()
    : TComponent(nullptr)
{
    Application = this;
    SetAccessRoot(this);
    FLoop.OnException = [this](const std::exception& e) { HandleException(e); };
    FLoop.OnMouseLeftWindows = [] { Screen->TrackMouse(nullptr); };
    FLoop.OnScreenChanged = [] { Screen->FollowScreenChange(); };
}

TApplication::~TApplication()
{
    Screen->ForgetMouse();
    DestroyComponents();
    // Cleared only after DestroyComponents, so each form's destructor still sees HasApplication
    // and calls FormDestroying.
    Application = nullptr;
}

void TApplication::Initialize()
{
    if (backend::HasBackend())
        ApplyXSettingsLook(backend::Backend().DesktopSettings());
}

void TApplication::Run()
{
    if (FMainForm)
        FMainForm->Show();
    while (!Terminated())
        HandleMessage();
}

void TApplication::ProcessMessages()
{
    // The loop ends at the first turn that found nothing to process.
    while (FLoop.ProcessMessage()) {
    }
}

void TApplication::HandleMessage()
{
    if (!FLoop.ProcessMessage())
        Idle();
}

void TApplication::Idle()
{
    TraceStartup("first idle");
    // done starts true: with no handler, or one leaving it true, the turn waits for work; a
    // handler setting it false gets another idle turn at once.
    bool done = true;
    if (OnIdle) {
        // A copy: the handler may replace or clear OnIdle while it runs.
        TIdleEvent idle = OnIdle;
        try {
            idle(this, done);
        } catch (const std::exception& e) {
            HandleException(e);
        }
    }
    if (!done || Terminated())
        return;
    // A false answer from WaitForWork ends the run.
    if (!FLoop.WaitForWork())
        Terminate();
}

void TApplication::HandleException(const std::exception& e)
{
    if (OnException) {
        // OnException receives only the application as sender, not the exception.
        OnException(this);
        return;
    }
    MessageBox(e.what(), FTitle.empty() ? "Error" : FTitle, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    if (OnMessageBox)
        return OnMessageBox(text, caption, flags);
    TMessageDialog dialog(nullptr, text, caption, flags);
    return dialog.Execute();
}

void TApplication::SetIcon(const TIcon& icon)
{
    FIcon = icon;
    // Forms made later take it when their window is created.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        // Forms without a window yet are skipped; CreateWindowIfNeeded gives them the icon.
        if (form->HandleAllocated())
            backend::Backend().SetIcon(form->WindowId(), FIcon);
    }
}

void TApplication::FormDestroying(TCustomForm* form)
{
    if (FMainForm == form)
        FMainForm = nullptr;
}

std::string TApplication::AccessName() const
{
    // program_invocation_short_name is the GNU C library's name of the executable, without its
    // directory.
    return FTitle.empty() ? std::string(program_invocation_short_name) : FTitle;
}

std::vector<TAccessible*> TApplication::AccessChildren() const
{
    std::vector<TAccessible*> children;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        if (Screen->Forms(i)->Visible())
            children.push_back(Screen->Forms(i));
    }
    return children;
}

}
