/*
 * Applies a parsed description to an existing root component in three passes: reading the tree,
 * resolving references, and finishing loading. The reading pass walks the blocks depth first. Each
 * child is created from the registry, named, stored in the root's matching field and placed in its
 * container before its own properties and children are read. Setters call back through
 * TReadContext: AddReference queues a TFixup tagged with the current FProperty, and FindHandler
 * answers at once from the root class. FLoaded records components in the order loading began, root
 * first, for the Loaded() and alignment pass.
 */
#include "vcl/streaming/Reader.h"

#include "vcl/controls/Menus.h"
#include "vcl/controls/WinControl.h"
#include "vcl/streaming/ClassRegistry.h"
#include "vcl/streaming/Parser.h"
#include "vcl/streaming/ReadContext.h"
#include "vcl/streaming/ValueConversion.h"

#include <vector>

namespace vcl {

namespace {

std::string Describe(const TComponent& component)
{
    return component.Name() + " (" + component.ClassName() + ")";
}

class TReader final : public TReadContext {
public:
    TReader(TComponent& root, const TClassRegistry& registry)
        : FRoot(root)
        , FRegistry(registry)
    {
    }

    void Load(const TObjectNode& description)
    {
        ReadRoot(description);
        ResolveReferences();
        FinishLoading();
    }

    TComponent& Root() override { return FRoot; }

    void AddReference(const TValue& value, TReferenceAssign assign) override
    {
        FFixups.push_back({ToIdent(value), FProperty, value.Line, std::move(assign)});
    }

    const THandlerInfo& FindHandler(const TValue& value) override
    {
        const std::string& name = ToIdent(value);
        if (const THandlerInfo* handler = FRootClass->FindHandler(name))
            return *handler;
        throw EReadError(value.Line, "unknown handler '" + name + "' of " + FRootClass->Name());
    }

private:
    struct TFixup {
        std::string Name;
        std::string Property;
        int Line;
        TReferenceAssign Assign;
    };

    // Runs action and gives any library error it throws the line (and the
    // property) it belongs to.
    template <class F>
    static void Guarded(int line, const std::string& what, F action)
    {
        // With an empty what, messages carry no property prefix; otherwise they read like
        // "Panel1.Width: detail".
        std::string prefix = what.empty() ? "" : what + ": ";
        try {
            action();
        } catch (const EReadError& e) {
            // An EReadError already has its own line, for example the line of a value a setter
            // rejected, so only the prefix is added.
            throw EReadError(e.Line(), prefix + e.Detail());
        } catch (const Exception& e) {
            // Other library errors get the line of the block or property. This handler comes after
            // the EReadError one because EReadError derives from Exception.
            throw EReadError(line, prefix + e.what());
        }
    }

    void Begin(TComponent& component)
    {
        // csLoading is set before any name or property is applied, and the order of FLoaded fixes
        // the order of the Loaded() calls.
        component.SetState(csLoading, true);
        FLoaded.push_back(&component);
    }

    TComponent* FindByName(const std::string& name) const
    {
        // The root's own name counts as taken, so a child cannot reuse it and a reference may name
        // the root.
        if (SameText(name, FRoot.Name()))
            return &FRoot;
        return FRoot.FindComponent(name);
    }

    void ReadRoot(const TObjectNode& node)
    {
        // FRootClass must be set before anything else, because FindHandler and AssignField use it.
        FRootClass = FRegistry.Find(FRoot.ClassName());
        if (!FRootClass)
            throw EReadError(node.Line, std::string("class '") + FRoot.ClassName() + "' is not registered");
        if (!SameText(node.ClassName, FRoot.ClassName()))
            throw EReadError(node.Line,
                "the description is of a " + node.ClassName + ", the component of a " + FRoot.ClassName());
        // The root is marked loading before its name and properties are applied, and a rename
        // failure reports the outer block's line.
        Begin(FRoot);
        Guarded(node.Line, {}, [&] { FRoot.SetName(node.Name); });
        ReadBody(FRoot, *FRootClass, node);
    }

    void ReadBody(TComponent& component, const TClassInfo& info, const TObjectNode& node)
    {
        // All properties come before any child, as the parser enforces, so a container has its
        // size before children are placed in it.
        for (const TPropertyNode& property : node.Properties)
            ApplyProperty(component, info, property);
        for (const TObjectNode& child : node.Children)
            ReadChild(child, component);
    }

