/*
 * One clipboard for the whole program, made on first use.
 */
#include "vcl/app/Clipboard.h"

namespace vcl {

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}

}
