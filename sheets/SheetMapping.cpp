/*
 * Stores sheet mappings as ini files in a folder and finds them by name or by header, always
 * trying the saved files before the two built-in mappings. A file keeps the name and the default
 * sport, championship and market under Mapping. The header columns go under Header as numbered
 * keys, one column per mapped field under Columns, and only the result words beyond
 * DefaultResultWords under Results. LoadSheetMapping reverses this, putting the defaults back
 * before adding the file's words so the file can override them. Header matching and the
 * missing-column check compare names after trimming and case-folding.
 */
#include "sheets/SheetMapping.h"

#include "core/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace
{
// Save and load share these section names. Renaming one leaves that section of files already
// written unread.
const QString ColumnsSection = QStringLiteral("Columns");
const QString MappingSection = QStringLiteral("Mapping");
const QString ResultsSection = QStringLiteral("Results");
const QString HeaderSection = QStringLiteral("Header");

// The key of each field in a mapping file.
const QList<QPair<SheetField, QString>>& fieldKeys()
{
    // The text is the key in the file, so changing one loses that column when saved files are
    // loaded. The list order is the order in which Columns keys are written and read.
    static const QList<QPair<SheetField, QString>> keys = {
        {SheetField::Date, QStringLiteral("Date")},
        {SheetField::Time, QStringLiteral("Time")},
        {SheetField::Bookmaker, QStringLiteral("Bookmaker")},
        {SheetField::Account, QStringLiteral("Account")},
        {SheetField::Currency, QStringLiteral("Currency")},
        {SheetField::Sport, QStringLiteral("Sport")},
        {SheetField::Championship, QStringLiteral("Championship")},
        {SheetField::Team1, QStringLiteral("Team1")},
        {SheetField::Team2, QStringLiteral("Team2")},
        {SheetField::Event, QStringLiteral("Event")},
        {SheetField::Market, QStringLiteral("Market")},
        {SheetField::Selection, QStringLiteral("Selection")},
        {SheetField::Odds, QStringLiteral("Odds")},
        {SheetField::Stake, QStringLiteral("Stake")},
        {SheetField::Result, QStringLiteral("Result")},
        {SheetField::Profit, QStringLiteral("Profit")},
        {SheetField::Commission, QStringLiteral("Commission")},
        {SheetField::Side, QStringLiteral("Side")},
        {SheetField::BetType, QStringLiteral("BetType")},
        {SheetField::Legs, QStringLiteral("Legs")},
        {SheetField::BetId, QStringLiteral("BetId")},
    };
    return keys;
}

// The outcome choices by the key a mapping file lists their words under.
const QList<QPair<int, QString>>& resultKeys()
{
    // The numbers are the outcome choices a result word maps to. Each word's key is this text plus
    // a 1-based index, for example Won1 and Won2.
    static const QList<QPair<int, QString>> keys = {
        {0, QStringLiteral("Pending")},  {1, QStringLiteral("Won")},     {2, QStringLiteral("Lost")},
        {3, QStringLiteral("Returned")}, {4, QStringLiteral("HalfWon")}, {5, QStringLiteral("HalfLost")},
    };
    return keys;
}

QSet<QString> foldedSet(const QStringList& names)
{
    // Blank names are dropped and the rest trimmed and case-folded, so names differing only in
    // case collapse into one entry.
    QSet<QString> set;
    for (const QString& n : names) {
        if (!n.trimmed().isEmpty()) {
            set.insert(n.trimmed().toCaseFolded());
        }
    }
    return set;
}

QStringList savedMappingFiles(const QString& folder)
{
    // Only *.ini files, sorted by name, so every search meets them in a fixed order and the first
    // match wins.
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name)) {
        files << dir.filePath(name);
    }
    return files;
}
} // namespace

QHash<QString, int> DefaultResultWords()
{
    // The words are lower case, the form LoadSheetMapping folds its file words to. Each maps to a
    // choice of resultKeys, so "hw" gives 4 (HalfWon).
    static const struct {
        const char* word;
        int choice;
    } words[] = {
        {"", 0},
        {"pending", 0},
        {"open", 0},
        {"unsettled", 0},
        {"ожидание", 0},
        {"w", 1},
        {"won", 1},
        {"win", 1},
        {"winner", 1},
        {"выигрыш", 1},
        {"выиграл", 1},
        {"выигрыш ставки", 1},
        {"l", 2},
        {"lost", 2},
        {"loss", 2},
        {"lose", 2},
        {"loser", 2},
        {"проигрыш", 2},
        {"проиграл", 2},
        {"void", 3},
        {"returned", 3},
        {"return", 3},
        {"refund", 3},
        {"push", 3},
        {"r", 3},
        {"возврат", 3},
        {"half won", 4},
        {"half win", 4},
        {"hw", 4},
        {"½ won", 4},
        {"половина выигрыша", 4},
        {"half lost", 5},
        {"half loss", 5},
        {"hl", 5},
        {"½ lost", 5},
        {"половина проигрыша", 5},
    };
    QHash<QString, int> map;
    for (const auto& w : words) {
        map.insert(QString::fromUtf8(w.word), w.choice);
    }
    return map;
}

