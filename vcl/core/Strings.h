#pragma once

#include "vcl/core/Object.h"

#include <string>
#include <vector>

namespace vcl {

// An ordered list of text lines.
class TStrings : public TObject {
public:
    VCL_CLASS_NAME(TStrings)

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& operator[](int index) const { return FItems.at(static_cast<size_t>(index)); }
    const std::string& Strings(int index) const { return (*this)[index]; }
    void SetStrings(int index, const std::string& s);
    int Add(const std::string& s);
    void Insert(int index, const std::string& s);
    void Delete(int index);
    void Clear();
    int IndexOf(const std::string& s) const;
    void Assign(const TStrings& source);
    // Lines joined with CR LF after every line, as the platform's Text does.
    std::string Text() const;
    // Splits at CR LF, LF or CR.
    void SetText(const std::string& text);
    const std::vector<std::string>& Items() const { return FItems; }

    // Between BeginUpdate and the matching EndUpdate changes only gather:
    // Changed runs once, at the last EndUpdate, if anything changed. Filling
    // a list of n lines then costs one layout of its control, not n.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

protected:
    // Called after the lines changed, outside any BeginUpdate/EndUpdate.
    virtual void Changed() {}

private:
    void Change();

    std::vector<std::string> FItems;
    int FUpdateCount = 0;
    bool FChangedInUpdate = false;
};

class TStringList : public TStrings {
public:
    VCL_CLASS_NAME(TStringList)
};

}
