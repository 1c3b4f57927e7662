/*
 * Holds the scene names in one list, built on the first call and handed out by reference after
 * that.
 */
#include "frame/BuildOrder.h"

namespace game {

const std::vector<std::string>& buildOrder() {
    static const std::vector<std::string> order = {"Splash", "MainMenu", "Selection", "Food1", "Food2",
                                                   "Food3",  "Food4",    "Food5",     "Food6",
                                                   "GoodNight"};
    return order;
}

}  // namespace game
