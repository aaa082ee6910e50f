#pragma once

#include "vcl/streaming/ClassInfo.h"
#include "vcl/streaming/Description.h"
#include "vcl/streaming/ReadError.h"

#include <any>
#include <functional>
#include <typeinfo>

namespace vcl {

class TComponent;

// What a property setter may ask of the reader while a description loads.
class TReadContext {
public:
    // Stores the component that a reference names; false when its class
    // does not fit the property.
    using TReferenceAssign = std::function<bool(TComponent& target)>;

    // The component the description is loaded into; asked by BindHandler
    // when it binds a handler.
    virtual TComponent& Root() = 0;
    // Called by reference properties while their block is read: the reader
    // looks the named component up among the root's components after the
    // whole description is read, so a reference may name a later block.
    virtual void AddReference(const TValue& value, TReferenceAssign assign) = 0;
    // Called by event properties while their block is read: the root
    // class's published handler that value names; throws EReadError when
    // there is none.
    virtual const THandlerInfo& FindHandler(const TValue& value) = 0;

    // The named handler bound to the root as an event of type F; throws
    // EReadError when the handler takes other parameters.
    template <class F>
    F BindHandler(const TValue& value)
    {
        const THandlerInfo& handler = FindHandler(value);
        if (handler.Shape != typeid(F))
            throw EReadError(value.Line, "handler '" + value.Text + "' does not fit this event");
        return std::any_cast<F>(handler.Bind(Root()));
    }

protected:
    ~TReadContext() = default;
};

}
