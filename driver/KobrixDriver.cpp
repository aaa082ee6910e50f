#include "driver/KobrixDriver.h"

#include "vcl/core/LoadedLibrary.h"

#include <cerrno>
#include <cstring>

#include <utility>

namespace kobrix {

TGetNumCards GetNumCards = nullptr;
TDriverEntry QueryCardInfo = nullptr;
TDriverEntry QueryBARBase = nullptr;
TDriverEntry WaitForIRQ = nullptr;
TDriverEntry COSWaitForIRQ = nullptr;
TDriverEntry WDGHandleIRQ = nullptr;
TDriverEntry AbortRequest = nullptr;
TDriverEntry CloseCard = nullptr;
TDriverEntry WDGInit = nullptr;
TDriverEntry WDGSetTimeout = nullptr;
TDriverEntry WDGSetResetDuration = nullptr;
TDriverEntry WDGPet = nullptr;
TDriverEntry WDGReadTemp = nullptr;
TDriverEntry WDGReadStatus = nullptr;
TDriverEntry WDGStart = nullptr;
TDriverEntry WDGStop = nullptr;
TDriverEntry EmergencyReboot = nullptr;
TDriverEntry InPortB = nullptr;
TDriverEntry OutPortB = nullptr;
TDriverEntry InPort = nullptr;
TDriverEntry OutPort = nullptr;
TDriverEntry InPortL = nullptr;
TDriverEntry OutPortL = nullptr;
TDriverEntry InPortDWord = nullptr;
TDriverEntry OutPortDWord = nullptr;
TDriverEntry RelInPortB = nullptr;
TDriverEntry RelOutPortB = nullptr;
TDriverEntry RelInPort = nullptr;
TDriverEntry RelOutPort = nullptr;
TDriverEntry RelInPortL = nullptr;
TDriverEntry RelOutPortL = nullptr;
TDriverEntry RelInPortDWord = nullptr;
TDriverEntry RelOutPortDWord = nullptr;

namespace {

bool gDriverLoaded = false;
TLibraryState gLibraryState = lsMissing;
std::string gLoadError;

// The entries after GetNumCards, in the order they are looked up.
const std::pair<const char*, TDriverEntry*> kEntries[] = {
    {"QueryCardInfo", &QueryCardInfo},
    {"QueryBARBase", &QueryBARBase},
    {"WaitForIRQ", &WaitForIRQ},
    {"COSWaitForIRQ", &COSWaitForIRQ},
    {"WDGHandleIRQ", &WDGHandleIRQ},
    {"AbortRequest", &AbortRequest},
    {"CloseCard", &CloseCard},
    {"WDGInit", &WDGInit},
    {"WDGSetTimeout", &WDGSetTimeout},
    {"WDGSetResetDuration", &WDGSetResetDuration},
    {"WDGPet", &WDGPet},
    {"WDGReadTemp", &WDGReadTemp},
    {"WDGReadStatus", &WDGReadStatus},
    {"WDGStart", &WDGStart},
    {"WDGStop", &WDGStop},
    {"EmergencyReboot", &EmergencyReboot},
    {"InPortB", &InPortB},
    {"OutPortB", &OutPortB},
    {"InPort", &InPort},
    {"OutPort", &OutPort},
    {"InPortL", &InPortL},
    {"OutPortL", &OutPortL},
    {"InPortDWord", &InPortDWord},
    {"OutPortDWord", &OutPortDWord},
    {"RelInPortB", &RelInPortB},
    {"RelOutPortB", &RelOutPortB},
    {"RelInPort", &RelInPort},
    {"RelOutPort", &RelOutPort},
    {"RelInPortL", &RelInPortL},
    {"RelOutPortL", &RelOutPortL},
    {"RelInPortDWord", &RelInPortDWord},
    {"RelOutPortDWord", &RelOutPortDWord},
};

template <class F>
bool LookUp(const vcl::TLoadedLibrary& library, const char* name, F& entry)
{
    entry = library.Function<F>(name);
    return entry != nullptr;
}

}

const char* LibraryName() { return "libKOBRIX.so"; }

bool DriverLoaded() { return gDriverLoaded; }

TLibraryState LibraryState() { return gLibraryState; }

const std::string& LoadError() { return gLoadError; }

void LoadDriver()
{
    if (gDriverLoaded)
        return;
    // A name without a slash: the loader searches only its own list (the
    // program's run path, LD_LIBRARY_PATH, its cache and the system folders),
    // never the current directory.
    const vcl::TLoadedLibrary library(LibraryName());
    if (!library.Loaded()) {
        // A library absent from every folder the loader searched ends in the
        // loader's "no such file" reason after our bare name; a file it found
        // and refused (not a library, another architecture, no permission)
        // may be named by its bare name too, so the reason decides. Both
        // texts come from the C library in the same locale.
        const std::string& reason = library.Error();
        const std::string bareName = std::string(LibraryName()) + ": ";
        const std::string absent = std::strerror(ENOENT);
        const bool missing = reason.compare(0, bareName.size(), bareName) == 0 && reason.size() >= absent.size() &&
                             reason.compare(reason.size() - absent.size(), absent.size(), absent) == 0;
        gLibraryState = missing ? lsMissing : lsUnloadable;
        gLoadError = gLibraryState == lsUnloadable ? reason : "";
        return;
    }
    gLibraryState = lsOpened;
    gLoadError.clear();
    bool all = LookUp(library, "GetNumCards", GetNumCards);
    for (const auto& [name, entry] : kEntries)
        all = LookUp(library, name, *entry) && all;
    gDriverLoaded = all;
}

}
