#pragma once

#include "vcl/core/InputEvent.h"
#include "vcl/core/Messages.h"
#include "vcl/core/Types.h"
#include "vcl/loop/MessageQueue.h"

#include <exception>
#include <functional>
#include <map>

namespace vcl {

class TTopLevel;

// The loop under every window: backend events routed to the top-level
// window they belong to, posted messages, paints and timers, and the wait
// when there is nothing to do. It knows no control; the application above
// it owns one and decides what an idle turn and an exception mean.
class TMessageLoop {
public:
    TMessageLoop();
    ~TMessageLoop();
    TMessageLoop(const TMessageLoop&) = delete;
    TMessageLoop& operator=(const TMessageLoop&) = delete;

    TMessageQueue& Messages() { return FMessages; }

    // Backend windows and the objects behind them.
    void RegisterTopLevel(TTopLevel* window);
    void UnregisterTopLevel(TTopLevel* window);
    TTopLevel* FindTopLevel(WindowId id) const;

    // Handles one waiting thing: an input event, else a posted message, else
    // the pending paints, else one due timer. False when nothing waited.
    bool ProcessMessage();
    // Waits for input or the next timer; false when nothing can ever arrive.
    bool WaitForWork();

    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }

    // Called with an exception that escaped a handler; the loop goes on.
    std::function<void(const std::exception&)> OnException;
    // Called when the mouse moved off all of the program's windows.
    std::function<void()> OnMouseLeftWindows;
    // Called when the screen's size or work area changed.
    std::function<void()> OnScreenChanged;
    // Called when the desktop's settings changed (TBackend::DesktopSettings()).
    std::function<void()> OnSettingsChanged;

private:
    void DispatchEvent(const TEvent& event);

    TMessageQueue FMessages;
    std::map<WindowId, TTopLevel*> FTopLevels;
    bool FTerminated = false;
};

// The loop of the running application; null before it is made and after it ends.
TMessageLoop* MessageLoop();

// Hidden message windows and the classic message calls, on the current loop.
HWND AllocateHWnd(std::function<void(TMessage&)> proc);
void DeallocateHWnd(HWND hwnd);
LRESULT SendMessage(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam);
bool PostMessage(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam);
// Returns the timer id, or 0 when the timer cannot be set.
unsigned SetTimer(HWND hwnd, unsigned id, unsigned elapseMs);
bool KillTimer(HWND hwnd, unsigned id);
// The cursor position on the screen.
bool GetCursorPos(TPoint& point);

}
