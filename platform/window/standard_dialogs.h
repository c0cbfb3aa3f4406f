#pragma once
// Qt's own dialogs as the program shows them: their standard words (Yes,
// No, Cancel, the printer dialog) in Russian on a Russian system, as every
// window of the program speaks.
class QLocale;
class QTranslator;

namespace kv::window {

// Loads Qt's Russian translation of its standard widgets from Qt's
// translations folder when locale is Russian, and installs it on the
// application, which owns it. Answers the translator, or nullptr when the
// locale is not Russian or the translation is not installed.
QTranslator* installQtTranslation(const QLocale& locale);

}  // namespace kv::window
