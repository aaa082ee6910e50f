#pragma once

#include "vcl/core/Liveness.h"
#include "vcl/core/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vcl {

// What an object is to assistive technology.
enum TAccessRole {
    arUnknown,
    arApplication,
    arFrame,
    arDialog,
    // A message box: a dialog a screen reader reads out whole when it opens.
    arAlert,
    arWindow,
    arPanel,
    arFiller,
    arLabel,
    arPushButton,
    arRadioButton,
    arComboBox,
    arListItem,
    arMenuBar,
    arMenu,
    arMenuItem,
    arCheckMenuItem,
    arSeparator,
    arText,
    arStatusBar,
    arImage,
    arScrollBar,
};

enum TAccessState : std::uint32_t {
    asEnabled = 1u << 0,
    asSensitive = 1u << 1,
    asVisible = 1u << 2,
    asShowing = 1u << 3,
    asFocusable = 1u << 4,
    asFocused = 1u << 5,
    asActive = 1u << 6,
    asCheckable = 1u << 7,
    asChecked = 1u << 8,
    asPressed = 1u << 9,
    asModal = 1u << 10,
    asEditable = 1u << 11,
    asReadOnly = 1u << 12,
    asSingleLine = 1u << 13,
    asMultiLine = 1u << 14,
    asSelectable = 1u << 15,
    asSelected = 1u << 16,
    asExpandable = 1u << 17,
    asExpanded = 1u << 18,
};
using TAccessStates = std::uint32_t;

// The interfaces an object offers besides its role, name, states and place.
enum TAccessInterface : unsigned { aiAction = 1, aiText = 2, aiSelection = 4 };
using TAccessInterfaces = unsigned;

// How a stretch of rich text looks: characters [Start, End) share it.
struct TAccessTextRun {
    int Start = 0;
    int End = 0;
    std::string Family;
    int SizePt = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // 0xRRGGBB, the text and what it is drawn on.
    std::uint32_t Rgb = 0;
    std::uint32_t BackRgb = 0xFFFFFF;
    // As "en", empty when unknown.
    std::string Language;
};

// How the keyboard reaches an object's action. Keys are named as in "<Alt>f",
// "x" or "F1"; an empty part is a way that does not exist.
struct TAccessKeyBinding {
    // The access key where the object shows: "x" in an open menu, "<Alt>s" in a window.
    std::string Mnemonic;
    // For a menu entry, the keys that reach it from the menu bar ("<Alt>f", "x");
    // empty when a menu on the way has no access key.
    std::vector<std::string> Path;
    // The shortcut that runs a command without opening its menu.
    std::string Accelerator;

    bool operator==(const TAccessKeyBinding&) const = default;
};

// Changes an observer is told of; it reads the new values from the object.
enum TAccessEvent {
    aeStates, // any of the states changed
    aeName,
    aeChildren, // children were added or removed
    aeFocus, // the object took the keyboard focus
    aeText, // the text was replaced
    aeCaret,
    aeSelection, // the selected child changed
    aeWindowShown,
    aeWindowHidden,
    aeWindowActivated,
    aeWindowDeactivated,
};

// The toolkit-neutral description of a control, a form, a menu entry or the
// application to assistive technology. Controls and forms implement it
// through these virtuals; a bridge to a desktop's accessibility bus reads
// them, and calls DoAccessAction and the setters only from the message loop.
// Texts are UTF-8; text offsets count characters (code points).
class TAccessible {
public:
    TAccessible() = default;
    TAccessible(const TAccessible&) = delete;
    TAccessible& operator=(const TAccessible&) = delete;
    // Tells the observer, so a bridge's object answers as defunct from now on.
    virtual ~TAccessible();

    virtual TAccessRole AccessRole() const = 0;
    // The name a screen reader says, without access-key marks.
    virtual std::string AccessName() const = 0;
    virtual std::string AccessDescription() const { return {}; }
    virtual TAccessStates AccessStates() const = 0;
    // The object's place on the screen in device pixels; empty when it has none.
    virtual TRect AccessScreenRect() const = 0;
    // Null for the application, the root of every tree.
    virtual TAccessible* AccessParent() const = 0;
    // In a stable order: the order the object draws them in.
    virtual std::vector<TAccessible*> AccessChildren() const { return {}; }
    // The label that names this object when it has no name of its own (a
    // selector's caption beside it); null for none.
    virtual TAccessible* AccessLabelledBy() const { return nullptr; }
    // The objects of the group this one belongs to, itself included (a radio
    // button's group), in a stable order; empty when it belongs to none.
    virtual std::vector<TAccessible*> AccessGroup() const { return {}; }
    virtual TAccessInterfaces AccessInterfaces() const { return 0; }

    // Actions (aiAction): what a click, a press or a pick does.
    virtual int AccessActionCount() const { return 0; }
    virtual std::string AccessActionName(int) const { return {}; }
    virtual TAccessKeyBinding AccessKeyBinding(int) const { return {}; }
    virtual void DoAccessAction(int) {}

    // Text (aiText).
    virtual std::string AccessText() const { return {}; }
    // -1 when the object shows no caret.
    virtual int AccessCaretOffset() const { return -1; }
    virtual bool SetAccessCaretOffset(int) { return false; }
    // The selected characters [first, second); equal when nothing is selected.
    virtual std::pair<int, int> AccessTextSelection() const { return {0, 0}; }
    virtual bool SetAccessTextSelection(int, int) { return false; }
    // The character under a point of the screen (device pixels), -1 when none is.
    virtual int AccessOffsetAtPoint(TPoint) const { return -1; }
    // The run that holds the character at offset; by default one run to the
    // end of the text (End is the largest int) with nothing set.
    virtual TAccessTextRun AccessTextRun(int offset) const;
    // How text that sets nothing of its own looks; by default nothing set.
    virtual TAccessTextRun AccessDefaultTextRun() const { return {}; }
    // The character at offset on the screen (device pixels); empty when it shows nowhere.
    virtual TRect AccessCharacterRect(int) const { return {}; }
    // The line as the screen shows it that holds the character at offset,
    // [first, second) with its line break; by default the text between line breaks.
    virtual std::pair<int, int> AccessLineAt(int offset) const;

    // Moves the keyboard focus here (activating the window), as a click
    // would; false when the object cannot take it.
    virtual bool AccessGrabFocus() { return false; }

    // Selection of children (aiSelection): -1 when none is selected.
    virtual int AccessSelectedChild() const { return -1; }
    virtual bool SelectAccessChild(int) { return false; }

    // Reads null once the object is destroyed; a bridge keeps it instead of the pointer.
    std::shared_ptr<TAccessible* const> AccessToken() const { return FAccessAlive.Token(); }

private:
    TLiveness<TAccessible> FAccessAlive {this};
};

// Told of changes to any accessible object; a bridge is the one observer.
class TAccessObserver {
public:
    virtual void AccessChanged(TAccessible* object, TAccessEvent event) = 0;
    // Called from the object's destructor: the object may no longer be read.
    virtual void AccessDestroyed(TAccessible* object) = 0;

protected:
    ~TAccessObserver() = default;
};

// The one observer; null for none, and then telling costs a test of a pointer.
void SetAccessObserver(TAccessObserver* observer);
bool AccessObserved();
void AccessNotify(TAccessible* object, TAccessEvent event);

// The application's object, the root of the tree; set by the application.
TAccessible* AccessRoot();
void SetAccessRoot(TAccessible* root);

}
