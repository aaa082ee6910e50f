/*
 * A panel holding a popup's controls and text. It starts hidden, hides itself once on a design
 * surface, and is moved into a popup by BuildPopup. SelectJumper applies the radio rule over the
 * panel's direct TTwoJumper children. Its accessibility members name, describe and make it
 * focusable only while it is in a popup.
 */
#include "board/RadioPanel.h"

#include "board/TwoJumper.h"
#include "vcl/controls/Frame3D.h"

using namespace vcl;

TRadioPanel::TRadioPanel(TComponent* owner)
    : TCustomPanel(owner)
{
    SetAnchors(akLeft | akTop);
    // Without csSetCaption a panel placed in a designer does not take its name as caption.
    SetControlStyle(ControlStyle() & ~csSetCaption);
    SetBevelOuter(bvNone);
    SetHeight(100);
    SetWidth(194);
    SetVisibleQuietly(false);
}

void TRadioPanel::SetFinalAnchors(TAnchors value)
{
    // Before the move the value is only stored, and BuildPopup applies it after reparenting.
    if (FInPopup)
        SetAnchors(value);
    FFinalAnchors = value;
}

void TRadioPanel::SelectJumper(TTwoJumper* jumper)
{
    // Only a real state flip raises the event. Example: with A closed and B open, selecting B
    // opens A, closes B and fires. Selecting A again fires nothing, and a null jumper opens them
    // all.
    bool changed = false;
    for (TTwoJumper* each : Jumpers()) {
        bool closed = each == jumper;
        if (each->Closed() != closed)
            changed = true;
        each->SetClosed(closed);
    }
    if (changed && OnRadioChange)
        OnRadioChange(jumper);
}

std::vector<TTwoJumper*> TRadioPanel::Jumpers() const
{
    std::vector<TTwoJumper*> jumpers;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        // Only direct children are checked, and only those whose class name matches are cast.
        if (!control->ClassNameIs("TTwoJumper"))
            continue;
        if (auto* jumper = dynamic_cast<TTwoJumper*>(control))
            jumpers.push_back(jumper);
    }
    return jumpers;
}

void TRadioPanel::Paint()
{
    // FDesignHidden makes the hiding happen once.
    if (HasState(csDesigning) && !FDesignHidden) {
        SetVisible(false);
        FDesignHidden = true;
    }
    TCustomPanel::Paint();
    // The panel draws no focus of its own; the high-contrast look frames it so that the keys' target is seen.
    if (Focused() && SystemContrast() == ctHigh) {
        TFrame3D frame{ClientRect()};
        FocusEdge(Canvas(), frame);
    }
}

std::string TRadioPanel::AccessName() const { return FInPopup && Parent() ? Parent()->Caption() : std::string(); }

std::string TRadioPanel::AccessDescription() const
{
    std::string text;
    for (int i = 0; i < FLines.Count(); ++i)
        text += (text.empty() ? "" : " ") + FLines[i];
    return text;
}

TAccessStates TRadioPanel::AccessStates() const
{
    // Focusable only inside a popup, and only while it can take the focus.
    return TCustomPanel::AccessStates() | (FInPopup && CanFocus() ? TAccessStates(asFocusable) : 0);
}
