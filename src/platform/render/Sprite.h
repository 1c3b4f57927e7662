#pragma once

#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/render/Picture.h"

namespace engine {

// A picture drawn at its object's transform. Lower sort orders are drawn
// first; ties keep scene order. size is the picture's extent in world units
// at scale 1.
class Sprite final : public ComponentOf<Sprite> {
public:
    TB_TYPE(Sprite)
    static void declare(ClassDecl<Sprite>& d);

    Picture picture;
    Color color = Color::white();
    int sortOrder = 0;
    bool flipX = false;
    Vec2 size = {1, 1};
    // Scrolls the picture inside its rectangle (wraps around); a material offset.
    Vec2 textureOffset;

    const Picture& sprite() const { return picture; }
    void setSprite(Picture p) { picture = std::move(p); }
    void clear() { picture = {}; }
    bool cleared() const { return picture.empty(); }
    Color getColor() const { return color; }
    void setColor(Color c) { color = c; }
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    // Visibility is the component's enabled flag, as for any renderer.
    bool visible() const { return enabled(); }
    void setVisible(bool v) { setEnabled(v); }
};

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial = 2 };
constexpr int enumValueCount(FillMethod) { return 3; }

// A picture shown in part: fillAmount 0 shows nothing, 1 all of it. Radial
// fills sweep clockwise from the top.
class FilledImage final : public ComponentOf<FilledImage> {
public:
    TB_TYPE(FilledImage)
    static void declare(ClassDecl<FilledImage>& d);

    Picture picture;
    Color color = Color::white();
    int sortOrder = 0;
    Vec2 size = {1, 1};
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillFromEnd = false;  // right, top or counter-clockwise

    float getFillAmount() const { return fillAmount; }
    void setFillAmount(float amount);
};

}  // namespace engine
