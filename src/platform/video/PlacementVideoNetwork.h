#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class ShowResult { Finished, Skipped, Failed };

struct ShowOptions {
    // Runs on the main thread, when the engine drains its main-thread queue.
    std::function<void(ShowResult)> resultCallback;
};

// The network of named ad slots (placements): initialised once with a game
// id, then asked whether a placement is ready and told to show it.
class PlacementVideoNetwork {
public:
    virtual ~PlacementVideoNetwork() = default;
    virtual void initialize(std::string_view gameId) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isReady(std::string_view placementId) const = 0;
    // A placement that is not ready reports failed.
    virtual void show(std::string_view placementId, ShowOptions options) = 0;
};

}  // namespace engine
