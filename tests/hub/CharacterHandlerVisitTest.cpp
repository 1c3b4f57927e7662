/*
 * Runs the hall's seating routine for first and later visits and compares seats, log lines and
 * stored preferences. First visits draw from the engine's seed on an empty store; later ones read
 * a roster that an earlier engine saved to a file or that the test wrote itself. The store has to
 * be in place and filled before the visit runs, because its content decides whether a roster is
 * drawn or read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "hub/RosterScene.h"
#include "platform/services/FilePrefStore.h"
#include "platform/services/MemoryPrefStore.h"
#include "support/TempDir.h"

namespace {

using namespace roster_test;

// `count` must lie between 0 and kFigures, or the range runs past the array; the caller asserts 0
// to 7 first.
std::vector<int> firstOf(const std::array<int, kFigures>& ids, int count) { return {ids.begin(), ids.begin() + count}; }

TEST(CharacterHandlerVisitTest, FirstVisitStoresAShuffledRosterAndSeatsTheDrawnCountInThatOrder) {
    std::array<int, kFigures> oneToEight{};
    std::iota(oneToEight.begin(), oneToEight.end(), 1);
    std::set<int> counts;
    std::set<std::array<int, kFigures>> orders;
    // The seeds are fixed, so a draw that fails can be repeated from the seed in the trace.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::testkit::LogCapture log;
        engine::Engine eng(engine::Engine::Config{seed});
        HallVisit hall(eng, log);
        const Visit visit = hall.run();

        const engine::PrefStore& prefs = eng.prefs();
        EXPECT_EQ(prefs.getInt(game::prefkeys::FirstTime, 0), 1);
        const std::array<int, kFigures> ids = storedIds(prefs);
        std::array<int, kFigures> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        // Sorting removes the order and leaves the content: equal to 1 to 8 means that no id is
        // missing and none appears twice.
        EXPECT_EQ(sorted, oneToEight);
        // Written before anyone sat down, so every flag is stored as free.
        EXPECT_EQ(storedStates(prefs), (std::array<int, kFigures>{}));
        // A read with a default cannot tell a stored 0 from a missing key, so the keys themselves
        // are checked too.
        for (int p = 0; p < kFigures; ++p) {
            EXPECT_TRUE(prefs.hasKey(game::prefkeys::characterId(p)));
            EXPECT_TRUE(prefs.hasKey(game::prefkeys::characterState(p)));
        }
        ASSERT_TRUE(prefs.hasKey(game::prefkeys::ActiveCharacter));
        // The bounds are asserted, not just expected, because `count` is used to slice the roster
        // below.
        const int count = prefs.getInt(game::prefkeys::ActiveCharacter, -1);
        ASSERT_GE(count, 0);
        ASSERT_LE(count, 7);

        expectSeatedInOrder(visit, firstOf(ids, count));
        EXPECT_EQ(visit.lines, std::vector<std::string>{kFirstDone});
        counts.insert(count);
        orders.insert(ids);
    }
    // The seeds must reach the empty hall and the unmirrored chairs, and the
    // order must really change from seed to seed.
    EXPECT_TRUE(counts.count(0));
    // The set is ordered, so its last element is the largest count drawn; 5 or more means that
    // chair 5 was used at least once.
    EXPECT_GE(*counts.rbegin(), 5);
    EXPECT_GT(orders.size(), 30u);
}

// What a disk would hold after each write the store was asked for.
class WriteRecordingStore : public engine::MemoryPrefStore {
public:
    // Keeps a copy of the whole map after the write, not just the changed key, so each snapshot
    // can be compared with a complete store.
    void setInt(std::string_view key, int value) override {
        MemoryPrefStore::setInt(key, value);
        writes.push_back(values());
    }
    // The qualified call goes past the override above. An unqualified one would record a snapshot
    // per value, and a batch of 18 would look like 18 separate writes.
    void setInts(std::span<const engine::PrefValue> batch) override {
        for (const engine::PrefValue& v : batch) MemoryPrefStore::setInt(v.key, v.value);
        writes.push_back(values());
    }
    std::vector<engine::PrefMap> writes;
};

// A kill between two writes once left FirstTime set over a missing roster:
// the next visit then seated nobody, for good.
TEST(CharacterHandlerVisitTest, TheFirstVisitStoresItsWholeRosterInOneWrite) {
    engine::testkit::LogCapture log;
    engine::Engine eng(engine::Engine::Config{7});
    auto recording = std::make_unique<WriteRecordingStore>();
    // Taken before the pointer is moved away: the engine owns the store from then on, and the test
    // reads its records through this reference.
    WriteRecordingStore& store = *recording;
    eng.setPrefs(std::move(recording));
    HallVisit hall(eng, log);
    hall.run();

    // Must be fatal, since `front()` below needs at least one write.
    ASSERT_EQ(store.writes.size(), 1u);
    // Everything the game holds now was in that one write.
    const engine::PrefMap& disk = store.writes.front();
    // Equality with the present values also shows that nothing changed after the write.
    EXPECT_EQ(disk, store.values());
    // FirstTime and ActiveCharacter, plus an id and a state for each of the 8 figures: 2 + 16 = 18
    // keys.
    EXPECT_EQ(disk.size(), 2u + 2u * kFigures);
    EXPECT_EQ(eng.prefs().getInt(game::prefkeys::FirstTime, 0), 1);
}

TEST(CharacterHandlerVisitTest, LaterVisitsFromTheSameStoreSeatTheSameFiguresOnTheSameChairs) {
    engine::testkit::TempDir dir;
    const auto path = dir / "prefs.txt";
    std::set<std::size_t> seatedCounts;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Without this, the second seed would find the first seed's roster and never make a first
        // visit.
        std::filesystem::remove(path);
        engine::testkit::LogCapture log;
        Visit first;
        std::array<int, kFigures> idsAfterFirst{};
        {
            // The inner block ends this engine and its file store before the later runs open the
            // same path, so those can learn the roster from the file alone.
            engine::Engine eng(engine::Engine::Config{seed});
            eng.setPrefs(std::make_unique<engine::FilePrefStore>(path));
            HallVisit hall(eng, log);
            first = hall.run();
            idsAfterFirst = storedIds(eng.prefs());
        }
        for (int run = 2; run <= 3; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            // Another seed: nothing may be drawn again.
            engine::Engine eng(engine::Engine::Config{seed * 1000 + static_cast<std::uint64_t>(run)});
            eng.setPrefs(std::make_unique<engine::FilePrefStore>(path));
            HallVisit hall(eng, log);
            const Visit later = hall.run();
            // Fatal because the loop below indexes both lists by the first visit's size.
            ASSERT_EQ(later.seats.size(), first.seats.size());
            for (std::size_t c = 0; c < first.seats.size(); ++c) {
                EXPECT_EQ(later.seats[c].figure, first.seats[c].figure);
                EXPECT_EQ(later.seats[c].position, first.seats[c].position);
                EXPECT_EQ(later.seats[c].scale, first.seats[c].scale);
                // The moment of sitting down is compared as well, so the later visit has to keep
                // the first one's rhythm, not just its figures.
                EXPECT_DOUBLE_EQ(later.seats[c].at, first.seats[c].at);
            }
            EXPECT_DOUBLE_EQ(later.doneAt, first.doneAt);
            EXPECT_EQ(later.lines, std::vector<std::string>{kLaterDone});
            EXPECT_EQ(storedIds(eng.prefs()), idsAfterFirst);
        }
        seatedCounts.insert(first.seats.size());
    }
    // Eight seeds have to give at least three different seat counts, or the comparison above would
    // cover too few kinds of hall.
    EXPECT_GT(seatedCounts.size(), 2u);
}

TEST(CharacterHandlerVisitTest, AStoredRosterSeatsItsCountOfFreeFiguresInRosterOrder) {
    // The ids are out of order, so seating by id instead of by roster position would fail. In the
    // last case below, the flag at element 1 skips figure 2, and the count of three is still
    // filled from further along: 5, 8, 1.
    const std::array<int, kFigures> ids = {5, 2, 8, 1, 7, 3, 6, 4};
    struct Case {
        const char* name;
        int count;
        std::array<int, kFigures> states;
        std::vector<int> seated;
    };
    const Case cases[] = {
        {"three", 3, {}, {5, 2, 8}},
        {"seven: chairs 5 to 7 keep the templates' facing", 7, {}, {5, 2, 8, 1, 7, 3, 6}},
        {"none: the line comes at once", 0, {}, {}},
        {"a flag stored as seated skips that figure", 3, {0, 1, 0, 0, 0, 0, 0, 0}, {5, 8, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testkit::LogCapture log;
        engine::Engine eng;
        storeRoster(eng.prefs(), ids, c.count, c.states);
        HallVisit hall(eng, log);
        const Visit visit = hall.run();
        expectSeatedInOrder(visit, c.seated);
        EXPECT_EQ(visit.lines, std::vector<std::string>{kLaterDone});
        // A later visit leaves the roster, the flags and the count as they were, even though
        // figures were seated meanwhile.
        EXPECT_EQ(storedIds(eng.prefs()), ids);
        EXPECT_EQ(storedStates(eng.prefs()), c.states);
        EXPECT_EQ(eng.prefs().getInt(game::prefkeys::ActiveCharacter, -1), c.count);
    }
}

// A hand-edited count once added a customer every 0.3 s for ever.
TEST(CharacterHandlerVisitTest, AStoredCountOutsideTheChairsIsBroughtInWithOneLine) {
    // Seven is the upper bound although eight ids are stored, so figure 4, last in this roster,
    // stays away even when the count is far too high.
    const std::array<int, kFigures> ids = {5, 2, 8, 1, 7, 3, 6, 4};
    const struct {
        int stored;
        std::vector<int> seated;
        std::string line;
    } cases[] = {
        {100000, {5, 2, 8, 1, 7, 3, 6}, "prefs: ActiveCharacter=100000 is not one of 0 to 7; using 7"},
        {-3, {}, "prefs: ActiveCharacter=-3 is not one of 0 to 7; using 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::testkit::LogCapture log;
        engine::Engine eng;
        storeRoster(eng.prefs(), ids, c.stored, {});
        HallVisit hall(eng, log);
        const Visit visit = hall.run();
        expectSeatedInOrder(visit, c.seated);
        // The order matters: the count is reported before the routine's closing line, and exactly
        // once.
        EXPECT_EQ(visit.lines, (std::vector<std::string>{c.line, kLaterDone}));
        EXPECT_EQ(eng.prefs().getInt(game::prefkeys::ActiveCharacter, 0), c.stored) << "the store is left as it was";
    }
}

}  // namespace
