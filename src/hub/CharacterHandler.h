#pragma once

#include <array>
#include <span>

#include "platform/scene/Array.h"
#include "platform/scene/Behaviour.h"

namespace game {

// Seats the customer figures on the chairs of the hall when it starts, one
// every kSeatInterval seconds. The first visit shuffles the eight figures and
// draws how many come; both are kept in the preference store, so every later
// visit seats the same figures in the same order on the same chairs. The
// figures are decoration only: orders belong to the hall slots.
class CharacterHandler final : public engine::BehaviourOf<CharacterHandler> {
public:
    TB_TYPE(CharacterHandler)
    static void declare(engine::ClassDecl<CharacterHandler>& d);

    static constexpr int kFigureCount = 8;
    // The first visit seats 0 to 7 figures: the upper bound is left out.
    static constexpr int kMaxSeatedExclusive = 8;
    static constexpr float kSeatInterval = 0.3f;
    // Chairs up to this one face the other way from the templates.
    static constexpr int kLastMirroredChair = 4;

    // Chair k (from 1) is element k - 1.
    engine::Array<engine::ObjectRef> _ChairPos;
    engine::ObjectRef _Parent;
    // The figure with id i (from 1) is element i - 1.
    engine::Array<engine::ObjectRef> _Character;

    void start() override;

    // Seats the next free figure of the roster on chair (from 1).
    void CreateCharcter(int chair);
    // The index into _Character of the first unseated figure in roster order,
    // now marked seated; 0 when every figure looked at is seated.
    int GetFreeCharacter();
    // Frees the figure at roster position index (from 1) for this visit only.
    void SetCharacterState(int index);
    // Swaps each element with one drawn from itself to the end.
    void reshuffle(std::span<int> sprt);

private:
    engine::Routine createRoster();
    engine::Routine seatStoredRoster();
    // Wired positions and stored ids come from outside the code: one out of
    // range gives no slot instead of reaching past the arrays. A bad position
    // is reported here, a bad stored id once when the roster is read.
    int* idAt(int position);
    bool* seatedFlagOf(int id);

    // Kept as the hall has always had it; nothing reads it.
    [[maybe_unused]] int _Chair_Num = 1;
    // Set again on the first visit; nothing reads it.
    int _TotalCharacter = kFigureCount;
    std::array<int, kFigureCount> CharacterId{};
    // Indexed by id - 1.
    std::array<bool, kFigureCount> _IsActiveCharacter{};
};

}  // namespace game
