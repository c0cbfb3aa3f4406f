#include "register/update_forma1.h"

#include "data/table_layouts.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/text/fixed_text.h"
#include "platform/threads/procedures.h"
#include "register/certificate_counters.h"
#include "register/copy_buffer_transfer.h"
#include "register/date_in_words.h"
#include "register/editor_window.h"
#include "register/update_forma1_controls.h"

#include <array>

namespace kv {
namespace {

using namespace kv::window;
namespace control = forma1_controls;

// Bytes of stack each printout's logical thread asks for.
constexpr std::size_t kPrintoutStackBytes = 25000;

// The printouts the print buttons start, each on a thread of its own and
// handed the number the certificate open here is stored under.
struct PrintButton {
    int control;
    const char* printout;
};
constexpr std::array<PrintButton, 3> kPrintButtons{{
    {control::BUTTON4, "Print_F1_1"},
    {control::BUTTON4_2, "Print_F1_2"},
    {control::BUTTON4_3, "Print_F1_3"},
}};

// What a certificate opened for viewing can no longer press or choose.
constexpr std::array<int, 6> kDisabledWhenViewing{control::FRM_COMMENT, control::BUTTON4, control::BUTTON4_2,
                                                  control::BUTTON4_3,  control::OK_2,    control::OK_3};

// The header lines of the blank with the issuer line each takes when blank.
struct HeaderLine {
    int field;
    const text::FixedText<48>* issuerLine;
};
const std::array<HeaderLine, 4> kHeaderLines{{{FRM_Z1, &Z1}, {FRM_Z2, &Z2}, {FRM_Z3, &Z3}, {FRM_Z4, &Z4}}};

// The window's controls bound by name to the certificate's fields and to the
// two counters.
Binder certificateBinder(RecordBuffer& certificate) {
    return [&certificate](const QString& use) -> std::optional<text::ValueRef> {
        if (use == QLatin1String("KOL_SIM")) return KOL_SIM.ref();
        if (use == QLatin1String("VS_SIM")) return VS_SIM.ref();
        return bindRecordField(certificate, use);
    };
}

const EditorSettings kSettings{QStringLiteral("UpdateForma_1"), control::IMAGE1, control::OK, control::CANCEL,
                               control::HELP, 2};

class UpdateForma1Manager : public EditorWindowManager {
public:
    // Not owned: all live in the procedure UpdateForma_1, tables on its thread.
    UpdateForma1Manager(Window& window, ThreadTables& tables, TOOLBARCLASS& toolbar, TOOLBARUPDATECLASS& toolbarForm,
                        StandardResizer& resizer)
        : EditorWindowManager(window, kSettings, tables.FRM_RECORD, tables.HISTORY_FRM_RECORD, *tables.RELATE_FORMA1,
                              toolbar, toolbarForm, resizer),
          counters_(window.layout()) {}

    int ASK() override {
        QString suffix;
        if (REQUEST == REQUEST_Change || REQUEST == REQUEST_Delete)
            suffix = QStringLiteral("  (%1)").arg(certificate().number(FRM_NOMSV));
        else if (REQUEST == REQUEST_Insert)
            suffix = QStringLiteral("  (New)");
        WINDOW().setPropText(0, PROP_Text, WINDOW().propText(0, PROP_Text) + suffix);
        return EditorWindowManager::ASK();
    }

    int TAKEWINDOWEVENT() override {
        const int level = EditorWindowManager::TAKEWINDOWEVENT();
        if (EVENT() == EVENT_OpenWindow) {
            fillHeaderLines();
            WINDOW().DISPLAY();
        }
        return level;
    }

    // The number the certificate open here is stored under now: as it was
    // read for this editor, or as another station stored it when a save met
    // that station's change. A new certificate has nothing stored to print.
    qint64 storedNumber() const {
        const store::FileManager& file = *threadTables().ACCESS_FORMA1;
        if (REQUEST == REQUEST_Insert || file.position() == 0) return 0;
        return file.keyOf(file.bytesAsRead().constData());
    }

    int TAKEACCEPTED() override {
        const int level = EditorWindowManager::TAKEACCEPTED();
        const int accepted = ACCEPTED();
        for (const PrintButton& button : kPrintButtons)
            if (accepted == button.control) {
                // The stored certificate this editor opened, never what another window highlights now.
                threads::startProcedure(QLatin1String(button.printout), kPrintoutStackBytes, storedNumber());
                RESET(false);
            }
        return level;
    }

    int TAKESELECTED() override {
        const int level = EditorWindowManager::TAKESELECTED();
        counters_.focusArrived(FIELD(), certificate());
        return level;
    }

    int TAKENEWSELECTION() override {
        const int level = EditorWindowManager::TAKENEWSELECTION();
        if (counters_.changeReported(FIELD(), KEYCODE())) RESET(false);
        return level;
    }

    int TAKEFIELDEVENT() override {
        const int level = EditorWindowManager::TAKEFIELDEVENT();
        // The copy buffer acts on a press alone: the focus passing over its
        // buttons must never overwrite the buffer or the certificate.
        const bool pressed = EVENT() == EVENT_Accepted;
        switch (FIELD()) {
        case control::OK_2:
            if (pressed) copyOut(certificate());
            break;
        case control::OK_3:
            if (pressed) {
                copyBack(certificate());
                RESET(false);
            }
            break;
        case control::FRM_DATAVV:
            writeDateInWords(certificate());
            for (int shown : {control::FRM_DAY, control::FRM_MES, control::FRM_GOD}) WINDOW().DISPLAY(shown);
            break;
        default: break;
        }
        return level;
    }

private:
    RecordBuffer& certificate() const { return record(); }

    // A blank header line takes the issuer line, cut to the field's 37 characters.
    void fillHeaderLines() {
        for (const HeaderLine& line : kHeaderLines)
            if (text::isBlank(certificate().fieldBytes(line.field)))
                certificate().setTextBytes(line.field, line.issuerLine->bytes());
    }

    // Each entry sits on its line of the pictured blank: a larger window
    // gives the sheet more room and moves nothing on it.
    void setUpResizer() override {
        EditorWindowManager::setUpResizer();
        for (int c : WINDOW().controlNumbers())
            if (c != control::CURRENTTAB)
                RESIZER.SETSTRATEGY(c, WINDOWRESIZECLASS::Placement::FixedTopLeft, WINDOWRESIZECLASS::Sizing::Fixed);
    }

    void enterViewMode() override {
        for (int c : kDisabledWhenViewing) WINDOW().setProp(c, PROP_Disable, 1);
        EditorWindowManager::enterViewMode();
    }

    CertificateCounters counters_;
};

}  // namespace

void UpdateForma_1() {
    ThreadTables& tables = threadTables();
    runEditor<UpdateForma1Manager>(kSettings.procedure, tables.HISTORY_FRM_RECORD, certificateBinder(tables.FRM_RECORD));
}

}  // namespace kv
