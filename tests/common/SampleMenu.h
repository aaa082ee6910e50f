#pragma once

#include "vcl/controls/Menus.h"

#include <string>

// A main menu owned by a form, not set as its menu: "&File" with "E&xit",
// and "Settings", which marks no access letter, with "&LED Display".
struct TSampleMenu {
    vcl::TMainMenu* Menu;
    vcl::TMenuItem* File;
    vcl::TMenuItem* Exit;
    vcl::TMenuItem* Settings;
    vcl::TMenuItem* Led;
};
TSampleMenu MakeSampleMenu(vcl::TComponent* owner);

// A new last item of parent, captioned caption and owned by owner.
vcl::TMenuItem* AddMenuItem(vcl::TComponent* owner, vcl::TMenuItem* parent, const std::string& caption);
