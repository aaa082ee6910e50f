/*
 * Describes the standard component classes to the registry so descriptions can create and
 * configure them. Each TClassBuilder names a class and its base by name, then lists what a
 * description may set: integers with a range from PropertyRanges, enums and sets with identifier
 * tables, booleans, strings, references and events. Properties inside sub-objects are registered
 * under dotted paths, with lambdas that reach the sub-object. Abstract marks the bases that only
 * carry shared properties.
 */
#include "vcl/streaming/StandardClasses.h"

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Menus.h"
#include "vcl/controls/Panel.h"
#include "vcl/forms/Form.h"
#include "vcl/streaming/ClassBuilder.h"
#include "vcl/streaming/ClassRegistry.h"
#include "vcl/streaming/StandardIdents.h"

namespace vcl {

namespace {

TClassInfo ComponentClass()
{
    // Tag is only stored, so it accepts any int.
    return TClassBuilder<TComponent>("TComponent").Abstract().Integer("Tag", &TComponent::SetTag, rgAnyInt).Info();
}

TClassInfo ControlClass()
{
    // Dotted names match the paths the parser joins. Color and Font.Color take both rgAnyInt and
    // ColorIdents, and Font.Charset takes the byte range and CharsetIdents. Lengths use rgLength,
    // so a negative Width or Constraints value is a description fault.
    return TClassBuilder<TControl>("TControl", "TComponent")
        .Abstract()
        .Integer("Left", &TControl::SetLeft, rgPosition)
        .Integer("Top", &TControl::SetTop, rgPosition)
        .Integer("Width", &TControl::SetWidth, rgLength)
        .Integer("Height", &TControl::SetHeight, rgLength)
        .Enum("Align", &TControl::SetAlign, AlignIdents())
        .Set("Anchors", &TControl::SetAnchors, AnchorIdents())
        .Boolean("AutoSize", &TControl::SetAutoSize)
        .Integer("Constraints.MinWidth", [](TControl& c, int v) { c.Constraints().SetMinWidth(v); }, rgLength)
        .Integer("Constraints.MinHeight", [](TControl& c, int v) { c.Constraints().SetMinHeight(v); }, rgLength)
        .Integer("Constraints.MaxWidth", [](TControl& c, int v) { c.Constraints().SetMaxWidth(v); }, rgLength)
        .Integer("Constraints.MaxHeight", [](TControl& c, int v) { c.Constraints().SetMaxHeight(v); }, rgLength)
        .Boolean("Visible", &TControl::SetVisible)
        .Boolean("Enabled", &TControl::SetEnabled)
        .String("Caption", &TControl::SetCaption)
        .Integer("Color", &TControl::SetColor, rgAnyInt, ColorIdents())
        .Boolean("ParentColor", &TControl::SetParentColor)
        .String("Font.Name", [](TControl& c, const std::string& v) { c.Font().SetName(v); })
        .Integer("Font.Height", [](TControl& c, int v) { c.Font().SetHeight(v); }, rgFontHeight)
        .Integer("Font.Size", [](TControl& c, int v) { c.Font().SetSize(v); }, rgFontSize)
        .Integer("Font.Color", [](TControl& c, TColor v) { c.Font().SetColor(v); }, rgAnyInt, ColorIdents())
        .Set("Font.Style", [](TControl& c, TFontStyles v) { c.Font().SetStyle(v); }, FontStyleIdents())
        .Integer("Font.Charset", [](TControl& c, int v) { c.Font().SetCharset(v); }, rgByte, CharsetIdents())
        .Boolean("ParentFont", &TControl::SetParentFont)
        .Boolean("ShowHint", &TControl::SetShowHint)
        .Boolean("ParentShowHint", &TControl::SetParentShowHint)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnResize", &TControl::OnResize)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Info();
}

TClassInfo WinControlClass()
{
    // TabOrder uses rgIndex, so -1 through 32767 are accepted.
    return TClassBuilder<TWinControl>("TWinControl", "TControl")
        .Abstract()
        .Integer("TabOrder", &TWinControl::SetTabOrder, rgIndex)
        .Boolean("TabStop", &TWinControl::SetTabStop)
        .Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyUp", &TWinControl::OnKeyUp)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Info();
}

TClassInfo CustomPanelClass()
{
    // The panel builds on TCustomControl and shares BorderStyleIdents with the form's BorderStyle.
    return TClassBuilder<TCustomPanel>("TCustomPanel", "TCustomControl")
        .Abstract()
        .Enum("BevelOuter", &TCustomPanel::SetBevelOuter, BevelCutIdents())
        .Enum("BevelInner", &TCustomPanel::SetBevelInner, BevelCutIdents())
        .Integer("BevelWidth", &TCustomPanel::SetBevelWidth, rgLength)
        .Integer("BorderWidth", &TCustomPanel::SetBorderWidth, rgLength)
        .Enum("BorderStyle", &TCustomPanel::SetBorderStyle, BorderStyleIdents())
        .Boolean("FullRepaint", &TCustomPanel::SetFullRepaint)
        .Info();
}

// A description gives the client size the form has with its menu bar in
// place, so attaching the menu keeps the client size and grows the outer
// size; otherwise the controls placed in the client area would lose their
// bottom 20 pixels once the menu reference is resolved.
void SetMenuKeepingClientSize(TCustomForm& form, TMainMenu* menu)
{
    // Menu is a reference, so this runs while references resolve, after the written ClientWidth
    // and ClientHeight are in place. Reading them before SetMenu and reapplying them afterwards
    // keeps, say, a client height of 300 at 300 while the outer height grows.
    int width = form.ClientWidth();
    int height = form.ClientHeight();
    form.SetMenu(menu);
    form.SetClientSize(width, height);
}

TClassInfo CustomFormClass()
{
    // Menu and ActiveControl are references, so they may name blocks written later in the text.
    // PixelsPerInch must lie between 1 and 9600.
    return TClassBuilder<TCustomForm>("TCustomForm", "TWinControl")
        .Abstract()
        .Integer("ClientWidth", &TCustomForm::SetClientWidth, rgLength)
        .Integer("ClientHeight", &TCustomForm::SetClientHeight, rgLength)
        .Enum("Position", &TCustomForm::SetPosition, PositionIdents())
        .Enum("WindowState", &TCustomForm::SetWindowState, WindowStateIdents())
        .Enum("BorderStyle", &TCustomForm::SetBorderStyle, BorderStyleIdents())
        .Enum("FormStyle", &TCustomForm::SetFormStyle, FormStyleIdents())
        .Integer("PixelsPerInch", &TCustomForm::SetPixelsPerInch, rgPixelsPerInch)
        .Integer("TextHeight", &TCustomForm::SetTextHeight, rgLength)
        .Boolean("KeyPreview", &TCustomForm::SetKeyPreview)
        .Boolean("AutoScroll", &TCustomForm::SetAutoScroll)
        .Reference("Menu", SetMenuKeepingClientSize)
        .Reference("ActiveControl", &TCustomForm::SetActiveControl)
        .Event("OnCreate", &TCustomForm::OnCreate)
        .Event("OnClose", &TCustomForm::OnClose)
        .Event("OnActivate", &TCustomForm::OnActivate)
        .Event("OnDeactivate", &TCustomForm::OnDeactivate)
        .Event("OnShow", &TCustomForm::OnShow)
        .Event("OnHide", &TCustomForm::OnHide)
        .Event("OnPaint", &TCustomForm::OnPaint)
        .Info();
}

TClassInfo MenuItemClass()
{
    // TMenuItem derives from TComponent, not TControl, so it lists its own Caption, Enabled and
    // Visible. The reader adds it to a menu instead of parenting it.
    return TClassBuilder<TMenuItem>("TMenuItem", "TComponent")
        .String("Caption", &TMenuItem::SetCaption)
        .Boolean("Checked", &TMenuItem::SetChecked)
        .Boolean("Enabled", &TMenuItem::SetEnabled)
        .Boolean("Visible", &TMenuItem::SetVisible)
        .Event("OnClick", &TMenuItem::OnClick)
        .Info();
}

TClassInfo LabelClass()
{
    // Built on TGraphicControl, so a label also takes every TControl property listed above.
    return TClassBuilder<TLabel>("TLabel", "TGraphicControl")
        .Enum("Alignment", &TLabel::SetAlignment, AlignmentIdents())
        .Enum("Layout", &TLabel::SetLayout, TextLayoutIdents())
        .Boolean("WordWrap", &TLabel::SetWordWrap)
        .Boolean("Transparent", &TLabel::SetTransparent)
        .Boolean("ShowAccelChar", &TLabel::SetShowAccelChar)
        .Info();
}

TClassInfo ComboBoxClass()
{
    // Items is set from a list of strings, and ItemIndex takes -1 for no selection.
    return TClassBuilder<TComboBox>("TComboBox", "TCustomControl")
        .Enum("Style", &TComboBox::SetStyle, ComboBoxStyleIdents())
        .Integer("ItemHeight", &TComboBox::SetItemHeight, rgLength)
        .Strings("Items", &TComboBox::SetItems)
        .Integer("ItemIndex", &TComboBox::SetItemIndex, rgIndex)
        .Integer("DropDownCount", &TComboBox::SetDropDownCount, rgCount)
        .Event("OnChange", &TComboBox::OnChange)
        .Info();
}

}

void RegisterStandardClasses(TClassRegistry& registry)
{
    // Each class is registered after the base it names.
    registry.Register(ComponentClass());
    registry.Register(ControlClass());
    registry.Register(WinControlClass());
    // TGraphicControl and TCustomControl add no properties of their own. They exist as bases for
    // the label, the panel and the combo box.
    registry.Register(TClassBuilder<TGraphicControl>("TGraphicControl", "TControl").Abstract().Info());
    registry.Register(TClassBuilder<TCustomControl>("TCustomControl", "TWinControl").Abstract().Info());
    registry.Register(CustomPanelClass());
    // TPanel and TForm add nothing to their bases and are the creatable forms of them.
    registry.Register(TClassBuilder<TPanel>("TPanel", "TCustomPanel").Info());
    registry.Register(CustomFormClass());
    registry.Register(TClassBuilder<TForm>("TForm", "TCustomForm").Info());
    registry.Register(TClassBuilder<TMenu>("TMenu", "TComponent").Abstract().Info());
    registry.Register(TClassBuilder<TMainMenu>("TMainMenu", "TMenu").Info());
    registry.Register(MenuItemClass());
    registry.Register(LabelClass());
    registry.Register(ComboBoxClass());
}

}
