#pragma once
// The register as the program runs it: the process set up as at start, a
// frame whose toolbar follows the active window, real data files in a
// temporary directory, message boxes answered from a script, and registers
// started on logical threads of their own with the frame's stack size.
// Records are written and read back by another station (a logical thread
// with its own connections), as the certificate editor or a second office
// computer would.
#include "data/record_buffer.h"
#include "platform/store/table.h"
#include "platform/window/window.h"
#include "register/browse_forma1.h"
#include "tests/form/job_thread.h"
#include "tests/form/stand_in_frame.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <vector>

class QTableView;

namespace kv::test {

// The register's controls.
namespace reg {
constexpr int BROWSE_1 = 2, INSERT_3 = 3, CHANGE_3 = 4, DELETE_3 = 5;
constexpr int LIST = 6, PRINT = 7, PRINT_2 = 8, INSERT = 9, CHANGE = 10, DELETE = 11;
}  // namespace reg

struct Certificate {
    qint64 number = 0;
    qint32 date = 0;  // day number
    QString f49, f50;
};

struct Animal {
    qint64 nform = 0;
    QString kichka, invent;
    bool operator==(const Animal&) const = default;
};
void PrintTo(const Animal& animal, std::ostream* out);

// What the globals NFORM, DATAV, P3 and P4 hold.
struct Published {
    qint64 nform = 0;
    qint32 datav = 0;
    QString p3, p4;  // without the trailing spaces that pad them to 48
    bool operator==(const Published&) const = default;
};
void PrintTo(const Published& published, std::ostream* out);
Published published();
// Sets the four globals, so a test sees whether an event wrote them.
void publish(const Published& values);
// The globals as they describe a certificate.
Published describing(const Certificate& certificate);

// The process, the frame and the other station; one per test.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    store::Position add(const Certificate& certificate);
    // Stores the animal as it is, whether or not a certificate carries its
    // number, as files written earlier may hold it.
    store::Position add(const Animal& animal);
    // Rewrites the stored certificate at position, as another register would.
    void change(store::Position position, const Certificate& certificate);
    // Every stored animal in record order.
    std::vector<Animal> animals();

private:
    TempDirScope dir_;  // first made, last removed
    // INIMGR, the thread steps and the called procedures, as the program's
    // start sets them up.
    struct Setup {
        Setup();
        ~Setup();
    } setup_;

public:
    errors::ScriptedPresenter presenter;
    StandInFrame frame;

private:
    JobThread station_;
};

// One register on a logical thread of its own.
class RegisterRun {
public:
    // Opens the register for request and waits until both lists have read
    // their first page.
    explicit RegisterRun(quint8 request = 0);
    // Closes whatever the thread still has open and waits for its end.
    ~RegisterRun();
    RegisterRun(const RegisterRun&) = delete;
    RegisterRun& operator=(const RegisterRun&) = delete;

    window::Window& window() { return *windowOf(QStringLiteral("BrowseForma_1")); }
    // The open window of a procedure on the register's thread, or nullptr.
    window::Window* windowOf(const QString& procedure) const;
    // The animal editor, once it is open.
    window::Window& editor();
    bool editorOpen() const { return windowOf(QStringLiteral("UpdateAnim")) != nullptr; }
    QTableView* view(int list);

    // The cells of a list's column, the highlighted line in brackets.
    QStringList column(int list, int column);
    bool enabled(int control);

    // Input as the user gives it, each followed by the windows handling it.
    void key(int list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void clickLine(int list, int line);
    void doubleClickLine(int list, int line);
    void click(int control);
    // A press of a frame toolbar button, posted to the register's thread as
    // the frame posts it.
    void toolbar(int button);

    // Closes the register by its close box and waits for its thread to end.
    void close();
    int thread() const { return thread_; }

private:
    int thread_ = 0;
};

// Registers the procedures the register calls as the program registers them:
// the two editors and the two animal lists.
void registerCalledProcedures();

}  // namespace kv::test
