// The text calls screen readers make through the bus (at, before and after an offset), deprecated in ATK.
#define ATK_DISABLE_DEPRECATION_WARNINGS

#include "common/Headless.h"

#include "vcl/access/LoopAccessHost.h"
#include "vcl/access/atk/AtkBridge.h"
#include "vcl/access/atk/AtkKeyListeners.h"
#include "vcl/access/atk/AtkWrapper.h"
#include "vcl/controls/Memo.h"
#include "vcl/forms/Form.h"

#include <string>

using namespace vcl;
using namespace vcl::access;

namespace {

// The help text's shape: paragraphs of sentences, the first too long for the
// memo's width, so that it wraps into rows.
constexpr const char* kText = "Yellow circles mark settings. Move the mouse over one!\n"
                              "Don't panic.\n"
                              "Red";

// A memo on a form, read through ATK's text interface, at the screen's scale.
class AtkTextTest : public HeadlessTest {
protected:
    explicit AtkTextTest(TScale scale = {}) : HeadlessTest(1024, 768, scale) {}

    void SetUp() override
    {
        form = new TForm(nullptr);
        form->SetBounds(40, 30, 300, 200);
        memo = new TMemo(form);
        memo->SetBounds(10, 10, 160, 120);
        memo->SetReadOnly(true);
        memo->SetParent(form);
        memo->SetText(kText);
        form->Show();
        Process();
        host = std::make_unique<TLoopAccessHost>();
        bridge = std::make_unique<TAtkBridge>(*host);
        SetAccessObserver(bridge.get());
        SetPoster([this](std::function<void()> work) { host->Post(std::move(work)); });
        text = ATK_TEXT(WrapperOf(memo));
    }

    void TearDown() override
    {
        SetAccessObserver(nullptr);
        SetPoster(nullptr);
        ReleaseWrappers();
        bridge.reset();
        host.reset();
        delete form;
    }

    // The text of a unit with its place, as "[start,end)text".
    std::string Unit(gchar* (*call)(AtkText*, gint, AtkTextBoundary, gint*, gint*), gint offset,
        AtkTextBoundary boundary)
    {
        gint start = -1;
        gint end = -1;
        gchar* unit = call(text, offset, boundary, &start, &end);
        std::string read = "[" + std::to_string(start) + "," + std::to_string(end) + ")" + (unit ? unit : "(null)");
        g_free(unit);
        return read;
    }

