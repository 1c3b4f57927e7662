/*
 * Keeps the coin total in step in three places: a change goes through addToTotal, then the label,
 * then the preferences. A reward also starts CoinEffect, which starts one GenerateCoin routine for
 * each coin. The coins are only for show, so a flight cut short loses nothing from the total.
 * start must run first, as it finds the label and reads the saved total.
 */
#include "coins/ScoreHandling.h"

#include <limits>
#include <string>

#include "platform/scene/NamedLookup.h"
#include "frame/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/DebugLog.h"
#include "platform/scene/Scene.h"
#include "platform/services/PrefRange.h"
#include "platform/services/PrefStore.h"
#include "platform/tween/TweenSystem.h"

namespace game {

namespace {

// The store keeps a 32-bit total: a sum past either end stops at that end
// instead of wrapping round and wiping the child's coins.
int saturatingSum(int total, int amount) {
    // Added in 64 bits, where two ints cannot overflow: 2147483647 + 200 gives 2147483847, which
    // is then held at 2147483647.
    const long long sum = static_cast<long long>(total) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

void ScoreHandling::declare(engine::ClassDecl<ScoreHandling>& d) {
    d.field("MainScore", &ScoreHandling::MainScore)
        .field("_refTemplate", &ScoreHandling::_refTemplate)
        .field("_ScoreBar", &ScoreHandling::_ScoreBar)
        .field("_ParentObj", &ScoreHandling::_ParentObj)
        .field("Generate_Pos", &ScoreHandling::Generate_Pos)
        .method("AddScoreForWatchVedio", &ScoreHandling::AddScoreForWatchVedio)
        .method("SaveScore", &ScoreHandling::SaveScore)
        .method("GenerateCoin", &ScoreHandling::GenerateCoin);
    declareBanner(d);
}

void ScoreHandling::start() {
    instance = this;
    _refText = getComponent<engine::TextLabel>();
    // A hand-edited store may hold a debt; the purse shows none.
    MainScore = engine::readPrefWithin(engine().prefs(), prefkeys::TotalScore, 0, 0, std::numeric_limits<int>::max());
    showTotal();
    engine::debugLog().write("MainScore::" + std::to_string(MainScore));
}

void ScoreHandling::AddScore(int AddScore, engine::ObjectRef pos) {
    addToTotal(AddScore);
    // The counter shows the new total at once, before any coin arrives.
    showTotal();
    startRoutine(CoinEffect(kCoinsPerReward, pos));
    SaveScore();
}

// Takes no position, so no coins fly; the counter changes at once.
void ScoreHandling::AddScoreForWatchVedio(int AddScore) {
    addToTotal(AddScore);
    showTotal();
    SaveScore();
}

void ScoreHandling::SaveScore() { engine().prefs().setInt(prefkeys::TotalScore, MainScore); }

engine::Routine ScoreHandling::CoinEffect(int NoOfCoin, engine::ObjectRef Pos) {
    // One sound serves the whole stream. The scene has to hold an object named coins with a sound
    // source.
    engine::componentOfNamed<engine::SoundSource>(engine().scene(), "coins")->play();
    for (int i = 0; i < NoOfCoin; ++i) {
        // Started by name, so the string must match the one given in declare. The loop does not
        // wait for the coin to land.
        startRoutine("GenerateCoin", Pos);
        co_await engine::waitSeconds(kCoinInterval);
    }
}

engine::Routine ScoreHandling::GenerateCoin(engine::ObjectRef pos) {
    // With five coins, coin i starts at about i x 0.1 s and appears 0.1 s later: the first at 0.1
    // s, the last at 0.5 s, landing near 1.5 s.
    co_await engine::waitSeconds(kCoinInterval);
    engine::Scene& scene = engine().scene();
    engine::Object& coin = scene.instantiate(*_refTemplate, &*_ParentObj);
    // Read after the wait, so pos must still refer to a living object by then.
    coin.setPosition(pos->position());
    engine().tweens().jump(coin, _ScoreBar->position(), kCoinJumpPower, kCoinJumps, kCoinFlightSeconds);
    // Gone when its jump ends.
    scene.destroy(coin, kCoinFlightSeconds);
}

void ScoreHandling::addToTotal(int amount) { MainScore = saturatingSum(MainScore, amount); }

void ScoreHandling::showTotal() { _refText->setText(std::to_string(MainScore)); }

TB_REGISTER(ScoreHandling)

}  // namespace game