    void ReadChild(const TObjectNode& node, TComponent& container)
    {
        const TClassInfo* info = FRegistry.Find(node.ClassName);
        if (!info)
            throw EReadError(node.Line, "unknown class '" + node.ClassName + "'");
        if (!info->CanCreate())
            throw EReadError(node.Line, "class '" + info->Name() + "' cannot be created from a description");
        // The duplicate check runs before creation, so a clash creates nothing.
        if (FindByName(node.Name))
            throw EReadError(node.Line, "duplicate component name '" + node.Name + "'");
        TComponent* component = nullptr;
        // The new component is owned by the root. If a later step throws, it stays with the root,
        // which is to be discarded.
        Guarded(node.Line, {}, [&] { component = info->Create(&FRoot); });
        Begin(*component);
        // Naming comes first because AssignField looks the root's field up by that name.
        Guarded(node.Line, {}, [&] {
            component->SetName(node.Name);
            AssignField(*component, node.Line);
            Place(*component, container, node.Line);
        });
        ReadBody(*component, *info, node);
    }

    void AssignField(TComponent& component, int line)
    {
        const TFieldSetter* field = FRootClass->FindField(component.Name());
        // A name with no matching field is simply not stored. The field setter returns false when
        // the component's class does not fit the field.
        if (field && !(*field)(FRoot, component))
            throw EReadError(line, Describe(component) + " does not fit the field " + component.Name() + " of "
                + FRootClass->Name());
    }

    void Place(TComponent& child, TComponent& container, int line)
    {
        bool placed = true;
        // A control needs a TWinControl container, so a TLabel inside a TMainMenu throws. A menu
        // item goes into a menu's Items() or under another item. Any other component needs no
        // container, and placed stays true.
        if (auto* control = dynamic_cast<TControl*>(&child)) {
            auto* parent = dynamic_cast<TWinControl*>(&container);
            if (parent)
                control->SetParent(parent);
            placed = parent != nullptr;
        } else if (auto* item = dynamic_cast<TMenuItem*>(&child)) {
            if (auto* menu = dynamic_cast<TMenu*>(&container))
                menu->Items()->Add(item);
            else if (auto* parentItem = dynamic_cast<TMenuItem*>(&container))
                parentItem->Add(item);
            else
                placed = false;
        }
        if (!placed)
            throw EReadError(line, Describe(child) + " cannot be placed in " + Describe(container));
    }

    void ApplyProperty(TComponent& component, const TClassInfo& info, const TPropertyNode& property)
    {
        // Lookup is by the whole dotted path, such as "Font.Name".
        const TPropertySetter* setter = info.FindProperty(property.Path);
        if (!setter)
            throw EReadError(property.Line, "unknown property '" + property.Path + "' of " + info.Name());
        // Set before the setter runs, so an AddReference made during the call records this
        // property, for example "Form1.Menu".
        FProperty = component.Name() + "." + property.Path;
        Guarded(property.Line, FProperty, [&] { (*setter)(component, property.Value, *this); });
    }

    void ResolveReferences()
    {
        // Fixups resolve in the order they were queued, and every target is searched among the
        // finished set of components.
        for (const TFixup& fixup : FFixups) {
            TComponent* target = FindByName(fixup.Name);
            if (!target)
                throw EReadError(fixup.Line, fixup.Property + ": unresolved reference '" + fixup.Name + "'");
            bool fits = false;
            // Assign returns false when the target's class does not fit the property, and that
            // becomes the "does not fit" error below.
            Guarded(fixup.Line, fixup.Property, [&] { fits = fixup.Assign(*target); });
            if (!fits)
                throw EReadError(fixup.Line, fixup.Property + ": " + Describe(*target) + " does not fit");
        }
    }

    void FinishLoading()
    {
        // Every component gets Loaded() before any layout happens.
        for (TComponent* component : FLoaded)
            component->Loaded();
        // Containers skip alignment while they load; lay them out now, outer
        // containers first so that inner ones align in their final size.
        for (TComponent* component : FLoaded) {
            if (auto* container = dynamic_cast<TWinControl*>(component))
                container->AlignControls();
        }
    }

    TComponent& FRoot;
    const TClassRegistry& FRegistry;
    const TClassInfo* FRootClass = nullptr;
    std::vector<TComponent*> FLoaded;
    std::vector<TFixup> FFixups;
    // The property being applied, for the messages of its references.
    std::string FProperty;
};

}

void LoadComponentFromText(TComponent* root, const std::string& text)
{
    if (!root)
        throw EInvalidOperation("LoadComponentFromText needs a root component");
    TObjectNode description = ParseDescription(text);
    TReader(*root, TClassRegistry::Instance()).Load(description);
}

}
