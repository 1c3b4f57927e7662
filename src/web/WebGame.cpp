#include "web/WebGame.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "frame/BuildOrder.h"
#include "run/ObjectDump.h"
#include "run/ReplayScript.h"
#include "run/ReplayTarget.h"
#include "run/TargetResolver.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/core/DebugLog.h"
#include "platform/services/AppServices.h"
#include "platform/services/OpenElsewhere.h"
#include "platform/services/StoragePrefStore.h"
#include "platform/text/Translate.h"
#include "web/PageBridge.h"
#include "web/WebAppServices.h"
#include "web/WebAudioBackend.h"

namespace web {

namespace {

// As the desktop window counts them: a stall (a tab brought back) is one
// long frame, not a jump over the game.
constexpr double kShortestFrame = 0.001;
constexpr double kLongestFrame = 0.1;
constexpr double kFirstFrame = 1.0 / 60.0;
constexpr double kStillLeadIn = 0.5;
constexpr const char* kPrefsKey = "tinybistro-prefs";
// The share of a frame that reads pictures from the content for the page to decode in its
// spare time, in real milliseconds.
constexpr double kPreloadingMs = 1.5;
// A new scene whose pictures are still decoding waits for them, the last frame shown, this many frames at most.
constexpr int kLongestWaitForPictures = 30;
// The scenes whose pictures are decoded first: this one and the next three.
constexpr std::size_t kScenesLookedAhead = 4;
// A new scene plays this many frames before the next scenes' files are read, one a frame:
// parsing the hall's costs a slow phone 20 ms, better spent while the child looks than in its load.
constexpr int kFramesBeforeReadingAhead = 20;
// The share of a frame that makes sound clips ahead, in real milliseconds.
constexpr double kSoundMakingMs = 2.5;

headless::BackendSettings settingsOf(const headless::HeadlessOptions& run) {
    headless::BackendSettings settings;
    settings.seed = run.seed;
    settings.contentDir = run.contentDir;
    settings.buildList = game::buildOrder();
    return settings;
}

}  // namespace

WebGame::WebGame(const PageOptions& options)
    : m_options(options),
      m_log(std::cout),
      m_renderer(options.run.contentDir / "art", options.run.contentDir / "scenes") {
    for (const std::string& problem : m_options.problems) std::cerr << problem << '\n';
    m_backend = std::make_unique<headless::HeadlessBackend>(settingsOf(m_options.run));
    engine::Engine& engine = m_backend->engine();
    engine.setPrefs(std::make_unique<engine::StoragePrefStore>(m_storage, kPrefsKey));
    engine.setApp(std::make_unique<WebAppServices>());
    auto audio = std::make_unique<WebAudioBackend>(m_options.run.contentDir / "sounds");
    m_audio = audio.get();
    engine.audio().setBackend(std::move(audio));
    m_input.emplace(engine);
    startLanguage();
    if (!tb_storage_owner()) tb_page_notice(engine::tr(engine::kOpenElsewhereNotice).c_str(), 12);
    tb_font_load("/font/text.ttf", "TinyBistroText");
    tb_font_load("/font/arabic.ttf", "TinyBistroArabic");
    tb_font_load("/font/japanese.otf", "TinyBistroJapanese");
}

void WebGame::startLanguage() {
    engine::Engine& engine = m_backend->engine();
    const engine::Language* browser = engine::matchFirst(m_options.browserLanguages);
    engine::setSystemLanguage(browser);
    const engine::Language& language =
        engine::startingLanguage(m_options.run.lang, engine.prefs().getInt(engine::kLanguagePrefKey, 0), browser);
    std::string problem;
    engine::useLanguage(language, m_options.run.contentDir, problem);
    if (!problem.empty()) std::cerr << problem << '\n';
    speakPage();
}

void WebGame::speakPage() {
    m_pageSpeaks = engine::languageChanges();
    const engine::Language& language = engine::readingLanguage();
    const std::string code(language.code);
    tb_page_speak(code.c_str(), engine::rightToLeft(language) ? 1 : 0, engine::tr("Tiny Bistro").c_str(),
                  engine::tr("Full screen").c_str(), engine::tr("Thank you for playing! Tap to play again.").c_str());
}

bool WebGame::start(std::string& error) {
    if (m_options.run.replay) {
        // A script that cannot be parsed ends the start here, before a scene is loaded.
        headless::ReplayParse parsed = headless::loadReplayScript(*m_options.run.replay);
        if (!parsed.ok()) {
            error = parsed.error;
            return false;
        }
        m_replay.emplace(std::move(parsed.script));
    }
    // Cameras and input read the screen's size from the first frame on.
    const PageLayout page = layout();
    m_backend->engine().setScreenSize(page.area.size());
    m_input->setLayout(page);
    const std::vector<std::string>& order = game::buildOrder();
    // A scene named in the options wins, then the first of the build order; with an empty order,
    // loadScene gets an empty name.
    const std::string scene = !m_options.run.scene.empty() ? m_options.run.scene : order.empty() ? "" : order.front();
    if (!m_backend->loadScene(scene, error)) return false;
    m_runner.emplace(*m_backend, m_options.run.step);
    // The runner gets a pointer into m_replay, so the script must stay in place as long as the
    // runner uses it.
    m_runner->setReplay(m_replay ? &*m_replay : nullptr);
    return true;
}

PageLayout WebGame::layout() const {
    float canvas[6] = {1, 1, 0, 0, 1, 0};
    tb_canvas_layout(canvas);
    PageLayout page;
    page.canvasPixels = {canvas[0], canvas[1]};
    page.cssOrigin = {canvas[2], canvas[3]};
    page.pixelRatio = canvas[4];
    page.upright = canvas[5] != 0;
    page.area = engine::GameArea::fit(canvas[0], canvas[1]);
    return page;
}

void WebGame::draw(const PageLayout& page) {
    m_renderer.draw(m_backend->engine(), page.area, page.canvasPixels);
    // Reported once. From then on m_drawn makes frame stop waiting for pictures and preload others
    // instead.
    if (!m_drawn) tb_page_first_frame(m_runTime);
    m_drawn = true;
}

bool WebGame::takeStill() {
    engine::Engine& engine = m_backend->engine();
    const PageLayout page = layout();
    engine.setScreenSize(page.area.size());
    if (!m_stillReached) {
        // The last half second is drawn as it plays, a frame at a time, so
        // that the still shows what the canvas keeps from frame to frame.
        const double at = *m_options.at;
        const double until = m_leadIn ? std::min(at, m_runTime + kFirstFrame) : std::max(0.0, at - kStillLeadIn);
        m_leadIn = true;
        m_runner->runUntil(until);
        m_runTime = m_runner->runTime();
        if (until < at) {
            draw(page);
            return true;
        }
        m_stillReached = true;
    }
    // The moment's own pictures, which the start did not need, may still be decoding.
    if (!m_renderer.readyFor(engine)) return true;
    draw(page);
    if (m_options.run.dump) headless::dumpScene(engine.scene(), std::cout);
    std::cout.flush();
    tb_page_still();
    return false;
}

std::vector<std::string> WebGame::scenesAfter(const std::string& scene) {
    // This one (what it shows later), then the build order from the scene after it round:
    // the order a child playing on meets them in (the hall's kitchens come after it, and it
    // after the menu).
    const std::vector<std::string>& order = game::buildOrder();
    const auto at = std::find(order.begin(), order.end(), scene);
    std::vector<std::string> next{scene};
    if (at == order.end()) {
        next.insert(next.end(), order.begin(), order.end());
    } else {
        next.insert(next.end(), at + 1, order.end());
        next.insert(next.end(), order.begin(), at);
    }
    // Reading every scene file at once would be a long frame; the rest come in the art folder's order.
    next.resize(std::min(next.size(), kScenesLookedAhead));
    return next;
}

bool WebGame::frame(double nowMs) {
    engine::Engine& engine = m_backend->engine();
    // Nothing is shown, and the game does not start, until its first frame
    // can be shown whole; then the other pictures decode while it plays.
    if (m_options.at) return takeStill();
    if (!m_drawn && !m_renderer.readyFor(engine)) return true;
    // A scene that came before its pictures decoded: the last frame stays until they have,
    // and the game waits with it, so that nothing of it pops in.
    if (m_waitingFrames > 0) {
        if (--m_waitingFrames > 0 && !m_renderer.readyFor(engine)) {
            m_lastMs = nowMs;
            return true;
        }
        m_waitingFrames = 0;
    }
    if (m_drawn) {
        tb_frame_begin();
        if (m_nextScenesFor != engine.sceneName()) {
            m_nextScenesFor = engine.sceneName();
            m_nextScenes = scenesAfter(m_nextScenesFor);
            m_scenesToRead.assign(m_nextScenes.begin() + 1, m_nextScenes.end());
            m_framesInScene = 0;
        }
        if (++m_framesInScene > kFramesBeforeReadingAhead && !m_scenesToRead.empty()) {
            m_backend->readSceneAhead(m_scenesToRead.front());
            m_scenesReadAhead.insert(m_scenesToRead.front());
            m_scenesToRead.erase(m_scenesToRead.begin());
        }
        m_renderer.preloadSome(kPreloadingMs, m_nextScenes);
        m_audio->makeAhead(kSoundMakingMs);
    }
    const PageLayout page = layout();
    engine.setScreenSize(page.area.size());
    m_input->setLayout(page);
    m_input->setCovered(page.upright);
    engine::AppServices& app = engine.app();
    app.setOrientation(page.upright ? engine::Orientation::Portrait : engine::Orientation::Landscape);
    const double seconds =
        m_lastMs < 0 ? kFirstFrame : std::clamp((nowMs - m_lastMs) / 1000.0, kShortestFrame, kLongestFrame);
    m_lastMs = nowMs;
    if (m_replay) m_replay->feed(engine, m_runTime);
    engine.step(seconds);
    m_runTime += seconds;
    // The grown-ups may have chosen another language in the corner.
    if (m_pageSpeaks != engine::languageChanges()) speakPage();
    if (app.quitRequested()) {
        engine.audio().backend().setPaused(true);
        tb_page_quit();
        return false;
    }
    if (engine.sceneName() != m_drawnScene && !m_renderer.readyFor(engine)) {
        m_drawnScene = engine.sceneName();
        m_waitingFrames = kLongestWaitForPictures;
        return true;
    }
    m_drawnScene = engine.sceneName();
    draw(page);
    return true;
}

// The way back from PageInput's conversion: canvas x 300 at pixel ratio 2 and origin 10 gives 300
// / 2 + 10 = "160.00". A target that cannot be parsed, found or projected gives an empty string.
std::string WebGame::pagePointOf(const std::string& target) {
    std::string error;
    const std::optional<headless::ReplayTarget> parsed = headless::parseTarget(target, error);
    if (!parsed) return {};
    const headless::TargetResolver resolver(m_backend->engine());
    const std::optional<engine::Vec3> world = resolver.worldPoint(*parsed);
    const std::optional<engine::Vec2> screen = world ? resolver.screenPointOf(*world) : std::nullopt;
    if (!screen) return {};
    const PageLayout page = layout();
    const engine::Vec2 canvas = page.area.toOutputPoint(*screen);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f,%.2f", canvas.x / page.pixelRatio + page.cssOrigin.x,
                  canvas.y / page.pixelRatio + page.cssOrigin.y);
    return text;
}

std::string WebGame::inspect(const std::string& what, const std::string& target) {
    if (what == "scene") return m_backend->engine().sceneName();
    if (what == "point") return pagePointOf(target);
    if (what == "drawn") return std::to_string(m_renderer.lastDrawnShare());
    if (what == "undecoded") return std::to_string(m_renderer.lastUndecoded());
    if (what == "sharpened") return std::to_string(m_renderer.standInsSharpened());
    if (what == "read ahead") {
        std::string names;
        for (const std::string& name : m_scenesReadAhead) names += (names.empty() ? "" : ",") + name;
        return names;
    }
    if (what == "redraw") {
        m_renderer.redrawWhole();
        draw(layout());
        return "drawn";
    }
    if (what != "object") return {};
    std::string error;
    const std::optional<headless::ReplayTarget> parsed = headless::parseTarget(target, error);
    const engine::Object* found = parsed ? headless::TargetResolver(m_backend->engine()).findObject(*parsed) : nullptr;
    return found ? headless::describeObject(*found) : std::string();
}

}  // namespace web
