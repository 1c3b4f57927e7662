#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/HeadlessOptions.h"

namespace web {

// What the page's address asks for, as the game binary's options name it:
// ?scene=Selection&seed=7, a replay script fetched from the same site
// (?replay=PATH, read by the page into /replay.txt before the game starts),
// and ?at=SECONDS for a still: the game runs on the fixed step to that
// moment, as fast as it can, draws it once and stops (with &dump, the
// objects into the log). Without options the game simply plays.
struct PageOptions {
    headless::HeadlessOptions run;
    std::optional<double> at;
    // What the browser says its reader reads, most wanted first (?lang=CODE wins over it).
    std::vector<std::string> browserLanguages;
    // One line for each option that was refused, and what was done instead.
    std::vector<std::string> problems;
};

PageOptions readPageOptions(const std::string& contentDir);

}  // namespace web
