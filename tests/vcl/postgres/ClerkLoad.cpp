// Clerks at once on one PostgreSQL table, as a test of bounded size: each
// clerk process edits random fields of shared records through the data set
// and, on a conflict, keeps its own value (posts again). A trigger numbers
// each record's versions, which each post reads back, so that the commits
// of all clerks replayed in that order must give every field's final value:
// no value that nobody committed, and none written over a value its clerk
// neither saw nor was told of in a conflict (a lost update). A clerk that hangs is
// killed and fails the run; a conflict reported twice for the same change
// of the other user fails it too.
//
//     quelt_clerk_load   (QUELT_PG_SERVER names the test server's folder;
//                         QUELT_LOAD_EDITS the edits per clerk, 500)
#include <libpq-fe.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "vcl/data/UpdateConflict.h"
#include "vcl/postgres/PostgresConnection.h"
#include "vcl/postgres/PostgresDataSet.h"

namespace {
constexpr int kClerks = 16;
constexpr int kRecords = 50;
constexpr const char* kFields[] = {"a", "b", "c", "d"};
constexpr int kSkipped = 77;
constexpr auto kTimeBound = std::chrono::seconds(120);

int Fail(const std::string& why) {
    std::fprintf(stderr, "clerk load: %s\n", why.c_str());
    return 1;
}

bool Exec(PGconn* raw, const std::string& sql) {
    PGresult* result = PQexec(raw, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) std::fprintf(stderr, "%s: %s", sql.c_str(), PQerrorMessage(raw));
    PQclear(result);
    return ok;
}

// One clerk's edits; its log, one line a commit ("commit RECORD VERSION FIELD VALUE BASE ...", BASE the value
// the clerk saw or was told of before writing over it) or a conflict
// ("conflict RECORD FIELD THEIRS").
int Clerk(int clerk, int edits, const std::string& conninfo, const std::string& log) {
    std::ofstream out(log);
    std::mt19937 random(static_cast<unsigned>(clerk) * 7919u + 1u);
    std::unique_ptr<vcl::TPostgresConnection> connection(vcl::New<vcl::TPostgresConnection>(nullptr));
    connection->SetConnectionString(conninfo);
    std::unique_ptr<vcl::TPostgresDataSet> records(vcl::New<vcl::TPostgresDataSet>(nullptr));
    records->Name = "Records";
    records->SetConnection(connection.get());
    records->SetTableName("records");
    records->Open();
    for (int edit = 0; edit < edits; ++edit) {
        const std::int64_t id = std::uniform_int_distribution<int>(1, kRecords)(random);
        records->Refresh();
        if (!records->Locate("id", id)) return 3;
        records->Edit();
        // Each field written, its value, and the value it was written over as far as this clerk knows.
        struct Written {
            std::string field;
            std::int64_t value;
            std::string base;
        };
        std::vector<Written> written;
        const int count = std::uniform_int_distribution<int>(1, 2)(random);
        std::set<int> chosen;
        while (static_cast<int>(chosen.size()) < count) chosen.insert(std::uniform_int_distribution<int>(0, 3)(random));
        for (int f : chosen) {
            const std::int64_t value = std::int64_t{clerk} * 1000000 + edit * 4 + f;
            vcl::TField& field = records->FieldByName(kFields[f]);
            written.push_back({kFields[f], value, field.IsNull() ? "NULL" : field.AsString()});
            field.SetAsInteger(value);
        }
        for (;;) {
            try {
                records->Post();
                break;
            } catch (const vcl::EUpdateConflict& conflict) {
                // The fixed choice: mine, which posting again writes over theirs.
                for (const vcl::TFieldConflict& field : conflict.Conflicts()) {
                    const std::string theirs = vcl::FieldValueText(field.theirs);
                    out << "conflict " << id << ' ' << field.fieldName << ' ' << theirs << '\n';
                    for (Written& w : written)
                        if (w.field == field.fieldName) w.base = theirs;
                }
            } catch (const vcl::EDatabaseError& busy) {
                // Others kept changing the record while it was merged: nothing was written; try again.
                if (std::string(busy.Message()).find("keep changing") == std::string::npos) throw;
            }
        }
        out << "commit " << id << ' ' << records->FieldByName("version").AsInteger();
        for (const Written& w : written) out << ' ' << w.field << ' ' << w.value << ' ' << w.base;
        out << '\n';
    }
    return out.good() ? 0 : 4;
}

// Waits for the clerks within the time bound; kills those left and says so.
bool AllFinished(std::vector<pid_t>& clerks) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeBound;
    bool ok = true;
    std::size_t left = clerks.size();
    while (left > 0) {
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, WNOHANG);
        if (done > 0) {
            --left;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "clerk load: clerk %d ended with status %d\n", static_cast<int>(done), status);
                ok = false;
            }
            continue;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            for (pid_t clerk : clerks) ::kill(clerk, SIGKILL);
            while (::waitpid(-1, &status, 0) > 0) {}
            std::fprintf(stderr, "clerk load: %zu clerks still running after %llds, killed\n", left,
                         static_cast<long long>(kTimeBound.count()));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ok;
}
}  // namespace

