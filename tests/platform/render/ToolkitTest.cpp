/*
 * Builds sprites and labels from scene JSON and checks both what they show and the exact lines
 * they log for bad input. The fixture loads one scene, runs a frame so that the components start,
 * and then empties the log, so each test sees only the lines it causes itself. Expected log lines
 * are compared whole, so a changed wording or a duplicate report fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/content/JsonSceneSource.h"
#include "platform/render/SpriteCollection.h"
#include "platform/render/TextLabel.h"
#include "platform/render/ToolkitSprite.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// A sheet of three button sprites, a button showing one, and the coin counter.
constexpr const char* kToolkitScene = R"({"objects": [
    {"name": "Sheet", "components": [{"type": "SpriteCollection", "sprites": ["btn_up", "btn_down", "btn_pressed"]}]},
    {"name": "Button", "components": [
        {"type": "ToolkitSprite", "collection": "Sheet", "spriteId": 2, "sortOrder": 4, "flipX": true}]},
    {"name": "Counter", "components": [
        {"type": "TextLabel", "text": "0", "color": "#ffcc00", "size": 0.75, "anchor": 2, "sortOrder": 9}]}
]})";

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(JsonSceneSource::buildFromText(kToolkitScene, "scenes/Toolkit.json", eng.scene(), error)) << error;
        // Sprites resolve their collection and report problems from start, so nothing about them
        // can be checked before this first frame.
        eng.step(1.0 / 60);
        button = eng.scene().find("Button")->findComponent<ToolkitSprite>();
        ASSERT_NE(button, nullptr);
        log.clear();
    }

    // Declared before the engine, so it is in place when the engine is built and outlives it.
    testkit::LogCapture log;
    Engine eng;
    // Belongs to the scene; SetUp asserts that it is not null, so the tests use it unchecked.
    ToolkitSprite* button = nullptr;
};

TEST_F(ToolkitTest, TextLabelShowsTheTextItIsGiven) {
    auto* label = eng.scene().find("Counter")->findComponent<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "0");
    // The scene gives the anchor as the number 2, which must arrive as Right.
    EXPECT_EQ(label->anchor, TextAnchor::Right);
    EXPECT_FLOAT_EQ(label->size, 0.75f);
    EXPECT_EQ(label->sortOrder, 9);
    label->setText(std::to_string(30));
    EXPECT_EQ(label->text(), "30");
}

TEST_F(ToolkitTest, SpritesAreFoundByNameAndUnknownOnesLeaveTheSpriteAlone) {
    EXPECT_EQ(button->picture(), Picture{"btn_pressed"}) << "the scene's sprite id resolves to its picture";
    EXPECT_TRUE(button->flipX);

    struct Case {
        const char* name;
        const char* sprite;
        int id;             // what getSpriteIdByName answers
        const char* shown;  // after setSprite(name)
    };
    // An id is the position in the sheet's sprite list, counted from 0; -1 stands for an unknown
    // name.
    const Case cases[] = {
        {"first sprite", "btn_up", 0, "btn_up"},
        {"another", "btn_down", 1, "btn_down"},
        {"unknown name", "btn_gone", -1, "btn_pressed"},
        {"names are exact", "Btn_Up", -1, "btn_pressed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines =
            c.id >= 0 ? std::vector<std::string>{}
                      : std::vector<std::string>{"toolkit sprite on \"Button\": no sprite named \"" +
                                                 std::string(c.sprite) + "\" in the collection on \"Sheet\""};
        // Each case starts from btn_pressed. Without this, "btn_gone" would be left showing
        // btn_down from the case before it.
        button->setSprite(2);
        log.clear();
        EXPECT_EQ(button->getSpriteIdByName(c.sprite), c.id);
        EXPECT_EQ(log.lines(), lines);
        // Emptied between the two calls, so that the lookup and setSprite are each held to their
        // own single line.
        log.clear();
        button->setSprite(std::string_view(c.sprite));
        EXPECT_EQ(button->picture(), Picture{c.shown});
        EXPECT_EQ(log.lines(), lines) << "setSprite reports an unknown name once";
    }

    log.clear();
    // Three sprites have ids 0 to 2, so 3 is the first one past the end. The refused id must not
    // be stored either.
    button->setSprite(3);
    EXPECT_EQ(button->spriteId, 2);
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "toolkit sprite on \"Button\": no sprite with id 3 in the collection on \"Sheet\""});
}

TEST_F(ToolkitTest, ABadIdOrAMissingCollectionIsReportedAndDrawsNothing) {
    // Loaded on top of the fixture's scene. Stray asks a sheet of one sprite for id 7, and Loose
    // names no collection.
    constexpr const char* kStrays = R"({"objects": [
        {"name": "Small Sheet", "components": [{"type": "SpriteCollection", "sprites": ["one"]}]},
        {"name": "Stray", "components": [{"type": "ToolkitSprite", "collection": "Small Sheet", "spriteId": 7}]},
        {"name": "Loose", "components": [{"type": "ToolkitSprite"}]}
    ]})";
    std::string error;
    ASSERT_TRUE(JsonSceneSource::buildFromText(kStrays, "scenes/Bad.json", eng.scene(), error)) << error;
    eng.step(1.0 / 60);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "ToolkitSprite.start: toolkit sprite on \"Stray\": no sprite with id 7 in the "
                               "collection on \"Small Sheet\"",
                               "ToolkitSprite.start: missing collection",
                           }));
    auto* loose = eng.scene().find("Loose")->findComponent<ToolkitSprite>();
    EXPECT_TRUE(eng.scene().find("Stray")->findComponent<ToolkitSprite>()->picture().empty());
    EXPECT_TRUE(loose->picture().empty());
    log.clear();
    // Called directly, the report lacks the "ToolkitSprite.start: " prefix that the same message
    // carried above.
    EXPECT_EQ(loose->getSpriteIdByName("btn_up"), -1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"missing collection"});
}

}  // namespace
