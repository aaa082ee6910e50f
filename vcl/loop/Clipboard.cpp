/*
 * Keeps the last copied text and hands a copy with CR LF turned into LF to the backend as the
 * clipboard or primary selection; without a backend only the stored text changes.
 */
#include "vcl/loop/Clipboard.h"

#include "vcl/backend/Backend.h"

namespace vcl {

namespace {

// Text boxes join their lines with CR LF; desktop programs on X take LF.
std::string WithLineFeeds(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR followed by LF is dropped, so "a\r\nb" becomes "a\nb"; a lone CR is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        result += text[i];
    }
    return result;
}

void Offer(backend::TSelection selection, const std::string& text)
{
    if (backend::HasBackend())
        backend::Backend().OwnSelection(selection, WithLineFeeds(text));
}

}

void TClipboard::SetAsText(const std::string& text)
{
    FText = text;
    Offer(backend::TSelection::Clipboard, text);
}

void TClipboard::SetSelectedText(const std::string& text) { Offer(backend::TSelection::Primary, text); }

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}

}
