#pragma once

#include "vcl/core/InputEvent.h"

namespace vcl {

// A window of the backend that the application routes events to: forms and
// the drop-down windows of menus and lists.
class TTopLevel {
public:
    virtual ~TTopLevel() = default;
    virtual vcl::WindowId WindowId() const = 0;
    // Called by the application for every event of this window.
    virtual void HandleEvent(const TEvent& event) = 0;
    // Called by the application when the queue is empty: paint and present what is invalid.
    virtual void PaintPending() = 0;
};

}
