/*
 * Builds a throwaway program folder for main-window tests and a harness that ties a main window to
 * it. The folder's constructor makes a fresh database, writes a settings value and a language file
 * whose strings all come from text(), so a test can predict any caption by calling text() with the
 * same index. The harness members are built in declaration order, so the folder and prompter exist
 * before the window; the prompter is put into the context before the window is made from it.
 */
#include "MainFormFixture.h"

#include "core/IniFile.h"
#include "core/Numbers.h"
#include "db/Database.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace
{
// Every text the main window and its small windows show in these tests.
const QList<std::pair<int, QString>> Texts = {
    {0, QStringLiteral(":: Quorvex ::")},
    {1, QStringLiteral("Error")},
    {2, QStringLiteral("Cancel")},
    {3, QStringLiteral("Question")},
    {6, QStringLiteral("OK")},
    {34, QStringLiteral("(all)")},
    {36, QStringLiteral("Please wait")},
    {480, QStringLiteral("About")},
    {711, QStringLiteral("All bets")},
    {721, QStringLiteral("Database ")},
    {722, QStringLiteral(" not found")},
    {723, QStringLiteral("Locate")},
    {724, QStringLiteral("Quit")},
    {751, QStringLiteral("Leave?")},
    {776, QStringLiteral("Version")},
    {782, QStringLiteral("Upgrade failed")},
    {871, QStringLiteral("Settings unreadable, kept as")},
    {872, QStringLiteral("Language file unreadable:")},
    {900, QStringLiteral("Newer journal, read only:")},
    {901, QStringLiteral("No version, read only:")},
    {902, QStringLiteral("Not writable, read only:")},
    {903, QStringLiteral("Held locked by another program")},
    {904, QStringLiteral("The file is damaged")},
};
} // namespace

// A linear search of Texts returns the first match; any other index gets "T" plus the number, so
// 77 gives "T77", the form the view buttons are checked against.
QString ProgramFolder::text(int index)
{
    for (const auto& [i, t] : Texts) {
        if (i == index) {
            return t;
        }
    }
    // Toolbar and view texts: a recognisable text per index.
    return QStringLiteral("T%1").arg(index);
}

ProgramFolder::ProgramFolder()
{
    // The database comes first, so a start-up with no options still finds a valid database beside
    // the settings file.
    makeDatabase(databasePath());
    // The first-run wizard stays away unless a test asks for it.
    WriteOption(iniPath(), QStringLiteral("Master"), 0);
    // Makes the Lang folder that Lang/English.lng is saved into.
    QDir(dir()).mkpath(QStringLiteral("Lang"));
    IniFile lang(file(QStringLiteral("Lang/English.lng")));
    QList<int> indexes;
    for (const auto& entry : Texts) {
        indexes << entry.first;
    }
    // Indexes 35 to 61 hold the toolbar hints and captions; 36 is also in Texts and is simply
    // written twice with the same text.
    for (int i = 35; i <= 61; ++i) {
        indexes << i;
    }
    indexes << 77 << 78 << 79 << 620 << 621 << 622 << 623 << 726 << 846 << 847;
    for (int i : indexes) {
        // Each string is stored under key 40000 + index in [Strings], so index 751 becomes key
        // 40751.
        lang.writeString(QStringLiteral("Strings"), QString::number(40000 + i), text(i));
    }
    lang.save();
}

void ProgramFolder::makeDatabase(const QString& path)
{
    Database db;
    QString error;
    // A failed creation throws with the database's own message, which stops the test before
    // start-up could fail for an unrelated reason.
    if (!db.create(path, &error)) {
        throw std::runtime_error(error.toStdString());
    }
    Schema::createFresh(db);
}

void ProgramFolder::writeOptions(const QList<std::pair<QString, QString>>& keys) const
{
    // All pairs go into [Options] and are written with one save().
    IniFile ini(iniPath());
    for (const auto& [key, value] : keys) {
        ini.writeString(QStringLiteral("Options"), key, value);
    }
    ini.save();
}

QString ProgramFolder::option(const QString& key) const
{
    // A new IniFile is read on each call, so the result shows what the window has saved since.
    return IniFile(iniPath()).readString(QStringLiteral("Options"), key);
}

MainFormHarness::MainFormHarness()
{
    // The window is built from the context, so the prompter must already be in it.
    ctx.prompter = &prompter;
    form = std::make_unique<TMainForm>(ctx);
    // Lets tests see whether an exit or a failed start-up ended the window.
    QObject::connect(form.get(), &TMainForm::closed, [this] { closed = true; });
}

MainFormHarness::~MainFormHarness()
{
    form.reset();
    // The start-up takes the system's decimal separator; the other tests expect ".".
    SetDecimalSeparator(QLatin1Char('.'));
}

bool MainFormHarness::startUp()
{
    // Starts the window on the temporary folder, so it reads that folder's settings, language file
    // and database.
    return form->startUp(folder.dir(), 0);
}
