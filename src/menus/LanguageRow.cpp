/*
 * Builds a row of two arrows with a name between them and steps the game's language round a ring
 * of choices. An arrow's tap reaches Step() with its ObjectNumber as the direction; Step() asks
 * choiceAfter() for the next choice, saves it, switches the language and calls show(). The saved
 * preference is the record of the choice, and show() reads it back rather than keeping a copy.
 */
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
// Wider than the picture by 0.1 on each side, so a tap just beside the arrow still counts.
constexpr float kArrowTouch = 1.3f;  // 94 pixels at 1280 x 720
constexpr float kNameSize = 0.5f;
}  // namespace

void LanguageRow::declare(engine::ClassDecl<LanguageRow>& d) {
    d.field("width", &LanguageRow::width)
        .field("sortOrder", &LanguageRow::sortOrder)
        .method("Step", &LanguageRow::Step);
}

TB_REGISTER(LanguageRow)

void LanguageRow::start() {
    // Comes first because show() returns at once while there is no name label.
    build();
    show();
}

// A prefId that matches no language leaves the place at 0, so it steps as if the device's language
// were chosen.
int LanguageRow::choiceAfter(int prefId, int direction) {
    const auto all = engine::languages();
    // Where the choice stands: 0 the device's, i the i-th language.
    int at = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].prefId == prefId) at = static_cast<int>(i) + 1;
    const int count = static_cast<int>(all.size()) + 1;
    // The remainder of a negative number is negative in C++, hence the second count. With three
    // languages count is 4: back from 0 gives -1, then 3, the last language; on from 3 gives 4,
    // then 0, the device's. A direction of 0 steps on.
    at = ((at + (direction >= 0 ? 1 : -1)) % count + count) % count;
    return at == 0 ? 0 : all[static_cast<std::size_t>(at - 1)].prefId;
}

void LanguageRow::Step(int direction) {
    engine::PrefStore& prefs = engine().prefs();
    const int chosen = choiceAfter(prefs.getInt(engine::kLanguagePrefKey, 0), direction);
    // Saved before show(), which takes the name to display from the preferences.
    prefs.setInt(engine::kLanguagePrefKey, chosen);
    std::string problem;
    engine::switchLanguage(engine::startingLanguage({}, chosen, engine::systemLanguage()), problem);
    show();
}

void LanguageRow::show() {
    if (!name) return;
    const int chosen = engine().prefs().getInt(engine::kLanguagePrefKey, 0);
    const engine::Language* language = engine::languageByPrefId(chosen);
    // A language's own name in its own letters; the device's in the reader's words
    // (one line is drawn in one font: no name of another script beside them).
    name->setText(language ? std::string(language->ownName) : engine::tr("Like the device"));
    // "After" on the side the eye reads on to.
    const float reading = engine::rightToLeft(engine::readingLanguage()) ? -1.0f : 1.0f;
    for (int i = 0; i < 2; ++i) {
        engine::Object* arrow = m_arrows[i].get();
        if (!arrow) continue;
        const float side = (i == 0 ? -1.0f : 1.0f) * reading;
        // Puts the outer edge of the touch area on the row's edge: at width 7.2 the arrow sits
        // 2.95 from the middle, and 2.95 + 0.65 is 3.6, half the width.
        arrow->setLocalPosition({side * (width - kArrowTouch) / 2, 0, 0});
        // Mirrors whichever arrow is on the left, so the two keep pointing opposite ways after
        // swapping sides.
        if (engine::Sprite* sprite = arrow->findComponent<engine::Sprite>()) sprite->flipX = side < 0;
    }
}

void LanguageRow::build() {
    // The label doubles as the sign that the row is built; a second call would otherwise add
    // another set of arrows.
    if (name) return;
    engine::Scene& scene = engine().scene();
    engine::Object& label = scene.createObject("Name", &object());
    engine::TextLabel& text = label.addComponent<engine::TextLabel>();
    text.size = kNameSize;
    text.color = engine::Color{0.23f, 0.27f, 0.38f, 1};
    text.sortOrder = sortOrder + 1;
    // What the two touch areas leave, less a gap of 0.15 at each end: 7.2 - 2.6 - 0.3 is 4.3.
    text.box = {width - 2 * kArrowTouch - 0.3f, 0.7f};
    name = engine::Ref<engine::TextLabel>(&text);
    for (int i = 0; i < 2; ++i) {
        engine::Object& arrow = scene.createObject(i == 0 ? "Before" : "After", &object());
        engine::Sprite& sprite = arrow.addComponent<engine::Sprite>();
        sprite.picture.name = "menu/arrow";
        sprite.size = {kArrowSize, kArrowSize};
        sprite.sortOrder = sortOrder;
        arrow.addComponent<engine::BoxCollider>().size = {kArrowTouch, kArrowTouch, 0.2f};
        TapButton& button = arrow.addComponent<TapButton>();
        button.targetObject = engine::ObjectRef(&object());
        button.TouchUp = "Step";
        // Bound to the arrow, not to its side: when show() swaps them for right-to-left reading,
        // "After" still steps on.
        button.ObjectNumber = i == 0 ? -1 : 1;
        button.buttonPressedSound.name = "tap";
        m_arrows[i] = engine::ObjectRef(&arrow);
    }
}

LanguageRow& LanguageRow::place(engine::Scene& scene, engine::Object& parent, engine::Vec3 at, float width,
                                int sortOrder) {
    engine::Object& row = scene.createObject("Language Row", &parent);
    row.setLocalPosition(at);
    LanguageRow& choice = row.addComponent<LanguageRow>();
    // Both values must be set before build() runs, since it reads the sort order and the name's
    // box size just once.
    choice.width = width;
    choice.sortOrder = sortOrder;
    return choice;
}

}  // namespace game
