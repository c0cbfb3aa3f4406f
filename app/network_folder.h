#pragma once
// A station that keeps its data files in a folder on a network file system
// (SMB/CIFS, NFS, ...) is told so once as the program starts: SQLite's file
// locks do not hold over the network, so stations that share one register
// there can damage it, and must share a database server instead. The
// program then goes on: a single station may well use such a folder.
#include <QString>

namespace kv {

// With no server named in the INI file settingsFile, looks at the file
// system of the current directory, the data folder entered, and says so if
// it is a network one.
void tellIfDataFolderIsOnNetwork(const QString& settingsFile);

}  // namespace kv
