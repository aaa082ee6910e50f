#include "vcl/backend/sdl/SdlBackend.h"

#include "vcl/backend/sdl/SdlBackendImpl.h"

#include <cstdlib>
#include <cstring>

namespace vcl::backend {

namespace {

std::string DisplayError()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "cannot open the X display (DISPLAY is not set)";
    return std::string("cannot open the X display (DISPLAY=") + display + ")";
}

}

std::unique_ptr<TBackend> CreateSdlBackend(std::string& error)
{
    // Measured on this stack: without these two SDL builds an OpenGL window
    // (75 ms slower to open) and sends drags to the focused window; they
    // override the environment because nothing else works with our present.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_MOUSE_AUTO_CAPTURE, "0", SDL_HINT_OVERRIDE);
    // Closing the last window is the program's decision, not SDL's.
    SDL_SetHintWithPriority(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0", SDL_HINT_OVERRIDE);
    // SDL on X11 drops a click that arrives just after the window got the
    // focus; the click that activates a window must reach it.
    SDL_SetHintWithPriority(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Asking for X11 keeps SDL from trying other drivers when no X display opens.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = DisplayError();
        return nullptr;
    }
    // SDL may still have fallen back to a driver without a screen (when the
    // environment names another driver): only X11 is of use.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
        SDL_Quit();
        error = DisplayError();
        return nullptr;
    }

    std::unique_ptr<TX11Display> x11;
    bool hasWindowManager = false;
    if (SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS)) {
        x11 = TX11Display::Open(probe);
        SDL_DestroyWindow(probe);
    }
    if (x11)
        hasWindowManager = x11->HasWindowManager();
    return std::make_unique<TSdlBackend>(std::move(x11), hasWindowManager);
}

}
