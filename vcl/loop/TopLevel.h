#pragma once

#include "vcl/core/InputEvent.h"

namespace vcl {

// A window of the backend that the message loop routes events to: forms and
// the drop-down windows of menus and lists.
class TTopLevel {
public:
    virtual ~TTopLevel() = default;
    virtual vcl::WindowId WindowId() const = 0;
    // Called by the message loop for every event of this window.
    virtual void HandleEvent(const TEvent& event) = 0;
    // Called by the message loop when the queue is empty: paints and presents
    // what is invalid; true when there was something to paint.
    virtual bool PaintInvalid() = 0;
};

}
