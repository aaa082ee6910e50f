#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/Events.h"

#include <cstdint>
#include <functional>
#include <string>

// Text line for one installed card (zero-based index).
using TPCIEvent = std::function<std::string(vcl::TObject* sender, int cardIndex)>;
// Text for one channel in a calibration pass; a usable reading sets itsAllBad false.
using TCalibEvent = std::function<std::string(vcl::TObject* sender, std::uint8_t channel, bool& itsAllBad)>;

// The frame every setup utility of the card maker shares: product words and
// switches that the support texts are assembled from.
class TSetupSupporter : public vcl::TComponent {
public:
    explicit TSetupSupporter(vcl::TComponent* owner);
    VCL_CLASS_NAME(TSetupSupporter)

    std::string CompanyName;
    std::string CardNameA;
    std::string CardNameB;
    bool UseCardNameB = false;
    std::string CallHow;
    bool MultiPort = false;
    std::uint8_t Channels = 8;
    bool ChangeButtons = true;
    bool bSeries = true;

    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    vcl::TNotifyEvent OnStopButtonClick;
    vcl::TNotifyEvent OnStartButtonClick;
    vcl::TNotifyEvent OnBeginCalib() const { return FOnBeginCalib; }
    void SetOnBeginCalib(vcl::TNotifyEvent handler);

    // The application's idle event: removes itself from the application, then builds the windows once.
    void ApplicationIdle(vcl::TObject* sender, bool& done);

private:
    vcl::TNotifyEvent FOnBeginCalib;
};
