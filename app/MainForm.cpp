#include "app/MainForm.h"

#include "board/BoardImage.h"
#include "resources/Resources.h"

using namespace vcl;

TMainForm* MainForm = nullptr;

namespace {

TMenuItem* AddMenuItem(TComponent* owner, TMenuItem* parent, const std::string& name, const std::string& caption)
{
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

}

TMainForm::TMainForm(TComponent* owner)
    : TForm(owner)
{
    SetName("MainForm");
    SetLeft(311);
    SetTop(90);
    SetCaption("Setup");
    SetColor(clWhite);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    Font().SetColor(clWindowText);
    Font().SetCharset(DEFAULT_CHARSET);
    Font().SetStyle(0);
    SetPosition(poScreenCenter);
    SetWindowState(wsMaximized);
    SetBorderStyle(bsSingle);
    SetPixelsPerInch(96);
    SetTextHeight(13);

    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    File1 = AddMenuItem(this, MainMenu1->Items(), "File1", "&File");
    Exit2 = AddMenuItem(this, File1, "Exit2", "&Exit");
    Help1 = AddMenuItem(this, MainMenu1->Items(), "Help1", "&Help");
    Howtousethisprogram1 = AddMenuItem(this, Help1, "Howtousethisprogram1", "H&ow to use this program");
    TechnicalSupport1 = AddMenuItem(this, Help1, "TechnicalSupport1", "&Technical Support");
    Exit2->OnClick = [this](TObject* s) { Exit2Click(s); };
    Howtousethisprogram1->OnClick = [this](TObject* s) { Howtousethisprogram1Click(s); };
    TechnicalSupport1->OnClick = [this](TObject* s) { TechnicalSupport1Click(s); };
    SetMenu(MainMenu1);
    SetClientSize(804, 671);
    SetAlign(alClient);

    BoardImage1 = new TBoardImage(this);
    BoardImage1->SetName("BoardImage1");
    BoardImage1->SetParent(this);
    BoardImage1->SetBounds(83, 141, 600, 352);
    BoardImage1->SetMenu(MainMenu1);
    BoardImage1->SetScale(false);
    auto photo = resources::BoardPhotoJpeg();
    TPicture picture;
    picture.LoadFromJpegData({photo.begin(), photo.end()});
    BoardImage1->SetPicture(picture);

    OnCreate = [this](TObject* s) { FormCreate(s); };
}

void TMainForm::FormCreate(TObject*) {}

void TMainForm::Exit2Click(TObject*) { Close(); }

// The help and support windows come with the setup supporter.
void TMainForm::Howtousethisprogram1Click(TObject*) {}

void TMainForm::TechnicalSupport1Click(TObject*) {}
