/*
 * Loads a text description into a live form with LoadComponentFromText, then checks the result. It
 * covers creation order, owners and parents, values of every kind, untouched defaults, the loading
 * state and Loaded() order, handlers bound to the root, layout after loading, pictures from inline
 * data and from registered resources, labels and combo boxes. TProbe and TStreamForm are
 * registered once with TClassBuilder, so the reader can find their properties, handlers and fields
 * by name. Both record calls into the shared Log to expose their order. Each test starts from a
 * fresh TStreamForm owned by Application, and the Log is cleared first.
 */
#include "common/Headless.h"
#include "common/TestJpeg.h"

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Menus.h"
#include "vcl/controls/Panel.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Picture.h"
#include "vcl/streaming/ClassBuilder.h"
#include "vcl/streaming/ClassRegistry.h"
#include "vcl/streaming/Reader.h"
#include "vcl/streaming/ResourceRegistry.h"

#include <cstdio>

#include <mutex>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// Function-local static shared by every test in this file; SetUp clears it so that each test sees
// only its own load.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

using TPingEvent = std::function<std::string(TObject* sender, int count)>;

// A panel that notes whether it was loading and placed in its parent when its
// properties were set, and when it got Loaded(), with one property of every
// kind the builder offers.
class TProbe : public TPanel {
public:
    using TPanel::TPanel;
    VCL_CLASS_NAME(TProbe)

    void SetValue(int value)
    {
        Value = value;
        Log().push_back(Name() + ".Value loading=" + std::to_string(HasState(csLoading))
            + " parent=" + (Parent() ? Parent()->Name() : "none"));
    }
    void SetLines(const TStrings& lines) { Lines.Assign(lines); }
    void SetPicture(const TPicture& picture) { Picture.Assign(picture); }
    // Logs Partner as it stands at Loaded(), showing whether references were resolved before this
    // call.
    void Loaded() override
    {
        Log().push_back(Name() + ".Loaded partner=" + (Partner ? Partner->Name() : "none"));
        TPanel::Loaded();
    }

    // Value is set through SetValue, and the remaining fields are written directly by the
    // registration below.
    int Value = 0;
    TStringList Lines;
    std::vector<std::uint8_t> Data;
    TPicture Picture;
    // Starts at 8, so a description that leaves Channels out can be told apart from one that
    // writes it.
    std::uint8_t Channels = 8;
    // Written by name; in kDescription it names a component that appears after this one.
    TProbe* Partner = nullptr;
    TPingEvent OnPing;
};

// The root of the descriptions below, with published handlers and fields.
class TStreamForm : public TForm {
public:
    using TForm::TForm;
    VCL_CLASS_NAME(TStreamForm)

    void SetMark(int) { Log().push_back("StreamForm.Mark loading=" + std::to_string(HasState(csLoading))); }
    // Logs before passing on to TForm::Loaded, so the log entry's position shows when the reader
    // calls Loaded.
    void Loaded() override
    {
        Log().push_back(Name() + ".Loaded");
        TForm::Loaded();
    }

    // The handlers have different shapes: a sender only, a sender with a TCloseAction reference,
    // and one that takes a count and returns a string.
    void PanelClick(TObject* sender) { Clicks.push_back(sender); }
    void MenuClick(TObject* sender) { Clicks.push_back(sender); }
    void FormClose(TObject*, TCloseAction& action) { action = caNone; }
    std::string Ping(TObject* sender, int count)
    {
        return dynamic_cast<TComponent*>(sender)->Name() + " x" + std::to_string(count);
    }
    void ComboChange(TObject* sender) { Clicks.push_back(sender); }

    // Filled by the .Field registrations with the loaded components of the same names.
    TPanel* Panel1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    std::vector<TObject*> Clicks;
};

// RegisterClass throws on a taken name (see the registry test), so the shared registry must get
// these entries only once, however many tests call this.
void RegisterTestClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Value goes through a setter and Channels through a member pointer; both are integers
        // limited by rgAnyInt.
        RegisterClass(TClassBuilder<TProbe>("TProbe", "TPanel")
                          .Integer("Value", &TProbe::SetValue, rgAnyInt)
                          .Strings("Lines", &TProbe::SetLines)
                          .Binary("Data", &TProbe::Data)
                          .Picture("Picture", &TProbe::SetPicture)
                          .Integer("Channels", &TProbe::Channels, rgAnyInt)
                          .Reference("Partner", &TProbe::Partner)
                          .Event("OnPing", &TProbe::OnPing)
                          .Info());
        // Handlers registered here are what an On... property in the description names; Panel1 and
        // MainMenu1 are the fields bound by component name.
        RegisterClass(TClassBuilder<TStreamForm>("TStreamForm", "TForm")
                          .Abstract()
                          .Integer("Mark", &TStreamForm::SetMark, rgAnyInt)
                          .Handler("PanelClick", &TStreamForm::PanelClick)
                          .Handler("MenuClick", &TStreamForm::MenuClick)
                          .Handler("FormClose", &TStreamForm::FormClose)
                          .Handler("Ping", &TStreamForm::Ping)
                          .Handler("ComboChange", &TStreamForm::ComboChange)
                          .Field("Panel1", &TStreamForm::Panel1)
                          .Field("MainMenu1", &TStreamForm::MainMenu1)
                          .Info());
    });
}

