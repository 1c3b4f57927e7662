#pragma once

namespace game {

// The class-wide MouseUp flags of the tea level's two cup triggers,
// Food1Trrigerhiting and Food1TrayHit, kept here beside the drag handle that
// raises one of them so that the handle needs nothing from the levels; each
// trigger class names its flag here as its own MouseUp.
struct TeaTriggerFlags {
    // Raised by the drag handle when a "teabag" is let go in the tea level.
    static inline bool TrrigerhitingMouseUp = false;
    // Set by no release (see dg); the tray trigger waits for it.
    static inline bool TrayHitMouseUp = false;
};

}  // namespace game
