// Two stations, two processes, on the same tables: each reads a record,
// changes it and saves it, as an officer does in the editor, while the other
// does the same to the same records.
#include "tests/store/station.h"
#include "tests/store/store_under_test.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace kv::store::test {
namespace {

constexpr int kRecords = 2;             // certificates both stations change
constexpr int kSavesPerStation = 1000;  // changes each station saves
constexpr int kCounterOffset = 4;       // bytes from the record's start
constexpr int kCounterWidth = 8;        // decimal digits

int counterOf(const char* record) { return QByteArray(record + kCounterOffset, kCounterWidth).toInt(); }

void setCounter(char* record, int value) {
    const QByteArray digits = QByteArray::number(value).rightJustified(kCounterWidth, '0');
    std::copy(digits.begin(), digits.end(), record + kCounterOffset);
}

// A station that adds 1 to the counter of each record in turn until it has
// saved kSavesPerStation changes; after "Record Was Not Updated" it adds 1
// to the stored record it was shown. Answers "saved refused other-messages".
QString adding(const std::vector<Position>& positions, unsigned seed) {
    errors::ScriptedPresenter presenter;
    Station station;
    station.parent.OPEN();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> thinkUs(0, 200);
    int saved = 0, refused = 0;
    bool reread = true;
    while (saved < kSavesPerStation) {
        if (reread && station.parentFile.fetchPosition(positions[std::size_t(saved % kRecords)]) != Outcome::Done)
            return "read failed";
        station.parent.SAVE();
        std::this_thread::sleep_for(std::chrono::microseconds(thinkUs(random)));
        setCounter(station.parentRecord.data(), counterOf(station.parentRecord.data()) + 1);
        switch (station.parent.UPDATE(true)) {
        case Outcome::Done:
            ++saved;
            reread = true;
            break;
        case Outcome::Conflict:
            ++refused;
            reread = false;
            break;
        default: return "save failed: " + station.parentFile.errorText();
        }
    }
    QStringList titles = presenter.titles();
    titles.removeAll("Record Was Not Updated");
    return QStringLiteral("%1 %2 %3").arg(saved).arg(refused).arg(titles.join(','));
}

using TwoStations = ::testing::TestWithParam<Engine>;

TEST_P(TwoStations, RacingToChangeTheSameRecordsLoseNoChangeAndAreRefusedOnlyAsChangedByAnother) {
    kv::test::TempDirScope dir;
    StoreUnderTest store(GetParam());
    errors::ScriptedPresenter presenter;
    std::vector<Position> positions;
    {
        Station maker;
        ASSERT_EQ(maker.parent.OPEN(), Outcome::Done);
        for (int i = 0; i < kRecords; ++i) {
            maker.setParent(i + 1, 'r');
            setCounter(maker.parentRecord.data(), 0);
            ASSERT_EQ(maker.parentFile.INSERT(), Outcome::Done);
            positions.push_back(maker.parentFile.position());
        }
    }
    ChildProcess first([&] { return adding(positions, 1); });
    ChildProcess second([&] { return adding(positions, 2); });
    int refused = 0;
    for (ChildProcess* station : {&first, &second}) {
        const QStringList figures = station->result().split(' ');
        ASSERT_EQ(figures.size(), 3) << figures.join(' ').toStdString();
        EXPECT_EQ(figures[0].toInt(), kSavesPerStation);
        EXPECT_EQ(figures[2], "") << "every refusal is \"Record Was Not Updated\"";
        refused += figures[1].toInt();
    }
    Station reader;
    ASSERT_EQ(reader.parent.OPEN(), Outcome::Done);
    int total = 0;
    for (Position position : positions) {
        ASSERT_EQ(reader.parentFile.fetchPosition(position), Outcome::Done);
        total += counterOf(reader.parentRecord.data());
    }
    EXPECT_EQ(total, 2 * kSavesPerStation) << "no change lost";
    EXPECT_GT(refused, 0) << "the stations did race";
    RecordProperty("Refused", refused);
}

// On the server's store: stations of an office share a register through it.
INSTANTIATE_TEST_SUITE_P(Engines, TwoStations, ::testing::Values(Engine::Server), engineName);

}  // namespace
}  // namespace kv::store::test
