/*
 * Makes TSetupSupporter known to the class registry by name, as a descendant of TComponent. Form
 * descriptions can then set its settings and attach its events by property name.
 * RegisterSupportClasses does this on its first call only.
 */
#include "support/SupportClasses.h"

#include "support/SetupSupporter.h"
#include "vcl/streaming/ClassBuilder.h"
#include "vcl/streaming/ClassRegistry.h"

#include <mutex>

using namespace vcl;

void RegisterSupportClasses()
{
    // call_once runs the registration on the first call alone, even when calls come from several
    // threads at once.
    static std::once_flag once;
    std::call_once(once, [] {
        // Each builder step binds a property name to a member. OnBeginCalib goes through the
        // setter SetOnBeginCalib rather than a field, and Channels is read as an integer with
        // rgByte.
        RegisterClass(TClassBuilder<TSetupSupporter>("TSetupSupporter", "TComponent")
                          .String("CompanyName", &TSetupSupporter::CompanyName)
                          .String("CardNameA", &TSetupSupporter::CardNameA)
                          .String("CardNameB", &TSetupSupporter::CardNameB)
                          .Boolean("UseCardNameB", &TSetupSupporter::UseCardNameB)
                          .String("CallHow", &TSetupSupporter::CallHow)
                          .Boolean("MultiPort", &TSetupSupporter::MultiPort)
                          .Integer("Channels", &TSetupSupporter::Channels, rgByte)
                          .Boolean("ChangeButtons", &TSetupSupporter::ChangeButtons)
                          .Boolean("bSeries", &TSetupSupporter::bSeries)
                          .Event("OnBeginCalib", &TSetupSupporter::SetOnBeginCalib)
                          .Event("OnGetCardString", &TSetupSupporter::OnGetCardString)
                          .Event("OnGetCalibString", &TSetupSupporter::OnGetCalibString)
                          .Event("OnStopButtonClick", &TSetupSupporter::OnStopButtonClick)
                          .Event("OnStartButtonClick", &TSetupSupporter::OnStartButtonClick)
                          .Info());
    });
}
