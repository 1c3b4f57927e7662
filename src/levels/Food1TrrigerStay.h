#pragma once

#include "frame/BannerTrio.h"

namespace game {

// On the tea cup: takes the kettle when it is dropped on the cup, puts it in
// its pouring place and starts the pouring.
class Food1TrrigerStay final : public PlainBannerOf<Food1TrrigerStay> {
public:
    TB_TYPE(Food1TrrigerStay)
    static void declare(engine::ClassDecl<Food1TrrigerStay>& d) { declareBanner(d); }

    static constexpr engine::Vec3 kPouringPlace = {1.9f, 2.15f, 0};
    // Behind the cup while it pours.
    static constexpr int kPouringSortOrder = 2;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
