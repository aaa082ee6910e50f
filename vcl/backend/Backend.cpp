/*
 * Holds the process-wide backend, the wait sources and the key snooper in file-level globals that
 * are reachable only through these functions.
 */
#include "vcl/backend/Backend.h"

#include <algorithm>
#include <stdexcept>

namespace vcl::backend {

namespace {
std::unique_ptr<TBackend> gBackend;
std::vector<TWaitSource*> gWaitSources;
TKeySnooper gKeySnooper;
}

void AddWaitSource(TWaitSource* source) { gWaitSources.push_back(source); }

void RemoveWaitSource(TWaitSource* source)
{
    gWaitSources.erase(std::remove(gWaitSources.begin(), gWaitSources.end(), source), gWaitSources.end());
}

const std::vector<TWaitSource*>& WaitSources() { return gWaitSources; }

void SetKeySnooper(TKeySnooper snooper) { gKeySnooper = std::move(snooper); }

bool OfferKey(const TKeyStroke& stroke) { return gKeySnooper && gKeySnooper(stroke); }

bool KeysSnooped() { return static_cast<bool>(gKeySnooper); }

TBackend& Backend()
{
    // Throws until SetBackend has run; code that may run without a backend checks HasBackend or
    // uses CurrentScale, which falls back to the default scale.
    if (!gBackend)
        throw std::logic_error("no backend set");
    return *gBackend;
}

bool HasBackend() { return gBackend != nullptr; }

TScale CurrentScale() { return gBackend ? gBackend->Scale() : TScale(); }

void SetBackend(std::unique_ptr<TBackend> backend) { gBackend = std::move(backend); }

}
