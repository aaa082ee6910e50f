#pragma once

#include "vcl/core/Messages.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace vcl {

// Hidden message windows, posted messages and window timers.
class TMessageQueue {
public:
    HWND AllocateHWnd(std::function<void(TMessage&)> proc);
    void DeallocateHWnd(HWND hwnd);
    bool IsWindow(HWND hwnd) const { return FWindows.count(hwnd) != 0; }

    LRESULT Send(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam);
    bool Post(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam);
    // Handles the oldest posted message; false when there is none.
    bool DispatchPosted();

    // A timer delivers WM_TIMER every elapse milliseconds. Like the classic
    // timers, a tick is generated only when nothing else waits and at most one
    // per timer is pending.
    bool SetTimer(HWND hwnd, unsigned id, unsigned elapseMs, std::int64_t now);
    bool KillTimer(HWND hwnd, unsigned id);
    // Delivers one due timer's WM_TIMER; false when none is due.
    bool DispatchDueTimer(std::int64_t now);
    // Milliseconds until the next timer is due (0 if one is due); -1 when no timer runs.
    int MsUntilNextTimer(std::int64_t now) const;

private:
    struct TTimer {
        HWND Window;
        unsigned Id;
        unsigned Elapse;
        std::int64_t Due;
    };

    std::map<HWND, std::function<void(TMessage&)>> FWindows;
    std::deque<TMessage> FPosted;
    std::deque<HWND> FPostedTargets;
    std::vector<TTimer> FTimers;
    HWND FNextHandle = 0x1000;
};

}
