// The window's renderer: SDL's software renderer when the only OpenGL is a software
// rasterizer, the accelerated one on a real GPU (GL_RENDERER strings as drivers report them).
#include <gtest/gtest.h>

#include "rt/backend.h"
#include "rt/sdl_backends.h"

namespace {

TEST(RendererChoice, SoftwareRasterizersAreToldFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 (swrast)", true},
        {"SWR (LLVM 11.0.0, 256 bits)", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"AMD Radeon Visuals (renoir, LLVM 15.0.7, DRM 3.49, 6.1.0-13-amd64)", false},  // LLVM, but a GPU
        {"Mesa Intel(R) UHD Visuals 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"Mali-G78", false},
        {"Adreno (TM) 650", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::isSoftwareGlRenderer(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
