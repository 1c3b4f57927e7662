#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class PlatformKind { Android, Desktop, Browser, Headless };
// Landscape is landscape-left, the way the game is held.
enum class Orientation { Landscape, LandscapeRight, Portrait };

inline constexpr std::string_view kDefaultApplicationId = "com.tinybistro.game";

// What the game may ask of the system it runs on.
class AppServices {
public:
    virtual ~AppServices();

    // Asks the main loop to stop; it ends the frame and shuts down.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // Only http:// and https:// links; false when refused or nothing could be started.
    virtual bool openUrl(std::string_view url) = 0;
    virtual std::string applicationId() const = 0;
    virtual bool internetReachable() const = 0;
    virtual PlatformKind platformKind() const = 0;
    virtual bool fullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual Orientation orientation() const = 0;
    virtual void setOrientation(Orientation orientation) = 0;
};

}  // namespace engine
