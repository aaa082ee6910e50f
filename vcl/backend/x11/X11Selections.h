#pragma once

#include "vcl/backend/Backend.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#undef None

namespace vcl::backend {

// The program's side of the X selections CLIPBOARD and PRIMARY (ICCCM): it
// takes ownership when the library offers text, answers other programs'
// requests for TARGETS, TIMESTAMP, UTF8_STRING, STRING (Latin-1) and TEXT,
// and for several of them at once (MULTIPLE), sends texts larger than one
// request in INCR steps, lets a selection go when
// another program takes it, and at exit hands the clipboard's text to a
// clipboard manager (CLIPBOARD_MANAGER, SAVE_TARGETS) if one runs. Its window
// and atoms are made when text is first offered, so a program that never
// copies pays nothing for them.
class TX11Selections {
public:
    // The window, once made, goes with the display's connection.
    TX11Selections(Display* display, Window root) : FDisplay(display), FRoot(root) {}
    TX11Selections(const TX11Selections&) = delete;
    TX11Selections& operator=(const TX11Selections&) = delete;

    // time: the server time of the user input that copied or selected.
    void Own(TSelection selection, const std::string& text, Time time);
    // Handles an event that belongs to the selections (a request, the loss
    // of one, a step of a transfer); false for any other event.
    bool Handle(const XEvent& event);
    // Called once when the program ends, before the display closes; waits
    // a short while for the clipboard manager to take the text.
    void HandOver();

private:
    enum TAtom : unsigned {
        aCLIPBOARD,
        aTARGETS,
        aTIMESTAMP,
        aTEXT,
        aUTF8_STRING,
        aINCR,
        aCLIPBOARD_MANAGER,
        aSAVE_TARGETS,
        aMULTIPLE,
        aAtomCount,
    };
    struct TOwned {
        bool Owned = false;
        std::string Text;
        // When we took the selection; CurrentTime when no input time was known.
        Time Since = 0;
    };
    // A text being sent in INCR steps: the requestor deletes the property to ask for the next one.
    struct TTransfer {
        Window Requestor = 0;
        Atom Property = 0;
        Atom Type = 0;
        std::string Data;
        std::size_t Sent = 0;
        std::int64_t GiveUpAt = 0;
    };

    bool Prepare();
    int IndexOf(Atom selection) const;
    void Answer(const XSelectionRequestEvent& request);
    // The data of target for selection index; false when it cannot be given.
    bool Convert(int index, Atom target, Atom& type, int& format, std::string& data) const;
    // Puts target into property on the requestor, at once or by starting
    // INCR steps; false when the target cannot be given.
    bool Give(int index, Atom target, Window requestor, Atom property);
    // Gives each (target, property) pair that the requestor listed in
    // property, and marks those that cannot be given with None there.
    bool GiveMultiple(int index, Window requestor, Atom property);
    bool Continue(const XPropertyEvent& property);

    Display* FDisplay;
    Window FRoot;
    Window FWindow = 0;
    std::array<Atom, aAtomCount> FAtoms{};
    std::array<TOwned, 2> FOwned;
    std::vector<TTransfer> FTransfers;
    // Texts larger than this go in INCR steps of this size.
    std::size_t FChunk = 0;
};

}
