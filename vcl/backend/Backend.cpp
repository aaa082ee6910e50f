#include "vcl/backend/Backend.h"

#include <stdexcept>

namespace vcl::backend {

namespace {
std::unique_ptr<TBackend> gBackend;
TWaitSource* gWaitSource = nullptr;
}

void SetWaitSource(TWaitSource* source) { gWaitSource = source; }

TWaitSource* WaitSource() { return gWaitSource; }

TBackend& Backend()
{
    if (!gBackend)
        throw std::logic_error("no backend set");
    return *gBackend;
}

bool HasBackend() { return gBackend != nullptr; }

int CurrentScale() { return gBackend ? gBackend->Scale() : 1; }

void SetBackend(std::unique_ptr<TBackend> backend) { gBackend = std::move(backend); }

}
