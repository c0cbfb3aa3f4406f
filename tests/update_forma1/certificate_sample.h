#pragma once
// A realistic certificate as an officer fills it in, and what the editor
// should then store; the issuer lines of a test installation.
#include "data/record_buffer.h"
#include "platform/window/window.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kv::test {

// Every entry an officer types into, by the field it edits, with the text
// typed, in the order of the form (front side, then back side). The date's
// day, month and year follow from the date and are not typed.
const std::vector<std::pair<QString, QString>>& sampleEntries();
inline const QString kSampleStatus = QStringLiteral("Выдано");

// Z1..Z4 of a test installation; the first is longer than a header line.
void setInstallationHeader();

// The record the sample gives once stored: the typed values, the status,
// the date in words and the installation's header lines cut to 37.
RecordBuffer sampleRecord();

// A certificate whose every text field is filled to its full width with
// letters that depend on seed (digits in the two-character fields), dated
// 1 September 2011 with the date in words to match.
RecordBuffer fullCertificate(qint64 number, const QString& status, int seed);

// A certificate as wide as an officer can make it: every text field filled
// to its full width with the widest capitals, the day and year fields with
// digits; dated 28 September 2011, the date in words to match.
RecordBuffer widestCertificate(qint64 number);

// The names of the fields whose bytes differ between two certificates.
QStringList differingFields(const RecordBuffer& a, const RecordBuffer& b);

// The control that edits a field of FRM:RECORD ("FRM:F2").
int entryOf(const window::Window& window, const QString& field);
// Types text key by key into the focused widget; letters outside ASCII
// arrive as a Russian keyboard gives them.
void typeText(QWidget* widget, const QString& text);
// Brings the control's tab forward, gives it the focus and types text over
// what it shows; the text is not yet confirmed.
void typeIn(window::Window& window, int control, const QString& text);
// Types every sample entry and chooses the status.
void fillSample(window::Window& window);

}  // namespace kv::test
