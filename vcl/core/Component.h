#pragma once

#include "vcl/core/Object.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vcl {

enum TComponentStateFlag : unsigned {
    csLoading = 1,
    csDesigning = 2,
    csDestroying = 4,
};
using TComponentState = unsigned;

// A component is owned by another component, which frees it. Owner and
// parent are separate: the owner frees, a control's parent draws and routes
// input.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    VCL_CLASS_NAME(TComponent)

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    // Throws EComponentError when another component of the same owner has
    // the name already (names are compared case-insensitively).
    void SetName(const std::string& name);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    TComponentState ComponentState() const { return FComponentState; }
    bool HasState(TComponentStateFlag flag) const { return (FComponentState & flag) != 0; }
    void SetState(TComponentStateFlag flag, bool on);

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(static_cast<size_t>(index)); }
    // Case-insensitive look-up among the owned components, in constant time:
    // a form of thousands of components checks and finds each name.
    TComponent* FindComponent(const std::string& name) const;

    // Called by the form reader once the whole tree is read and references
    // are resolved; clears csLoading.
    virtual void Loaded();

    // Throws EComponentError when a component of the same name is owned already.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

protected:
    // Frees the owned components, last first. Derived destructors call this
    // when their owned components must go before the derived part is gone.
    void DestroyComponents();

private:
    void IndexName(TComponent* component);
    void UnindexName(TComponent* component);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    // The named owned components by their names in lower case.
    std::unordered_map<std::string, TComponent*> FNames;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState = 0;
};

}
