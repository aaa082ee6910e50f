#pragma once

#include "vcl/streaming/TextLess.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <typeindex>

namespace vcl {

class TComponent;
class TReadContext;
struct TValue;

// Applies one written value to a component of the class.
using TPropertySetter = std::function<void(TComponent& instance, const TValue& value, TReadContext& context)>;

// A published method of a root class. Bind makes, for a given root, the
// std::function of type Shape that calls the method on that root.
struct THandlerInfo {
    std::type_index Shape;
    std::function<std::any(TComponent& root)> Bind;
};

// Stores a component just created from a description in the root's
// published field of the same name; false when its class does not fit.
using TFieldSetter = std::function<bool(TComponent& root, TComponent& component)>;

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

// What descriptions may say about one class: how to create it and its
// published properties, handlers and fields. Look-ups ignore letter case and
// continue in the base class's table, so a class extends (and may replace
// entries of) its base's.
class TClassInfo {
public:
    explicit TClassInfo(std::string name, std::string baseName = {});

    const std::string& Name() const { return FName; }
    const std::string& BaseName() const { return FBaseName; }
    // Set by TClassRegistry::Register from BaseName.
    const TClassInfo* Base() const { return FBase; }
    void SetBase(const TClassInfo* base) { FBase = base; }

    // A class without a factory is a base table or a root-only class.
    void SetFactory(TComponentFactory factory) { FFactory = std::move(factory); }
    bool CanCreate() const { return static_cast<bool>(FFactory); }
    TComponent* Create(TComponent* owner) const { return FFactory(owner); }

    void AddProperty(const std::string& path, TPropertySetter setter);
    void AddHandler(const std::string& name, THandlerInfo handler);
    void AddField(const std::string& name, TFieldSetter setter);

    const TPropertySetter* FindProperty(const std::string& path) const;
    const THandlerInfo* FindHandler(const std::string& name) const;
    const TFieldSetter* FindField(const std::string& name) const;

private:
    template <class Entry>
    using TTable = std::map<std::string, Entry, TTextLess>;
    template <class Entry>
    const Entry* FindInChain(TTable<Entry> TClassInfo::*table, const std::string& name) const;

    std::string FName;
    std::string FBaseName;
    const TClassInfo* FBase = nullptr;
    TComponentFactory FFactory;
    TTable<TPropertySetter> FProperties;
    TTable<THandlerInfo> FHandlers;
    TTable<TFieldSetter> FFields;
};

}
