#include "support/SetupSupporter.h"

#include "driver/KobrixDriver.h"
#include "support/HelpForm.h"
#include "support/PCIForm.h"
#include "support/SupportTexts.h"
#include "support/TechForm.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/Menus.h"
#include "vcl/core/Exceptions.h"
#include "vcl/forms/Application.h"

#include <algorithm>

using namespace vcl;

namespace {

constexpr unsigned kTimerId = 1;
constexpr unsigned kTimerInterval = 100;
// More cards than a computer holds. A driver reporting more is asked for the
// first ones only, so a wrong count cannot hold up the window thread.
constexpr int kMaxListedCards = 256;

}

TSetupSupporter::TSetupSupporter(TComponent* owner)
    : TComponent(owner)
    , FSelf(this)
{
    FWindowHandle = AllocateHWnd([this](TMessage& message) { WndProc(message); });
}

// The windows belong to the main window and may be gone already; only the
// hidden window, and with it any timer of a pending help or a run, is ended
// here. The timer is killed directly rather than through UpdateTimer, which
// would set it again while the help is pending.
TSetupSupporter::~TSetupSupporter()
{
    if (HasApplication()) {
        KillTimer(FWindowHandle, kTimerId);
        DeallocateHWnd(FWindowHandle);
    }
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent handler)
{
    FOnBeginCalib = std::move(handler);
    UpdateTimer();
}

void TSetupSupporter::ApplicationIdle(TObject* sender, bool&)
{
    // The hook goes first, so that a build that fails is not tried again.
    if (auto* application = dynamic_cast<TApplication*>(sender))
        application->OnIdle = nullptr;
    BuildWindows();
}

void TSetupSupporter::BuildWindows()
{
    if (HasState(csDesigning))
        return;
    TCustomForm* main = Application->MainForm();
    if (!main)
        return;
    const std::string cardName = UseCardNameB ? CardNameB : CardNameA;

    FHeaderLabel = new TLabel(main);
    FHeaderLabel->SetName("HeaderLabel");
    FHeaderLabel->SetAlign(alTop);
    FHeaderLabel->SetAlignment(taCenter);
    FHeaderLabel->Font().SetSize(18);
    FHeaderLabel->Font().SetName("Tahoma");
    FHeaderLabel->Font().SetStyle(fsBold);
    FHeaderLabel->Font().SetColor(clBlack);
    FHeaderLabel->SetParent(main);

    FHelpForm = new THelpForm(main, HelpRtf(*this, cardName));
    FTechForm = new TTechForm(main, TechSupportText(*this), FSelf.Bind(&TSetupSupporter::CloseButtonClick));

    bool cardsFound = true;
    if (OnGetCardString) {
        AddDisplayPCIEntry(cardName);
        FPCIForm = new TPCIForm(main, cardName, FSelf.Bind(&TSetupSupporter::CloseButtonClick));
        cardsFound = ListCards(cardName);
    } else {
        FPCIForm = nullptr;
    }
    FHeaderLabel->SetCaption(HeaderCaption(*this, cardName, cardsFound));

    FShowHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::AddDisplayPCIEntry(const std::string& cardName)
{
    TMainMenu* menu = Application->MainForm()->Menu();
    if (!menu)
        return;
    TMenuItem* items = menu->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TMenuItem* file = items->Items(i);
        if (file->Caption() != "&File")
            continue;
        auto* entry = new TMenuItem(file);
        entry->SetName("DisplayPCI");
        entry->SetCaption(DisplayCardsCaption(cardName));
        entry->OnClick = FSelf.Bind(&TSetupSupporter::DisplayPCIClick);
        file->Insert(0, entry);
        return;
    }
}

// Without a loaded library with GetNumCards the count is unknown: the window
// says why and no driver function is called. The lines are gathered and laid
// out once, at the end.
bool TSetupSupporter::ListCards(const std::string& cardName)
{
    TStrings& lines = FPCIForm->PCIMemo->Lines();
    kobrix::LoadDriver();
    if (!kobrix::GetNumCards) {
        lines.SetText(DriverFaultText(cardName));
        return false;
    }
    const int count = kobrix::GetNumCards();
    bool found = false;
    lines.BeginUpdate();
    try {
        lines.Clear();
        for (int card = 0; card < std::min(count, kMaxListedCards); ++card) {
            std::string line = OnGetCardString(this, card);
            if (!line.empty()) {
                lines.Add(line);
                found = true;
            }
        }
        if (!found)
            lines.Add("No Card Found");
        if (count > kMaxListedCards)
            lines.Add(CardsCappedText(cardName, count, kMaxListedCards));
    } catch (...) {
        lines.EndUpdate();
        throw;
    }
    lines.EndUpdate();
    return found;
}

void TSetupSupporter::DisplayPCIClick(TObject*)
{
    if (FPCIForm)
        FPCIForm->Show();
}

void TSetupSupporter::CloseButtonClick(TObject* sender)
{
    if (auto* control = dynamic_cast<TControl*>(sender); control && control->Parent())
        control->Parent()->Hide();
}

void TSetupSupporter::UpdateTimer()
{
    KillTimer(FWindowHandle, kTimerId);
    if (FBoxesOpen == 0 && (FCalibrating || FShowHelpPending) && SetTimer(FWindowHandle, kTimerId, kTimerInterval) == 0)
        throw EOutOfResources("Not enough timers available");
}

int TSetupSupporter::HoldingTimer(const std::function<int()>& box)
{
    ++FBoxesOpen;
    KillTimer(FWindowHandle, kTimerId);
    int answer = 0;
    try {
        answer = box();
    } catch (...) {
        --FBoxesOpen;
        UpdateTimer();
        throw;
    }
    --FBoxesOpen;
    UpdateTimer();
    return answer;
}

void TSetupSupporter::WndProc(TMessage& message)
{
    if (message.Msg != WM_TIMER) {
        message.Result = DefWindowProc(FWindowHandle, message.Msg, message.WParam, message.LParam);
        return;
    }
    try {
        TimerTick();
    } catch (const std::exception& e) {
        // The run stays active, but a pass that fails every time must not
        // stack error boxes: the next tick comes 100 ms after this box closes.
        HoldingTimer([&e] {
            Application->HandleException(e);
            return 0;
        });
    }
}

void TSetupSupporter::TimerTick()
{
    if (FShowHelpPending) {
        if (FHelpForm)
            FHelpForm->Show();
        FShowHelpPending = false;
        UpdateTimer();
        return;
    }
    if (FCalibrating)
        CalibrationPass();
}
