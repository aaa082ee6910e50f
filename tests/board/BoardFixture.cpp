/*
 * Builds the board used by the board tests: a white main form with a File and Help menu bar, an
 * image, two radio panels and four highlight circles. Panels are made before circles because each
 * circle is handed its panel, and one panel may serve several circles. Circles are parented to the
 * image, so their bounds are relative to it, while panels sit on the main form. The helpers
 * convert control positions to screen points for the pointer helpers.
 */
#include "BoardFixture.h"

using namespace vcl;

void BoardTest::SetUp()
{
    Application->CreateForm(main);
    main->SetCaption("Setup");
    // A client size is not set here; bounds include the frame.
    main->SetBounds(0, 0, 1024, 728);
    main->SetColor(clWhite);
    menu = new TMainMenu(main);
    for (const char* caption : {"&File", "&Help"}) {
        auto* item = new TMenuItem(main);
        item->SetCaption(caption);
        menu->Items()->Add(item);
    }
    main->SetMenu(menu);
    image = new TBoardImage(main);
    image->SetParent(main);
    image->SetAutoSize(false);
    // AutoSize is turned off first, so these bounds are kept.
    image->SetBounds(83, 141, 600, 352);
    image->SetMenu(menu);
    offsetPanel = AddPanel(Bounds(208, 520, 273, 9), "Offset text.");
    gainPanel = AddPanel(Bounds(496, 520, 273, 9), "Gain text.");
    offset1 = AddCircle("Offset Calibration", htSettings, Bounds(200, 32, 27, 40), offsetPanel);
    gain = AddCircle("Gain Calibration", htSettings, Bounds(237, 19, 37, 33), gainPanel);
    offset2 = AddCircle("Offset Calibration", htSettings, Bounds(212, 266, 37, 33), offsetPanel);
    power = AddCircle("Power Connector", htOptions, Bounds(7, 272, 51, 55), nullptr);
}

TBoardHighlight* BoardTest::AddCircle(const std::string& title, THighlightType type, TRect bounds, TRadioPanel* panel)
{
    auto* circle = new TBoardHighlight(main);
    circle->SetParent(image);
    circle->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    circle->SetTitle(title);
    circle->SetHighlightType(type);
    circle->SetRadioPanel(panel);
    return circle;
}

TRadioPanel* BoardTest::AddPanel(TRect bounds, const std::string& line)
{
    auto* panel = new TRadioPanel(main);
    panel->SetParent(main);
    panel->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    panel->Lines().Add(line);
    return panel;
}

void BoardTest::ShowMain()
{
    main->Show();
    // Process runs the pending work after Show, so the form is drawn before a case looks at it.
    Process();
}

TPoint BoardTest::Centre(TControl* control) const
{
    // Halves the client size: a 27x40 control gives client point (13,20), which is then mapped to
    // the screen.
    return control->ClientToScreen({control->Width() / 2, control->Height() / 2});
}

void BoardTest::MoveOnto(TControl* control) { MoveTo(Centre(control)); }

// Three pixels in from the right edge and two down.
TPoint BoardTest::InsidePopup(TPopupForm* popup) const { return popup->ClientToScreen({popup->ClientWidth() - 3, 2}); }

TMenuItem* BoardTest::TopMenu(const std::string& caption) const
{
    for (int i = 0; i < menu->Items()->Count(); ++i) {
        // Captions are compared exactly, ampersand included, so the File menu is "&File"; no match
        // gives nullptr.
        if (menu->Items()->Items(i)->Caption() == caption)
            return menu->Items()->Items(i);
    }
    return nullptr;
}
