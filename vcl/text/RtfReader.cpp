/*
 * Reads RTF in a single pass, branching on braces, backslashes and literal bytes. A stack of
 * TGroupState copies holds each group's destination and format, so a closing brace restores them.
 * Every character, however it was written, goes through Put, which sends it by destination: into
 * pending text, into a font name, or to a colour-table separator. Text collects in FPending while
 * its format stays the same and is flushed as a run into FParagraph. EndParagraph moves the
 * paragraph into FDocument. The font and colour tables fill FFonts and FColors, and FormatOf looks
 * up the group's indices in them when a run is flushed.
 */
#include "vcl/text/RtfReader.h"

#include "vcl/core/TextEncoding.h"

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

namespace vcl {

namespace {

enum TDestination { dsText, dsFontTable, dsColorTable, dsSkip };

// What a group keeps and restores when it closes.
struct TGroupState {
    TDestination Destination = dsText;
    // -1 matches no entry of FFonts, so FormatOf leaves the font name unset.
    int Font = -1;
    // 0 until \fs sets a size; \plain puts it back to 0.
    int HalfPoints = 0;
    // An index into FColors; -1 or an index past the table leaves the colour unset.
    int Color = -1;
    TFontStyles Style = 0;
    TAlignment Alignment = taLeftJustify;
    int UnicodeSkip = 1;
};

// Deeper groups share the state of the deepest kept one, so malformed input
// cannot make the reader's memory grow with its nesting.
constexpr size_t kMaxDepth = 4096;
// Longer names and font-table entries are cut; no real ones come near.
constexpr size_t kMaxWordLength = 32;
constexpr size_t kMaxFontName = 256;
// The upper end of the clamp applied to \fs.
constexpr int kMaxHalfPoints = 3276;

struct TNamedCharacter {
    std::string_view Word;
    char32_t Character;
};

constexpr TNamedCharacter kNamedCharacters[] = {
    {"tab", U'\t'},
    {"emdash", U'\u2014'},
    {"endash", U'\u2013'},
    {"bullet", U'\u2022'},
    {"lquote", U'\u2018'},
    {"rquote", U'\u2019'},
    {"ldblquote", U'\u201C'},
    {"rdblquote", U'\u201D'},
    {"emspace", U'\u2003'},
    {"enspace", U'\u2002'},
    {"qmspace", U'\u2005'},
    {"zwj", U'\u200D'},
};

// Destinations that hold no text of the document.
constexpr std::string_view kSkippedDestinations[] = {
    "author", "buptim", "colorschememapping", "comment", "creatim", "datastore", "doccomm", "fldinst",
    "filetbl", "footer", "footerf", "footerl", "footerr", "footnote", "generator", "header", "headerf",
    "headerl", "headerr", "info", "latentstyles", "listoverridetable", "listtable", "object", "operator",
    "pgdsctbl", "pict", "printim", "revtim", "rsidtbl", "stylesheet", "themedata", "xmlnstbl",
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for a byte that is not a hex digit; ControlSymbol takes that as a malformed \'
// escape.
int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Strips spaces only, not tabs. Both an empty name and one of spaces alone give "", which
// CommitFont treats as no name; " Arial " gives "Arial".
std::string Trimmed(const std::string& s)
{
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

class TRtfReader {
public:
    // Pushes the base state at once so that State() always has an element. CloseGroup never pops
    // below two entries.
    explicit TRtfReader(std::string_view rtf) : FRtf(rtf) { FStack.emplace_back(); }

    TRichDocument Read();

private:
    TGroupState& State() { return FStack.back(); }
    bool AtEnd() const { return FPos >= FRtf.size(); }

    void OpenGroup();
    void CloseGroup();
    void ReadControl();
    void ReadControlWord();
    void ControlWord(std::string_view word, std::optional<int> param);
    void FormattingWord(std::string_view word, std::optional<int> param);
    void ControlSymbol(char c);
    void ReadLiteral();
    void UnicodeCharacter(int param);
    // One character of the current destination; it counts against a \uc fallback being skipped.
    void Put(char32_t ch);
    void PutText(char32_t ch);
    void FlushText();
    void EndParagraph();
    void CommitFont();
    void CommitColor();
    TRichCharFormat FormatOf(const TGroupState& state) const;
    TRichCharFormat CurrentFormat() const { return FormatOf(FStack.back()); }

    std::string_view FRtf;
    size_t FPos = 0;
    std::vector<TGroupState> FStack;
    // Counts groups opened past kMaxDepth that got no stack entry; each one is undone by a closing
    // brace before any real pop happens.
    size_t FOverflow = 0;
    // Set once the document's own group closes; Read stops there.
    bool FEnded = false;
    // Characters of a \u fallback still to be skipped.
    int FSkipCount = 0;
    // A high surrogate waiting for its low half; 0 means none is waiting.
    char32_t FHighSurrogate = 0;

    // Set by \deff and used again by \plain.
    int FDefaultFont = -1;
    std::map<int, std::string> FFonts;
    // -1 until the first \f inside the font table; CommitFont drops names read while it is -1.
    int FFontEntry = -1;
    std::string FFontName;
    // An empty entry is the automatic colour.
    std::vector<std::optional<TColor>> FColors;
    std::array<int, 3> FColorParts{};
    bool FColorGiven = false;

    TRichDocument FDocument;
    TRichParagraph FParagraph;
    // Text read in the format of FPendingState, added to the paragraph when the format changes.
    std::string FPending;
    // Starts as a default state, so text at the start in the default format does not cause an
    // empty flush.
    TGroupState FPendingState;
};

TRichDocument TRtfReader::Read()
{
    // Each branch moves FPos forward by at least one byte, so the loop always ends.
    while (!AtEnd() && !FEnded) {
        char c = FRtf[FPos];
        switch (c) {
        case '{':
            ++FPos;
            OpenGroup();
            break;
        case '}':
            ++FPos;
            CloseGroup();
            break;
        case '\\':
            ++FPos;
            ReadControl();
            break;
        default:
            ReadLiteral();
            break;
        }
    }
    // Text after the last break still has to reach FParagraph before it is checked.
    FlushText();
    // A break at the very end leaves an empty paragraph behind that does not count.
    if (!FParagraph.Runs.empty()) {
        FParagraph.MarkFormat = CurrentFormat();
        FParagraph.Alignment = State().Alignment;
        FDocument.Paragraphs.push_back(std::move(FParagraph));
    }
    return std::move(FDocument);
}

void TRtfReader::OpenGroup()
{
    FSkipCount = 0;
    if (FStack.size() > kMaxDepth)
        ++FOverflow;
    else
        FStack.push_back(State());
}

void TRtfReader::CloseGroup()
{
    FSkipCount = 0;
    // Overflowed groups are closed first, so every brace closes the group its matching brace
    // opened, even past the depth limit.
    if (FOverflow > 0) {
        --FOverflow;
        return;
    }
    if (FStack.size() <= 1)
        return; // a close without an open
    if (FStack.size() == 2) {
        // The document's own group: what follows it is not part of it. Its
        // state stays, as the last paragraph takes its settings from it.
        FEnded = true;
        return;
    }
    // Commits a font entry whose name had no ';' before the brace. Entries in their own groups,
    // such as {\f0 Arial;}, inherit dsFontTable and commit here as well; after a ';' the name is
    // empty and nothing changes.
    if (State().Destination == dsFontTable)
        CommitFont();
    FStack.pop_back();
}

void TRtfReader::ReadControl()
{
    // A backslash as the last byte is dropped.
    if (AtEnd())
        return;
    char c = FRtf[FPos];
    if (IsLetter(c))
        ReadControlWord();
    else {
        ++FPos;
        ControlSymbol(c);
    }
}

void TRtfReader::ReadControlWord()
{
    size_t start = FPos;
    while (!AtEnd() && IsLetter(FRtf[FPos]))
        ++FPos;
    // The whole run of letters is consumed, but only the first 32 are compared, so an overlong
    // word matches nothing.
    std::string_view word = FRtf.substr(start, std::min(FPos - start, kMaxWordLength));
    std::optional<int> param;
    // A '-' counts as a sign only when a digit follows it; otherwise it stays and is read as text.
    bool negative = FPos + 1 < FRtf.size() && FRtf[FPos] == '-' && IsDigit(FRtf[FPos + 1]);
    if (negative)
        ++FPos;
    if (!AtEnd() && IsDigit(FRtf[FPos])) {
        long long value = 0;
        for (; !AtEnd() && IsDigit(FRtf[FPos]); ++FPos)
            value = std::min(value * 10 + (FRtf[FPos] - '0'), static_cast<long long>(INT_MAX));
        param = static_cast<int>(negative ? -value : value);
    }
    // One space ends a control word and belongs to it.
    if (!AtEnd() && FRtf[FPos] == ' ')
        ++FPos;
    // A whole control word, with its parameter and trailing space, counts as one fallback
    // character. It is counted only after it has been read, so its digits never come out as text.
    if (FSkipCount > 0) {
        --FSkipCount;
        return;
    }
    ControlWord(word, param);
}

void TRtfReader::ControlWord(std::string_view word, std::optional<int> param)
{
    TGroupState& state = State();
    // Checked before the skip test, so binary data is stepped over even inside skipped
    // destinations. A negative or missing length skips nothing, and a length past the end stops at
    // the end.
    if (word == "bin") {
        // Binary data of the given length follows; it is never text.
        FPos += std::min(static_cast<size_t>(std::max(param.value_or(0), 0)), FRtf.size() - FPos);
        return;
    }
    if (state.Destination == dsSkip)
        return;
    if (word == "u") {
        UnicodeCharacter(param.value_or(0));
        return;
    }
    for (const TNamedCharacter& named : kNamedCharacters) {
        if (word == named.Word) {
            Put(named.Character);
            return;
        }
    }
    // Destination words set the current group's state, so they lapse when that group closes.
    if (word == "fonttbl") {
        state.Destination = dsFontTable;
    } else if (word == "colortbl") {
        state.Destination = dsColorTable;
        FColorParts = {};
        FColorGiven = false;
    } else if (std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) != std::end(kSkippedDestinations)) {
        state.Destination = dsSkip;
    } else if (state.Destination == dsFontTable) {
        // Each \f starts a new entry and first commits the previous one. Other words in the font
        // table are ignored and never reach FormattingWord.
        if (word == "f") {
            CommitFont();
            FFontEntry = param.value_or(0);
        }
    } else if (state.Destination == dsColorTable) {
        static constexpr std::array<std::string_view, 3> kParts = {"red", "green", "blue"};
        auto part = std::find(kParts.begin(), kParts.end(), word);
        if (part != kParts.end()) {
            // Only red, green and blue count, each clamped to 0..255. A part that is missing stays
            // 0 if any other part was given.
            FColorParts[static_cast<size_t>(part - kParts.begin())] = std::clamp(param.value_or(0), 0, 255);
            FColorGiven = true;
        }
    } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
        EndParagraph();
    } else {
        FormattingWord(word, param);
    }
}

void TRtfReader::FormattingWord(std::string_view word, std::optional<int> param)
{
    TGroupState& state = State();
    // A toggle is on without a parameter and off with 0.
    auto toggle = [&state, on = param.value_or(1) != 0](TFontStyle style) {
        state.Style = on ? state.Style | style : state.Style & ~static_cast<TFontStyles>(style);
    };
    if (word == "b")
        toggle(fsBold);
    else if (word == "i")
        toggle(fsItalic);
    else if (word == "ul")
        toggle(fsUnderline);
    else if (word == "ulnone")
        state.Style &= ~static_cast<TFontStyles>(fsUnderline);
    else if (word == "strike")
        toggle(fsStrikeOut);
    else if (word == "f")
        state.Font = param.value_or(0);
    else if (word == "fs")
        state.HalfPoints = std::clamp(param.value_or(24), 1, kMaxHalfPoints);
    else if (word == "cf")
        state.Color = param.value_or(0);
    else if (word == "plain") {
        state.Font = FDefaultFont;
        state.HalfPoints = 0;
        state.Color = -1;
        state.Style = 0;
    } else if (word == "deff") {
        FDefaultFont = param.value_or(0);
        // The current group's font changes too, so text after \deff uses it without a \f.
        state.Font = FDefaultFont;
    } else if (word == "pard" || word == "ql" || word == "qj")
        state.Alignment = taLeftJustify; // justified text shows flush left
    else if (word == "qc")
        state.Alignment = taCenter;
    else if (word == "qr")
        state.Alignment = taRightJustify;
    else if (word == "uc")
        state.UnicodeSkip = std::clamp(param.value_or(1), 0, 8);
}

void TRtfReader::ControlSymbol(char c)
{
    // \' is read before the skip test because its Put counts it as one fallback character. If the
    // first digit is bad, only the backslash and quote are dropped, and the following byte is read
    // as usual.
    if (c == '\'') {
        int high = AtEnd() ? -1 : HexValue(FRtf[FPos]);
        if (high < 0)
            return;
        ++FPos;
        int low = AtEnd() ? -1 : HexValue(FRtf[FPos]);
        // An escape with one hex digit is dropped with its digit.
        if (low < 0)
            return;
        ++FPos;
        // For example, \'e9 gives byte 0xE9, mapped through Windows-1252.
        Put(Windows1252ToUnicode(static_cast<unsigned char>(high * 16 + low)));
        return;
    }
    // Every other control symbol counts as one fallback character.
    if (FSkipCount > 0) {
        --FSkipCount;
        return;
    }
    switch (c) {
    case '{':
    case '}':
    case '\\':
        Put(static_cast<unsigned char>(c));
        break;
    case '~':
        Put(U'\u00A0');
        break;
    case '_':
        Put(U'-');
        break;
    case '*':
        // Marks the current group as skipped, so any destination opened with \* is dropped whole,
        // even one this reader knows.
        State().Destination = dsSkip;
        break;
    case '\r':
    case '\n':
        // An escaped line break acts as \par, but only in text.
        if (State().Destination == dsText)
            EndParagraph();
        break;
    default:
        // The optional hyphen and the index and formula symbols show nothing.
        break;
    }
}

void TRtfReader::ReadLiteral()
{
    // Read as unsigned, so bytes from 0x80 up reach the UTF-8 test below.
    auto lead = static_cast<unsigned char>(FRtf[FPos]);
    if (lead < 0x80) {
        ++FPos;
        // Line breaks in the source are only there for its readers.
        if (lead == '\t')
            Put(U'\t');
        else if (lead >= 0x20)
            Put(lead);
        return;
    }
    // Bytes that form UTF-8 are taken as such, so that names the program
    // puts into a document unescaped keep their letters; others are Windows-1252.
    size_t extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    // The bounds test makes sure every byte of the sequence is inside the input before it is
    // checked.
    if (extra > 0 && FPos + extra < FRtf.size() && IsValidUtf8(FRtf.substr(FPos, extra + 1))) {
        // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F = 3, then (3 << 6) |
        // 0x29 = U+00E9.
        char32_t cp = lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(FRtf[FPos + k]) & 0x3F);
        FPos += extra + 1;
        Put(cp);
        return;
    }
    ++FPos;
    // A byte that starts no valid sequence, such as a lone 0xE9, is read on its own as
    // Windows-1252.
    Put(Windows1252ToUnicode(lead));
}

void TRtfReader::UnicodeCharacter(int param)
{
    // The parameter is a signed 16-bit number; UTF-16 surrogate pairs come as two \u.
    char32_t unit = param < -32768 || param > 65535 ? U'\uFFFD' : static_cast<char32_t>(param < 0 ? param + 65536 : param);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // The high half is only stored; nothing is put until its low half arrives.
        FHighSurrogate = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        Put(FHighSurrogate != 0 ? 0x10000 + ((FHighSurrogate - 0xD800) << 10) + (unit - 0xDC00) : U'\uFFFD');
        FHighSurrogate = 0;
    } else {
        Put(unit);
    }
    FSkipCount = State().UnicodeSkip;
}

