#pragma once

#include "vcl/streaming/ClassInfo.h"
#include "vcl/streaming/TextLess.h"

#include <map>
#include <memory>
#include <string>

namespace vcl {

// The classes that descriptions can name, by class name (letter case
// ignored).
class TClassRegistry {
public:
    // The program's registry. The library's own classes are registered at
    // first use; other layers add theirs with RegisterClass before they load
    // a description that names them.
    static TClassRegistry& Instance();

    // Links the class to its registered base. Throws EComponentError when
    // the name is taken or the base is not registered.
    void Register(TClassInfo info);
    // nullptr when no class of that name is registered.
    const TClassInfo* Find(const std::string& name) const;

private:
    std::map<std::string, std::unique_ptr<TClassInfo>, TTextLess> FClasses;
};

inline void RegisterClass(TClassInfo info) { TClassRegistry::Instance().Register(std::move(info)); }

}
