#include "vcl/core/Accessible.h"

#include <limits>

namespace vcl {

namespace {
TAccessObserver* GObserver = nullptr;
TAccessible* GRoot = nullptr;
}

TAccessible::~TAccessible()
{
    if (GRoot == this)
        GRoot = nullptr;
    if (GObserver)
        GObserver->AccessDestroyed(this);
}

TAccessTextRun TAccessible::AccessTextRun(int) const
{
    TAccessTextRun run;
    run.End = std::numeric_limits<int>::max();
    return run;
}

void SetAccessObserver(TAccessObserver* observer) { GObserver = observer; }

bool AccessObserved() { return GObserver != nullptr; }

void AccessNotify(TAccessible* object, TAccessEvent event)
{
    if (GObserver && object)
        GObserver->AccessChanged(object, event);
}

TAccessible* AccessRoot() { return GRoot; }

void SetAccessRoot(TAccessible* root) { GRoot = root; }

}
