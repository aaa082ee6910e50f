/*
 * Supplies the name-to-value tables that descriptions use for the library's enumerations, sets and
 * named colours, in the form the converters in ValueConversion take. Each function builds its
 * table as a function-local static on the first call and returns a reference to it. Every later
 * call therefore yields the same object without rebuilding it, and C++ runs that initialisation
 * once even when first calls race.
 */
#include "vcl/streaming/StandardIdents.h"

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Label.h"
#include "vcl/forms/Form.h"

namespace vcl {

// One entry per alignment value; a description naming anything not listed here fails in the
// converter with an unknown-value error.
const TIdentMap& AlignIdents()
{
    static const TIdentMap map = {{"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom}, {"alLeft", alLeft},
        {"alRight", alRight}, {"alClient", alClient}, {"alCustom", alCustom}};
    return map;
}

// A set table: ToSet ORs together the values of the named elements, so a set written with akLeft
// and akTop yields the two values combined.
const TIdentMap& AnchorIdents()
{
    static const TIdentMap map = {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};
    return map;
}

const TIdentMap& BevelCutIdents()
{
    static const TIdentMap map = {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised},
        {"bvSpace", bvSpace}};
    return map;
}

const TIdentMap& BorderStyleIdents()
{
    static const TIdentMap map = {{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable},
        {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};
    return map;
}

const TIdentMap& PositionIdents()
{
    static const TIdentMap map = {{"poDesigned", poDesigned}, {"poDefault", poDefault},
        {"poDefaultPosOnly", poDefaultPosOnly}, {"poDefaultSizeOnly", poDefaultSizeOnly},
        {"poScreenCenter", poScreenCenter}, {"poDesktopCenter", poDesktopCenter},
        {"poMainFormCenter", poMainFormCenter}, {"poOwnerFormCenter", poOwnerFormCenter}};
    return map;
}

const TIdentMap& WindowStateIdents()
{
    static const TIdentMap map = {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};
    return map;
}

// fsNormal and fsStayOnTop share their prefix with the names in FontStyleIdents, but each
// conversion looks names up only in the table it is handed, so the two never clash.
const TIdentMap& FormStyleIdents()
{
    static const TIdentMap map = {{"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}};
    return map;
}

// A colour property can read either a name from this table or a plain integer, since ToInteger
// takes an identifier from its names and otherwise an integer in range.
const TIdentMap& ColorIdents()
{
    static const TIdentMap map = {
        {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
        {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
        {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
        {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
        {"clNone", clNone}, {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
        {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption}, {"clMenu", clMenu},
        {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame}, {"clMenuText", clMenuText},
        {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText}, {"clActiveBorder", clActiveBorder},
        {"clInactiveBorder", clInactiveBorder}, {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
        {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
        {"clGrayText", clGrayText}, {"clBtnText", clBtnText}, {"clInactiveCaptionText", clInactiveCaptionText},
        {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight},
        {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk},
    };
    return map;
}

const TIdentMap& CharsetIdents()
{
    // DEFAULT_CHARSET comes from its named constant, while the other two entries give their values
    // as literal numbers.
    static const TIdentMap map = {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"SYMBOL_CHARSET", 2}};
    return map;
}

// Another set table, ORed together by ToSet like the anchors.
const TIdentMap& FontStyleIdents()
{
    static const TIdentMap map = {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline},
        {"fsStrikeOut", fsStrikeOut}};
    return map;
}

const TIdentMap& AlignmentIdents()
{
    static const TIdentMap map = {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify},
        {"taCenter", taCenter}};
    return map;
}

const TIdentMap& TextLayoutIdents()
{
    static const TIdentMap map = {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}};
    return map;
}

const TIdentMap& ComboBoxStyleIdents()
{
    static const TIdentMap map = {{"csDropDown", csDropDown}, {"csDropDownList", csDropDownList}};
    return map;
}

}
