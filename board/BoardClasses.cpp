/*
 * Registers four board control classes with the class registry, one builder chain per class. Each
 * chain gives the class's name and the parent class whose properties it extends, then the
 * properties a form description may set. Each property is bound to the setter or event field that
 * receives it, and a name table or range is attached where the value is a name or a bounded
 * number. The once flag makes any later call do nothing.
 */
#include "board/BoardClasses.h"

#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/RadioPanel.h"
#include "board/TwoJumper.h"
#include "vcl/streaming/ClassBuilder.h"
#include "vcl/streaming/ClassRegistry.h"
#include "vcl/streaming/StandardIdents.h"

#include <mutex>

using namespace vcl;

namespace {

// Names a form description may use for TTwoJumper's Orientation, each mapped to its enum value.
const TIdentMap kOrientations = {{"otUp", otUp}, {"otDown", otDown}, {"otLeft", otLeft}, {"otRight", otRight}};

}

void RegisterBoardClasses()
{
    static std::once_flag once;
    // std::call_once runs the lambda once even when calls overlap. If a registration throws, the
    // flag stays unset and the next call tries all four again.
    std::call_once(once, [] {
        RegisterClass(TClassBuilder<TBoardImage>("TBoardImage", "TCustomPanel")
                          .Reference("First", &TBoardImage::SetFirst)
                          .Reference("Menu", &TBoardImage::SetMenu)
                          .Boolean("CenterOnForm", &TBoardImage::SetCenterOnForm)
                          .Boolean("Scale", &TBoardImage::SetScale)
                          .Boolean("Center", &TBoardImage::SetCenter)
                          .Boolean("Stretch", &TBoardImage::SetStretch)
                          .Boolean("Transparent", &TBoardImage::SetTransparent)
                          .Picture("Picture", &TBoardImage::SetPicture)
                          .Info());
        RegisterClass(TClassBuilder<TBoardHighlight>("TBoardHighlight", "TGraphicControl")
                          .Boolean("CreatePopup", &TBoardHighlight::SetCreatePopup)
                          .Enum("HighlightType", &TBoardHighlight::SetHighlightType, HighlightTypeIdents())
                          .Reference("RadioPanel", &TBoardHighlight::SetRadioPanel)
                          .String("Title", &TBoardHighlight::SetTitle)
                          .Info());
        RegisterClass(TClassBuilder<TRadioPanel>("TRadioPanel", "TCustomPanel")
                          .Boolean("RadioEnabled", &TRadioPanel::SetRadioEnabled)
                          .Strings("Lines", &TRadioPanel::SetLines)
                          .Integer("MemoHeight", &TRadioPanel::SetMemoHeight, rgLength)
                          .Set("FinalAnchors", &TRadioPanel::SetFinalAnchors, AnchorIdents())
                          .Event("OnRadioChange", &TRadioPanel::OnRadioChange)
                          .Event("OnActivate", &TRadioPanel::OnActivate)
                          .Event("OnDeactivate", &TRadioPanel::OnDeactivate)
                          .Info());
        // The colour properties take any integer, or a name looked up in ColorIdents.
        RegisterClass(TClassBuilder<TTwoJumper>("TTwoJumper", "TGraphicControl")
                          .Boolean("Closed", &TTwoJumper::SetClosed)
                          .Integer("BaseColor", &TTwoJumper::SetBaseColor, rgAnyInt, ColorIdents())
                          .Integer("PinColor", &TTwoJumper::SetPinColor, rgAnyInt, ColorIdents())
                          .Integer("JumperColor", &TTwoJumper::SetJumperColor, rgAnyInt, ColorIdents())
                          .Enum("Orientation", &TTwoJumper::SetOrientation, kOrientations)
                          .Enum("BorderStyle", &TTwoJumper::SetBorderStyle, BorderStyleIdents())
                          .Info());
    });
}
