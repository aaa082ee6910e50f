// The form reader on any text: every fault must be an EReadError naming a
// line of the text; anything else escaping, a crash, a leak, a hang or an
// absurd allocation is a finding.

#include "FormFuzzInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    delete LoadFuzzForm(data, size);
    return 0;
}
