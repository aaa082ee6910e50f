/*
 * Keeps the single observer and the root in file-scope pointers. It clears the root and tells the
 * observer when an accessible object is destroyed, and it supplies the default text run and line
 * look-up.
 */
#include "vcl/core/Accessible.h"

#include "vcl/core/TextEncoding.h"

#include <algorithm>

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

// Scans the decoded code points for '\n' both ways from the clamped offset. For "ab\ncd", offset 1
// gives {0, 3}, which includes the break, and offset 5 gives {3, 5}, because the end is capped at
// the length.
std::pair<int, int> TAccessible::AccessLineAt(int offset) const
{
    const std::u32string text = DecodeUtf8(AccessText());
    const int length = static_cast<int>(text.size());
    offset = std::clamp(offset, 0, length);
    int first = offset;
    while (first > 0 && text[static_cast<size_t>(first - 1)] != U'\n')
        --first;
    int last = offset;
    while (last < length && text[static_cast<size_t>(last)] != U'\n')
        ++last;
    return {first, std::min(last + 1, length)};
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
