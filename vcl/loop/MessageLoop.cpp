/*
 * Runs one program-wide message loop. The constructor publishes the loop through MessageLoop(),
 * and top-level windows register under their backend id. ProcessMessage takes at most one unit of
 * work per call, in a fixed order, and WaitForWork sleeps until input or the next timer. The free
 * message-style functions forward to the current loop's queue.
 */
#include "vcl/loop/MessageLoop.h"

#include "vcl/backend/Backend.h"
#include "vcl/loop/TopLevel.h"

namespace vcl {

namespace {
// Set by the most recently constructed loop; read by MessageLoop() and the message functions
// below.
TMessageLoop* gLoop = nullptr;
}

TMessageLoop* MessageLoop() { return gLoop; }

TMessageLoop::TMessageLoop() { gLoop = this; }

TMessageLoop::~TMessageLoop()
{
    // Cleared only when this loop is still the current one, so destroying an older loop leaves a
    // newer one published.
    if (gLoop == this)
        gLoop = nullptr;
}

void TMessageLoop::RegisterTopLevel(TTopLevel* window) { FTopLevels[window->WindowId()] = window; }

void TMessageLoop::UnregisterTopLevel(TTopLevel* window) { FTopLevels.erase(window->WindowId()); }

TTopLevel* TMessageLoop::FindTopLevel(WindowId id) const
{
    auto it = FTopLevels.find(id);
    return it == FTopLevels.end() ? nullptr : it->second;
}

// Input and posted messages first, then paints, then timers: the classic
// priorities, so a timer never fires before what is invalid has been painted.
bool TMessageLoop::ProcessMessage()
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
        // A copy: painting may open or destroy windows.
        for (auto& [id, window] : std::map<WindowId, TTopLevel*>(FTopLevels)) {
            // The count check skips a window that an earlier paint in this pass unregistered,
            // since the copy still holds its pointer.
            if (FTopLevels.count(id) && window->PaintInvalid())
                painted = true;
        }
        if (painted)
            return true;
        if (FMessages.DispatchDueTimer(backend.NowMs()))
            return true;
    } catch (const std::exception& e) {
        // Without a handler the exception leaves ProcessMessage; with one it is reported and the
        // call returns true, as if work was done.
        if (!OnException)
            throw;
        OnException(e);
        return true;
    }
    return false;
}

bool TMessageLoop::WaitForWork()
{
    backend::TBackend& backend = backend::Backend();
    // The wait is bounded by the earliest timer: MsUntilNextTimer gives 0 when one is already due
    // and -1 when none runs.
    return backend.WaitEvent(FMessages.MsUntilNextTimer(backend.NowMs()));
}

void TMessageLoop::DispatchEvent(const TEvent& event)
{
    if (event.Type == TEventType::Quit) {
        Terminate();
        return;
    }
    // Events without a window are desktop-wide notifications; an event whose id has no registered
    // window is dropped.
    if (event.Window == NoWindow) {
        if (event.Type == TEventType::MouseMove && OnMouseLeftWindows)
            OnMouseLeftWindows();
        else if (event.Type == TEventType::ScreenChanged && OnScreenChanged)
            OnScreenChanged();
        else if (event.Type == TEventType::SettingsChanged && OnSettingsChanged)
            OnSettingsChanged();
        return;
    }
    if (TTopLevel* window = FindTopLevel(event.Window))
        window->HandleEvent(event);
}

HWND AllocateHWnd(std::function<void(TMessage&)> proc) { return gLoop->Messages().AllocateHWnd(std::move(proc)); }

void DeallocateHWnd(HWND hwnd)
{
    if (gLoop)
        gLoop->Messages().DeallocateHWnd(hwnd);
}

LRESULT SendMessage(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    return gLoop->Messages().Send(hwnd, msg, wParam, lParam);
}

bool PostMessage(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    return gLoop->Messages().Post(hwnd, msg, wParam, lParam);
}

LRESULT DefWindowProc(HWND, unsigned, WPARAM, LPARAM) { return 0; }

unsigned SetTimer(HWND hwnd, unsigned id, unsigned elapseMs)
{
    // The queue refuses a handle it does not know, and then 0 is returned instead of the id.
    return gLoop->Messages().SetTimer(hwnd, id, elapseMs, backend::Backend().NowMs()) ? id : 0;
}

bool KillTimer(HWND hwnd, unsigned id) { return gLoop->Messages().KillTimer(hwnd, id); }

bool GetCursorPos(TPoint& point)
{
    if (!backend::HasBackend())
        return false;
    point = backend::Backend().CursorPos();
    return true;
}

}
