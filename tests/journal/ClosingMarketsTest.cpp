/*
 * Tests two inputs of the closing-odds import: the table that maps a bettor's market names to
 * closing outcomes, and a typed mapping from the columns of an odds file to its fields. Each
 * fixture test works in its own temporary directory. There, path() derives the table's location
 * from a settings file name, and write() replaces the table's contents. LoadClosingMarkets is
 * expected to write the defaults when the table is missing, to read the bettor's own table
 * otherwise, and to name the key it refuses. ReadColumnMapping's result then goes to
 * ReadClosingOddsFile, which checks each named column against the file's header.
 */
#include "journal/ClosingMarkets.h"

#include "core/IniFile.h"
#include "journal/ClosingOddsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class ClosingMarketsTest : public ::testing::Test
{
protected:
    // Only derives the name and creates nothing, so the table exists only once a test writes it or
    // loading creates it.
    QString path() const { return ClosingMarketsPath(dir.filePath(QStringLiteral("Quorvex.ini"))); }

    void write(const QByteArray& text) const
    {
        QFile f(path());
        // ASSERT_TRUE in a void helper returns from the helper alone, so a failed open records a
        // failure while the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // WriteOnly truncates the file, so each case in a loop sees only its own text and nothing
        // left by the case before.
        f.write(text);
    }

    // The directory is removed with the fixture, so every test starts with no table at all.
    QTemporaryDir dir;
};
} // namespace

TEST_F(ClosingMarketsTest, AMissingTableIsWrittenWithTheDefaultsBesideTheSettings)
{
    EXPECT_EQ(path(), dir.filePath(QStringLiteral("closing-markets.ini")));
    // The table is absent here, and that absence is what makes loading write the defaults.
    const ClosingMarkets loaded = LoadClosingMarkets(path());
    ASSERT_EQ(loaded.refusal, ClosingMarketsRefusal::None);
    ASSERT_TRUE(QFile::exists(path()));
    IniFile written(path());
    // One key per default name means every default was written, with none merged or dropped.
    EXPECT_EQ(written.keys(QStringLiteral("Markets")).size(), DefaultMarketNames().size());
    // A name outside ASCII must come back intact from the written file.
    EXPECT_EQ(written.readString(QStringLiteral("Markets"), QString::fromUtf8("тб 2.5")),
              QStringLiteral("over2.5"));
    // What was written reads as the defaults, in both languages.
    for (const auto& [name, outcome] : DefaultMarketNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(loaded.markets.outcomeOf(name), outcome);
    }
}

TEST_F(ClosingMarketsTest, TheBettorsOwnNamesAreReadAndAnUnknownOutcomeIsRefused)
{
    // Both a key and a value differ in case from what is looked up below, so names and outcomes
    // are matched regardless of case.
    write("; the names of my markets\n[Markets]\nHome to win=home\nGoals: over 2.5=Over2.5\n");
    const ClosingMarkets own = LoadClosingMarkets(path());
    ASSERT_EQ(own.refusal, ClosingMarketsRefusal::None);
    EXPECT_EQ(own.markets.outcomeOf(QStringLiteral("home to win")), ClosingOutcome::Home);
    EXPECT_EQ(own.markets.outcomeOf(QStringLiteral("Goals: over 2.5")), ClosingOutcome::Over25);
    // The table replaces the defaults: a name it leaves out stands for nothing.
    EXPECT_FALSE(own.markets.outcomeOf(QStringLiteral("draw")).has_value());
    // The file is left as the bettor wrote it.
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("; the names of my markets"));

    struct Case {
        const char* text;
        ClosingMarketsRefusal refusal;
        const char* detail;
    };
    // The detail names the offending key. An outcome spelled with a space, as in over 2.5, is
    // unknown. A file without a Markets section counts as empty and has no detail.
    const Case cases[] = {
        {"[Markets]\n1=home\nBoth to score=yes\n", ClosingMarketsRefusal::UnknownOutcome, "Both to score"},
        {"[Markets]\n1=over 2.5\n", ClosingMarketsRefusal::UnknownOutcome, "1"},
        {"[Other]\n1=home\n", ClosingMarketsRefusal::Empty, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.text);
        const ClosingMarkets refused = LoadClosingMarkets(path());
        EXPECT_EQ(refused.refusal, c.refusal);
        EXPECT_EQ(refused.detail, QString::fromUtf8(c.detail));
    }
    // A file that is no INI text (a NUL byte) is refused, not read as empty.
    write(QByteArray("[Markets]\n1=home\0\n", 18));
    EXPECT_EQ(LoadClosingMarkets(path()).refusal, ClosingMarketsRefusal::Unreadable);
}

