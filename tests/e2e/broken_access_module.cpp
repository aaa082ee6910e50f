// Accessibility modules that a broken build or installation might leave: one
// whose entry point gives no bridge, and (MDQ_MISSING_SYMBOL) one that needs
// a function no library has, so that the loader refuses it.
#include "vcl/access/AccessModule.h"

#ifdef MDQ_MISSING_SYMBOL
extern "C" vcl::access::TAccessModule* mdq_function_nobody_has();
#endif

extern "C" __attribute__((visibility("default"))) vcl::access::TAccessModule* mdq_access_open(vcl::access::TAccessHost&)
{
#ifdef MDQ_MISSING_SYMBOL
    return mdq_function_nobody_has();
#else
    return nullptr;
#endif
}
