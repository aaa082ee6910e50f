#pragma once

#include <cstdint>
#include <string>

// Run-time binding to the card maker's driver library. The library lies
// outside the program and is found by the dynamic loader under its plain
// name; of its 33 entries only GetNumCards is ever called, the others are
// looked up so that DriverLoaded tells whether the library is complete.
namespace kobrix {

// The number of installed cards; 0 or less means none.
using TGetNumCards = std::int32_t (*)();
// An entry that is looked up but never called; its signature is the library's business.
using TDriverEntry = void (*)();

extern TGetNumCards GetNumCards;
extern TDriverEntry QueryCardInfo;
extern TDriverEntry QueryBARBase;
extern TDriverEntry WaitForIRQ;
extern TDriverEntry COSWaitForIRQ;
extern TDriverEntry WDGHandleIRQ;
extern TDriverEntry AbortRequest;
extern TDriverEntry CloseCard;
extern TDriverEntry WDGInit;
extern TDriverEntry WDGSetTimeout;
extern TDriverEntry WDGSetResetDuration;
extern TDriverEntry WDGPet;
extern TDriverEntry WDGReadTemp;
extern TDriverEntry WDGReadStatus;
extern TDriverEntry WDGStart;
extern TDriverEntry WDGStop;
extern TDriverEntry EmergencyReboot;
extern TDriverEntry InPortB;
extern TDriverEntry OutPortB;
extern TDriverEntry InPort;
extern TDriverEntry OutPort;
extern TDriverEntry InPortL;
extern TDriverEntry OutPortL;
extern TDriverEntry InPortDWord;
extern TDriverEntry OutPortDWord;
extern TDriverEntry RelInPortB;
extern TDriverEntry RelOutPortB;
extern TDriverEntry RelInPort;
extern TDriverEntry RelOutPort;
extern TDriverEntry RelInPortL;
extern TDriverEntry RelOutPortL;
extern TDriverEntry RelInPortDWord;
extern TDriverEntry RelOutPortDWord;

// The file name the loader searches for: "libKOBRIX.so".
const char* LibraryName();
// True once a load found all 33 entries.
bool DriverLoaded();
// What the last LoadDriver found: no library under the name, a file the
// loader could not load, or a library in memory (complete or not).
enum TLibraryState { lsMissing, lsUnloadable, lsOpened };
TLibraryState LibraryState();
// The loader's reason when the state is lsUnloadable; empty otherwise.
const std::string& LoadError();
// Loads the library and looks up every entry, unless an earlier call found
// them all. A missing or unloadable library leaves every entry unset; a
// library without some entries keeps those it has. Nothing is shown (the
// state and reason above tell what happened): a later call simply tries
// again. The library is never unloaded.
void LoadDriver();

}
