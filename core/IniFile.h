#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// An INI file read and written with values kept verbatim (quotes, commas, semicolons,
// backslashes, UTF-8). A missing file reads as empty; save() writes it whole and atomically.
// Every written value stays on its line: control characters and line separators become spaces,
// so no value can add keys or sections of its own. A file that exists but cannot be read whole
// (unreadable, a NUL byte, not UTF-8 such as UTF-16) also reads as empty, and save() first sets
// it aside as <name>.bad instead of overwriting it.
class IniFile
{
public:
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // True when the file existed and was read.
    bool loaded() const { return m_loaded; }
    // True when the file exists but could not be read whole.
    bool unreadable() const { return m_unreadable; }
    // Where save() set the unreadable file aside; empty when it did not.
    QString setAsidePath() const { return m_setAside; }
    QString path() const { return m_path; }

    bool contains(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    // A value that is no whole number reads as the default.
    int readInt(const QString& section, const QString& key, int def) const;
    // Read as an integer: any non-zero value is true.
    bool readBool(const QString& section, const QString& key, bool def) const;
    QStringList keys(const QString& section) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInt(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    // Takes the key out of the section; true when it was there.
    bool removeKey(const QString& section, const QString& key);

    // Writes the file; false when it cannot be written, or when an unreadable file found at
    // loading could not be set aside first.
    bool save(QString* error = nullptr);

private:
    QString m_path;
    bool m_loaded = false;
    bool m_unreadable = false;
    QString m_setAside;
    struct Data;
    std::unique_ptr<Data> m_data;
};

// True when the bytes can be read as an INI text: UTF-8 without NUL bytes.
bool IsReadableIniText(const QByteArray& data);

// Renames a settings or language file that could not be read to <path>.bad (or .bad2, .bad3 …
// when that exists) and returns the new path; empty with the reason when it cannot be renamed.
QString SetAsideUnreadableFile(const QString& path, QString* error = nullptr);

// Opens the file, writes one key of [Options] and saves at once, as every settings writer does.
bool WriteOption(const QString& iniPath, const QString& key, const QString& value);
bool WriteOption(const QString& iniPath, const QString& key, int value);
