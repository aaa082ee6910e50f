#pragma once

#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/forms/Application.h"

#include <memory>

// The headless screen and application that the targets that show and paint
// share for the whole run: an 800 × 600 screen, as a small desktop's.
inline void EnsureFuzzApplication()
{
    static std::unique_ptr<vcl::TApplication> application;
    if (application)
        return;
    vcl::backend::SetBackend(std::make_unique<vcl::backend::THeadlessBackend>(800, 600));
    application = std::make_unique<vcl::TApplication>();
}