QList<SheetMapping> BuiltInSheetMappings()
{
    // The header holds all sixteen columns of the list while only ten are mapped. The header is
    // what FindSheetMappingByHeader compares, so a sheet must have exactly this set of columns to
    // match it.
    SheetMapping list;
    list.name = QStringLiteral("quorvex-list");
    list.header = {QStringLiteral("id"),       QStringLiteral("date"),       QStringLiteral("type"),
                   QStringLiteral("legs"),     QStringLiteral("sport"),      QStringLiteral("event"),
                   QStringLiteral("market"),   QStringLiteral("bookmaker"),  QStringLiteral("account"),
                   QStringLiteral("currency"), QStringLiteral("stake"),      QStringLiteral("odds"),
                   QStringLiteral("state"),    QStringLiteral("stake_main"), QStringLiteral("profit_main"),
                   QStringLiteral("note")};
    list.columns = {{SheetField::Date, QStringLiteral("date")},
                    {SheetField::BetType, QStringLiteral("type")},
                    {SheetField::Sport, QStringLiteral("sport")},
                    {SheetField::Event, QStringLiteral("event")},
                    {SheetField::Market, QStringLiteral("market")},
                    {SheetField::Bookmaker, QStringLiteral("bookmaker")},
                    {SheetField::Account, QStringLiteral("account")},
                    {SheetField::Stake, QStringLiteral("stake")},
                    {SheetField::Odds, QStringLiteral("odds")},
                    {SheetField::Result, QStringLiteral("state")}};
    // The list names no championship; the bets are placed under one the user may rename.
    list.championship = QStringLiteral("Imported");
    list.results = DefaultResultWords();

    SheetMapping exchange;
    // Here the Bet type column is mapped to the side (back or lay), not to the bet type.
    exchange.name = QStringLiteral("exchange");
    exchange.header = {QStringLiteral("Settled date"), QStringLiteral("Sport"),
                       QStringLiteral("Event"),        QStringLiteral("Market"),
                       QStringLiteral("Selection"),    QStringLiteral("Bet type"),
                       QStringLiteral("Odds"),         QStringLiteral("Stake"),
                       QStringLiteral("Profit/Loss"),  QStringLiteral("Commission")};
    exchange.columns = {{SheetField::Date, QStringLiteral("Settled date")},
                        {SheetField::Sport, QStringLiteral("Sport")},
                        {SheetField::Event, QStringLiteral("Event")},
                        {SheetField::Market, QStringLiteral("Market")},
                        {SheetField::Selection, QStringLiteral("Selection")},
                        {SheetField::Side, QStringLiteral("Bet type")},
                        {SheetField::Odds, QStringLiteral("Odds")},
                        {SheetField::Stake, QStringLiteral("Stake")},
                        {SheetField::Profit, QStringLiteral("Profit/Loss")},
                        {SheetField::Commission, QStringLiteral("Commission")}};
    exchange.championship = QStringLiteral("Imported");
    exchange.results = DefaultResultWords();
    return {list, exchange};
}

QString SheetMappingFolder(const QString& iniPath)
{
    // The mappings folder sits next to the given ini file.
    return QFileInfo(iniPath).absoluteDir().filePath(QStringLiteral("mappings"));
}

bool SaveSheetMapping(const QString& folder, const SheetMapping& mapping, QString* error)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (error) {
            *error = QStringLiteral("cannot make the folder %1").arg(folder);
        }
        return false;
    }
    // The name becomes the file's name: nothing that leads out of the folder.
    QString fileName = mapping.name.trimmed();
    fileName.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    // A leading dot is refused, which also rules out "." and "..".
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('.'))) {
        if (error) {
            *error = QStringLiteral("the mapping has no usable name");
        }
        return false;
    }
    IniFile ini(QDir(folder).filePath(fileName + QStringLiteral(".ini")));
    // The file keeps the name as typed, not the file name, and load reads it back from here.
    ini.writeString(MappingSection, QStringLiteral("Name"), mapping.name);
    // One key per column: a name may hold any character a one-line value keeps.
    for (int i = 0; i < mapping.header.size(); ++i) {
        ini.writeString(HeaderSection, QStringLiteral("Column%1").arg(i + 1), mapping.header.at(i));
    }
    ini.writeString(MappingSection, QStringLiteral("Sport"), mapping.sport);
    ini.writeString(MappingSection, QStringLiteral("Championship"), mapping.championship);
    ini.writeString(MappingSection, QStringLiteral("Market"), mapping.market);
    // Only fields the mapping names are written, and load treats any absent key as unmapped.
    for (const auto& [field, key] : fieldKeys()) {
        if (mapping.has(field)) {
            ini.writeString(ColumnsSection, key, mapping.columnOf(field));
        }
    }
    // Only the words beyond the defaults are written; the defaults come back with every load.
    const QHash<QString, int> defaults = DefaultResultWords();
    for (const auto& [choice, key] : resultKeys()) {
        QStringList words;
        for (auto it = mapping.results.cbegin(); it != mapping.results.cend(); ++it) {
            // A word is written when the defaults lack it or map it to another choice, so "void"
            // mapped to Lost is written as Lost1.
            if (it.value() == choice && defaults.value(it.key(), -1) != choice) {
                words << it.key();
            }
        }
        // Sorting keeps the numbering the same between saves of the same words.
        words.sort();
        if (!words.isEmpty()) {
            for (int i = 0; i < words.size(); ++i) {
                ini.writeString(ResultsSection, QStringLiteral("%1%2").arg(key).arg(i + 1), words.at(i));
            }
        }
    }
    return ini.save(error);
}

