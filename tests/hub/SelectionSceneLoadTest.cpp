// The shipped "Selection" file: it loads cleanly, and every object, field and
// picture the hall's behaviours rely on is filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ads/ConsumeAbleAds.h"
#include "effects/FanEffect.h"
#include "effects/FishEffect.h"
#include "effects/LeftArrowEffect.h"
#include "effects/LightEffect.h"
#include "frame/BuildOrder.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "frame/TouchTestKit.h"
#include "hub/CharacterHandler.h"
#include "hub/LevelSelection.h"
#include "hub/TableDustTrigger.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ScrollView.h"
#include "support/FixtureScenes.h"
#include "support/LogCapture.h"
#include "support/SceneQueries.h"

namespace {

namespace fs = std::filesystem;

// Root of the content tree: scenes are loaded from "scenes", pictures are looked up in "art" and
// sounds in "sounds" below it. The path comes from the build, so the tests do not depend on the
// directory they are run from.
const fs::path kContent = TB_CONTENT_DIR;

// The world rectangle a sprite covers.
struct Area {
    float left, bottom, right, top;
    // Both axes must overlap, and the comparisons are strict, so two areas that merely share an
    // edge do not count. With one ending at x = 2 and the next starting there, 2 < 2 is false.
    bool overlaps(const Area& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// The shift moves the measured rectangle without moving the object, which lets one figure be
// measured at several places. Rotation is not taken into account.
Area areaOf(const engine::Object& o, const engine::Sprite& sprite, engine::Vec3 shift = {}) {
    const engine::Vec3 at = o.position() + shift;
    const engine::Vec3 scale = o.lossyScale();
    // A mirrored piece has a negative x scale. Without fabs its left edge would land right of its
    // right edge and overlaps() would miss it. A width of 2 at scale -0.5 gives a half width of
    // 0.5.
    const float halfW = sprite.size.x * std::fabs(scale.x) / 2, halfH = sprite.size.y * std::fabs(scale.y) / 2;
    return {at.x - halfW, at.y - halfH, at.x + halfW, at.y + halfH};
}

// Walks depth first, the root before its children. The walk tests neither active state nor
// visibility, so callers also measure pieces that may not be showing at the moment.
void forEachSprite(engine::Object& root, const std::function<void(engine::Object&, engine::Sprite&)>& visit) {
    if (auto* sprite = root.findComponent<engine::Sprite>()) visit(root, *sprite);
    for (engine::Object* child : root.children()) forEachSprite(*child, visit);
}

// Each test gets its own engine with the hall loaded and one frame stepped, so a test body starts
// from a running scene rather than a freshly parsed one.
class SelectionSceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The GameManager outlives a single test, so its counters are cleared before and after
        // each one. The lamp's tap check expects lightspeedcount to be exactly 1 and would fail on
        // a leftover count.
        game::GameManager::Instance().ActiveChars = 0;
        game::GameManager::Instance().lightspeedcount = 0;
        eng.setSceneSource(&scenes);
        eng.setBuildList(game::buildOrder());
        // A failed load ends the test here, before a body can use a scene that is not there, and
        // prints the last log line as the likely reason. The empty check is needed because back()
        // on an empty vector is undefined.
        ASSERT_TRUE(eng.loadSceneNow("Selection")) << (log.lines().empty() ? "" : log.lines().back());
        eng.step(1.0 / 60);
    }
    void TearDown() override {
        game::GameManager::Instance().ActiveChars = 0;
        game::GameManager::Instance().lightspeedcount = 0;
    }

    // Yields null when the scene holds no such component, so callers assert on the result before
    // they use it.
    template <class T>
    T* firstOf() {
        return engine::testkit::firstComponentOf<T>(eng.scene());
    }

    // An unset picture counts as missing. The name is a path below "art" without its extension:
    // "tea/teabagcup" is looked up as art/tea/teabagcup.svg.
    static bool pictureExists(const engine::Picture& p) {
        return !p.empty() && fs::is_regular_file(kContent / "art" / (p.name + ".svg"));
    }

