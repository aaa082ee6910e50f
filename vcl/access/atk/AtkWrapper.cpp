/*
 * Defines the GObject types that show TAccessible objects to ATK, keeps one wrapper for each
 * object in gWrappers, and answers the AtkObject, AtkComponent, AtkAction and AtkSelection calls.
 * WrapperOf picks a type from the object's interface bits plus a window bit. It gives the new
 * wrapper its own copy of the object's liveness token and records it in the map, which owns the
 * creating reference. ObjectOf reads the object back through that token, and every callback starts
 * with it and gives an empty answer when it is null. ObjectDestroyed, ReleaseWrappers and stale
 * entries found by ExistingWrapperOf mark wrappers defunct and drop the map's reference. The Told
 * accessors keep the state the bridge compares changes against.
 */
#include "vcl/access/atk/AtkWrapper.h"

#include "vcl/access/atk/AtkText.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace vcl::access {

namespace {

// Parent comes first, so a pointer to the GObject instance is also a pointer to this struct, which
// Data relies on. GObject allocates instances without running C++ constructors, so members with
// constructors are held through pointers that InstanceInit and WrapperOf allocate and Finalize
// deletes.
struct TWrapper {
    AtkObject Parent;
    // Set by WrapperOf. ObjectOf returns null when the pointer it holds is null.
    std::shared_ptr<TAccessible* const>* Token;
    // Set once the map lets the wrapper go. From then on ObjectOf returns null even if the token
    // still points at an object.
    bool Defunct;
    // Starts as the object's states without asFocused, as WrapperOf sets it.
    TAccessStates Told;
    // Length and Selection are only filled for wrappers with aiText.
    int Length;
    std::pair<int, int> Selection;
    // Made on first use by ToldChildren. Each entry holds a reference, which Finalize releases.
    std::vector<AtkObject*>* Children;
    // Name and Description back the strings returned by GetName and GetDescription. Each stays
    // valid until the next call on the same wrapper.
    std::string* Name;
    std::string* Description;
};

struct TWrapperClass {
    AtkObjectClass Parent;
};

// Set for frames, dialogs, alerts and windows: they answer ATK's window interface.
constexpr unsigned kWindowType = 8;

// The value holds the reference that g_object_new gave. A key can outlive its object if
// ObjectDestroyed was never called for it, and ExistingWrapperOf catches that case.
std::unordered_map<const TAccessible*, AtkObject*> gWrappers;
// Empty until SetPoster is called. While it is empty, Post drops all work.
std::function<void(std::function<void()>)> gPoster;
// Lets Finalize chain to AtkObject's finalize.
GObjectClass* gParentClass = nullptr;

// The cast is unchecked, so it is valid only for instances of BaseType or its subtypes. ObjectOf
// checks the type before using it.
TWrapper* Data(AtkObject* wrapper) { return reinterpret_cast<TWrapper*>(wrapper); }

// Interned, so the pointer stays valid as ATK's constant strings must.
const gchar* Interned(const std::string& s) { return g_intern_string(s.c_str()); }

AtkRole AtkRoleOf(TAccessRole role)
{
    // arUnknown, and any role not listed, becomes ATK_ROLE_UNKNOWN.
    switch (role) {
    case arApplication: return ATK_ROLE_APPLICATION;
    case arFrame: return ATK_ROLE_FRAME;
    case arDialog: return ATK_ROLE_DIALOG;
    case arAlert: return ATK_ROLE_ALERT;
    case arWindow: return ATK_ROLE_WINDOW;
    case arPanel: return ATK_ROLE_PANEL;
    case arFiller: return ATK_ROLE_FILLER;
    case arLabel: return ATK_ROLE_LABEL;
    case arPushButton: return ATK_ROLE_PUSH_BUTTON;
    case arRadioButton: return ATK_ROLE_RADIO_BUTTON;
    case arComboBox: return ATK_ROLE_COMBO_BOX;
    case arListItem: return ATK_ROLE_LIST_ITEM;
    case arMenuBar: return ATK_ROLE_MENU_BAR;
    case arMenu: return ATK_ROLE_MENU;
    case arMenuItem: return ATK_ROLE_MENU_ITEM;
    case arCheckMenuItem: return ATK_ROLE_CHECK_MENU_ITEM;
    case arSeparator: return ATK_ROLE_SEPARATOR;
    case arText: return ATK_ROLE_TEXT;
    case arStatusBar: return ATK_ROLE_STATUSBAR;
    case arImage: return ATK_ROLE_IMAGE;
    case arScrollBar: return ATK_ROLE_SCROLL_BAR;
    case arUnknown: break;
    }
    return ATK_ROLE_UNKNOWN;
}

// RefStateSet walks only these states, so a state missing here never reaches ATK even when the
// object has it.
const TAccessState kStates[] = {asEnabled, asSensitive, asVisible, asShowing, asFocusable, asFocused, asActive,
    asCheckable, asChecked, asPressed, asModal, asEditable, asReadOnly, asSingleLine, asMultiLine, asSelectable,
    asSelected, asExpandable, asExpanded};

bool IsWindow(TAccessRole role) { return role == arFrame || role == arDialog || role == arAlert || role == arWindow; }

// The window an object lies in: the last object below the application on its way up.
TAccessible* WindowOf(TAccessible* object)
{
    // For button → panel → dialog → application this gives the dialog. An object with no parent,
    // or whose parent is the root, gives itself.
    while (object->AccessParent() && object->AccessParent()->AccessParent())
        object = object->AccessParent();
    return object;
}

const gchar* GetName(AtkObject* wrapper)
{
    TAccessible* object = ObjectOf(wrapper);
    if (!object)
        return nullptr;
    // An object without a name of its own is named by its label.
    const TAccessible* label = object->AccessLabelledBy();
    *Data(wrapper)->Name = object->AccessName().empty() && label ? label->AccessName() : object->AccessName();
    // Points into the wrapper's own string, so it stays valid after the label's name changes,
    // until the next GetName call.
    return Data(wrapper)->Name->c_str();
}

const gchar* GetDescription(AtkObject* wrapper)
{
    TAccessible* object = ObjectOf(wrapper);
    if (!object)
        return nullptr;
    *Data(wrapper)->Description = object->AccessDescription();
    return Data(wrapper)->Description->c_str();
}

AtkRole GetRole(AtkObject* wrapper)
{
    TAccessible* object = ObjectOf(wrapper);
    // A defunct wrapper answers ATK_ROLE_INVALID.
    return object ? AtkRoleOf(object->AccessRole()) : ATK_ROLE_INVALID;
}

AtkObject* GetParent(AtkObject* wrapper)
{
    TAccessible* object = ObjectOf(wrapper);
    // The parent's wrapper is made if needed and returned without an added reference.
    return object ? WrapperOf(object->AccessParent()) : nullptr;
}

gint GetChildCount(AtkObject* wrapper)
{
    TAccessible* object = ObjectOf(wrapper);
    return object ? static_cast<gint>(object->AccessChildren().size()) : 0;
}

AtkObject* RefChild(AtkObject* wrapper, gint index)
{
    TAccessible* object = ObjectOf(wrapper);
    if (!object)
        return nullptr;
    const auto children = object->AccessChildren();
    if (index < 0 || index >= static_cast<gint>(children.size()))
        return nullptr;
    // ref_child must hand over a reference, hence the g_object_ref. An index outside the children
    // gives null.
    AtkObject* child = WrapperOf(children[static_cast<size_t>(index)]);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* wrapper)
{
    TAccessible* object = ObjectOf(wrapper);
    if (!object || !object->AccessParent())
        return -1;
    // Linear search among the siblings. The root, and an object not found among them, give -1.
    const auto siblings = object->AccessParent()->AccessChildren();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == object)
            return static_cast<gint>(i);
    }
    return -1;
}

