#pragma once

#include "vcl/access/AccessModule.h"

#include <atk/atk.h>

#include <functional>

namespace vcl::access {

// ATK's key event listeners, the toolkit's side of atk_add_key_event_listener:
// atk-bridge's listener forwards each key to the accessibility registry,
// where screen readers hear it and may consume it (their own commands). Keys
// are offered through the host only while a listener is registered.

// The host the listeners hear keys through; null drops every listener and
// stops the offering. tellChanges runs before each key is offered, so that
// what the keys before it changed (a caret's move) is told first, as a
// toolkit that tells changes at once does: screen readers read a change by
// the key that caused it.
void ListenKeysThrough(TAccessHost* host, std::function<void()> tellChanges = nullptr);
guint AddKeyEventListener(AtkKeySnoopFunc listener, gpointer data);
void RemoveKeyEventListener(guint id);

}