    // Where the hall's customers and their bubbles are drawn now; guests sit
    // on the chairs the roster leads them to, each drawn as the first figure is.
    static std::vector<Area> crowdAreas(game::LevelSelection& hall, game::CharacterHandler& roster) {
        std::vector<Area> crowd;
        // Slots count from 1 here, so element 0 is passed over. The objects are dereferenced
        // unchecked: the slots from 1 to 8 must be filled, and the roster needs at least one
        // figure.
        for (long slot = 1; slot <= 8; ++slot) {
            for (engine::Object* o : {hall.AllCharParent[slot].get(), hall.ThinkingBubble[slot].get()})
                forEachSprite(*o, [&](engine::Object& piece, engine::Sprite& s) { crowd.push_back(areaOf(piece, s)); });
        }
        engine::Object& guest = *roster._Character[0];
        for (long seat = 0; seat < roster._ChairPos.size(); ++seat) {
            // Carries each piece of the figure from where the figure stands to the chair. With the
            // figure at x = 1 and the chair at x = 5 the shift is 4, so a piece at 1.5 is measured
            // at 5.5. Chair positions are read afresh on each call, so the areas follow a scrolled
            // hall.
            const engine::Vec3 shift = roster._ChairPos[seat]->position() - guest.position();
            forEachSprite(guest,
                          [&](engine::Object& piece, engine::Sprite& s) { crowd.push_back(areaOf(piece, s, shift)); });
        }
        return crowd;
    }

    // A finger lands on the point and lifts a few frames later, as a child
    // taps; then the button's pressed pause passes and it sends its call.
    void tapAt(engine::Vec3 world) {
        // The screen point is worked out once, before the touch, and used for both the landing and
        // the lift. The finger therefore stays put even if the target moves during the tap.
        const engine::Vec2 at = game::testing::screenOf(eng, world);
        eng.input().touchDown(0, at);
        engine::testkit::stepFrames(eng, 6);
        eng.input().touchUp(0, at);
        engine::testkit::stepFrames(eng, 24);
    }

    // Order matters: members are destroyed in reverse, so the engine goes first, while the scene
    // source it points to and the log capture still exist.
    engine::testkit::LogCapture log;
    engine::JsonSceneSource scenes{kContent / "scenes"};
    engine::Engine eng;
};

TEST_F(SelectionSceneLoadTest, LoadsWithoutAContentReport) {
    // These are the lines from SetUp's load and first frame. Two word fragments mark a content
    // report; a line with neither passes.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("couldn't"), std::string::npos) << line;
    }
}

TEST_F(SelectionSceneLoadTest, TheHallControllerHasEverySlotAndPicture) {
    game::LevelSelection* hall = firstOf<game::LevelSelection>();
    ASSERT_NE(hall, nullptr);
    struct SlotArray {
        const char* name;
        const engine::Array<engine::ObjectRef>& items;
    };
    const SlotArray slotArrays[] = {
        {"AllCharParent", hall->AllCharParent},
        {"EatingAnim", hall->EatingAnim},
        {"ThinkingBubble", hall->ThinkingBubble},
        {"EatingFood", hall->EatingFood},
        {"TableDust", hall->TableDust},
        {"FoodDeliveryPos", hall->FoodDeliveryPos},
        {"_ScrollPosition", hall->_ScrollPosition},
    };
    for (const SlotArray& a : slotArrays) {
        SCOPED_TRACE(a.name);
        // Nine elements are the unused element 0 plus slots 1 to 8. This must be an ASSERT,
        // because the loop after it indexes up to 8.
        ASSERT_EQ(a.items.size(), 9);
        for (long slot = 1; slot <= 8; ++slot) EXPECT_TRUE(a.items[slot]) << "slot " << slot;
    }
    // Choices count from 1: each level offers as many as the hall can show.
    struct PictureArray {
        const char* name;
        const engine::Array<engine::Picture>& items;
        long choices;
    };
    const PictureArray pictureArrays[] = {
        {"CupFront", hall->CupFront, 6}, {"CupBack", hall->CupBack, 6},       {"GlassShake", hall->GlassShake, 5},
        {"Meat", hall->Meat, 7},         {"PastaLayer", hall->PastaLayer, 7},
    };
    for (const PictureArray& a : pictureArrays) {
        SCOPED_TRACE(a.name);
        // One element more than the choices, since element 0 is not a choice: 7 meats need at
        // least 8 elements, indexed 1 to 7. Longer arrays are accepted, and their extra entries
        // are not looked at.
        ASSERT_GE(a.items.size(), a.choices + 1);
        for (long k = 1; k <= a.choices; ++k) EXPECT_TRUE(pictureExists(a.items[k])) << "choice " << k;
    }
    for (const engine::ObjectRef* single :
         {&hall->Tray, &hall->FoodPlate, &hall->DustCleaner, &hall->WatchAdsPop, &hall->_ContentParent})
        EXPECT_TRUE(*single);
    EXPECT_EQ(hall->DustCleaner->tag(), "dust");
}

