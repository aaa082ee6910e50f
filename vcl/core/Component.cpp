#include "vcl/core/Component.h"

#include "vcl/core/Exceptions.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    FComponentState |= csDestroying;
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        last->FOwner = nullptr;
        delete last;
    }
}

void TComponent::SetName(const std::string& name)
{
    if (SameText(name, FName)) {
        FName = name;
        return;
    }
    if (FOwner && !name.empty() && FOwner->FindComponent(name))
        throw EComponentError("A component named " + name + " already exists");
    FName = name;
}

void TComponent::SetState(TComponentStateFlag flag, bool on)
{
    if (on)
        FComponentState |= flag;
    else
        FComponentState &= ~static_cast<unsigned>(flag);
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (TComponent* c : FComponents) {
        if (SameText(c->FName, name))
            return c;
    }
    return nullptr;
}

void TComponent::Loaded() { SetState(csLoading, false); }

void TComponent::InsertComponent(TComponent* component)
{
    if (component->FOwner)
        component->FOwner->RemoveComponent(component);
    component->FOwner = this;
    FComponents.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it != FComponents.end())
        FComponents.erase(it);
    component->FOwner = nullptr;
}

}
