/*
 * Lets the SDL backend talk to the X server behind SDL's windows, through Xlib functions looked up
 * at run time in the copy of libX11 that SDL already uses. Open resolves every function into TImpl
 * and installs a process-wide handler for a lost connection; each later call finds the X window
 * behind an SDL_Window and does nothing, or returns an empty answer, when there is none. Property
 * reads go through ReadProperty, which swallows X errors. PutPixels keeps one graphics context per
 * window in Contexts, and Forget must release it before the window goes.
 */
#include "vcl/backend/sdl/X11Display.h"

#include "vcl/graphics/Bitmap.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <map>
#include <unistd.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <vector>

namespace vcl::backend {

namespace {

// Set by NoteXError while ReadProperty has it installed; ReadProperty clears it first, so it only
// tells about the request made in between.
bool GXErrorSeen = false;

// Error handler that only records that an error came, so a failed request does not end the
// program; Xlib ignores the return value.
int NoteXError(Display*, XErrorEvent*)
{
    GXErrorSeen = true;
    return 0;
}

// Looks up name in the loaded library and stores it as the function pointer type F; false when the
// symbol is absent, leaving function null.
template<typename F>
bool Resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

// Returns 0 for windows SDL does not drive through X11; every caller below treats 0 as "nothing to
// do".
Window XWindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

}

// SDL is linked against Xlib and has loaded it already; taking the few
// functions from the loaded library keeps Xlib out of our link line.
struct TX11Display::TImpl {
    void* Library = nullptr;
    Display* XDisplay = nullptr;
    decltype(&XInternAtom) InternAtom = nullptr;
    decltype(&XGetWindowProperty) GetWindowProperty = nullptr;
    decltype(&XFree) Free = nullptr;
    decltype(&XSync) Sync = nullptr;
    decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
    decltype(&XSetIOErrorHandler) SetIOErrorHandler = nullptr;
    decltype(&XSendEvent) SendEvent = nullptr;
    decltype(&XQueryPointer) QueryPointer = nullptr;
    decltype(&XChangeProperty) ChangeProperty = nullptr;
    decltype(&XDeleteProperty) DeleteProperty = nullptr;
    decltype(&XRaiseWindow) Raise = nullptr;
    decltype(&XMapRaised) MapRaised = nullptr;
    decltype(&XUnmapWindow) Unmap = nullptr;
    decltype(&XMoveWindow) Move = nullptr;
    decltype(&XTranslateCoordinates) TranslateCoordinates = nullptr;
    decltype(&XFlush) Flush = nullptr;
    decltype(&XGetWindowAttributes) GetWindowAttributes = nullptr;
    decltype(&XCreateGC) CreateGC = nullptr;
    decltype(&XFreeGC) FreeGC = nullptr;
    decltype(&XInitImage) InitImage = nullptr;
    decltype(&XPutImage) PutImage = nullptr;
    // Per window: the graphics context PutPixels draws with, null when the
    // window's visual does not take our pixels as they are.
    std::map<SDL_Window*, GC> Contexts;

    // Drops our reference to libX11, taken in Open; this also runs when Open gives up part way,
    // since impl is destroyed on every failed return.
    ~TImpl()
    {
        if (Library)
            SDL_UnloadObject(Library);
    }

