/*
 * Holds one process-wide FontMetrics pointer, swapped atomically and null until one is set.
 */
#include "rt/fonts.h"

#include <atomic>

namespace rt {

namespace {
std::atomic<FontMetrics*> installedMetrics{nullptr};
}

void setFontMetrics(FontMetrics* metrics) { installedMetrics = metrics; }
FontMetrics* fontMetrics() { return installedMetrics; }

}  // namespace rt
