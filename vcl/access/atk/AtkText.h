#pragma once

#include <glib-object.h>

namespace vcl::access {

// Fills ATK's text interface of the wrappers whose objects offer text.
void TextInterfaceInit(gpointer iface, gpointer data);

}
