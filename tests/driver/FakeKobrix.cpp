// A stand-in for the card maker's driver library, for tests only. It exports
// the 33 entries the binding looks up; GetNumCards answers the number in the
// environment variable FAKE_KOBRIX_CARDS (0 when unset), so one library
// serves every card count. Built with FAKE_KOBRIX_WITHOUT_WDGPET it lacks
// WDGPet, like an incomplete installation; with FAKE_KOBRIX_WITHOUT_GETNUMCARDS
// it lacks the one entry the program calls.

#include <cstdint>
#include <cstdlib>

extern "C" {

#ifndef FAKE_KOBRIX_WITHOUT_GETNUMCARDS
std::int32_t GetNumCards()
{
    const char* cards = std::getenv("FAKE_KOBRIX_CARDS");
    return cards ? static_cast<std::int32_t>(std::atoi(cards)) : 0;
}
#endif

void QueryCardInfo() {}
void QueryBARBase() {}
void WaitForIRQ() {}
void COSWaitForIRQ() {}
void WDGHandleIRQ() {}
void AbortRequest() {}
void CloseCard() {}
void WDGInit() {}
void WDGSetTimeout() {}
void WDGSetResetDuration() {}
#ifndef FAKE_KOBRIX_WITHOUT_WDGPET
void WDGPet() {}
#endif
void WDGReadTemp() {}
void WDGReadStatus() {}
void WDGStart() {}
void WDGStop() {}
void EmergencyReboot() {}
void InPortB() {}
void OutPortB() {}
void InPort() {}
void OutPort() {}
void InPortL() {}
void OutPortL() {}
void InPortDWord() {}
void OutPortDWord() {}
void RelInPortB() {}
void RelOutPortB() {}
void RelInPort() {}
void RelOutPort() {}
void RelInPortL() {}
void RelOutPortL() {}
void RelInPortDWord() {}
void RelOutPortDWord() {}
}
