#pragma once

#include "common/Headless.h"

#include "vcl/access/LoopAccessHost.h"
#include "vcl/access/atk/AtkBridge.h"
#include "vcl/access/atk/AtkWrapper.h"

#include <memory>

// ATK's objects over forms on the headless desktop: the bridge observes the
// description and posts its work to the loop, but joins no bus.
class AtkFixture : public HeadlessTest {
protected:
    using HeadlessTest::HeadlessTest;

    // Called by a test's SetUp once its forms are up.
    void Observe()
    {
        host = std::make_unique<vcl::access::TLoopAccessHost>();
        bridge = std::make_unique<vcl::access::TAtkBridge>(*host);
        vcl::SetAccessObserver(bridge.get());
        vcl::access::SetPoster([this](std::function<void()> work) { host->Post(std::move(work)); });
    }

    void TearDown() override
    {
        vcl::SetAccessObserver(nullptr);
        vcl::access::SetPoster(nullptr);
        vcl::access::ReleaseWrappers();
        bridge.reset();
        host.reset();
    }

    std::unique_ptr<vcl::access::TLoopAccessHost> host;
    std::unique_ptr<vcl::access::TAtkBridge> bridge;
};
