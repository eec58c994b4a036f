#pragma once
// The SDL2 backends: a window, or memory for headless runs, with the same drawing code.
// SDL types stay inside the backend's own files.
#include <memory>
#include <string>

#include "rt/backend.h"

namespace rt {

struct BackendOptions {
    Size size{1920, 1080};  // headless: the screen; window: the initial window size
    bool fullscreen = false;
    std::string title = "Dress-up";
    // false: every drawn frame is painted whole instead of only the regions that changed.
    bool partialRedraw = true;
};

std::unique_ptr<Backend> makeHeadlessBackend(const BackendOptions& options);
// The window: SDL's software renderer when there is no GPU device or OpenGL is forced to
// software (LIBGL_ALWAYS_SOFTWARE), or when the accelerated renderer's OpenGL turns out to be
// a software rasterizer; the accelerated renderer on a GPU. DRESSUP_RENDERER=software or
// =accelerated decides instead.
std::unique_ptr<Backend> makeWindowBackend(const BackendOptions& options);

// Whether an OpenGL GL_RENDERER string names a software rasterizer (Mesa's llvmpipe, softpipe
// and swrast, the classic "Software Rasterizer", OpenSWR, Windows' basic render driver).
bool isSoftwareGlRenderer(const std::string& glRenderer);

// Installs what the backend provides to the layers above: font metrics for text layout
// and the general PNG decoder. Both factories do it; call it directly where text is laid out
// or PNGs are decoded without a backend (tests, tools).
void installSdlServices();

}  // namespace rt
