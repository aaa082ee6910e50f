#pragma once

#include "vcl/backend/Backend.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct SDL_Window;

namespace vcl {
class TBitmap;
}

namespace vcl::backend {

// What the SDL backend asks of the X server itself, because SDL does not pass
// the answers on or gets in the way: whether a window manager runs, which frame
// it will give a window before the window is shown, where the pointer is and
// which buttons are down, placing and raising windows, releases of mouse
// buttons that SDL missed, and putting pixels into a window.
class TX11Display {
public:
    // Works on the X connection behind window (any window of SDL's); nullptr
    // when that is not an X window or Xlib cannot be reached.
    static std::unique_ptr<TX11Display> Open(SDL_Window* window);
    ~TX11Display();
    TX11Display(const TX11Display&) = delete;
    TX11Display& operator=(const TX11Display&) = delete;

    // True when a window manager announces itself on the root window and the
    // window it names still exists.
    bool HasWindowManager() const;
    // Asks the window manager for the frame it would put around window (not
    // yet shown) and waits up to timeoutMs for the answer.
    std::optional<TFrameExtents> RequestFrameExtents(SDL_Window* window, int timeoutMs) const;
    // Tells the window manager whether to give window the focus when it is
    // next shown (a user time of 0 says "do not").
    void SetFocusOnMap(SDL_Window* window, bool focus) const;
    // Where the window's top-left pixel lies on the screen, asked of the server.
    std::optional<TPoint> ClientOrigin(SDL_Window* window) const;
    // Moves the X window itself, bypassing SDL's bookkeeping of positions.
    void MoveWindow(SDL_Window* window, int x, int y) const;
    // Puts window above its siblings without asking the window manager to
    // activate it (SDL_RaiseWindow asks for both).
    void RaiseWindow(SDL_Window* window) const;
    // Maps and unmaps a window directly: SDL would also give it the keyboard when no window manager runs.
    void MapRaised(SDL_Window* window) const;
    void Unmap(SDL_Window* window) const;
    // The mouse buttons the server has down now (bit 0 left, 1 right, 2
    // middle), with the pointer's position.
    std::optional<std::pair<unsigned, TPoint>> PointerState() const;
    // Makes the server send window the release of button (0 left, 1 right,
    // 2 middle) at screen position pos, as if it had been released there.
    void SendButtonRelease(SDL_Window* window, int button, TPoint pos) const;
    // Where the pointer is now, asked of the server.
    std::optional<TPoint> PointerPos() const;
    // Sends the rectangles of buffer (B, G, R, unused byte per pixel) into the
    // window as they are. False, with nothing sent, when the window's pixels
    // are laid out otherwise (not 24-bit true colour).
    bool PutPixels(SDL_Window* window, const TBitmap& buffer, const std::vector<TRect>& rects);
    // Frees what PutPixels keeps for the window; called before it is destroyed.
    void Forget(SDL_Window* window);

private:
    struct TImpl;
    explicit TX11Display(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> FImpl;
};

}
