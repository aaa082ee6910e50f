/*
 * Keeps a highlight circle's entry in the main menu. Each highlight type gets one top-level item,
 * found by its caption or created and inserted among the existing ones, and each title gets one
 * checkable entry under it. Entries are always found again by caption, so the type's menu caption
 * and FTitle together identify an entry. Clicking an unchecked entry opens and pins the group's
 * popup, and clicking a checked one closes it. Previous and Next close the popup and run the
 * neighbouring entry's click, wrapping around at either end.
 */
#include "board/BoardHighlight.h"

#include "board/PopupForm.h"

#include <string>

using namespace vcl;

namespace {

// The stem followed by the smallest number from 1 up that no component of the owner has as its name.
std::string FreeName(TComponent* owner, const std::string& stem)
{
    // There is no upper bound on n. With a null owner, "stem1" is returned at once.
    for (int n = 1;; ++n) {
        std::string name = stem + std::to_string(n);
        if (!owner || !owner->FindComponent(name))
            return name;
    }
}

}

const char* TBoardHighlight::MenuCaption() const { return HighlightTypeInfo(FHighlightType).MenuCaption; }

void TBoardHighlight::AddMenuEntry()
{
    if (!FBoardMenu)
        return;
    TMenuItem* bar = FBoardMenu->Items();
    TComponent* owner = FBoardMenu->Owner();
    TMenuItem* top = nullptr;
    // Reuses the first top-level item whose caption equals the type's caption, and stops scanning
    // as soon as one is found.
    for (int i = 0; i < bar->Count() && !top; ++i) {
        if (bar->Items(i)->Caption() == MenuCaption())
            top = bar->Items(i);
    }
    if (top) {
        // An entry with the same title means another circle already added it. A second one would
        // never be found, because FindMenuEntry returns the first match.
        for (int i = 0; i < top->Count(); ++i) {
            if (top->Items(i)->Caption() == FTitle)
                return;
        }
    } else {
        top = new TMenuItem(owner);
        top->SetName(FreeName(owner, HighlightTypeInfo(FHighlightType).MenuStem));
        top->SetCaption(MenuCaption());
        // The index starts past the end, so it appends when nothing matches. Otherwise the
        // earliest bar item whose caption is in InsertBefore wins. Example: for a bar of "&File,
        // &Options, &Help", a settings item goes in at index 1.
        int index = bar->Count();
        for (int i = 0; i < bar->Count() && index == bar->Count(); ++i) {
            for (const std::string& before : HighlightTypeInfo(FHighlightType).InsertBefore) {
                if (bar->Items(i)->Caption() == before) {
                    index = i;
                    break;
                }
            }
        }
        bar->Insert(index, top);
    }
    // An empty title leaves only the top-level item.
    if (FTitle.empty())
        return;
    auto* entry = new TMenuItem(owner);
    // A title without letters gives no identifier; its entries are numbered under "Entry".
    entry->SetName(FreeName(owner, FIdentTitle.empty() ? "Entry" : FIdentTitle));
    entry->SetCaption(FTitle);
    entry->SetCheckable(true);
    entry->OnClick = FSelf.Bind(&TBoardHighlight::MenuEntryClick);
    top->Add(entry);
}

// Scans every top-level item with this type's caption, not just the first. Returns null when there
// is no menu or no child captioned FTitle.
TMenuItem* TBoardHighlight::FindMenuEntry() const
{
    if (!FBoardMenu)
        return nullptr;
    TMenuItem* bar = FBoardMenu->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem* top = bar->Items(i);
        if (top->Caption() != MenuCaption())
            continue;
        for (int j = 0; j < top->Count(); ++j) {
            if (top->Items(j)->Caption() == FTitle)
                return top->Items(j);
        }
    }
    return nullptr;
}

void TBoardHighlight::CheckMenuEntry(bool checked)
{
    if (TMenuItem* entry = FindMenuEntry())
        entry->SetChecked(checked);
}

void TBoardHighlight::MenuEntryClick(TObject* sender)
{
    // Only a checked menu item as sender closes the popup. A circle from StepMenu, an unchecked
    // item or null falls through to the pinning path.
    auto* item = sender && sender->ClassNameIs("TMenuItem") ? dynamic_cast<TMenuItem*>(sender) : nullptr;
    if (item && item->Checked()) {
        if (FPopup) {
            FPopup->Close();
            return;
        }
        // The circle that made the entry need not own the popup: reach the owner through the group.
        if (Parent() && Parent()->ClassNameIs("TBoardImage")) {
            for (TBoardHighlight* member : GroupMembers()) {
                if (member->FPopup)
                    member->MenuEntryClick(sender);
            }
        }
        return;
    }
    // Pins the group between the same enter and leave messages that hovering the circle sends.
    Perform(CM_MOUSEENTER, 0, 0);
    PinGroup();
    Perform(CM_MOUSELEAVE, 0, 0);
}

void TBoardHighlight::PreviousClick(TObject*) { StepMenu(-1); }

void TBoardHighlight::NextClick(TObject*) { StepMenu(1); }

void TBoardHighlight::StepMenu(int step)
{
    TMenuItem* entry = FindMenuEntry();
    if (!entry)
        return;
    TMenuItem* top = entry->Parent();
    int count = top->Count();
    // Wraps around in both directions. With 3 entries, index 0 and step -1 give (0-1+3)%3 = 2, the
    // last entry; index 2 and step +1 give 0.
    TMenuItem* next = top->Items((entry->MenuIndex() + step + count) % count);
    if (FPopup)
        FPopup->Close();
    // This circle as sender, not a menu item: the neighbour opens and pins even when checked.
    if (next->OnClick)
        next->OnClick(this);
}
