#pragma once

#include "vcl/access/AccessModule.h"
#include "vcl/core/Messages.h"

#include <deque>

namespace vcl::access {

// The host an accessibility bridge is handed: the program's description,
// backend and message loop. Made after the application, destroyed before it,
// and after the bridge it was handed to.
class TLoopAccessHost : public TAccessHost {
public:
    TLoopAccessHost();
    ~TLoopAccessHost();
    TLoopAccessHost(const TLoopAccessHost&) = delete;
    TLoopAccessHost& operator=(const TLoopAccessHost&) = delete;

    TAccessible* Root() override;
    void Observe(TAccessObserver* observer) override;
    void Serve(backend::TWaitSource* source) override;
    void Post(std::function<void()> work) override;
    void SnoopKeys(backend::TKeySnooper snooper) override;

private:
    void WndProc(TMessage& message);

    HWND FWindow = 0;
    backend::TWaitSource* FServed = nullptr;
    std::deque<std::function<void()>> FWork;
};

}
