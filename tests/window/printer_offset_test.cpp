// Each printer's own offset as the INI file keeps it: under the printer's
// name, within ±10 mm in half millimetres, another printer's never applying.
#include "platform/ini/ini_class.h"
#include "platform/window/printer_offset.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace kv::window {
namespace {

class PrinterOffsets : public ::testing::Test {
protected:
    void SetUp() override {
        ini.INIT(QStringLiteral("Kvendar.INI"));
        keepPrinterOffsetsIn(&ini);
    }
    void TearDown() override { keepPrinterOffsetsIn(nullptr); }

    test::TempDirScope dir;
    ini::INICLASS ini;
};

TEST_F(PrinterOffsets, AreReadUnderThePrintersNameWithinTheLimitsInHalfMillimetres) {
    struct Case {
        const char* x;
        const char* y;
        PrinterOffset read;
    };
    const std::vector<Case> cases{
        {"2.0", "-1.5", {2.0, -1.5}},
        {" 10 ", "-10.0", {10.0, -10.0}},
        {"12.5", "-40", {10.0, -10.0}},    // beyond the limits: the limit
        {"1.3", "-0.2", {1.5, 0.0}},       // between two steps: the nearer one
        {"1,5", "-2,0", {1.5, -2.0}},      // a decimal comma, as written by hand
        {"\u22120,5", "+1", {-0.5, 1.0}},  // the minus sign, a plus
        {",5", "-.5", {0.5, -0.5}},
        {"1 5", "", {0.0, 0.0}},           // no number: no offset
        {"1,5,0", "1e1", {0.0, 0.0}},
        {"nan", "inf", {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " / " + c.y);
        const QString section = QStringLiteral("Printer Office_Laser");
        ASSERT_TRUE(ini.update(section, QStringLiteral("XOffset"), QString::fromUtf8(c.x)));
        ASSERT_TRUE(ini.update(section, QStringLiteral("YOffset"), QString::fromUtf8(c.y)));
        EXPECT_EQ(printerOffset(QStringLiteral("Office_Laser")), c.read);
        EXPECT_EQ(printerOffset(QStringLiteral("Office_Inkjet")), PrinterOffset{}) << "another printer's";
        EXPECT_EQ(printerOffset(kPdfFilePrinter), PrinterOffset{}) << "another printer's";
    }
}

TEST_F(PrinterOffsets, AreKeptInTheSectionOfTheirPrinterAndReadBack) {
    ASSERT_TRUE(keepPrinterOffset(QStringLiteral("Office_Laser"), {2.0, -1.5}));
    ASSERT_TRUE(keepPrinterOffset(kPdfFilePrinter, {-0.5, 0.0}));
    QFile file(ini.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Printer Office_Laser]\nXOffset=2.0\nYOffset=-1.5\n")) << text.constData();
    EXPECT_TRUE(text.contains("[Printer PDF file]\nXOffset=-0.5\nYOffset=0.0\n")) << text.constData();
    EXPECT_EQ(printerOffset(QStringLiteral("Office_Laser")), (PrinterOffset{2.0, -1.5}));

    EXPECT_FALSE(keepPrinterOffset(QString(), {1.0, 1.0})) << "no printer";
    keepPrinterOffsetsIn(nullptr);
    EXPECT_EQ(printerOffset(QStringLiteral("Office_Laser")), PrinterOffset{}) << "no INI file: nothing shifts";
    EXPECT_FALSE(keepPrinterOffset(QStringLiteral("Office_Laser"), {1.0, 1.0}));
}

// The times a file is written anew (each write replaces it whole) while this
// lives, as the kernel tells them.
class FileWrites {
public:
    explicit FileWrites(const QString& path)
        : name_(QFile::encodeName(QFileInfo(path).fileName())), watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(watch_, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          IN_CREATE | IN_MOVED_TO);
    }
    ~FileWrites() { ::close(watch_); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    int count() {
        alignas(inotify_event) std::array<char, 4096> buffer;
        for (ssize_t got; (got = ::read(watch_, buffer.data(), buffer.size())) > 0;)
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len && name_ == event->name) ++count_;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        return count_;
    }

private:
    QByteArray name_;
    int watch_;  // the inotify descriptor, owned
    int count_ = 0;
};

// Both directions go into the file in one write, so a printout started
// meanwhile never reads the new x beside the old y; when the file cannot be
// written, it keeps the offset before, whole.
TEST_F(PrinterOffsets, AreKeptWholeOrNotAtAll) {
    const QString printer = QStringLiteral("Office_Laser");
    ASSERT_TRUE(keepPrinterOffset(printer, {1.0, 1.0}));
    FileWrites writes(ini.filePath());
    ASSERT_TRUE(keepPrinterOffset(printer, {2.0, -2.0}));
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(printerOffset(printer), (PrinterOffset{2.0, -2.0}));

    // Another program holds the settings file's lock.
    const int lock = ::open(QFile::encodeName(ini.filePath() + QStringLiteral(".lock")).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    ini.setLockWait(std::chrono::milliseconds(50));
    EXPECT_FALSE(keepPrinterOffset(printer, {3.0, 3.0}));
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(printerOffset(printer), (PrinterOffset{2.0, -2.0}));
    ::close(lock);
}

TEST_F(PrinterOffsets, APrinterWritingAPdfFileKeepsItsOffsetUnderThatNameInItsOwnDotsPerMillimetre) {
    ASSERT_TRUE(keepPrinterOffset(kPdfFilePrinter, {2.0, -1.0}));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFileName(dir.file(QStringLiteral("out.pdf")));
    EXPECT_EQ(offsetKey(pdf), kPdfFilePrinter);
    const QPointF dots = offsetOnDevice(pdf);
    EXPECT_NEAR(dots.x(), 2.0 * pdf.logicalDpiX() / 25.4, 1e-9);
    EXPECT_NEAR(dots.y(), -1.0 * pdf.logicalDpiY() / 25.4, 1e-9);
}

}  // namespace
}  // namespace kv::window