    // The 32-bit items of a property; empty when the property is missing, of
    // another type, or the window has gone (the error is swallowed).
    std::vector<long> ReadProperty(Window window, Atom property, Atom type) const
    {
        std::vector<long> items;
        // Flushes earlier requests and lets their errors arrive under the old handler, so they are
        // not counted against this read.
        Sync(XDisplay, False);
        GXErrorSeen = false;
        auto previous = SetErrorHandler(NoteXError);
        Atom actualType = None;
        int actualFormat = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        // Asks for at most 16 32-bit items from offset 0 without deleting the property; any longer
        // tail stays unread.
        int status = GetWindowProperty(XDisplay, window, property, 0, 16, False, type, &actualType, &actualFormat,
                                       &count, &remaining, &data);
        // Waits for the server's answer and any error while NoteXError is still installed, then
        // restores the previous handler.
        Sync(XDisplay, False);
        SetErrorHandler(previous);
        // Xlib hands format-32 items back as longs, which is why the data is read as long whatever
        // the size of long.
        if (status == Success && !GXErrorSeen && data && actualType == type && actualFormat == 32) {
            const long* values = reinterpret_cast<const long*>(data);
            items.assign(values, values + count);
        }
        if (data)
            Free(data);
        return items;
    }
};

TX11Display::TX11Display(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}

TX11Display::~TX11Display() = default;

// The connection to the X server is gone: nothing can be shown or asked any
// more, and unwinding would only call into the dead connection again. Say so
// in one line and end at once.
static int DisplayLost(Display*)
{
    // Only write and _exit are used, so no stdio buffers, atexit handlers or destructors run after
    // the connection died.
    static const char message[] = "the X display went away\n";
    const char* name = program_invocation_short_name;
    [[maybe_unused]] auto written = write(STDERR_FILENO, name, std::strlen(name));
    written = write(STDERR_FILENO, ": ", 2);
    written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

std::unique_ptr<TX11Display> TX11Display::Open(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    auto impl = std::make_unique<TImpl>();
    impl->XDisplay = info.info.x11.display;
    // The library is loaded by name only to look up functions; the Display pointer itself comes
    // from SDL.
    impl->Library = SDL_LoadObject("libX11.so.6");
    if (!impl->Library)
        return nullptr;
    void* library = impl->Library;
    // The && chain stops at the first missing function, and Open then returns nullptr, so a
    // TX11Display always has every pointer set.
    bool ok = Resolve(library, "XInternAtom", impl->InternAtom)
        && Resolve(library, "XGetWindowProperty", impl->GetWindowProperty)
        && Resolve(library, "XFree", impl->Free)
        && Resolve(library, "XSync", impl->Sync)
        && Resolve(library, "XSetErrorHandler", impl->SetErrorHandler)
        && Resolve(library, "XSetIOErrorHandler", impl->SetIOErrorHandler)
        && Resolve(library, "XSendEvent", impl->SendEvent)
        && Resolve(library, "XQueryPointer", impl->QueryPointer)
        && Resolve(library, "XChangeProperty", impl->ChangeProperty)
        && Resolve(library, "XDeleteProperty", impl->DeleteProperty)
        && Resolve(library, "XRaiseWindow", impl->Raise)
        && Resolve(library, "XMapRaised", impl->MapRaised)
        && Resolve(library, "XUnmapWindow", impl->Unmap)
        && Resolve(library, "XMoveWindow", impl->Move)
        && Resolve(library, "XTranslateCoordinates", impl->TranslateCoordinates)
        && Resolve(library, "XFlush", impl->Flush)
        && Resolve(library, "XGetWindowAttributes", impl->GetWindowAttributes)
        && Resolve(library, "XCreateGC", impl->CreateGC)
        && Resolve(library, "XFreeGC", impl->FreeGC)
        && Resolve(library, "XInitImage", impl->InitImage)
        && Resolve(library, "XPutImage", impl->PutImage);
    if (!ok)
        return nullptr;
    // Process-wide: replaces whatever IO error handler was installed before, for every X
    // connection.
    impl->SetIOErrorHandler(DisplayLost);
    return std::unique_ptr<TX11Display>(new TX11Display(std::move(impl)));
}

bool TX11Display::HasWindowManager() const
{
    Display* display = FImpl->XDisplay;
    // With only_if_exists True, None means the atom was never created, so no window manager has
    // announced itself since the server started.
    Atom check = FImpl->InternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    // A window manager that was killed leaves the root property behind; the
    // window it names must still exist and point at itself.
    std::vector<long> fromRoot = FImpl->ReadProperty(DefaultRootWindow(display), check, XA_WINDOW);
    // Exactly one non-zero window id is needed; an empty result also covers a root window without
    // the property.
    if (fromRoot.size() != 1 || fromRoot[0] == 0)
        return false;
    Window wmWindow = static_cast<Window>(fromRoot[0]);
    std::vector<long> fromChild = FImpl->ReadProperty(wmWindow, check, XA_WINDOW);
    // If the named window is gone, ReadProperty swallows the BadWindow error and returns empty, so
    // a stale announcement yields false.
    return fromChild.size() == 1 && static_cast<Window>(fromChild[0]) == wmWindow;
}

std::optional<TFrameExtents> TX11Display::RequestFrameExtents(SDL_Window* window, int timeoutMs) const
{
    Display* display = FImpl->XDisplay;
    Window xwindow = XWindowOf(window);
    if (!xwindow)
        return std::nullopt;
    Atom request = FImpl->InternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    Atom extents = FImpl->InternAtom(display, "_NET_FRAME_EXTENTS", False);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = xwindow;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    // The request is a client message about xwindow sent to the root window with the substructure
    // masks, where the window manager listens for it.
    FImpl->SendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                     &event);

    // With timeoutMs 0 the property is read once and the result returned without waiting.
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs);
    for (;;) {
        // Polls the property every 2 ms rather than waiting for PropertyNotify, since SDL owns the
        // event queue.
        std::vector<long> values = FImpl->ReadProperty(xwindow, extents, XA_CARDINAL);
        if (values.size() == 4) {
            // The property lists left, right, top, bottom.
            return TFrameExtents{static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                                 static_cast<int>(values[3])};
        }
        if (SDL_GetTicks64() >= deadline)
            return std::nullopt;
        SDL_Delay(2);
    }
}

