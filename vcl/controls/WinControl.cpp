/*
 * Gives a control children, a lazily created native handle, focus and key dispatch, layout and
 * painting. Children sit in two lists, FControls for windowless ones and FWinControls for windowed
 * ones, and ListOf picks between them through IsWindowed. Controls(i) indexes both lists as one
 * sequence, windowless first. InsertControl and RemoveControl keep each child's FParent and the
 * lists in step and relayout. AlignControls hands out the client area in the fixed order top,
 * bottom, left, right, client. PlaceInTabOrder renumbers windowed siblings 0..n-1, except while
 * loading. PaintTree paints this control, then its windowless children, then recurses into
 * windowed ones, which therefore paint over the windowless ones.
 */
#include "vcl/controls/WinControl.h"

#include "vcl/controls/ControlHost.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/loop/MessageLoop.h"

#include <algorithm>
#include <iterator>

namespace vcl {

TWinControl::TWinControl(TComponent* owner)
    : TControl(owner)
{
}

TWinControl::~TWinControl()
{
    // Off the parent's windowed list while this is still a windowed control:
    // TControl's destructor would look for it among the windowless ones.
    if (FParent)
        FParent->RemoveControl(this);
    // Children still on the control go with it, whoever owns them.
    while (!FWinControls.empty() || !FControls.empty()) {
        // Windowed children go first, each list from its back.
        TControl* child = FWinControls.empty() ? FControls.back() : FWinControls.back();
        // Detached before delete, so the child's own destructor finds no parent to remove itself
        // from.
        RemoveControl(child);
        delete child;
    }
    if (FHandle)
        DeallocateHWnd(FHandle);
}

TControl* TWinControl::Controls(int index) const
{
    size_t i = static_cast<size_t>(index);
    // Indices below FControls.size() are windowless, the rest windowed; an index past both lists
    // makes at() throw std::out_of_range.
    if (i < FControls.size())
        return FControls[i];
    return FWinControls.at(i - FControls.size());
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    // Walks up from the control itself, so a control contains itself.
    for (const TControl* c = control; c; c = c->Parent()) {
        if (c == this)
            return true;
    }
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool deep) const
{
    // Searches from the back, so at an overlap the child added last, or moved to the end, wins.
    // Hidden or disabled children are skipped.
    auto hit = [&](const std::vector<TControl*>& list) -> TControl* {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            TControl* c = *it;
            if (c->Visible() && c->Enabled() && c->BoundsRect().Contains(p))
                return c;
        }
        return nullptr;
    };
    // Windowed children are hit-tested before windowless ones, which matches the paint order.
    TControl* found = hit(FWinControls);
    if (!found)
        found = hit(FControls);
    if (found && deep) {
        if (auto* win = dynamic_cast<TWinControl*>(found)) {
            // The point is moved into the child's coordinates by subtracting its Left and Top.
            if (TControl* inner = win->ControlAtPos({p.X - win->Left(), p.Y - win->Top()}, true))
                return inner;
        }
    }
    return found;
}

std::vector<TControl*>& TWinControl::ListOf(TControl* control)
{
    return control->IsWindowed() ? FWinControls : FControls;
}

void TWinControl::InsertControl(TControl* control)
{
    control->FParent = this;
    auto& list = ListOf(control);
    list.push_back(control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        // A tab order given before the parent takes its place among the
        // siblings now; otherwise the control comes last.
        if (win->FTabOrder < 0)
            win->FTabOrder = static_cast<int>(FWinControls.size()) - 1;
        else if (!win->HasState(csLoading))
            PlaceInTabOrder(win, win->FTabOrder);
    }
    AlignControls();
    AccessNotify(this, aeChildren);
}

void TWinControl::RemoveControl(TControl* control)
{
    if (control->FParent != this)
        return;
    // Invalidated while still parented, so the area it covered is repainted.
    control->Invalidate();
    if (TControlHost* host = Host())
        host->ControlRemoved(control);
    // Children mostly go last first (a container frees its children so): search from the end.
    auto& list = ListOf(control);
    auto it = std::find(list.rbegin(), list.rend(), control);
    if (it != list.rend())
        list.erase(std::next(it).base());
    control->FParent = nullptr;
    // Only aligned controls take part in the layout.
    if (control->Align() != alNone)
        AlignControls();
    AccessNotify(this, aeChildren);
}

