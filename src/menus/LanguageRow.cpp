#include "menus/LanguageRow.h"

#include <string>

#include "frame/TapButton.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/PrefStore.h"
#include "platform/text/Translate.h"

namespace game {

namespace {
constexpr float kArrowSize = 1.1f;
constexpr float kArrowTouch = 1.3f;  // 94 pixels at 1280 x 720
constexpr float kNameSize = 0.5f;
}  // namespace

void LanguageRow::declare(engine::ClassDecl<LanguageRow>& d) {
    d.field("name", &LanguageRow::name).method("Step", &LanguageRow::Step);
}

TB_REGISTER(LanguageRow)

void LanguageRow::start() { show(); }

int LanguageRow::choiceAfter(int prefId, int direction) {
    const auto all = engine::languages();
    // Where the choice stands: 0 the device's, i the i-th language.
    int at = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].prefId == prefId) at = static_cast<int>(i) + 1;
    const int count = static_cast<int>(all.size()) + 1;
    at = ((at + (direction >= 0 ? 1 : -1)) % count + count) % count;
    return at == 0 ? 0 : all[static_cast<std::size_t>(at - 1)].prefId;
}

void LanguageRow::Step(int direction) {
    engine::PrefStore& prefs = engine().prefs();
    const int chosen = choiceAfter(prefs.getInt(engine::kLanguagePrefKey, 0), direction);
    prefs.setInt(engine::kLanguagePrefKey, chosen);
    std::string problem;
    engine::switchLanguage(engine::startingLanguage({}, chosen, engine::systemLanguage()), problem);
    show();
}

void LanguageRow::show() {
    if (!name) return;
    const int chosen = engine().prefs().getInt(engine::kLanguagePrefKey, 0);
    const engine::Language* language = engine::languageByPrefId(chosen);
    // The device's language says so, in the language it is.
    name->setText(language ? std::string(language->ownName)
                           : engine::fillIn(engine::tr("Like the device: {language}"),
                                            {{"language", engine::readingLanguage().ownName}}));
}

LanguageRow& LanguageRow::place(engine::Scene& scene, engine::Object& parent, engine::Vec3 at, float width,
                                int sortOrder) {
    engine::Object& row = scene.createObject("Language Row", &parent);
    row.setLocalPosition(at);
    LanguageRow& choice = row.addComponent<LanguageRow>();
    engine::Object& label = scene.createObject("Name", &row);
    engine::TextLabel& text = label.addComponent<engine::TextLabel>();
    text.size = kNameSize;
    text.color = engine::Color{0.42f, 0.27f, 0.2f, 1};
    text.sortOrder = sortOrder + 1;
    text.box = {width - 2 * kArrowTouch - 0.3f, 0.7f};
    choice.name = engine::Ref<engine::TextLabel>(&text);
    for (const int direction : {-1, 1}) {
        engine::Object& arrow = scene.createObject(direction < 0 ? "Before" : "After", &row);
        arrow.setLocalPosition({static_cast<float>(direction) * (width - kArrowTouch) / 2, 0, 0});
        engine::Sprite& sprite = arrow.addComponent<engine::Sprite>();
        sprite.picture.name = "menu/arrow";
        sprite.size = {kArrowSize, kArrowSize};
        sprite.flipX = direction < 0;
        sprite.sortOrder = sortOrder;
        arrow.addComponent<engine::BoxCollider>().size = {kArrowTouch, kArrowTouch, 0.2f};
        TapButton& button = arrow.addComponent<TapButton>();
        button.targetObject = engine::ObjectRef(&row);
        button.TouchUp = "Step";
        button.ObjectNumber = direction;
        button.buttonPressedSound.name = "tap";
    }
    return choice;
}

}  // namespace game
