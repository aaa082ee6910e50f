/*
 * Tests the EReadError messages LoadComponentFromText gives for wrong form descriptions, each
 * naming the description line at fault. RegisterErrorClasses registers, once per process, a probe
 * component with a narrow integer, a string list and a picture, and a form class with one handler
 * and one component field. Each fixture calls it in SetUp before loading. The parameterised cases
 * wrap a body in Description, load it into a new TErrorForm and compare e.what() exactly; the
 * other tests load range ends, a root of the wrong class, broken picture data and a failure after
 * a good component.
 */
#include "common/Headless.h"

#include "vcl/controls/Panel.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Picture.h"
#include "vcl/streaming/ClassBuilder.h"
#include "vcl/streaming/ClassRegistry.h"
#include "vcl/streaming/ReadError.h"
#include "vcl/streaming/Reader.h"

#include <mutex>
#include <string>

using namespace vcl;

namespace {

// The setters discard their values; they only give the probe Lines and Picture properties whose
// input types the loader must check.
class TErrorProbe : public TComponent {
public:
    using TComponent::TComponent;
    VCL_CLASS_NAME(TErrorProbe)

    void SetLines(const TStrings&) {}
    void SetPicture(const TPicture&) {}

    // Registered with rgAnyInt, so the limit comes from the uint8_t field: 300 fails without a
    // range in the message.
    std::uint8_t Channels = 8;
};

// Panel1 is registered as a field, so a child named Panel1 must be of a class that fits TPanel*,
// as FieldOfAnotherClass expects.
class TErrorForm : public TForm {
public:
    using TForm::TForm;
    VCL_CLASS_NAME(TErrorForm)

    void PanelClick(TObject*) {}
    TPanel* Panel1 = nullptr;
};

// Derives from a registered class but is not registered itself.
class TUnregisteredForm : public TForm {
public:
    using TForm::TForm;
    VCL_CLASS_NAME(TUnregisteredForm)
};

// call_once lets every test's SetUp call this while the classes are registered only the first
// time.
void RegisterErrorClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterClass(TClassBuilder<TErrorProbe>("TErrorProbe", "TComponent")
                          .Integer("Channels", &TErrorProbe::Channels, rgAnyInt)
                          .Strings("Lines", &TErrorProbe::SetLines)
                          .Picture("Picture", &TErrorProbe::SetPicture)
                          .Info());
        RegisterClass(TClassBuilder<TErrorForm>("TErrorForm", "TForm")
                          .Abstract()
                          .Handler("PanelClick", &TErrorForm::PanelClick)
                          .Field("Panel1", &TErrorForm::Panel1)
                          .Info());
    });
}

// title becomes the gtest name; message is the exact text e.what() must give.
struct TErrorCase {
    const char* title;
    const char* body;
    const char* message;
};

// body is the inside of "object Form1: TErrorForm ... end", from line 2.
std::string Description(const char* body) { return std::string("object Form1: TErrorForm\n") + body + "end\n"; }

class StreamingErrorTest : public HeadlessTest, public ::testing::WithParamInterface<TErrorCase> {
protected:
    void SetUp() override { RegisterErrorClasses(); }
};

