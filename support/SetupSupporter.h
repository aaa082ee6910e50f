#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/Events.h"
#include "vcl/core/Liveness.h"
#include "vcl/core/Messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vcl {
class TButton;
class TControl;
class TLabel;
class TMemo;
}
class THelpForm;
class TPCIForm;
class TTechForm;

// Text line for one installed card (zero-based index).
using TPCIEvent = std::function<std::string(vcl::TObject* sender, int cardIndex)>;
// Text for one channel in a calibration pass; a usable reading sets itsAllBad false.
using TCalibEvent = std::function<std::string(vcl::TObject* sender, std::uint8_t channel, bool& itsAllBad)>;

// The three controls of one calibration panel. Each is named by the variable
// that holds it, and the supporter reads that variable at every use, so a
// control replaced after registration is the one used; a variable holding
// none is skipped.
struct TCalibPanel {
    template <class S, class B, class H>
    TCalibPanel(S*& status, B*& button, H*& hidden)
        : StatusControl([&status]() -> vcl::TMemo* { return status; })
        , RunButton([&button]() -> vcl::TButton* { return button; })
        , HiddenControl([&hidden]() -> vcl::TControl* { return hidden; })
    {
    }

    // Line n shows channel n while a run is active.
    std::function<vcl::TMemo*()> StatusControl;
    // Becomes "Stop" when a run starts and "Start" when it ends (with ChangeButtons).
    std::function<vcl::TButton*()> RunButton;
    // Hidden at the start of every pass; showing it again is the application's part.
    std::function<vcl::TControl*()> HiddenControl;
};

// The frame every setup utility of the card maker shares: product words and
// switches that the support texts are assembled from. At the application's
// first idle moment it adds a header label naming the card to the main
// window and builds the help, technical-support and (with OnGetCardString)
// installed-cards windows; 100 ms later it opens the help once. A hidden
// window's timer drives that opening and the calibration passes.
class TSetupSupporter : public vcl::TComponent {
public:
    explicit TSetupSupporter(vcl::TComponent* owner);
    ~TSetupSupporter() override;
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
    // Stores the handler, then sets or stops the timer as the run and the pending help require.
    void SetOnBeginCalib(vcl::TNotifyEvent handler);

    // The application's idle event: removes itself from the application, then builds the windows once.
    void ApplicationIdle(vcl::TObject* sender, bool& done);

    // The windows and the header, nullptr until the first idle moment (FPCIForm
    // stays nullptr without OnGetCardString). The main window owns them.
    THelpForm* HelpForm() const { return FHelpForm; }
    TTechForm* TechForm() const { return FTechForm; }
    TPCIForm* PCIForm() const { return FPCIForm; }
    vcl::TLabel* HeaderLabel() const { return FHeaderLabel; }

    // OnClick of the File-menu entry: shows the installed-cards window.
    void DisplayPCIClick(vcl::TObject* sender);
    // OnClick of the Close buttons: hides the window that holds the button.
    void CloseButtonClick(vcl::TObject* sender);

    // Calibration. Panels are registered before a run starts, in the order
    // their lines are written; each status list should hold Channels lines.
    void AddCalibPanel(const TCalibPanel& panel);
    bool Calibrating() const { return FCalibrating; }
    // Starts or stops a run: the first pass follows 100 ms after a start.
    void SetCalibrating(bool value);
    // Gives the panels' buttons "Stop" and OnStopButtonClick (with
    // ChangeButtons), then starts a run.
    void StartCalibration();
    // Gives the panels' buttons "Start" and OnStartButtonClick (with
    // ChangeButtons), then stops the run.
    void EndCalibration();
    // Writes "Channel <n>", a tab and text into line n of every panel's status list.
    void ShowChannelString(std::uint8_t channel, const std::string& text);

private:
    void BuildWindows();
    void AddDisplayPCIEntry(const std::string& cardName);
    // Fills the installed-cards window; returns whether any card was listed.
    bool ListCards(const std::string& cardName);
    void UpdateTimer();
    void WndProc(vcl::TMessage& message);
    void TimerTick();
    void CalibrationPass();
    // Opens a message box through box with the timer held: no tick arrives
    // while it waits for its answer. Afterwards the timer runs again as the
    // run and the pending help then require. Returns the box's answer.
    int HoldingTimer(const std::function<int()>& box);

    bool FShowHelpPending = false;
    bool FCalibrating = false;
    // Message boxes of the supporter open now; the timer is held while any is.
    int FBoxesOpen = 0;
    vcl::HWND FWindowHandle = 0;
    vcl::TNotifyEvent FOnBeginCalib;
    vcl::TLabel* FHeaderLabel = nullptr;
    TPCIForm* FPCIForm = nullptr;
    THelpForm* FHelpForm = nullptr;
    TTechForm* FTechForm = nullptr;
    std::vector<TCalibPanel> FCalibPanels;
    // The windows' buttons and menu entry call back through this token, so they do nothing once the supporter is gone.
    vcl::TLiveness<TSetupSupporter> FSelf;
};
