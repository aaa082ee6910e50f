#pragma once

#include "vcl/core/Events.h"

#include <memory>

namespace vcl {

// A token that callbacks hold instead of `this`: it reads null once its
// object is destroyed, so a menu entry or button that outlives the object
// does nothing when clicked. The owner keeps it as its last member, so it is
// cleared before the base class's destructor runs.
template <class T>
class TLiveness {
public:
    explicit TLiveness(T* object) : FObject(std::make_shared<T*>(object)) {}
    ~TLiveness() { *FObject = nullptr; }
    TLiveness(const TLiveness&) = delete;
    TLiveness& operator=(const TLiveness&) = delete;

    // A notify event that calls method on the object while it lives.
    TNotifyEvent Bind(void (T::*method)(TObject*)) const
    {
        return [object = FObject, method](TObject* sender) {
            if (*object)
                ((*object)->*method)(sender);
        };
    }

    // Reads null once the object is destroyed.
    std::shared_ptr<T* const> Token() const { return FObject; }

private:
    std::shared_ptr<T*> FObject;
};

}
