#pragma once

#include <string>

namespace vcl {

// Root of every class of the library. Code that recognises a control by class
// compares ClassName() case-insensitively, then converts with dynamic_cast.
class TObject {
public:
    virtual ~TObject() = default;
    virtual const char* ClassName() const { return "TObject"; }
    bool ClassNameIs(const std::string& name) const;
};

bool SameText(const std::string& a, const std::string& b);

}

// Declares the class name that ClassName() reports.
#define VCL_CLASS_NAME(Name) \
    const char* ClassName() const override { return #Name; }