AtkStateSet* RefStateSet(AtkObject* wrapper)
{
    // Each call makes a new set for the caller to own. A defunct wrapper's set holds only
    // ATK_STATE_DEFUNCT.
    AtkStateSet* set = atk_state_set_new();
    TAccessible* object = ObjectOf(wrapper);
    if (!object) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const TAccessStates states = object->AccessStates();
    for (TAccessState state : kStates) {
        if (states & state)
            atk_state_set_add_state(set, AtkStateOf(state));
    }
    return set;
}

// A group's members as ATK's member-of relation, from which a screen reader
// says "3 of 8" for a radio button, and the label that names the object.
AtkRelationSet* RefRelationSet(AtkObject* wrapper)
{
    AtkRelationSet* set = atk_relation_set_new();
    TAccessible* object = ObjectOf(wrapper);
    if (!object)
        return set;
    auto relate = [set](std::vector<AtkObject*> targets, AtkRelationType type) {
        if (targets.empty())
            return;
        AtkRelation* relation = atk_relation_new(targets.data(), static_cast<gint>(targets.size()), type);
        atk_relation_set_add(set, relation);
        // The relation set keeps its own reference, so the one from atk_relation_new is dropped
        // here. Empty target lists add no relation.
        g_object_unref(relation);
    };
    std::vector<AtkObject*> members;
    // Making the relation makes a wrapper for every member that has none yet.
    for (TAccessible* member : object->AccessGroup())
        members.push_back(WrapperOf(member));
    relate(members, ATK_RELATION_MEMBER_OF);
    if (TAccessible* label = object->AccessLabelledBy())
        relate({WrapperOf(label)}, ATK_RELATION_LABELLED_BY);
    return set;
}

