/*
 * Checks how ToolkitCamera::find chooses a scene's camera: the first live marker whose object also
 * has a Camera, or null. One scene is taken through a chain of changes, each expectation resting
 * on the state left by the steps before it, so they cannot be reordered freely. A second engine
 * then shows that the scenes do not mix.
 */
#include "platform/render/ToolkitCamera.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace {

using namespace engine;

// The markers are remembered as they are enabled and disabled, not looked up
// by a walk: every way a marker stops counting must show.
TEST(ToolkitCameraTest, FindsTheFirstLiveMarkerOfItsOwnSceneOnly) {
    Engine eng;
    Scene& scene = eng.scene();
    Object& rig = scene.createObject("rig");
    // Sits below the rig, so switching off the rig tests an inactive parent while this object's
    // own flag stays set.
    Object& first = scene.createObject("first", &rig);
    Camera& firstCamera = first.addComponent<Camera>();
    ToolkitCamera& firstMarker = first.addComponent<ToolkitCamera>();
    Object& second = scene.createObject("second");
    Camera& secondCamera = second.addComponent<Camera>();
    second.addComponent<ToolkitCamera>();
    Object& bare = scene.createObject("marker without a camera");
    bare.addComponent<ToolkitCamera>();
    eng.step(1.0 / 60);

    EXPECT_EQ(ToolkitCamera::find(scene), &firstCamera) << "two in the tree: the first";
    firstMarker.setEnabled(false);
    EXPECT_EQ(ToolkitCamera::find(scene), &secondCamera);
    firstMarker.setEnabled(true);
    second.setActive(false);
    EXPECT_EQ(ToolkitCamera::find(scene), &firstCamera);
    rig.setActive(false);
    EXPECT_EQ(ToolkitCamera::find(scene), nullptr) << "an inactive parent";
    rig.setActive(true);
    scene.destroyImmediate(firstMarker);
    // The bare marker is now the only live one, so null proves that a marker without a Camera is
    // passed over.
    EXPECT_EQ(ToolkitCamera::find(scene), nullptr);
    second.setActive(true);
    EXPECT_EQ(ToolkitCamera::find(scene), &secondCamera);

    Engine other;
    EXPECT_EQ(ToolkitCamera::find(other.scene()), nullptr) << "another engine's scene";
    Object& elsewhere = other.scene().createObject("elsewhere");
    Camera& elsewhereCamera = elsewhere.addComponent<Camera>();
    elsewhere.addComponent<ToolkitCamera>();
    other.step(1.0 / 60);
    EXPECT_EQ(ToolkitCamera::find(other.scene()), &elsewhereCamera);
    EXPECT_EQ(ToolkitCamera::find(scene), &secondCamera);
}

}  // namespace
