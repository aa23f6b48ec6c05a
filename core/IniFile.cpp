/*
 * Keeps a SimpleIni document behind the private Data struct. The constructor reads the file once
 * and marks it as loaded, or as unreadable when it exists but cannot be opened, read fully,
 * decoded as UTF-8 without NUL bytes, or parsed. Reads and writes work only on the document in
 * memory. Nothing reaches the disk until save(), which first renames an unreadable file aside and
 * then writes the whole text through QSaveFile. WriteOption chains construction, one write and
 * save for the [Options] section.
 */
#include "core/IniFile.h"

#include "core/TypedNames.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <SimpleIni.h>
#include <string>

namespace
{
// SimpleIni runs in Unicode mode below and takes char strings, so every section, key and value
// crosses over as UTF-8 bytes.
std::string utf8(const QString& s)
{
    return s.toStdString();
}

const QString Options = QStringLiteral("Options");
} // namespace

// Keeps the SimpleIni type out of the header.
struct IniFile::Data {
    CSimpleIniA ini;
};

IniFile::IniFile(const QString& path) : m_path(path), m_data(std::make_unique<Data>())
{
    // UTF-8 data, no spaces around "=" when written, and a repeated key holds a single value.
    m_data->ini.SetUnicode(true);
    m_data->ini.SetSpaces(false);
    m_data->ini.SetMultiKey(false);
    QFile file(path);
    // A missing file leaves both flags false: the object reads as empty, and save() creates the
    // file.
    if (!file.exists()) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadable = true;
        return;
    }
    const QByteArray data = file.readAll();
    // A partly read or foreign-encoded file would read as nearly empty, and writing it back
    // would lose what it holds (the database path among it).
    if (file.error() != QFileDevice::NoError || !IsReadableIniText(data) ||
        m_data->ini.LoadData(data.constData(), static_cast<size_t>(data.size())) < 0) {
        // Reset drops anything a failed LoadData may have parsed, so the object reads as empty
        // rather than half-filled.
        m_data->ini.Reset();
        m_unreadable = true;
        return;
    }
    m_loaded = true;
}

IniFile::~IniFile() = default;

bool IniFile::contains(const QString& section, const QString& key) const
{
    // A null default marks an absent key; a key with an empty value still counts as present.
    return m_data->ini.GetValue(utf8(section).c_str(), utf8(key).c_str(), nullptr) != nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const char* v = m_data->ini.GetValue(utf8(section).c_str(), utf8(key).c_str(), nullptr);
    return v ? QString::fromUtf8(v) : def;
}

int IniFile::readInt(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    // " 42 " reads 42, while "4.2", "" or a missing key read as def.
    const int v = readString(section, key).trimmed().toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    // The default goes through as 1 or 0, so a missing or non-numeric value gives def back; "2"
    // reads true.
    return readInt(section, key, def ? 1 : 0) != 0;
}

QStringList IniFile::keys(const QString& section) const
{
    CSimpleIniA::TNamesDepend names;
    m_data->ini.GetAllKeys(utf8(section).c_str(), names);
    // Sorting by load order returns keys as they stand in the file, with keys set afterwards
    // following them.
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names) {
        out << QString::fromUtf8(n.pItem);
    }
    return out;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // SimpleIni writes values as they are: a line break in a name would start a key of its own.
    m_data->ini.SetValue(utf8(OnOneLine(section)).c_str(), utf8(OnOneLine(key)).c_str(),
                         utf8(OnOneLine(value)).c_str());
}

void IniFile::writeInt(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    // The section stays even when its last key is removed.
    return m_data->ini.Delete(utf8(section).c_str(), utf8(key).c_str(), false);
}

bool IniFile::save(QString* error)
{
    // The file is set aside before anything is formatted, and a failed rename writes nothing.
    // Clearing the flag lets a later save() overwrite the new file instead of setting it aside
    // again.
    if (m_unreadable) {
        m_setAside = SetAsideUnreadableFile(m_path, error);
        if (m_setAside.isEmpty()) {
            return false;
        }
        m_unreadable = false;
    }
    std::string data;
    if (m_data->ini.Save(data) < 0) {
        if (error) {
            *error = QStringLiteral("The settings could not be formatted.");
        }
        return false;
    }
    // Written to a temporary file and renamed, so a crash never leaves half a settings file.
    QSaveFile file(m_path);
    // QSaveFile writes to a temporary file and only replaces m_path on commit, so a failed write
    // leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(data.data(), static_cast<qint64>(data.size())) < 0 ||
        !file.commit()) {
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    return true;
}

bool IsReadableIniText(const QByteArray& data)
{
    // UTF-16 text holds zero bytes even for plain ASCII, so this check rejects it.
    if (data.contains('\0')) {
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(data);
    Q_UNUSED(text);
    // The decoder runs over every byte, so its error flag covers the whole file; the decoded text
    // itself is not needed.
    return !utf8.hasError();
}

QString SetAsideUnreadableFile(const QString& path, QString* error)
{
    QString target = path + QStringLiteral(".bad");
    // An older copy stays: it may be the one that still holds the lost settings.
    for (int n = 2; QFile::exists(target) && n < 100; ++n) {
        target = path + QStringLiteral(".bad%1").arg(n);
    }
    QFile file(path);
    if (!file.rename(target)) {
        if (error) {
            *error = file.errorString();
        }
        return QString();
    }
    return target;
}

bool WriteOption(const QString& iniPath, const QString& key, const QString& value)
{
    // The file is read first so its other keys survive. If it was unreadable, save() sets it aside
    // and writes a file that holds only this key.
    IniFile ini(iniPath);
    ini.writeString(Options, key, value);
    return ini.save();
}

bool WriteOption(const QString& iniPath, const QString& key, int value)
{
    return WriteOption(iniPath, key, QString::number(value));
}
