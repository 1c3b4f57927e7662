#pragma once

#include <string>

#include "platform/notice/PlatformBridge.h"
#include "platform/scene/Behaviour.h"

namespace game {

// Short notices for the player, shown as toasts on the Android platform
// only. Each request posts a step to the platform's UI thread that carries
// its own text, so two requests in a row each show theirs.
class ToastMessage final : public engine::BehaviourOf<ToastMessage> {
public:
    TB_TYPE(ToastMessage)
    static void declare(engine::ClassDecl<ToastMessage>& d);

    static inline engine::Ref<ToastMessage> Instance;

    // The latest request; the posted step keeps a copy of its own.
    std::string toastString;
    engine::Activity* currentActivity = nullptr;

    void start() override;

    // On Android only; elsewhere nothing at all happens.
    void ShowToastMessage(std::string Message);
    // Posts the notice to the UI thread; callers test the platform first.
    void showToastOnUiThread(std::string toastString);
    // The posted step, on the UI thread. It reaches nothing of the behaviour,
    // which may be gone with its scene by the time the step runs.
    static void showToast(const std::string& text, engine::Activity& activity);
};

}  // namespace game
