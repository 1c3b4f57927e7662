#pragma once

#include "platform/reflect/ClassDecl.h"
#include "platform/scene/Array.h"
#include "platform/scene/Ref.h"

namespace engine {

// Where reading order matters (a panel's buttons, a word beside its picture,
// a close button in the corner the eye ends at), the objects listed sit
// mirrored across their parent's middle while the reading language runs
// right to left, and text labels on them anchor at the other end. A change of
// language moves them back or again.
class ReadingOrder final : public ComponentOf<ReadingOrder> {
public:
    TB_TYPE(ReadingOrder)
    static void declare(ClassDecl<ReadingOrder>& d);

    Array<ObjectRef> mirrored;

    void awake() override;
    void update() override;

private:
    void follow();

    bool m_mirrored = false;
    int m_seenChanges = -1;
};

}  // namespace engine
