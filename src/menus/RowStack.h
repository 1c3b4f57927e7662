#pragma once

#include "platform/scene/Behaviour.h"

namespace game {

// Stands the active children of its object one under the other, the first
// at local y top and each next spacing lower, as the rows of a panel: a new
// row is one more child in the scene, placed where it belongs in the order.
class RowStack final : public engine::BehaviourOf<RowStack> {
public:
    TB_TYPE(RowStack)
    static void declare(engine::ClassDecl<RowStack>& d);

    float top = 0;
    float spacing = 1;

    void awake() override;
};

}  // namespace game
