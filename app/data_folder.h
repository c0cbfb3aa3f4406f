#pragma once
// The folder the data files (FORMA1.sqlite, ANIM.sqlite) are kept in, entered
// as the program starts. An office may name it in Kvendar.INI:
//
//     [Store]
//     Folder=/srv/kvendar
//
// (an absolute path, or one taken from the user's home folder; "~/" stands
// for the home folder). Without it, the program started from the desktop's
// menu keeps its data in a folder of the user's own, $XDG_DATA_HOME/kvendar
// (~/.local/share/kvendar by default), and started from a terminal it keeps
// them in the current directory, as it always has. A folder that is missing
// is made.
#include "globals/store_server.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

// How the program was started. The desktop entry's command line carries
// kFromMenuOption; the program takes no other argument of its own.
enum class StartedFrom { Terminal, Menu };
inline const QString kFromMenuOption = QStringLiteral("--from-menu");
StartedFrom startedFrom(const QStringList& arguments);

inline const QString kFolderKey = QStringLiteral("Folder");

// The folder to keep the data files in, as an absolute path, for a start
// from `from` with `configured` the value of Folder= (nullopt or blank: not
// set); empty means the current directory.
QString dataFolderFor(StartedFrom from, const std::optional<QString>& configured);

// Reads Folder= from the INI file settingsFile, makes the folder if it is
// missing and makes it the current directory. False, after a message that
// names the folder and why (the system's reason where it gives one), when
// the folder cannot be made or entered, or when it cannot be written while
// the tables are the data files (no Server= in [Store]): the program must
// not go on then, or it would keep its data somewhere the user did not
// choose, or fail at the first table it opens.
bool enterDataFolder(const QString& settingsFile, StartedFrom from);

}  // namespace kv
