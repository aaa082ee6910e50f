/*
 * Answers ATK's text interface for wrappers whose objects offer text, reading everything from the
 * TAccessible behind the AtkText through ObjectOf. Offsets count characters, not bytes, so every
 * length and substring goes through GLib's UTF-8 helpers. Each getter gives an empty answer (null,
 * 0 or -1) once the object is gone. Caret and selection changes are posted to the message loop
 * with the object's liveness token and checked again when they run, so a TRUE answer only means
 * the request was queued. TextInterfaceInit fills the interface's slots when TypeFor registers a
 * type that has aiText.
 */
#include "vcl/access/atk/AtkText.h"

#include "vcl/access/atk/AtkWrapper.h"
#include "vcl/access/atk/TextBoundaries.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace vcl::access {

namespace {

TAccessible* ObjectOfText(AtkText* text) { return ObjectOf(ATK_OBJECT(text)); }

// Counts code points, so "héllo" is 5 even though it takes 6 bytes.
int Length(const std::string& text) { return static_cast<int>(g_utf8_strlen(text.c_str(), -1)); }

// Characters [start, end) of UTF-8 text; end -1 means the end.
gchar* Substring(const std::string& text, int start, int end)
{
    // Clamping keeps the range inside the text: on "héllo", (3, 9) becomes (3, 5) and gives "lo",
    // and a start past the end gives an empty string. The result is newly allocated for the caller
    // to free.
    const int length = Length(text);
    if (end < 0 || end > length)
        end = length;
    start = std::clamp(start, 0, end);
    return g_utf8_substring(text.c_str(), start, end);
}

gunichar CharAt(const std::string& text, int offset)
{
    // Any offset outside the text, and every offset on empty text, gives 0.
    if (offset < 0 || offset >= Length(text))
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}

gchar* GetText(AtkText* text, gint start, gint end)
{
    TAccessible* object = ObjectOfText(text);
    // The returned string is newly allocated, and Substring clamps start and end to the text.
    return object ? Substring(object->AccessText(), start, end) : nullptr;
}

gint GetCharacterCount(AtkText* text)
{
    TAccessible* object = ObjectOfText(text);
    return object ? Length(object->AccessText()) : 0;
}

gint GetCaretOffset(AtkText* text)
{
    TAccessible* object = ObjectOfText(text);
    // -1 stands for "no caret" once the object is gone.
    return object ? object->AccessCaretOffset() : -1;
}

gboolean SetCaretOffset(AtkText* text, gint offset)
{
    TAccessible* object = ObjectOfText(text);
    if (!object)
        return FALSE;
    // The token is captured by value, so the lambda holds its own shared_ptr. If the object is
    // destroyed before the work runs, *token is null and nothing happens.
    Post([token = object->AccessToken(), offset] {
        if (*token)
            (*token)->SetAccessCaretOffset(offset);
    });
    return TRUE;
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset)
{
    TAccessible* object = ObjectOfText(text);
    return object ? CharAt(object->AccessText(), offset) : 0;
}

gint GetSelectionCount(AtkText* text)
{
    TAccessible* object = ObjectOfText(text);
    if (!object)
        return 0;
    const auto selection = object->AccessTextSelection();
    // At most one selection is reported, and an empty range counts as none.
    return selection.first != selection.second ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint index, gint* start, gint* end)
{
    TAccessible* object = ObjectOfText(text);
    // Only index 0 exists. When null is returned, start and end are left untouched.
    if (!object || index != 0)
        return nullptr;
    const auto selection = object->AccessTextSelection();
    *start = selection.first;
    *end = selection.second;
    // Substring clamps the range, so a selection outside the text cannot read past its end.
    return Substring(object->AccessText(), selection.first, selection.second);
}

// The selection index is ignored: there is only one selection, so setting any index replaces it.
gboolean SetSelection(AtkText* text, gint, gint start, gint end)
{
    TAccessible* object = ObjectOfText(text);
    if (!object)
        return FALSE;
    Post([token = object->AccessToken(), start, end] {
        if (*token)
            (*token)->SetAccessTextSelection(start, end);
    });
    return TRUE;
}

// Adding replaces the single selection rather than making a second one.
gboolean AddSelection(AtkText* text, gint start, gint end) { return SetSelection(text, 0, start, end); }

gboolean RemoveSelection(AtkText* text, gint index)
{
    TAccessible* object = ObjectOfText(text);
    if (!object || index != 0)
        return FALSE;
    // Removing collapses the selection onto the caret: with the caret at 7 it asks for (7, 7),
    // which GetSelectionCount then reads as no selection.
    const int caret = object->AccessCaretOffset();
    return SetSelection(text, 0, caret, caret);
}

// The screen place of the window the text lies in.
TPoint WindowOrigin(AtkText* text)
{
    // Climbs until the parent's parent is null, so it stops at the object just below the root, as
    // WindowOf does. A top-level object uses itself.
    AtkObject* window = ATK_OBJECT(text);
    while (atk_object_get_parent(window) && atk_object_get_parent(atk_object_get_parent(window)))
        window = atk_object_get_parent(window);
    gint x = 0;
    gint y = 0;
    gint w = 0;
    gint h = 0;
    // Every wrapper type has AtkComponent, because BaseType adds it, so the window always answers
    // this.
    atk_component_get_extents(ATK_COMPONENT(window), &x, &y, &w, &h, ATK_XY_SCREEN);
    return {x, y};
}

gint GetOffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords)
{
    TAccessible* object = ObjectOfText(text);
    if (!object)
        return -1;
    // AccessOffsetAtPoint takes screen points. Window points are shifted by the window's origin:
    // (10, 20) in a window at (100, 50) becomes (110, 70). Every other coordinate type is passed
    // on unchanged.
    if (coords == ATK_XY_WINDOW) {
        const TPoint window = WindowOrigin(text);
        x += window.X;
        y += window.Y;
    }
    return object->AccessOffsetAtPoint({x, y});
}

