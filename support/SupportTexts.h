#pragma once

#include <string>

class TSetupSupporter;

// The texts the setup supporter assembles from its settings. cardName is the
// card name chosen at the start of the build.

// The help window's RTF document. Company and card names go in as they are, unescaped.
std::string HelpRtf(const TSetupSupporter& supporter, const std::string& cardName);
// The technical-support window's two paragraphs, separated by an empty line.
std::string TechSupportText(const TSetupSupporter& supporter);
// The header label: the card name and " Settings Program", or "No ", the card name and " Found".
std::string HeaderCaption(const TSetupSupporter& supporter, const std::string& cardName, bool cardsFound);
// The File-menu command that shows the installed-cards window.
std::string DisplayCardsCaption(const std::string& cardName);
