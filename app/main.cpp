/*
 * Starts the program. A --version argument prints the version and exits before the application
 * object exists. Otherwise it builds the application, lets only one instance run and takes the
 * first non-option argument as a journal path. It then moves to the program folder and chooses a
 * prompter: a printing one for the smoke test, or a window one. The main form starts up, shows and
 * runs the event loop. In smoke-test mode it instead checks that the window became visible and
 * sets the exit code from that.
 */
#include "shell/AppContext.h"
#include "app/QuorvexApplication.h"
#include "app/SingleInstance.h"
#include "app/SmokeTest.h"
#include "app/TMainForm.h"
#include "core/Version.h"
#include "db/TerminationCleanup.h"
#include "widgets/WidgetPrompter.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    // Answered before any window system is needed, so that it works from a terminal without one.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quorvex %s\n", VersionText().toUtf8().constData());
            return 0;
        }
    }
    QuorvexApplication app(argc, argv);
    // A normal termination signal leaves no lock file behind.
    TerminationCleanup::install();
    QCoreApplication::setApplicationName(QStringLiteral("Quorvex"));
    QCoreApplication::setApplicationVersion(VersionText());

    SingleInstance instance(SingleInstance::defaultKey());
    // If start() fails, this process exits with 0.
    if (!instance.start()) {
        return 0;
    }

    const bool smokeTest = SmokeTestRequested();
    // A journal to open, as a file manager passes it; made absolute before the folder changes.
    QString journalArgument;
    // Only the first argument not starting with "-" counts; any later ones are ignored.
    for (const QString& arg : QCoreApplication::arguments().mid(1)) {
        if (!arg.startsWith(QLatin1Char('-'))) {
            journalArgument = QFileInfo(arg).absoluteFilePath();
            break;
        }
    }
    const QString programDir = QCoreApplication::applicationDirPath();
    // The current folder changes only after the journal path is absolute, so a relative path given
    // from another folder still names the same file.
    QDir::setCurrent(programDir);
    AppContext ctx;
    std::unique_ptr<Prompter> prompter;
    WidgetPrompter* windowPrompter = nullptr;
    if (smokeTest) {
        prompter = std::make_unique<PrintingPrompter>();
    } else {
        prompter = std::make_unique<WidgetPrompter>(ctx.lang);
        // The cast holds because the prompter was created as a WidgetPrompter one line above.
        windowPrompter = static_cast<WidgetPrompter*>(prompter.get());
    }
    ctx.prompter = prompter.get();
    // The handler holds prompter by reference, and prompter lives until main returns.
    app.setErrorHandler([&prompter](const QString& text) { prompter->error(text); });

    TMainForm form(ctx);
    form.setJournalFromCommandLine(journalArgument);
    if (windowPrompter) {
        windowPrompter->setParent(&form);
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, &form,
                     &TMainForm::activateFromSecondStart);
    // Queued, so quit runs after the form's close handling has returned.
    QObject::connect(&form, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // The smoke test gets no splash time. If start-up fails, the event loop still runs until quit,
    // and the smoke test then exits with 1.
    if (!form.startUp(programDir, smokeTest ? 0 : TSplashForm::DefaultShowMs)) {
        app.exec();
        return smokeTest ? 1 : 0;
    }
    form.show();
    if (smokeTest) {
        // Pending events are handled first so the show takes effect before its visibility is read.
        QCoreApplication::processEvents();
        const bool shown = form.isVisible();
        std::printf("quorvex: main window %s; journal %s; settings %s\n", shown ? "shown" : "NOT shown",
                    QDir::toNativeSeparators(ctx.db.path()).toUtf8().constData(),
                    QDir::toNativeSeparators(ctx.paths.iniPath).toUtf8().constData());
        std::fflush(stdout);
        form.close();
        return shown ? 0 : 1;
    }
    app.exec();
    return 0;
}
