#pragma once

namespace vcl {

class TClassRegistry;

// Registers the library's components, controls, forms and menus with their
// published properties. Called by TClassRegistry::Instance at first use.
void RegisterStandardClasses(TClassRegistry& registry);

}
