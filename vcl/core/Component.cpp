/*
 * Keeps each component's owned children in insertion order, plus a lower-case name index for
 * case-insensitive look-up, and keeps both in step through insertion, renaming, removal and
 * destruction. A component attaches to its owner when constructed. Destroying it frees its
 * children last first and then detaches it from its own owner.
 */
#include "vcl/core/Component.h"

#include "vcl/core/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace vcl {

namespace {

std::string NameKey(const std::string& name)
{
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Set before the children go, so code run during their destruction can test
    // HasState(csDestroying).
    FComponentState |= csDestroying;
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    // Unlinks the child and nulls its owner before the delete, so the child's destructor does not
    // call RemoveComponent on this list.
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        UnindexName(last);
        last->FOwner = nullptr;
        delete last;
    }
}

void TComponent::SetName(const std::string& name)
{
    // A change of case only (Button1 to BUTTON1) keeps the same lower-case key, so only the
    // spelling is stored.
    if (SameText(name, FName)) {
        FName = name;
        return;
    }
    if (FOwner && !name.empty() && FOwner->FindComponent(name))
        throw EComponentError("A component named " + name + " already exists");
    if (FOwner)
        FOwner->UnindexName(this);
    FName = name;
    if (FOwner)
        FOwner->IndexName(this);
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
    auto it = FNames.find(NameKey(name));
    return it == FNames.end() ? nullptr : it->second;
}

void TComponent::IndexName(TComponent* component)
{
    if (!component->FName.empty())
        FNames.emplace(NameKey(component->FName), component);
}

void TComponent::UnindexName(TComponent* component)
{
    if (component->FName.empty())
        return;
    auto it = FNames.find(NameKey(component->FName));
    // Erases only an entry that maps to this component, leaving a namesake's entry in place.
    if (it != FNames.end() && it->second == component)
        FNames.erase(it);
}

void TComponent::Loaded() { SetState(csLoading, false); }

void TComponent::InsertComponent(TComponent* component)
{
    // An empty name never matches, because FindComponent returns null for it, and re-inserting the
    // same component passes.
    if (TComponent* namesake = FindComponent(component->FName); namesake && namesake != component)
        throw EComponentError("A component named " + component->FName + " already exists");
    if (component->FOwner)
        component->FOwner->RemoveComponent(component);
    component->FOwner = this;
    FComponents.push_back(component);
    IndexName(component);
}

void TComponent::RemoveComponent(TComponent* component)
{
    UnindexName(component);
    // Components mostly go last first: search from the end.
    auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
    // std::next(it).base() is the forward iterator to the same element the reverse iterator found.
    if (it != FComponents.rend())
        FComponents.erase(std::next(it).base());
    component->FOwner = nullptr;
}

}
