/*
 * Tests the options dialog from its controls through to the settings it leaves on disk, in the
 * keyring and in memory. Each test builds a TOptionsForm on the fixture's context and an in-memory
 * keyring, changes widgets as a user would, and presses OK (Button4) or Cancel (Button5). File
 * pickers, colour and font dialogs and yes/no questions are answered from queues on the fixture's
 * scripted prompter, so each click consumes the next queued answer. Results are checked by reading
 * the settings file again and by inspecting the event log.
 */
#include "options/TOptionsForm.h"

#include "core/IniFile.h"
#include "core/LangTexts.h"
#include "options/ColorPage.h"
#include "options/CurrencyPage.h"
#include "options/DataPage.h"
#include "options/FontPage.h"
#include "options/GeneralPage.h"
#include "options/ProxyPage.h"
#include "options/SecretStore.h"
#include "support/EventLog.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
// A keyring in memory; `answers` false plays a machine where no keyring answers.
class MemoryStore : public SecretStore
{
public:
    bool answers = true;
    QMap<QString, QString> secrets;

    std::optional<QString> read(const QString& key) override
    {
        if (!answers) {
            return std::nullopt;
        }
        return secrets.value(key);
    }
    bool write(const QString& key, const QString& secret) override
    {
        if (answers) {
            secrets[key] = secret;
        }
        return answers;
    }
    bool remove(const QString& key) override
    {
        if (answers) {
            secrets.remove(key);
        }
        return answers;
    }
};

// Reads a key from the Options section through a new IniFile on the given path, so each check goes
// back to that file rather than to the form's copy of the settings.
QString option(const QString& iniPath, const QString& key)
{
    return IniFile(iniPath).readString(QStringLiteral("Options"), key);
}

// Each test gets its own context and keyring. The form takes the keyring by pointer, so `store`
// must outlive every form a test creates.
class OptionsFormTest : public ::testing::Test
{
protected:
    AppContext& ctx() { return c.ctx(); }
    QString ini() { return c.ctx().iniPath(); }

    TestContext c;
    MemoryStore store;
};

