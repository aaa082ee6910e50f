/*
 * Opens the library with dlopen, binding symbols immediately, keeps the loader's error text, and
 * resolves names through dlsym.
 */
#include "vcl/core/LoadedLibrary.h"

#include <dlfcn.h>

namespace vcl {

TLoadedLibrary::TLoadedLibrary(const std::string& name)
    : FHandle(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!FHandle) {
        const char* error = dlerror();
        FError = error ? error : name;
    }
}

void* TLoadedLibrary::Symbol(const char* name) const { return FHandle ? dlsym(FHandle, name) : nullptr; }

}
