#pragma once

#include "FuzzApplication.h"

#include "support/SupportClasses.h"
#include "vcl/forms/Form.h"
#include "vcl/streaming/ReadError.h"
#include "vcl/streaming/Reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Loads the input as the description of a TForm (with the library's classes
// and the setup supporter's registered). Returns the form, or nullptr when
// the reader refused the text with an EReadError naming one of its lines;
// an EReadError naming no line of the text aborts, and any other exception
// escapes: both are findings.
inline vcl::TForm* LoadFuzzForm(const std::uint8_t* data, std::size_t size)
{
    EnsureFuzzApplication();
    RegisterSupportClasses();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto* form = new vcl::TForm(vcl::Application);
    try {
        vcl::LoadComponentFromText(form, text);
        return form;
    } catch (const vcl::EReadError& e) {
        delete form;
        const long lines = std::count(text.begin(), text.end(), '\n') + 1;
        if (e.Line() < 1 || e.Line() > lines)
            std::abort();
        return nullptr;
    }
}
