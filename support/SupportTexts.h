#pragma once

#include <string>

class TSetupSupporter;

// The texts the setup supporter assembles from its settings. cardName is the
// card name chosen at the start of the build.

// The help window's RTF document. The company and card names are escaped, so
// any name reads back as written and cannot end or format the document.
std::string HelpRtf(const TSetupSupporter& supporter, const std::string& cardName);
// The technical-support window's two paragraphs, separated by an empty line.
std::string TechSupportText(const TSetupSupporter& supporter);
// The header label: the card name and " Settings Program", or "No ", the card name and " Found".
std::string HeaderCaption(const TSetupSupporter& supporter, const std::string& cardName, bool cardsFound);
// What the installed-cards window says when the driver library gives no
// card count: not installed, not loadable (with the loader's reason), or
// without GetNumCards. Reads the state of the last LoadDriver.
std::string DriverFaultText(const std::string& cardName);
// The line under a list cut short because the driver reported more cards than are listed.
std::string CardsCappedText(const std::string& cardName, int reported, int listed);
// The File-menu command that shows the installed-cards window.
std::string DisplayCardsCaption(const std::string& cardName);
