/*
 * Publishes the identifiers and links set on the first instance to wake as class-wide strings, so
 * that other code, such as the rewarded video request, reads them without holding an instance.
 */
#include "ads/AdsIds.h"

#include "frame/KeptAcrossLoads.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/AppServices.h"
#include "platform/video/VideoNetworks.h"

namespace game {

void AdsIds::declare(engine::ClassDecl<AdsIds>& d) {
    d.field("unitRewarded", &AdsIds::unitRewarded)
        .field("placementGameId", &AdsIds::placementGameId)
        .field("moreGames", &AdsIds::moreGames)
        .field("privacypolicy", &AdsIds::privacypolicy)
        .field("storeHost", &AdsIds::storeHost);
}

std::string AdsIds::storePageAddress(std::string_view host, std::string_view applicationId) {
    return "https://" + std::string(host) + "/store/apps/details?id=" + std::string(applicationId);
}

void AdsIds::awake() {
    if (!keepFirstAcrossLoads(*this, instance)) return;
    unitReward = unitRewarded;
    engine().videos().placement().initialize(placementGameId);
    more_games = moreGames;
    rates_us = storePageAddress(storeHost, engine().app().applicationId());
    privacy_policy = privacypolicy;
}

TB_REGISTER(AdsIds)

}  // namespace game
