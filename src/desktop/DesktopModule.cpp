/*
 * Looks for the module's file in two places, opens it and keeps the address of its entry function,
 * through which run passes its arguments as pointers. The first place that holds a file decides:
 * if that file cannot be used, the next place is not tried.
 */
#include "desktop/DesktopModule.h"

#include <dlfcn.h>

#include <system_error>

#include "desktop/RunSupport.h"

namespace desktop {

DesktopModule::DesktopModule(const std::filesystem::path& programFolder,
                             const std::filesystem::path& installedFolder) {
    m_places.push_back((programFolder / installedFolder / kFileName).lexically_normal());
    m_places.push_back(programFolder / kFileName);
}

DesktopModule::Entry DesktopModule::load(std::ostream& err) {
    // Only a success is remembered; after a failure the next call searches again.
    if (m_entry) return m_entry;
    std::string why;
    for (const std::filesystem::path& place : m_places) {
        std::error_code ec;
        // With an error_code the test does not throw, so a place that cannot be examined counts as
        // having no file.
        if (!std::filesystem::is_regular_file(place, ec)) continue;
        // Only ever a file of the program's own folders, never one found by the
        // library search path. Kept loaded until the program ends.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            break;
        }
        // Looked up by its plain name, so the module must export it with C linkage. The cast
        // cannot check that the function really has Entry's signature.
        m_entry = reinterpret_cast<Entry>(dlsym(module, "tinybistro_desktop_run"));
        if (m_entry) return m_entry;
        why = place.string() + " has no entry";
        break;
    }
    err << kProgram << "the window, screenshots and the frame benchmark need " << kFileName;
    // An empty why means no place held a file; otherwise one was found but failed.
    if (why.empty()) {
        err << ", which is in none of " << m_places.front().string();
        for (std::size_t i = 1; i < m_places.size(); ++i) err << ", " << m_places[i].string();
        err << '\n';
    } else {
        err << ", which cannot be loaded (" << why << ")\n";
    }
    return nullptr;
}

int DesktopModule::run(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out,
                       std::ostream& err) {
    const Entry entry = load(err);
    return entry ? entry(&options, &game, &out, &err) : headless::kExitNotStarted;
}

}  // namespace desktop
