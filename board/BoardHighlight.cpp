/*
 * Builds and paints the highlight circles. The constructor sets the size, creates the three look
 * bitmaps and loads the ring colour and strengths from a table row chosen by HighlightType.
 * SetTitle keeps the title as given and also derives a plain form and an identifier form.
 * SameGroup and GroupMembers decide which circles act together. SetRadioPanel refuses a panel that
 * a circle of another group already holds, and on a design surface it offers to copy the panel to
 * the group. Paint builds the looks from what lies beneath the circle, then copies the look that
 * fits the hover and popup state.
 */
#include "board/BoardHighlight.h"

#include "board/BoardImage.h"
#include "board/RadioPanel.h"
#include "board/ShadeRing.h"
#include "vcl/forms/Application.h"

#include <cctype>

using namespace vcl;

namespace {

// One row per highlight type: the ring colour, then the strengths ShadeRing gets for the idle, lit
// and focus looks.
struct TTypeRow {
    TColor RingColor;
    float Idle;
    float Lit;
    float Focus;
};

// Blue for options, yellow for settings, red for calibration.
constexpr TTypeRow kTypeTable[] = {
    {0x00FF0000, 0.25f, 0.5f, 1.0f},
    {0x0000FFFF, 0.5f, 0.75f, 1.0f},
    {0x000000FF, 0.5f, 0.75f, 1.0f},
};

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}

std::string StripAmpersands(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c != '&')
            out += c;
    }
    return out;
}

std::string TitleToIdent(const std::string& s)
{
    bool isIdent = !s.empty() && IsIdentStart(s[0]);
    // The loop stops at the first character that cannot appear in an identifier.
    for (size_t i = 1; isIdent && i < s.size(); ++i)
        isIdent = IsIdentChar(s[i]);
    if (s.empty() || isIdent)
        return s;
    size_t start = 0;
    while (start < s.size() && !IsIdentStart(s[start]))
        ++start;
    std::string out;
    // Example: "3D &Setup" starts with a digit, so start moves to 'D'; the space and '&' are
    // dropped, giving "DSetup". A title with no letter or underscore gives "".
    for (size_t i = start; i < s.size(); ++i) {
        if (i == start || IsIdentChar(s[i]))
            out += s[i];
    }
    return out;
}

TBoardHighlight::TBoardHighlight(TComponent* owner)
    : TGraphicControl(owner)
    , FSelf(this)
{
    SetControlStyle(ControlStyle() | csReplicatable);
    SetWidth(65);
    SetHeight(65);
    FIdleBitmap = std::make_unique<TBitmap>();
    FFocusBitmap = std::make_unique<TBitmap>();
    FLitBitmap = std::make_unique<TBitmap>();
    FHighlightType = htSettings;
    // FHighlightType must already be set, because ApplyTypeTable reads the row it indexes.
    ApplyTypeTable();
}

TBoardHighlight::~TBoardHighlight()
{
    FIdleBitmap.reset();
    FFocusBitmap.reset();
    FLitBitmap.reset();
}

void TBoardHighlight::ApplyTypeTable()
{
    // Rows follow the enum's order: htOptions, htSettings, htCalibration. The value must be one of
    // these three.
    const TTypeRow& row = kTypeTable[FHighlightType];
    FRingColor = row.RingColor;
    FIdleStrength = row.Idle;
    FLitStrength = row.Lit;
    FFocusStrength = row.Focus;
}

void TBoardHighlight::SetHighlightType(THighlightType value)
{
    if (value == FHighlightType)
        return;
    // The looks stay as built: only a design surface rebuilds them.
    FHighlightType = value;
    ApplyTypeTable();
    Invalidate();
}

void TBoardHighlight::SetTitle(const std::string& value)
{
    if (value == FTitle)
        return;
    FTitle = value;
    FPlainTitle = StripAmpersands(value);
    FIdentTitle = TitleToIdent(value);
}

bool TBoardHighlight::SameGroup(const TBoardHighlight* other) const
{
    // Titles are compared as given, so "&Setup" and "Setup" form two groups. A circle is in its
    // own group.
    return other && other->Parent() == Parent() && other->ClassNameIs("TBoardHighlight") && other->FTitle == FTitle
        && other->FHighlightType == FHighlightType;
}

