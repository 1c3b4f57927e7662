/*
 * Runs one set of tests against three preference stores, kept in memory, in a file and in a text
 * storage, so that callers can swap them without noticing. Each test gets its store from the
 * fixture through the factory in its parameter and talks to it only through PrefStore. What is
 * particular to one kind of store, such as its text or its failures, is not tested here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/FilePrefStore.h"
#include "platform/services/MemoryPrefStore.h"
#include "platform/services/OddKeys.h"
#include "platform/services/StoragePrefStore.h"
#include "support/MapTextStorage.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testkit::oddKeys;
using testkit::TempDir;

// One store to test: the name becomes the end of the test's name, and make builds a fresh store.
// Only the file store uses the directory it is given.
struct StoreKind {
    std::string name;
    std::function<std::unique_ptr<PrefStore>(const TempDir&)> make;
    // What the test runner shows of the case: its name, not its bytes.
    friend void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }
};

// A store over a storage of its own, for tests that see only the store.
class OwnStoragePrefStore : public PrefStore {
public:
    int getInt(std::string_view key, int defaultValue) const override { return m_store.getInt(key, defaultValue); }
    void setInt(std::string_view key, int value) override { m_store.setInt(key, value); }
    void setInts(std::span<const PrefValue> values) override { m_store.setInts(values); }
    bool hasKey(std::string_view key) const override { return m_store.hasKey(key); }
    void deleteAll() override { m_store.deleteAll(); }

private:
    // Must stay declared before m_store: members are built in this order and destroyed in reverse,
    // so the storage exists for as long as the store that works on it.
    testkit::MapTextStorage m_storage;
    StoragePrefStore m_store{m_storage, "prefs"};
};

class PrefStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<PrefStore> makeStore() { return GetParam().make(m_dir); }

private:
    // Belongs to the fixture, which is new for each test, and outlives the store that the test
    // holds as a local.
    TempDir m_dir;
};

TEST_P(PrefStoreTest, MissingKeysGiveTheCallersDefault) {
    auto store = makeStore();
    store->setInt("present", 5);
    // Both ends of the int range are tried so that no value can serve a store as its private mark
    // for "missing".
    for (const int fallback : {0, -1, 42, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(fallback);
        EXPECT_EQ(store->getInt("absent", fallback), fallback);
        // A key cut short and one with a trailing space are different keys, so a lookup may
        // neither match prefixes nor trim.
        EXPECT_EQ(store->getInt("presen", fallback), fallback);
        EXPECT_EQ(store->getInt("present ", fallback), fallback);
        // Checked after getInt on the same key: asking with a default must not create the entry.
        EXPECT_FALSE(store->hasKey("absent"));
    }
}

TEST_P(PrefStoreTest, LastWriteWinsAndOtherKeysStay) {
    struct Case {
        std::vector<int> writes;
    };
    // All cases run on one store, so each starts from the value the one before left. Ending on 0
    // matters, since a stored 0 must still count as present.
    const std::vector<Case> cases = {
        {{7}}, {{1, 2, 3}}, {{INT_MAX, INT_MIN}}, {{-5, 0}}, {{0, -5}}, {{9, 9}},
    };
    auto store = makeStore();
    store->setInt("neighbour", 11);
    for (const Case& c : cases) {
        for (const int value : c.writes) store->setInt("coins", value);
        // No case writes 12345, so reading it back would mean that the key is missing.
        EXPECT_EQ(store->getInt("coins", 12345), c.writes.back());
        EXPECT_TRUE(store->hasKey("coins"));
        EXPECT_EQ(store->getInt("neighbour", 0), 11);
    }
}

TEST_P(PrefStoreTest, ValuesSetTogetherReadAsIfSetOneByOne) {
    auto store = makeStore();
    store->setInt("neighbour", 11);
    store->setInt("coins", 1);
    // "coins" is 1 before the call and appears twice in it; the later entry wins, giving 7.
    const PrefValue together[] = {{"coins", 5}, {"seat", 3}, {"coins", 7}};
    store->setInts(together);
    EXPECT_EQ(store->getInt("coins", 0), 7);
    EXPECT_EQ(store->getInt("seat", 0), 3);
    EXPECT_EQ(store->getInt("neighbour", 0), 11);
    store->setInts({});
    EXPECT_EQ(store->getInt("coins", 0), 7);
}

TEST_P(PrefStoreTest, OddKeysAreKeptApart) {
    auto store = makeStore();
    const auto& keys = oddKeys();
    // Everything is written before anything is read. The values run from -30 in steps of 7, all
    // different, so if two keys were taken for one, the earlier would read back the later one's
    // number.
    for (std::size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int>(i) * 7 - 30);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(keys[i]));
        EXPECT_TRUE(store->hasKey(keys[i]));
        EXPECT_EQ(store->getInt(keys[i], INT_MIN), static_cast<int>(i) * 7 - 30);
    }
}

TEST_P(PrefStoreTest, DeleteAllForgetsEverythingAndStoreStaysUsable) {
    auto store = makeStore();
    for (const auto& key : oddKeys()) store->setInt(key, 3);
    store->deleteAll();
    for (const auto& key : oddKeys()) {
        EXPECT_FALSE(store->hasKey(key));
        EXPECT_EQ(store->getInt(key, -8), -8);
    }
    store->setInt("after", 4);
    EXPECT_EQ(store->getInt("after", 0), 4);
}

// The last function supplies the suffix of each test's name. GoogleTest needs these to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreTest,
    ::testing::Values(StoreKind{"Memory", [](const TempDir&) { return std::make_unique<MemoryPrefStore>(); }},
                      StoreKind{"File",
                                [](const TempDir& dir) { return std::make_unique<FilePrefStore>(dir / "prefs.txt"); }},
                      StoreKind{"Storage", [](const TempDir&) { return std::make_unique<OwnStoragePrefStore>(); }}),
    [](const ::testing::TestParamInfo<StoreKind>& paramInfo) { return paramInfo.param.name; });

}  // namespace
}  // namespace engine
