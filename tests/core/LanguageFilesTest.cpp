#include "core/IniFile.h"
#include "core/LangTexts.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace
{
const QStringList ShippedLanguages = {QStringLiteral("English"), QStringLiteral("Russian")};

QString languagePath(const QString& name)
{
    return LanguageFilePath(SourceDir(), name);
}

// Text index -> raw value, as the file holds it.
std::map<int, QString> rawTexts(const QString& name)
{
    const IniFile ini(languagePath(name));
    std::map<int, QString> texts;
    const QString section = QStringLiteral("Strings");
    for (const QString& key : ini.keys(section)) {
        texts[key.toInt() - 40000] = ini.readString(section, key);
    }
    return texts;
}

// Where a program source reads a text by a literal index: lang[12], t[a ? 350 : 351],
// m_ctx.text(80), and named constants such as "constexpr int MergeFailedText = 929". A literal
// beside "+" or "-" is the base of a computed index (lang[109 + type]) and is left out: the
// key sets of the files are compared whole for those.
struct TextUse {
    int index;
    QString file;
};

QList<TextUse> textUsesInSources()
{
    static const QRegularExpression accesses[] = {
        QRegularExpression(QStringLiteral(R"(\b(?:lang|m_lang|texts|t)\s*\[([^\[\]]*)\])")),
        QRegularExpression(QStringLiteral(R"(\b(?:m_ctx|ctx)(?:\.|->)text\(\s*(\d+)\s*\))")),
        QRegularExpression(QStringLiteral(R"(constexpr\s+int\s+\w*Text\w*\s*=\s*(\d+)\s*;)")),
    };
    static const QRegularExpression literal(
        QStringLiteral(R"((?<![\w.+\-])(?<![+\-]\s)\b(\d+)\b(?!\s*[+\-.\w]))"));
    const QDir root(SourceDir());
    QList<TextUse> uses;
    QDirIterator it(SourceDir(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        // Tests number texts of their own; build folders hold generated sources.
        if (relative.startsWith(QLatin1String("tests/")) || relative.startsWith(QLatin1String("build")) ||
            relative.startsWith(QLatin1Char('.'))) {
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        const QString source = QString::fromUtf8(file.readAll());
        for (const QRegularExpression& access : accesses) {
            for (auto m = access.globalMatch(source); m.hasNext();) {
                const QString inside = m.next().captured(1);
                for (auto n = literal.globalMatch(inside); n.hasNext();) {
                    uses.append({n.next().captured(1).toInt(), relative});
                }
            }
        }
    }
    return uses;
}
} // namespace

TEST(LanguageFiles, EveryShippedLanguageIsOffered)
{
    const QStringList offered = AvailableLanguages(SourceDir());
    for (const QString& name : ShippedLanguages) {
        EXPECT_TRUE(offered.contains(name)) << name.toStdString();
    }
}

TEST(LanguageFiles, RussianHoldsTheSameKeysAsEnglishAndNoneEmpty)
{
    const std::map<int, QString> english = rawTexts(QStringLiteral("English"));
    const std::map<int, QString> russian = rawTexts(QStringLiteral("Russian"));
    ASSERT_FALSE(english.empty());
    for (const auto& [index, text] : english) {
        SCOPED_TRACE(index);
        const auto found = russian.find(index);
        ASSERT_NE(found, russian.end()) << "missing in Russian.lng: " << text.toStdString();
        EXPECT_FALSE(found->second.trimmed().isEmpty());
        EXPECT_FALSE(text.trimmed().isEmpty());
    }
    for (const auto& [index, text] : russian) {
        EXPECT_TRUE(english.count(index))
            << "text " << index << " only in Russian.lng: " << text.toStdString();
    }
}

// What the program fills in or joins must survive the translation: the %1 arguments, the line
// breaks where pieces are joined without a space, a caption@hint split and a closing quote.
TEST(LanguageFiles, RussianKeepsPlaceholdersAndJoins)
{
    const std::map<int, QString> english = rawTexts(QStringLiteral("English"));
    const std::map<int, QString> russian = rawTexts(QStringLiteral("Russian"));
    static const QRegularExpression argument(QStringLiteral(R"(%\d)"));
    auto arguments = [](const QString& text) {
        QStringList found;
        for (auto m = argument.globalMatch(text); m.hasNext();) {
            found << m.next().captured(0);
        }
        found.sort();
        return found;
    };
    for (const auto& [index, text] : english) {
        const auto found = russian.find(index);
        if (found == russian.end()) {
            continue;
        }
        SCOPED_TRACE(index);
        const QString& ru = found->second;
        EXPECT_EQ(arguments(text), arguments(ru));
        EXPECT_EQ(text.startsWith(QLatin1String("||")), ru.startsWith(QLatin1String("||")));
        EXPECT_EQ(text.endsWith(QLatin1String("||")), ru.endsWith(QLatin1String("||")));
        EXPECT_EQ(text.count(QLatin1Char('@')), ru.count(QLatin1Char('@')));
        EXPECT_EQ(text.endsWith(QLatin1Char('\'')), ru.endsWith(QLatin1Char('\'')));
    }
}

TEST(LanguageFiles, EveryIndexTheSourcesReadHasATextInEachLanguage)
{
    const QList<TextUse> uses = textUsesInSources();
    // The scan must find the program's texts, or it checks nothing.
    ASSERT_GT(uses.size(), 300);
    for (const QString& name : ShippedLanguages) {
        LangTexts texts;
        ASSERT_TRUE(texts.load(languagePath(name))) << name.toStdString();
        QSet<int> reported;
        for (const TextUse& use : uses) {
            if (reported.contains(use.index)) {
                continue;
            }
            const QString& text = texts[use.index];
            if (text == QLatin1String("0") || text.trimmed().isEmpty()) {
                reported.insert(use.index);
                ADD_FAILURE() << name.toStdString() << ".lng has no text " << use.index << " (read in "
                              << use.file.toStdString() << ")";
            }
        }
    }
}

TEST(LanguageFiles, RussianIsReadAsUtf8)
{
    LangTexts texts;
    EXPECT_TRUE(LoadLanguageTexts(texts, SourceDir(), QStringLiteral("Russian")).isEmpty());
    EXPECT_EQ(texts[1], QStringLiteral("Ошибка"));
    EXPECT_EQ(texts[111], QStringLiteral("Экспресс"));
    // "||" became a line break, as in English.
    EXPECT_TRUE(texts[721].endsWith(QLatin1Char('\n')));
}