// The tea comes to the table as the kitchen left it on the tray: its tea bag
// still in the cup, the label hanging over the rim, over the tea and under
// the cup's front, where the kitchen's cup has it.
TEST_F(SelectionSceneLoadTest, TheServedTeaKeepsTheKitchensTeaBag) {
    game::LevelSelection* hall = firstOf<game::LevelSelection>();
    ASSERT_NE(hall, nullptr);
    engine::Object& cup = *hall->EatingFood[1];
    engine::Object* bag = nullptr;
    const engine::Sprite* tea = nullptr;
    // The pieces are recognised by the picture they show, not by object name, so renaming an
    // object in the scene does not break the test, while changing its picture does.
    forEachSprite(cup, [&](engine::Object& o, engine::Sprite& sprite) {
        if (sprite.picture.name == "tea/teabagcup") bag = &o;
        if (sprite.picture.name == "hall/tea") tea = &sprite;
    });
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(tea, nullptr);
    const engine::Sprite& bagSprite = *bag->findComponent<engine::Sprite>();
    // The bag may share the tea's sort order but must stay strictly below the cup's front, which
    // is the sprite on the food object itself.
    EXPECT_GE(bagSprite.sortOrder, tea->sortOrder);
    EXPECT_LT(bagSprite.sortOrder, cup.findComponent<engine::Sprite>()->sortOrder);

    // A second engine loads the kitchen for comparison. Its source is declared first so that it
    // outlives the engine, and as locals both are gone before the fixture's older engine ends.
    engine::JsonSceneSource kitchenScenes{kContent / "scenes"};
    engine::Engine kitchen;
    kitchen.setSceneSource(&kitchenScenes);
    kitchen.setBuildList(game::buildOrder());
    ASSERT_TRUE(kitchen.loadSceneNow("Food1"));
    const engine::ObjectRef kitchenBag = kitchen.scene().findAny("teabagcup");
    ASSERT_TRUE(kitchenBag);
    // Local positions are compared, so it does not matter where the hall or the kitchen puts its
    // cup. The match is exact: moving the bag in one scene means moving it in the other too.
    EXPECT_EQ(bag->localPosition(), kitchenBag->localPosition());
    EXPECT_EQ(bagSprite.size, kitchenBag->findComponent<engine::Sprite>()->size) << "the cups are the same size";
}

TEST_F(SelectionSceneLoadTest, TheRosterTheDustAndTheNamedSoundsAreThere) {
    game::CharacterHandler* roster = firstOf<game::CharacterHandler>();
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(roster->_Character.size(), 8);
    // The loop runs to the actual size, so it stays in bounds even when the count check before it
    // has failed.
    for (long i = 0; i < roster->_Character.size(); ++i) EXPECT_TRUE(roster->_Character[i]) << "figure " << i;
    EXPECT_GE(roster->_ChairPos.size(), 7);
    EXPECT_TRUE(roster->_Parent);

    int dustTriggers = 0;
    // Adds one per object that carries a trigger, giving a total over the whole scene, wherever
    // the triggers hang.
    eng.scene().forEachObject(
        [&](engine::Object& o) { dustTriggers += o.findComponent<game::TableDustTrigger>() ? 1 : 0; });
    EXPECT_EQ(dustTriggers, 8);

    engine::ObjectRef scroll = eng.scene().findAny("Scroll View");
    ASSERT_TRUE(scroll);
    EXPECT_NE(scroll->findComponent<engine::ScrollView>(), nullptr);

    // The fixed names plus random1 to random14 and v1 to v10 make 30 objects, each looked up by
    // its exact name.
    std::vector<std::string> sounds = {"ha1", "ha2", "ha3", "jump", "foodeat", "coins"};
    for (int i = 1; i <= 14; ++i) sounds.push_back("random" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) sounds.push_back("v" + std::to_string(i));
    for (const std::string& name : sounds) {
        engine::ObjectRef o = eng.scene().findAny(name);
        ASSERT_TRUE(o) << name;
        const auto* source = o->findComponent<engine::SoundSource>();
        ASSERT_NE(source, nullptr) << name;
        // The file is found through the source's clip, not the object's name, as the two may
        // differ. A missing file is reported and the loop goes on, whereas a missing object or
        // source ends the test.
        EXPECT_TRUE(fs::is_regular_file(kContent / "sounds" / (source->clip.name + ".json"))) << name;
    }
    for (const char* particles : {"dustpar", "taskcomplt"}) {
        engine::ObjectRef o = eng.scene().findAny(particles);
        ASSERT_TRUE(o) << particles;
        EXPECT_NE(o->findComponent<engine::ParticleEmitter>(), nullptr) << particles;
    }
}

