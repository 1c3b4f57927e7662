/*
 * Turns a notice into an Android toast in two steps: the caller's side takes the current activity
 * and posts a closure, and the closure builds and shows the toast on the UI thread. Nothing is
 * handed back to the caller.
 */
#include "ads/ToastMessage.h"

#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/services/AppServices.h"

namespace game {

void ToastMessage::declare(engine::ClassDecl<ToastMessage>& d) {
    d.field("toastString", &ToastMessage::toastString)
        .method("ShowToastMessage", &ToastMessage::ShowToastMessage)
        .method("showToastOnUiThread", &ToastMessage::showToastOnUiThread);
}

void ToastMessage::start() { Instance = this; }

void ToastMessage::ShowToastMessage(std::string Message) {
    if (engine().app().platformKind() == engine::PlatformKind::Android) showToastOnUiThread(std::move(Message));
}

void ToastMessage::showToastOnUiThread(std::string text) {
    engine::Activity& activity = engine().bridge().currentActivity();
    toastString = text;
    currentActivity = &activity;
    // The text is moved only after toastString has taken its copy. The activity is captured by
    // reference, so it has to outlive the posted step.
    activity.runOnUiThread([text = std::move(text), &activity] { showToast(text, activity); });
}

void ToastMessage::showToast(const std::string& text, engine::Activity& activity) {
    engine::debugLog().write("Running on UI thread");
    engine::ApplicationContext& context = activity.applicationContext();
    const engine::Toast toast = engine::Toast::makeText(context, text, engine::ToastLength::Short);
    toast.show();
}

TB_REGISTER(ToastMessage)

}  // namespace game