// Reaching FAIL means the load returned normally; any exception other than EReadError escapes and
// gtest reports it as a failure.
TEST_P(StreamingErrorTest, FailsWithTheLine)
{
    auto* form = new TErrorForm(Application);
    try {
        LoadComponentFromText(form, Description(GetParam().body));
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// Line numbers count the "object Form1" line as 1, so the first body line is 2. The line named is
// the one at fault: the bad item's line inside a list, and the second object when names differ
// only in case.
INSTANTIATE_TEST_SUITE_P(Load, StreamingErrorTest,
    ::testing::Values(
        TErrorCase{"UnknownClass", "  object X: TNoSuchThing\n  end\n", "line 2: unknown class 'TNoSuchThing'"},
        TErrorCase{"AbstractClass", "  object X: TControl\n  end\n",
            "line 2: class 'TControl' cannot be created from a description"},
        TErrorCase{"UnknownProperty", "  object Panel1: TPanel\n    Left = 1\n    Foo = 2\n  end\n",
            "line 4: unknown property 'Foo' of TPanel"},
        TErrorCase{"UnknownDottedProperty", "  Font.Weight = 3\n", "line 2: unknown property 'Font.Weight' of TErrorForm"},
        TErrorCase{"PropertyOfAnotherClass", "  object Probe: TErrorProbe\n    Left = 3\n  end\n",
            "line 3: unknown property 'Left' of TErrorProbe"},
        TErrorCase{"StringForInteger", "  object Panel1: TPanel\n    Left = 'ten'\n  end\n",
            "line 3: Panel1.Left: expected an integer, not a string"},
        TErrorCase{"IntegerForBoolean", "  Visible = 1\n", "line 2: Form1.Visible: expected True or False, not an integer"},
        TErrorCase{"NameForBoolean", "  KeyPreview = Yes\n", "line 2: Form1.KeyPreview: expected True or False, not 'Yes'"},
        TErrorCase{"UnknownEnumValue", "  Align = alMiddle\n", "line 2: Form1.Align: unknown value 'alMiddle'"},
        TErrorCase{"IntegerForEnum", "  Position = 4\n", "line 2: Form1.Position: expected an identifier, not an integer"},
        TErrorCase{"UnknownColour", "  Color = clPink\n", "line 2: Form1.Color: unknown value 'clPink'"},
        TErrorCase{"NameForPlainInteger", "  Tag = clRed\n", "line 2: Form1.Tag: expected an integer, not an identifier"},
        TErrorCase{"UnknownSetElement", "  Anchors = [akLeft, akUp]\n", "line 2: Form1.Anchors: unknown set element 'akUp'"},
        TErrorCase{"NameForSet", "  Font.Style = fsBold\n", "line 2: Form1.Font.Style: expected a set, not an identifier"},
        TErrorCase{"IntegerOutOfRange", "  Left = 3000000000\n",
            "line 2: Form1.Left: integer 3000000000 out of range (-32767 to 32767)"},
        TErrorCase{"NarrowFieldOutOfRange", "  object Probe: TErrorProbe\n    Channels = 300\n  end\n",
            "line 3: Probe.Channels: integer 300 out of range"},
        TErrorCase{"ListItemNotString", "  object Probe: TErrorProbe\n    Lines = (\n      'a'\n      5)\n  end\n",
            "line 5: Probe.Lines: expected a list of strings, found an integer in it"},
        TErrorCase{"StringForList", "  object Probe: TErrorProbe\n    Lines.Strings = 'a'\n  end\n",
            "line 3: Probe.Lines.Strings: expected a list of strings, not a string"},
        TErrorCase{"UnknownResource", "  object Probe: TErrorProbe\n    Picture.Resource = 'nothing.jpg'\n  end\n",
            "line 3: Probe.Picture.Resource: unknown resource 'nothing.jpg'"},
        TErrorCase{"StringForBinary", "  object Probe: TErrorProbe\n    Picture.Data = 'FFD8'\n  end\n",
            "line 3: Probe.Picture.Data: expected binary data, not a string"},
        TErrorCase{"UnresolvedReference", "  Menu = MainMenu2\n  object MainMenu1: TMainMenu\n  end\n",
            "line 2: Form1.Menu: unresolved reference 'MainMenu2'"},
        TErrorCase{"ReferenceOfTheWrongClass", "  ActiveControl = Menu1\n  object Menu1: TMainMenu\n  end\n",
            "line 2: Form1.ActiveControl: Menu1 (TMainMenu) does not fit"},
        TErrorCase{"StringForReference", "  Menu = 'MainMenu1'\n", "line 2: Form1.Menu: expected a name, not a string"},
        TErrorCase{"UnknownHandler", "  object Panel1: TPanel\n    OnClick = PanelClicked\n  end\n",
            "line 3: Panel1.OnClick: unknown handler 'PanelClicked' of TErrorForm"},
        TErrorCase{"HandlerOfAnotherShape", "  OnClose = PanelClick\n",
            "line 2: Form1.OnClose: handler 'PanelClick' does not fit this event"},
        TErrorCase{"StringForHandler", "  OnCreate = 'PanelClick'\n", "line 2: Form1.OnCreate: expected a name, not a string"},
        TErrorCase{"DuplicateName", "  object Panel1: TPanel\n  end\n  object PANEL1: TPanel\n  end\n",
            "line 4: duplicate component name 'PANEL1'"},
        TErrorCase{"NameOfTheRoot", "  object Form1: TPanel\n  end\n", "line 2: duplicate component name 'Form1'"},
        TErrorCase{"FieldOfAnotherClass", "  object Panel1: TMainMenu\n  end\n",
            "line 2: Panel1 (TMainMenu) does not fit the field Panel1 of TErrorForm"},
        TErrorCase{"ControlInAGraphicControl", "  object Label1: TLabel\n    object Label2: TLabel\n    end\n  end\n",
            "line 3: Label2 (TLabel) cannot be placed in Label1 (TLabel)"},
        TErrorCase{"ControlInAMenu", "  object Menu1: TMainMenu\n    object Panel1: TPanel\n    end\n  end\n",
            "line 3: Panel1 (TPanel) cannot be placed in Menu1 (TMainMenu)"},
        TErrorCase{"MenuItemOutsideAMenu", "  object Item1: TMenuItem\n  end\n",
            "line 2: Item1 (TMenuItem) cannot be placed in Form1 (TErrorForm)"},
        TErrorCase{"SyntaxError", "  Left = 5\n  Top 6\n", "line 3: expected '=', found the number 6"}),
    [](const ::testing::TestParamInfo<TErrorCase>& info) { return std::string(info.param.title); });

// Integers that fit an int but no property: each property's range ends
// them with the line, before a setter computes with them.
INSTANTIATE_TEST_SUITE_P(Ranges, StreamingErrorTest,
    ::testing::Values(TErrorCase{"ClientWidth", "  ClientWidth = 2147483647\n",
                          "line 2: Form1.ClientWidth: integer 2147483647 out of range (0 to 32767)"},
        TErrorCase{"Left", "  Left = 2147483647\n", "line 2: Form1.Left: integer 2147483647 out of range (-32767 to 32767)"},
        TErrorCase{"FontSize", "  Font.Size = 1610612736\n",
            "line 2: Form1.Font.Size: integer 1610612736 out of range (-720 to 720)"},
        TErrorCase{"FontHeight", "  Font.Height = -2147483648\n",
            "line 2: Form1.Font.Height: integer -2147483648 out of range (-960 to 960)"},
        TErrorCase{"NegativeWidth", "  object Panel1: TPanel\n    Width = -1\n  end\n",
            "line 3: Panel1.Width: integer -1 out of range (0 to 32767)"},
        TErrorCase{"BevelWidth", "  object Panel1: TPanel\n    BevelWidth = 40000\n  end\n",
            "line 3: Panel1.BevelWidth: integer 40000 out of range (0 to 32767)"},
        TErrorCase{"TabOrder", "  object Panel1: TPanel\n    TabOrder = -2\n  end\n",
            "line 3: Panel1.TabOrder: integer -2 out of range (-1 to 32767)"}),
    [](const auto& info) { return std::string(info.param.title); });

// The ends of the ranges load, show and paint: no sum of positions, sizes
// and font heights overflows, and the window is no larger than the screen.
TEST_F(StreamingErrorTest, TheEndsOfTheRangesLoadShowAndPaint)
{
    // Every value sits at an end of its range, including a font height of -960 and a 720-point
    // panel font, so loading, Show and Process must all succeed.
    auto* form = new TErrorForm(Application);
    LoadComponentFromText(form, Description("  Left = 32767\n  Top = -32767\n  ClientWidth = 32767\n"
                                            "  ClientHeight = 32767\n  Font.Height = -960\n  Caption = 'Wide'\n"
                                            "  object Panel1: TPanel\n    Left = -32767\n    Top = 32767\n"
                                            "    Width = 32767\n    Height = 32767\n    BevelWidth = 4\n"
                                            "    Anchors = [akRight, akBottom]\n    Font.Size = 720\n"
                                            "    Caption = 'Panel'\n  end\n"));
    form->Show();
    Process();
    // These calls bypass the loader with int extremes (-2147483647 - 1 writes INT_MIN without
    // overflowing the literal); the client must shrink to the screen and the panel clamp to 32767
    // and -32767 with 32767 by 32767, giving right 65534 and bottom 0.
    form->SetClientSize(2147483647, 2147483647);
    form->Panel1->SetBounds(2147483647, -2147483647 - 1, 2147483647, 2147483647);
    Process();
    EXPECT_LE(form->ClientWidth(), HeadlessScreen().ScreenRect().Width());
    EXPECT_LE(form->ClientHeight(), HeadlessScreen().ScreenRect().Height());
    EXPECT_EQ(form->Panel1->BoundsRect(), (TRect{32767, -32767, 65534, 0}));
}

class StreamingRootErrorTest : public HeadlessTest {
protected:
    void SetUp() override { RegisterErrorClasses(); }

    // Returns the EReadError message, or "no error" when the load returns normally.
    std::string LoadError(TComponent* root, const std::string& text)
    {
        try {
            LoadComponentFromText(root, text);
        } catch (const EReadError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(StreamingRootErrorTest, TheDescriptionMustBeOfTheRootsRegisteredClass)
{
    EXPECT_EQ(LoadError(new TErrorForm(Application), "\nobject Form1: TForm\nend\n"),
        "line 2: the description is of a TForm, the component of a TErrorForm");
    EXPECT_EQ(LoadError(new TUnregisteredForm(Application), "object Form1: TUnregisteredForm\nend\n"),
        "line 1: class 'TUnregisteredForm' is not registered");
}

TEST_F(StreamingRootErrorTest, BrokenPictureDataNamesItsLine)
{
    // Only the prefix is fixed: rfind at position 0 returns 0 exactly when message starts with the
    // line and property.
    std::string message = LoadError(new TErrorForm(Application),
        Description("  object Probe: TErrorProbe\n    Picture.Data = { 00 01 02 }\n  end\n"));
    EXPECT_EQ(message.rfind("line 3: Probe.Picture.Data: ", 0), 0u) << message;
}

// Panel1, read before the unknown class fails, stays one of the form's components and fills the
// Panel1 field; the form is deleted with it.
TEST_F(StreamingRootErrorTest, ComponentsBeforeTheFaultStayOwnedByTheRoot)
{
    auto* form = new TErrorForm(Application);
    LoadError(form, Description("  object Panel1: TPanel\n  end\n  object Bad: TNoSuchThing\n  end\n"));
    EXPECT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->Panel1, form->FindComponent("Panel1"));
    delete form;
}

}
