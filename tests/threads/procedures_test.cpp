// Procedures run by name: started on a thread of their own, or called on the
// caller's thread.
#include "platform/threads/logical_thread.h"
#include "platform/threads/procedures.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv::threads {
namespace {

// Where and with what number a procedure ran.
struct ProcedureRun {
    QString name;
    int thread = 0;
    // The number handed to the procedure; 0 for Plain, which takes none.
    qint64 number = 0;
    bool operator==(const ProcedureRun&) const = default;
};

class Procedures : public ::testing::Test {
protected:
    void SetUp() override {
        runs.clear();
        // Plain takes no number and Numbered takes a qint64, so both forms of registerProcedure
        // are used; registering again in each SetUp also undoes a replacement an earlier test
        // made.
        registerProcedure(QStringLiteral("Plain"), [] { note(QStringLiteral("Plain"), 0); });
        registerProcedure(QStringLiteral("Numbered"), [](qint64 number) { note(QStringLiteral("Numbered"), number); });
    }
    // Static so that capture-free lambdas can call it; it records the logical thread current while
    // the procedure runs.
    static void note(const QString& name, qint64 number) { runs.push_back({name, currentThread().number(), number}); }
    // Shared by every test, hence cleared in SetUp.
    static inline std::vector<ProcedureRun> runs;
};

TEST_F(Procedures, AStartedProcedureRunsOnANewThreadWithTheNumberItIsHanded) {
    const int numbered = startProcedure(QStringLiteral("Numbered"), 25000, 777);
    const int plain = startProcedure(QStringLiteral("Plain"), 0, 5);
    EXPECT_NE(numbered, 0);
    EXPECT_NE(plain, numbered);
    // Checked straight after the calls with no events settled, so the test requires each started
    // procedure to have run by the time startProcedure returns. Plain is handed 5 but, taking no
    // number, records 0.
    EXPECT_EQ(runs, std::vector<ProcedureRun>({{"Numbered", numbered, 777}, {"Plain", plain, 0}}));
}

TEST_F(Procedures, ACalledProcedureRunsOnTheCallersThreadBeforeTheCallReturns) {
    const int caller = START([] {
        EXPECT_TRUE(callProcedure(QStringLiteral("Plain")));
        EXPECT_TRUE(callProcedure(QStringLiteral("Numbered")));
        note(QStringLiteral("caller"), 0);
    }, 0);
    // callProcedure hands no number, so Numbered records 0, and both procedures run before the
    // caller's own note.
    EXPECT_EQ(runs, std::vector<ProcedureRun>({{"Plain", caller, 0}, {"Numbered", caller, 0}, {"caller", caller, 0}}));
}

TEST_F(Procedures, AnUnknownNameRunsNothingAndSaysSo) {
    EXPECT_EQ(startProcedure(QStringLiteral("Missing"), 0, 1), 0);
    EXPECT_FALSE(callProcedure(QStringLiteral("Missing")));
    // Names differing only in case do not match.
    EXPECT_FALSE(callProcedure(QStringLiteral("plain"))) << "names are matched exactly";
    EXPECT_TRUE(runs.empty());
}

TEST_F(Procedures, RegisteringANameAgainReplacesItsProcedure) {
    // The replacement takes a number where the old Plain took none.
    registerProcedure(QStringLiteral("Plain"), [](qint64 number) { note(QStringLiteral("Replacement"), number); });
    startProcedure(QStringLiteral("Plain"), 0, 9);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].name, QStringLiteral("Replacement"));
    EXPECT_EQ(runs[0].number, 9);
}

}  // namespace
}  // namespace kv::threads