// Two uppercase hex digits per byte, so {0x0A, 0xFF} becomes "0AFF"; the buffer of 3 holds the two
// digits and snprintf's terminating zero.
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    char digits[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        out += digits;
    }
    return out;
}

// Partner = Later and Menu = MainMenu1 both name components written further down. Options1 is a
// non-visual component nested inside a control.
const char* const kDescription = R"(object StreamForm: TStreamForm
  Left = 10
  Top = 20
  BorderStyle = bsSingle
  Caption = 'Stream'
  ClientWidth = 400
  ClientHeight = 300
  Color = clWhite
  Font.Height = -13
  Font.Style = [fsBold]
  Menu = MainMenu1
  Mark = 1
  OnClose = FormClose
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 200
    Height = 150
    Anchors = [akLeft, akTop, akRight]
    BevelOuter = bvNone
    Caption = 'DISPLAY'#13#10'CHANNEL'
    OnClick = PanelClick
    object Inner: TProbe
      Value = 5
      Align = alBottom
      Height = 40
      Partner = Later
      Lines = (
        'first'
        'within '#177'0.5V')
      Data = { 0A1B FF }
      Channels = 7
      OnPing = Ping
      object Options1: TMainMenu
      end
    end
  end
  object Later: TProbe
    Left = 0
    Top = 200
    Width = 50
    Height = 20
    Value = 6
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      Tag = 3
      object Exit1: TMenuItem
        Caption = 'E&xit'
        OnClick = MenuClick
      end
    end
  end
end
)";

class StreamingReaderTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        Log().clear();
        // Each test loads into a new root, so components from an earlier test cannot satisfy a
        // FindComponent.
        form = new TStreamForm(Application);
    }

    template <class T>
    T* Find(const std::string& name)
    {
        // The cast yields null if the name is missing or the type differs, and the EXPECT then
        // names the component that failed.
        auto* component = dynamic_cast<T*>(form->FindComponent(name));
        EXPECT_NE(component, nullptr) << name;
        return component;
    }

    TStreamForm* form = nullptr;
};

TEST_F(StreamingReaderTest, BuildsTheTreeInDescriptionOrder)
{
    LoadComponentFromText(form, kDescription);
    std::vector<std::string> names;
    for (int i = 0; i < form->ComponentCount(); ++i)
        names.push_back(form->Components(i)->Name());
    // All components are owned by the root, in depth-first description order, whatever their
    // nesting in the text.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel1", "Inner", "Options1", "Later", "MainMenu1", "File1", "Exit1"}));
    EXPECT_EQ(form->Name(), "StreamForm");

    auto* panel = Find<TPanel>("Panel1");
    auto* inner = Find<TProbe>("Inner");
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_EQ(inner->Parent(), panel);
    EXPECT_EQ(Find<TProbe>("Later")->Parent(), form);
    // A non-visual component nested in a control is only owned.
    EXPECT_EQ(Find<TMainMenu>("Options1")->Owner(), form);

    auto* menu = Find<TMainMenu>("MainMenu1");
    auto* file = Find<TMenuItem>("File1");
    // Nested TMenuItem objects become items of their menu or parent item, not controls with a
    // parent.
    ASSERT_EQ(menu->Items()->Count(), 1);
    EXPECT_EQ(menu->Items()->Items(0), file);
    ASSERT_EQ(file->Count(), 1);
    EXPECT_EQ(file->Items(0), Find<TMenuItem>("Exit1"));
    EXPECT_EQ(file->Caption(), "&File");
    EXPECT_EQ(file->Tag(), 3);

    // The form's fields were bound to the components of the same names.
    EXPECT_EQ(form->Panel1, panel);
    EXPECT_EQ(form->MainMenu1, menu);
}