AtkAttributeSet* Attribute(AtkAttributeSet* set, AtkTextAttribute which, const std::string& value)
{
    // The attribute is made with g_malloc and g_strdup, which is the layout atk_attribute_set_free
    // releases. Prepending reverses the order, so the last attribute added comes first.
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup(atk_text_attribute_get_name(which));
    attribute->value = g_strdup(value.c_str());
    return g_slist_prepend(set, attribute);
}

// Writes ATK's "r,g,b" form from the low 24 bits: 0xFF8000 gives "255,128,0".
std::string RgbText(std::uint32_t rgb)
{
    return std::to_string((rgb >> 16) & 0xFF) + "," + std::to_string((rgb >> 8) & 0xFF) + ","
        + std::to_string(rgb & 0xFF);
}

// The attributes a run sets: face, size, weight, style, underline and colour.
AtkAttributeSet* Describe(AtkAttributeSet* set, const TAccessTextRun& run)
{
    set = Attribute(set, ATK_TEXT_ATTR_FAMILY_NAME, run.Family);
    set = Attribute(set, ATK_TEXT_ATTR_SIZE, std::to_string(run.SizePt));
    // These are the numeric weights: 700 for bold, 400 for normal.
    set = Attribute(set, ATK_TEXT_ATTR_WEIGHT, run.Bold ? "700" : "400");
    set = Attribute(set, ATK_TEXT_ATTR_STYLE, run.Italic ? "italic" : "normal");
    set = Attribute(set, ATK_TEXT_ATTR_UNDERLINE, run.Underline ? "single" : "none");
    return Attribute(set, ATK_TEXT_ATTR_FG_COLOR, RgbText(run.Rgb));
}

AtkAttributeSet* GetRunAttributes(AtkText* text, gint offset, gint* start, gint* end)
{
    TAccessible* object = ObjectOfText(text);
    if (!object) {
        *start = *end = -1;
        return nullptr;
    }
    // The run's end is clamped to the text length: a run ending at 50 in text of 42 characters
    // reports 42. A run with an empty Family still reports its range but returns no attributes.
    const TAccessTextRun run = object->AccessTextRun(offset);
    *start = run.Start;
    *end = std::min(run.End, Length(object->AccessText()));
    return run.Family.empty() ? nullptr : Describe(nullptr, run);
}

AtkAttributeSet* GetDefaultAttributes(AtkText* text)
{
    TAccessible* object = ObjectOfText(text);
    if (!object)
        return nullptr;
    // An empty Family means there are no defaults. Otherwise the defaults add the background
    // colour and, when known, the language, which run attributes leave out.
    const TAccessTextRun run = object->AccessDefaultTextRun();
    if (run.Family.empty())
        return nullptr;
    AtkAttributeSet* set = Describe(nullptr, run);
    set = Attribute(set, ATK_TEXT_ATTR_BG_COLOR, RgbText(run.BackRgb));
    if (!run.Language.empty())
        set = Attribute(set, ATK_TEXT_ATTR_LANGUAGE, run.Language);
    return set;
}

TTextUnit UnitOf(AtkTextBoundary boundary)
{
    // Boundaries not listed fall back to Character.
    switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR: return TTextUnit::Character;
    case ATK_TEXT_BOUNDARY_WORD_START: return TTextUnit::WordStart;
    case ATK_TEXT_BOUNDARY_WORD_END: return TTextUnit::WordEnd;
    case ATK_TEXT_BOUNDARY_SENTENCE_START: return TTextUnit::SentenceStart;
    case ATK_TEXT_BOUNDARY_SENTENCE_END: return TTextUnit::SentenceEnd;
    case ATK_TEXT_BOUNDARY_LINE_START: return TTextUnit::LineStart;
    case ATK_TEXT_BOUNDARY_LINE_END: return TTextUnit::LineEnd;
    }
    return TTextUnit::Character;
}