TEST_F(OptionsFormTest, CancelAfterChoosingAnotherMainCurrencyKeepsThePrevious)
{
    WriteOption(ini(), QStringLiteral("Currency"), QStringLiteral("USD"));
    TOptionsForm form(ctx(), nullptr, &store);
    // The second top-level tree item switches the stacked pages to the currency page.
    form.TreeView1->setCurrentItem(form.TreeView1->topLevelItem(1));
    EXPECT_EQ(form.Pages->currentWidget(), form.CurrencyPanel);
    QComboBox* currency = form.CurrencyPanel->ComboBox1;
    EXPECT_EQ(currency->currentText(), QStringLiteral("US Dollar"));
    // The choice is applied to the live settings straight away, so Cancel has to restore the
    // previous value.
    currency->setCurrentIndex(currency->findText(QStringLiteral("Euro")));
    // The grid previews the rates in euros at once.
    EXPECT_EQ(ctx().settings.MainCurrency, QStringLiteral("EUR"));
    EXPECT_EQ(form.CurrencyPanel->CurrGrid->item(1, 2)->text(), QStringLiteral("1"));

    QTest::mouseClick(form.Button5, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(ctx().settings.MainCurrency, QStringLiteral("USD"));
    EXPECT_EQ(option(ini(), QStringLiteral("Currency")), QStringLiteral("USD"));
    // Cancel must neither write the file nor send any change notification.
    EXPECT_EQ(c.events().count(), 0);
}

TEST_F(OptionsFormTest, OkWritesTheSettingsAndTheMembers)
{
    TOptionsForm form(ctx(), nullptr, &store);
    GeneralPage* general = form.CommonPanel;
    // Combo index 2 is expected back as OddsType 2. ComboBox3 at index 2 comes back as GridLayout
    // 3, so that setting is stored one higher than the index.
    general->ComboBox2->setCurrentIndex(2);
    general->TrackBar1->setValue(-2);
    general->CheckBox1->setChecked(true);
    general->CheckBox3->setChecked(false);
    general->CheckBox4->setChecked(true);
    general->ComboBox3->setCurrentIndex(2);
    // Queued before the click, because SpeedButton1 takes the next file answer from the prompter.
    c.prompter().files.enqueue(QStringLiteral("/data/Other.db"));
    general->SpeedButton1->click();
    EXPECT_EQ(general->DBEdit->text(), QStringLiteral("/data/Other.db"));
    form.CurrencyPanel->ComboBox1->setCurrentIndex(
        form.CurrencyPanel->ComboBox1->findText(QStringLiteral("Euro")));
    // Stored as 0x302010: red 0x10 sits in the low byte and blue 0x30 in the high byte.
    c.prompter().colors.enqueue(QColor(0x10, 0x20, 0x30));
    QTest::mouseClick(form.ColorPanel->WinColorPanel, Qt::LeftButton);
    QFont font(QStringLiteral("Liberation Sans"), 14);
    font.setBold(true);
    c.prompter().fonts.enqueue(font);
    QTest::mouseClick(form.FontPanel->Font1Panel, Qt::LeftButton);
    form.ProxyPanel->UseProxyCheckBox->setChecked(true);
    form.ProxyPanel->ProxyAddrEdit->setText(QStringLiteral("proxy.local"));
    form.ProxyPanel->ProxyPortEdit->setText(QStringLiteral("3128"));
    form.ProxyPanel->ProxyUserEdit->setText(QStringLiteral("me"));
    // The semicolon checks that the keyring keeps a separator character intact.
    form.ProxyPanel->ProxyPassEdit->setText(QStringLiteral("s3cret;x"));

    QTest::mouseClick(form.Button4, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // A single OK sends exactly one view notification, however many settings changed.
    EXPECT_EQ(c.events().view, 1);

    const Settings read = Settings::load(ini(), QStringLiteral("Quorvex.db"));
    // The same checks run against the file read back from disk and against the live settings, so
    // both must agree.
    for (const Settings* s : std::initializer_list<const Settings*>{&read, &ctx().settings}) {
        EXPECT_EQ(s->MainCurrency, QStringLiteral("EUR"));
        EXPECT_EQ(s->OddsType, 2);
        EXPECT_EQ(s->Precision, -2);
        EXPECT_TRUE(s->ContrastCursor);
        EXPECT_FALSE(s->ComboLineBreak);
        EXPECT_TRUE(s->ExitQuestion);
        EXPECT_EQ(s->GridLayout, 3);
        EXPECT_EQ(s->DatabasePath, QStringLiteral("/data/Other.db"));
        EXPECT_EQ(s->WinColor, 0x302010);
        EXPECT_EQ(s->GridFont.face, QStringLiteral("Liberation Sans"));
        EXPECT_EQ(s->GridFont.size, 14);
        EXPECT_TRUE(s->GridFont.bold);
        EXPECT_TRUE(s->UseProxy);
        EXPECT_EQ(s->ProxyAddr, QStringLiteral("proxy.local"));
        EXPECT_EQ(s->ProxyPort, QStringLiteral("3128"));
        EXPECT_EQ(s->ProxyUser, QStringLiteral("me"));
    }
    // The password lives in the keyring, never in the settings file.
    EXPECT_EQ(ctx().settings.ProxyPass, QStringLiteral("s3cret;x"));
    EXPECT_EQ(store.secrets.value(ProxyPasswordKey()), QStringLiteral("s3cret;x"));
    EXPECT_FALSE(IniFile(ini()).contains(QStringLiteral("Options"), QStringLiteral("ProxyPass")));
    // The font is saved as face and size joined by commas, followed by further fields. Bold was
    // the only attribute set here, and one of those fields reads 1.
    EXPECT_EQ(option(ini(), QStringLiteral("Font1")), QStringLiteral("Liberation Sans,14,0,1,0,0,0"));
}

TEST_F(OptionsFormTest, ClearTextPasswordMovesToTheKeyringOnce)
{
    // Puts a clear-text password in the file, as an older settings file would have it, before the
    // form opens.
    WriteOption(ini(), QStringLiteral("ProxyPass"), QStringLiteral("old"));
    ctx().settings = Settings::load(ini(), QStringLiteral("Quorvex.db"));
    TOptionsForm form(ctx(), nullptr, &store);
    // The move happens while the form is being built: the keyring receives the password, the file
    // loses it, and the edit still shows it masked.
    EXPECT_EQ(form.passwordPlace(), PasswordPlace::Keyring);
    EXPECT_EQ(store.secrets.value(ProxyPasswordKey()), QStringLiteral("old"));
    EXPECT_FALSE(IniFile(ini()).contains(QStringLiteral("Options"), QStringLiteral("ProxyPass")));
    EXPECT_EQ(form.ProxyPanel->ProxyPassEdit->text(), QStringLiteral("old"));
    EXPECT_EQ(form.ProxyPanel->ProxyPassEdit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form.ProxyPanel->SessionOnlyLabel->isHidden());
}

TEST_F(OptionsFormTest, WithoutAKeyringThePasswordLivesForTheSessionAndTheDialogSaysSo)
{
    // The keyring refuses every read and write from here on.
    store.answers = false;
    WriteOption(ini(), QStringLiteral("ProxyPass"), QStringLiteral("old"));
    ctx().settings = Settings::load(ini(), QStringLiteral("Quorvex.db"));
    {
        TOptionsForm form(ctx(), nullptr, &store);
        EXPECT_EQ(form.passwordPlace(), PasswordPlace::Session);
        EXPECT_FALSE(form.ProxyPanel->SessionOnlyLabel->isHidden());
        EXPECT_EQ(form.ProxyPanel->SessionOnlyLabel->text(), ctx().lang[823]);
        // Not lost while no keyring can take it.
        EXPECT_EQ(option(ini(), QStringLiteral("ProxyPass")), QStringLiteral("old"));
        form.ProxyPanel->ProxyPassEdit->setText(QStringLiteral("new"));
        QTest::mouseClick(form.Button4, Qt::LeftButton);
    }
    EXPECT_EQ(ctx().settings.ProxyPass, QStringLiteral("new"));
    // After OK the clear-text key is gone from the file even though no keyring holds it. The new
    // password survives only in the live settings, which is where the next form reads it from.
    EXPECT_FALSE(IniFile(ini()).contains(QStringLiteral("Options"), QStringLiteral("ProxyPass")));
    TOptionsForm again(ctx(), nullptr, &store);
    EXPECT_EQ(again.ProxyPanel->ProxyPassEdit->text(), QStringLiteral("new"));
}

TEST_F(OptionsFormTest, NewLanguageFileIsListedAtTheNextOpening)
{
    // The language list is built from the .lng files in the Lang folder under the test directory.
    // Each file appears under its name without the extension.
    const QDir lang(QDir(c.dir()).filePath(QStringLiteral("Lang")));
    ASSERT_TRUE(QDir().mkpath(lang.path()));
    ASSERT_TRUE(QFile::copy(QDir(SourceDir()).filePath(QStringLiteral("Lang/English.lng")),
                            lang.filePath(QStringLiteral("English.lng"))));
    {
        TOptionsForm form(ctx(), nullptr, &store);
        EXPECT_EQ(form.CommonPanel->LangComboBox->count(), 1);
        EXPECT_EQ(form.CommonPanel->LangComboBox->currentText(), QStringLiteral("English"));
    }
    // Zulu.lng is copied only after the first form has closed, so only a form opened later can
    // list it.
    ASSERT_TRUE(
        QFile::copy(lang.filePath(QStringLiteral("English.lng")), lang.filePath(QStringLiteral("Zulu.lng"))));
    TOptionsForm form(ctx(), nullptr, &store);
    EXPECT_NE(form.CommonPanel->LangComboBox->findText(QStringLiteral("Zulu")), -1);
    form.CommonPanel->LangComboBox->setCurrentIndex(
        form.CommonPanel->LangComboBox->findText(QStringLiteral("Zulu")));
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    // OK stores the chosen name without the extension.
    EXPECT_EQ(option(ini(), QStringLiteral("Language")), QStringLiteral("Zulu"));
}

TEST_F(OptionsFormTest, RoundingSliderShowsItsExample)
{
    // Slider positions count digits around the decimal point. Negative values keep that many
    // decimals: -2 gives 123456.79. Positive values round to tens of that power: 2 gives 123500
    // and 3 gives 123000. Position 0 rounds to a whole number, 123457.
    const struct {
        int position;
        const char* shown;
    } cases[] = {{-3, "123456.789"}, {-2, "123456.79"}, {0, "123457"}, {2, "123500"}, {3, "123000"}};
    TOptionsForm form(ctx(), nullptr, &store);
    for (const auto& c : cases) {
        form.CommonPanel->TrackBar1->setValue(c.position);
        // The preview text is the localized label, then the fixed input written with a comma, then
        // the rounded value.
        EXPECT_EQ(form.CommonPanel->Panel1->text(),
                  ctx().lang[462] + QStringLiteral(" 123456,789 -> ") + QString::fromLatin1(c.shown))
            << c.position;
    }
}

TEST_F(OptionsFormTest, BackupButtonsSaveAndRestoreTheJournal)
{
    const BetWorld world = BetWorld::make(ctx().db);
    makeSingle(ctx().db, world, 2.5, 10);
    const QString file = QDir(c.dir()).filePath(QStringLiteral("Backup.csv"));
    TOptionsForm form(ctx(), nullptr, &store);
    // The export button takes its target path from the queued file answer.
    c.prompter().files.enqueue(file);
    QTest::mouseClick(form.ExportPanel->Button1, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(file));
    // Where the backup went is told, with its folder offered.
    ASSERT_EQ(c.prompter().savedNotices.size(), 1);
    EXPECT_TRUE(c.prompter().savedNotices[0].contains(QDir::toNativeSeparators(file)));

    // A cancelled file dialog, then a refused file: the journal is as it was both times.
    makeSingle(ctx().db, world, 3, 5);
    // Yes is answered, but no file is queued, so the file dialog returns nothing and the restore
    // stops with the two bets untouched.
    c.prompter().answers.enqueue(true);
    QTest::mouseClick(form.ExportPanel->Button2, Qt::LeftButton);
    EXPECT_EQ(ctx().db.scalar(QStringLiteral("select count(*) from bets")).toInt(), 2);
    EXPECT_TRUE(c.events().bets.isEmpty());

    const QString broken = QDir(c.dir()).filePath(QStringLiteral("Broken.csv"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The third line, "x;y", is where the error message is expected to point, through its " 3:
        // " part.
        f.write("*** sports ***\r\n1;Football;0\r\nx;y\r\n*** nonsense ***\r\n");
    }
    c.prompter().answers.enqueue(true);
    c.prompter().files.enqueue(broken);
    QTest::mouseClick(form.ExportPanel->Button2, Qt::LeftButton);
    EXPECT_EQ(ctx().db.scalar(QStringLiteral("select count(*) from bets")).toInt(), 2);
    // A refused file produces exactly one error message and leaves the bet count at 2.
    ASSERT_EQ(c.prompter().errors().size(), 1);
    EXPECT_TRUE(c.prompter().errors().first().startsWith(ctx().lang[826]));
    EXPECT_TRUE(c.prompter().errors().first().contains(ctx().lang[827] + QStringLiteral(" 3: ")));

    // No at the question: nothing asked further.
    c.prompter().answers.enqueue(false);
    QTest::mouseClick(form.ExportPanel->Button2, Qt::LeftButton);
    EXPECT_EQ(ctx().db.scalar(QStringLiteral("select count(*) from bets")).toInt(), 2);

    c.prompter().answers.enqueue(true);
    c.prompter().files.enqueue(file);
    QTest::mouseClick(form.ExportPanel->Button2, Qt::LeftButton);
    // Restoring the earlier backup brings back its single bet, so the bet added later disappears.
    EXPECT_EQ(ctx().db.scalar(QStringLiteral("select count(*) from bets")).toInt(), 1);
    // The whole journal was replaced: any bet may have changed.
    ASSERT_EQ(c.events().bets.size(), 1);
    // An empty id list marks a change to the whole journal rather than to particular bets.
    EXPECT_TRUE(c.events().lastIds().isEmpty());
    // Cancel leaves the restored journal: the data buttons act at once.
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    EXPECT_EQ(ctx().db.scalar(QStringLiteral("select count(*) from bets")).toInt(), 1);
}
} // namespace