void TX11Display::SetFocusOnMap(SDL_Window* window, bool focus) const
{
    Display* display = FImpl->XDisplay;
    Window xwindow = XWindowOf(window);
    if (!xwindow)
        return;
    Atom userTime = FImpl->InternAtom(display, "_NET_WM_USER_TIME", False);
    if (focus) {
        // Without the property the window manager focuses the window as usual when it is mapped;
        // nothing is flushed here, so the change goes out with the next flush.
        FImpl->DeleteProperty(display, xwindow, userTime);
    } else {
        long zero = 0;
        FImpl->ChangeProperty(display, xwindow, userTime, XA_CARDINAL, 32, PropModeReplace,
                              reinterpret_cast<unsigned char*>(&zero), 1);
    }
}

std::optional<TPoint> TX11Display::ClientOrigin(SDL_Window* window) const
{
    Display* display = FImpl->XDisplay;
    Window xwindow = XWindowOf(window);
    if (!xwindow)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    // Maps the window's (0, 0) to root coordinates; Xlib returns False when the two windows are on
    // different screens.
    if (!FImpl->TranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return std::nullopt;
    return TPoint{x, y};
}

void TX11Display::MoveWindow(SDL_Window* window, int x, int y) const
{
    if (Window xwindow = XWindowOf(window)) {
        // Each of these calls flushes at once, so the request reaches the server without waiting
        // for a later round trip.
        FImpl->Move(FImpl->XDisplay, xwindow, x, y);
        FImpl->Flush(FImpl->XDisplay);
    }
}

void TX11Display::RaiseWindow(SDL_Window* window) const
{
    if (Window xwindow = XWindowOf(window)) {
        FImpl->Raise(FImpl->XDisplay, xwindow);
        FImpl->Flush(FImpl->XDisplay);
    }
}

void TX11Display::MapRaised(SDL_Window* window) const
{
    if (Window xwindow = XWindowOf(window)) {
        FImpl->MapRaised(FImpl->XDisplay, xwindow);
        FImpl->Flush(FImpl->XDisplay);
    }
}

void TX11Display::Unmap(SDL_Window* window) const
{
    if (Window xwindow = XWindowOf(window)) {
        FImpl->Unmap(FImpl->XDisplay, xwindow);
        FImpl->Flush(FImpl->XDisplay);
    }
}

std::optional<std::pair<unsigned, TPoint>> TX11Display::PointerState() const
{
    Display* display = FImpl->XDisplay;
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    // Asks relative to the root window, so rootX and rootY are screen coordinates whichever window
    // the pointer is over.
    if (!FImpl->QueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                             &mask))
        return std::nullopt;
    unsigned buttons = 0;
    // X numbers the middle button 2 and the right one 3, while our bits put right before middle:
    // left and middle down gives 1 | 4 = 5.
    if (mask & Button1Mask)
        buttons |= 1;
    if (mask & Button3Mask)
        buttons |= 2;
    if (mask & Button2Mask)
        buttons |= 4;
    return std::make_pair(buttons, TPoint{rootX, rootY});
}

std::optional<TPoint> TX11Display::PointerPos() const
{
    if (std::optional<std::pair<unsigned, TPoint>> state = PointerState())
        return state->second;
    return std::nullopt;
}

