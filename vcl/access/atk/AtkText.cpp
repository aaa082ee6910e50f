#include "vcl/access/atk/AtkText.h"

#include "vcl/access/atk/AtkWrapper.h"

#include <algorithm>
#include <string>

namespace vcl::access {

namespace {

TAccessible* ObjectOfText(AtkText* text) { return ObjectOf(ATK_OBJECT(text)); }

int Length(const std::string& text) { return static_cast<int>(g_utf8_strlen(text.c_str(), -1)); }

// Characters [start, end) of UTF-8 text; end -1 means the end.
gchar* Substring(const std::string& text, int start, int end)
{
    const int length = Length(text);
    if (end < 0 || end > length)
        end = length;
    start = std::clamp(start, 0, end);
    return g_utf8_substring(text.c_str(), start, end);
}

gunichar CharAt(const std::string& text, int offset)
{
    if (offset < 0 || offset >= Length(text))
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}

gchar* GetText(AtkText* text, gint start, gint end)
{
    TAccessible* object = ObjectOfText(text);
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
    return object ? object->AccessCaretOffset() : -1;
}

gboolean SetCaretOffset(AtkText* text, gint offset)
{
    TAccessible* object = ObjectOfText(text);
    if (!object)
        return FALSE;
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
    return selection.first != selection.second ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint index, gint* start, gint* end)
{
    TAccessible* object = ObjectOfText(text);
    if (!object || index != 0)
        return nullptr;
    const auto selection = object->AccessTextSelection();
    *start = selection.first;
    *end = selection.second;
    return Substring(object->AccessText(), selection.first, selection.second);
}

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

gboolean AddSelection(AtkText* text, gint start, gint end) { return SetSelection(text, 0, start, end); }

gboolean RemoveSelection(AtkText* text, gint index)
{
    TAccessible* object = ObjectOfText(text);
    if (!object || index != 0)
        return FALSE;
    const int caret = object->AccessCaretOffset();
    return SetSelection(text, 0, caret, caret);
}

gint GetOffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords)
{
    TAccessible* object = ObjectOfText(text);
    if (!object)
        return -1;
    if (coords == ATK_XY_WINDOW) {
        gint wx = 0;
        gint wy = 0;
        gint w = 0;
        gint h = 0;
        AtkObject* window = ATK_OBJECT(text);
        while (atk_object_get_parent(window) && atk_object_get_parent(atk_object_get_parent(window)))
            window = atk_object_get_parent(window);
        atk_component_get_extents(ATK_COMPONENT(window), &wx, &wy, &w, &h, ATK_XY_SCREEN);
        x += wx;
        y += wy;
    }
    return object->AccessOffsetAtPoint({x, y});
}

AtkAttributeSet* Attribute(AtkAttributeSet* set, AtkTextAttribute which, const std::string& value)
{
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup(atk_text_attribute_get_name(which));
    attribute->value = g_strdup(value.c_str());
    return g_slist_prepend(set, attribute);
}

AtkAttributeSet* GetRunAttributes(AtkText* text, gint offset, gint* start, gint* end)
{
    TAccessible* object = ObjectOfText(text);
    if (!object) {
        *start = *end = -1;
        return nullptr;
    }
    const TAccessTextRun run = object->AccessTextRun(offset);
    *start = run.Start;
    *end = std::min(run.End, Length(object->AccessText()));
    if (run.Family.empty())
        return nullptr;
    AtkAttributeSet* set = nullptr;
    set = Attribute(set, ATK_TEXT_ATTR_FAMILY_NAME, run.Family);
    set = Attribute(set, ATK_TEXT_ATTR_SIZE, std::to_string(run.SizePt));
    set = Attribute(set, ATK_TEXT_ATTR_WEIGHT, run.Bold ? "700" : "400");
    set = Attribute(set, ATK_TEXT_ATTR_STYLE, run.Italic ? "italic" : "normal");
    set = Attribute(set, ATK_TEXT_ATTR_UNDERLINE, run.Underline ? "single" : "none");
    set = Attribute(set, ATK_TEXT_ATTR_FG_COLOR,
        std::to_string((run.Rgb >> 16) & 0xFF) + "," + std::to_string((run.Rgb >> 8) & 0xFF) + ","
            + std::to_string(run.Rgb & 0xFF));
    return set;
}

AtkAttributeSet* GetDefaultAttributes(AtkText*) { return nullptr; }

// The character, word or line (sentences and paragraphs read as lines) around offset.
gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    TAccessible* object = ObjectOfText(text);
    if (!object) {
        *start = *end = -1;
        return nullptr;
    }
    const std::string content = object->AccessText();
    const int length = Length(content);
    offset = std::clamp(offset, 0, length);
    auto stops = [&](gunichar c) {
        return granularity == ATK_TEXT_GRANULARITY_WORD ? g_unichar_isspace(c) || g_unichar_ispunct(c) : c == '\n';
    };
    int from = offset;
    int to = std::min(offset + 1, length);
    if (granularity != ATK_TEXT_GRANULARITY_CHAR) {
        while (from > 0 && !stops(CharAt(content, from - 1)))
            --from;
        to = offset;
        while (to < length && !stops(CharAt(content, to)))
            ++to;
        // A line takes its line break.
        if (granularity != ATK_TEXT_GRANULARITY_WORD && to < length)
            ++to;
    }
    *start = from;
    *end = to;
    return Substring(content, from, to);
}

}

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
}

}
