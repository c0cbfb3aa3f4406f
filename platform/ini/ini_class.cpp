/*
 * Implements INICLASS on top of ProfileText and the profile file helpers: every read goes through
 * readText with mutex_ held, and every edit is a callback that save hands to change, which reads,
 * edits and rewrites the whole file under mutex_ and the lock file. FETCH and UPDATE map a
 * WindowPlacement to its keys through the kGeometryKeys table plus the two flag keys. INIT loads
 * the section list from the bookkeeping section, each successful UPDATE extends it, and KILL
 * merges it back into the file.
 */
#include "platform/ini/ini_class.h"

#include "platform/errors/message_presenter.h"
#include "platform/ini/profile_file.h"
#include "platform/ini/profile_text.h"

#include <QDir>
#include <QtGlobal>
#include <utility>

namespace kv::ini {
namespace {

// value is a pointer to member, so FETCH and UPDATE walk the same table; needsResizing marks the
// keys UPDATE drops for a window that cannot be resized.
struct GeometryKey {
    const char* name;
    std::optional<int> WindowPlacement::*value;
    bool needsResizing;
};

constexpr GeometryKey kGeometryKeys[] = {
    {"XPos", &WindowPlacement::x, false},
    {"YPos", &WindowPlacement::y, false},
    {"Width", &WindowPlacement::width, true},
    {"Height", &WindowPlacement::height, true},
};
const QString kMaximizeKey = QStringLiteral("Maximize");
const QString kMinimizeKey = QStringLiteral("Minimize");
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

// A relative XDG_CONFIG_HOME is ignored like an unset one, falling back to ~/.config.
QString configDirectory() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome)) return configHome;
    return QDir::homePath() + QStringLiteral("/.config");
}