// The fish tank, fan and lamp hang in the scrolling room, stay clear of
// every guest and order, draw under the buttons, and come alive: the fish
// flaps and swims, and taps reach the fan and the lamp.
TEST_F(SelectionSceneLoadTest, TheHallDecorationsLiveInTheRoomAndAnswerTheirTaps) {
    game::LevelSelection* hall = firstOf<game::LevelSelection>();
    game::CharacterHandler* roster = firstOf<game::CharacterHandler>();
    game::FishEffect* fish = firstOf<game::FishEffect>();
    game::FanEffect* fan = firstOf<game::FanEffect>();
    game::LightEffect* lamp = firstOf<game::LightEffect>();
    ASSERT_TRUE(hall && roster && fish && fan && lamp);
    ASSERT_TRUE(fish->ObjFish1 && fish->ObjFish2 && fish->FishParent && fan->ObjFan);
    engine::ObjectRef blades = eng.scene().findAny("par");
    ASSERT_TRUE(blades);

    const std::vector<Area> crowd = crowdAreas(*hall, *roster);
    // Starts far above the sort orders in use, so the first sprite found on a bar replaces it and
    // std::min then keeps the lowest.
    int lowestBarOrder = 1 << 20;
    for (const char* bar : {"Back", "Watch Video", "Coin Bar"})
        forEachSprite(*eng.scene().findAny(bar), [&](engine::Object&, engine::Sprite& s) {
            lowestBarOrder = std::min(lowestBarOrder, s.sortOrder);
        });

    // The light effect sits on a child. The lamp's sprites and the collider that takes the tap are
    // reached through its parent.
    engine::Object* lampFixture = lamp->object().parent().get();
    ASSERT_NE(lampFixture, nullptr);
    engine::Object* decorations[] = {&fish->object(), fan->ObjFan.get(), lampFixture};
    for (engine::Object* decoration : decorations) {
        SCOPED_TRACE(decoration->name());
        // Being below the content parent is what makes a decoration scroll along with the room.
        EXPECT_TRUE(decoration->isChildOf(*hall->_ContentParent));
        forEachSprite(*decoration, [&](engine::Object& piece, engine::Sprite& s) {
            EXPECT_TRUE(pictureExists(s.picture)) << piece.name();
            EXPECT_LT(s.sortOrder, lowestBarOrder) << piece.name();
        });
    }

    // A second and a half of the loops: the fish frames every frame, overlaps four times a second.
    const engine::Vec3 fishFrom = fish->FishParent->position();
    bool sawFrame1 = false, sawFrame2 = false;
    for (int frame = 0; frame < 90; ++frame) {
        eng.step(1.0 / 60);
        // Comparing the two flags for inequality demands that exactly one fish picture is active:
        // both on or both off fails. The two saw flags then prove that the pictures really
        // alternate, since a fish stuck on one of them would pass this check alone.
        EXPECT_NE(fish->ObjFish1->activeSelf(), fish->ObjFish2->activeSelf()) << "frame " << frame;
        sawFrame1 |= fish->ObjFish1->activeSelf();
        sawFrame2 |= fish->ObjFish2->activeSelf();
        // Overlaps are sampled at frames 0, 15, 30, 45, 60 and 75, which keeps the nested
        // comparison cheap while still following the fish along its way. The crowd was measured
        // once before the loop, as nothing scrolls the hall here.
        if (frame % 15 != 0) continue;
        for (engine::Object* decoration : decorations) {
            forEachSprite(*decoration, [&](engine::Object& piece, engine::Sprite& s) {
                const Area mine = areaOf(piece, s);
                for (const Area& other : crowd)
                    EXPECT_FALSE(mine.overlaps(other)) << piece.name() << " frame " << frame;
            });
        }
    }
    EXPECT_TRUE(sawFrame1 && sawFrame2);
    EXPECT_NE(fish->FishParent->position().x, fishFrom.x);

    tapAt(fan->ObjFan->position());
    // fabs accepts a turn in either direction. The angle is read 24 frames after the lift, when
    // the tap has had time to reach the fan.
    EXPECT_GT(std::fabs(engine::wrapDegrees(blades->eulerAngles().z)), 1.0f);
    EXPECT_FALSE(fan->ObjFan->findComponent<game::TapButton>()->enabled());

    auto* lampCollider = lampFixture->findComponent<engine::BoxCollider>();
    ASSERT_NE(lampCollider, nullptr);
    // The collider's centre is in the fixture's own space and has to be turned into a world point
    // before it can be tapped.
    tapAt(lampFixture->transformPoint(lampCollider->center));
    EXPECT_EQ(game::GameManager::Instance().lightspeedcount, 1);
    const std::vector<std::string> clips = game::testing::playedClips(eng);
    EXPECT_NE(std::find(clips.begin(), clips.end(), "click"), clips.end());
}

