#pragma once

#include "frame/BannerTrio.h"
#include "platform/scene/Behaviour.h"

namespace game {

// The rub counter on a table's dust. The sponge (tag "dust") lightens the
// dust by 0.1 of alpha each time it enters the trigger area, with a puff of
// "dustpar"; the entry that finds the dust below zero ends the cleaning: it
// pays the table's coins, cheers, puts the sponge back at rest for good and
// frees the hall. Only entries count, so the sponge must leave and come back
// for every rub. It also carries the plain scene-completion banner.
class TableDustTrigger final : public PlainBannerOf<TableDustTrigger> {
public:
    TB_TYPE(TableDustTrigger)
    static void declare(engine::ClassDecl<TableDustTrigger>& d);

    static constexpr float kRubAlpha = 0.1f;
    static constexpr int kCleanTableCoins = 20;
    // The sponge's own sort order; the drag handle had left it raised.
    static constexpr int kRestingSortOrder = 33;

    void onTriggerEnter(engine::Collider& other) override;

private:
    void finishCleaning(engine::Object& sponge);
};

}  // namespace game
