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

#include <gtest/gtest.h>

namespace kv {
namespace {

using store::Outcome;
using store::test::Engine;
using store::test::Station;

// The server takes 300 ms over each change of a parent here, as a distant or
// busy server would; meanwhile another window ticks every 10 ms.
TEST(StoreWaits, AWindowWaitingForThePostgreSQLServerLeavesTheOtherWindowsRunning) {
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
                        "CREATE FUNCTION kv_slow() RETURNS trigger LANGUAGE plpgsql AS "
                        "$$ BEGIN PERFORM pg_sleep(0.3); RETURN NEW; END $$; "
                        "CREATE TRIGGER slow BEFORE UPDATE ON {t} FOR EACH ROW EXECUTE FUNCTION kv_slow()"),
              "");
    letStoreWaitsYield();
    int ticks = 0, ticksWhileSaving = -1;
    bool done = false;
    Outcome saved = Outcome::Failed;
    threads::runMainThread([&] {
        threads::START(
            [&] {
                Station station;
                station.parent.OPEN();
                station.renumberParent(parent, 6);
                const int before = ticks;
                saved = station.parent.UPDATE(true);
                ticksWhileSaving = ticks - before;
                done = true;
            },
            0);
        threads::START(
            [&] {
                while (!done) {
                    threads::waitFor(10);
                    ++ticks;
                }
            },
            0);
    });
    store::setBusyWait({});
    store::setSocketWait({});
    EXPECT_EQ(saved, Outcome::Done);
    EXPECT_GE(ticksWhileSaving, 10);
    EXPECT_TRUE(presenter.shown().empty());
}

}  // namespace
}  // namespace kv