// The pulsing arrows are screen furniture: root objects that stay put while
// the hall scrolls under them, drawn over the hall and under the popup, never
// on a guest, bubble or button, and never off the screen as they bob.
TEST_F(SelectionSceneLoadTest, TheHintArrowsBobInPlaceWhileTheHallScrolls) {
    game::LevelSelection* hall = firstOf<game::LevelSelection>();
    game::CharacterHandler* roster = firstOf<game::CharacterHandler>();
    engine::Camera* camera = eng.mainCamera();
    ASSERT_TRUE(hall && roster && camera && hall->_ContentParent);

    // Each limit starts at the far end of its range so that the first sprite replaces it. An arrow
    // must then lie strictly between the two.
    int highestHallOrder = -(1 << 20), lowestPopupOrder = 1 << 20;
    forEachSprite(*eng.scene().findAny("Scroll View"), [&](engine::Object&, engine::Sprite& s) {
        highestHallOrder = std::max(highestHallOrder, s.sortOrder);
    });
    forEachSprite(*eng.scene().findAny("Watch Video Popup"), [&](engine::Object&, engine::Sprite& s) {
        lowestPopupOrder = std::min(lowestPopupOrder, s.sortOrder);
    });
    // Measured once, before the drag, because these stand still on the screen. The crowd moves
    // with the hall and is measured again in each frame.
    std::vector<Area> buttons;
    for (const char* fixed : {"Back", "Watch Video", "Coin Bar", "Sponge"})
        forEachSprite(*eng.scene().findAny(fixed),
                      [&](engine::Object& piece, engine::Sprite& s) { buttons.push_back(areaOf(piece, s)); });

    // reach: how far the arrow's bob takes it from where it rests.
    struct Hint {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing. A
        // further arrow needs just another row with its own effect type and reach.
        bool (*hasEffect)(engine::Object&);
        float reach;
    };
    const Hint hints[] = {
        {"Scroll Hint", [](engine::Object& o) { return o.findComponent<game::LeftArrowEffect>() != nullptr; }, 0.2f},
    };
    struct Watched {
        // Plain pointers into the scene, valid because no other scene is loaded while the arrows
        // are watched.
        engine::Object* arrow;
        engine::Sprite* sprite;
        engine::Vec3 rest;
        float reach;
        float farthest = 0;
    };
    std::vector<Watched> watched;
    for (const Hint& hint : hints) {
        SCOPED_TRACE(hint.name);
        engine::ObjectRef arrow = eng.scene().findAny(hint.name);
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(hint.hasEffect(*arrow));
        EXPECT_FALSE(arrow->parent());
        auto* sprite = arrow->findComponent<engine::Sprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(pictureExists(sprite->picture));
        EXPECT_GT(sprite->sortOrder, highestHallOrder);
        EXPECT_LT(sprite->sortOrder, lowestPopupOrder);
        // The bob's far end lies at depth 0, so an arrow resting elsewhere would drift in depth.
        EXPECT_EQ(arrow->position().z, 0.0f);
        watched.push_back({arrow.get(), sprite, arrow->position(), hint.reach});
    }

    // Three seconds of bobbing, with a finger dragging the hall a screen along in the middle of them.
    const engine::Vec3 contentFrom = hall->_ContentParent->position();
    const engine::Vec2 viewMin = camera->worldMin(), viewMax = camera->worldMax();
    engine::Vec2 finger = game::testing::screenOf(eng, {6, 2.6f, 0});
    for (int frame = 0; frame < 180; ++frame) {
        // The finger lands at frame 60, moves 30 pixels left in each of frames 61 to 90, 900 in
        // all, and lifts at 91. Input is set before the step, so each frame handles one move.
        if (frame == 60) eng.input().touchDown(0, finger);
        if (frame > 60 && frame <= 90) {
            finger.x -= 30;
            eng.input().touchMove(0, finger);
        }
        if (frame == 91) eng.input().touchUp(0, finger);
        eng.step(1.0 / 60);
        std::vector<Area> blocked = crowdAreas(*hall, *roster);
        blocked.insert(blocked.end(), buttons.begin(), buttons.end());
        for (Watched& w : watched) {
            const Area mine = areaOf(*w.arrow, *w.sprite);
            // Measured from the resting place in world space, so an arrow dragged along with the
            // hall would soon exceed its reach and fail.
            const float away = engine::Vec3::distance(w.arrow->position(), w.rest);
            w.farthest = std::max(w.farthest, away);
            EXPECT_LE(away, w.reach + 1e-3f) << w.arrow->name() << " frame " << frame;
            EXPECT_TRUE(mine.left >= viewMin.x && mine.right <= viewMax.x && mine.bottom >= viewMin.y &&
                        mine.top <= viewMax.y)
                << w.arrow->name() << " frame " << frame;
            for (const Area& other : blocked)
                EXPECT_FALSE(mine.overlaps(other)) << w.arrow->name() << " frame " << frame;
        }
    }
    // Proves that the drag really scrolled the hall. Without it, the checks on the arrows would
    // also pass in a hall that never moved.
    EXPECT_LT(hall->_ContentParent->position().x, contentFrom.x - 5);
    // Guards against an arrow that does not move at all, which would pass every check in the loop.
    // With a reach of 0.2 it must get more than 0.18 away.
    for (const Watched& w : watched) EXPECT_GT(w.farthest, 0.9f * w.reach) << w.arrow->name();
}

}  // namespace

