#include "register/browse_forma1.h"

#include "data/table_layouts.h"
#include "frame/procedure_window.h"
#include "frame/standard_resizer.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/browse/browse_class.h"
#include "platform/threads/procedures.h"
#include "platform/window/placement.h"
#include "platform/window/toolbar.h"

#include <array>

namespace kv {
namespace {

using namespace kv::window;

const QString kProcedureName = QStringLiteral("BrowseForma_1");

// The window's controls, by number.
namespace control {
constexpr int PANEL1 = 1;
constexpr int BROWSE_1 = 2, INSERT_3 = 3, CHANGE_3 = 4, DELETE_3 = 5;
constexpr int LIST = 6, PRINT = 7, PRINT_2 = 8, INSERT = 9, CHANGE = 10, DELETE = 11;
}  // namespace control

// The numbers the lists call their procedures by.
namespace called {
constexpr int UpdateForma_1 = 1, UpdateAnim = 2, Opis = 3, Opis1 = 4;
}  // namespace called

// The names of the procedures those numbers call.
struct CalledProcedure {
    int number;
    const char* name;
};
constexpr std::array<CalledProcedure, 4> kCalledProcedures{{
    {called::UpdateForma_1, "UpdateForma_1"},
    {called::UpdateAnim, "UpdateAnim"},
    {called::Opis, "Opis"},
    {called::Opis1, "Opis1"},
}};

// Line height of both lists, in dialog units.
constexpr int kLineHeight = 13;

// A thread's record buffer as a list sees it.
class ListRecord : public browse::BrowseRecord {
public:
    // record: the thread's; not owned, it outlives the list.
    explicit ListRecord(RecordBuffer& record) : record_(record) {}
    char* bytes() override { return record_.data(); }
    void clear() override { record_.clear(); }
    std::optional<browse::FieldSpot> field(const QString& name) const override {
        const FieldDef* field = record_.layout().field(name);
        if (!field) return std::nullopt;
        return browse::FieldSpot{field->kind, field->offset, field->width};
    }

private:
    RecordBuffer& record_;
};

// NFORM, DATAV, P3 and P4 := the certificate the list highlights, as stored
// in FORMA1 now; 0 and blank while the list holds none. Another register may
// have changed or removed the certificate since the list read its page: the
// list then reads its page again and the certificate it highlights after
// that is published.
void publishHighlighted(browse::BrowseClass& list, ThreadTables& tables) {
    auto storedHighlighted = [&]() -> const store::Row* {
        const store::Row* row = list.holdsLines() ? list.pager().highlighted() : nullptr;
        if (!row || tables.ACCESS_FORMA1->fetchPosition(row->position) != store::Outcome::Done) return nullptr;
        return row;
    };
    const store::Row* row = storedHighlighted();
    if (list.holdsLines() && (!row || tables.FRM_RECORD.bytes() != QByteArrayView(row->bytes))) {
        list.readAgain();
        row = storedHighlighted();
    }
    RecordBuffer certificate(forma1Layout());
    if (row) certificate = tables.FRM_RECORD;
    NFORM.set(certificate.number(FRM_NOMSV));
    DATAV.set(certificate.date(FRM_DATAVV));
    P3.assign(certificate.fieldBytes(FRM_F49));
    P4.assign(certificate.fieldBytes(FRM_F50));
}

class BrowseForma1Manager : public ProcedureWindowManager {
public:
    // Not owned: all live in the procedure BrowseForma_1, tables on its thread.
    BrowseForma1Manager(Window& window, ThreadTables& tables, TOOLBARCLASS& toolbar, StandardResizer& resizer)
        : ProcedureWindowManager(window, kProcedureName),
          tables_(tables),
          TOOLBAR(toolbar),
          RESIZER(resizer),
          certificates_(tables.FRM_RECORD),
          animals_(tables.ANI_RECORD) {}

    using ProcedureWindowManager::RUN;