TEST(ColumnMapping, ATypedMappingNamesTheColumnsAndIsCheckedAgainstTheHeader)
{
    // The space after a comma is dropped, while the space inside Home side is kept. Keys 1, X, 2
    // and over name odds columns.
    const ColumnMapping m =
        ReadColumnMapping(QStringLiteral("date=Day, home=Home side,away=Guests,1=H,X=D,2=A,over=O25"));
    ASSERT_EQ(m.refusal, ColumnMappingRefusal::None);
    const QByteArray file = "Day,Home side,Guests,H,D,A,O25\n01/03/2024,Arsenal,Chelsea,2.0,3.5,4.0,1.8\n";
    const ClosingFile read = ReadClosingOddsFile(file, m.columns, QDate(2026, 1, 1));
    ASSERT_EQ(read.refusal, ClosingFileRefusal::None);
    ASSERT_EQ(read.rows.size(), 1);
    EXPECT_EQ(read.rows[0].home, QStringLiteral("Arsenal"));
    // Odds come in the order 1, X, 2, over, and the one outcome left unmapped reads 0.
    const std::array<double, ClosingOutcomeCount> odds = {2.0, 3.5, 4.0, 1.8, 0};
    EXPECT_EQ(read.rows[0].odds, odds);

    // A mapping naming a column the file lacks is refused by that column, odds or not.
    for (const char* missing : {"U25", "Kick-off"}) {
        SCOPED_TRACE(missing);
        // One column holds odds and the other does not, to show that both kinds are checked
        // against the header.
        const QString extra = QLatin1String(missing) == QLatin1String("U25")
                                  ? QStringLiteral(",under=U25")
                                  : QStringLiteral(",time=Kick-off");
        const ColumnMapping wider =
            ReadColumnMapping(QStringLiteral("date=Day,home=Home side,away=Guests,1=H,X=D,2=A") + extra);
        const ClosingFile refused = ReadClosingOddsFile(file, wider.columns, QDate(2026, 1, 1));
        EXPECT_EQ(refused.refusal, ClosingFileRefusal::MissingColumn);
        EXPECT_EQ(refused.column, QLatin1String(missing));
    }

    struct Case {
        const char* text;
        ColumnMappingRefusal refusal;
        const char* part;
    };
    // The refusal's part is the whole offending pair, the second occurrence of a repeated key, or
    // the name of the required key that is absent.
    const Case cases[] = {
        {"date=Day,home=H,away=A,1", ColumnMappingRefusal::NotKeyValue, "1"},
        {"date=Day,home=H,away=A,1=", ColumnMappingRefusal::NotKeyValue, "1="},
        {"date=Day,home=H,away=A,draw=D", ColumnMappingRefusal::UnknownKey, "draw=D"},
        {"date=Day,home=H,away=A,1=X,1=Y", ColumnMappingRefusal::Repeated, "1=Y"},
        {"date=Day,away=A,1=H", ColumnMappingRefusal::Missing, "home"},
        {"date=Day,home=H,away=A", ColumnMappingRefusal::Missing, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ColumnMapping refused = ReadColumnMapping(QString::fromUtf8(c.text));
        EXPECT_EQ(refused.refusal, c.refusal);
        EXPECT_EQ(refused.part, QString::fromUtf8(c.part));
    }
}
