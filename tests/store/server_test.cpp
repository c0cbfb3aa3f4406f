// What only the database server's store has to answer for: the server's own
// failures (not reachable, login refused, restarted during a session), a
// user the server lets only read, a database of a newer format, and a
// client killed in the middle of a cascade.
#include "platform/store/server_store.h"
#include "tests/store/station.h"
#include "tests/store/store_under_test.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"

#include <QRegularExpression>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace kv::store::test {
namespace {

using Pairs = std::vector<std::pair<std::int64_t, char>>;

class PostgreSQL : public ::testing::Test {
protected:
    // The store of another connection string to the same server.
    void connectAs(const QString& connectionString) {
        setProgramStore(std::make_unique<ServerStore>(connectionString));
    }

    kv::test::TempDirScope dir;
    StoreUnderTest store{Engine::Server};
    errors::ScriptedPresenter presenter;
};

TEST_F(PostgreSQL, AServerThatCannotBeReachedOrRefusesTheLoginIsNamedAsTheReason) {
    const QString server = store.connectionString();
    struct Case {
        const char* what;
        QString connectionString;
        QString reason;  // a regular expression
    } cases[] = {
        {"no server there", QStringLiteral("host='%1/gone' dbname=kv").arg(dir.path()),
         "the server could not be reached: connection to server on socket .*/gone/.s.PGSQL.5432\" failed: No such file "
         "or directory"},
        {"unknown user", server + QStringLiteral(" user=nobody_here"),
         "the server refused the login: role \"nobody_here\" does not exist"},
        {"no such database", server + QStringLiteral(" dbname=missing"),
         "the server refused the login: database \"missing\" does not exist"},
        {"not a connection string", QStringLiteral("host=here dbname"),
         "the connection string is not valid: missing \"=\" after \"dbname\" in connection info string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presenter.clear();
        connectAs(c.connectionString);
        Station station;
        EXPECT_EQ(station.parent.OPEN(), Outcome::Failed);
        ASSERT_EQ(presenter.titles(), QStringList{"File Access Error"});
        const QString text = presenter.shown()[0].text;
        EXPECT_TRUE(
            QRegularExpression("^File parent could not be opened.  Error: " + c.reason + "\\.$").match(text).hasMatch())
            << text.toStdString();
    }
}

// The server restarts while the tables are open: the next save on each
// connection says why it failed and keeps nothing of itself; the save
// after it connects again and works.
TEST_F(PostgreSQL, AfterTheServerRestartedTheNextSaveSaysWhyItFailedAndTheOneAfterWorks) {
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    const Position parent = station.addParent(5, 'A');
    station.addChild(5, 'a');
    station.addChild(5, 'b');
    station.renumberParent(parent, 9);
    const QString before = store.dump("PARENT") + store.dump("CHILD");
    presenter.clear();

    kv::test::TestServer::shared().restart();
    EXPECT_EQ(station.parent.UPDATE(true), Outcome::Failed);
    EXPECT_EQ(station.addChild(9, 'c'), 0);
    ASSERT_EQ(presenter.titles(), (QStringList{"Transaction cancelled", "Record Insert Error"}));
    EXPECT_TRUE(presenter.shown()[0].text.startsWith("Error: (the connection to the server was lost"))
        << presenter.shown()[0].text.toStdString();
    EXPECT_TRUE(presenter.shown()[1].text.contains("Error: the connection to the server was lost"))
        << presenter.shown()[1].text.toStdString();
    EXPECT_EQ(store.dump("PARENT") + store.dump("CHILD"), before);

    presenter.clear();
    EXPECT_EQ(station.parent.UPDATE(true), Outcome::Done);
    EXPECT_NE(station.addChild(9, 'c'), 0);
    EXPECT_EQ(station.keyOrder(station.childFile), (Pairs{{9, 'a'}, {9, 'b'}, {9, 'c'}}));
    EXPECT_TRUE(presenter.shown().empty());
}

// With write access refused, the tables are opened read-only after "Access
// Denied", read as usual, and every write is refused with the reason.
TEST_F(PostgreSQL, AUserWhoMayOnlyReadOrADatabaseOfANewerFormatGetsTheTablesReadOnly) {
    {
        Station maker;
        ASSERT_EQ(maker.parent.OPEN(), Outcome::Done);
        ASSERT_NE(maker.addParent(5, 'p'), 0);
        ASSERT_NE(maker.addChild(5, 'c'), 0);
    }
    ASSERT_EQ(store.raw("PARENT", "CREATE ROLE reader LOGIN; GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader"),
              "");
    struct Case {
        const char* what;
        QString connectionString;
        QString reason;
        QString change;  // made to the database first, as its owner
    } cases[] = {
        {"a user who may only read", store.connectionString() + " user=reader",
         "the database user may not change the table", ""},
        {"a database of a newer format", store.connectionString(),
         "the database is of a newer format than this program can write",
         "UPDATE kvendar_schema SET version = version + 1"},
    };
    const QString before = store.dump("PARENT") + store.dump("CHILD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.change.isEmpty()) {
            ASSERT_EQ(store.raw("PARENT", c.change), "");
        }
        connectAs(c.connectionString);
        GivingUpPresenter giving;
        Station station;
        ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
        EXPECT_TRUE(station.parentFile.readOnly());
        EXPECT_EQ(station.keyOrder(station.parentFile), (Pairs{{5, 'p'}}));
        station.setParent(6, 'n');
        EXPECT_EQ(station.parentFile.INSERT(), Outcome::Failed);
        station.renumberParent(1, 9);
        EXPECT_EQ(station.parent.UPDATE(true), Outcome::Failed);
        const QString refused = "parent was opened read-only because " + c.reason;
        ASSERT_EQ(giving.titles(),
                  (QStringList{"Access Denied", "Record Insert Error", "Access Denied", "Transaction cancelled"}));
        EXPECT_EQ(giving.shown()[0].text,
                  "Could not get write access to parent so trying read-only.  Error: " + c.reason + ".");
        EXPECT_EQ(giving.shown()[1].text,
                  "An error was experienced during the creation of a record.|File: "
                  "parent|Error: " +
                      refused + ".");
        EXPECT_EQ(giving.shown()[2].text,
                  "Could not get write access to child so trying read-only.  Error: " + c.reason + ".");
        EXPECT_EQ(giving.shown()[3].text, "Error: (" + refused + ") attempting to frame the transaction on parent.");
    }
    EXPECT_EQ(store.dump("PARENT") + store.dump("CHILD"), before);
}

// A station killed (SIGKILL) in the middle of renumbering a certificate of
// 60 animals leaves the certificate and all its animals on one number: the
// server keeps nothing of a transaction whose client has gone. Each animal
// written takes the server half a millisecond here, so that the kills land
// inside the cascade.
TEST_F(PostgreSQL, AStationKilledInTheMiddleOfACascadeLeavesNoHalfCascade) {
    constexpr int kAnimals = 60;
    constexpr int kTrials = 100;
    Position parent = 0;
    {
        Station maker;
        ASSERT_EQ(maker.parent.OPEN(), Outcome::Done);
        parent = maker.addParent(1, 'A');
        for (int i = 0; i < kAnimals; ++i) ASSERT_NE(maker.addChild(1, 'a'), 0);
    }
    ASSERT_EQ(store.raw("CHILD",
                        "CREATE FUNCTION kv_slow() RETURNS trigger LANGUAGE plpgsql AS "
                        "$$ BEGIN PERFORM pg_sleep(0.0005); RETURN NEW; END $$; "
                        "CREATE TRIGGER slow BEFORE UPDATE ON {t} FOR EACH ROW EXECUTE FUNCTION kv_slow()"),
              "");
    std::mt19937 random(17);
    std::uniform_int_distribution<int> delayUs(0, kAnimals * 500);
    int renumbered = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const QString numbers = store.raw("PARENT", "SELECT key FROM {t}");
        const std::int64_t from = numbers.trimmed().toLongLong();
        ChildProcess station([&] {
            errors::ScriptedPresenter quiet;
            Station renumbering;
            renumbering.parent.OPEN();
            renumbering.renumberParent(parent, from + 1);
            renumbering.childFile.openNow();
            tellParent('b');
            return QString::number(int(renumbering.parent.UPDATE(true)));
        });
        char began = 0;
        ASSERT_EQ(read(station.output(), &began, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        station.kill();
        station.result();

        const QString children = store.raw("CHILD", "SELECT key, count(*) FROM {t} GROUP BY key");
        const std::int64_t now = store.raw("PARENT", "SELECT key FROM {t}").trimmed().toLongLong();
        ASSERT_EQ(children, QStringLiteral("%1 %2 \n").arg(now).arg(kAnimals))
            << "trial " << trial << ": the certificate is numbered " << now;
        if (now != from) ++renumbered;
    }
    RecordProperty("RenumberedBeforeTheKill", renumbered);
    EXPECT_LT(renumbered, kTrials) << "some kills landed before the commit";
}

}  // namespace
}  // namespace kv::store::test
