/*
 * Keeps the key listeners that ATK registers and gives the host a snooper only while at least one
 * is registered, so keys are offered only when a client listens. ListenKeysThrough binds the host
 * and the callback run before each key, and drops earlier listeners. It must come before listeners
 * are added for the snooper to reach a host.
 */
#include "vcl/access/atk/AtkKeyListeners.h"

#include <map>

namespace vcl::access {

namespace {

struct TKeyListener {
    AtkKeySnoopFunc Listener;
    gpointer Data;
};

TAccessHost* gHost = nullptr;
std::function<void()> gTellChanges;
std::map<guint, TKeyListener> gListeners;
guint gLastId = 0;

// Offers a key to every listener, as GTK gives it; each hears it, and any may consume it.
bool Snoop(const TKeyStroke& stroke)
{
    // Pending changes are told first so that listeners see state that matches the key.
    if (gTellChanges)
        gTellChanges();
    AtkKeyEventStruct event{};
    event.type = stroke.Press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = stroke.State;
    event.keyval = stroke.Symbol;
    event.length = static_cast<gint>(stroke.Name.size());
    event.string = const_cast<gchar*>(stroke.Name.c_str());
    event.keycode = static_cast<guint16>(stroke.Code);
    event.timestamp = stroke.Time;
    bool consumed = false;
    // A listener may remove itself while it is called.
    const auto listeners = gListeners;
    for (const auto& [id, listener] : listeners)
        consumed = listener.Listener(&event, listener.Data) != 0 || consumed;
    return consumed;
}

void OfferWhileListened()
{
    if (gHost)
        gHost->SnoopKeys(gListeners.empty() ? backend::TKeySnooper() : backend::TKeySnooper(Snoop));
}

}

void ListenKeysThrough(TAccessHost* host, std::function<void()> tellChanges)
{
    // The old host's snooper is dropped before another host is bound.
    if (gHost)
        gHost->SnoopKeys(nullptr);
    gListeners.clear();
    gHost = host;
    gTellChanges = std::move(tellChanges);
}

guint AddKeyEventListener(AtkKeySnoopFunc listener, gpointer data)
{
    // Pre-increment makes the first id 1.
    const guint id = ++gLastId;
    gListeners[id] = {listener, data};
    OfferWhileListened();
    return id;
}

void RemoveKeyEventListener(guint id)
{
    gListeners.erase(id);
    OfferWhileListened();
}

}
