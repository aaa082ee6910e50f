/*
 * Runs the calibration cycle of the setup supporter. StartCalibration and EndCalibration switch
 * the calibrating flag. When ChangeButtons is set, they also swap every registered panel's run
 * button between Stop and Start. CalibrationPass asks OnGetCalibString for one line per channel
 * and writes it into each panel's status memo at that channel's row. Panels are held in
 * FCalibPanels by AddCalibPanel, and every pass and every button swap walks all of them.
 */
#include "support/SetupSupporter.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/Memo.h"
#include "vcl/forms/Application.h"

using namespace vcl;

namespace {

// Both message boxes share these flags: a warning icon, brought to the foreground, kept topmost.
constexpr unsigned kBoxFlags = MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST;

}

void TSetupSupporter::AddCalibPanel(const TCalibPanel& panel) { FCalibPanels.push_back(panel); }

void TSetupSupporter::SetCalibrating(bool value)
{
    // Setting the value it already has returns early, so UpdateTimer runs only on a real change.
    if (value == FCalibrating)
        return;
    FCalibrating = value;
    UpdateTimer();
}

void TSetupSupporter::StartCalibration()
{
    if (ChangeButtons) {
        for (const TCalibPanel& panel : FCalibPanels) {
            if (TButton* button = panel.RunButton()) {
                // The button now stops the run; EndCalibration later puts OnStartButtonClick back.
                button->OnClick = OnStopButtonClick;
                button->SetCaption("Stop");
            }
        }
    }
    SetCalibrating(true);
}

void TSetupSupporter::EndCalibration()
{
    if (ChangeButtons) {
        for (const TCalibPanel& panel : FCalibPanels) {
            if (TButton* button = panel.RunButton()) {
                button->OnClick = OnStartButtonClick;
                button->SetCaption("Start");
            }
        }
    }
    SetCalibrating(false);
}

// A status list shorter than the channel number is padded with empty lines.
void TSetupSupporter::ShowChannelString(std::uint8_t channel, const std::string& text)
{
    // Channel 3 with text "ok" gives "Channel 3\tok"; the uint8_t is printed as a number.
    const std::string line = "Channel " + std::to_string(channel) + "\t" + text;
    for (const TCalibPanel& panel : FCalibPanels) {
        TMemo* status = panel.StatusControl();
        if (!status)
            continue;
        TStrings& lines = status->Lines();
        // A memo holding 1 line, written for channel 3, gets three empty lines so Count reaches 4,
        // then row 3 is replaced.
        while (lines.Count() <= channel)
            lines.Add("");
        lines.SetStrings(channel, line);
    }
}

// The run flag goes off before either message box opens, and the timer is
// held while it is open: no pass runs while a box waits for its answer.
void TSetupSupporter::CalibrationPass()
{
    if (FOnBeginCalib)
        FOnBeginCalib(this);
    // With no callback there is nothing to ask, so the flag drops before the box and
    // EndCalibration restores the Start buttons after it.
    if (!OnGetCalibString) {
        SetCalibrating(false);
        HoldingTimer([] {
            return Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                "OnGetCalibString Not Assigned", MB_OK | kBoxFlags);
        });
        EndCalibration();
        return;
    }
    for (const TCalibPanel& panel : FCalibPanels) {
        if (TControl* hidden = panel.HiddenControl())
            hidden->Hide();
    }
    // This starts true; the failure box below opens only if it is still true after every channel's
    // call.
    bool itsAllBad = true;
    // Channels 0 through Channels - 1; with Channels at 0 no call is made, itsAllBad stays true
    // and the failure box shows.
    for (int channel = 0; channel < Channels; ++channel) {
        const auto ch = static_cast<std::uint8_t>(channel);
        std::string text = OnGetCalibString(this, ch, itsAllBad);
        ShowChannelString(ch, text);
    }
    if (!itsAllBad)
        return;
    SetCalibrating(false);
    const int answer = HoldingTimer([] {
        return Application->MessageBox(
            "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
            "Total A/D failure", MB_RETRYCANCEL | MB_DEFBUTTON2 | kBoxFlags);
    });
    // Retry turns calibration back on and leaves the buttons as they are; any other answer ends it
    // and restores Start.
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        EndCalibration();
}
