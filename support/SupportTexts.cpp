/*
 * Assembles the supporter's user-facing strings from its settings. HelpRtf builds one RTF
 * document: a fixed header with a font and a colour table, then paragraphs each ended by \par\par.
 * Its optional paragraphs depend on bSeries, MultiPort and whether OnGetCardString is assigned.
 * The other functions build plain text by concatenation, except DriverFaultText, which picks its
 * sentence from the driver library's reported state.
 */
#include "support/SupportTexts.h"

#include "driver/KobrixDriver.h"
#include "support/SetupSupporter.h"
#include "vcl/text/RtfEscape.h"

namespace {

// The CR LF pairs only break the RTF source into readable lines; RTF readers ignore them.
const char* const kCrLf = "\r\n";

}

std::string HelpRtf(const TSetupSupporter& supporter, const std::string& cardName)
{
    // \cf1, \cf2 and \cf3 below select the colour table's second to fourth entries, which the
    // paragraphs call yellow, blue and red; \cf0 is the body colour.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
                      "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
                      "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0";
    rtf += kCrLf;
    // The card name is escaped once and reused in the title and in the installed-cards sentence.
    const std::string card = vcl::RtfEscaped(cardName);
    rtf += "{\\b " + vcl::RtfEscaped(supporter.CompanyName) + " " + card;
    // A card named Foo gives a title ending "Foo Series Settings Program" with bSeries set, and
    // "Foo Settings Program" without it.
    if (supporter.bSeries)
        rtf += " Series";
    rtf += " Settings Program}\\par\\par\\fs24";
    rtf += kCrLf;
    rtf += "This program will help you configure the option jumpers and settings associated with this product. "
           "You should have the product in-hand when first using this program.\\par\\par";
    rtf += kCrLf;
    rtf += "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par";
    rtf += kCrLf;
    rtf += "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
           "features of the product family.\\par\\par";
    rtf += kCrLf;
    rtf += "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
           "controlling the hardware device. Run this settings program again once the card is installed. ";
    rtf += "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
           "{\\cf3 calibration circles}.\\par\\par";
    rtf += kCrLf;
    rtf += "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
           "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. ";
    rtf += "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par";
    rtf += kCrLf;
    if (supporter.MultiPort) {
        rtf += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
               "options for each port are handled identically; ";
        rtf += "this program only shows the setup once, but you need to perform this setup for each group of "
               "options on your device.\\par\\par";
        rtf += kCrLf;
    }
    // This paragraph appears only when OnGetCardString is assigned. Its quoted command name comes
    // from DisplayCardsCaption, so it matches the File-menu caption built the same way.
    if (supporter.OnGetCardString) {
        // DisplayCardsCaption is given the raw name and its result is escaped as a whole; passing
        // the already escaped card would escape it twice.
        rtf += "To see a list of " + card + " cards installed, click \"" + vcl::RtfEscaped(DisplayCardsCaption(cardName))
            + "\" under the File menu.\\par\\par";
        rtf += kCrLf;
    }
    // This closes the group opened by the header's "{\rtf1".
    rtf += "}";
    return rtf;
}

std::string TechSupportText(const TSetupSupporter& supporter)
{
    // Plain text for a memo, so nothing here is escaped; CallHow is placed straight after "You can
    // call us".
    return "There are several ways to get technical support. First and fastest is to skim the relevant sections of "
           "the manual. However, some questions require personal assistance, and "
        + supporter.CompanyName + " stands ready to provide that help. You can call us " + supporter.CallHow
        + " for any of your product questions." + kCrLf + kCrLf
        + "In order to provide the best and fastest support possible, we ask that you be at your computer when you "
          "call, and have the "
        + supporter.CompanyName + " product manual and Software Master CD at hand.";
}

std::string HeaderCaption(const TSetupSupporter& supporter, const std::string& cardName, bool cardsFound)
{
    // For card "Foo": "Foo Series Settings Program" or "Foo Settings Program" when found, else "No
    // Foo Series Card Found" or "No Foo Found".
    if (cardsFound)
        return cardName + (supporter.bSeries ? " Series" : "") + " Settings Program";
    return "No " + cardName + (supporter.bSeries ? " Series Card" : "") + " Found";
}

std::string DriverFaultText(const std::string& cardName)
{
    const std::string library = "The " + cardName + " driver library (" + kobrix::LibraryName() + ")";
    // lsOpened, the library loaded yet gave no count, breaks out to the GetNumCards sentence, as
    // does any state not listed.
    switch (kobrix::LibraryState()) {
    case kobrix::lsMissing: return library + " is not installed.";
    case kobrix::lsUnloadable: return library + " cannot be loaded: " + kobrix::LoadError();
    case kobrix::lsOpened: break;
    }
    return library + " lacks GetNumCards.";
}

std::string CardsCappedText(const std::string& cardName, int reported, int listed)
{
    // With reported 40 and listed 32 for card Foo: "The driver reports 40 Foo cards; only the
    // first 32 are listed."
    return "The driver reports " + std::to_string(reported) + " " + cardName + " cards; only the first "
        + std::to_string(listed) + " are listed.";
}

std::string DisplayCardsCaption(const std::string& cardName) { return "Display " + cardName + " Cards Installed"; }
