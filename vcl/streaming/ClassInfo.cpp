/*
 * Stores one class's factory and three name-keyed tables, and answers look-ups by walking from
 * this class up the chain of bases set by SetBase.
 */
#include "vcl/streaming/ClassInfo.h"

namespace vcl {

TClassInfo::TClassInfo(std::string name, std::string baseName)
    : FName(std::move(name))
    , FBaseName(std::move(baseName))
{
}

void TClassInfo::AddProperty(const std::string& path, TPropertySetter setter)
{
    // A repeated path replaces the earlier setter rather than being ignored.
    FProperties.insert_or_assign(path, std::move(setter));
}

void TClassInfo::AddHandler(const std::string& name, THandlerInfo handler)
{
    FHandlers.insert_or_assign(name, std::move(handler));
}

void TClassInfo::AddField(const std::string& name, TFieldSetter setter)
{
    FFields.insert_or_assign(name, std::move(setter));
}

template <class Entry>
const Entry* TClassInfo::FindInChain(TTable<Entry> TClassInfo::*table, const std::string& name) const
{
    // The first table that holds the name wins, so a derived class's entry hides its base's; the
    // walk ends at a class with no base.
    for (const TClassInfo* info = this; info; info = info->FBase) {
        auto it = (info->*table).find(name);
        if (it != (info->*table).end())
            return &it->second;
    }
    return nullptr;
}

const TPropertySetter* TClassInfo::FindProperty(const std::string& path) const
{
    return FindInChain(&TClassInfo::FProperties, path);
}

const THandlerInfo* TClassInfo::FindHandler(const std::string& name) const
{
    return FindInChain(&TClassInfo::FHandlers, name);
}

const TFieldSetter* TClassInfo::FindField(const std::string& name) const
{
    return FindInChain(&TClassInfo::FFields, name);
}

}
