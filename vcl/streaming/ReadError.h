#pragma once

#include "vcl/core/Exceptions.h"

#include <string>

namespace vcl {

// A fault in a form description. The message starts with the line of the
// description it concerns, so that a broken description names its place.
class EReadError : public Exception {
public:
    EReadError(int line, const std::string& detail)
        : Exception("line " + std::to_string(line) + ": " + detail)
        , FLine(line)
        , FDetail(detail)
    {
    }

    int Line() const { return FLine; }
    // The message without the line.
    const std::string& Detail() const { return FDetail; }

private:
    int FLine;
    std::string FDetail;
};

}
