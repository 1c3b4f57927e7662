#pragma once

#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Ref.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

// The grown-ups' choice of language: the name of the one texts are shown in,
// in its own words, between two arrow buttons that step through "the
// device's language" and every language of the game. A step shows the texts
// in the new language at once and keeps the choice in the preference store
// (engine::kLanguagePrefKey, 0 for the device's), where every later start
// finds it before the system's language.
class LanguageRow final : public engine::ComponentOf<LanguageRow> {
public:
    TB_TYPE(LanguageRow)
    static void declare(engine::ClassDecl<LanguageRow>& d);

    engine::Ref<engine::TextLabel> name;

    // One choice on (+1) or back (-1), round.
    void Step(int direction);
    void start() override;

    // The width the row is laid out for (its texts are checked at it).
    static constexpr float kWidth = 8;

    // Builds the row, width across at its middle at, under parent (a panel
    // of the grown-ups' corner): the two arrows (touch areas of 1.3 world
    // units) and the name between them, drawn from sortOrder on.
    static LanguageRow& place(engine::Scene& scene, engine::Object& parent, engine::Vec3 at, float width,
                              int sortOrder);

    // The choices in order: 0 follows the device, then each language's prefId.
    static int choiceAfter(int prefId, int direction);

private:
    void show();
};

}  // namespace game
