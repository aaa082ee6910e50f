#include "vcl/backend/x11/X11Selections.h"

#include "vcl/core/TextEncoding.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <poll.h>

namespace vcl::backend {

namespace {

// A requestor that stops taking the steps of a transfer for this long has gone away.
constexpr int kTransferTimeoutMs = 5000;
// How long the program waits at exit for a clipboard manager to take the
// clipboard: well inside the limit on ending after SIGTERM (X11Open.cpp), so
// that a manager that never answers costs this wait and not a killed program.
constexpr int kHandOverTimeoutMs = 1000;

std::int64_t Now()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// STRING is Latin-1; characters beyond it become '?'.
std::string ToLatin1(const std::string& text, bool& exact)
{
    std::string result;
    exact = true;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        exact = exact && c <= 0xFF;
        result += c <= 0xFF ? static_cast<char>(c) : '?';
    }
    return result;
}

std::string Longs(std::initializer_list<long> values)
{
    // Format 32 properties travel as arrays of long in Xlib.
    std::string data(values.size() * sizeof(long), '\0');
    std::copy(values.begin(), values.end(), reinterpret_cast<long*>(data.data()));
    return data;
}

void Notify(Display* display, const XSelectionRequestEvent& request, Atom property)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
}

void PutProperty(Display* display, Window window, Atom property, Atom type, int format, const std::string& data)
{
    const int elements = static_cast<int>(format == 32 ? data.size() / sizeof(long) : data.size());
    XChangeProperty(display, window, property, type, format, PropModeReplace,
        reinterpret_cast<const unsigned char*>(data.data()), elements);
}

}

bool TX11Selections::Prepare()
{
    if (FWindow)
        return true;
    // In the order of TAtom.
    static const char* const names[aAtomCount] = {
        "CLIPBOARD", "TARGETS", "TIMESTAMP", "TEXT", "UTF8_STRING", "INCR", "CLIPBOARD_MANAGER", "SAVE_TARGETS",
        "MULTIPLE",
    };
    if (!XInternAtoms(FDisplay, const_cast<char**>(names), aAtomCount, False, FAtoms.data()))
        return false;
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    FWindow = XCreateWindow(FDisplay, FRoot, -10, -10, 1, 1, 0, 0, InputOnly, nullptr, CWEventMask, &attributes);
    // One request at most carries this much; larger texts go in steps.
    FChunk = static_cast<std::size_t>(std::max(4096L, XMaxRequestSize(FDisplay) * 4 - 256));
    return FWindow != 0;
}

int TX11Selections::IndexOf(Atom selection) const
{
    if (selection == XA_PRIMARY)
        return static_cast<int>(TSelection::Primary);
    if (selection == FAtoms[aCLIPBOARD] && FWindow)
        return static_cast<int>(TSelection::Clipboard);
    return -1;
}

void TX11Selections::Own(TSelection selection, const std::string& text, Time time)
{
    if (!Prepare())
        return;
    const Atom atom = selection == TSelection::Primary ? XA_PRIMARY : FAtoms[aCLIPBOARD];
    TOwned& owned = FOwned[static_cast<std::size_t>(selection)];
    XSetSelectionOwner(FDisplay, atom, FWindow, time);
    owned.Owned = XGetSelectionOwner(FDisplay, atom) == FWindow;
    owned.Text = owned.Owned ? text : std::string();
    owned.Since = time;
}

bool TX11Selections::Handle(const XEvent& event)
{
    if (!FWindow)
        return false;
    switch (event.type) {
    case SelectionRequest:
        if (event.xselectionrequest.owner != FWindow)
            return false;
        Answer(event.xselectionrequest);
        return true;
    case SelectionClear: {
        const int index = IndexOf(event.xselectionclear.selection);
        if (event.xselectionclear.window != FWindow || index < 0)
            return false;
        // Another program took the selection: it is no longer ours to give.
        FOwned[static_cast<std::size_t>(index)] = {};
        return true;
    }
    case PropertyNotify:
        return Continue(event.xproperty);
    default:
        return false;
    }
}

bool TX11Selections::Convert(int index, Atom target, Atom& type, int& format, std::string& data) const
{
    const TOwned& owned = FOwned[static_cast<std::size_t>(index)];
    format = 8;
    if (target == FAtoms[aTARGETS]) {
        type = XA_ATOM;
        format = 32;
        data = Longs({static_cast<long>(FAtoms[aTARGETS]), static_cast<long>(FAtoms[aMULTIPLE]),
            static_cast<long>(FAtoms[aTIMESTAMP]), static_cast<long>(FAtoms[aUTF8_STRING]), static_cast<long>(XA_STRING),
            static_cast<long>(FAtoms[aTEXT])});
    } else if (target == FAtoms[aTIMESTAMP]) {
        type = XA_INTEGER;
        format = 32;
        data = Longs({static_cast<long>(owned.Since)});
    } else if (target == FAtoms[aUTF8_STRING]) {
        type = FAtoms[aUTF8_STRING];
        data = owned.Text;
    } else if (target == XA_STRING || target == FAtoms[aTEXT]) {
        // TEXT lets the owner choose: Latin-1 when the text fits it, else UTF-8.
        bool exact = true;
        data = ToLatin1(owned.Text, exact);
        type = XA_STRING;
        if (target == FAtoms[aTEXT] && !exact) {
            type = FAtoms[aUTF8_STRING];
            data = owned.Text;
        }
    } else {
        return false;
    }
    return true;
}

