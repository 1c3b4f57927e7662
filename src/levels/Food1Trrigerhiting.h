#pragma once

#include "frame/BannerTrio.h"
#include "frame/TeaTriggerFlags.h"

namespace game {

// Two drop targets of the tea level: on the cup it takes the tea bag, on the
// serving spot it takes the finished cup, pays for the dish and calls the
// bell.
class Food1Trrigerhiting final : public PlainBannerOf<Food1Trrigerhiting> {
public:
    TB_TYPE(Food1Trrigerhiting)
    static void declare(engine::ClassDecl<Food1Trrigerhiting>& d) { declareBanner(d); }

    // Raised by the drag handle when the tea bag is let go; nothing reads it.
    static inline bool& MouseUp = TeaTriggerFlags::TrrigerhitingMouseUp;

    void onTriggerEnter(engine::Collider& other) override;

private:
    void takeTeaBag(engine::Object& bag);
    void serveCup(engine::Object& cup);
};

}  // namespace game
