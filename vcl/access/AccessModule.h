#pragma once

#include "vcl/backend/Backend.h"
#include "vcl/core/Accessible.h"

#include <functional>

namespace vcl::access {

// The bridge to the desktop's accessibility bus is a module the program loads
// only when the desktop asks for it, so that a program without accessibility
// neither links nor loads GLib, ATK and D-Bus. The program is linked from the
// static layer libraries and exports no symbols; a module linking them again
// would get copies of their globals (the access observer, the wait source,
// the message queue) that the program never reads. So the module links no
// layer at all: it compiles against their headers, calls the description
// through TAccessible's virtuals, and reaches the program's globals only
// through this host, which the program hands to the module's one entry point.

// What the program offers the module; it outlives everything the module makes.
class TAccessHost {
public:
    // The application's object, the root of the tree.
    virtual TAccessible* Root() = 0;
    // Sets the one observer of the description; null for none.
    virtual void Observe(TAccessObserver* observer) = 0;
    // Serves source inside the backend's wait; null for none.
    virtual void Serve(backend::TWaitSource* source) = 0;
    // Runs work from the message loop as a posted message, never inside the caller.
    virtual void Post(std::function<void()> work) = 0;
    // Offers every key to snooper before the program handles it; null for none.
    virtual void SnoopKeys(backend::TKeySnooper snooper) = 0;

protected:
    ~TAccessHost() = default;
};

// What the module gives back: the bridge, off until started. The program
// follows the desktop's switch itself and starts and stops it. Deleting it
// takes the program off the bus and gives the host back everything it was
// handed; it is deleted before the host.
class TAccessModule {
public:
    virtual ~TAccessModule() = default;
    // Registers with the accessibility bus, unless it is registered.
    virtual void Start() = 0;
    // Leaves the bus and tells nothing more until started again.
    virtual void Stop() = 0;
};

// The module's entry point, exported by this name: makes the bridge.
extern "C" {
using TAccessEntry = TAccessModule* (TAccessHost& host);
}
inline constexpr const char* kAccessEntryName = "mdq_access_open";

}
