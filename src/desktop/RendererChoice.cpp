/*
 * Gathers the facts for choosing between a GL renderer and SDL's software one: the device files
 * present, and the name the GL driver reports. The driver's name can only be asked for once a
 * renderer exists, whereas the device check needs none.
 */
#include "desktop/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

namespace desktop {

bool graphicsCardPresent(const std::filesystem::path& devices) {
#ifdef __linux__
    // With an error code, a missing dri folder gives an empty loop instead of an exception.
    std::error_code ec;
    if (std::filesystem::exists(devices / "nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
#else
    (void)devices;
    return true;
#endif
}

bool softwareGlRenderer(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> kOnTheProcessor = {"llvmpipe", "softpipe", "swrast",
                                                                 "software rasterizer"};
    // Matches anywhere in the name, since drivers add details such as versions around it.
    return std::any_of(kOnTheProcessor.begin(), kOnTheProcessor.end(),
                       [&](std::string_view part) { return lower.find(part) != std::string::npos; });
}

std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The name must begin with "opengl", so "opengles2" passes too, while "software" gives an
    // empty result.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0)
        return {};
    // The renderer's context is the current one once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Looked up at run time, so the program need not link to a GL library.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace desktop
