#pragma once

#include "frame/BannerTrio.h"
#include "platform/core/Math.h"
#include "platform/scene/Array.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Ease.h"

namespace game {

// The main menu's play action and its settings fan. The settings button's
// ObjectNumber names what its next tap does (1 open, 2 fold); while the fan
// moves the settings button takes no tap. It also carries the plain
// scene-completion banner (endscene, NextEffect, OnClickNext).
class MainMenu final : public PlainBannerOf<MainMenu> {
public:
    TB_TYPE(MainMenu)
    static void declare(engine::ClassDecl<MainMenu>& d);

    static constexpr int kOpen = 1;
    static constexpr int kFold = 2;
    static constexpr float kFanSeconds = 1.0f;
    // Each fan button leaves this much after the one before it.
    static constexpr float kFanStagger = 0.25f;
    static constexpr engine::Vec2 kOpenPlaces[3] = {{6.023f, 2.06f}, {5.27f, 2.45f}, {4.84f, 3.18f}};
    // Where the folded fan buttons gather.
    static constexpr engine::Vec2 kFoldPoint{5.92f, 3.13f};
    static constexpr float kOpenTurn = 80.0f;
    // The grown-ups' sign flies out with the outermost fan button, beyond it.
    static constexpr engine::Vec2 kGrownUpsPlace{4.0f, 3.3f};

    // The menu of the loaded scene, set when it starts.
    static inline engine::Ref<MainMenu> instance;

    engine::ObjectRef SettingBtn;
    engine::Array<engine::ObjectRef> SettingAllBtn;
    // The way to the grown-ups' corner, a fan button of its own (may be unset).
    engine::ObjectRef GrownUpsBtn;

    void start() override;

    void SettingsAnim(int no);
    void SettingBtnHandleOn();
    void SettingBtnHandleOff();
    void Play();

private:
    void openFan();
    void foldFan();
    void moveFanButton(int index, engine::Vec2 place, float delay, engine::Ease ease, const char* onComplete);
    void moveGrownUpsBtn(engine::Vec2 place, float delay, engine::Ease ease);
    void moveTo(engine::Object& button, engine::Vec2 place, float delay, engine::Ease ease, const char* onComplete);
    void turnSettingBtn(float degrees, engine::Ease ease);
    void setFanTapsEnabled(bool enabled);
};

}  // namespace game
