#pragma once
// Qt's own dialogs as the program shows them: in Russian, as every window of
// the program speaks, whatever locale the machine was left with (Debian's
// C.UTF-8 where none was chosen, an English one on a machine set up in
// English).
class QTranslator;

namespace kv::window {

// Loads Qt's Russian translation of its standard widgets (the print dialog,
// the standard buttons, the file chooser) from Qt's translations folder and
// installs it on the application, which owns it. Answers the translator, or
// nullptr when the translation is not installed.
QTranslator* installQtTranslation();

// Qt's words in Russian (installQtTranslation) and its widgets' numbers and
// dates in Russian formats: a decimal comma in its spin boxes, Russian
// dates in its file chooser. Call once, before the first window opens.
void makeQtRussian();

}  // namespace kv::window