    int INIT() override {
        const int level = ProcedureWindowManager::INIT();
        if (level != LEVEL_GoOn) return level;
        FIRSTFIELD = control::PANEL1;
        ADDITEM(TOOLBAR);
        tables_.RELATE_ANIM->OPEN();
        FILESOPENED = true;
        BRW1.INIT(control::BROWSE_1, *tables_.RELATE_FORMA1, certificates_, *this);
        if (REQUEST != REQUEST_View) BRW1.setUpdateButtons(control::INSERT_3, control::CHANGE_3, control::DELETE_3);
        BRW2.INIT(control::LIST, *tables_.RELATE_ANIM, animals_, *this);
        if (REQUEST != REQUEST_View) BRW2.setUpdateButtons(control::INSERT, control::CHANGE, control::DELETE);
        WINDOW().OPEN();
        OPENED = true;
        BRW1.setLineHeight(kLineHeight);
        BRW2.setLineHeight(kLineHeight);
        BRW1.ADDSORTORDER(&BRW1_SORT0_STEPCLASS);
        BRW1.ADDLOCATOR(BRW1_SORT0_LOCATOR);
        BRW2.ADDSORTORDER();
        BRW2.ADDRANGE(BRW1);
        BRW2.ADDLOCATOR(BRW2_SORT0_LOCATOR);
        initResizer();
        FETCH(INIMGR(), procedureName(), WINDOW());
        RESIZER.RESIZE();
        RESIZER.RESET();
        BRW1.setUpdateProcedure(called::UpdateForma_1);
        BRW2.setUpdateProcedure(called::UpdateAnim);
        TOOLBAR.ADDTARGET(BRW1);
        TOOLBAR.ADDTARGET(BRW2);
        BRW2.setPrint(control::PRINT, called::Opis);
        BRW1.setPrint(control::PRINT_2, called::Opis1);
        SETALERTS();
        return level;
    }

    // The framework's dispatch, then, for an event of the certificate list,
    // the certificate it now highlights is published.
    int TAKEEVENT() override {
        const int level = ProcedureWindowManager::TAKEEVENT();
        if (FIELD() == control::BROWSE_1) publishHighlighted(BRW1, tables_);
        return level;
    }

    int RUN(int number, int request) override {
        const int cancelled = ProcedureWindowManager::RUN(number, request);
        if (REQUEST == REQUEST_View) return cancelled;
        GLOBALREQUEST() = quint8(request);
        for (const CalledProcedure& procedure : kCalledProcedures)
            if (procedure.number == number) threads::callProcedure(QLatin1String(procedure.name));
        return GLOBALRESPONSE();
    }

protected:
    void closeFiles() override {
        if (FILESOPENED) tables_.RELATE_ANIM->CLOSE();
    }

private:
    // Strategy 2 keeps each button at its distance to the panel's nearest
    // edges, which for both rows of buttons is the bottom one. So that the
    // lists stay between them, the certificate list takes the growth in both
    // directions and the animal list rides down at its designed height,
    // widening with the panel.
    void initResizer() {
        RESIZER.INIT(2, true, false);
        RESIZER.SETSTRATEGY(control::LIST, WINDOWRESIZECLASS::Placement::NearestEdges,
                            WINDOWRESIZECLASS::Sizing::KeepRightBottom);
        ADDITEM(RESIZER);
    }

    ThreadTables& tables_;
    TOOLBARCLASS& TOOLBAR;
    StandardResizer& RESIZER;
    ListRecord certificates_;
    ListRecord animals_;
    browse::STEPREALCLASS BRW1_SORT0_STEPCLASS;
    browse::INCREMENTALLOCATORCLASS BRW1_SORT0_LOCATOR;
    browse::STEPLOCATORCLASS BRW2_SORT0_LOCATOR;
    browse::BrowseClass BRW1;  // the certificate list
    browse::BrowseClass BRW2;  // the animal list, ranged on BRW1
};

}  // namespace

void BrowseForma_1() {
    Window QUICKWINDOW(kProcedureName);
    TOOLBARCLASS TOOLBAR;
    StandardResizer RESIZER(QUICKWINDOW);
    BrowseForma1Manager THISWINDOW(QUICKWINDOW, threadTables(), TOOLBAR, RESIZER);
    GLOBALRESPONSE() = quint8(THISWINDOW.RUN());
}

}  // namespace kv
