#include "vcl/access/atk/AtkBridge.h"

#include "vcl/access/atk/AtkKeyListeners.h"
#include "vcl/access/atk/AtkWrapper.h"

#include <atk-bridge.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace vcl::access {

namespace {

// ATK's global event listeners are emission hooks on the named signal, as
// "Toolkit:AtkObject:state-change" or "window:activate" name them.
std::map<guint, guint> gHookSignals;

guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* eventType)
{
    gchar** parts = g_strsplit(eventType, ":", 3);
    GType type = 0;
    const gchar* signal = nullptr;
    if (parts[0] && std::strcmp(parts[0], "window") == 0 && parts[1]) {
        type = ATK_TYPE_WINDOW;
        signal = parts[1];
    } else if (parts[0] && parts[1] && parts[2]) {
        type = g_type_from_name(parts[1]);
        signal = parts[2];
    }
    guint hook = 0;
    if (type) {
        // A signal is found only once its class or interface is made.
        gpointer ref = G_TYPE_IS_INTERFACE(type) ? g_type_default_interface_ref(type) : g_type_class_ref(type);
        if (const guint id = g_signal_lookup(signal, type)) {
            hook = static_cast<guint>(g_signal_add_emission_hook(id, 0, listener, g_strdup(eventType), g_free));
            gHookSignals[hook] = id;
        }
        G_TYPE_IS_INTERFACE(type) ? g_type_default_interface_unref(ref) : g_type_class_unref(ref);
    }
    g_strfreev(parts);
    return hook;
}

void RemoveGlobalEventListener(guint hook)
{
    auto it = gHookSignals.find(hook);
    if (it == gHookSignals.end())
        return;
    g_signal_remove_emission_hook(it->second, hook);
    gHookSignals.erase(it);
}

// The host of the bridge that answers ATK, for its root.
TAccessHost* gHost = nullptr;

AtkObject* GetRoot() { return WrapperOf(gHost ? gHost->Root() : nullptr); }

const gchar* GetToolkitName() { return "mdq-vcl"; }

const gchar* GetToolkitVersion() { return "1.0"; }

}

TAtkBridge::TAtkBridge(TAccessHost& host) : FHost(host) {}

TAtkBridge::~TAtkBridge()
{
    Stop();
    if (FServing) {
        FHost.Serve(nullptr);
        g_main_context_release(FContext);
    }
}

void TAtkBridge::ServeMainContext()
{
    if (FServing)
        return;
    FServing = true;
    FContext = g_main_context_default();
    g_main_context_acquire(FContext);
    FHost.Serve(this);
}

void TAtkBridge::Start()
{
    if (FStarted)
        return;
    FStarted = true;
    ServeMainContext();
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = GetRoot;
    util->get_toolkit_name = GetToolkitName;
    util->get_toolkit_version = GetToolkitVersion;
    util->add_global_event_listener = AddGlobalEventListener;
    util->remove_global_event_listener = RemoveGlobalEventListener;
    util->add_key_event_listener = AddKeyEventListener;
    util->remove_key_event_listener = RemoveKeyEventListener;
    gHost = &FHost;
    ListenKeysThrough(&FHost, [this] { Flush(); });
    SetPoster([this](std::function<void()> work) { FHost.Post(std::move(work)); });
    FHost.Observe(this);
    atk_bridge_adaptor_init(nullptr, nullptr);
    AnnounceFocus();
}

namespace {

// The object under from that has the keyboard focus, depth first; null for none.
TAccessible* FocusedUnder(TAccessible* from)
{
    for (TAccessible* child : from->AccessChildren()) {
        if (child->AccessStates() & asFocused)
            return child;
        if (TAccessible* found = FocusedUnder(child))
            return found;
    }
    return nullptr;
}

}

// The program joins the bus with its windows already up (the bridge starts
// after the first frame): the active window is told as just activated and
// its focus as just taken, so that a screen reader hears where the keys go.
void TAtkBridge::AnnounceFocus()
{
    TAccessible* root = FHost.Root();
    if (!root)
        return;
    for (TAccessible* window : root->AccessChildren()) {
        if (!(window->AccessStates() & asActive))
            continue;
        AccessChanged(window, aeWindowActivated);
        if (TAccessible* focused = FocusedUnder(window))
            AccessChanged(focused, aeFocus);
    }
}

// atk-bridge deregisters from the registry and closes its connection; a later
// start registers anew with fresh wrappers.
void TAtkBridge::Stop()
{
    if (!FStarted)
        return;
    FStarted = false;
    FHost.Observe(nullptr);
    FPending.clear();
    SetPoster(nullptr);
    atk_bridge_adaptor_cleanup();
    ListenKeysThrough(nullptr);
    ReleaseWrappers();
    gHost = nullptr;
}

void TAtkBridge::AccessChanged(TAccessible* object, TAccessEvent event)
{
    FPending.push_back({object->AccessToken(), event});
}

void TAtkBridge::AccessDestroyed(TAccessible* object) { ObjectDestroyed(object); }

