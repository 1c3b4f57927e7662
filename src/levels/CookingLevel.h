#pragma once

#include <optional>
#include <utility>

#include "frame/BannerTrio.h"
#include "levels/LevelFrame.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/scene/Ref.h"

namespace game {

// The skeleton of a cooking level controller T: its class-wide slot, the
// choice grid and its overlay, the grid intro, the bell and the way back,
// and the level banner. T holds its values as
// `static constexpr level::LevelValues kLevel` and may hide afterGridIntro()
// (a step after the grid is up) and coinOrigin() (where the dish's coins fly
// from when the bell pays them).
template <class T>
class CookingLevelOf : public LevelBannerOf<T> {
public:
    // Set when the level starts; the level's drop targets reach it here.
    static inline engine::Ref<T> instance;

    engine::ObjectRef Grid;
    engine::ObjectRef TransparentLayer;

    engine::Routine GridEffect() {
        co_await level::bringGridIn(*this, T::kLevel, Grid, TransparentLayer, [this] { return m_choiceTaken; });
        self().afterGridIntro();
    }
    engine::Routine BellComes() { return level::ringBell(*this, T::kLevel, self().coinOrigin()); }
    void Back() { level::abandonOrder(*this); }

    void afterGridIntro() {}
    std::optional<engine::ObjectRef> coinOrigin() const { return std::nullopt; }

protected:
    void registerInstance() { instance = engine::Ref<T>(&self()); }
    // A child taps a second button while the grid is still hiding: the first
    // choice stands, so the level's steps run once. Every choice routine
    // begins with `if (!takeChoice()) co_return;`.
    bool takeChoice() { return !std::exchange(m_choiceTaken, true); }
    void storeChoice(int no) { level::storeChoice(*this, T::kLevel, no); }
    engine::Routine sendGridAway(std::string completion) {
        return level::sendGridAway(*this, T::kLevel, Grid, TransparentLayer, std::move(completion));
    }

    static void declareLevel(engine::ClassDecl<T>& d) {
        d.field("Grid", &CookingLevelOf::Grid)
            .field("TransparentLayer", &CookingLevelOf::TransparentLayer)
            .method("GridEffect", &CookingLevelOf::GridEffect)
            .method("BellComes", &CookingLevelOf::BellComes)
            .method("Back", &CookingLevelOf::Back);
        LevelBannerOf<T>::declareBanner(d);
    }

private:
    bool m_choiceTaken = false;

    T& self() { return static_cast<T&>(*this); }
};

}  // namespace game