void TRtfReader::Put(char32_t ch)
{
    if (FSkipCount > 0) {
        --FSkipCount;
        return;
    }
    switch (State().Destination) {
    case dsText:
        PutText(ch);
        break;
    case dsFontTable:
        // ';' ends a font entry. Other characters build the name while it is under kMaxFontName
        // bytes.
        if (ch == ';')
            CommitFont();
        else if (FFontName.size() < kMaxFontName)
            AppendUtf8(FFontName, ch);
        break;
    case dsColorTable:
        // In the colour table only ';' matters; it closes one entry.
        if (ch == ';')
            CommitColor();
        break;
    case dsSkip:
        break;
    }
}

void TRtfReader::PutText(char32_t ch)
{
    const TGroupState& state = State();
    // Only the four character-format fields are compared. Alignment and destination do not split
    // runs.
    bool sameFormat = state.Font == FPendingState.Font && state.HalfPoints == FPendingState.HalfPoints
        && state.Color == FPendingState.Color && state.Style == FPendingState.Style;
    if (!sameFormat) {
        // Text read so far is flushed in its old format before the new format is adopted.
        FlushText();
        FPendingState = state;
    }
    AppendUtf8(FPending, ch);
}

void TRtfReader::FlushText()
{
    if (FPending.empty())
        return;
    // Passes the pending text, with the format of FPendingState, to the paragraph's Append.
    FParagraph.Append(FPending, FormatOf(FPendingState));
    FPending.clear();
}

