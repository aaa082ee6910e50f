#pragma once

namespace vcl {

// A system library loaded at its first use rather than with the program: each
// library the program links is mapped and bound before main, whether the run
// needs it or not. The program compiles against the library's headers only;
// its package names the library among its dependencies. Loaded once and kept
// for the life of the process.
class TSystemLibrary {
public:
    // soname: the versioned name the package installs ("libfontconfig.so.1").
    explicit TSystemLibrary(const char* soname);

    // The function of that name, typed as the header declares it (pass
    // decltype(&Name)); null when the library (not installed, or not loadable)
    // or the function is missing.
    template <typename TFunction>
    TFunction Function(const char* name) const
    {
        return reinterpret_cast<TFunction>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;
    void* FHandle = nullptr;
};

}
