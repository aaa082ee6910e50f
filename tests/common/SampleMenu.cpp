/*
 * Builds a two-level main menu in which every item is owned by the given component while sitting
 * under its parent item. The menu's Items() serves as the parent of the top-level entries.
 */
#include "common/SampleMenu.h"

vcl::TMenuItem* AddMenuItem(vcl::TComponent* owner, vcl::TMenuItem* parent, const std::string& caption)
{
    auto* item = new vcl::TMenuItem(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

TSampleMenu MakeSampleMenu(vcl::TComponent* owner)
{
    auto* menu = new vcl::TMainMenu(owner);
    vcl::TMenuItem* file = AddMenuItem(owner, menu->Items(), "&File");
    vcl::TMenuItem* exit = AddMenuItem(owner, file, "E&xit");
    vcl::TMenuItem* settings = AddMenuItem(owner, menu->Items(), "Settings");
    return {menu, file, exit, settings, AddMenuItem(owner, settings, "&LED Display")};
}
