#pragma once
// A certificate as an officer fills it, every text at its field's full
// width, and the variables a certificate printout binds.
#include "data/record_buffer.h"
#include "platform/report/report_inputs.h"
#include "platform/text/fixed_text.h"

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

}  // namespace kv::report::test
