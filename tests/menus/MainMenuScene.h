#pragma once

#include <string>

#include "menus/MenuScenes.h"

namespace menus_test {

// The menu as the game lays it out: the settings button, a fan of three buttons (the last the music
// switch) gathered at the fold point inside a moved group, and the three panels, hidden.
inline std::string mainMenuText() {
    return sceneText(R"(,
    {"name": "Menu", "components": [
        {"type": "MainMenu", "SettingBtn": "Settings", "SettingAllBtn": ["Fan/more", "Fan/rate", "Fan/sound-on"]},
        {"type": "MainMenuButtons", "ExistPanel": "Exit", "RateUs": "RatePanel", "GDPRPanel": "Consent",
         "soundon": "menu/sound-on", "soundoff": "menu/sound-off"}]},
    {"name": "Settings", "position": [-6, -3], "components": [
        {"type": "BoxCollider"},
        {"type": "TapButton", "targetObject": "Menu", "TouchUp": "SettingsAnim", "ObjectNumber": 1, "targetScale": 1}]},
    {"name": "Fan", "position": [-2, -1], "children": [
        {"name": "more", "position": [5.92, 3.13], "components": [
            {"type": "BoxCollider", "size": [0.5, 0.5, 1]},
            {"type": "TapButton", "targetObject": "Menu", "TouchUp": "MoreGames", "targetScale": 1, "enabled": false}]},
        {"name": "rate", "position": [5.92, 3.13], "components": [
            {"type": "BoxCollider", "size": [0.5, 0.5, 1]},
            {"type": "TapButton", "targetObject": "Menu", "TouchUp": "RateUsPanelOpen", "targetScale": 1,
             "enabled": false}]},
        {"name": "sound-on", "position": [5.92, 3.13], "components": [
            {"type": "Sprite", "picture": "menu/sound-on"},
            {"type": "BoxCollider", "size": [0.5, 0.5, 1]},
            {"type": "TapButton", "targetObject": "Menu", "TouchUp": "SoundHandle", "ObjectNumber": 1,
             "targetScale": 1, "enabled": false}]}]},
    {"name": "Consent", "active": false},
    {"name": "RatePanel", "active": false},
    {"name": "Exit", "active": false})");
}

}  // namespace menus_test
