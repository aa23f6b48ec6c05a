// The layers as the build declares them: every logic source includes only headers of its own
// layer and the layers below, never a widget header, a window header or the prompter; every
// window source includes logic, the shell, the shared widgets and the windows of its own library
// and of the libraries it declares an edge to, never app/ and never another subsystem's windows.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{

struct Layer {
    QString library;
    QSet<QString> folders; // logic: the project folders its sources may include from
    QStringList sources;
    bool windows = false;
    QSet<QString> windowEdges; // windows: the window libraries whose headers it may include
};

struct Layers {
    QSet<QString> widgetHeaders;
    QList<Layer> layers;
    // "folder/Name.h" of every declared header, to the library that declares it.
    QHash<QString, QString> headerOwner;
    QSet<QString> windowLibraries;

    void add(const Layer& layer)
    {
        layers.append(layer);
        if (layer.windows) {
            windowLibraries.insert(layer.library);
        }
        for (const QString& path : layer.sources) {
            if (path.endsWith(QLatin1String(".h"))) {
                headerOwner.insert(path.section(QLatin1Char('/'), -2), layer.library);
            }
        }
    }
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
        if (parts.size() == 4 && parts[0] == QLatin1String("windows")) {
            Layer layer;
            layer.windows = true;
            layer.library = parts[1];
            for (const QString& edge : parts[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                layer.windowEdges.insert(edge);
            }
            layer.sources = parts[3].split(QLatin1Char(','), Qt::SkipEmptyParts);
            result.add(layer);
            continue;
        }
        if (parts.size() != 3) {
            continue;
        }
        Layer layer;
        layer.library = parts[0];
        for (const QString& folder : parts[1].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            layer.folders.insert(folder);
        }
        layer.sources = parts[2].split(QLatin1Char(','), Qt::SkipEmptyParts);
        result.add(layer);
    }
    return result;
}

// What is wrong with one include line of a window source of `layer`; empty when nothing is.
QString windowOffence(const Layers& all, const Layer& layer, const QString& include, bool quoted)
{
    if (!quoted) {
        return QString();
    }
    if (include.section(QLatin1Char('/'), 0, 0) == QLatin1String("app")) {
        return QStringLiteral("the program's assembly (app/), which only links the windows");
    }
    const QString owner = all.headerOwner.value(include);
    if (all.windowLibraries.contains(owner) && !layer.windowEdges.contains(owner)) {
        return QStringLiteral("a header of windows it declares no edge to (%1)").arg(owner);
    }
    return QString();
}

// What is wrong with one include line of a source of `layer`; empty when nothing is.
QString offence(const Layers& all, const Layer& layer, const QString& include, bool quoted)
{
    if (layer.windows) {
        return windowOffence(all, layer, include, quoted);
    }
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
    if (all.windowLibraries.contains(all.headerOwner.value(include))) {
        return QStringLiteral("a window header");
    }
    return QString();
}

// Every offending include line of the sources of the logic libraries (windows false) or of the
// window libraries (windows true), one message each; `checked` counts the files read.
QStringList offences(const Layers& all, bool windows, int& checked)
{
    static const QRegularExpression includeLine(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    QStringList found;
    for (const Layer& layer : all.layers) {
        if (layer.windows != windows) {
            continue;
        }
        for (const QString& path : layer.sources) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                found << QStringLiteral("%1 cannot be read").arg(path);
                continue;
            }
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
                if (!why.isEmpty()) {
                    found << QStringLiteral("%1:%2 (%3) includes %4: %5")
                                 .arg(QFileInfo(path).fileName())
                                 .arg(lineNumber)
                                 .arg(layer.library, why, line.trimmed());
                }
            }
        }
    }
    return found;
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
    int checked = 0;
    for (const QString& found : offences(all, false, checked)) {
        ADD_FAILURE() << qPrintable(found);
    }
    EXPECT_GT(checked, 50);
}