void TRtfReader::EndParagraph()
{
    FlushText();
    // The paragraph mark takes the format and alignment in force at the break.
    FParagraph.MarkFormat = CurrentFormat();
    FParagraph.Alignment = State().Alignment;
    // Even an empty paragraph is kept here, so "\par\par" leaves an empty paragraph between the
    // two breaks.
    FDocument.Paragraphs.push_back(std::move(FParagraph));
    FParagraph = {};
}

void TRtfReader::CommitFont()
{
    std::string name = Trimmed(FFontName);
    if (!name.empty() && FFontEntry >= 0)
        FFonts[FFontEntry] = name;
    FFontName.clear();
}

void TRtfReader::CommitColor()
{
    // An entry without parts is the automatic colour: the control's own.
    if (FColorGiven)
        FColors.emplace_back(RGB(FColorParts[0], FColorParts[1], FColorParts[2]));
    else
        FColors.emplace_back();
    FColorParts = {};
    FColorGiven = false;
}

TRichCharFormat TRtfReader::FormatOf(const TGroupState& state) const
{
    TRichCharFormat format;
    // An unknown font index leaves FontName in its default state.
    auto font = FFonts.find(state.Font);
    if (font != FFonts.end())
        format.FontName = font->second;
    format.HalfPoints = state.HalfPoints;
    // Color -1, an index past the table, or an automatic entry leaves the format's colour unset or
    // empty.
    if (state.Color >= 0 && static_cast<size_t>(state.Color) < FColors.size())
        format.Color = FColors[static_cast<size_t>(state.Color)];
    format.Style = state.Style;
    return format;
}

}

// Text shorter than five bytes compares as a shorter string and never matches.
bool IsRtf(std::string_view text) { return text.substr(0, 5) == "{\\rtf"; }

// Each call uses a fresh reader, so no table or state is carried over from an earlier document.
TRichDocument ReadRtf(std::string_view rtf) { return TRtfReader(rtf).Read(); }

}