bool LoadSheetMapping(const QString& path, SheetMapping* mapping)
{
    const IniFile ini(path);
    if (!ini.loaded()) {
        return false;
    }
    SheetMapping m;
    // Without a Name key, the file's base name is used instead.
    m.name = ini.readString(MappingSection, QStringLiteral("Name"), QFileInfo(path).completeBaseName());
    // Header keys are read while consecutive from Column1, so a missing number ends the header.
    for (int i = 1; ini.contains(HeaderSection, QStringLiteral("Column%1").arg(i)); ++i) {
        m.header << ini.readString(HeaderSection, QStringLiteral("Column%1").arg(i));
    }
    m.sport = ini.readString(MappingSection, QStringLiteral("Sport"));
    m.championship = ini.readString(MappingSection, QStringLiteral("Championship"));
    m.market = ini.readString(MappingSection, QStringLiteral("Market"));
    for (const auto& [field, key] : fieldKeys()) {
        const QString column = ini.readString(ColumnsSection, key).trimmed();
        if (!column.isEmpty()) {
            m.columns.insert(field, column);
        }
    }
    // A file naming no column is not a mapping. On any false return the caller's mapping is left
    // untouched.
    if (m.columns.isEmpty()) {
        return false;
    }
    // The defaults go in first, so a file word inserted after them replaces the default choice for
    // the same word.
    m.results = DefaultResultWords();
    for (const auto& [choice, key] : resultKeys()) {
        for (int i = 1; ini.contains(ResultsSection, QStringLiteral("%1%2").arg(key).arg(i)); ++i) {
            const QString word = ini.readString(ResultsSection, QStringLiteral("%1%2").arg(key).arg(i));
            m.results.insert(word.trimmed().toCaseFolded(), choice);
        }
    }
    *mapping = m;
    return true;
}

bool FindSheetMappingByName(const QString& folder, const QString& name, SheetMapping* mapping)
{
    // Saved files come before the built-ins, so a saved mapping with a built-in's name hides it.
    for (const QString& file : savedMappingFiles(folder)) {
        SheetMapping m;
        if (LoadSheetMapping(file, &m) && m.name.compare(name, Qt::CaseInsensitive) == 0) {
            *mapping = m;
            return true;
        }
    }
    for (const SheetMapping& m : BuiltInSheetMappings()) {
        if (m.name.compare(name, Qt::CaseInsensitive) == 0) {
            *mapping = m;
            return true;
        }
    }
    // As a last resort, a name ending in .ini is read as the path of a mapping file.
    return name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) && LoadSheetMapping(name, mapping);
}

bool FindSheetMappingByHeader(const QString& folder, const QStringList& header, SheetMapping* mapping)
{
    const QSet<QString> wanted = foldedSet(header);
    QList<SheetMapping> candidates;
    for (const QString& file : savedMappingFiles(folder)) {
        SheetMapping m;
        if (LoadSheetMapping(file, &m)) {
            candidates << m;
        }
    }
    candidates << BuiltInSheetMappings();
    for (const SheetMapping& m : candidates) {
        // The header sets are compared regardless of order and case, and a mapping with no header
        // never matches. The first candidate in file order, then the built-ins, wins.
        if (!m.header.isEmpty() && foldedSet(m.header) == wanted) {
            *mapping = m;
            return true;
        }
    }
    return false;
}

QStringList SheetMappingNames(const QString& folder)
{
    QStringList names;
    for (const QString& file : savedMappingFiles(folder)) {
        SheetMapping m;
        if (LoadSheetMapping(file, &m)) {
            names << m.name;
        }
    }
    for (const SheetMapping& m : BuiltInSheetMappings()) {
        // A built-in name is listed only when no saved mapping already took it, compared
        // case-insensitively.
        if (!names.contains(m.name, Qt::CaseInsensitive)) {
            names << m.name;
        }
    }
    return names;
}

QStringList MissingSheetColumns(const SheetMapping& mapping, const QStringList& header)
{
    const QSet<QString> present = foldedSet(header);
    QStringList missing;
    // Reports each mapped column absent from the header, as the mapping spells it.
    for (const QString& column : mapping.columns) {
        if (!present.contains(column.trimmed().toCaseFolded())) {
            missing << column;
        }
    }
    return missing;
}
