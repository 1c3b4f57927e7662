#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace game {

// The advertising identifiers and the three outside links. Its object lives
// for the whole run; the class-wide values are filled and the placement
// network is initialised as soon as it wakes, before any start of its scene,
// and the main menu reads the links there. Every scene a run may start in
// carries a copy; only the first to wake is kept, later copies remove
// themselves without touching the values.
class AdsIds final : public engine::BehaviourOf<AdsIds> {
public:
    TB_TYPE(AdsIds)
    static void declare(engine::ClassDecl<AdsIds>& d);

    inline static std::string unitReward;
    inline static std::string more_games;
    inline static std::string rates_us;
    inline static std::string privacy_policy;

    std::string unitRewarded;
    std::string placementGameId;
    std::string moreGames;
    std::string privacypolicy;
    // The web host of the app store whose page rates the game, such as "store.example".
    std::string storeHost;

    // The store's secure app-details page of the application.
    static std::string storePageAddress(std::string_view host, std::string_view applicationId);

    void awake() override;

private:
    static inline engine::Ref<AdsIds> instance;
};

}  // namespace game