TEST(Layering, TheBuildDeclaresTheWindowLibrariesAndTheirEdges)
{
    const Layers all = readLayers();
    QHash<QString, QSet<QString>> edges;
    for (const Layer& layer : all.layers) {
        if (layer.windows) {
            edges.insert(layer.library, layer.windowEdges);
        }
    }
    for (const char* expected : {"quorvex_shell", "quorvex_widgets", "quorvex_money_ui", "quorvex_journal_ui",
                                 "quorvex_betlist_ui", "quorvex_analysis_ui", "quorvex_calc_ui",
                                 "quorvex_refdata_ui", "quorvex_export_ui", "quorvex_options_ui"}) {
        EXPECT_TRUE(edges.contains(QLatin1String(expected))) << expected;
    }
    // The program's assembly is no window library: nothing may include it.
    EXPECT_FALSE(edges.contains(QStringLiteral("quorvex_app")));
    // The bet dialog opens the surebet calculator; the calculators open no bet dialog.
    EXPECT_TRUE(
        edges.value(QStringLiteral("quorvex_journal_ui")).contains(QStringLiteral("quorvex_calc_ui")));
    EXPECT_FALSE(
        edges.value(QStringLiteral("quorvex_calc_ui")).contains(QStringLiteral("quorvex_journal_ui")));
    // The shared widgets and the shell stand on the logic alone.
    EXPECT_TRUE(edges.value(QStringLiteral("quorvex_widgets")) ==
                QSet<QString>{QStringLiteral("quorvex_widgets")});
    EXPECT_TRUE(edges.value(QStringLiteral("quorvex_shell")) ==
                QSet<QString>{QStringLiteral("quorvex_shell")});
    EXPECT_EQ(all.headerOwner.value(QStringLiteral("calc/TVilkaForm.h")), QStringLiteral("quorvex_calc_ui"));
    EXPECT_EQ(all.headerOwner.value(QStringLiteral("shell/AppContext.h")), QStringLiteral("quorvex_shell"));
}

TEST(Layering, WindowsIncludeOnlyTheirOwnAndDeclaredWindows)
{
    const Layers all = readLayers();
    int checked = 0;
    for (const QString& found : offences(all, true, checked)) {
        ADD_FAILURE() << qPrintable(found);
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
        {},
        false,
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

TEST(Layering, TheWindowCheckRefusesWhatItMust)
{
    Layers all;
    all.add({QStringLiteral("quorvex_journal"),
             {QStringLiteral("core"), QStringLiteral("journal")},
             {QStringLiteral("/src/journal/BetSaver.h")},
             false,
             {}});
    all.add({QStringLiteral("quorvex_shell"),
             {},
             {QStringLiteral("/src/shell/AppContext.h")},
             true,
             {QStringLiteral("quorvex_shell")}});
    all.add({QStringLiteral("quorvex_calc_ui"),
             {},
             {QStringLiteral("/src/calc/TVilkaForm.h")},
             true,
             {QStringLiteral("quorvex_calc_ui")}});
    all.add({QStringLiteral("quorvex_money_ui"),
             {},
             {QStringLiteral("/src/money/TFinanceForm.h")},
             true,
             {QStringLiteral("quorvex_money_ui")}});
    const Layer journalWindows{QStringLiteral("quorvex_journal_ui"),
                               {},
                               {QStringLiteral("/src/journal/TAddBetForm.h")},
                               true,
                               {QStringLiteral("quorvex_journal_ui"), QStringLiteral("quorvex_calc_ui"),
                                QStringLiteral("quorvex_shell")}};
    all.add(journalWindows);
    const Layer journalLogic = all.layers.first();
    struct Case {
        const Layer* layer;
        const char* include;
        bool refused;
    };
    const Case cases[] = {
        {&journalWindows, "app/TMainForm.h", true},        // the assembly is above every window
        {&journalWindows, "app/Anything.h", true},         // even a header the build does not list
        {&journalWindows, "money/TFinanceForm.h", true},   // windows without a declared edge
        {&journalWindows, "calc/TVilkaForm.h", false},     // the declared edge
        {&journalWindows, "journal/TAddBetForm.h", false}, // its own
        {&journalWindows, "shell/AppContext.h", false},    // the shell
        {&journalWindows, "journal/BetSaver.h", false},    // logic
        {&journalWindows, "QDialog", false},               // windows show
        {&journalLogic, "calc/TVilkaForm.h", true},        // logic never includes windows
        {&journalLogic, "journal/TAddBetForm.h", true},    // not even of its own folder
        {&journalLogic, "journal/BetSaver.h", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.include);
        const QString include = QString::fromLatin1(c.include);
        EXPECT_EQ(!offence(all, *c.layer, include, !include.startsWith(QLatin1Char('Q'))).isEmpty(),
                  c.refused)
            << qPrintable(c.layer->library);
    }
}
