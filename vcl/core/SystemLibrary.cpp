#include "vcl/core/SystemLibrary.h"

#include <dlfcn.h>

namespace vcl {

// RTLD_NOW binds every symbol at load, so an unloadable library leaves FHandle null here.
TSystemLibrary::TSystemLibrary(const char* soname)
    : FHandle(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
}

void* TSystemLibrary::Symbol(const char* name) const { return FHandle ? dlsym(FHandle, name) : nullptr; }

}
