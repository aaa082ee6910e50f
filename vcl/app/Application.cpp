/*
 * Runs the program's message loop around one global TApplication. The constructor installs itself
 * as Application, and the free message and timer functions at the end use it without a check, so
 * one must exist before they are called. Run shows the main form, then calls HandleMessage until
 * the loop is terminated. Each ProcessMessage does at most one step in priority order; when none
 * is pending, Idle runs OnIdle and then blocks in the backend until an event arrives or the next
 * timer is due. Top-level windows register by id so backend events reach them. Exceptions from
 * dispatch or OnIdle go to HandleException.
 */
#include "vcl/app/Application.h"

#include "vcl/app/Screen.h"
#include "vcl/backend/Backend.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/MessageDialog.h"

namespace vcl {

TApplication* Application = nullptr;

bool HasApplication() { return Application != nullptr; }

TApplication::TApplication()
    : TComponent(nullptr)
{
    Application = this;
}

TApplication::~TApplication()
{
    Screen->ForgetMouse();
    DestroyComponents();
    // From here on HasApplication is false and ActiveForm on the screen returns null.
    Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::Run()
{
    if (FMainForm)
        FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

void TApplication::ProcessMessages()
{
    // Drains everything that is ready without ever blocking or running Idle.
    while (ProcessMessage()) {
    }
}

void TApplication::HandleMessage()
{
    if (!ProcessMessage())
        Idle();
}

// Input and posted messages first, then paints, then timers: the classic
// priorities, so a timer never fires before what is invalid has been painted.
bool TApplication::ProcessMessage()
{
    backend::TBackend& backend = backend::Backend();
    try {
        TEvent event;
        if (backend.PollEvent(event)) {
            DispatchEvent(event);
            return true;
        }
        if (FMessages.DispatchPosted())
            return true;
        bool painted = false;
        // Iterates over a copy because painting may register or unregister windows; the count
        // check skips any window removed meanwhile.
        for (auto& [id, window] : std::map<WindowId, TTopLevel*>(FTopLevels)) {
            if (FTopLevels.count(id)) {
                // Only a form's pending paint counts as work done; drop-down windows paint too but
                // do not hold back timers.
                if (auto* form = dynamic_cast<TCustomForm*>(window); form && form->HasPendingPaint())
                    painted = true;
                window->PaintPending();
            }
        }
        if (painted)
            return true;
        if (FMessages.DispatchDueTimer(backend.NowMs()))
            return true;
    } catch (const std::exception& e) {
        HandleException(e);
        // Counts as work done, so the loop goes on at once instead of waiting.
        return true;
    }
    return false;
}

void TApplication::Idle()
{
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
    // A handler that sets done to false wants to run again, so the loop does not block.
    if (!done || FTerminated)
        return;
    backend::TBackend& backend = backend::Backend();
    // False means no input can ever arrive, so the loop ends rather than spinning.
    if (!backend.WaitEvent(FMessages.MsUntilNextTimer(backend.NowMs())))
        FTerminated = true;
}

void TApplication::DispatchEvent(const TEvent& event)
{
    if (event.Type == TEventType::Quit) {
        Terminate();
        return;
    }
    if (event.Window == NoWindow) {
        if (event.Type == TEventType::MouseMove)
            Screen->TrackMouse(nullptr);
        return;
    }
    if (TTopLevel* window = FindTopLevel(event.Window))
        window->HandleEvent(event);
}

void TApplication::HandleException(const std::exception& e)
{
    // OnException replaces the message box entirely and is not given the exception.
    if (OnException) {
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
    for (auto& [id, window] : FTopLevels) {
        // Only forms get the icon; drop-down windows keep none.
        if (dynamic_cast<TCustomForm*>(window))
            backend::Backend().SetIcon(id, FIcon);
    }
}

void TApplication::RegisterTopLevel(TTopLevel* window) { FTopLevels[window->WindowId()] = window; }

void TApplication::UnregisterTopLevel(TTopLevel* window) { FTopLevels.erase(window->WindowId()); }

TTopLevel* TApplication::FindTopLevel(WindowId id) const
{
    auto it = FTopLevels.find(id);
    return it == FTopLevels.end() ? nullptr : it->second;
}

void TApplication::FormDestroying(TCustomForm* form)
{
    if (FMainForm == form)
        FMainForm = nullptr;
}

bool GetCursorPos(TPoint& point)
{
    if (!backend::HasBackend())
        return false;
    point = backend::Backend().CursorPos();
    return true;
}

LRESULT SendMessage(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    return Application->Messages().Send(hwnd, msg, wParam, lParam);
}

bool PostMessage(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    return Application->Messages().Post(hwnd, msg, wParam, lParam);
}

LRESULT DefWindowProc(HWND, unsigned, WPARAM, LPARAM) { return 0; }

unsigned SetTimer(HWND hwnd, unsigned id, unsigned elapseMs)
{
    // Returns the id on success and 0 when the timer could not be set.
    return Application->Messages().SetTimer(hwnd, id, elapseMs, backend::Backend().NowMs()) ? id : 0;
}

bool KillTimer(HWND hwnd, unsigned id) { return Application->Messages().KillTimer(hwnd, id); }

}