TEST_F(StreamingReaderTest, AppliesEveryKindOfValue)
{
    LoadComponentFromText(form, kDescription);
    auto* panel = Find<TPanel>("Panel1");
    auto* inner = Find<TProbe>("Inner");

    EXPECT_EQ(form->Caption(), "Stream");
    EXPECT_EQ(form->BorderStyle(), bsSingle);
    EXPECT_EQ(form->Color(), clWhite);
    EXPECT_EQ(form->Font().Height(), -13);
    // Set values such as [fsBold] become the matching flag combination.
    EXPECT_EQ(form->Font().Style(), static_cast<TFontStyles>(fsBold));
    // Parented before its properties, the panel took the form's font.
    EXPECT_EQ(panel->Font().Height(), -13);
    EXPECT_EQ(panel->Caption(), "DISPLAY\r\nCHANNEL");
    EXPECT_EQ(panel->Anchors(), static_cast<TAnchors>(akLeft | akTop | akRight));
    EXPECT_EQ(panel->BevelOuter(), bvNone);

    EXPECT_EQ(inner->Value, 5);
    ASSERT_EQ(inner->Lines.Count(), 2);
    EXPECT_EQ(inner->Lines[1], "within \xC2\xB1" "0.5V");
    EXPECT_EQ(inner->Data, (std::vector<std::uint8_t>{0x0A, 0x1B, 0xFF}));
    EXPECT_EQ(inner->Channels, 7);
    // Resolved even though Later is described after Inner.
    EXPECT_EQ(inner->Partner, Find<TProbe>("Later"));
    EXPECT_EQ(form->Menu(), Find<TMainMenu>("MainMenu1"));
}

// Compares each unwritten property with a panel built in code and parented the same way, rather
// than with fixed numbers.
TEST_F(StreamingReaderTest, LeavesUnwrittenPropertiesAtTheirDefaults)
{
    LoadComponentFromText(form, kDescription);
    // A panel made in code and placed the same way.
    auto* other = new TForm(Application);
    auto* fresh = new TPanel(other);
    fresh->SetParent(other);
    auto* panel = Find<TPanel>("Panel1");
    EXPECT_EQ(panel->BevelInner(), fresh->BevelInner());
    EXPECT_EQ(panel->BevelWidth(), fresh->BevelWidth());
    EXPECT_EQ(panel->BorderWidth(), fresh->BorderWidth());
    EXPECT_EQ(panel->Color(), fresh->Color());
    EXPECT_EQ(panel->Visible(), fresh->Visible());
    EXPECT_EQ(panel->TabOrder(), fresh->TabOrder());
    EXPECT_EQ(panel->Align(), fresh->Align());
    // Later never writes Channels or Partner, so they keep their in-class defaults.
    EXPECT_EQ(Find<TProbe>("Later")->Channels, 8);
    EXPECT_EQ(Find<TProbe>("Later")->Partner, nullptr);
    EXPECT_EQ(form->Position(), poDesigned);
    EXPECT_EQ(form->WindowState(), wsNormal);
}

TEST_F(StreamingReaderTest, LoadsWhileLoadingAndCallsLoadedAfterReferences)
{
    LoadComponentFromText(form, kDescription);
    // Setters run in description order while csLoading is on. Loaded comes only after all of them,
    // root first and then the components in creation order. By then, Inner's forward Partner
    // reference is already set.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "StreamForm.Mark loading=1",
                         "Inner.Value loading=1 parent=Panel1",
                         "Later.Value loading=1 parent=StreamForm",
                         "StreamForm.Loaded",
                         "Inner.Loaded partner=Later",
                         "Later.Loaded partner=none",
                     }));
    // Loading leaves no component in the csLoading state.
    EXPECT_FALSE(form->HasState(csLoading));
    for (int i = 0; i < form->ComponentCount(); ++i)
        EXPECT_FALSE(form->Components(i)->HasState(csLoading)) << form->Components(i)->Name();
}

TEST_F(StreamingReaderTest, BindsHandlersOfEveryShapeToTheRoot)
{
    LoadComponentFromText(form, kDescription);
    auto* exit = Find<TMenuItem>("Exit1");
    // Exit1's OnClick names MenuClick, so the click lands in the root's handler with Exit1 as the
    // sender.
    exit->Click();
    ASSERT_EQ(form->Clicks.size(), 1u);
    EXPECT_EQ(form->Clicks[0], exit);

    TCloseAction action = caHide;
    ASSERT_TRUE(form->OnClose);
    // FormClose sets the action to caNone, overwriting the caHide passed in.
    form->OnClose(form, action);
    EXPECT_EQ(action, caNone);

    auto* inner = Find<TProbe>("Inner");
    ASSERT_TRUE(inner->OnPing);
    // The bound Ping returns the sender's name and the count.
    EXPECT_EQ(inner->OnPing(inner, 3), "Inner x3");
    // Events not written stay unassigned.
    EXPECT_FALSE(Find<TProbe>("Later")->OnPing);
    EXPECT_FALSE(inner->OnClick);
}

