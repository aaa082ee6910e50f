/*
 * Keeps the lines in a vector and routes every change through Change, which runs Changed at once
 * or, inside BeginUpdate/EndUpdate, only notes that one is owed to the outermost EndUpdate.
 */
#include "vcl/core/Strings.h"

namespace vcl {

void TStrings::EndUpdate()
{
    // An unmatched EndUpdate is ignored, an inner one only counts down, and the outermost runs
    // Changed only if something changed meanwhile.
    if (FUpdateCount == 0 || --FUpdateCount > 0 || !FChangedInUpdate)
        return;
    FChangedInUpdate = false;
    Changed();
}

void TStrings::Change()
{
    if (FUpdateCount > 0)
        FChangedInUpdate = true;
    else
        Changed();
}

void TStrings::SetStrings(int index, const std::string& s)
{
    // at() throws std::out_of_range for a bad index before any change is reported.
    FItems.at(static_cast<size_t>(index)) = s;
    Change();
}

int TStrings::Add(const std::string& s)
{
    FItems.push_back(s);
    Change();
    return Count() - 1;
}

void TStrings::Insert(int index, const std::string& s)
{
    FItems.insert(FItems.begin() + index, s);
    Change();
}

void TStrings::Delete(int index)
{
    FItems.erase(FItems.begin() + index);
    Change();
}

void TStrings::Clear()
{
    // Clearing an empty list reports no change.
    if (FItems.empty())
        return;
    FItems.clear();
    Change();
}

int TStrings::IndexOf(const std::string& s) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (SameText(FItems[i], s))
            return static_cast<int>(i);
    }
    return -1;
}

void TStrings::Assign(const TStrings& source)
{
    // Assigning a list to itself returns without reporting a change.
    if (&source == this)
        return;
    FItems = source.FItems;
    Change();
}

std::string TStrings::Text() const
{
    std::string out;
    for (const std::string& line : FItems) {
        out += line;
        // The break follows every line, so {"a","b"} gives "a\r\nb\r\n".
        out += "\r\n";
    }
    return out;
}

void TStrings::SetText(const std::string& text)
{
    FItems.clear();
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            FItems.push_back(line);
            line.clear();
            // CR LF counts as one break: "a\r\nb" gives two lines, while "a\n\nb" gives three, the
            // middle one empty.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // A final break adds no empty line, so SetText(Text()) gives the same lines back.
    if (!line.empty())
        FItems.push_back(line);
    Change();
}

}
