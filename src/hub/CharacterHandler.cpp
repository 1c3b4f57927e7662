/*
 * Fills the chairs of the hall from a roster of figure ids. start() chooses between two routines:
 * one draws and stores a new roster, the other reads the stored one, and both then call
 * CreateCharcter chair by chair with a wait between. Two arrays carry the state: CharacterId holds
 * ids by roster position, while _IsActiveCharacter holds the seated flags by id - 1. Code that
 * goes from a position to a flag must therefore pass through the id, as idAt and seatedFlagOf do.
 */
#include "hub/CharacterHandler.h"

#include <string>
#include <utility>
#include <vector>

#include "frame/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/PrefRange.h"
#include "platform/services/PrefStore.h"

namespace game {

void CharacterHandler::declare(engine::ClassDecl<CharacterHandler>& d) {
    d.field("_ChairPos", &CharacterHandler::_ChairPos)
        .field("_Parent", &CharacterHandler::_Parent)
        .field("_Character", &CharacterHandler::_Character)
        .method("CreateCharcter", &CharacterHandler::CreateCharcter)
        .method("GetFreeCharacter", &CharacterHandler::GetFreeCharacter)
        .method("SetCharacterState", &CharacterHandler::SetCharacterState);
}

void CharacterHandler::start() {
    const bool firstVisit = engine().prefs().getInt(prefkeys::FirstTime, 0) == 0;
    // FirstTime reads as 0 until createRoster has stored it, so a store without the key counts as
    // a first visit.
    startRoutine(firstVisit ? createRoster() : seatStoredRoster());
}

engine::Routine CharacterHandler::createRoster() {
    _TotalCharacter = kFigureCount;
    for (int p = 0; p < kFigureCount; ++p) {
        CharacterId[p] = p + 1;
        _IsActiveCharacter[p] = false;
    }
    // Only the order of the ids changes; the flags stay tied to the ids and need no shuffling.
    reshuffle(CharacterId);
    const int count = engine().random().range(0, kMaxSeatedExclusive);
    // One write: a roster cut short by a kill would leave FirstTime set over
    // missing figures.
    std::vector<std::string> keys;
    std::vector<engine::PrefValue> roster;
    // Two keys per figure, 16 in all, are reserved so that emplace_back does not move the earlier
    // strings while roster is built from them.
    keys.reserve(2 * kFigureCount);
    roster.push_back({prefkeys::FirstTime, 1});
    for (int p = 0; p < kFigureCount; ++p) {
        roster.push_back({keys.emplace_back(prefkeys::characterId(p)), CharacterId[p]});
        // Nobody is seated yet, so every state goes out as 0 and later visits
        // start with every figure free, just as this one did.
        roster.push_back(
            {keys.emplace_back(prefkeys::characterState(p)), _IsActiveCharacter[CharacterId[p] - 1] ? 1 : 0});
    }
    roster.push_back({prefkeys::ActiveCharacter, count});
    engine().prefs().setInts(roster);
    for (int c = 0; c < count; ++c) {
        CreateCharcter(c + 1);
        co_await engine::waitSeconds(kSeatInterval);
    }
    engine::debugLog().write("First Time Character Done");
}

engine::Routine CharacterHandler::seatStoredRoster() {
    engine::PrefStore& prefs = engine().prefs();
    for (int p = 0; p < kFigureCount; ++p) {
        // A missing id reads as 0, which lies outside 1 to 8: it is logged, gets no flag, and
        // GetFreeCharacter later passes it over.
        CharacterId[p] = prefs.getInt(prefkeys::characterId(p), 0);
        if (bool* seated = seatedFlagOf(CharacterId[p]))
            *seated = prefs.getInt(prefkeys::characterState(p), 0) == 1;
        else
            engine::debugLog().write(engine::ContentContext::prefix() + "stored customer id " +
                                     std::to_string(CharacterId[p]) + " at roster position " + std::to_string(p) +
                                     " is not one of 1 to 8; that customer stays away");
    }
    // The count is read again before every figure, as the hall always has;
    // a stored count past the chairs would seat customers for ever.
    bool reported = false;
    // The lambda refers to locals of this routine; they live in the coroutine's frame and so last
    // across the waits below.
    const auto seatedCount = [&] {
        return engine::readPrefWithin(prefs, prefkeys::ActiveCharacter, 0, 0, kMaxSeatedExclusive - 1, &reported);
    };
    for (int c = 0; c < seatedCount(); ++c) {
        CreateCharcter(c + 1);
        co_await engine::waitSeconds(kSeatInterval);
    }
    engine::debugLog().write("Now Charcater Is Second Time");
}

void CharacterHandler::CreateCharcter(int chair) {
    // This also marks the figure as seated, so each call moves on to the next free one.
    const int figure = GetFreeCharacter();
    engine::Object& copy = engine().scene().instantiate(*_Character[figure], &*_Parent);
    copy.setPosition(_ChairPos[chair - 1]->position());
    // Chairs 1 to 4 get the flipped copy. Only the copy's x scale changes, not the template's.
    if (chair <= kLastMirroredChair) {
        engine::Vec3 scale = copy.localScale();
        scale.x = -scale.x;
        copy.setLocalScale(scale);
    }
}

int CharacterHandler::GetFreeCharacter() {
    // The loop runs over the wired templates, not the roster. With more than eight wired, idAt
    // reports position 8 and the loop stops.
    for (long k = 0; k < _Character.size(); ++k) {
        const int* id = idAt(static_cast<int>(k));
        if (!id) break;
        bool* seated = seatedFlagOf(*id);
        if (seated && !*seated) {
            *seated = true;
            // If the roster begins 3, 1 and figure 3 is seated, this marks id 1 and returns 0, its
            // element in _Character.
            return *id - 1;
        }
    }
    return 0;
}

// With id 5 at roster position 2, index 2 clears flag 4. Nothing is written to the preference
// store.
void CharacterHandler::SetCharacterState(int index) {
    if (const int* id = idAt(index - 1))
        if (bool* seated = seatedFlagOf(*id)) *seated = false;
}

void CharacterHandler::reshuffle(std::span<int> sprt) {
    const int length = static_cast<int>(sprt.size());
    for (int i = 0; i < length; ++i) {
        // The upper bound is left out, so r runs from i to length - 1. Drawing from i and not from
        // 0 leaves the places already filled alone and makes each order equally likely for an even
        // draw.
        const int r = engine().random().range(i, length);
        std::swap(sprt[i], sprt[r]);
    }
}

int* CharacterHandler::idAt(int position) {
    if (position >= 0 && position < kFigureCount) return &CharacterId[position];
    engine::reportMissingElement("CharacterId", position, kFigureCount);
    return nullptr;
}

// Returns null without logging, so that GetFreeCharacter can pass over a bad id quietly.
bool* CharacterHandler::seatedFlagOf(int id) {
    return id >= 1 && id <= kFigureCount ? &_IsActiveCharacter[id - 1] : nullptr;
}

TB_REGISTER(CharacterHandler)

}  // namespace game
