#pragma once

#include "frame/BannerTrio.h"

namespace game {

// The drop target shared by four kitchens. What it does depends on the scene
// it is in and on the tag of what lands: the glass takes the jug ("Food2"),
// the plate takes the meat ("Food4"), the oven and the tray take the pizza
// raw and baked ("Food5"), the pan takes the water jug and the plate the
// cooked pasta ("Food6"). Anywhere else it only logs what entered.
class GlassTriger final : public PlainBannerOf<GlassTriger> {
public:
    TB_TYPE(GlassTriger)
    static void declare(engine::ClassDecl<GlassTriger>& d) { declareBanner(d); }

    // The jug tipped over the glass.
    static constexpr engine::Vec3 kJugPouringPlace = {-1.78f, 1.58f, 0};
    static constexpr float kJugPouringDegrees = -20;
    static constexpr int kJugPouringSortOrder = 5;
    // The meat on its plate.
    static constexpr engine::Vec3 kMeatPlace = {4.74f, -0.15f, 0};
    static constexpr float kMeatScale = 1.2f;
    static constexpr int kMeatSortOrder = 6;
    // The pizza in the oven, and on the tray.
    static constexpr engine::Vec3 kPizzaOvenPlace = {-4.78f, 2.13f, 0};
    static constexpr float kPizzaOvenScale = 0.6f;
    static constexpr engine::Vec3 kPizzaTrayPlace = {-0.24f, -0.87f, 0};
    static constexpr float kPizzaTrayScale = 1;

    void onTriggerEnter(engine::Collider& other) override;

private:
    void pourJugIntoGlass(engine::Object& jug);
    void plateMeat(engine::Object& meat);
    void bakePizza(engine::Object& pizza);
    void servePizza(engine::Object& pizza);
    void pourWaterIntoPan(engine::Object& jug);
    void platePasta(engine::Object& pasta);
    // Takes nothing more: its own collider and physics body go.
    void closeTarget();
};

}  // namespace game
