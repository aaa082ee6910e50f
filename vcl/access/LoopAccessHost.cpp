/*
 * Gives an accessibility bridge the program's message loop. A hidden window is allocated for it:
 * Post queues the work and posts one WM_USER to that window, and each WM_USER runs the oldest
 * queued item. Serve keeps at most one wait source registered with the backend.
 */
#include "vcl/access/LoopAccessHost.h"

#include "vcl/loop/MessageLoop.h"

namespace vcl::access {

TLoopAccessHost::TLoopAccessHost()
{
    FWindow = AllocateHWnd([this](TMessage& message) { WndProc(message); });
}

TLoopAccessHost::~TLoopAccessHost()
{
    backend::SetKeySnooper(nullptr);
    DeallocateHWnd(FWindow);
}

TAccessible* TLoopAccessHost::Root() { return AccessRoot(); }

void TLoopAccessHost::Observe(TAccessObserver* observer) { SetAccessObserver(observer); }

void TLoopAccessHost::Serve(backend::TWaitSource* source)
{
    if (FServed)
        backend::RemoveWaitSource(FServed);
    FServed = source;
    if (FServed)
        backend::AddWaitSource(FServed);
}

void TLoopAccessHost::Post(std::function<void()> work)
{
    FWork.push_back(std::move(work));
    // One message per item, so every queued item gets its own WM_USER.
    PostMessage(FWindow, WM_USER, 0, 0);
}

void TLoopAccessHost::SnoopKeys(backend::TKeySnooper snooper) { backend::SetKeySnooper(std::move(snooper)); }

void TLoopAccessHost::WndProc(TMessage& message)
{
    if (message.Msg != WM_USER || FWork.empty()) {
        message.Result = DefWindowProc(FWindow, message.Msg, message.WParam, message.LParam);
        return;
    }
    // The work is moved out and popped before it runs, so the work can itself Post more.
    auto work = std::move(FWork.front());
    FWork.pop_front();
    work();
}

}
