// The save dialog as the user types into it: the name comes back as typed.
#include "core/LangTexts.h"
#include "support/ModalScript.h"
#include "widgets/WidgetPrompter.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// Types the name into the open save dialog's name edit over what it offers, then presses Enter.
ModalScript::Step typeName(const QString& name)
{
    return [name](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}
} // namespace

TEST(SaveFileDialog, TheNameComesBackAsTypedWithQuotesSpacesAndPercent)
{
    QTemporaryDir dir;
    const LangTexts lang;
    WidgetPrompter prompter(lang);
    for (const QString& name : {QStringLiteral("report \"1\" 100%.html"), QStringLiteral("\"quoted\".html"),
                                QStringLiteral("my report 100%.html"), QStringLiteral("plain.html")}) {
        SCOPED_TRACE(name.toStdString());
        ModalScript script{typeName(name)};
        const QString chosen =
            prompter.saveFile(QStringLiteral("Save"), dir.filePath(QStringLiteral("Quorvex.html")),
                              QStringLiteral("Web Page (*.html)"));
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(chosen, dir.filePath(name));
    }
}

TEST(SaveFileDialog, AQuotedNameOfAnExistingFileIsReplacedOnlyAfterTheQuestion)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("report \"1\".html");
    QFile existing(dir.filePath(name));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const LangTexts lang;
    WidgetPrompter prompter(lang);
    bool asked = false;
    // The name is put in whole: typed, the completer would offer the existing file first.
    ModalScript script{[name](QWidget* modal) {
                           auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                           ASSERT_NE(edit, nullptr);
                           edit->setText(name);
                           // Pressed after this step returns: the question it opens is the script's next
                           // step.
                           QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
                       },
                       [&asked](QWidget* modal) {
                           auto* box = qobject_cast<QMessageBox*>(modal);
                           ASSERT_NE(box, nullptr);
                           asked = true;
                           box->button(QMessageBox::Yes)->click();
                       }};
    const QString chosen =
        prompter.saveFile(QStringLiteral("Save"), dir.path(), QStringLiteral("Web Page (*.html)"));
    EXPECT_TRUE(asked);
    EXPECT_EQ(chosen, dir.filePath(name));
}

TEST(SaveFileDialog, CancelChoosesNothing)
{
    QTemporaryDir dir;
    const LangTexts lang;
    WidgetPrompter prompter(lang);
    ModalScript script{[](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }};
    EXPECT_TRUE(prompter.saveFile(QStringLiteral("Save"), dir.path(), QString()).isEmpty());
}
