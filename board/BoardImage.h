#pragma once

#include "vcl/controls/Menus.h"
#include "vcl/controls/Panel.h"
#include "vcl/core/Messages.h"
#include "vcl/graphics/Picture.h"

#include <memory>

class TBoardHighlight;

// The private message that starts the guided tour; the help window's Start
// button sends it to the board image with both parameters 0.
constexpr unsigned WM_BOARDSTART = vcl::WM_USER + 162;

// Shows the card photograph and carries the highlight circles as children.
// It centres itself in its parent at every paint, records at its first paint
// the position its description gave it, and names the menu the circles fill
// and the circle where the guided tour starts.
class TBoardImage : public vcl::TCustomPanel {
public:
    explicit TBoardImage(vcl::TComponent* owner);
    ~TBoardImage() override;
    VCL_CLASS_NAME(TBoardImage)

    TBoardHighlight* First() const { return FFirst; }
    void SetFirst(TBoardHighlight* value) { FFirst = value; }
    vcl::TMainMenu* Menu() const { return FMenu; }
    void SetMenu(vcl::TMainMenu* value) { FMenu = value; }
    bool CenterOnForm() const { return FCenterOnForm; }
    void SetCenterOnForm(bool value) { FCenterOnForm = value; }
    bool Scale() const { return FScale; }
    void SetScale(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    vcl::TPicture& Picture() { return *FPicture; }
    // Copies the given picture; the copy's change notification re-fits the control.
    void SetPicture(const vcl::TPicture& picture);

    int DesignLeft() const { return FDesignLeft; }
    int DesignTop() const { return FDesignTop; }
    double PictureRatio() const { return FPictureRatio; }
    // The rectangle the picture is drawn into, in the control's coordinates.
    vcl::TRect DestRect() const;
    // The palette handle of the picture's graphic, or 0 without a graphic.
    std::intptr_t GetPalette() const;

    bool CanAutoSize(int& newWidth, int& newHeight) override;
    // Called through Perform for every message. Handles WM_BOARDSTART: runs
    // the mouse-enter handler, Click and the mouse-leave handler of First,
    // which opens and pins its popup; the rest goes to the panel.
    void WndProc(vcl::TMessage& message) override;

    // The photograph, named by its caption (the card it shows).
    vcl::TAccessRole AccessRole() const override { return vcl::arImage; }

protected:
    void Paint() override;

private:
    void PictureChanged();
    bool DoPaletteChange();

    std::unique_ptr<vcl::TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FDrawing = false;
    double FPictureRatio = 1.0;
    bool FScale = true;
    vcl::TMainMenu* FMenu = nullptr;
    bool FCenterOnForm = true;
    bool FDesignPosSaved = false;
    TBoardHighlight* FFirst = nullptr;
    int FDesignLeft = 0;
    int FDesignTop = 0;
};
