#pragma once

#include "frame/BannerTrio.h"
#include "platform/render/Picture.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Array.h"
#include "platform/scene/Behaviour.h"

namespace game {

// The controller of the restaurant hall. The hall is laid out in slots 1 to 8
// (one table, customer, bubble and dish each); every slot array is indexed by
// the slot number and element 0 is never read. A bubble tap records its slot
// in GameManager::ActiveChars and opens the dish's level; when the hall starts
// again with that slot set, it scrolls there, serves the dish, lets the
// customer eat and leaves the table dusty for the sponge.
class LevelSelection final : public PlainBannerOf<LevelSelection> {
public:
    TB_TYPE(LevelSelection)
    static void declare(engine::ClassDecl<LevelSelection>& d);

    // The scroll routine waits this long before it moves anything.
    static constexpr float kScrollDelaySeconds = 2.0f;
    static constexpr float kScrollSeconds = 1.0f;
    static constexpr float kTraySlideSeconds = 1.0f;
    static constexpr float kTrayArrivedLocalY = 259.0f;
    static constexpr float kPlateArrivedLocalY = 262.87f;
    static constexpr float kTrayLeftLocalY = 619.0f;
    static constexpr float kPlateTableScale = 45.0f;
    static constexpr float kMealSeconds = 4.0f;
    static constexpr float kCharButtonOffSeconds = 0.5f;
    static constexpr engine::Vec3 kSpongeRest = {927.3f, 250.7f, -89.76757f};

    static inline engine::Ref<LevelSelection> instance;

    engine::Array<engine::ObjectRef> AllCharParent;
    engine::Array<engine::ObjectRef> EatingAnim;
    engine::Array<engine::ObjectRef> ThinkingBubble;
    engine::Array<engine::Picture> CupFront;
    engine::Array<engine::Picture> CupBack;
    engine::Array<engine::Picture> GlassShake;
    engine::Array<engine::Picture> PastaLayer;
    engine::Array<engine::Picture> Meat;
    engine::Array<engine::ObjectRef> EatingFood;
    engine::Array<engine::ObjectRef> TableDust;
    engine::Array<engine::ObjectRef> FoodDeliveryPos;
    engine::ObjectRef Tray;
    engine::ObjectRef FoodPlate;
    engine::ObjectRef DustCleaner;
    engine::ObjectRef WatchAdsPop;
    engine::ObjectRef _ContentParent;
    engine::Array<engine::ObjectRef> _ScrollPosition;

    void start() override;

    engine::Routine MoveScrollToCharacter(int index);
    void AssignSelectedSprite(int SprtNo);
    void DisableAllBtn();
    void EnableAllBtn();
    void ThinkingBubbleActive(int no);
    // Kept for scene wiring; the hall has no "next" customer.
    void NextCharBubbleActive() {}
    void TrayComes(int) {}

    void LoadLevel(int no);
    void ExtraLevel1();
    void ExtraLevel2();
    void Back();

    void CharAnimHandling(int CharNo);
    engine::Routine CharAnim(int CharNo);
    void AnimErrorHandling(int CharNo);

    void WatchAdsPopOpenForCoin();
    void WatchAdsPopClose();

    engine::Routine OnClickTray();
    engine::Routine FoodStartEat(int EatItem);
    void FoodEatAnimStart(int no);
    void FoodEatAnimStop(int no);
    void DustActive();
    void DustCleanerWorkingComplete();

    // From a start with a dish to serve until it has been eaten.
    bool servingUnderWay() const { return m_serving; }
    // The slot being served, 0 until the scroll routine has reached it.
    int selectedItem() const { return SelectedItem; }
    int selectedCup() const { return _SelectedCup; }
    int selectedShake() const { return _SelectedShake; }
    int selectedMeat() const { return _SelectedMeat; }
    int selectedPastaLayer() const { return _SelectedPastaLayer; }

    // Lets the child drag the hall's "Scroll View", or not.
    static void setHallScrolling(engine::Engine& eng, bool enabled);

private:
    // The local x, in the object's parent, under the delivery point of the slot as the hall stands now.
    float underDelivery(const engine::Object& object, int slot) const;
    void setBubbleButtonsEnabled(bool enabled);
    void setTrayTapEnabled(bool enabled);
    // Switches a level on by slot and scene, the way every bubble does.
    void openLevel(int slot, int dish);

    int SelectedItem = 0;
    bool m_serving = false;
    int _SelectedCup = 1;
    int _SelectedShake = 1;
    int _SelectedMeat = 1;
    int _SelectedPastaLayer = 1;
};

}  // namespace game
