#pragma once

#include "vcl/core/Accessible.h"

#include <atk/atk.h>

#include <functional>
#include <memory>

namespace vcl::access {

// ATK objects over the toolkit-neutral description. Each wraps one
// TAccessible through its liveness token, so a wrapper whose object is gone
// answers as defunct and never touches it. One wrapper an object, made on
// first use and kept until the object dies.

// The wrapper of object, made if needed; owned by the bridge (no reference added).
AtkObject* WrapperOf(TAccessible* object);
// The wrapper made for object, or null.
AtkObject* ExistingWrapperOf(const TAccessible* object);
// The object behind a wrapper; null once it is destroyed.
TAccessible* ObjectOf(AtkObject* wrapper);
// Called as object is destroyed: its wrapper (if any) turns defunct and is let go.
void ObjectDestroyed(TAccessible* object);
// Lets every wrapper go, as the bridge stops.
void ReleaseWrappers();

// The states last told for a wrapper, for telling only what changed.
TAccessStates& ToldStates(AtkObject* wrapper);
// The children last told, with a reference each.
std::vector<AtkObject*>& ToldChildren(AtkObject* wrapper);
// The text length last told.
int& ToldLength(AtkObject* wrapper);
// The text selection last told, as SelectedText gives it.
std::pair<int, int>& ToldSelection(AtkObject* wrapper);
// The selected characters of the object's text; every empty selection reads as (0, 0).
std::pair<int, int> SelectedText(const TAccessible& object);

// Runs work on the message loop later, never inside the bus's callback; set by the bridge.
void SetPoster(std::function<void(std::function<void()>)> poster);
void Post(std::function<void()> work);

AtkStateType AtkStateOf(TAccessState state);

}
