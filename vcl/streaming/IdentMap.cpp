/*
 * Looks a name up by a linear, case-insensitive scan; with duplicates, the first match wins.
 */
#include "vcl/streaming/IdentMap.h"

#include "vcl/core/Object.h"

namespace vcl {

const TIdent* FindIdent(const TIdentMap& map, const std::string& name)
{
    for (const TIdent& ident : map) {
        if (SameText(ident.Name, name))
            return &ident;
    }
    return nullptr;
}

}
