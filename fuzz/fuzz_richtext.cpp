// The rich-text parser: any text gives spans and links, never a crash.
#include <cstdint>
#include <string>

#include "rt/text.h"
#include "text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<rt::RichLink> links;
    auto spans = rt::textlayout::parseRich(std::string_view(reinterpret_cast<const char*>(data), size), &links);
    (void)spans;
    return 0;
}
