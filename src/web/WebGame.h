#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "headless/HeadlessBackend.h"
#include "run/HeadlessRunner.h"
#include "run/LogPrinter.h"
#include "run/ReplayPlayer.h"
#include "web/CanvasRenderer.h"
#include "web/PageInput.h"
#include "web/PageOptions.h"
#include "web/PageStorage.h"

namespace web {

class WebAudioBackend;

// The game in the page: the headless backend's engine and content with the
// browser's services (canvas, Web Audio, local storage, links), driven one
// animation frame at a time. It waits for its pictures and font before the
// first frame, so that the first frame shows everything.
class WebGame {
public:
    explicit WebGame(const PageOptions& options);

    // False, with the reason, when the start scene cannot be loaded.
    bool start(std::string& error);
    // One animation frame; false once the game is over (quit, or a still taken).
    bool frame(double nowMs);

    // For tests and bug reports in the page: the scene's name; an object (a
    // replay target) as the dump shows it; where on the page, in CSS pixels,
    // a finger touches to reach it ("x,y"); "drawn": the share of the canvas
    // the last frame drew again (0 to 1); "undecoded": how many pictures it
    // showed were still decoding, so not drawn; "sharpened": how many pictures
    // were drawn from a smaller raster of themselves for a while, then made
    // sharp; "read ahead": the scenes whose files were read before their
    // load, comma-separated; "redraw": draws the frame again
    // whole, at once. Empty when there is no such thing.
    std::string inspect(const std::string& what, const std::string& target);
    // The browser's back (page/boot.js keeps a page of history to take it).
    void backKey() {
        if (m_input) m_input->backKey();
    }

private:
    // ?lang=, else the grown-ups' choice, else the browser's; the page speaks it too.
    void startLanguage();
    // The page's own words in the language texts show in now.
    void speakPage();
    PageLayout layout() const;
    std::string pagePointOf(const std::string& target);
    void draw(const PageLayout& layout);
    // Runs to the still's moment at once, then draws it when it can; false once drawn.
    bool takeStill();
    // This scene, then those a child may meet after it, the likeliest first.
    static std::vector<std::string> scenesAfter(const std::string& scene);

    PageOptions m_options;
    headless::LogPrinter m_log;
    PageStorage m_storage;
    std::unique_ptr<headless::HeadlessBackend> m_backend;
    std::optional<headless::ReplayPlayer> m_replay;
    std::optional<headless::HeadlessRunner> m_runner;
    CanvasRenderer m_renderer;
    WebAudioBackend* m_audio = nullptr;  // the engine's own
    std::optional<PageInput> m_input;
    double m_lastMs = -1;
    double m_runTime = 0;
    bool m_drawn = false;
    bool m_stillReached = false;
    bool m_leadIn = false;
    int m_pageSpeaks = -1;  // the language change the page's words are in
    std::string m_drawnScene;
    int m_waitingFrames = 0;  // frames a new scene may still wait for its pictures
    std::string m_nextScenesFor;
    std::vector<std::string> m_nextScenes;
    std::vector<std::string> m_scenesToRead;  // the next scenes whose files are not read ahead yet
    int m_framesInScene = 0;
    std::set<std::string> m_scenesReadAhead;
};

}  // namespace web