void Finalize(GObject* gobject)
{
    // Releases what InstanceInit and WrapperOf allocated, including one reference for each told
    // child, then chains to the parent class.
    TWrapper* data = Data(ATK_OBJECT(gobject));
    delete data->Token;
    if (data->Children) {
        for (AtkObject* child : *data->Children)
            g_object_unref(child);
        delete data->Children;
    }
    delete data->Name;
    delete data->Description;
    gParentClass->finalize(gobject);
}

void ClassInit(gpointer klass, gpointer)
{
    // Runs once, for BaseType only. The types from TypeFor have no class init and inherit these
    // slots.
    gParentClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = GetName;
    atk->get_description = GetDescription;
    atk->get_role = GetRole;
    atk->get_parent = GetParent;
    atk->get_n_children = GetChildCount;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->ref_state_set = RefStateSet;
    atk->ref_relation_set = RefRelationSet;
}

void InstanceInit(GTypeInstance* instance, gpointer)
{
    // GType runs this for subtypes too, so every wrapper starts from these values. Token stays
    // null until WrapperOf sets it, and ObjectOf treats a null Token as no object.
    TWrapper* data = reinterpret_cast<TWrapper*>(instance);
    data->Token = nullptr;
    data->Defunct = false;
    data->Told = 0;
    data->Length = 0;
    data->Selection = {0, 0};
    data->Children = nullptr;
    data->Name = new std::string;
    data->Description = new std::string;
}

// AtkComponent: places in device pixels, on the screen or in the window.
void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    *x = *y = *width = *height = -1;
    TAccessible* object = ObjectOf(ATK_OBJECT(component));
    if (!object)
        return;
    // Window coordinates subtract the window's screen corner: a button at (300, 200) in a window
    // at (100, 50) gives (200, 150).
    TRect r = object->AccessScreenRect();
    if (coords == ATK_XY_WINDOW) {
        const TRect window = WindowOf(object)->AccessScreenRect();
        r = r.Offset(-window.Left, -window.Top);
    }
    *x = r.Left;
    *y = r.Top;
    *width = r.Width();
    *height = r.Height();
}

AtkLayer GetLayer(AtkComponent* component)
{
    TAccessible* object = ObjectOf(ATK_OBJECT(component));
    // Objects right below the root are windows. Everything else, including the root itself and
    // defunct wrappers, is a widget.
    return object && object->AccessParent() && !object->AccessParent()->AccessParent() ? ATK_LAYER_WINDOW
                                                                                        : ATK_LAYER_WIDGET;
}

// The focus moves on the message loop; whether it can is known now.
gboolean GrabFocus(AtkComponent* component)
{
    TAccessible* object = ObjectOf(ATK_OBJECT(component));
    // Windows are accepted even when they are not focusable. TRUE only means the request was
    // queued, and the token is checked again when it runs.
    if (!object || (!(object->AccessStates() & asFocusable) && !IsWindow(object->AccessRole())))
        return FALSE;
    Post([token = object->AccessToken()] {
        if (*token)
            (*token)->AccessGrabFocus();
    });
    return TRUE;
}

