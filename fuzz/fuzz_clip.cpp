// Animation clip files: parse or throw rt::Error, never crash.
#include <cstdint>
#include <string>

#include "rt/animator.h"
#include "rt/errors.h"
#include "rt/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::logging::setQuiet(true);
    try {
        auto clip = rt::parseAnimClip(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
        if (clip) (void)rt::clipLength(*clip);
    } catch (const rt::Error&) {}
    return 0;
}
