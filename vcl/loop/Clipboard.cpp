#include "vcl/loop/Clipboard.h"

namespace vcl {

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}

}
