// The game in a browser page: the page (page/boot.js) starts this once the
// content is in the virtual file system, and the browser's animation frames
// drive it from then on.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "web/PageOptions.h"
#include "web/WebGame.h"

namespace {

std::unique_ptr<web::WebGame> g_game;

void animationFrame() {
    if (g_game && !g_game->frame(emscripten_get_now())) emscripten_cancel_main_loop();
}

}  // namespace

// The page's window.tinyBistroPage.inspect (page/boot.js): valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tb_inspect(const char* what, const char* target) {
    static std::string answer;
    answer = g_game ? g_game->inspect(what, target) : std::string();
    return answer.c_str();
}

// The browser's or the device's back, taken by the page while the game plays.
extern "C" EMSCRIPTEN_KEEPALIVE void tb_back_key() {
    if (g_game) g_game->backKey();
}

int main() {
    // Outlives main: the browser calls the frames after it has returned.
    g_game = std::make_unique<web::WebGame>(web::readPageOptions("/content"));
    std::string error;
    if (!g_game->start(error)) {
        std::cerr << "tinybistro: " << error << '\n';
        g_game.reset();
        return 1;
    }
    emscripten_set_main_loop(&animationFrame, 0, false);
    return 0;
}