void TX11Selections::Answer(const XSelectionRequestEvent& request)
{
    const int index = IndexOf(request.selection);
    // Requests from before we took the selection ask for someone else's text.
    const bool ours = index >= 0 && FOwned[static_cast<std::size_t>(index)].Owned
        && (request.time == CurrentTime || FOwned[static_cast<std::size_t>(index)].Since == CurrentTime
            || request.time >= FOwned[static_cast<std::size_t>(index)].Since);
    // Clients of ICCCM's first version name no property: the target is the property.
    const Atom property = request.property ? request.property : request.target;
    bool given = false;
    if (ours && request.target == FAtoms[aMULTIPLE])
        given = request.property && GiveMultiple(index, request.requestor, request.property);
    else if (ours)
        given = Give(index, request.target, request.requestor, property);
    Notify(FDisplay, request, given ? property : 0);
}

bool TX11Selections::Give(int index, Atom target, Window requestor, Atom property)
{
    Atom type = 0;
    int format = 8;
    std::string data;
    if (!Convert(index, target, type, format, data))
        return false;
    if (data.size() <= FChunk) {
        PutProperty(FDisplay, requestor, property, type, format, data);
        return true;
    }
    // Large texts go in steps: INCR with the size first; each time the
    // requestor deletes the property, the next step; an empty one ends it.
    const std::int64_t now = Now();
    std::erase_if(FTransfers, [now](const TTransfer& t) { return t.GiveUpAt < now; });
    XSelectInput(FDisplay, requestor, PropertyChangeMask);
    PutProperty(FDisplay, requestor, property, FAtoms[aINCR], 32, Longs({static_cast<long>(data.size())}));
    FTransfers.push_back({requestor, property, type, std::move(data), 0, now + kTransferTimeoutMs});
    return true;
}

bool TX11Selections::GiveMultiple(int index, Window requestor, Atom property)
{
    // ICCCM: the requestor lists (target, property) pairs in the property,
    // type ATOM_PAIR; a pair that cannot be given has its property replaced
    // by None, and the list is written back before the reply.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(FDisplay, requestor, property, 0, 1 << 16, False, AnyPropertyType, &type, &format, &count,
            &remaining, &raw) != Success
        || !raw || format != 32 || count % 2 != 0) {
        if (raw)
            XFree(raw);
        return false;
    }
    std::vector<long> pairs(reinterpret_cast<long*>(raw), reinterpret_cast<long*>(raw) + count);
    XFree(raw);
    bool refused = false;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        const Atom target = static_cast<Atom>(pairs[i]);
        const Atom into = static_cast<Atom>(pairs[i + 1]);
        // A MULTIPLE inside a MULTIPLE would only repeat this.
        if (!into || target == FAtoms[aMULTIPLE] || !Give(index, target, requestor, into)) {
            pairs[i + 1] = 0;
            refused = true;
        }
    }
    if (refused)
        XChangeProperty(FDisplay, requestor, property, type, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
    return true;
}

bool TX11Selections::Continue(const XPropertyEvent& property)
{
    if (property.state != PropertyDelete)
        return false;
    auto it = std::find_if(FTransfers.begin(), FTransfers.end(), [&property](const TTransfer& t) {
        return t.Requestor == property.window && t.Property == property.atom;
    });
    if (it == FTransfers.end())
        return false;
    const std::size_t size = std::min(FChunk, it->Data.size() - it->Sent);
    PutProperty(FDisplay, it->Requestor, it->Property, it->Type, 8, it->Data.substr(it->Sent, size));
    it->Sent += size;
    it->GiveUpAt = Now() + kTransferTimeoutMs;
    // The empty step that ends the transfer has gone.
    if (size == 0) {
        XSelectInput(FDisplay, it->Requestor, NoEventMask);
        FTransfers.erase(it);
    }
    XFlush(FDisplay);
    return true;
}

void TX11Selections::HandOver()
{
    const TOwned& clipboard = FOwned[static_cast<std::size_t>(TSelection::Clipboard)];
    if (!FWindow || !clipboard.Owned || !XGetSelectionOwner(FDisplay, FAtoms[aCLIPBOARD_MANAGER]))
        return;
    // The manager asks us for the clipboard's text in the targets listed
    // here, while we wait, and then tells us it has it.
    PutProperty(FDisplay, FWindow, FAtoms[aSAVE_TARGETS], XA_ATOM, 32,
        Longs({static_cast<long>(FAtoms[aUTF8_STRING]), static_cast<long>(XA_STRING), static_cast<long>(FAtoms[aTEXT])}));
    XConvertSelection(FDisplay, FAtoms[aCLIPBOARD_MANAGER], FAtoms[aSAVE_TARGETS], FAtoms[aSAVE_TARGETS], FWindow,
        clipboard.Since);
    XFlush(FDisplay);
    const std::int64_t giveUpAt = Now() + kHandOverTimeoutMs;
    for (std::int64_t now = Now(); now < giveUpAt; now = Now()) {
        while (XPending(FDisplay) > 0) {
            XEvent event;
            XNextEvent(FDisplay, &event);
            if (event.type == SelectionNotify && event.xselection.selection == FAtoms[aCLIPBOARD_MANAGER])
                return;
            // The program is ending: events of its windows no longer matter.
            Handle(event);
        }
        pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(giveUpAt - now));
    }
}

}
