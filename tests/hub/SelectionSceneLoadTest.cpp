// The shipped "Selection" file: it loads cleanly, and every object, field and
// picture the hall's behaviours rely on is filled in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/BuildOrder.h"
#include "frame/GameManager.h"
#include "frame/TapButton.h"
#include "hub/CharacterHandler.h"
#include "hub/LevelSelection.h"
#include "hub/TableDustTrigger.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ScrollView.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = TB_CONTENT_DIR;

class SelectionSceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameManager::Instance().ActiveChars = 0;
        eng.setSceneSource(&scenes);
        eng.setBuildList(game::buildOrder());
        ASSERT_TRUE(eng.loadSceneNow("Selection")) << (log.lines().empty() ? "" : log.lines().back());
        eng.step(1.0 / 60);
    }
    void TearDown() override { game::GameManager::Instance().ActiveChars = 0; }

    template <class T>
    T* firstOf() {
        T* found = nullptr;
        eng.scene().forEachObject([&](engine::Object& o) {
            if (!found) found = o.findComponent<T>();
        });
        return found;
    }

    static bool pictureExists(const engine::Picture& p) {
        return !p.empty() && fs::is_regular_file(kContent / "art" / (p.name + ".svg"));
    }

    engine::testkit::LogCapture log;
    engine::JsonSceneSource scenes{kContent / "scenes"};
    engine::Engine eng;
};

TEST_F(SelectionSceneLoadTest, LoadsWithoutAContentReport) {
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
        ASSERT_GE(a.items.size(), a.choices + 1);
        for (long k = 1; k <= a.choices; ++k) EXPECT_TRUE(pictureExists(a.items[k])) << "choice " << k;
    }
    for (const engine::ObjectRef* single :
         {&hall->Tray, &hall->FoodPlate, &hall->DustCleaner, &hall->WatchAdsPop, &hall->_ContentParent})
        EXPECT_TRUE(*single);
    EXPECT_EQ(hall->DustCleaner->tag(), "dust");
}

TEST_F(SelectionSceneLoadTest, TheRosterTheDustAndTheNamedSoundsAreThere) {
    game::CharacterHandler* roster = firstOf<game::CharacterHandler>();
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(roster->_Character.size(), 8);
    for (long i = 0; i < roster->_Character.size(); ++i) EXPECT_TRUE(roster->_Character[i]) << "figure " << i;
    EXPECT_GE(roster->_ChairPos.size(), 7);
    EXPECT_TRUE(roster->_Parent);

    int dustTriggers = 0;
    eng.scene().forEachObject(
        [&](engine::Object& o) { dustTriggers += o.findComponent<game::TableDustTrigger>() ? 1 : 0; });
    EXPECT_EQ(dustTriggers, 8);

    engine::ObjectRef scroll = eng.scene().findAny("Scroll View");
    ASSERT_TRUE(scroll);
    EXPECT_NE(scroll->findComponent<engine::ScrollView>(), nullptr);

    std::vector<std::string> sounds = {"ha1", "ha2", "ha3", "jump", "foodeat", "coins"};
    for (int i = 1; i <= 14; ++i) sounds.push_back("random" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) sounds.push_back("v" + std::to_string(i));
    for (const std::string& name : sounds) {
        engine::ObjectRef o = eng.scene().findAny(name);
        ASSERT_TRUE(o) << name;
        const auto* source = o->findComponent<engine::SoundSource>();
        ASSERT_NE(source, nullptr) << name;
        EXPECT_TRUE(fs::is_regular_file(kContent / "sounds" / (source->clip.name + ".json"))) << name;
    }
    for (const char* particles : {"dustpar", "taskcomplt"}) {
        engine::ObjectRef o = eng.scene().findAny(particles);
        ASSERT_TRUE(o) << particles;
        EXPECT_NE(o->findComponent<engine::ParticleEmitter>(), nullptr) << particles;
    }
}

}  // namespace
