/*
 * Checks the menu entries that the highlight circles add to the main window's menu. Each group
 * gets one entry under the top-level item for its type, and the entry is named from the title's
 * identifier form plus a number. Top-level items keep a fixed order between File and Help.
 * Clicking an entry, the keyboard, and the popups' Next and Previous buttons move between the
 * popups of one menu, with wrap-around. The check mark follows the open popup.
 */
#include "BoardFixture.h"

#include <string>
#include <vector>

using namespace vcl;

namespace {

using HighlightMenuTest = BoardTest;

// Collects the captions of an item's direct children in order.
std::vector<std::string> Captions(TMenuItem* item)
{
    std::vector<std::string> out;
    for (int i = 0; i < item->Count(); ++i)
        out.push_back(item->Items(i)->Caption());
    return out;
}

TEST_F(HighlightMenuTest, EachGroupGetsOneEntryInTheMenuOfItsType)
{
    ShowMain();
    // File and Help already exist; the type menus are inserted between them.
    EXPECT_EQ(Captions(menu->Items()), (std::vector<std::string>{"&File", "&Settings", "&Options", "&Help"}));
    TMenuItem* settings = TopMenu("&Settings");
    EXPECT_EQ(Captions(settings), (std::vector<std::string>{"Offset Calibration", "Gain Calibration"}));
    EXPECT_EQ(Captions(TopMenu("&Options")), (std::vector<std::string>{"Power Connector"}));
    // Names are the identifier form of the title plus a number, and the menu items are owned by
    // the main window.
    EXPECT_EQ(settings->Name(), "Settings1");
    EXPECT_EQ(settings->Items(0)->Name(), "OffsetCalibration1");
    EXPECT_EQ(TopMenu("&Options")->Items(0)->Name(), "PowerConnector1");
    EXPECT_EQ(settings->Owner(), main);
    EXPECT_EQ(offset2->BoardMenu(), menu);
}

TEST_F(HighlightMenuTest, TopMenusTakeTheirPlaceWhateverOrderTheTypesPaintIn)
{
    // Children paint in list order: put an options and a calibration circle first.
    TBoardHighlight* calibration = AddCircle("Zero", htCalibration, Bounds(400, 100, 20, 20), nullptr);
    // With both sent to back they paint before the settings circles, yet Calibration still lands
    // between Settings and Options.
    calibration->SendToBack();
    power->SendToBack();
    ShowMain();
    EXPECT_EQ(Captions(menu->Items()), (std::vector<std::string>{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
}

TEST_F(HighlightMenuTest, EqualIdentifiersAreNumberedOnAndEmptyTitlesMakeNoEntry)
{
    // "Offset-Calibration" reduces to the identifier OffsetCalibration, which is already taken. It
    // gets 2, and the options circle with the same identifier gets 3, so the numbering runs across
    // menus.
    AddCircle("Offset-Calibration", htSettings, Bounds(400, 100, 20, 20), nullptr);
    AddCircle("Offset Calibration", htOptions, Bounds(450, 100, 20, 20), nullptr);
    AddCircle("", htCalibration, Bounds(500, 100, 20, 20), nullptr);
    ShowMain();
    EXPECT_EQ(TopMenu("&Settings")->Items(2)->Name(), "OffsetCalibration2");
    EXPECT_EQ(TopMenu("&Options")->Items(1)->Name(), "OffsetCalibration3");
    ASSERT_NE(TopMenu("&Calibration"), nullptr);
    // The empty title still creates its type's top-level menu but adds no entry to it.
    EXPECT_EQ(TopMenu("&Calibration")->Count(), 0);
}

TEST_F(HighlightMenuTest, PickingAnEntryOpensAndPinsAndPickingItAgainCloses)
{
    ShowMain();
    TMenuItem* entry = TopMenu("&Settings")->Items(1);
    entry->Click();
    Process();
    ASSERT_NE(gain->Popup(), nullptr);
    EXPECT_TRUE(gain->Popup()->Visible());
    EXPECT_TRUE(gain->Pinned());
    EXPECT_TRUE(entry->Checked());
    // Clicking a checked entry closes its popup, unchecks it and unlights the group.
    entry->Click();
    Process();
    EXPECT_FALSE(gain->Popup()->Visible());
    EXPECT_FALSE(entry->Checked());
    EXPECT_FALSE(gain->Hover());
}

TEST_F(HighlightMenuTest, TheEntryReachesThePopupOwnedByAnotherMember)
{
    ShowMain();
    // offset1 made the entry; offset2 is entered first and owns the popup.
    MoveOnto(offset2);
    ClickOn(offset2);
    TMenuItem* entry = TopMenu("&Settings")->Items(0);
    ASSERT_TRUE(entry->Checked());
    entry->Click();
    Process();
    EXPECT_FALSE(offset2->Popup()->Visible());
    EXPECT_FALSE(entry->Checked());
}

TEST_F(HighlightMenuTest, TheMenuOpensFromTheKeyboard)
{
    ShowMain();
    // Alt+S opens the Settings menu, Down then Return pick an entry, and the test expects gain's
    // popup, the second entry, to open.
    HeadlessScreen().TapKey('S', kmAlt);
    HeadlessScreen().TapKey(VK_DOWN);
    HeadlessScreen().TapKey(VK_RETURN);
    Process();
    ASSERT_NE(gain->Popup(), nullptr);
    EXPECT_TRUE(gain->Popup()->Visible());
}

TEST_F(HighlightMenuTest, NextAndPreviousWalkTheMenuWithWrapAround)
{
    ShowMain();
    TopMenu("&Settings")->Items(0)->Click();
    Process();
    TPopupForm* offsetPopup = offset1->Popup();
    ASSERT_NE(offsetPopup, nullptr);
    // Next closes the current popup and opens the following entry's popup pinned. From the last
    // entry it wraps to the first, and Previous from the first wraps to the last.
    offset1->NextClick(nullptr);
    Process();
    EXPECT_FALSE(offsetPopup->Visible());
    ASSERT_NE(gain->Popup(), nullptr);
    EXPECT_TRUE(gain->Popup()->Visible());
    EXPECT_TRUE(gain->Pinned());
    // Next on the last entry wraps to the first.
    gain->NextClick(nullptr);
    Process();
    EXPECT_FALSE(gain->Popup()->Visible());
    EXPECT_TRUE(offsetPopup->Visible());
    // Previous on the first wraps to the last.
    offset1->PreviousClick(nullptr);
    Process();
    EXPECT_TRUE(gain->Popup()->Visible());
    EXPECT_FALSE(offsetPopup->Visible());
    EXPECT_TRUE(TopMenu("&Settings")->Items(1)->Checked());
    EXPECT_FALSE(TopMenu("&Settings")->Items(0)->Checked());
}

TEST_F(HighlightMenuTest, ASingleEntryReopensItsOwnPopupPinned)
{
    ShowMain();
    ClickOn(power);
    TPopupForm* popup = power->Popup();
    // With a single Options entry, Next comes back to the same popup, which stays visible and
    // pinned.
    power->NextClick(nullptr);
    Process();
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(power->Pinned());
    EXPECT_TRUE(TopMenu("&Options")->Items(0)->Checked());
}

TEST_F(HighlightMenuTest, WithoutAMenuNextAndPreviousDoNothing)
{
    // With no menu set on the image, the circles add no entries, which leaves the menu's two
    // existing top-level items. Next and Previous then have nothing to walk, and the popup stays
    // open.
    image->SetMenu(nullptr);
    ShowMain();
    ClickOn(gain);
    TPopupForm* popup = gain->Popup();
    gain->NextClick(nullptr);
    gain->PreviousClick(nullptr);
    Process();
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(menu->Items()->Count(), 2);
}

}
