// Any text as the help window's RTF, the window shown and painted on the
// headless screen: sizes, fonts and characters of any document must lay out
// and draw within bounded time and memory.

#include "FuzzApplication.h"

#include "support/HelpForm.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureFuzzApplication();
    auto* help = new THelpForm(vcl::Application, std::string(reinterpret_cast<const char*>(data), size));
    help->Show();
    vcl::Application->ProcessMessages();
    delete help;
    return 0;
}
