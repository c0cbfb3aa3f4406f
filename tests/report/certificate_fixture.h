#pragma once
// A certificate as an officer fills it, every text at its field's full
// width, the variables a certificate printout binds, and a printout run
// over the thread's FORMA1.
#include "data/record_buffer.h"
#include "platform/report/report_inputs.h"
#include "platform/report/report_run.h"
#include "platform/text/fixed_text.h"
#include "platform/text/packed_decimal.h"
#include "print/report_record.h"
#include "tests/report/report_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv::report::test {

// Number 1234567 of 15 March 2011, "Выдано"; the day 15, month "марта",
// year 11; every text field filled to its width with Russian words of the
// kind the field holds; the two-digit fields with digits.
RecordBuffer filledCertificate();

// The installation lines of the signature block.
struct SignatureLines {
    text::FixedText<48> Z5, Z6;
    SignatureLines();
};

// A printout's use variables in its layout's order: the certificate's
// fields, and Z5 and Z6.
std::vector<Variable> certificateVariables(const ReportLayout& layout, SignatureLines& lines);

// The pages of a printout of the stored certificates numbered number.
class Printout {
public:
    Printout(ThreadFixture& thread, const char* procedure, qint64 number, const SignatureLines& signature = {});

    SignatureLines lines;
    ReportRun::State state = ReportRun::State::Running;
    std::vector<int> percents;
    ReportPages pages;

private:
    ReportLayout layout_;
    RecordForReport record_;
    text::PackedDecimal<5> NFORM_;
};

// A thread's FORMA1 in a fresh directory and a filled certificate to store.
class CertificatePrintouts : public ::testing::Test {
protected:
    ThreadFixture thread;
    RecordBuffer certificate = filledCertificate();

    void SetUp() override { thread.openTables(); }
    void store(const RecordBuffer& stored) {
        thread.tables.FRM_RECORD = stored;
        thread.addCertificate();
    }
};

}  // namespace kv::report::test
