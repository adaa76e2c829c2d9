// Which OpenGL renderers run on the CPU, by the name they give (GL_RENDERER): there
// the editor takes SDL's software renderer instead.
#include <gtest/gtest.h>

#include <string>

#include "engine/window_and_renderer.h"
#include "support/named_cases.h"

namespace {

// One GL_RENDERER string and whether is_software_rasteriser must class it as running on the CPU;
// name becomes the printed case name.
struct RendererName {
    const char* name;
    std::string gl_renderer;
    bool on_the_cpu;
};

using test_support::PrintTo;

class GlRendererName : public testing::TestWithParam<RendererName> {};

TEST_P(GlRendererName, TellsWhetherOpenGLRunsOnTheCpu) {
    EXPECT_EQ(engine::is_software_rasteriser(GetParam().gl_renderer), GetParam().on_the_cpu);
}

// The CPU rows spell llvmpipe, softpipe and swrast in differing letter case. The GPU rows mention
// Mesa or LLVM yet must still count as hardware. An empty renderer string must give false.
INSTANTIATE_TEST_SUITE_P(
    Names, GlRendererName,
    testing::Values(RendererName{"Llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                    RendererName{"Softpipe", "softpipe", true},
                    RendererName{"ClassicSwrast", "Software Rasterizer", true},
                    RendererName{"SwrastByName", "Mesa swrast", true},
                    RendererName{"IntelGpu", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    RendererName{"AmdGpu", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
                    RendererName{"NvidiaGpu", "NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                    RendererName{"NoContext", "", false}),
    test_support::CaseName());

}  // namespace
