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
// finds it before the system's language. It makes its arrows and its name
// itself as it starts, width across at its object's middle, so that a scene
// places it with one component (the corner's Language row) and code with
// one call (place); the arrows swap sides while the language reads right to
// left.
class LanguageRow final : public engine::ComponentOf<LanguageRow> {
public:
    TB_TYPE(LanguageRow)
    static void declare(engine::ClassDecl<LanguageRow>& d);

    float width = kWidth;
    int sortOrder = 0;
    engine::Ref<engine::TextLabel> name;

    // One choice on (+1) or back (-1), round.
    void Step(int direction);
    void start() override;

    // The width the shipped corner gives it (its texts are checked at it).
    static constexpr float kWidth = 7.2f;

    // A row under parent (a panel of the grown-ups' corner), width across
    // at its middle at: the two arrows (touch areas of 1.3 world units) and
    // the name between them, drawn from sortOrder on, made as it starts.
    static LanguageRow& place(engine::Scene& scene, engine::Object& parent, engine::Vec3 at, float width,
                              int sortOrder);
    // Makes the arrows and the name (start does, once).
    void build();

    // The choices in order: 0 follows the device, then each language's prefId.
    static int choiceAfter(int prefId, int direction);

private:
    void show();

    engine::ObjectRef m_arrows[2];  // before, after
};

}  // namespace game