int main() {
    const char* location = std::getenv("QUELT_PG_SERVER");
    std::string folder;
    if (location) std::getline(std::ifstream(location) >> std::ws, folder);
    if (folder == "missing") {
        std::puts("PostgreSQL server package not installed (scripts/setup.sh installs it); skipped");
        return kSkipped;
    }
    if (folder.empty()) return Fail("QUELT_PG_SERVER names no running test server");
    const char* editsText = std::getenv("QUELT_LOAD_EDITS");
    const int edits = editsText ? std::atoi(editsText) : 500;
    const std::string schema = "clerk_load_" + std::to_string(::getpid());
    const std::string base = "host=" + folder + " user=quelt dbname=postgres";
    const std::string conninfo = base + " options=-csearch_path=" + schema;
    PGconn* raw = PQconnectdb(base.c_str());
    if (PQstatus(raw) != CONNECTION_OK) return Fail(PQerrorMessage(raw));
    std::string values;
    for (int id = 1; id <= kRecords; ++id) values += (id > 1 ? ", (" : "(") + std::to_string(id) + ")";
    if (!Exec(raw, "SET client_min_messages = warning; CREATE SCHEMA " + schema + "; SET search_path = " + schema +
                       "; CREATE TABLE records (id integer PRIMARY KEY, a bigint, b bigint, c bigint, d bigint, "
                       "version bigint NOT NULL DEFAULT 0);"
                       "CREATE FUNCTION next_version() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN NEW.version := OLD.version + 1; RETURN NEW; END$$;"
                       "CREATE TRIGGER versions BEFORE UPDATE ON records FOR EACH ROW EXECUTE FUNCTION next_version();"
                       "INSERT INTO records (id) VALUES " + values))
        return Fail("cannot make the table");
    const std::string logs = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + schema;
    std::vector<pid_t> clerks;
    const auto started = std::chrono::steady_clock::now();
    for (int clerk = 0; clerk < kClerks; ++clerk) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int status = 5;
            try {
                status = Clerk(clerk, edits, conninfo, logs + "." + std::to_string(clerk));
            } catch (const std::exception& error) {
                std::fprintf(stderr, "clerk %d: %s\n", clerk, error.what());
            }
            std::_Exit(status);
        }
        clerks.push_back(pid);
    }
    bool ok = AllFinished(clerks);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Each record's commits by version, and every conflict as it was reported.
    struct Write {
        std::string field, value, base;
    };
    std::map<int, std::map<std::int64_t, std::vector<Write>>> commits;
    int commitCount = 0, conflictCount = 0;
    for (int clerk = 0; clerk < kClerks; ++clerk) {
        std::ifstream in(logs + "." + std::to_string(clerk));
        std::set<std::tuple<int, std::string, std::string>> reported;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kind;
            int id = 0;
            words >> kind >> id;
            if (kind == "commit") {
                std::int64_t version = 0;
                words >> version;
                auto& fields = commits[id][version];
                if (!fields.empty()) ok = Fail("record " + std::to_string(id) + " version " + std::to_string(version) + " committed twice");
                for (Write w; words >> w.field >> w.value >> w.base;) fields.push_back(w);
                ++commitCount;
            } else {
                std::string field, theirs;
                words >> field >> theirs;
                if (!reported.emplace(id, field, theirs).second)
                    ok = Fail("clerk " + std::to_string(clerk) + " was told of the same conflict twice: " + line);
                ++conflictCount;
            }
        }
        std::remove((logs + "." + std::to_string(clerk)).c_str());
    }
    if (commitCount != kClerks * edits) ok = Fail(std::to_string(commitCount) + " commits logged");
    // Replayed in commit order, each record's fields are its final values.
    PGresult* final = PQexec(raw, ("SELECT id, a, b, c, d, version FROM " + schema + ".records ORDER BY id").c_str());
    for (int row = 0; row < PQntuples(final); ++row) {
        const int id = std::atoi(PQgetvalue(final, row, 0));
        std::map<std::string, std::string> replayed;
        std::int64_t expectedVersion = 1;
        for (const auto& [version, fields] : commits[id]) {
            if (version != expectedVersion++) ok = Fail("record " + std::to_string(id) + " misses version " + std::to_string(version - 1));
            for (const Write& w : fields) {
                // A write over a value its clerk never saw nor was told of is a lost update.
                const std::string before = replayed.count(w.field) ? replayed[w.field] : "NULL";
                if (before != w.base && before != w.value)
                    ok = Fail("record " + std::to_string(id) + " version " + std::to_string(version) + " wrote " +
                              w.field + " = " + w.value + " over " + before + " unseen (its clerk saw " + w.base + ")");
                replayed[w.field] = w.value;
            }
        }
        for (int f = 0; f < 4; ++f) {
            const std::string held = PQgetisnull(final, row, f + 1) ? "NULL" : PQgetvalue(final, row, f + 1);
            const std::string expected = replayed.count(kFields[f]) ? replayed[kFields[f]] : "NULL";
            if (held != expected)
                ok = Fail("record " + std::to_string(id) + " field " + kFields[f] + " holds " + held + ", the commits give " + expected);
        }
        if (std::atoll(PQgetvalue(final, row, 5)) != expectedVersion - 1) ok = Fail("record " + std::to_string(id) + ": a commit nobody logged");
    }
    PQclear(final);
    Exec(raw, "DROP SCHEMA " + schema + " CASCADE");
    PQfinish(raw);
    std::printf("clerk load: %d clerks, %d commits, %d conflicts resolved as mine, %.1f s\n", kClerks, commitCount,
                conflictCount, seconds);
    return ok ? 0 : 1;
}