void ComponentInit(gpointer iface, gpointer)
{
    auto* component = static_cast<AtkComponentIface*>(iface);
    component->grab_focus = GrabFocus;
    component->get_extents = GetExtents;
    component->get_layer = GetLayer;
}

// AtkAction: the work is posted to the message loop and runs there.
gint GetActionCount(AtkAction* action)
{
    TAccessible* object = ObjectOf(ATK_OBJECT(action));
    return object ? object->AccessActionCount() : 0;
}

const gchar* GetActionName(AtkAction* action, gint index)
{
    TAccessible* object = ObjectOf(ATK_OBJECT(action));
    // Interned, so the pointer outlives the temporary string. The same name also serves as the
    // description, as ActionInit sets.
    return object && index >= 0 && index < object->AccessActionCount() ? Interned(object->AccessActionName(index))
                                                                       : nullptr;
}

// As GTK's menus give it, "mnemonic;path;accelerator" with ":" between the
// path's keys ("x;<Alt>f:x;"), which screen readers split; anything else
// gives its mnemonic alone ("<Alt>s"). Null when there is no key.
const gchar* GetKeyBinding(AtkAction* action, gint index)
{
    TAccessible* object = ObjectOf(ATK_OBJECT(action));
    if (!object || index < 0 || index >= object->AccessActionCount())
        return nullptr;
    const TAccessKeyBinding binding = object->AccessKeyBinding(index);
    // A binding equal to the default-built one counts as no key.
    if (binding == TAccessKeyBinding{})
        return nullptr;
    const TAccessRole role = object->AccessRole();
    if (role != arMenu && role != arMenuItem && role != arCheckMenuItem)
        return Interned(binding.Mnemonic);
    std::string path;
    // Path {"<Alt>f", "x"} with mnemonic "x" and an empty accelerator joins to "<Alt>f:x" and
    // returns "x;<Alt>f:x;".
    for (const std::string& key : binding.Path)
        path += (path.empty() ? "" : ":") + key;
    // g_intern_string keeps each distinct string for the life of the process.
    return Interned(binding.Mnemonic + ";" + path + ";" + binding.Accelerator);
}

gboolean DoAction(AtkAction* action, gint index)
{
    TAccessible* object = ObjectOf(ATK_OBJECT(action));
    // Indexes outside the action count are refused now, because the posted work can no longer
    // report failure.
    if (!object || index < 0 || index >= object->AccessActionCount())
        return FALSE;
    Post([token = object->AccessToken(), index] {
        if (*token)
            (*token)->DoAccessAction(index);
    });
    return TRUE;
}

void ActionInit(gpointer iface, gpointer)
{
    auto* action = static_cast<AtkActionIface*>(iface);
    action->get_n_actions = GetActionCount;
    action->get_name = GetActionName;
    action->get_description = GetActionName;
    action->get_keybinding = GetKeyBinding;
    action->do_action = DoAction;
}

// AtkSelection: the selected child; selecting one is posted like an action.
gboolean AddSelection(AtkSelection* selection, gint index)
{
    TAccessible* object = ObjectOf(ATK_OBJECT(selection));
    // The index is checked against the children now, and the choice is made later on the message
    // loop.
    if (!object || index < 0 || index >= static_cast<gint>(object->AccessChildren().size()))
        return FALSE;
    Post([token = object->AccessToken(), index] {
        if (*token)
            (*token)->SelectAccessChild(index);
    });
    return TRUE;
}

AtkObject* RefSelection(AtkSelection* selection, gint index)
{
    TAccessible* object = ObjectOf(ATK_OBJECT(selection));
    // Only index 0 exists. RefChild adds the reference that ref_selection must return.
    if (!object || index != 0 || object->AccessSelectedChild() < 0)
        return nullptr;
    return RefChild(ATK_OBJECT(selection), object->AccessSelectedChild());
}

gint GetSelectionCount(AtkSelection* selection)
{
    TAccessible* object = ObjectOf(ATK_OBJECT(selection));
    return object && object->AccessSelectedChild() >= 0 ? 1 : 0;
}

