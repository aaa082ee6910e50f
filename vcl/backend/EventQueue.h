#pragma once

#include "vcl/core/InputEvent.h"

#include <deque>

namespace vcl::backend {

// A backend's events on their way to the library, in order. Moves are
// coalesced the same on every backend: a MouseMove queued right behind a
// MouseMove for the same window replaces it, so a busy program sees where
// the pointer is now, not every step of its way; a move to another window
// (NoWindow among them) or any other event in between keeps both.
class TEventQueue {
public:
    void Push(TEvent event);
    // Takes the oldest event; false when there is none.
    bool Pop(TEvent& event);
    bool Empty() const { return FEvents.empty(); }
    // The newest event is a move that a next one could replace.
    bool EndsWithMove() const { return !FEvents.empty() && FEvents.back().Type == TEventType::MouseMove; }
    // Drops the events of a window that is gone.
    void Forget(WindowId id);

private:
    std::deque<TEvent> FEvents;
};

}