TTextUnit UnitOf(AtkTextGranularity granularity)
{
    switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR: return TTextUnit::Character;
    // A word, sentence or line is measured from its start. Paragraph can only be reached through a
    // granularity, not through a boundary.
    case ATK_TEXT_GRANULARITY_WORD: return TTextUnit::WordStart;
    case ATK_TEXT_GRANULARITY_SENTENCE: return TTextUnit::SentenceStart;
    case ATK_TEXT_GRANULARITY_LINE: return TTextUnit::LineStart;
    case ATK_TEXT_GRANULARITY_PARAGRAPH: return TTextUnit::Paragraph;
    }
    return TTextUnit::Character;
}

enum class TSide { Before, At, After };

// The unit of the text on the given side of offset, with its place.
gchar* TextUnit(AtkText* text, TSide side, TTextUnit unit, gint offset, gint* start, gint* end)
{
    TAccessible* object = ObjectOfText(text);
    if (!object) {
        *start = *end = -1;
        return nullptr;
    }
    // The boundaries are built from the object on every call. Substring then clamps whatever range
    // Before, At or After returns.
    const TTextBoundaries boundaries(*object);
    const auto [first, last] = side == TSide::Before ? boundaries.Before(unit, offset)
        : side == TSide::At                          ? boundaries.At(unit, offset)
                                                     : boundaries.After(unit, offset);
    *start = first;
    *end = last;
    return Substring(object->AccessText(), first, last);
}

gchar* GetTextBeforeOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TextUnit(text, TSide::Before, UnitOf(boundary), offset, start, end);
}

gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TextUnit(text, TSide::At, UnitOf(boundary), offset, start, end);
}

gchar* GetTextAfterOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TextUnit(text, TSide::After, UnitOf(boundary), offset, start, end);
}

gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    // A granularity always asks for the unit at the offset, never the one before or after it.
    return TextUnit(text, TSide::At, UnitOf(granularity), offset, start, end);
}

// A rectangle of the screen in the coordinates asked for.
AtkTextRectangle Placed(AtkText* text, const TRect& r, AtkCoordType coords)
{
    // TRect holds screen coordinates. For window coordinates the window's origin is taken away: a
    // character at (400, 300) in a window at (100, 50) becomes (300, 250).
    AtkTextRectangle placed{r.Left, r.Top, r.Width(), r.Height()};
    if (coords == ATK_XY_WINDOW) {
        const TPoint window = WindowOrigin(text);
        placed.x -= window.X;
        placed.y -= window.Y;
    }
    return placed;
}

void GetCharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    *x = *y = *width = *height = -1;
    TAccessible* object = ObjectOfText(text);
    if (!object)
        return;
    const TRect r = object->AccessCharacterRect(offset);
    // A rectangle with no height counts as having no place, so all four outputs stay -1.
    if (r.Height() <= 0)
        return;
    const AtkTextRectangle placed = Placed(text, r, coords);
    *x = placed.x;
    *y = placed.y;
    *width = placed.width;
    *height = placed.height;
}

void GetRangeExtents(AtkText* text, gint start, gint end, AtkCoordType coords, AtkTextRectangle* rect)
{
    *rect = {-1, -1, -1, -1};
    TAccessible* object = ObjectOfText(text);
    if (!object)
        return;
    TRect all;
    bool any = false;
    // Joins the rectangles of characters [start, end), starting no lower than 0 and skipping
    // rectangles with no height. If end is not above start, or no character has a place, the
    // result stays all -1. The cost grows with the length of the range, one AccessCharacterRect
    // call per character.
    for (int offset = std::max(start, 0); offset < end; ++offset) {
        const TRect r = object->AccessCharacterRect(offset);
        if (r.Height() <= 0)
            continue;
        // The union takes the outer edges: (10,5)-(20,25) and (20,5)-(30,25) make (10,5)-(30,25),
        // which is 20 wide and 20 high.
        all = any ? TRect{std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right),
                              std::max(all.Bottom, r.Bottom)}
                  : r;
        any = true;
    }
    if (any)
        *rect = Placed(text, all, coords);
}

}

// TypeFor passes this as the init function for ATK_TYPE_TEXT. Both add_selection and set_selection
// end in SetSelection.
void TextInterfaceInit(gpointer iface, gpointer)
{
    auto* text = static_cast<AtkTextIface*>(iface);
    text->get_text = GetText;
    text->get_character_count = GetCharacterCount;
    text->get_caret_offset = GetCaretOffset;
    text->set_caret_offset = SetCaretOffset;
    text->get_character_at_offset = GetCharacterAtOffset;
    text->get_n_selections = GetSelectionCount;
    text->get_selection = GetSelection;
    text->add_selection = AddSelection;
    text->remove_selection = RemoveSelection;
    text->set_selection = SetSelection;
    text->get_offset_at_point = GetOffsetAtPoint;
    text->get_run_attributes = GetRunAttributes;
    text->get_default_attributes = GetDefaultAttributes;
    text->get_string_at_offset = GetStringAtOffset;
    text->get_text_before_offset = GetTextBeforeOffset;
    text->get_text_at_offset = GetTextAtOffset;
    text->get_text_after_offset = GetTextAfterOffset;
    text->get_character_extents = GetCharacterExtents;
    text->get_range_extents = GetRangeExtents;
}

}