gboolean IsChildSelected(AtkSelection* selection, gint index)
{
    TAccessible* object = ObjectOf(ATK_OBJECT(selection));
    // Negative indexes never match, even when no child is selected (-1).
    return object && index >= 0 && object->AccessSelectedChild() == index;
}

void SelectionInit(gpointer iface, gpointer)
{
    auto* selection = static_cast<AtkSelectionIface*>(iface);
    selection->add_selection = AddSelection;
    selection->ref_selection = RefSelection;
    selection->get_selection_count = GetSelectionCount;
    selection->is_child_selected = IsChildSelected;
}

// Nothing to fill; the type only needs to implement the interface.
void WindowInit(gpointer, gpointer) {}

GType BaseType()
{
    static GType type = 0;
    // Registered on first call. Every wrapper type derives from it, so ObjectOf's type check
    // accepts all of them, and every wrapper has AtkComponent.
    if (!type) {
        const GTypeInfo info = {sizeof(TWrapperClass), nullptr, nullptr, ClassInit, nullptr, nullptr,
            sizeof(TWrapper), 0, InstanceInit, nullptr};
        type = g_type_register_static(ATK_TYPE_OBJECT, "MdqAccessible", &info, GTypeFlags(0));
        const GInterfaceInfo component = {ComponentInit, nullptr, nullptr};
        g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
    }
    return type;
}

// One type for each set of interfaces, made when first needed.
GType TypeFor(unsigned mask)
{
    // Indexed by mask, so the three interface bits and kWindowType must together stay below 16. A
    // mask of 0 uses the base type itself.
    static GType types[16] = {};
    if (mask == 0)
        return BaseType();
    if (!types[mask]) {
        // No class or instance init: both come from BaseType through inheritance.
        const GTypeInfo info = {sizeof(TWrapperClass), nullptr, nullptr, nullptr, nullptr, nullptr, sizeof(TWrapper),
            0, nullptr, nullptr};
        char name[32];
        std::snprintf(name, sizeof name, "MdqAccessible%u", mask);
        const GType type = g_type_register_static(BaseType(), name, &info, GTypeFlags(0));
        auto add = [type](GType iface, GInterfaceInitFunc init) {
            const GInterfaceInfo info = {init, nullptr, nullptr};
            g_type_add_interface_static(type, iface, &info);
        };
        if (mask & aiAction)
            add(ATK_TYPE_ACTION, ActionInit);
        if (mask & aiText)
            add(ATK_TYPE_TEXT, TextInterfaceInit);
        if (mask & aiSelection)
            add(ATK_TYPE_SELECTION, SelectionInit);
        if (mask & kWindowType)
            add(ATK_TYPE_WINDOW, WindowInit);
        types[mask] = type;
    }
    return types[mask];
}

}

AtkStateType AtkStateOf(TAccessState state)
{
    // A state not listed becomes ATK_STATE_INVALID.
    switch (state) {
    case asEnabled: return ATK_STATE_ENABLED;
    case asSensitive: return ATK_STATE_SENSITIVE;
    case asVisible: return ATK_STATE_VISIBLE;
    case asShowing: return ATK_STATE_SHOWING;
    case asFocusable: return ATK_STATE_FOCUSABLE;
    case asFocused: return ATK_STATE_FOCUSED;
    case asActive: return ATK_STATE_ACTIVE;
    case asCheckable: return ATK_STATE_CHECKABLE;
    case asChecked: return ATK_STATE_CHECKED;
    case asPressed: return ATK_STATE_PRESSED;
    case asModal: return ATK_STATE_MODAL;
    case asEditable: return ATK_STATE_EDITABLE;
    case asReadOnly: return ATK_STATE_READ_ONLY;
    case asSingleLine: return ATK_STATE_SINGLE_LINE;
    case asMultiLine: return ATK_STATE_MULTI_LINE;
    case asSelectable: return ATK_STATE_SELECTABLE;
    case asSelected: return ATK_STATE_SELECTED;
    case asExpandable: return ATK_STATE_EXPANDABLE;
    case asExpanded: return ATK_STATE_EXPANDED;
    }
    return ATK_STATE_INVALID;
}

