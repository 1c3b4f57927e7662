/*
 * Checks the file-backed store of integer preferences through what it leaves on disk, what it logs
 * and what it hands to its report callback. Most tests prepare a path, open a store on it, write,
 * and then open a second store to see what a next start would find. Stores are closed by leaving a
 * scope, because an open one holds the file and a second would save nothing. Three outcomes recur:
 * the file is used, it is moved or partly copied to a "broken" file, or it is left untouched while
 * values live in memory. The last tests cover two stores on one file, within a process and across
 * two.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FilePrefStore.h"
#include "support/LogCapture.h"
#include "platform/services/OddKeys.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testkit::LogCapture;
using testkit::readTextFile;
using testkit::TempDir;
using testkit::writeTextFile;

constexpr const char* kBrokenMarker = "prefs.txt.broken-";

// The order of the result is whatever the folder gives, so callers expect one file or sort the
// contents first.
std::vector<fs::path> brokenFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(kBrokenMarker)) found.push_back(entry.path());
    }
    return found;
}

// Root passes permission checks, so tests that depend on a refused access skip themselves when
// this is true.
bool runningAsRoot() { return geteuid() == 0; }

// Each test gets its own folder and its own log capture, so the file name can be the same
// everywhere and a line count starts from zero.
class FilePrefStoreTest : public ::testing::Test {
protected:
    fs::path prefsPath() const { return m_dir / "prefs.txt"; }

    TempDir m_dir;
    LogCapture m_log;
};

TEST_F(FilePrefStoreTest, EveryValueIsOnDiskForTheNextInstance) {
    {
        FilePrefStore store(prefsPath());
        const auto& keys = testkit::oddKeys();
        // Subtracting 5 makes the first values negative and one of them 0, so signs and zero go
        // through the file as well.
        for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) - 5);
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setInt("TotalScore", 800);  // overwrite must reach the disk too
        // seat0 comes twice in one batch: the later 6 must win over the 4.
        const PrefValue together[] = {{"seat0", 4}, {"seat1", 2}, {"seat0", 6}};
        store.setInts(together);
        EXPECT_TRUE(store.savedToDisk());
    }
    const FilePrefStore reopened(prefsPath());
    const auto& keys = testkit::oddKeys();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(keys[i]));
        // The default is a value no key was given, so a key lost on the way cannot pass for a
        // stored one.
        EXPECT_EQ(reopened.getInt(keys[i], INT_MIN + 1), static_cast<int>(i) - 5);
    }
    EXPECT_EQ(reopened.getInt("TotalScore", 0), 800);
    EXPECT_EQ(reopened.getInt("min", 0), INT_MIN);
    EXPECT_EQ(reopened.getInt("max", 0), INT_MAX);
    EXPECT_EQ(reopened.getInt("seat0", 0), 6);
    EXPECT_EQ(reopened.getInt("seat1", 0), 2);
    EXPECT_TRUE(m_log.lines().empty());
    const auto names = m_dir.entryNames();
    // The lock file stays behind after closing; it is the only companion allowed beside the
    // preferences.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"prefs.txt", "prefs.txt.lock"}))
        << "temp files left behind";
}

TEST_F(FilePrefStoreTest, DeleteAllReachesTheDisk) {
    {
        FilePrefStore store(prefsPath());
        store.setInt("coins", 50);
        store.deleteAll();
    }
    const FilePrefStore reopened(prefsPath());
    EXPECT_FALSE(reopened.hasKey("coins"));
    EXPECT_TRUE(m_log.lines().empty());
}

// A first start is no failure: nothing is logged, and savedToDisk is true because there is nothing
// waiting to be saved.
TEST_F(FilePrefStoreTest, MissingFileMeansDefaultsQuietlyAndNothingIsCreatedUntilAWrite) {
    const FilePrefStore store(prefsPath());
    EXPECT_EQ(store.getInt("coins", 3), 3);
    EXPECT_TRUE(store.savedToDisk());
    EXPECT_TRUE(m_log.lines().empty());
    EXPECT_FALSE(fs::exists(prefsPath()));
}

TEST_F(FilePrefStoreTest, MissingFoldersAreCreated) {
    const fs::path nested = m_dir / "a" / "b" / "c" / "prefs.txt";
    {
        FilePrefStore store(nested);
        store.setInt("coins", 9);
        EXPECT_TRUE(store.savedToDisk());
    }
    // The store is a temporary that closes at the end of the statement, so it does not hold the
    // file afterwards.
    EXPECT_EQ(FilePrefStore(nested).getInt("coins", 0), 9);
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(FilePrefStoreTest, UnusableFileIsMovedAsideWithOneLogLineAndKept) {
    // Neither content holds a single character of text, so there is nothing of the user's to
    // protect by leaving the file in place. Foreign content is treated differently in the next
    // test.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"only a byte-order mark", "\xef\xbb\xbf"},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        const fs::path path = dir / "prefs.txt";
        writeTextFile(path, content);
        // The log belongs to the fixture and runs on through the loop, so each case has to start
        // it afresh.
        m_log.clear();

        std::vector<fs::path> moved;
        {
            FilePrefStore store(path);
            EXPECT_FALSE(store.hasKey("coins"));
            EXPECT_EQ(store.getInt("coins", -1), -1);
            // Looked up before the first write: opening alone must have moved the file.
            moved = brokenFiles(dir.path());
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(readTextFile(moved[0]), content);
            ASSERT_EQ(m_log.lines().size(), 1u);
            EXPECT_NE(m_log.lines()[0].find(moved[0].string()), std::string::npos) << m_log.lines()[0];
            // The name is free again after the move, so this save creates a new file instead of
            // touching the old one.
            store.setInt("coins", 4);
        }
        EXPECT_EQ(FilePrefStore(path).getInt("coins", 0), 4);
        EXPECT_EQ(readTextFile(moved[0]), content) << "the set-aside file must stay as it was";
        // Still the one line from opening: neither the save nor the second start had anything to
        // say.
        EXPECT_EQ(m_log.lines().size(), 1u);
    }
}

// A file that is not ours (no header of ours, or of another version) is the
// user's: `--prefs notes.txt` once renamed it away.
TEST_F(FilePrefStoreTest, AFileThatIsNotOursIsNeverMovedNorWritten) {
    // The binary case passes its length of 4, since a string built from the bare literal would
    // stop at the leading zero byte and turn into the empty case, which is moved aside.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"notes", "coins: 10\nbuy milk\n"},
        {"another version", "tinybistro-prefs 9\ncoins=10\nend 1\n"},
        {"binary", std::string("\0\x01\x02\xff", 4)},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        const fs::path path = dir / "notes.txt";
        writeTextFile(path, content);
        std::vector<std::string> reported;
        {
            // The callback keeps a reference to reported, which is declared outside the block so
            // that it outlives the store.
            FilePrefStore store(path, [&reported](const std::string& line) { reported.push_back(line); });
            EXPECT_EQ(store.getInt("coins", -1), -1);
            store.setInt("coins", 4);
            EXPECT_EQ(store.getInt("coins", 0), 4) << "the game plays on from memory";
            EXPECT_FALSE(store.savedToDisk());
        }
        // Compared after the store is gone, so a write made while closing would be caught too.
        EXPECT_EQ(readTextFile(path), content);
        EXPECT_TRUE(brokenFiles(dir.path()).empty());
        ASSERT_EQ(reported.size(), 2u) << "the refusal and the first lost save";
        EXPECT_NE(reported[0].find("left as it is"), std::string::npos) << reported[0];
        EXPECT_NE(reported[1].find("not saved"), std::string::npos) << reported[1];
    }
}

// A hand edit or a damaged line once set the whole file aside, coins and all.
TEST_F(FilePrefStoreTest, OnlyTheLinesThatCannotBeReadAreKeptAsideAndTheRestIsUsed) {
    const std::string head = "tinybistro-prefs 1\n";
    // loaded is what the store must answer after reading content; keptAside is the exact text of
    // the lines it could not use.
    struct Case {
        const char* what;
        std::string content;
        PrefMap loaded;
        std::string keptAside;  // empty: nothing kept aside
    };
    // The number after "end" counts the lines before it. With a key given twice the first value
    // stays and the second line is set aside. A last line without a line break is not trusted even
    // if it reads well, as "coins=1" may be the start of "coins=10"; with its line break,
    // "level=3" counts as whole. 9223372036854775808 is past even 64 bits and is held at INT_MAX.
    // Byte-order mark, extra carriage returns, blanks, a plus sign and an empty line do no harm.
    const std::vector<Case> cases = {
        {"bad number", head + "TotalScore=500\ncoins=ten\nend 2\n", {{"TotalScore", 500}}, "coins=ten\n"},
        {"line without '='", head + "TotalScore=500\ncoins 10\nend 2\n", {{"TotalScore", 500}}, "coins 10\n"},
        {"bad escape", head + "TotalScore=500\na\\qb=1\nend 2\n", {{"TotalScore", 500}}, "a\\qb=1\n"},
        {"key twice", head + "TotalScore=500\nTotalScore=7\nend 2\n", {{"TotalScore", 500}}, "TotalScore=7\n"},
        {"text after the end", head + "TotalScore=500\nend 1\nstray\n", {{"TotalScore", 500}}, "stray\n"},
        {"cut inside the last line", head + "TotalScore=500\ncoins=1", {{"TotalScore", 500}}, "coins=1\n"},
        {"cut after a line", head + "TotalScore=500\nlevel=3\n", {{"TotalScore", 500}, {"level", 3}}, ""},
        {"beyond 32 bits", head + "TotalScore=9223372036854775808\nend 1\n", {{"TotalScore", INT_MAX}}, ""},
        {"harmless forms", "\xef\xbb\xbftinybistro-prefs 1\r\r\nTotalScore= +500 \r\n\nCupType=\t2\nend 2\r\r\n",
         {{"TotalScore", 500}, {"CupType", 2}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path path = dir / "prefs.txt";
        writeTextFile(path, c.content);
        std::vector<std::string> reported;
        {
            FilePrefStore store(path, [&reported](const std::string& line) { reported.push_back(line); });
            // No case loads -1, so this default can only mean that the key is missing.
            for (const auto& [key, value] : c.loaded) EXPECT_EQ(store.getInt(key, -1), value) << key;
            // Nothing was set here, yet the store must count as saved: what it repaired on opening
            // has already been written back.
            EXPECT_TRUE(store.savedToDisk());
        }
        const auto kept = brokenFiles(dir.path());
        if (c.keptAside.empty()) {
            EXPECT_TRUE(kept.empty());
        } else {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(readTextFile(kept[0]), c.keptAside);
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_NE(reported[0].find(kept[0].string()), std::string::npos) << reported[0];
            // Written again clean at once: the next start keeps nothing a second time.
            const FilePrefStore again(path, [](const std::string& line) { ADD_FAILURE() << line; });
            // A second file here would mean that the damaged line was still in the preferences and
            // was kept aside again.
            EXPECT_EQ(brokenFiles(dir.path()).size(), 1u);
        }
        // what is turned into a string because comparing the bare pointers would not compare the
        // text. The exception goes by the case's name, so renaming the case means changing this
        // line too.
        if (std::string(c.what) != "harmless forms") EXPECT_FALSE(reported.empty()) << "a change is said";
        else EXPECT_TRUE(reported.empty());
        // Reports are ignored here; what counts is that each loaded value survived the rewrite.
        const FilePrefStore reopened(path, [](const std::string&) {});
        for (const auto& [key, value] : c.loaded) EXPECT_EQ(reopened.getInt(key, -1), value) << key;
    }
}

// A file that fills the reader's limit with keys the game does not know once
// grew past it at the next save, and the start after set it all aside.
TEST_F(FilePrefStoreTest, ASaveNeverWritesAFileTheNextStartRefuses) {
    std::string content = "tinybistro-prefs 1\nTotalScore=500\n";
    // Starts at 1 because TotalScore is already in the file; the count has to match the lines for
    // the end line to be right.
    std::size_t keys = 1;
    // Stops once fewer than about 200 bytes are free. That leaves room for the end line, but not
    // for the roster saved below.
    for (int i = 0; content.size() < FilePrefStore::kMaxFileBytes - 200; ++i, ++keys)
        content += "someone else's key number " + std::to_string(i) + "=" + std::to_string(i) + "\n";
    content += "end " + std::to_string(keys) + "\n";
    // Guards the setup: a file above the limit would be set aside whole, and the test would check
    // something else.
    ASSERT_LE(content.size(), FilePrefStore::kMaxFileBytes);
    writeTextFile(prefsPath(), content);
    {
        FilePrefStore store(prefsPath(), [](const std::string&) {});
        EXPECT_EQ(store.getInt("TotalScore", 0), 500);
        // The hall's first roster.
        std::vector<std::string> names;
        // These 64 entries need 10 lines of 19 bytes and 54 of 20, 1270 bytes in all, far more
        // than the room left. Something has to be dropped to stay within the limit.
        for (int i = 0; i < 64; ++i) names.push_back("CharacterNumber" + std::to_string(i));
        std::vector<PrefValue> roster;
        for (const auto& name : names) roster.push_back({name, 7});
        store.setInts(roster);
        EXPECT_TRUE(store.savedToDisk());
    }
    EXPECT_LE(fs::file_size(prefsPath()), FilePrefStore::kMaxFileBytes);
    // The callback turns any report into a failure, so this start must accept the file without a
    // word.
    const FilePrefStore next(prefsPath(), [](const std::string& line) { ADD_FAILURE() << line; });
    EXPECT_EQ(next.getInt("TotalScore", 0), 500);
    // The last entry of the roster stands for the whole batch: the unknown keys have to make room,
    // not the values just saved.
    EXPECT_EQ(next.getInt("CharacterNumber63", 0), 7);
    // The keys left out are kept aside, not lost.
    const auto kept = brokenFiles(m_dir.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(readTextFile(kept[0]).find("someone else's key number"), std::string::npos);
}

TEST_F(FilePrefStoreTest, EarlierBrokenFilesAreNeverReplaced) {
    writeTextFile(prefsPath(), "");
    { FilePrefStore store(prefsPath()); }
    // The empty file went aside whole; from this one only the bad line does. Both happen in quick
    // succession, so the second must find a name of its own.
    writeTextFile(prefsPath(), "tinybistro-prefs 1\nsecond=broken\nend 1\n");
    { FilePrefStore store(prefsPath()); }

    std::vector<std::string> contents;
    for (const auto& path : brokenFiles(m_dir.path())) contents.push_back(readTextFile(path));
    // Sorted because the folder may list the two files in either order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"", "second=broken\n"}));
}

// Only a regular file of ours may ever be moved or replaced: as root, a
// path like /dev/null would otherwise be renamed away and replaced.
TEST_F(FilePrefStoreTest, AnythingButARegularFileIsLeftAloneAndValuesStayInMemory) {
    // make puts the obstacle at the path and may use the folder for a link's target; kind is the
    // word the refusal must contain.
    struct Case {
        const char* what;
        std::function<void(const fs::path&, const fs::path& folder)> make;
        const char* kind;
    };
    const std::vector<Case> cases = {
        {"folder",
         [](const fs::path& p, const fs::path&) {
             fs::create_directory(p);
             writeTextFile(p / "inside.txt", "keep me");
         },
         "a folder"},
        {"pipe", [](const fs::path& p, const fs::path&) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "a pipe"},
        {"symlink to a file",
         [](const fs::path& p, const fs::path& folder) {
             writeTextFile(folder / "elsewhere.txt", "tinybistro-prefs 1\ncoins=7\nend 1\n");
             fs::create_symlink(folder / "elsewhere.txt", p);
         },
         "a symlink"},
        {"dangling symlink", [](const fs::path& p, const fs::path& folder) { fs::create_symlink(folder / "nowhere", p); },
         "a symlink"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path path = dir / "prefs.txt";
        c.make(path, dir.path());
        const auto before = dir.entryNames();
        // symlink_status looks at the link itself; status would follow it and fail to notice a
        // link replaced by a plain file.
        const auto typeBefore = fs::symlink_status(path).type();
        std::vector<std::string> reported;
        m_log.clear();

        FilePrefStore store(path, [&reported](const std::string& line) { reported.push_back(line); });
        // The link's target holds coins=7, so a 7 here would mean that the link was followed.
        EXPECT_EQ(store.getInt("coins", 0), 0) << "nothing is read through it";
        store.setInt("coins", 2);
        // A second lost save, which must not add a line to the report.
        store.setInt("coins", 3);
        EXPECT_EQ(store.getInt("coins", 0), 3);
        EXPECT_FALSE(store.savedToDisk());

        auto after = dir.entryNames();  // not even a lock file beside it
        // Compared as multisets, since the order in which a folder lists its entries carries no
        // meaning.
        EXPECT_EQ(std::multiset<std::string>(after.begin(), after.end()),
                  std::multiset<std::string>(before.begin(), before.end()));
        EXPECT_EQ(fs::symlink_status(path).type(), typeBefore);
        ASSERT_EQ(reported.size(), 2u) << "the refusal and the first lost save";
        EXPECT_NE(reported[0].find(c.kind), std::string::npos) << reported[0];
        EXPECT_NE(reported[1].find("not saved"), std::string::npos) << reported[1];
        // The callback comes on top of the log and does not replace it: both receive the same
        // lines in the same order.
        EXPECT_EQ(m_log.lines(), reported);
    }
}

TEST_F(FilePrefStoreTest, SymlinkTargetAndFolderContentStayUntouched) {
    const fs::path target = m_dir / "elsewhere.txt";
    const std::string content = "tinybistro-prefs 1\ncoins=7\nend 1\n";
    writeTextFile(target, content);
    fs::create_symlink(target, prefsPath());
    fs::create_directory(m_dir / "folder");
    writeTextFile(m_dir / "folder" / "inside.txt", "keep me");
    // What is said about such paths is checked in the test above; only the files matter here.
    const auto quiet = [](const std::string&) {};
    {
        FilePrefStore store(prefsPath(), quiet);
        store.setInt("coins", 9);
        // This time the path handed over is itself a folder with content, which a rename would
        // carry away.
        FilePrefStore folderStore(m_dir / "folder", quiet);
        folderStore.setInt("coins", 9);
    }
    EXPECT_TRUE(fs::is_symlink(prefsPath()));
    EXPECT_EQ(readTextFile(target), content);
    EXPECT_EQ(readTextFile(m_dir / "folder" / "inside.txt"), "keep me");
}

// The type of what lies at the path has to be looked at on every save, not only on opening:
// renaming a new file over the pipe would replace it without an error.
TEST_F(FilePrefStoreTest, SomethingPutInPlaceWhileRunningIsNotReplaced) {
    std::vector<std::string> reported;
    FilePrefStore store(prefsPath(), [&reported](const std::string& line) { reported.push_back(line); });
    // Makes a regular file first, so the store has already saved once when its file is exchanged.
    store.setInt("coins", 1);
    fs::remove(prefsPath());
    ASSERT_EQ(mkfifo(prefsPath().c_str(), 0600), 0);
    store.setInt("coins", 2);
    EXPECT_EQ(fs::status(prefsPath()).type(), fs::file_type::fifo);
    EXPECT_FALSE(store.savedToDisk());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("a pipe"), std::string::npos) << reported[0];
}

TEST_F(FilePrefStoreTest, OversizedFileIsSetAsideWithoutReadingItAll) {
    // The header alone puts this above the limit, since the filler is as long as the limit. It is
    // also what marks the file as one of ours, which may be moved.
    writeTextFile(prefsPath(), "tinybistro-prefs 1\n" + std::string(FilePrefStore::kMaxFileBytes, 'x'));
    std::vector<std::string> reported;
    FilePrefStore store(prefsPath(), [&reported](const std::string& line) { reported.push_back(line); });
    ASSERT_EQ(brokenFiles(m_dir.path()).size(), 1u);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("larger than"), std::string::npos) << reported[0];

    // One that is not ours stays where it is, however large.
    const fs::path video = m_dir / "video.mp4";
    // The literal is split because the f would otherwise be read as another digit of \x18. The
    // length of 12 is given because the text begins with zero bytes.
    const std::string notOurs = std::string("\0\0\0\x18" "ftypmp42", 12) + std::string(FilePrefStore::kMaxFileBytes, 'v');
    writeTextFile(video, notOurs);
    reported.clear();
    FilePrefStore other(video, [&reported](const std::string& line) { reported.push_back(line); });
    EXPECT_EQ(readTextFile(video), notOurs);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("left as it is"), std::string::npos) << reported[0];
}

// Without --log nobody reads the debug log: a lost save must reach the report too.
TEST_F(FilePrefStoreTest, RefusedFilesAndFailedSavesAreReportedBesidesTheLog) {
    // An empty file is set aside, which costs the player every value in it, so the report has to
    // say so.
    writeTextFile(prefsPath(), "");
    std::vector<std::string> reported;
    FilePrefStore broken(prefsPath(), [&reported](const std::string& line) { reported.push_back(line); });
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("none of its values are loaded"), std::string::npos) << reported[0];

    const fs::path blocker = m_dir / "data";
    writeTextFile(blocker, "not a folder");
    reported.clear();
    FilePrefStore unwritable(blocker / "prefs.txt", [&reported](const std::string& line) { reported.push_back(line); });
    unwritable.setInt("coins", 10);
    // The second failure in a row stays silent: one line covers the stretch until a save succeeds.
    unwritable.setInt("coins", 20);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("cannot save"), std::string::npos) << reported[0];
    fs::remove(blocker);
    // With the blocker gone the folder can be created. The first save that succeeds ends the
    // stretch and says so once, so the player knows the earlier warning no longer holds.
    unwritable.setInt("coins", 30);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NE(reported[1].find("works again"), std::string::npos) << reported[1];
}

// A file where the folder should be: refused even for root.
TEST_F(FilePrefStoreTest, UnwritableFolderKeepsValuesInMemoryAndCatchesUpLater) {
    const fs::path blocker = m_dir / "data";
    writeTextFile(blocker, "not a folder");
    const fs::path path = blocker / "prefs.txt";

    // No callback is passed, so the log is the only place where the failure can be seen.
    FilePrefStore store(path);
    store.setInt("coins", 10);
    store.setInt("level", 2);
    store.setInt("coins", 11);
    EXPECT_EQ(store.getInt("coins", 0), 11);
    EXPECT_EQ(store.getInt("level", 0), 2);
    EXPECT_FALSE(store.savedToDisk());
    EXPECT_EQ(m_log.lines().size(), 1u) << "one line per failing stretch, not per write";

    fs::remove(blocker);
    // A save writes all values, not just the one being set: storing stars must also bring coins=11
    // and level=2, which had failed before.
    store.setInt("stars", 3);
    EXPECT_TRUE(store.savedToDisk());
    const FilePrefStore reopened(path);
    EXPECT_EQ(reopened.getInt("coins", 0), 11);
    EXPECT_EQ(reopened.getInt("level", 0), 2);
    EXPECT_EQ(reopened.getInt("stars", 0), 3);
}

TEST_F(FilePrefStoreTest, ReadOnlyFolderKeepsValuesInMemory) {
    if (runningAsRoot()) GTEST_SKIP() << "root ignores folder permissions";
    const fs::path folder = m_dir / "ro";
    fs::create_directory(folder);
    // Read and execute let the store look into the folder, but without write permission no file
    // can be created, renamed or removed in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    FilePrefStore store(folder / "prefs.txt");
    store.setInt("coins", 10);
    EXPECT_EQ(store.getInt("coins", 0), 10);
    EXPECT_FALSE(store.savedToDisk());
    EXPECT_EQ(m_log.lines().size(), 1u);
    // Neither a temp file nor a lock may have appeared.
    EXPECT_TRUE(fs::is_empty(folder));
    // Write permission is given back so that the folder can be cleared away after the test.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(FilePrefStoreTest, UnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    if (runningAsRoot()) GTEST_SKIP() << "root ignores file permissions";
    const fs::path folder = m_dir / "locked";
    fs::create_directory(folder);
    const fs::path path = folder / "prefs.txt";
    writeTextFile(path, "tinybistro-prefs 1\ncoins=500\nend 1\n");
    // The file cannot be read, and the folder's permissions below keep it from being renamed, so
    // the store can neither use it nor set it aside.
    fs::permissions(path, fs::perms::none);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    FilePrefStore store(path);
    // False before anything is set: an old file the store could not deal with is still in the way.
    EXPECT_FALSE(store.savedToDisk());
    ASSERT_EQ(m_log.lines().size(), 1u);

    // The folder becomes writable again: the old file must be moved aside, not replaced.
    fs::permissions(folder, fs::perms::owner_all);
    // The move that failed on opening has to be tried again before this save, or the 500 coins
    // would be overwritten by 1.
    store.setInt("coins", 1);
    EXPECT_TRUE(store.savedToDisk());
    const auto moved = brokenFiles(folder);
    ASSERT_EQ(moved.size(), 1u);
    // Renaming keeps a file's permissions, so the moved file is still unreadable until this line.
    fs::permissions(moved[0], fs::perms::owner_read);
    EXPECT_EQ(readTextFile(moved[0]), "tinybistro-prefs 1\ncoins=500\nend 1\n");
    EXPECT_EQ(FilePrefStore(path).getInt("coins", 0), 1);
}

TEST_F(FilePrefStoreTest, StaleTempFilesFromAKilledWriterAreRemovedFreshOnesKept) {
    const fs::path stale = m_dir / "prefs.txt.tmp-Ab12Cd";
    const fs::path fresh = m_dir / "prefs.txt.tmp-Zz99Yy";
    // Just as old as the stale one and with the same ending, but made from another file's name, so
    // it is not the store's to remove.
    const fs::path unrelated = m_dir / "notes.txt.tmp-Ab12Cd";
    for (const auto& path : {stale, fresh, unrelated}) writeTextFile(path, "partial");
    // Only the age tells a leftover from a file in use: stale and fresh differ in nothing else
    // that matters.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(stale, longAgo);
    fs::last_write_time(unrelated, longAgo);

    // Opening does the tidying; no save is needed for it.
    const FilePrefStore store(prefsPath());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh)) << "may belong to a writer still running";
    EXPECT_TRUE(fs::exists(unrelated));
}

TEST(FilePrefStoreDefaultPathTest, FollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once because setenv may invalidate the pointer from getenv. The optional keeps
    // "not set" apart from "set but empty", which need different restoring.
    const std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_DATA_HOME", "/srv/kid/data", 1);
    // Only the path is compared; no store is opened on it, so the folder need not exist.
    EXPECT_EQ(FilePrefStore::defaultPath(), fs::path("/srv/kid/data/tinybistro/prefs.txt"));
    if (restore) {
        setenv("XDG_DATA_HOME", restore->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

// Two games on one file (the launcher clicked twice): 100 coins, the tea run
// ended with 170 on disk and the burger run, ending later, left 130.
TEST_F(FilePrefStoreTest, ASecondGameOnTheSameFileSavesNothingAndCoinsOnDiskNeverGoDown) {
    writeTextFile(prefsPath(), "tinybistro-prefs 1\nTotalScore=100\nend 1\n");
    std::vector<std::string> firstSaid, secondSaid;
    {
        // The order of these two lines decides the roles: the first store to open gets the file,
        // the second only reads it.
        FilePrefStore burger(prefsPath(), [&firstSaid](const std::string& line) { firstSaid.push_back(line); });
        FilePrefStore tea(prefsPath(), [&secondSaid](const std::string& line) { secondSaid.push_back(line); });
        EXPECT_FALSE(burger.openElsewhere());
        EXPECT_TRUE(tea.openElsewhere());
        EXPECT_EQ(tea.getInt("TotalScore", 0), 100) << "it plays with the values it read";
        tea.setInt("TotalScore", 170);
        EXPECT_EQ(tea.getInt("TotalScore", 0), 170);
        EXPECT_FALSE(tea.savedToDisk());
        // From here the saves alternate. The disk goes from 100 to 110 and 130 while the second
        // store holds 170 and then 175 in memory, and none of its values may slip in between.
        burger.setInt("TotalScore", 110);
        tea.setInt("TotalScore", 175);
        burger.setInt("TotalScore", 130);
        EXPECT_TRUE(burger.savedToDisk());
        // Opened while the first store still holds the file: a store that may not save can still
        // read the latest value. It has a silent callback because it too is told that the file is
        // taken.
        EXPECT_EQ(FilePrefStore(prefsPath(), [](const std::string&) {}).getInt("TotalScore", 0), 130);
    }
    EXPECT_TRUE(firstSaid.empty());
    ASSERT_EQ(secondSaid.size(), 1u) << "said once, however often it is not saved";
    // The text begins with a public constant, so callers can recognise this report without
    // matching the whole sentence.
    EXPECT_TRUE(secondSaid[0].starts_with(FilePrefStore::kOpenElsewhere)) << secondSaid[0];
    // Both closed: the next game owns the file again.
    FilePrefStore next(prefsPath(), [](const std::string& line) { ADD_FAILURE() << line; });
    EXPECT_FALSE(next.openElsewhere());
    EXPECT_EQ(next.getInt("TotalScore", 0), 130);
    next.setInt("TotalScore", 140);
    // Closing both stores released the file, so this one can save where the second could not.
    EXPECT_TRUE(next.savedToDisk());
}

// The same across processes, and the lock goes with a process that dies.
TEST_F(FilePrefStoreTest, AGameInAnotherProcessHoldsTheFileUntilItEnds) {
    writeTextFile(prefsPath(), "tinybistro-prefs 1\nTotalScore=100\nend 1\n");
    // One pipe for each direction: through ready the child says that it has the file, through
    // release the parent tells it to end.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends the child by signal should the parent never release it, so a failed test leaves no
        // process holding the file.
        alarm(10);
        FilePrefStore store(prefsPath(), [](const std::string&) {});
        store.setInt("TotalScore", 130);
        // 'r' means that the child got the file, 'e' that somebody else has it. It is sent after
        // the save, so the parent can count on 130 being written.
        const char byte = store.openElsewhere() ? 'e' : 'r';
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        char go = 0;
        if (read(release[0], &go, 1) != 1) _exit(3);
        // _exit runs no destructors, so the store never closes itself and only the end of the
        // process can free the file. It also keeps the child from running the rest of the test
        // program.
        _exit(0);  // killed or ended: the kernel lets go of the lock either way
    }
    char byte = 0;
    // Waits for the child's byte; without it the parent might open the file first and the roles
    // would be reversed.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'r');
    {
        std::vector<std::string> said;
        FilePrefStore second(prefsPath(), [&said](const std::string& line) { said.push_back(line); });
        EXPECT_TRUE(second.openElsewhere());
        EXPECT_EQ(second.getInt("TotalScore", 0), 130);
        // Lower than the child's 130, so a save that got through would show as lost coins in the
        // check below.
        second.setInt("TotalScore", 90);
        ASSERT_EQ(said.size(), 1u);
    }
    EXPECT_NE(readTextFile(prefsPath()).find("TotalScore=130\n"), std::string::npos);
    ASSERT_EQ(write(release[1], "g", 1), 1);
    int status = 0;
    // The wait must come before the last store is opened: the file is certain to be free only when
    // the child has ended.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    FilePrefStore after(prefsPath(), [](const std::string& line) { ADD_FAILURE() << line; });
    EXPECT_FALSE(after.openElsewhere());
}

}  // namespace
}  // namespace engine
