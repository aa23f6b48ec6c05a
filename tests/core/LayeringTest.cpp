// The layers as the build declares them: every logic source includes only headers of its own
// layer and the layers below, never a widget header and never the prompter.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{

struct Layer {
    QString library;
    QSet<QString> folders; // the project folders its sources may include from
    QStringList sources;
};

struct Layers {
    QSet<QString> widgetHeaders;
    QList<Layer> layers;
};

Layers readLayers()
{
    Layers result;
    QFile file(QStringLiteral(QUORVEX_LAYERS_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return result;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String("widgets="))) {
            const QDir dir(line.mid(8));
            for (const QString& name : dir.entryList(QDir::Files)) {
                result.widgetHeaders.insert(name);
            }
            continue;
        }
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() != 3) {
            continue;
        }
        Layer layer;
        layer.library = parts[0];
        for (const QString& folder : parts[1].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            layer.folders.insert(folder);
        }
        layer.sources = parts[2].split(QLatin1Char(','), Qt::SkipEmptyParts);
        result.layers.append(layer);
    }
    return result;
}

// What is wrong with one include line of a source of `layer`; empty when nothing is.
QString offence(const Layers& all, const Layer& layer, const QString& include, bool quoted)
{
    const QString name = include.section(QLatin1Char('/'), -1);
    if (!quoted) {
        const bool widgetHeader = include.startsWith(QLatin1String("QtWidgets/")) ||
                                  (!include.contains(QLatin1Char('/')) && all.widgetHeaders.contains(name));
        return widgetHeader ? QStringLiteral("a widget header") : QString();
    }
    if (name == QLatin1String("Prompter.h")) {
        return QStringLiteral("the prompter: logic never asks or shows");
    }
    const QString folder = include.section(QLatin1Char('/'), 0, 0);
    if (include.contains(QLatin1Char('/')) && !layer.folders.contains(folder)) {
        return QStringLiteral("a header of a higher layer or of the windows");
    }
    return QString();
}

} // namespace

TEST(Layering, TheBuildDeclaresEveryLogicLayer)
{
    const Layers all = readLayers();
    QStringList libraries;
    for (const Layer& layer : all.layers) {
        libraries << layer.library;
    }
    for (const char* expected :
         {"quorvex_core", "quorvex_db", "quorvex_money", "quorvex_journal", "quorvex_betlist"}) {
        EXPECT_TRUE(libraries.contains(QLatin1String(expected))) << expected;
    }
    EXPECT_FALSE(all.widgetHeaders.isEmpty()) << "the widget headers' folder was not found";
    EXPECT_TRUE(all.widgetHeaders.contains(QStringLiteral("QWidget")));
}

TEST(Layering, LogicIncludesOnlyItsOwnLayerAndTheOnesBelow)
{
    const Layers all = readLayers();
    static const QRegularExpression includeLine(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    int checked = 0;
    for (const Layer& layer : all.layers) {
        for (const QString& path : layer.sources) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(path);
            ++checked;
            int lineNumber = 0;
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                ++lineNumber;
                const QRegularExpressionMatch m = includeLine.match(line);
                if (!m.hasMatch()) {
                    continue;
                }
                const QString why = offence(all, layer, m.captured(2), m.captured(1) == QLatin1String("\""));
                EXPECT_TRUE(why.isEmpty()) << qPrintable(QFileInfo(path).fileName()) << ":" << lineNumber
                                           << " (" << qPrintable(layer.library) << ") includes "
                                           << qPrintable(why) << ": " << qPrintable(line.trimmed());
            }
        }
    }
    EXPECT_GT(checked, 50);
}

TEST(Layering, TheCheckRefusesWhatItMust)
{
    Layers all;
    all.widgetHeaders = {QStringLiteral("QDialog"), QStringLiteral("QWidget")};
    Layer journal{
        QStringLiteral("quorvex_journal"),
        {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("money"), QStringLiteral("journal")},
        {}};
    EXPECT_FALSE(offence(all, journal, QStringLiteral("QDialog"), false).isEmpty());
    EXPECT_FALSE(offence(all, journal, QStringLiteral("QtWidgets/QWidget"), false).isEmpty());
    EXPECT_FALSE(offence(all, journal, QStringLiteral("betlist/BetList.h"), true).isEmpty());
    EXPECT_FALSE(offence(all, journal, QStringLiteral("app/AppContext.h"), true).isEmpty());
    EXPECT_FALSE(offence(all, journal, QStringLiteral("core/Prompter.h"), true).isEmpty());
    EXPECT_TRUE(offence(all, journal, QStringLiteral("money/Rates.h"), true).isEmpty());
    EXPECT_TRUE(offence(all, journal, QStringLiteral("QString"), false).isEmpty());
    EXPECT_TRUE(offence(all, journal, QStringLiteral("sqlite3.h"), false).isEmpty());
}
