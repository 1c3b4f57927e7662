#pragma once

#include <gtest/gtest.h>

#include "effects/RotateEffect.h"
#include "frame/TapButton.h"
#include "platform/scene/Object.h"

namespace levels_test {

// A kitchen's decoration (a window, a shelf) answers a tap by wiggling itself.
inline void expectWigglesAtATap(engine::Object& o) {
    auto* button = o.findComponent<game::TapButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->targetObject.get(), &o);
    EXPECT_EQ(button->TouchUp, "RotatingEffect");
    ASSERT_NE(o.findComponent<game::RotateEffect>(), nullptr);
    EXPECT_EQ(o.findComponent<game::RotateEffect>()->ObjRotate.get(), &o);
}

}  // namespace levels_test