namespace {

// What the popup offers is shown without words, and the purse stays bright over its shade.
TEST_F(SelectionSceneLoadTest, TheVideoPopupShowsAShortVideoFor200CoinsAndThePurseStaysOverItsShade) {
    engine::Object& popup = *eng.scene().findAny("Watch Video Popup");
    for (const char* picture : {"Short", "Arrow", "Reward", "Video"}) {
        engine::ObjectRef part = popup.findChild(picture);
        ASSERT_TRUE(part) << picture;
        EXPECT_TRUE(pictureExists(part->findComponent<engine::Sprite>()->picture)) << picture;
    }
    // The label's text is stored in the scene, while the amount is a constant in the code. A
    // change to the constant fails here until the scene's label is changed to match.
    EXPECT_EQ(popup.findChild("Reward/Amount")->findComponent<engine::TextLabel>()->text(),
              std::to_string(game::ConsumeAbleAds::kVideoCoins));
    // Takes the highest sort order in the whole popup, not just that of its dark backing, so the
    // purse has to be drawn above all of the popup's sprites.
    int shade = 0;
    forEachSprite(popup, [&](engine::Object&, engine::Sprite& s) { shade = std::max(shade, s.sortOrder); });
    for (const char* purse : {"Coin Bar", "Coin Bar/Coin Icon", "Coin Template"}) {
        SCOPED_TRACE(purse);
        EXPECT_GT(eng.scene().findAny(purse)->findComponent<engine::Sprite>()->sortOrder, shade)
            << "coins that arrive fly into a purse the shade does not dim";
    }
    // The counter is a text label, not a sprite, so it cannot share the loop above and its sort
    // order is read from the label.
    EXPECT_GT(eng.scene().findAny("Coin Counter")->findComponent<engine::TextLabel>()->sortOrder, shade);
}

}  // namespace
