/*
 * Gathers what the page's address and the browser ask for into one PageOptions. A refused value
 * does not stop the start: it adds a line to problems and reading goes on.
 */
#include "web/PageOptions.h"

#include <algorithm>
#include <cstdlib>

#include "run/TextScan.h"
#include "web/PageBridge.h"

namespace web {

namespace {

// Null means the option was not given, while an empty text still counts as given, which is enough
// for dump. The text is copied before it is freed.
std::optional<std::string> option(const char* name) {
    char* text = tb_page_option(name);
    if (!text) return std::nullopt;
    std::string value = text;
    std::free(text);
    return value;
}

}  // namespace

PageOptions readPageOptions(const std::string& contentDir) {
    PageOptions page;
    page.run.contentDir = contentDir;
    page.run.log = true;
    page.run.dump = option("dump").has_value();
    for (const char* name : {"scene", "seed", "replay", "lang"}) {
        const std::optional<std::string> value = option(name);
        if (!value) continue;
        // The page has put the fetched script here; no path of the address reaches the file system.
        const std::string given = std::string(name) == "replay" ? "/replay.txt" : *value;
        std::string error;
        headless::readValueOption(page.run, std::string("--") + name, given, error);
        if (!error.empty()) page.problems.push_back("page option " + std::string(name) + ": " + error + "; not used");
    }
    if (const std::optional<std::string> at = option("at")) {
        const std::optional<double> seconds = headless::readNumber(*at);
        if (seconds && *seconds >= 0)
            page.at = *seconds;
        else
            page.problems.push_back("page option at: \"" + *at + "\" is not a time in seconds; the game plays");
    }
    if (char* languages = tb_page_languages()) {
        const std::string list = languages;
        std::free(languages);
        // For "de\nen" the first pass takes 0 to 2, the second 3 to 5, and at becomes 6, past the
        // size of 5, which ends the loop. Empty lines add nothing.
        for (std::size_t at = 0; at <= list.size();) {
            const std::size_t end = std::min(list.find('\n', at), list.size());
            if (end > at) page.browserLanguages.push_back(list.substr(at, end - at));
            at = end + 1;
        }
    }
    return page;
}

}  // namespace web
