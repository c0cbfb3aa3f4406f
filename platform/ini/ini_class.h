#pragma once
// The INI manager: the process's settings file, where each window keeps its
// position and size in a section named after its procedure. One object is
// shared by every logical thread.
//
// The file lives in the user's configuration directory ($XDG_CONFIG_HOME,
// else ~/.config). Every access reads the file afresh and every change
// rewrites it at once, atomically, so two processes never see half a file.
// Accesses are serialised by one lock: a mutex inside the process and an
// advisory lock file beside the INI file between processes. Nothing done
// under the lock ever waits for another logical thread.
//
// Another process may hold the lock file and never let go. An access waits
// for it a few seconds at most (see ProfileFileLock): a read then goes on
// without the lock, and a change is given up, which the user is told once.
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kv::ini {

class ProfileText;

// A window's position and size in pixels; an empty value is not kept.
struct WindowPlacement {
    std::optional<int> x, y, width, height;
    bool maximized = false, minimized = false;
};

class INICLASS {
public:
    // The section that keeps the manager's own list of sections.
    static inline const QString kBookkeepingSection = QStringLiteral("__Dont_Touch_Me__");
    static inline const QString kSectionsKey = QStringLiteral("Sectors");
    // Joins the names in the list of sections; window sections never contain it.
    static inline const QChar kSectionSeparator = QLatin1Char(',');

    // How long an access waits for another process's lock by default.
    static constexpr std::chrono::milliseconds kLockWait{3000};

    INICLASS() = default;
    INICLASS(const INICLASS&) = delete;
    INICLASS& operator=(const INICLASS&) = delete;

    void setLockWait(std::chrono::milliseconds wait);

    // Opens the INI file fileName (a name without a path lands in the user's
    // configuration directory, which is made if missing) and reads the list
    // of sections from "Sectors" in "__Dont_Touch_Me__". kind 0 is an INI
    // file, the only kind there is here; extra is not used.
    void INIT(const QString& fileName, int kind = 0, long extra = 0);
    // Writes the list of sections back under the lock and forgets it. Names
    // that another copy of the program listed there meanwhile are kept.
    void KILL();

    // The INI file's full path; empty before INIT and after KILL.
    QString filePath() const;
    // The sections that window placements were written to: those listed in
    // the file at INIT, then each new one in the order of its first UPDATE.
    QStringList sectors() const;

    // Reads one value; nullopt when the file, the section or the key is
    // missing, or the file cannot be read.
    std::optional<QString> fetch(const QString& section, const QString& key);
    // Writes one value, keeping every other line of the file as it was. False
    // when it could not be written: a name or value that cannot be written
    // into a line, an unreadable file (left alone), or a failed write.
    bool update(const QString& section, const QString& key, const QString& value);
    // Writes several values of one section in one change, so that no reader
    // ever sees some of them new and the others old: all of them, or none
    // when one cannot be written. False as for update.
    bool update(const QString& section, const std::vector<std::pair<QString, QString>>& entries);
    // Removes one key (each copy of it in the section). False as for update.
    bool remove(const QString& section, const QString& key);

    // A window's placement from the keys "XPos", "YPos", "Width", "Height",
    // "Maximize" and "Minimize" ("Yes" or "No").
    WindowPlacement FETCH(const QString& section);
    // Writes a window's placement. While the window is maximised or minimised
    // its four geometry keys are removed; a window that cannot be resized
    // never keeps "Width" and "Height".
    bool UPDATE(const QString& section, const WindowPlacement& placement, bool resizable);

private:
    enum class Change { Written, Failed, Locked };
    // Reads, edits and (if edit changed it) writes the file under the lock.
    Change change(const std::function<void(ProfileText&)>& edit);
    // change, then whether it was written. The first change given up for
    // another process's lock is told to the user, once the mutex is free
    // again, since the message waits for the user.
    bool save(const std::function<void(ProfileText&)>& edit);
    // The file's text, under the lock when it can be had; nullopt before
    // INIT or when the file cannot be read. The mutex is held.
    std::optional<ProfileText> readText();

    mutable std::mutex mutex_;  // guards the members below and the file
    QString path_;
    QStringList sectors_;
    std::chrono::milliseconds lockWait_ = kLockWait;
};

}  // namespace kv::ini
