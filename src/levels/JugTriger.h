#pragma once

#include "frame/BannerTrio.h"

namespace game {

// The blender jug of the shake level as a drop target: it takes the milk,
// which tips over it and pours. The level removes it once the fruit grid is
// up, so the jug takes the milk only.
class JugTriger final : public PlainBannerOf<JugTriger> {
public:
    TB_TYPE(JugTriger)
    static void declare(engine::ClassDecl<JugTriger>& d) { declareBanner(d); }

    // The milk tipped over the jug.
    static constexpr engine::Vec3 kMilkPouringPlace = {-3.59f, 2.39f, 0};
    static constexpr float kMilkPouringDegrees = 80;
    static constexpr int kMilkPouringSortOrder = 0;

    void onTriggerEnter(engine::Collider& other) override;

private:
    void pourMilk(engine::Object& milk);
};

// A fruit dropped on the jug or the glass hops in over the rim and tips, and
// the jug's lid opens. No step of the shake level makes a fruit draggable; a
// scene may.
void dropFruitIntoJug(engine::Object& fruit);

}  // namespace game