std::vector<TBoardHighlight*> TBoardHighlight::GroupMembers()
{
    // A snapshot: handlers run during a walk may reorder the parent's children.
    std::vector<TBoardHighlight*> members;
    if (!Parent() || !Parent()->ClassNameIs("TBoardImage")) {
        members.push_back(this);
        return members;
    }
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* circle = dynamic_cast<TBoardHighlight*>(Parent()->Controls(i));
        if (SameGroup(circle))
            members.push_back(circle);
    }
    return members;
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* value)
{
    if (value == FRadioPanel)
        return;
    // Clearing the panel is always allowed, with no checks or prompts.
    if (!value) {
        FRadioPanel = nullptr;
        return;
    }
    if (Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            TControl* control = Parent()->Controls(i);
            if (control == this || !control->ClassNameIs("TBoardHighlight"))
                continue;
            auto* other = dynamic_cast<TBoardHighlight*>(control);
            // Circles without this panel are skipped, and so are circles of this group, since a
            // group may share one panel.
            if (!other || other->FRadioPanel != value || (other->FTitle == FTitle && other->FHighlightType == FHighlightType))
                continue;
            // The panel already serves another group.
            if (Parent()->HasState(csDesigning))
                Application->MessageBox(value->Name() + " has already been assigned to " + other->Name() + ".", "Error", MB_OK);
            // Refused: FRadioPanel keeps its old value. The message appears only at design time.
            return;
        }
    }
    FRadioPanel = value;
    // At run time, or while the form is loading, only this circle changes.
    if (!HasState(csDesigning) || HasState(csLoading))
        return;
    // LinkRadioPanel assigns the panel without checks or prompts, so a member's answer does not
    // start another round of questions.
    for (TBoardHighlight* member : GroupMembers()) {
        if (member == this || member->FRadioPanel == value)
            continue;
        std::string question = Name() + "'s RadioPanel property changed. Synchronize linked component " + member->Name() + "?";
        if (Application->MessageBox(question, "Confirm", MB_YESNO) == IDYES)
            member->LinkRadioPanel(value);
    }
}

void TBoardHighlight::Paint()
{
    // On a design surface the looks are rebuilt on every paint.
    if (HasState(csDesigning)) {
        BuildLooks();
    } else if (!FFirstPaintDone) {
        InitOnFirstPaint();
        FFirstPaintDone = true;
    } else if (FLooksStale) {
        // The whole window repaints after a change of look, so what lies beneath is in the new look,
        // with no outline of a neighbouring circle left in this one's looks.
        BuildLooks();
        FLooksStale = false;
    }
    // With the popup active, the focus look shows under the mouse and the lit look otherwise.
    // Without it, the lit look shows under the mouse and the idle look otherwise.
    TBitmap* look = FIdleBitmap.get();
    if (FPopupActive)
        look = FHover ? FFocusBitmap.get() : FLitBitmap.get();
    else if (FHover)
        look = FLitBitmap.get();
    // The look replaces the whole of the circle's canvas, so BuildLooks must read the canvas
    // before this copy.
    BitBlt(Canvas(), 0, 0, Width(), Height(), look->Canvas(), 0, 0, SRCCOPY);
    // The outline goes onto the canvas after the copy and never into the bitmaps.
    if (SystemContrast() == ctHigh)
        OutlineRing();
}

// The high-contrast look outlines the ring's outer edge, black outside white, so that
// each ring stands out on the photograph whatever lies beneath it; the looks stay as built.
void TBoardHighlight::OutlineRing()
{
    TCanvas& canvas = Canvas();
    canvas.Brush.Style = bsClear;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlack;
    canvas.Ellipse(0, 0, Width(), Height());
    canvas.Pen.Color = clWhite;
    canvas.Ellipse(1, 1, Width() - 1, Height() - 1);
}

void TBoardHighlight::InitOnFirstPaint()
{
    BuildLooks();
    // Only a board image parent supplies a menu. Under any other parent, FBoardMenu stays null and
    // no entry is added.
    auto* image = Parent() && Parent()->ClassNameIs("TBoardImage") ? dynamic_cast<TBoardImage*>(Parent()) : nullptr;
    FBoardMenu = image ? image->Menu() : nullptr;
    if (image)
        AddMenuEntry();
}

void TBoardHighlight::BuildLooks()
{
    // Each bitmap is resized to the circle's current size, so the copies below cover the whole
    // circle.
    for (TBitmap* bitmap : {FIdleBitmap.get(), FFocusBitmap.get(), FLitBitmap.get()}) {
        bitmap->SetWidth(Width());
        bitmap->SetHeight(Height());
    }
    // The circle's canvas holds what lies beneath it: the photograph and any
    // circle painted before this one.
    TRect area{0, 0, Width(), Height()};
    const int xMax = Width() - 1;
    const int yMax = Height() - 1;
    FIdleBitmap->Canvas().CopyRect(area, Canvas(), area);
    // The last pixel's coordinates are passed, not the size. Only the focus look passes true.
    ShadeRing(*FIdleBitmap, xMax, yMax, FIdleStrength, FRingColor, false);
    FFocusBitmap->Canvas().CopyRect(area, Canvas(), area);
    ShadeRing(*FFocusBitmap, xMax, yMax, FFocusStrength, FRingColor, true);
    FLitBitmap->Canvas().CopyRect(area, Canvas(), area);
    ShadeRing(*FLitBitmap, xMax, yMax, FLitStrength, FRingColor, false);
}
