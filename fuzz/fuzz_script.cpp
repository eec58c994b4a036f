// The scripted-play parser: parse or throw with a file:line message, never crash.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "rt/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto cmds = rt::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.play");
        (void)cmds;
    } catch (const std::runtime_error&) {}
    return 0;
}
