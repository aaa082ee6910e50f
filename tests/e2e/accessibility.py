"""Reads and drives a program through the accessibility bus as a screen reader does.

Run by accessibility.sh with the bus switched on and, as the argument says,
the program ("program") or the message box check ("message-box") started;
prints what it checks and exits non-zero on the first fault.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

HELP_TITLE = "Instructions for Settings utility"
events = []
# Children-changed events whose index does not find their child in the source.
misplaced = []


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait(what, condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def find(node, role, name):
    return pyatspi.findDescendant(node, lambda x: x is not None and x.getRole() == role and x.name == name)


def window(app, role, name):
    for child in app:
        if child is not None and child.getRole() == role and child.name == name:
            return child
    return None


def has(node, state):
    return node.getState().contains(state)


def find_all(node, role):
    return pyatspi.findAllDescendants(node, lambda x: x is not None and x.getRole() == role)


def record(event):
    source = event.source
    if event.type.startswith("object:children-changed:add") and source is not None:
        try:
            if source.getChildAtIndex(event.detail1) != event.any_data:
                misplaced.append((source.name, event.detail1, event.any_data and event.any_data.name))
        except Exception as error:
            misplaced.append((source.name, event.detail1, repr(error)))
    events.append((event.type, source.name if source else "", source.getRole() if source else None, event.detail1))


def seen(kind, name, role=None, detail=None):
    """Whether an event of the kind came from an object of that name (and role), with detail1."""
    return any(t.startswith(kind) and n == name and role in (None, r) and detail in (None, d)
               for t, n, r, d in events)


def key_binding(node):
    return node.queryAction().getKeyBinding(0)


for kind in ("window:activate", "window:deactivate", "window:create", "window:destroy", "object:state-changed:checked",
             "object:state-changed:focused", "object:children-changed", "object:text-caret-moved",
             "object:state-changed:selected", "object:property-change:accessible-name"):
    pyatspi.Registry.registerEventListener(record, kind)


# What toolkits' own tests keep of a tree: each child names its parent, gives
# its index in it, is found there, and shows only inside a showing parent.
TREE_RULES = [
    ("names its parent", lambda parent, index, child: child.parent == parent),
    ("gives its index", lambda parent, index, child: child.getIndexInParent() == index),
    ("is found at its index", lambda parent, index, child: parent.getChildAtIndex(index) == child),
    ("shows inside a showing parent", lambda parent, index, child: not has(child, pyatspi.STATE_SHOWING)
     or parent.getRole() == pyatspi.ROLE_APPLICATION or has(parent, pyatspi.STATE_SHOWING)),
]


def check_tree(node, where):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            fail("%s: child %d of %s is missing" % (where, index, node.name))
        for rule, holds in TREE_RULES:
            if not holds(node, index, child):
                fail("%s: %s %r (child %d of %r) breaks the rule: %s"
                     % (where, child.getRoleName(), child.name, index, node.name, rule))
        check_tree(child, where)
    if misplaced:
        fail("%s: children-changed told at indices that do not hold the child: %s" % (where, misplaced))


def program():
    app = wait("the program on the bus", lambda: application("mdq20-setup"))
    frame = wait("the frame Setup", lambda: window(app, pyatspi.ROLE_FRAME, "Setup"))
    bar = frame[0]
    if bar.getRole() != pyatspi.ROLE_MENU_BAR:
        fail("the frame's first child is %s, not the menu bar" % bar.getRoleName())
    menus = [m.name for m in bar]
    if menus != ["File", "Settings", "Options", "Help"]:
        fail("menus %s" % menus)
    settings = bar[1]
    entries = [e for e in settings if e.getRole() == pyatspi.ROLE_CHECK_MENU_ITEM]
    if not entries or len(entries) != settings.childCount:
        fail("Settings has entries that are no check menu items")
    if any(has(e, pyatspi.STATE_CHECKED) for e in entries):
        fail("a Settings entry is checked before any window is pinned")
    # Access keys as GTK's menus give them: the mnemonic, the way from the menu bar, the accelerator.
    if key_binding(bar[0]) != "<Alt>f;<Alt>f;":
        fail("File's key binding is %r" % key_binding(bar[0]))
    support = find(bar[3], pyatspi.ROLE_MENU_ITEM, "Technical Support")
    if support is None or key_binding(support) != "t;<Alt>h:t;":
        fail("Technical Support's key binding is %r" % (support and key_binding(support)))
    print("frame, menu bar, check entries and key bindings: ok")

    image = find(frame, pyatspi.ROLE_IMAGE, "MDQ-20 data-acquisition card")
    if image is None:
        fail("no photograph named after the card")
    extents = image.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if extents.width < 600 or extents.height < 352:
        fail("the photograph's extents %s" % (extents,))

    helpwin = wait("the help window", lambda: window(app, pyatspi.ROLE_FRAME, HELP_TITLE))
    start = find(helpwin, pyatspi.ROLE_PUSH_BUTTON, "Start")
    if start is None:
        fail("no Start button")
    wait("Start to have the focus", lambda: has(start, pyatspi.STATE_FOCUSED))
    if key_binding(start) != "":
        fail("Start, without an access key, has the key binding %r" % key_binding(start))
    document = find(helpwin, pyatspi.ROLE_TEXT, "")
    if document is None:
        fail("no document text in the help window")
    text = document.queryText()
    content = text.getText(0, -1)
    if "configure the option jumpers" not in content or text.characterCount < 200:
        fail("help text %r" % content[:80])
    weights = set()
    colours = set()
    offset = 0
    while offset < text.characterCount:
        attributes, begin, end = text.getAttributeRun(offset, False)
        if end <= offset:
            fail("attribute run at %d ends at %d" % (offset, end))
        for attribute in attributes:
            key, _, value = attribute.partition(":")
            if key == "weight":
                weights.add(value)
            if key == "fg-color":
                colours.add(value)
        offset = end
    if not {"700", "400"} <= weights:
        fail("help text weights %s" % weights)
    if not colours:
        fail("help text without colours")
    check_tree(app, "at start")
    print("help window, its text (%d characters, weights %s, %d colours) and Start: ok"
          % (text.characterCount, sorted(weights), len(colours)))

    # The caret set through the bus moves, and the move is told.
    text.setCaretOffset(40)
    wait("the caret move to be told", lambda: seen("object:text-caret-moved", "", pyatspi.ROLE_TEXT, 40))
    if text.caretOffset != 40:
        fail("the caret is at %d" % text.caretOffset)
    print("the help text's caret: ok")

    # Start begins the tour: the help goes, the LED Display window opens, pinned.
    start.queryAction().doAction(0)
    wait("the help window to go", lambda: window(app, pyatspi.ROLE_FRAME, HELP_TITLE) is None)
    wait("the help window's going to be told", lambda: seen("window:destroy", HELP_TITLE))
    wait("the application's lost child to be told", lambda: seen("object:children-changed:remove", "mdq20-setup"))
    popup = wait("the LED Display window", lambda: window(app, pyatspi.ROLE_DIALOG, "LED Display"))
    # A popup that opens is announced as a window that became active.
    wait("the LED Display window to be announced", lambda: seen("window:create", "LED Display"))
    wait("the LED Display window's activation to be told", lambda: seen("window:activate", "LED Display"))
    wait("the application's new child to be told", lambda: seen("object:children-changed:add", "mdq20-setup"))
    entry = find(settings, pyatspi.ROLE_CHECK_MENU_ITEM, "LED Display")
    wait("the LED Display entry to be checked", lambda: has(entry, pyatspi.STATE_CHECKED))
    wait("the entry's check to be told",
         lambda: seen("object:state-changed:checked", "LED Display", pyatspi.ROLE_CHECK_MENU_ITEM, 1))
    print("Start begins the tour at LED Display, told as a window that became active: ok")

    combo = find(popup, pyatspi.ROLE_COMBO_BOX, "DISPLAY CHANNEL")
    items = [c.name for c in combo]
    if len(items) != 9 or items[3] != "Display Channel 3":
        fail("selector items %s" % items)
    jumpers = pyatspi.findAllDescendants(popup, lambda x: x is not None and x.getRole() == pyatspi.ROLE_RADIO_BUTTON)
    if sorted(j.name for j in jumpers) != ["Channel %d" % i for i in range(8)]:
        fail("jumpers %s" % [j.name for j in jumpers])
    if find(popup, pyatspi.ROLE_STATUS_BAR, "") is None and not pyatspi.findDescendant(
            popup, lambda x: x is not None and x.getRole() == pyatspi.ROLE_STATUS_BAR):
        fail("no status bar in the popup")
    memo = pyatspi.findDescendant(popup, lambda x: x is not None and x.getRole() == pyatspi.ROLE_TEXT)
    if memo is None or "select one channel" not in memo.queryText().getText(0, -1):
        fail("the popup's text box does not explain the jumpers")
    buttons = [b.name for b in find_all(popup, pyatspi.ROLE_PUSH_BUTTON)]
    if buttons != ["Previous", "Next", "Done"]:
        fail("the popup's buttons %s" % buttons)
    combo.querySelection().selectChild(3)
    three = find(popup, pyatspi.ROLE_RADIO_BUTTON, "Channel 3")
    wait("jumper Channel 3 to close", lambda: has(three, pyatspi.STATE_CHECKED))
    wait("the checked change to be told", lambda: seen("object:state-changed:checked", "Channel 3", pyatspi.ROLE_RADIO_BUTTON, 1))
    if combo.name != "DISPLAY CHANNEL":
        fail("the selector is named %r, not by its caption" % combo.name)
    wait("the selector's item 3 to be selected", lambda: combo[3].getState().contains(pyatspi.STATE_SELECTED))
    wait("the item's selection to be told",
         lambda: seen("object:state-changed:selected", "Display Channel 3", pyatspi.ROLE_LIST_ITEM, 1))
    group = [r for r in three.getRelationSet() if r.getRelationType() == pyatspi.RELATION_MEMBER_OF]
    if len(group) != 1 or sorted(group[0].getTarget(i).name for i in range(group[0].getNTargets())) != sorted(
            j.name for j in jumpers):
        fail("Channel 3 is not a member of the jumpers' group")
    closed = [j.name for j in jumpers if has(j, pyatspi.STATE_CHECKED)]
    if closed != ["Channel 3"]:
        fail("closed jumpers %s" % closed)
    # Jumpers in a group are counted as they read, left to right.
    placed = [group[0].getTarget(i).queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x
              for i in range(group[0].getNTargets())]
    if placed != sorted(placed):
        fail("the jumpers' group is not in the order they read: %s" % placed)
    # Focus can be moved by assistive technology, and it moves the real focus.
    if not combo.queryComponent().grabFocus():
        fail("the selector refuses the focus")
    wait("the selector to have the focus", lambda: has(combo, pyatspi.STATE_FOCUSED))
    check_tree(app, "with the LED Display window")
    print("the selector closes its jumper; the group reads left to right; grabFocus focuses: ok")

    # A ring's action does what a click does: opens and pins its group's window.
    ring = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Offset Calibration")
    if ring is None:
        fail("no Offset Calibration ring")
    if "offset" not in ring.description.lower():
        fail("ring description %r" % ring.description)
    ring.queryAction().doAction(0)
    wait("the Offset Calibration window", lambda: window(app, pyatspi.ROLE_DIALOG, "Offset Calibration"))
    print("pressing a ring opens its window: ok")

    # Help > Technical Support through the menus' actions.
    helpmenu = find(bar, pyatspi.ROLE_MENU, "Help")
    helpmenu.queryAction().doAction(0)
    support = find(helpmenu, pyatspi.ROLE_MENU_ITEM, "Technical Support")
    wait("the Help menu to show", lambda: has(support, pyatspi.STATE_SHOWING))
    wait("the open Help menu to be told as selected",
         lambda: seen("object:state-changed:selected", "Help", pyatspi.ROLE_MENU, 1))
    support.queryAction().doAction(0)
    tech = wait("the Technical Support window", lambda: window(app, pyatspi.ROLE_FRAME, "Technical Support"))
    words = []
    for node in pyatspi.findAllDescendants(tech, lambda x: x is not None):
        if node.getRole() == pyatspi.ROLE_LABEL:
            words.append(node.name)
        elif "Text" in node.get_interfaces():
            words.append(node.queryText().getText(0, -1))
    if "Dravex" not in " ".join(words):
        fail("Technical Support text %r" % words)
    print("Technical Support from the Help menu: ok")

    # The help window again, from the Help menu: announced, and Start takes the focus.
    helpmenu.queryAction().doAction(0)
    howto = find(helpmenu, pyatspi.ROLE_MENU_ITEM, "How to use this program")
    wait("the Help menu to show", lambda: has(howto, pyatspi.STATE_SHOWING))
    del events[:]
    howto.queryAction().doAction(0)
    helpwin = wait("the help window", lambda: window(app, pyatspi.ROLE_FRAME, HELP_TITLE))
    wait("the help window's activation to be told", lambda: seen("window:activate", HELP_TITLE))
    wait("Start's focus to be told", lambda: seen("object:state-changed:focused", "Start", pyatspi.ROLE_PUSH_BUTTON, 1))
    print("the help window again, with the focus on Start: ok")


def message_box():
    """A message box is read as an alert with its text and buttons, and answered through its button's action."""
    app = wait("the window on the bus", lambda: application("message_box_check"))
    question = wait("the window Question", lambda: window(app, pyatspi.ROLE_FRAME, "Question"))
    ask = find(question, pyatspi.ROLE_PUSH_BUTTON, "Ask")
    if ask is None or key_binding(ask) != "<Alt>a":
        fail("the Ask button %r" % (ask and key_binding(ask)))
    ask.queryAction().doAction(0)
    box = wait("the message box", lambda: window(app, pyatspi.ROLE_ALERT, "Confirm"))
    wait("the box to be announced as active", lambda: seen("window:activate", "Confirm", pyatspi.ROLE_ALERT))
    wait("the window under the box to be told inactive", lambda: seen("window:deactivate", "Question"))
    if not (has(box, pyatspi.STATE_MODAL) and has(box, pyatspi.STATE_ACTIVE)):
        fail("the box is not modal and active")
    texts = [label.name for label in find_all(box, pyatspi.ROLE_LABEL)]
    if texts != ["Keep the new settings & restart?"]:
        fail("the box's text %s" % texts)
    buttons = find_all(box, pyatspi.ROLE_PUSH_BUTTON)
    read = [(b.name, key_binding(b)) for b in buttons]
    if read != [("Yes", "<Alt>y"), ("No", "<Alt>n"), ("Cancel", "")]:
        fail("the box's buttons %s" % read)
    wait("Yes, the default, to have the focus", lambda: has(buttons[0], pyatspi.STATE_FOCUSED))
    print("the message box as an alert with its text and buttons: ok")

    buttons[1].queryAction().doAction(0)
    wait("the box to go", lambda: window(app, pyatspi.ROLE_ALERT, "Confirm") is None)
    wait("the answer No", lambda: window(app, pyatspi.ROLE_FRAME, "Answered No"))
    if find(window(app, pyatspi.ROLE_FRAME, "Answered No"), pyatspi.ROLE_PUSH_BUTTON, "Ask") is None:
        fail("the window no longer answers after the box")
    # Nothing of the box stays on the bus.
    if any(w is not None and w.name == "Confirm" for w in app):
        fail("the box is still one of the application's windows")
    try:
        gone = box.getState().contains(pyatspi.STATE_DEFUNCT) or not box.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        gone = True
    if not gone:
        fail("the destroyed box still answers as a showing object")
    check_tree(app, "after the box")
    print("No pressed through the bus; the box went and the window answers: ok")


{"program": program, "message-box": message_box}[sys.argv[1]]()
