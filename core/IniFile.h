#pragma once

#include <QString>
#include <QStringList>
#include <memory>


// An INI file read and written with values kept verbatim (quotes, commas, semicolons,
// backslashes, UTF-8). A missing file reads as empty; save() writes it whole and atomically.
class IniFile {
public:
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // True when the file existed and was read.
    bool loaded() const { return m_loaded; }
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

    // Writes the file; false when it cannot be written.
    bool save(QString* error = nullptr);

private:
    QString m_path;
    bool m_loaded = false;
    struct Data;
    std::unique_ptr<Data> m_data;
};

// Opens the file, writes one key of [Options] and saves at once, as every settings writer does.
bool WriteOption(const QString& iniPath, const QString& key, const QString& value);
bool WriteOption(const QString& iniPath, const QString& key, int value);
