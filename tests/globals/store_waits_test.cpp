// A window whose save waits for the database server leaves every other
// window running: the wait yields its logical thread.
#include "globals/store_waits.h"
#include "platform/store/busy_wait.h"
#include "platform/store/socket_wait.h"
#include "platform/threads/logical_thread.h"
#include "tests/store/station.h"
#include "tests/store/store_under_test.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using store::Outcome;
using store::test::Engine;
using store::test::Station;

// The server takes 300 ms over each change of a parent here, as a distant or
// busy server would; meanwhile another window ticks every 10 ms. A save that
// held the OS thread would stop that window for the whole delay; one that
// yields leaves it ticking throughout, however late a loaded machine makes
// each tick. So the longest stretch of the save, as measured, in which the
// other window did not tick must stay well short of the server's delay.
TEST(StoreWaits, AWindowWaitingForThePostgreSQLServerLeavesTheOtherWindowsRunning) {
    constexpr qint64 kServerDelayMs = 300;
    kv::test::TempDirScope dir;
    store::test::StoreUnderTest store(Engine::Server);
    errors::ScriptedPresenter presenter;
    store::Position parent = 0;
    {
        Station maker;
        ASSERT_EQ(maker.parent.OPEN(), Outcome::Done);
        parent = maker.addParent(5, 'A');
    }
    ASSERT_EQ(store.raw("PARENT",
                        QStringLiteral("CREATE FUNCTION kv_slow() RETURNS trigger LANGUAGE plpgsql AS "
                                       "$$ BEGIN PERFORM pg_sleep(%1); RETURN NEW; END $$; "
                                       "CREATE TRIGGER slow BEFORE UPDATE ON {t} FOR EACH ROW EXECUTE FUNCTION kv_slow()")
                            .arg(double(kServerDelayMs) / 1000)),
              "");
    letStoreWaitsYield();
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> ticks;  // ms on the clock
    qint64 saveBegan = 0, saveEnded = 0;
    bool done = false;
    Outcome saved = Outcome::Failed;
    threads::runMainThread([&] {
        threads::START(
            [&] {
                Station station;
                station.parent.OPEN();
                station.renumberParent(parent, 6);
                saveBegan = clock.elapsed();
                saved = station.parent.UPDATE(true);
                saveEnded = clock.elapsed();
                done = true;
            },
            0);
        threads::START(
            [&] {
                while (!done) {
                    threads::waitFor(10);
                    ticks.push_back(clock.elapsed());
                }
            },
            0);
    });
    store::setBusyWait({});
    store::setSocketWait({});
    EXPECT_EQ(saved, Outcome::Done);
    EXPECT_GE(saveEnded - saveBegan, kServerDelayMs);
    qint64 longestStill = 0, lastTick = saveBegan;
    for (const qint64 tick : ticks) {
        if (tick <= saveBegan || tick >= saveEnded) continue;
        longestStill = std::max(longestStill, tick - lastTick);
        lastTick = tick;
    }
    longestStill = std::max(longestStill, saveEnded - lastTick);
    EXPECT_LT(longestStill, kServerDelayMs / 2) << "the save took " << saveEnded - saveBegan << " ms";
    EXPECT_TRUE(presenter.shown().empty());
}

}  // namespace
}  // namespace kv
