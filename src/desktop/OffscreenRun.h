#pragma once

#include <functional>
#include <ostream>

#include "desktop/DesktopOptions.h"
#include "run/CommandLineRun.h"
#include "platform/render/GameArea.h"

namespace headless {
class HeadlessBackend;
class HeadlessRunner;
}  // namespace headless

namespace desktop {

class OffscreenCanvas;
class SceneRenderer;

// What an offscreen run does once the game has started: it steps the runner,
// draws with the renderer onto the canvas, and returns the exit code.
using OffscreenDrive = std::function<int(headless::HeadlessBackend&, headless::HeadlessRunner&, OffscreenCanvas&,
                                         SceneRenderer&, const engine::GameArea&, double until)>;

// A headless run drawn offscreen at the options' size: the engine is told the
// game area before the start scene loads, and a canvas that cannot be made
// ends the run without starting the drive.
int runOffscreen(const DesktopOptions& options, const headless::HeadlessOptions& run, const headless::GameSetup& game,
                 std::ostream& out, std::ostream& err, const OffscreenDrive& drive);

}  // namespace desktop
