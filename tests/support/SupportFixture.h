#pragma once

#include "common/Headless.h"

#include "support/SetupSupporter.h"
#include "vcl/controls/Menus.h"
#include "vcl/forms/Form.h"

#include <string>
#include <vector>

// A blank main window with a "&File" menu holding "&Exit", and a setup
// supporter on it with the main window's product words, hooked into the
// application's idle event the way the main window hooks it.
class SupportTest : public HeadlessTest {
protected:
    explicit SupportTest(int screenWidth = 1024, int screenHeight = 768)
        : HeadlessTest(screenWidth, screenHeight)
    {
    }

    void SetUp() override
    {
        vcl::Application->CreateForm(main);
        menu = new vcl::TMainMenu(main);
        file = AddTopMenu("&File");
        auto* exit = new vcl::TMenuItem(file);
        exit->SetCaption("&Exit");
        file->Add(exit);
        main->SetMenu(menu);
        sup = new TSetupSupporter(main);
        sup->SetName("SetSup");
        sup->CompanyName = "Dravex";
        sup->CardNameA = "MDQ-20";
        sup->CardNameB = "MDQ-20";
        sup->CallHow = "weekdays between 8 AM and 5 PM Central Time at (555) 014-2720";
        sup->MultiPort = true;
        sup->bSeries = false;
        vcl::Application->OnIdle = [this](vcl::TObject* sender, bool& done) { sup->ApplicationIdle(sender, done); };
        vcl::Application->OnMessageBox = [this](const std::string& text, const std::string& caption, unsigned flags) {
            boxes.push_back({text, caption, flags});
            return boxAnswer;
        };
        main->Show();
        Process();
    }

    vcl::TMenuItem* AddTopMenu(const std::string& caption)
    {
        auto* item = new vcl::TMenuItem(menu);
        item->SetCaption(caption);
        menu->Items()->Add(item);
        return item;
    }

    // What the message loop does at its first idle moment, without the wait that follows.
    void FirstIdle()
    {
        ASSERT_TRUE(vcl::Application->OnIdle) << "the supporter is not hooked";
        vcl::TIdleEvent idle = vcl::Application->OnIdle;
        bool done = true;
        idle(vcl::Application, done);
    }

    std::vector<std::string> FileCaptions() const
    {
        std::vector<std::string> captions;
        for (int i = 0; i < file->Count(); ++i)
            captions.push_back(file->Items(i)->Caption());
        return captions;
    }

    struct TBox {
        std::string Text;
        std::string Caption;
        unsigned Flags;
    };

    vcl::TForm* main = nullptr;
    vcl::TMainMenu* menu = nullptr;
    vcl::TMenuItem* file = nullptr;
    TSetupSupporter* sup = nullptr;
    std::vector<TBox> boxes;
    int boxAnswer = vcl::IDOK;
};