void TWinControl::MoveControlToEnd(TControl* control)
{
    auto& list = ListOf(control);
    auto it = std::find(list.begin(), list.end(), control);
    if (it == list.end())
        return;
    list.erase(it);
    list.push_back(control);
}

void TWinControl::MoveControlToStart(TControl* control)
{
    auto& list = ListOf(control);
    auto it = std::find(list.begin(), list.end(), control);
    if (it == list.end())
        return;
    list.erase(it);
    list.insert(list.begin(), control);
}

void TWinControl::AlignList(TAlign align, TRect& rest)
{
    std::vector<TControl*> aligned;
    // Windowless children are gathered before windowed ones; the stable sort keeps that order
    // among children at the same position.
    for (TControl* c : FControls) {
        if (c->Align() == align && c->Visible())
            aligned.push_back(c);
    }
    for (TControl* c : FWinControls) {
        if (c->Align() == align && c->Visible())
            aligned.push_back(c);
    }
    // Top children go by ascending top, bottom children by descending bottom, so the lowest bottom
    // child is placed first against the bottom edge; left and right work alike.
    auto byPosition = [align](TControl* a, TControl* b) {
        switch (align) {
        case alTop: return a->Top() < b->Top();
        case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
        case alLeft: return a->Left() < b->Left();
        case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
        default: return false;
        }
    };
    std::stable_sort(aligned.begin(), aligned.end(), byPosition);
    for (TControl* c : aligned) {
        switch (align) {
        case alTop:
            // Takes the full remaining width and keeps its height: with rest starting at 0,
            // heights 20 and 30 are placed at 0 and 20, leaving rest.Top at 50.
            c->SetBounds(rest.Left, rest.Top, rest.Width(), c->Height());
            rest.Top += c->Height();
            break;
        case alBottom:
            c->SetBounds(rest.Left, rest.Bottom - c->Height(), rest.Width(), c->Height());
            rest.Bottom -= c->Height();
            break;
        case alLeft:
            c->SetBounds(rest.Left, rest.Top, c->Width(), rest.Height());
            rest.Left += c->Width();
            break;
        case alRight:
            c->SetBounds(rest.Right - c->Width(), rest.Top, c->Width(), rest.Height());
            rest.Right -= c->Width();
            break;
        case alClient:
            // Every client-aligned child gets the same remaining rectangle, and rest is not
            // reduced.
            c->SetBounds(rest.Left, rest.Top, rest.Width(), rest.Height());
            break;
        default:
            break;
        }
    }
}

void TWinControl::AlignControls()
{
    // FAligning stops a nested pass while one is running; while loading, no layout runs.
    if (FAligning || HasState(csLoading))
        return;
    FAligning = true;
    TRect rest = ClientRect();
    // Top and bottom go first and take the full width; left and right then fit between them, and
    // client gets the rest.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient})
        AlignList(align, rest);
    FAligning = false;
}

void TWinControl::BoundsChanged(bool resized)
{
    if (!resized)
        return;
    // Anchored children follow the new client size; then aligned ones are laid out.
    std::vector<TControl*> children(FControls);
    children.insert(children.end(), FWinControls.begin(), FWinControls.end());
    // Each child is given the new client size before the aligned ones are laid out.
    for (TControl* c : children)
        c->AnchorToParentResize(ClientWidth(), ClientHeight());
    AlignControls();
}

void TWinControl::SetTabOrder(int order)
{
    // While a description loads, its numbers are kept as they come (they
    // name the final order); otherwise the tab order is a position among the
    // siblings, and the others move up or down to make room.
    if (!Parent() || HasState(csLoading))
        FTabOrder = order;
    else
        Parent()->PlaceInTabOrder(this, order);
}