    std::unique_ptr<TLoopAccessHost> host;
    std::unique_ptr<TAtkBridge> bridge;
    TForm* form = nullptr;
    TMemo* memo = nullptr;
    AtkText* text = nullptr;
};

// Characters, words and sentences around an offset, as screen readers ask
// for them when the caret moves; the edges of the text included.
TEST_F(AtkTextTest, UnitsAtBeforeAndAfterAnOffset)
{
    struct Case {
        AtkTextBoundary boundary;
        gint offset;
        const char* before;
        const char* at;
        const char* after;
    };
    const Case cases[] = {
        {ATK_TEXT_BOUNDARY_CHAR, 0, "[0,0)", "[0,1)Y", "[1,2)e"},
        {ATK_TEXT_BOUNDARY_CHAR, 71, "[70,71)d", "[71,71)", "[71,71)"},
        {ATK_TEXT_BOUNDARY_WORD_START, 9, "[0,7)Yellow ", "[7,15)circles ", "[15,20)mark "},
        {ATK_TEXT_BOUNDARY_WORD_START, 57, "[50,55)one!\n", "[55,61)Don't ", "[61,68)panic.\n"},
        {ATK_TEXT_BOUNDARY_WORD_END, 9, "[0,6)Yellow", "[6,14) circles", "[14,19) mark"},
        {ATK_TEXT_BOUNDARY_SENTENCE_START, 35, "[0,30)Yellow circles mark settings. ",
            "[30,55)Move the mouse over one!\n", "[55,68)Don't panic.\n"},
        {ATK_TEXT_BOUNDARY_SENTENCE_START, 0, "[0,0)", "[0,30)Yellow circles mark settings. ",
            "[30,55)Move the mouse over one!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boundary) + " at " + std::to_string(c.offset));
        EXPECT_EQ(Unit(atk_text_get_text_before_offset, c.offset, c.boundary), c.before);
        EXPECT_EQ(Unit(atk_text_get_text_at_offset, c.offset, c.boundary), c.at);
        EXPECT_EQ(Unit(atk_text_get_text_after_offset, c.offset, c.boundary), c.after);
    }
}

// A line is a row as the screen shows it: the wrapped paragraph reads as its
// rows, which together give the paragraph, each the place the screen shows.
TEST_F(AtkTextTest, LinesAreTheWrappedRows)
{
    std::string rows;
    int count = 0;
    for (gint offset = 0; offset < atk_text_get_character_count(text);) {
        gint start = -1;
        gint end = -1;
        gchar* line = atk_text_get_text_at_offset(text, offset, ATK_TEXT_BOUNDARY_LINE_START, &start, &end);
        ASSERT_EQ(start, offset);
        ASSERT_GT(end, start);
        rows += line;
        g_free(line);
        ++count;
        offset = end;
    }
    EXPECT_EQ(rows, kText);
    EXPECT_GT(count, 3) << "the first paragraph did not wrap";
    EXPECT_EQ(count, memo->RowCount());

    // The second row starts where the screen shows it, at the left of the text area.
    gint start = -1;
    gint end = -1;
    g_free(atk_text_get_text_after_offset(text, 0, ATK_TEXT_BOUNDARY_LINE_START, &start, &end));
    gint x = 0;
    gint y = 0;
    gint w = 0;
    gint h = 0;
    atk_text_get_character_extents(text, start, &x, &y, &w, &h, ATK_XY_SCREEN);
    gint x0 = 0;
    gint y0 = 0;
    atk_text_get_character_extents(text, 0, &x0, &y0, &w, &h, ATK_XY_SCREEN);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0 + h);

    // A line's end leaves its line break to the next line.
    gchar* last = atk_text_get_text_at_offset(text, 70, ATK_TEXT_BOUNDARY_LINE_END, &start, &end);
    EXPECT_STREQ(last, "\nRed");
    g_free(last);
}

// Default attributes say how the text looks, background and language included.
TEST_F(AtkTextTest, DefaultAttributesDescribeTheText)
{
    AtkAttributeSet* attributes = atk_text_get_default_attributes(text);
    auto value = [attributes](AtkTextAttribute which) {
        for (GSList* node = attributes; node; node = node->next) {
            const auto* attribute = static_cast<AtkAttribute*>(node->data);
            if (std::string(attribute->name) == atk_text_attribute_get_name(which))
                return std::string(attribute->value);
        }
        return std::string("(none)");
    };
    EXPECT_EQ(value(ATK_TEXT_ATTR_FAMILY_NAME), memo->Font().Name());
    EXPECT_EQ(value(ATK_TEXT_ATTR_SIZE), std::to_string(memo->Font().Size()));
    EXPECT_EQ(value(ATK_TEXT_ATTR_WEIGHT), "400");
    EXPECT_EQ(value(ATK_TEXT_ATTR_FG_COLOR), "0,0,0");
    EXPECT_EQ(value(ATK_TEXT_ATTR_BG_COLOR), "255,255,255");
    EXPECT_EQ(value(ATK_TEXT_ATTR_LANGUAGE), "en");
    atk_attribute_set_free(attributes);
}

// Selecting with Shift and the arrows is told as a selection change beside the caret's moves.
TEST_F(AtkTextTest, SelectionChangesAreTold)
{
    memo->SetFocus();
    Process();
    int selections = 0;
    int carets = 0;
    g_signal_connect_swapped(text, "text-selection-changed", G_CALLBACK(+[](int* n) { ++*n; }), &selections);
    g_signal_connect_swapped(text, "text-caret-moved", G_CALLBACK(+[](int* n) { ++*n; }), &carets);
    struct Step {
        unsigned modifiers;
        int selections;
    };
    // A plain move tells no selection; extending it does, and so does dropping it.
    for (const Step step : {Step{0, 0}, Step{kmShift, 1}, Step{kmShift, 2}, Step{0, 3}}) {
        Tap(VK_RIGHT, step.modifiers);
        bridge->Flush();
        EXPECT_EQ(selections, step.selections);
    }
    EXPECT_EQ(carets, 4);
}

// The text at every scale: each character's extents on the screen give back
// its offset, ranges cover their characters, window coordinates are relative
// to the window.
class AtkTextScaleTest : public AtkTextTest, public ::testing::WithParamInterface<int> {
protected:
    AtkTextScaleTest() : AtkTextTest(TScale::Quarters(GetParam())) {}
};

TEST_P(AtkTextScaleTest, ExtentsAndPointsAgree)
{
    const gint count = atk_text_get_character_count(text);
    for (gint offset = 0; offset < count; ++offset) {
        SCOPED_TRACE(offset);
        gint x = 0;
        gint y = 0;
        gint w = 0;
        gint h = 0;
        atk_text_get_character_extents(text, offset, &x, &y, &w, &h, ATK_XY_SCREEN);
        ASSERT_GT(h, 0);
        if (gunichar c = atk_text_get_character_at_offset(text, offset); c == '\n' || c == ' ')
            continue;
        ASSERT_GT(w, 0);
        EXPECT_EQ(atk_text_get_offset_at_point(text, x + w / 2, y + h / 2, ATK_XY_SCREEN), offset);
        gint wx = 0;
        gint wy = 0;
        atk_text_get_character_extents(text, offset, &wx, &wy, &w, &h, ATK_XY_WINDOW);
        const TRect window = form->AccessScreenRect();
        EXPECT_EQ(wx, x - window.Left);
        EXPECT_EQ(wy, y - window.Top);
    }
    AtkTextRectangle word{};
    atk_text_get_range_extents(text, 0, 6, ATK_XY_SCREEN, &word);
    gint x = 0;
    gint y = 0;
    gint w = 0;
    gint h = 0;
    atk_text_get_character_extents(text, 5, &x, &y, &w, &h, ATK_XY_SCREEN);
    EXPECT_EQ(word.x + word.width, x + w);
    atk_text_get_character_extents(text, 0, &x, &y, &w, &h, ATK_XY_SCREEN);
    EXPECT_EQ(word.x, x);
    EXPECT_EQ(word.height, h);
}

INSTANTIATE_TEST_SUITE_P(Scales, AtkTextScaleTest, ::testing::Values(4, 5, 6, 8));

}
