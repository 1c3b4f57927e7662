#include "hub/TableDustTrigger.h"

#include "coins/ScoreHandling.h"
#include "frame/Cheer.h"
#include "frame/VoiceLine.h"
#include "frame/dg.h"
#include "hub/LevelSelection.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace game {

void TableDustTrigger::declare(engine::ClassDecl<TableDustTrigger>& d) { declareBanner(d); }

void TableDustTrigger::onTriggerEnter(engine::Collider& other) {
    engine::Object& sponge = other.object();
    engine::debugLog().write("sponj" + sponge.name());
    if (sponge.tag() != "dust") return;

    engine::Ref<engine::Sprite> dust = getComponent<engine::Sprite>();
    // Ten steps of 0.1 from full dust end just below zero in float, so the
    // eleventh entry is the one that finds the table clean.
    const float alpha = dust->alpha();
    if (alpha >= 0) {
        dust->setColor({1, 1, 1, alpha - kRubAlpha});
        engine().scene().find("dustpar")->getComponent<engine::ParticleEmitter>()->play();
        return;
    }
    finishCleaning(sponge);
}

void TableDustTrigger::finishCleaning(engine::Object& sponge) {
    engine::Scene& scene = engine().scene();
    scene.find("taskcomplt")->getComponent<engine::ParticleEmitter>()->play();
    ScoreHandling::instance->AddScore(kCleanTableCoins, scene.find("dustpar"));
    playCheer(engine());
    playVoiceLine(engine());
    engine::debugLog().write("sponj in else ");

    // Without its handle and collider the sponge can neither be dragged nor
    // rub again in this visit.
    removeDragHandleAndCollider(sponge);
    sponge.getComponent<engine::Sprite>()->sortOrder = kRestingSortOrder;
    sponge.setLocalPosition(LevelSelection::kSpongeRest);

    LevelSelection::setHallScrolling(engine(), true);
    LevelSelection::instance->EnableAllBtn();
    engine::debugLog().write("Next Char bubble Active");
}

TB_REGISTER(TableDustTrigger)

}  // namespace game
