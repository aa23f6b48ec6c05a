#include "app/AppContext.h"
#include "app/QuorvexApplication.h"
#include "app/SingleInstance.h"
#include "app/TMainForm.h"
#include "core/Version.h"
#include "db/TerminationCleanup.h"
#include "widgets/WidgetPrompter.h"

#include <QDir>

int main(int argc, char* argv[])
{
    QuorvexApplication app(argc, argv);
    // A normal termination signal leaves no lock file behind.
    TerminationCleanup::install();
    QCoreApplication::setApplicationName(QStringLiteral("Quorvex"));
    QCoreApplication::setApplicationVersion(VersionText());

    SingleInstance instance(SingleInstance::defaultKey());
    if (!instance.start()) {
        return 0;
    }

    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);
    AppContext ctx;
    WidgetPrompter prompter(ctx.lang);
    ctx.prompter = &prompter;
    app.setErrorHandler([&prompter](const QString& text) { prompter.error(text); });

    TMainForm form(ctx);
    prompter.setParent(&form);
    QObject::connect(&instance, &SingleInstance::activationRequested, &form,
                     &TMainForm::activateFromSecondStart);
    QObject::connect(&form, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (form.startUp(programDir)) {
        form.show();
    }
    app.exec();
    return 0;
}
