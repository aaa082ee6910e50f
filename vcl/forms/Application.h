#pragma once

#include "vcl/core/Accessible.h"
#include "vcl/core/Component.h"
#include "vcl/core/Events.h"
#include "vcl/graphics/Icon.h"
#include "vcl/loop/MessageLoop.h"

#include <exception>
#include <functional>
#include <string>

namespace vcl {

class TCustomForm;

// Flags of MessageBox, in the classic numbering.
// The low four bits choose the buttons, the next four the icon, the next
// four the default button.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
    MB_SETFOREGROUND = 0x10000,
    MB_TOPMOST = 0x40000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The program's one application object: the main form, the title and icon,
// message boxes and the standard handling of exceptions. It owns the message
// loop and adds what a turn of it means for a program: idle processing, and
// an exception shown instead of ending the program.
class TApplication : public TComponent, public TAccessible {
public:
    TApplication();
    ~TApplication() override;
    VCL_CLASS_NAME(TApplication)

    // Takes the desktop's look (contrast, caret blink) as the backend read it at start.
    void Initialize();
    // Creates a form owned by the application; the first one becomes the main form.
    template <typename T>
    void CreateForm(T*& reference)
    {
        reference = new T(this);
        if (!FMainForm)
            FMainForm = reference;
        reference->AfterConstruction();
    }
    TCustomForm* MainForm() const { return FMainForm; }
    // Shows the main form and runs the loop until Terminate.
    void Run();
    void Terminate() { FLoop.Terminate(); }
    bool Terminated() const { return FLoop.Terminated(); }
    // Handles everything waiting, paints, and returns without idling or waiting.
    void ProcessMessages();
    // One turn of the loop: handle one message, or paint, idle and wait when there is none.
    void HandleMessage();
    // The program's name for the user; the standard error box's caption ("Error" while it is empty).
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title) { FTitle = title; }
    // The program's icon, shown by the desktop for every form's window.
    const TIcon& Icon() const { return FIcon; }
    void SetIcon(const TIcon& icon);
    // Raises OnException when assigned; otherwise shows the standard error
    // box (the exception's text, an error icon and OK) and returns once it is answered.
    void HandleException(const std::exception& e);
    // Shows a modal message box (TMessageDialog) and runs the loop until it
    // is answered; returns the ID of the button pressed (IDOK, IDCANCEL…).
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
    // Replaces the message box, e.g. so that a test can answer it.
    std::function<int(const std::string& text, const std::string& caption, unsigned flags)> OnMessageBox;

    TIdleEvent OnIdle;
    TNotifyEvent OnException;

    // The root of the tree assistive technology reads: named by the title (the
    // program's name while it is empty), its children the forms on the screen.
    TAccessRole AccessRole() const override { return arApplication; }
    std::string AccessName() const override;
    TAccessStates AccessStates() const override { return 0; }
    TRect AccessScreenRect() const override { return {}; }
    TAccessible* AccessParent() const override { return nullptr; }
    std::vector<TAccessible*> AccessChildren() const override;

    // Called by a form's destructor: the main form may be gone.
    void FormDestroying(TCustomForm* form);

private:
    void Idle();

    TMessageLoop FLoop;
    TCustomForm* FMainForm = nullptr;
    std::string FTitle;
    TIcon FIcon;
};

extern TApplication* Application;
bool HasApplication();

}
