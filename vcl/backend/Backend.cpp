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

TScale CurrentScale() { return gBackend ? gBackend->Scale() : TScale(); }

void SetBackend(std::unique_ptr<TBackend> backend) { gBackend = std::move(backend); }

}