// A line break in a name or value would split the written line in two.
bool fitsOnOneLine(const QString& text) {
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

// Names that a line can carry and read back as the same name.
bool writable(const QString& section, const QString& key, const QString& value) {
    // The section may not hold ']' because parse ends the name at the first one, and the key may
    // not hold '=' because parse splits at the first one: key "a=b" with value "c" would be
    // written "a=b=c" and read back as key "a"; a key starting with '[' or ';' would read back as
    // a header or a comment.
    const QString trimmedKey = key.trimmed();
    return fitsOnOneLine(section) && fitsOnOneLine(key) && fitsOnOneLine(value) &&
           !section.trimmed().isEmpty() && !section.contains(QLatin1Char(']')) && !trimmedKey.isEmpty() &&
           !key.contains(QLatin1Char('=')) && !trimmedKey.startsWith(QLatin1Char('[')) &&
           !trimmedKey.startsWith(QLatin1Char(';'));
}

// A value that is not a whole number, such as "12px", reads as missing, so FETCH leaves that
// coordinate empty.
std::optional<int> wholeNumber(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    bool ok = false;
    const int number = text->toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Missing or any text other than "Yes" in any letter case reads as false.
bool isYes(const std::optional<QString>& text) { return text && text->compare(kYes, Qt::CaseInsensitive) == 0; }

// Duplicates are found case-insensitively and the first spelling is kept; empty names, as from
// "a,,b", are skipped.
void appendSection(QStringList& list, const QString& name) {
    if (!name.isEmpty() && !list.contains(name, Qt::CaseInsensitive)) list.append(name);
}

// Empty when the bookkeeping key is missing.
QStringList listedSections(const ProfileText& text) {
    QStringList list;
    const QString joined = text.value(INICLASS::kBookkeepingSection, INICLASS::kSectionsKey).value_or(QString());
    for (const QString& name : joined.split(INICLASS::kSectionSeparator)) appendSection(list, name.trimmed());
    return list;
}

}  // namespace

void INICLASS::setLockWait(std::chrono::milliseconds wait) {
    std::lock_guard guard(mutex_);
    lockWait_ = wait;
}

// A change replaces the file whole, so a read without the lock still sees
// one whole version of it.
std::optional<ProfileText> INICLASS::readText() {
    // Before INIT and after KILL there is no file to read.
    if (path_.isEmpty()) return std::nullopt;
    // The lock's outcome is not checked: if it timed out the read still goes on.
    ProfileFileLock fileLock(path_, lockWait_);
    std::optional<QByteArray> bytes = readProfileFile(path_);
    if (!bytes) return std::nullopt;
    return ProfileText(*bytes);
}

bool INICLASS::save(const std::function<void(ProfileText&)>& edit) {
    const Change result = change(edit);
    const QString path = filePath();
    // Function-local static, so it is shared by every INICLASS in the process; it is reached only
    // after change has returned, so mutex_ is no longer held while the message waits for the user.
    static bool told = false;
    if (result == Change::Locked && !std::exchange(told, true))
        if (errors::MessagePresenter* presenter = errors::messagePresenter())
            presenter->show({QStringLiteral("Settings Not Saved"),
                             QStringLiteral("%1 is locked by another program, so window positions and sizes are not "
                                            "saved while it stays locked.")
                                 .arg(path),
                             errors::MessageIcon::Exclamation, errors::BUTTON_OK, errors::BUTTON_OK});
    // Written also covers an edit that left the bytes unchanged.
    return result == Change::Written;
}

void INICLASS::INIT(const QString& fileName, int kind, long /*extra*/) {
    if (kind != 0) qWarning("INICLASS: only INI files exist here; kind %d is kept as an INI file", kind);
    const QString directory = configDirectory();
    QDir().mkpath(directory);
    // readText requires mutex_ to be held.
    std::lock_guard guard(mutex_);
    // QDir::filePath keeps an absolute fileName as it is.
    path_ = QDir(directory).filePath(fileName);
    sectors_.clear();
    // An unreadable file leaves the list empty.
    if (std::optional<ProfileText> text = readText()) sectors_ = listedSections(*text);
}

void INICLASS::KILL() {
    // Another copy of the program may have listed sections of its own since
    // INIT: the list written back keeps them.
    const QStringList own = sectors();
    save([&own](ProfileText& text) {
        QStringList merged = listedSections(text);
        for (const QString& name : own) appendSection(merged, name);
        text.setValue(kBookkeepingSection, kSectionsKey, merged.join(kSectionSeparator));
    });
    // The path is cleared only after save, which needs it.
    std::lock_guard guard(mutex_);
    path_.clear();
    sectors_.clear();
}

QString INICLASS::filePath() const {
    std::lock_guard guard(mutex_);
    return path_;
}

QStringList INICLASS::sectors() const {
    std::lock_guard guard(mutex_);
    return sectors_;
}

std::optional<QString> INICLASS::fetch(const QString& section, const QString& key) {
    std::lock_guard guard(mutex_);
    std::optional<ProfileText> text = readText();
    return text ? text->value(section, key) : std::nullopt;
}

bool INICLASS::update(const QString& section, const QString& key, const QString& value) {
    return update(section, {{key, value}});
}

// Every entry is checked before anything is written, so a bad one leaves the file untouched.
bool INICLASS::update(const QString& section, const std::vector<std::pair<QString, QString>>& entries) {
    for (const auto& [key, value] : entries)
        if (!writable(section, key, value)) {
            qWarning("INICLASS: [%s] %s cannot be written into the INI file", qPrintable(section), qPrintable(key));
            return false;
        }
    // The callback runs inside change, under mutex_ and the lock file.
    return save([&](ProfileText& text) {
        for (const auto& [key, value] : entries) text.setValue(section, key, value);
    });
}

bool INICLASS::remove(const QString& section, const QString& key) {
    return save([&](ProfileText& text) { text.removeKey(section, key); });
}

WindowPlacement INICLASS::FETCH(const QString& section) {
    std::lock_guard guard(mutex_);
    WindowPlacement placement;
    std::optional<ProfileText> text = readText();
    // A missing or unreadable file gives all four values empty and both flags false.
    if (!text) return placement;
    for (const GeometryKey& key : kGeometryKeys)
        placement.*key.value = wholeNumber(text->value(section, QLatin1String(key.name)));
    placement.maximized = isYes(text->value(section, kMaximizeKey));
    placement.minimized = isYes(text->value(section, kMinimizeKey));
    return placement;
}

bool INICLASS::UPDATE(const QString& section, const WindowPlacement& placement, bool resizable) {
    // Only the section needs checking, since every key name is a fixed constant.
    if (!writable(section, kMaximizeKey, {})) return false;
    const bool restored = !placement.maximized && !placement.minimized;
    const bool saved = save([&](ProfileText& text) {
        for (const GeometryKey& key : kGeometryKeys) {
            const std::optional<int>& value = placement.*key.value;
            const QString name = QLatin1String(key.name);
            // A maximised window removes all four keys; a restored, non-resizable window at x 10
            // with width 800 keeps XPos and loses Width.
            if (restored && value && (resizable || !key.needsResizing))
                text.setValue(section, name, QString::number(*value));
            else
                text.removeKey(section, name);
        }
        // Both flags are written every time, as "Yes" or "No".
        text.setValue(section, kMaximizeKey, placement.maximized ? kYes : kNo);
        text.setValue(section, kMinimizeKey, placement.minimized ? kYes : kNo);
    });
    // sectors_ grows only when the change was written.
    if (!saved) return false;
    std::lock_guard guard(mutex_);
    // Trimmed, because parse reads a header name back trimmed.
    appendSection(sectors_, section.trimmed());
    return true;
}

// Locked is returned only when another process kept the lock past the wait; if the lock file could
// not be made, the change goes on unlocked.
INICLASS::Change INICLASS::change(const std::function<void(ProfileText&)>& edit) {
    std::lock_guard guard(mutex_);
    if (path_.isEmpty()) return Change::Failed;
    ProfileFileLock fileLock(path_, lockWait_);
    if (fileLock.timedOut()) return Change::Locked;
    std::optional<QByteArray> before = readProfileFile(path_);
    // An unreadable file is never rewritten, so its content is not lost.
    if (!before) {
        qWarning("INICLASS: %s cannot be read, so it is left unchanged", qPrintable(path_));
        return Change::Failed;
    }
    ProfileText text(*before);
    edit(text);
    const QByteArray after = text.bytes();
    // An edit that changed nothing skips the rewrite.
    if (after == *before) return Change::Written;
    if (writeProfileFile(path_, after)) return Change::Written;
    qWarning("INICLASS: %s could not be written", qPrintable(path_));
    return Change::Failed;
}

}  // namespace kv::ini
