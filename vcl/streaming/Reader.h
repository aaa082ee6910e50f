#pragma once

#include <string>

namespace vcl {

class TComponent;

// Loads a description into root, an already constructed component (a form)
// whose class is registered; the outer block must name root's class.
//
// The outer block's name and properties go to the root. Each nested block
// creates a component of its class, owned by the root, in description order:
// controls are parented to the enclosing control, menu items added to the
// enclosing menu or item, other components only owned. Every component, the
// root first, has csLoading set from its creation until its Loaded().
// Properties are applied in the order written; those not written keep their
// class defaults. A component whose name matches a published field of the
// root's class is stored in that field. Event properties are bound to the
// root's published handlers at once; references between components are
// resolved by name once the whole text is read, so they may name later
// blocks. Then every component, the root first, gets Loaded(), and the
// containers lay out their aligned children.
//
// Every fault throws EReadError naming the line. The components created
// before the fault stay owned by the root, which is meant to be discarded.
void LoadComponentFromText(TComponent* root, const std::string& text);

}
