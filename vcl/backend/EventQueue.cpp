/*
 * Holds pending events in a deque: Push appends, or overwrites a trailing MouseMove of the same
 * window; Pop takes from the front; Forget erases every queued event of one window.
 */
#include "vcl/backend/EventQueue.h"

#include <utility>

namespace vcl::backend {

void TEventQueue::Push(TEvent event)
{
    if (event.Type == TEventType::MouseMove && EndsWithMove() && FEvents.back().Window == event.Window) {
        FEvents.back() = std::move(event);
        return;
    }
    FEvents.push_back(std::move(event));
}

bool TEventQueue::Pop(TEvent& event)
{
    if (FEvents.empty())
        return false;
    event = std::move(FEvents.front());
    FEvents.pop_front();
    return true;
}

void TEventQueue::Forget(WindowId id)
{
    std::erase_if(FEvents, [id](const TEvent& e) { return e.Window == id; });
}

}