void TAtkBridge::Prepare(std::vector<backend::TWaitFd>& fds, int& timeoutMs)
{
    Flush();
    g_main_context_prepare(FContext, &FPriority);
    gint glibTimeout = -1;
    gint count = 0;
    while ((count = g_main_context_query(FContext, FPriority, &glibTimeout, FFds.data(), static_cast<gint>(FFds.size())))
        > static_cast<gint>(FFds.size()))
        FFds.resize(static_cast<size_t>(count));
    FFds.resize(static_cast<size_t>(count));
    for (const GPollFD& fd : FFds)
        fds.push_back({fd.fd, static_cast<short>(fd.events), 0});
    if (glibTimeout >= 0 && (timeoutMs < 0 || glibTimeout < timeoutMs))
        timeoutMs = glibTimeout;
}

void TAtkBridge::Dispatch(const std::vector<backend::TWaitFd>& fds)
{
    for (size_t i = 0; i < FFds.size() && i < fds.size(); ++i)
        FFds[i].revents = static_cast<gushort>(fds[i].Revents);
    if (g_main_context_check(FContext, FPriority, FFds.data(), static_cast<gint>(FFds.size())))
        g_main_context_dispatch(FContext);
}

void TAtkBridge::Flush()
{
    auto pending = std::move(FPending);
    FPending.clear();
    for (const TPending& p : pending) {
        if (TAccessible* object = *p.Token)
            Tell(object, p.Event);
    }
}

void TAtkBridge::Tell(TAccessible* object, TAccessEvent event)
{
    // Focus and windows are told even of objects no client has asked for yet.
    const bool announce = event == aeFocus || event == aeWindowShown || event == aeWindowHidden
        || event == aeWindowActivated || event == aeWindowDeactivated;
    AtkObject* wrapper = announce ? WrapperOf(object) : ExistingWrapperOf(object);
    if (!wrapper)
        return;
    switch (event) {
    case aeStates:
        TellStates(object, 0);
        break;
    case aeFocus:
        TellStates(object, asFocused);
        break;
    case aeName:
        g_object_notify(G_OBJECT(wrapper), "accessible-name");
        break;
    case aeChildren:
        TellChildren(object);
        break;
    case aeText: {
        const int length = static_cast<int>(g_utf8_strlen(object->AccessText().c_str(), -1));
        g_signal_emit_by_name(wrapper, "text-changed::delete", 0, ToldLength(wrapper));
        g_signal_emit_by_name(wrapper, "text-changed::insert", 0, length);
        ToldLength(wrapper) = length;
        break;
    }
    case aeCaret: {
        g_signal_emit_by_name(wrapper, "text-caret-moved", object->AccessCaretOffset());
        const std::pair<int, int> selection = SelectedText(*object);
        if (selection != ToldSelection(wrapper)) {
            ToldSelection(wrapper) = selection;
            g_signal_emit_by_name(wrapper, "text-selection-changed");
        }
        break;
    }
    case aeSelection:
        g_signal_emit_by_name(wrapper, "selection-changed");
        break;
    case aeWindowShown:
        TellChildren(FHost.Root());
        g_signal_emit_by_name(wrapper, "create");
        TellStates(object, 0);
        break;
    case aeWindowHidden:
        TellStates(object, 0);
        g_signal_emit_by_name(wrapper, "destroy");
        TellChildren(FHost.Root());
        break;
    case aeWindowActivated:
        g_signal_emit_by_name(wrapper, "activate");
        // A form with no control to hold the focus has it itself.
        TellStates(object, asActive | asFocused);
        break;
    case aeWindowDeactivated:
        TellStates(object, 0);
        g_signal_emit_by_name(wrapper, "deactivate");
        break;
    }
}

// States are read when the changes are told, after the program made them
// all: gaining the focus waits for the focus's own event, and a window's
// activation for its own, so that they are told in the order they happened
// (a popup's focus after the popup opened), never before.
void TAtkBridge::TellStates(TAccessible* object, TAccessStates mayGain)
{
    AtkObject* wrapper = WrapperOf(object);
    TAccessStates now = object->AccessStates();
    now &= ~((asFocused | asActive) & ~mayGain & ~ToldStates(wrapper));
    const TAccessStates changed = now ^ ToldStates(wrapper);
    ToldStates(wrapper) = now;
    for (TAccessStates bit = 1; bit != 0 && bit <= changed; bit <<= 1) {
        if (changed & bit)
            atk_object_notify_state_change(wrapper, AtkStateOf(static_cast<TAccessState>(bit)), (now & bit) != 0);
    }
}

void TAtkBridge::TellChildren(TAccessible* object)
{
    AtkObject* wrapper = ExistingWrapperOf(object);
    if (!wrapper)
        return;
    std::vector<AtkObject*> now;
    for (TAccessible* child : object->AccessChildren())
        now.push_back(WrapperOf(child));
    std::vector<AtkObject*>& told = ToldChildren(wrapper);
    for (size_t i = told.size(); i-- > 0;) {
        if (std::find(now.begin(), now.end(), told[i]) == now.end()) {
            AtkObject* gone = told[i];
            told.erase(told.begin() + static_cast<std::ptrdiff_t>(i));
            g_signal_emit_by_name(wrapper, "children-changed::remove", static_cast<guint>(i), gone);
            g_object_unref(gone);
        }
    }
    for (size_t i = 0; i < now.size(); ++i) {
        if (std::find(told.begin(), told.end(), now[i]) == told.end()) {
            told.push_back(ATK_OBJECT(g_object_ref(now[i])));
            g_signal_emit_by_name(wrapper, "children-changed::add", static_cast<guint>(i), now[i]);
        }
    }
}

}
