#pragma once

#include <string>

namespace vcl {

// A shared library loaded while the program runs rather than with it: each
// library the program links is mapped and bound before main, whether the run
// needs it or not. A system library loaded so is compiled against for its
// headers only, and the package names it among its dependencies. Loaded once
// and kept to the end of the process.
class TLoadedLibrary {
public:
    // name: a bare soname the loader searches for ("libfontconfig.so.1"), or a path.
    explicit TLoadedLibrary(const std::string& name);

    bool Loaded() const { return FHandle != nullptr; }
    // Why the library could not be loaded, as the loader says it; empty when loaded.
    const std::string& Error() const { return FError; }
    // The function of that name, typed as the header declares it (pass
    // decltype(&Name)); null when the library or the function is missing.
    template <typename TFunction>
    TFunction Function(const char* name) const
    {
        return reinterpret_cast<TFunction>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;
    void* FHandle = nullptr;
    std::string FError;
};

}
