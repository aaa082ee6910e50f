#include "support/SetupSupporter.h"

#include "vcl/app/Application.h"

using namespace vcl;

TSetupSupporter::TSetupSupporter(TComponent* owner)
    : TComponent(owner)
{
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent handler) { FOnBeginCalib = std::move(handler); }

void TSetupSupporter::ApplicationIdle(TObject* sender, bool&)
{
    if (auto* application = dynamic_cast<TApplication*>(sender))
        application->OnIdle = nullptr;
}