void TWinControl::PlaceInTabOrder(TWinControl* child, int order)
{
    std::vector<TWinControl*> siblings;
    for (TControl* c : FWinControls) {
        if (c != child)
            siblings.push_back(static_cast<TWinControl*>(c));
    }
    // The other siblings are sorted by their current numbers, the child is inserted at order
    // clamped to [0, n], and all are renumbered. With A0, B1, C2 and the child at 1, that gives
    // A0, child 1, B2, C3.
    std::stable_sort(siblings.begin(), siblings.end(), [](TWinControl* a, TWinControl* b) { return a->FTabOrder < b->FTabOrder; });
    const auto at = static_cast<std::ptrdiff_t>(std::clamp(order, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + at, child);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        siblings[i]->FTabOrder = static_cast<int>(i);
}

bool TWinControl::CanFocus() const
{
    // Focusable only if it and every ancestor are visible and enabled, and a host exists.
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled())
            return false;
    }
    return Host() != nullptr;
}

bool TWinControl::Focused() const
{
    TControlHost* host = Host();
    // Focused means being the host's active control while the host itself is active.
    return host && host->ActiveControl() == this && host->Active();
}

void TWinControl::SetFocus()
{
    if (TControlHost* host = Host())
        host->FocusControl(this);
}

HWND TWinControl::Handle()
{
    // The handle is created on first use, with messages routed to this control's WndProc.
    if (!FHandle)
        FHandle = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    return FHandle;
}

void TWinControl::PaintTree(TCanvas& canvas, const TRect& dirty)
{
    TRect area = VisibleSurfaceRect().Intersect(dirty);
    if (area.IsEmpty())
        return;
    TPoint origin = SurfaceOrigin();
    canvas.SetOrigin(origin);
    canvas.SetClipRect(area);
    TPoint size{Width(), Height()};
    // Size and origin are taken before painting, so the check below can spot a control that moved
    // or resized while it painted.
    PaintControl(canvas);
    // A control that moved or resized itself while painting was invalidated
    // at its new place; its children are painted there in the next pass.
    if (SurfaceOrigin() != origin || TPoint{Width(), Height()} != size)
        return;
    for (TControl* c : FControls) {
        if (!c->Visible())
            continue;
        // Each windowless child is clipped to its own visible area within the dirty area and
        // painted after its parent.
        TRect r = c->VisibleSurfaceRect().Intersect(area);
        if (r.IsEmpty())
            continue;
        canvas.SetOrigin(c->SurfaceOrigin());
        canvas.SetClipRect(r);
        c->PaintControl(canvas);
    }
    // Windowed children recurse with the same dirty area and set their own origin and clip.
    for (TControl* c : FWinControls) {
        if (c->Visible())
            static_cast<TWinControl*>(c)->PaintTree(canvas, area);
    }
}

void TWinControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_KEYDOWN: {
        unsigned key = static_cast<unsigned>(message.WParam);
        KeyDown(key, static_cast<TShiftState>(message.LParam));
        // Result is 1 when a handler set the key to 0, otherwise 0.
        message.Result = key == 0 ? 1 : 0;
        return;
    }
    case WM_KEYUP: {
        unsigned key = static_cast<unsigned>(message.WParam);
        KeyUp(key, static_cast<TShiftState>(message.LParam));
        return;
    }
    case WM_CHAR: {
        char32_t ch = static_cast<char32_t>(message.WParam);
        KeyPress(ch);
        // Likewise 1 when a handler set the character to 0.
        message.Result = ch == 0 ? 1 : 0;
        return;
    }
    case WM_SETFOCUS:
        // Repaint first, then the accessibility event, then OnEnter.
        FocusChanged(true);
        AccessNotify(this, aeFocus);
        DoEnter();
        return;
    case WM_KILLFOCUS:
        FocusChanged(false);
        AccessNotify(this, aeStates);
        DoExit();
        return;
    default:
        TControl::WndProc(message);
    }
}

void TWinControl::KeyDown(unsigned& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(unsigned& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& ch)
{
    if (OnKeyPress)
        OnKeyPress(this, ch);
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::FocusChanged(bool) { Invalidate(); }

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    // Every child, windowless and windowed, is told that its parent's font changed.
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ParentFontChanged();
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    // Every child is told that its parent's colour changed, in the same way.
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ParentColorChanged();
}

}
