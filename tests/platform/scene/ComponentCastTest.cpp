#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

namespace {

using namespace engine;

// A class with a subclass of its own, so a cast to it cannot stop at the
// exact class.
class Stove : public BehaviourOf<Stove> {
public:
    TB_TYPE(Stove)
};

class Oven final : public ComponentOf<Oven, Stove> {
public:
    TB_TYPE(Oven)
};

// Finding and referring by class go through the same cast: an exact class,
// a final one, a base with a subclass and an abstract base must all answer
// as the language's own cast would.
TEST(ComponentCastTest, EveryKindOfClassIsFoundAsTheLanguageCastWould) {
    Engine eng;
    Scene& scene = eng.scene();
    Object& kitchen = scene.createObject("kitchen");
    kitchen.addComponent<BoxCollider>();
    Oven& oven = kitchen.addComponent<Oven>();
    Sprite& sprite = kitchen.addComponent<Sprite>();
    Object& hall = scene.createObject("hall");
    Stove& stove = hall.addComponent<Stove>();

    EXPECT_EQ(kitchen.findComponent<Sprite>(), &sprite) << "a final class behind others";
    EXPECT_EQ(kitchen.findComponent<Stove>(), &oven) << "a subclass counts as its base";
    EXPECT_EQ(kitchen.findComponent<Oven>(), &oven);
    EXPECT_EQ(hall.findComponent<Oven>(), nullptr) << "a base is not its subclass";
    EXPECT_EQ(hall.findComponent<Stove>(), &stove);
    EXPECT_EQ(kitchen.findComponent<Collider>(), kitchen.findComponent<BoxCollider>()) << "an abstract base";
    EXPECT_EQ(hall.findComponent<Sprite>(), nullptr);
    EXPECT_EQ(kitchen.findComponents<Stove>().size(), 1u);

    EXPECT_EQ(Ref<Stove>(oven.id()).get(), &oven);
    EXPECT_EQ(Ref<Oven>(stove.id()).get(), nullptr);
    EXPECT_EQ(Ref<Sprite>(oven.id()).get(), nullptr);
    EXPECT_EQ(Ref<Sprite>(sprite.id()).get(), &sprite);
    EXPECT_EQ(Ref<Collider>(kitchen.findComponent<BoxCollider>()->id()).get(), kitchen.findComponent<BoxCollider>());
}

}  // namespace