// Sends a real mouse click through the headless screen, to check that the loaded handler is
// reached by input events and not only by direct calls.
TEST_F(StreamingReaderTest, AClickOnTheLoadedPanelReachesTheFormsHandler)
{
    LoadComponentFromText(form, kDescription);
    form->Show();
    Process();
    auto* panel = Find<TPanel>("Panel1");
    // (20, 20) lies well inside the panel's 200 by 150 client area.
    TPoint p = panel->ClientToScreen({20, 20});
    HeadlessScreen().Click(p.X, p.Y);
    Process();
    ASSERT_EQ(form->Clicks.size(), 1u);
    EXPECT_EQ(form->Clicks[0], panel);
}

TEST_F(StreamingReaderTest, LaysOutOnceLoadedAndKeepsTheWrittenClientSize)
{
    LoadComponentFromText(form, kDescription);
    // Attaching the menu after the controls were placed kept the client size.
    EXPECT_EQ(form->ClientWidth(), 400);
    EXPECT_EQ(form->ClientHeight(), 300);
    auto* panel = Find<TPanel>("Panel1");
    EXPECT_EQ(panel->BoundsRect(), Bounds(8, 8, 200, 150));
    // Height was written after Align: the bottom-aligned probe still sits at the bottom.
    EXPECT_EQ(Find<TProbe>("Inner")->BoundsRect(), Bounds(0, 110, 200, 40));

    // Widening the client area by 100 grows the right-anchored panel from 200 to 300, and the
    // bottom-aligned probe follows it to 300.
    form->SetClientSize(500, 300);
    EXPECT_EQ(panel->Width(), 300);
    EXPECT_EQ(Find<TProbe>("Inner")->Width(), 300);
}

TEST_F(StreamingReaderTest, LoadsPicturesFromDataAndFromResources)
{
    // The same 8 by 8 gray JPEG is given by resource name to A and inline to B.
    std::vector<std::uint8_t> jpeg = MakeTestJpeg(8, 8, jkGray);
    // Registered as "Probe.JPG" but asked for as 'probe.jpg' below, so the lookup must ignore
    // letter case.
    RegisterResource("Probe.JPG", jpeg);
    std::string text = "object StreamForm: TStreamForm\n"
                       "  object A: TProbe\n"
                       "    Picture.Resource = 'probe.jpg'\n"
                       "  end\n"
                       "  object B: TProbe\n"
                       "    Picture.Data = {\n";
    // Hex writes the image bytes on one line, followed by the closing brace.
    text += "      " + Hex(jpeg) + "}\n  end\nend\n";
    LoadComponentFromText(form, text);
    for (const char* name : {"A", "B"}) {
        TPicture& picture = Find<TProbe>(name)->Picture;
        EXPECT_EQ(picture.Width(), 8) << name;
        EXPECT_EQ(picture.Height(), 8) << name;
    }
}

TEST_F(StreamingReaderTest, LoadsLabelsAndComboBoxes)
{
    LoadComponentFromText(form, R"(object StreamForm: TStreamForm
  object Label27: TLabel
    Left = 0
    Top = 16
    Width = 73
    Height = 33
    Alignment = taCenter
    AutoSize = False
    Caption = 'DISPLAY'#13#10'CHANNEL'
    Layout = tlCenter
    WordWrap = True
  end
  object DisplayCombo: TComboBox
    Left = 8
    Top = 72
    Width = 225
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    ItemIndex = 1
    Items.Strings = (
      'Display Channel 0'
      'Don''t Display')
    TabOrder = 0
    OnChange = ComboChange
  end
end
)");
    // Caption takes the #13#10 line break, and AutoSize = False keeps the written bounds.
    auto* label = Find<TLabel>("Label27");
    EXPECT_EQ(label->Alignment(), taCenter);
    EXPECT_EQ(label->Layout(), tlCenter);
    EXPECT_FALSE(label->AutoSize());
    EXPECT_TRUE(label->WordWrap());
    EXPECT_EQ(label->BoundsRect(), Bounds(0, 16, 73, 33));
    EXPECT_EQ(label->Caption(), "DISPLAY\r\nCHANNEL");

    // Items.Strings fills the list through a dotted path, and ItemIndex must still pick item 1
    // although it came first.
    auto* combo = Find<TComboBox>("DisplayCombo");
    EXPECT_EQ(combo->Style(), csDropDownList);
    ASSERT_EQ(combo->Items().Count(), 2);
    EXPECT_EQ(combo->Items()[1], "Don't Display");
    // ItemIndex was written before the items it selects.
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->TabOrder(), 0);
    ASSERT_TRUE(combo->OnChange);
    combo->OnChange(combo);
    ASSERT_EQ(form->Clicks.size(), 1u);
    EXPECT_EQ(form->Clicks[0], combo);
}

}