void TX11Display::SendButtonRelease(SDL_Window* window, int button, TPoint pos) const
{
    // Indexed by our button number: 0 left, 1 right, 2 middle, the same order as PointerState's
    // bits.
    static const unsigned int XButtons[] = {Button1, Button3, Button2};
    static const unsigned int XMasks[] = {Button1Mask, Button3Mask, Button2Mask};
    Display* display = FImpl->XDisplay;
    Window xwindow = XWindowOf(window);
    std::optional<TPoint> origin = ClientOrigin(window);
    // The window's origin is needed to turn the screen position into window coordinates; button
    // numbers outside 0 to 2 send nothing.
    if (!xwindow || !origin || button < 0 || button > 2)
        return;
    XEvent event{};
    event.xbutton.type = ButtonRelease;
    event.xbutton.display = display;
    event.xbutton.window = xwindow;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.time = CurrentTime;
    // For example pos (500, 300) with the client origin at (100, 50) gives window coordinates
    // (400, 250).
    event.xbutton.x = pos.X - origin->X;
    event.xbutton.y = pos.Y - origin->Y;
    event.xbutton.x_root = pos.X;
    event.xbutton.y_root = pos.Y;
    // X reports the button state from just before the event, so a release still shows its own
    // button as down.
    event.xbutton.state = XMasks[button];
    event.xbutton.button = XButtons[button];
    event.xbutton.same_screen = True;
    // With propagate False the event goes only to clients that selected ButtonRelease on xwindow
    // itself.
    FImpl->SendEvent(display, xwindow, False, ButtonReleaseMask, &event);
    FImpl->Flush(display);
}

bool TX11Display::PutPixels(SDL_Window* window, const TBitmap& buffer, const std::vector<TRect>& rects)
{
    Display* display = FImpl->XDisplay;
    Window xwindow = XWindowOf(window);
    if (!xwindow)
        return false;
    // The check below is made only the first time a window is seen; its result, even a null
    // context, stays cached until Forget.
    auto known = FImpl->Contexts.find(window);
    if (known == FImpl->Contexts.end()) {
        // Asked once per window: 24-bit colour with red, green and blue in
        // the bytes where our pixels keep them. SDL prefers a direct-colour
        // visual and gives it a straight ramp, so it shows pixels as true colour does.
        XWindowAttributes attributes{};
        GC context = nullptr;
        if (FImpl->GetWindowAttributes(display, xwindow, &attributes) && attributes.depth == 24 && attributes.visual
            && (attributes.visual->c_class == TrueColor || attributes.visual->c_class == DirectColor)
            && attributes.visual->red_mask == 0xFF0000
            && attributes.visual->green_mask == 0xFF00 && attributes.visual->blue_mask == 0xFF)
            context = FImpl->CreateGC(display, xwindow, 0, nullptr);
        // A null context is stored too, so an unsuitable window is not asked about again and every
        // later call returns false.
        known = FImpl->Contexts.emplace(window, context).first;
    }
    if (!known->second)
        return false;
    // An empty bitmap counts as drawn, but only after the window was found suitable.
    if (buffer.Empty())
        return true;
    // The XImage only wraps the bitmap's memory without owning it, so it lives on the stack and is
    // not destroyed with XDestroyImage.
    XImage image{};
    image.width = buffer.Width();
    image.height = buffer.Height();
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(buffer.Bits()));
    // The pixel is the native uint32 0x00RRGGBB; Xlib reorders the bytes if the server wants the other order.
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = 24;
    // Rows are taken as packed, four bytes per pixel with no padding between rows.
    image.bytes_per_line = buffer.Width() * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0xFF00;
    image.blue_mask = 0xFF;
    // XInitImage fills in the image's function table from the fields above; it fails when they do
    // not describe a valid layout.
    if (!FImpl->InitImage(&image))
        return false;
    const TRect bounds{0, 0, buffer.Width(), buffer.Height()};
    for (const TRect& rect : rects) {
        // Each rectangle is clipped to the bitmap, and source and destination share coordinates,
        // so bitmap pixel (x, y) lands on window pixel (x, y).
        const TRect r = rect.Intersect(bounds);
        if (!r.IsEmpty())
            FImpl->PutImage(display, xwindow, known->second, &image, r.Left, r.Top, r.Left, r.Top,
                            static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()));
    }
    // One flush after all rectangles, so they reach the server together.
    FImpl->Flush(display);
    return true;
}

// Does nothing for a window PutPixels never saw; erasing the entry makes a new window that reuses
// the address get checked again.
void TX11Display::Forget(SDL_Window* window)
{
    auto known = FImpl->Contexts.find(window);
    if (known == FImpl->Contexts.end())
        return;
    if (known->second)
        FImpl->FreeGC(FImpl->XDisplay, known->second);
    FImpl->Contexts.erase(known);
}

}
