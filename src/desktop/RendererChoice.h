#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace desktop {

// Whether the machine has a graphics card the window could draw with: a
// graphics device of the kernel's under devices (Linux: dri/renderD*,
// dri/card*, nvidia0). Without one a GL renderer runs on the processor
// through a software GL driver of tens of MiB, which SDL's own software
// renderer beats in memory and start-up. Elsewhere: assumed so.
bool graphicsCardPresent(const std::filesystem::path& devices = "/dev");

// Whether a GL driver's renderer name is one of Mesa's rasterisers that run
// on the processor (llvmpipe, softpipe, swrast).
bool softwareGlRenderer(std::string_view name);

// The renderer's GL driver's renderer name; empty when it is not a GL one.
std::string glRendererName(SDL_Renderer* renderer);

}  // namespace desktop
