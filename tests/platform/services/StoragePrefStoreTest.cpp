// Preferences kept in a text storage (the browser's): every change stored at
// once, broken texts kept rather than lost, a refusing storage reported once.
#include <gtest/gtest.h>

#include "platform/services/PrefFileFormat.h"
#include "platform/services/StoragePrefStore.h"
#include "support/LogCapture.h"
#include "support/MapTextStorage.h"

namespace engine {
namespace {

using testkit::LogCapture;
using testkit::MapTextStorage;

// The inner block ends the first store, so the second can know the values only from the storage.
// Exactly one write after the first change also shows that opening a store on an empty storage
// writes nothing.
TEST(StoragePrefStoreTest, EveryChangeIsStoredAndReadBackByTheNextRun) {
    MapTextStorage storage;
    {
        StoragePrefStore store(storage, "tinybistro-prefs");
        store.setInt("TotalScore", 30);
        EXPECT_EQ(storage.writes, 1);
        store.setInt("CupType", 2);
        EXPECT_TRUE(store.saved());
    }
    StoragePrefStore again(storage, "tinybistro-prefs");
    EXPECT_EQ(again.getInt("TotalScore", 0), 30);
    EXPECT_EQ(again.getInt("CupType", 0), 2);
    again.deleteAll();
    // A third store is opened because the one that deleted would answer from its own memory.
    EXPECT_FALSE(StoragePrefStore(storage, "tinybistro-prefs").hasKey("TotalScore"));
}

TEST(StoragePrefStoreTest, ABrokenTextIsKeptAsideAndNeverOverwritten) {
    LogCapture log;
    MapTextStorage storage;
    // Cut short inside its last line (no end line): that line is not to be trusted, the one before is.
    storage.texts["p"] = "tinybistro-prefs 1\nCupType=2\nTotalScore=4";
    storage.texts["p.broken-1"] = "an older one";
    StoragePrefStore store(storage, "p");
    EXPECT_FALSE(store.hasKey("TotalScore"));
    EXPECT_EQ(store.getInt("CupType", 0), 2);
    // The first copy's name is taken, so the next free number is used. Only the unread line goes
    // there, closed with a line break; what could be read stays in the store.
    EXPECT_EQ(storage.texts.at("p.broken-2"), "TotalScore=4\n");
    EXPECT_EQ(storage.texts.at("p.broken-1"), "an older one");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("as p.broken-2"), std::string::npos) << log.lines()[0];
    store.setInt("TotalScore", 10);
    PrefMap saved;
    std::string error;
    // The strict decoder accepts the text now: the change rewrote it whole, with a proper end
    // line.
    ASSERT_TRUE(decodePrefFile(storage.texts.at("p"), saved, error)) << error;
    EXPECT_EQ(saved.at("TotalScore"), 10);
}

// Another page of the same site may keep its own text under the key.
TEST(StoragePrefStoreTest, ATextThatIsNotOursIsNeverOverwritten) {
    LogCapture log;
    MapTextStorage storage;
    storage.texts["p"] = "{\"theme\": \"dark\"}";
    StoragePrefStore store(storage, "p");
    // The value works for this run from memory alone, and saved() tells that it did not reach the
    // storage.
    store.setInt("TotalScore", 10);
    EXPECT_EQ(store.getInt("TotalScore", 0), 10);
    EXPECT_FALSE(store.saved());
    EXPECT_EQ(storage.texts.at("p"), "{\"theme\": \"dark\"}");
    // Still one text: content of another kind is not copied aside either, as nothing is going to
    // replace it.
    EXPECT_EQ(storage.texts.size(), 1u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("left as it is"), std::string::npos) << log.lines()[0];
}

TEST(StoragePrefStoreTest, ARefusingStorageIsReportedOnceTheGameGoesOnAndTheNextChangeTriesAgain) {
    LogCapture log;
    MapTextStorage storage;
    StoragePrefStore store(storage, "p");
    // Set only after the store is built, so the reading at the start succeeds and only the writes
    // fail.
    storage.writeError = "the quota is used up";
    store.setInt("TotalScore", 10);
    store.setInt("TotalScore", 20);
    EXPECT_FALSE(store.saved());
    EXPECT_EQ(store.getInt("TotalScore", 0), 20) << "values stay in memory";
    // Two changes failed, but the same trouble is logged once.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("the quota is used up"), std::string::npos);
    storage.writeError.clear();
    // This change sets only "CupType", yet the 20 that was refused before is stored with it,
    // because a write carries all values.
    store.setInt("CupType", 1);
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(StoragePrefStore(storage, "p").getInt("TotalScore", 0), 20) << "the retry stores every value";
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(StoragePrefStoreTest, AStorageThatCannotBeReadIsNeverWritten) {
    LogCapture log;
    MapTextStorage storage;
    storage.texts["p"] = "kept by an earlier run";
    // Set before the store is built, so its first read fails. Not knowing what the storage holds,
    // the store must not write over it, even though writing itself would work here.
    storage.readError = "access is denied";
    StoragePrefStore store(storage, "p");
    store.setInt("TotalScore", 10);
    EXPECT_EQ(store.getInt("TotalScore", 0), 10);
    EXPECT_EQ(storage.writes, 0);
    EXPECT_FALSE(store.saved());
    // The failed read is the only thing logged; the change that follows adds no line.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
