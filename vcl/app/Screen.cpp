/*
 * A single screen object reached through the global Screen pointer. Its sizes are read from the
 * backend on every call, and its form list changes only through AddForm and RemoveForm.
 */
#include "vcl/app/Screen.h"

#include "vcl/app/Application.h"
#include "vcl/backend/Backend.h"

#include <algorithm>

namespace vcl {

namespace {
TScreen gScreen;
}

TScreen* Screen = &gScreen;

TRect TScreen::DesktopRect() const { return backend::Backend().ScreenRect(); }

TRect TScreen::WorkAreaRect() const { return backend::Backend().WorkArea(); }

TCustomForm* TScreen::ActiveForm() const { return HasApplication() ? Application->ActiveForm() : nullptr; }

void TScreen::AddForm(TCustomForm* form) { FForms.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) { FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end()); }

}
