/*
 * Keeps hidden message windows as procedures keyed by handle, a FIFO of posted messages with their
 * targets in a parallel deque, and a list of repeating timers. Posted messages and due timers are
 * handed out one per call and are all delivered through Send.
 */
#include "vcl/loop/MessageQueue.h"

#include <algorithm>

namespace vcl {

HWND TMessageQueue::AllocateHWnd(std::function<void(TMessage&)> proc)
{
    // Pre-increment, so the first handle is 0x1001, and a handle is not handed out twice.
    HWND hwnd = ++FNextHandle;
    FWindows[hwnd] = std::move(proc);
    return hwnd;
}

void TMessageQueue::DeallocateHWnd(HWND hwnd)
{
    FWindows.erase(hwnd);
    // A window's timers go with it; messages already posted to it stay queued and reach no
    // procedure, since Send finds no window.
    std::erase_if(FTimers, [hwnd](const TTimer& t) { return t.Window == hwnd; });
}

LRESULT TMessageQueue::Send(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    auto it = FWindows.find(hwnd);
    if (it == FWindows.end())
        return 0;
    TMessage message{msg, wParam, lParam, 0};
    // Copy: the window procedure may deallocate its own window.
    auto proc = it->second;
    proc(message);
    return message.Result;
}

bool TMessageQueue::Post(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hwnd))
        return false;
    FPosted.push_back({msg, wParam, lParam, 0});
    FPostedTargets.push_back(hwnd);
    return true;
}

bool TMessageQueue::DispatchPosted()
{
    if (FPosted.empty())
        return false;
    // Both deques are popped before Send, so a procedure that posts again queues behind the rest.
    TMessage message = FPosted.front();
    HWND target = FPostedTargets.front();
    FPosted.pop_front();
    FPostedTargets.pop_front();
    Send(target, message.Msg, message.WParam, message.LParam);
    return true;
}

bool TMessageQueue::SetTimer(HWND hwnd, unsigned id, unsigned elapseMs, std::int64_t now)
{
    if (!IsWindow(hwnd))
        return false;
    // Setting an existing (hwnd, id) pair restarts it with the new interval instead of adding a
    // second timer.
    for (TTimer& t : FTimers) {
        if (t.Window == hwnd && t.Id == id) {
            t.Elapse = elapseMs;
            t.Due = now + elapseMs;
            return true;
        }
    }
    FTimers.push_back({hwnd, id, elapseMs, now + elapseMs});
    return true;
}

bool TMessageQueue::KillTimer(HWND hwnd, unsigned id)
{
    auto before = FTimers.size();
    std::erase_if(FTimers, [&](const TTimer& t) { return t.Window == hwnd && t.Id == id; });
    return FTimers.size() != before;
}

bool TMessageQueue::DispatchDueTimer(std::int64_t now)
{
    // The earliest due timer wins; on a tie, the one set first.
    auto due = std::min_element(FTimers.begin(), FTimers.end(), [](const TTimer& a, const TTimer& b) { return a.Due < b.Due; });
    if (due == FTimers.end() || due->Due > now)
        return false;
    // Copied and updated before Send, because the procedure may kill or set timers and so
    // invalidate due.
    HWND window = due->Window;
    unsigned id = due->Id;
    // The next tick counts from now: late ticks are not made up.
    due->Due = now + due->Elapse;
    Send(window, WM_TIMER, id, 0);
    return true;
}

int TMessageQueue::MsUntilNextTimer(std::int64_t now) const
{
    if (FTimers.empty())
        return -1;
    // Example: timers due at 1050 and 1200 with now at 1000 give 50; an overdue timer gives 0.
    std::int64_t next = FTimers.front().Due;
    for (const TTimer& t : FTimers)
        next = std::min(next, t.Due);
    return static_cast<int>(std::max<std::int64_t>(0, next - now));
}

}
