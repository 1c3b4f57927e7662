/*
 * Frees and seats roster figures by hand after a visit has seated its own, and checks which figure
 * gets which chair. Each test writes a roster into the preferences, runs the visit, then calls the
 * handler through messages or directly. Two numberings meet here: roster positions count from 1 in
 * messages, while the handler's own element and figure indices count from 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "hub/RosterScene.h"

namespace {

using namespace roster_test;

// In the first six places no id equals its position, so a mix-up of the two shows in the seats.
const std::array<int, kFigures> kRoster = {3, 1, 4, 2, 8, 5, 7, 6};

TEST(CharacterHandlerStateTest, AFreedFigureIsSeatedAgainByTheNextCallButNotAfterAReload) {
    engine::testkit::LogCapture log;
    engine::Engine eng;
    storeRoster(eng.prefs(), kRoster, 2);
    HallVisit hall(eng, log);
    expectSeatedInOrder(hall.run(), {3, 1});

    // As scene wiring would reach them: by name, with a number.
    engine::Object& roster = *eng.scene().find("Roster");
    // Position 1 holds figure 3, which is seated. Once freed it is the first free one again, so
    // chair 5 gets a second figure 3, and chair 6 gets the next free one, 4 from position 3.
    roster.sendMessage("SetCharacterState", 1);
    roster.sendMessage("CreateCharcter", 5);
    roster.sendMessage("CreateCharcter", 6);
    const std::vector<Seat> seats = hall.seats();
    ASSERT_EQ(seats.size(), 4u);
    expectSeat(seats[2], 5, 3);
    expectSeat(seats[3], 6, 4);
    // The stored flags are still all 0 after four seatings, so being seated is not written back.
    // That is why the reload below starts from 3 and 1 again.
    EXPECT_EQ(storedStates(eng.prefs()), (std::array<int, kFigures>{}));

    const Visit reloaded = hall.run();
    expectSeatedInOrder(reloaded, {3, 1});
    EXPECT_EQ(reloaded.lines, std::vector<std::string>{kLaterDone});
}

TEST(CharacterHandlerStateTest, EveryFigureSeatedLeavesTheFirstTemplateForTheNextCall) {
    engine::testkit::LogCapture log;
    engine::Engine eng;
    storeRoster(eng.prefs(), kRoster, 7);
    HallVisit hall(eng, log);
    hall.run();
    // Seven seated figures leave just id 6, at position 8, returned as the index 5. The call
    // itself takes the figure: the next one finds nobody free and falls back to index 0.
    EXPECT_EQ(hall.handler().GetFreeCharacter(), 6 - 1);
    EXPECT_EQ(hall.handler().GetFreeCharacter(), 0);
    EXPECT_EQ(hall.handler().GetFreeCharacter(), 0);
}

TEST(CharacterHandlerStateTest, OutOfRangePositionsAndStoredIdsAreReportedAndLeftAlone) {
    struct Case {
        const char* name;
        std::array<int, kFigures> ids;
        std::vector<int> positionsToFree;
        std::vector<int> seated;  // the routine's two figures and one more call on chair 3
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"positions 0 and 9 free nobody",
         kRoster,
         {0, 9},
         {3, 1, 4},
         {kLaterDone, "CharacterHandler.SetCharacterState: missing element -1 of CharacterId (it has 8)",
          "CharacterHandler.SetCharacterState: missing element 8 of CharacterId (it has 8)"}},
        {"stored ids 0 and 12 stay away",
         {0, 12, 4, 2, 8, 5, 7, 6},
         {1, 2},
         {4, 2, 8},
         {"CharacterHandler.routine: stored customer id 0 at roster position 0 is not one of 1 to 8; that customer "
          "stays away",
          "CharacterHandler.routine: stored customer id 12 at roster position 1 is not one of 1 to 8; that customer "
          "stays away",
          kLaterDone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testkit::LogCapture log;
        engine::Engine eng;
        storeRoster(eng.prefs(), c.ids, 2);
        HallVisit hall(eng, log);
        hall.run();
        engine::Object& roster = *eng.scene().find("Roster");
        // Position p stands for element p - 1, so 0 is reported as element -1 and 9 as element 8.
        for (int position : c.positionsToFree) roster.sendMessage("SetCharacterState", position);
        roster.sendMessage("CreateCharcter", 3);
        const std::vector<Seat> seats = hall.seats();
        ASSERT_EQ(seats.size(), c.seated.size());
        for (std::size_t k = 0; k < seats.size(); ++k) expectSeat(seats[k], static_cast<int>(k + 1), c.seated[k]);
        // Compares the whole log. In the second case, freeing positions 1 and 2 and seating one
        // more figure must add no line to the two about the bad ids.
        EXPECT_EQ(log.lines(), c.lines);
    }
}

}  // namespace
