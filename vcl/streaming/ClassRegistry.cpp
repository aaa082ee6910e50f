/*
 * Holds the registered class tables by name and links each one to its base when it is registered.
 */
#include "vcl/streaming/ClassRegistry.h"

#include "vcl/core/Exceptions.h"
#include "vcl/streaming/StandardClasses.h"

namespace vcl {

TClassRegistry& TClassRegistry::Instance()
{
    // Built once, on the first call, with the standard classes registered before any caller can
    // add its own.
    static TClassRegistry registry = [] {
        TClassRegistry standard;
        RegisterStandardClasses(standard);
        return standard;
    }();
    return registry;
}

void TClassRegistry::Register(TClassInfo info)
{
    if (Find(info.Name()))
        throw EComponentError("Class " + info.Name() + " is registered already");
    // A base must be registered before any class that names it.
    if (!info.BaseName().empty()) {
        const TClassInfo* base = Find(info.BaseName());
        if (!base)
            throw EComponentError("Base class " + info.BaseName() + " of " + info.Name() + " is not registered");
        info.SetBase(base);
    }
    // Copied first because info is moved into the new entry within the same call.
    std::string name = info.Name();
    FClasses.emplace(name, std::make_unique<TClassInfo>(std::move(info)));
}

const TClassInfo* TClassRegistry::Find(const std::string& name) const
{
    auto it = FClasses.find(name);
    return it == FClasses.end() ? nullptr : it->second.get();
}

}