AtkObject* WrapperOf(TAccessible* object)
{
    if (!object)
        return nullptr;
    if (AtkObject* existing = ExistingWrapperOf(object))
        return existing;
    // Only the action, text and selection bits pick the type. The window bit is added by role.
    unsigned mask = object->AccessInterfaces() & (aiAction | aiText | aiSelection);
    if (IsWindow(object->AccessRole()))
        mask |= kWindowType;
    AtkObject* wrapper = ATK_OBJECT(g_object_new(TypeFor(mask), nullptr));
    TWrapper* data = Data(wrapper);
    // A copy of the token, so the wrapper can tell later whether the object still lives.
    data->Token = new std::shared_ptr<TAccessible* const>(object->AccessToken());
    // The focus is told when the object takes it, also when the wrapper is
    // made for that: so it counts as untold.
    data->Told = object->AccessStates() & ~TAccessStates(asFocused);
    // Sets the current text length and selection as the baseline, so the first change report
    // compares against them instead of against zero.
    if (mask & aiText) {
        data->Length = static_cast<int>(g_utf8_strlen(object->AccessText().c_str(), -1));
        data->Selection = SelectedText(*object);
    }
    // The map now owns the reference from g_object_new.
    gWrappers[object] = wrapper;
    return wrapper;
}

AtkObject* ExistingWrapperOf(const TAccessible* object)
{
    auto it = gWrappers.find(object);
    if (it == gWrappers.end())
        return nullptr;
    // A wrapper left from an object that went untold is not this object's.
    if (ObjectOf(it->second) != object) {
        // Marked defunct before the unref, so anything still holding the old wrapper gets null
        // from ObjectOf.
        Data(it->second)->Defunct = true;
        g_object_unref(it->second);
        gWrappers.erase(it);
        return nullptr;
    }
    return it->second;
}

TAccessible* ObjectOf(AtkObject* wrapper)
{
    // The type check keeps Data's unchecked cast away from AtkObjects this code did not make.
    if (!wrapper || !G_TYPE_CHECK_INSTANCE_TYPE(wrapper, BaseType()))
        return nullptr;
    TWrapper* data = Data(wrapper);
    return data->Defunct || !data->Token ? nullptr : **data->Token;
}

void ObjectDestroyed(TAccessible* object)
{
    auto it = gWrappers.find(object);
    if (it == gWrappers.end())
        return;
    AtkObject* wrapper = it->second;
    gWrappers.erase(it);
    // Defunct is set before the notification, so any query made while screen readers handle it
    // already sees no object. The unref comes last.
    Data(wrapper)->Defunct = true;
    atk_object_notify_state_change(wrapper, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(wrapper);
}

void ReleaseWrappers()
{
    // clear() stays because a moved-from map is left valid but unspecified. Every wrapper is
    // marked defunct before its reference is dropped.
    auto wrappers = std::move(gWrappers);
    gWrappers.clear();
    for (auto& entry : wrappers) {
        Data(entry.second)->Defunct = true;
        g_object_unref(entry.second);
    }
}

// Returns a reference into the wrapper for the caller to update in place. Valid only for wrappers
// of these types.
TAccessStates& ToldStates(AtkObject* wrapper) { return Data(wrapper)->Told; }

std::vector<AtkObject*>& ToldChildren(AtkObject* wrapper)
{
    TWrapper* data = Data(wrapper);
    // Made on first use. Finalize frees it along with the references it holds.
    if (!data->Children)
        data->Children = new std::vector<AtkObject*>;
    return *data->Children;
}

int& ToldLength(AtkObject* wrapper) { return Data(wrapper)->Length; }

std::pair<int, int>& ToldSelection(AtkObject* wrapper) { return Data(wrapper)->Selection; }

std::pair<int, int> SelectedText(const TAccessible& object)
{
    const auto selection = object.AccessTextSelection();
    // An empty selection at any place reads as (0, 0): with the caret at 7 and nothing selected
    // this gives (0, 0), so a caret move alone never looks like a selection change.
    return selection.first == selection.second ? std::pair{0, 0} : selection;
}

void SetPoster(std::function<void(std::function<void()>)> poster) { gPoster = std::move(poster); }

void Post(std::function<void()> work)
{
    // Without a poster the work is dropped, even though the callers have already answered TRUE.
    if (gPoster)
        gPoster(std::move(work));
}

}
