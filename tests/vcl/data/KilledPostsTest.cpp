// A program killed at any moment while it posts leaves a database that
// passes SQLite's integrity check, with every record either as it was or as
// it was posted, never part of each.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "OrdersDatabase.h"

namespace quelt::test {
namespace {

constexpr int kRecords = 20;
constexpr int kPosts = 200;

// Posts new versions of the records, each a, b and c together, one post at a
// time, telling the parent through `progress` after each; never returns.
[[noreturn]] void PostVersions(const std::string& path, int progress, unsigned seed) {
    std::unique_ptr<vcl::TSQLiteConnection> db(vcl::New<vcl::TSQLiteConnection>(nullptr));
    db->SetDatabaseName(path);
    std::unique_ptr<vcl::TSQLiteDataSet> records(vcl::New<vcl::TSQLiteDataSet>(nullptr));
    records->SetConnection(db.get());
    records->SetTableName("versions");
    records->Open();
    std::mt19937 random(seed);
    for (int post = 0; post < kPosts; ++post) {
        records->First();
        records->MoveBy(static_cast<int>(random() % kRecords));
        const std::int64_t next = records->FieldByName("a").AsInteger() + 1;
        records->Edit();
        records->FieldByName("a").SetAsInteger(next);
        records->FieldByName("c").SetAsString("version " + std::to_string(next));
        records->FieldByName("b").SetAsInteger(next);
        records->Post();
        const char done = 1;
        if (::write(progress, &done, 1) != 1) break;
    }
    ::_exit(0);
}

using KilledPosts = OrdersDatabase;

TEST_F(KilledPosts, LeaveEveryRecordOldOrNewAndTheFileSound) {
    Exec("CREATE TABLE versions (id INTEGER PRIMARY KEY, a INTEGER, b INTEGER, c TEXT);"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
         "INSERT INTO versions (a, b, c) SELECT 0, 0, 'version 0' FROM n");
    std::mt19937 random(20270104);
    int killed = 0;
    for (int round = 0; round < 10; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            PostVersions(path_, pipe[1], static_cast<unsigned>(round));
        }
        ::close(pipe[1]);
        // A random number of posts, then a random moment within the next.
        const int before = static_cast<int>(random() % kPosts);
        char done;
        for (int post = 0; post < before && ::read(pipe[0], &done, 1) == 1; ++post) {
        }
        ::usleep(static_cast<useconds_t>(random() % 400));
        killed += ::kill(child, SIGKILL) == 0;
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipe[0]);
        EXPECT_EQ(Raw("PRAGMA integrity_check"), "text:ok") << "round " << round;
        EXPECT_EQ(Raw("SELECT count(*) FROM versions WHERE a <> b OR c <> 'version ' || a"), "integer:0")
            << "round " << round;
        EXPECT_EQ(Raw("SELECT count(*) FROM versions"), "integer:20");
    }
    EXPECT_GT(killed, 0);
    EXPECT_NE(Raw("SELECT sum(a) FROM versions"), "integer:0");
}

}  // namespace
}  // namespace quelt::test
