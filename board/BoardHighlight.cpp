#include "board/BoardHighlight.h"

#include "board/ShadeRing.h"

#include <cctype>

using namespace vcl;

namespace {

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
    for (size_t i = 1; isIdent && i < s.size(); ++i)
        isIdent = IsIdentChar(s[i]);
    if (s.empty() || isIdent)
        return s;
    size_t start = 0;
    while (start < s.size() && !IsIdentStart(s[start]))
        ++start;
    std::string out;
    for (size_t i = start; i < s.size(); ++i) {
        if (i == start || IsIdentChar(s[i]))
            out += s[i];
    }
    return out;
}

TBoardHighlight::TBoardHighlight(TComponent* owner)
    : TGraphicControl(owner)
{
    SetControlStyle(ControlStyle() | csReplicatable);
    SetWidth(65);
    SetHeight(65);
    FIdleBitmap = std::make_unique<TBitmap>();
    FFocusBitmap = std::make_unique<TBitmap>();
    FLitBitmap = std::make_unique<TBitmap>();
    FHighlightType = htSettings;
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
    return other && other->Parent() == Parent() && other->ClassNameIs("TBoardHighlight") && other->FTitle == FTitle
        && other->FHighlightType == FHighlightType;
}

void TBoardHighlight::Paint()
{
    if (HasState(csDesigning)) {
        BuildLooks();
    } else if (!FFirstPaintDone) {
        InitOnFirstPaint();
        FFirstPaintDone = true;
    }
    TBitmap* look = FIdleBitmap.get();
    if (FPopupActive)
        look = FHover ? FFocusBitmap.get() : FLitBitmap.get();
    else if (FHover)
        look = FLitBitmap.get();
    BitBlt(Canvas(), 0, 0, Width(), Height(), look->Canvas(), 0, 0, SRCCOPY);
}

void TBoardHighlight::InitOnFirstPaint() { BuildLooks(); }

void TBoardHighlight::BuildLooks()
{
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
    ShadeRing(*FIdleBitmap, xMax, yMax, FIdleStrength, FRingColor, false);
    FFocusBitmap->Canvas().CopyRect(area, Canvas(), area);
    ShadeRing(*FFocusBitmap, xMax, yMax, FFocusStrength, FRingColor, true);
    FLitBitmap->Canvas().CopyRect(area, Canvas(), area);
    ShadeRing(*FLitBitmap, xMax, yMax, FLitStrength, FRingColor, false);
}
