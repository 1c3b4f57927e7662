#pragma once

#include "frame/BannerTrio.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Behaviour.h"

namespace game {

// The coin purse of a scene: holds the coin total, shows it on the counter
// label of its own object, saves it after every change and flies five coins
// into the counter for each reward. One per scene that pays or shows coins;
// paying code reaches it through instance. It also carries the plain
// scene-completion banner (endscene, NextEffect, OnClickNext).
class ScoreHandling final : public PlainBannerOf<ScoreHandling> {
public:
    TB_TYPE(ScoreHandling)
    static void declare(engine::ClassDecl<ScoreHandling>& d);

    // Every reward shows this many coins, whatever it pays.
    static constexpr int kCoinsPerReward = 5;
    // Between two coins of a stream, and before each coin appears.
    static constexpr float kCoinInterval = 0.1f;
    // One coin's jump into the counter; the copy goes when it lands.
    static constexpr float kCoinFlightSeconds = 1.0f;
    static constexpr float kCoinJumpPower = 1.0f;
    static constexpr int kCoinJumps = 1;

    // The purse of the loaded scene, set when it starts.
    static inline engine::Ref<ScoreHandling> instance;

    int MainScore = 0;
    engine::ObjectRef _refTemplate;
    engine::ObjectRef _ScoreBar;
    engine::ObjectRef _ParentObj;
    // Kept for the scene files that set it; nothing reads it.
    engine::ObjectRef Generate_Pos;

    void start() override;

    void AddScore(int AddScore, engine::ObjectRef pos);
    void AddScoreForWatchVedio(int AddScore);
    void SaveScore();
    engine::Routine CoinEffect(int NoOfCoin, engine::ObjectRef Pos);
    engine::Routine GenerateCoin(engine::ObjectRef pos);

private:
    void addToTotal(int amount);
    void showTotal();

    engine::Ref<engine::TextLabel> _refText;
};

}  // namespace game
