#pragma once

#include "vcl/backend/Backend.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace vcl {
inline void PrintTo(const TPoint& p, std::ostream* out) { *out << "(" << p.X << ", " << p.Y << ")"; }
inline void PrintTo(const TRect& r, std::ostream* out)
{
    *out << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}
}

// A person at the screen of the backend under test: moves the pointer, presses
// buttons and keys, waits, and looks at the screen. Positions are screen pixels.
class TUser {
public:
    virtual ~TUser() = default;
    virtual void MoveTo(vcl::TPoint screen) = 0;
    virtual void Press(int button) = 0;
    virtual void Release(int button) = 0;
    virtual void Click(vcl::TPoint screen, int button = 0);
    // A letter key that types it, with no modifier.
    virtual void Type(char letter) = 0;
    // Alt held around a letter key.
    virtual void AltChord(char letter) = 0;
    // Lets time pass without input (the headless clock is moved, a display is waited for).
    virtual void Pause(int ms) = 0;
    // The colour the screen shows at a point, 0xRRGGBB.
    virtual std::uint32_t Pixel(vcl::TPoint screen) = 0;
};

// The backend under test: headless unless MDQ_BACKEND=x11 (then the display in DISPLAY).
// What a backend cannot do is said per case with a skip and its reason.
class BackendContract : public ::testing::Test {
protected:
    void SetUp() override;

    vcl::backend::TBackend& B() { return *FBackend; }
    TUser& User() { return *FUser; }
    // Wraps the backend under test in the scale wrapper; B() is then the wrapper.
    vcl::backend::TBackend& WrapInScale(int scale);

    // Whether windows have a frame a pointer can be over (a window manager, or the headless one's).
    bool HasFrames() const { return FHasFrames; }
    // Whether time passes only when told (headless): then a wait without limit can end.
    bool VirtualClock() const { return FVirtualClock; }

    // A hidden window with a back buffer filled with one colour.
    vcl::WindowId Create(vcl::backend::TFrameKind frame, bool stayOnTop, vcl::TRect client, std::uint32_t colour,
        vcl::WindowId owner = vcl::NoWindow);
    // Presents the whole back buffer.
    void Paint(vcl::WindowId id);
    // Fills a rectangle of the back buffer and presents it alone from a buffer
    // of that colour all over: the rest of the window must not change.
    void PaintRect(vcl::WindowId id, const vcl::TRect& rect, std::uint32_t colour);
    // Shows, paints and lets the backend settle.
    void ShowAll(const std::vector<vcl::WindowId>& ids, bool activateFirst = true);

    // Takes events (repainting exposed windows) into the log until one satisfies
    // found or limitMs pass on the backend's clock; the default limit only keeps
    // a broken run from hanging.
    bool WaitFor(const std::function<bool(const vcl::TEvent&)>& found, int limitMs = 3000);
    // Takes whatever arrives within a short while.
    void Settle();
    std::vector<vcl::TEvent> TakeLog();

private:
    std::unique_ptr<vcl::backend::TBackend> FBackend;
    std::unique_ptr<TUser> FUser;
    bool FHasFrames = false;
    bool FVirtualClock = false;
    std::map<vcl::WindowId, vcl::TBitmap> FBuffers;
    std::vector<vcl::TEvent> FLog;
};

// Searches in an event log.
bool Has(const std::vector<vcl::TEvent>& log, const std::function<bool(const vcl::TEvent&)>& match);
int IndexOf(const std::vector<vcl::TEvent>& log, const std::function<bool(const vcl::TEvent&)>& match);
std::string Describe(const std::vector<vcl::TEvent>& log);
