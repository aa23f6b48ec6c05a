/*
 * Tests the currency page inside TOptionsForm against HTTP servers run on this machine: the update
 * button, the central bank button and the bank file button. SetUp points the UpdateServer option
 * at the local server. announce then serves the update script's answer, which gives a status word,
 * the base address for files and the newest file number, while counter reads version.cur to show
 * how far updates were applied. Messages go through the context's prompter and are checked against
 * language texts, and NoKeyring lets the form run without a system secret store.
 */
#include "options/CurrencyPage.h"

#include "core/IniFile.h"
#include "core/LangTexts.h"
#include "money/BoundedGet.h"
#include "options/ProxyPage.h"
#include "options/SecretStore.h"
#include "options/TOptionsForm.h"
#include "support/EventLog.h"
#include "support/LocalHttpServer.h"
#include "support/ModalScript.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/TricklingHttpServer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace
{
class NoKeyring : public SecretStore
{
public:
    // No secret is ever found, and writes and removals always fail.
    std::optional<QString> read(const QString&) override { return std::nullopt; }
    bool write(const QString&, const QString&) override { return false; }
    bool remove(const QString&) override { return false; }
};

// The update button of the currency page against a service on this machine.
class CurrencyPageUpdateTest : public ::testing::Test
{
protected:
    // The option is written before each test builds its form, so the form reads this address.
    void SetUp() override { WriteOption(c.ctx().iniPath(), QStringLiteral("UpdateServer"), server.base()); }
    void announce(int newest, const QByteArray& first = "OK")
    {
        // Example: announce(3) serves "OK\n<base>/r/\n3\n" at the script's path, and the page then
        // fetches the files numbered after the current counter from <base>/r/.
        server.serve(QStringLiteral("/cgi-bin/update.cgi?&v=1.2.0"),
                     first + "\n" + server.base().toLatin1() + "/r/\n" + QByteArray::number(newest) + "\n");
    }
    int counter() { return c.db().scalar(QStringLiteral("select cur from version")).toInt(); }

    TestContext c;
    NoKeyring keyring;
    LocalHttpServer server;
};

TEST_F(CurrencyPageUpdateTest, EachOutcomeShowsItsMessage)
{
    const LangTexts& t = c.ctx().lang;
    TOptionsForm form(c.ctx(), nullptr, &keyring);
    CurrencyPage* page = form.CurrencyPanel;

    // Newest 1 is not above the current counter, so nothing is fetched and nothing is shown.
    announce(1); // nothing new: no message at all
    page->Button3->click();
    EXPECT_TRUE(c.prompter().shown.isEmpty());

    announce(2, "BUSY");
    page->Button3->click();
    EXPECT_EQ(c.prompter().last().text, t[777]);
    EXPECT_EQ(c.prompter().last().caption, t[1]);

    announce(3);
    // 0002 applies and sets the counter to 2. 0003 holds an update of bets and is refused, so the
    // counter stays at 2 and the message names 0003.qxc.
    server.serve(QStringLiteral("/r/0002.qxc"), "ik (1,'2026-01-02',1,100)\nupdate version set cur=2\n");
    server.serve(QStringLiteral("/r/0003.qxc"), "update version set cur=3\nupdate bets set stake_bet=0\n");
    page->Button3->click();
    EXPECT_TRUE(c.prompter().last().text.startsWith(t[813]));
    EXPECT_TRUE(c.prompter().last().text.contains(QStringLiteral("0003.qxc")));
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(c.events().rates, 1);
    // After the run the progress bar is hidden and both buttons work again.
    EXPECT_TRUE(page->ProgressBar1->isHidden());
    EXPECT_TRUE(page->Button3->isEnabled());
    EXPECT_TRUE(form.Button4->isEnabled());

    server.close();
    page->Button3->click();
    EXPECT_EQ(c.prompter().last().text, t[364]);
    // Each of the three clicks that showed a message counted it as an error.
    EXPECT_EQ(c.prompter().errors().size(), 3);
}

TEST_F(CurrencyPageUpdateTest, RefusedFilesSayWhyAndOversizedOnesSaySo)
{
    const LangTexts& t = c.ctx().lang;
    TOptionsForm form(c.ctx(), nullptr, &keyring);
    CurrencyPage* page = form.CurrencyPanel;
    // Each file pairs with the language text its refusal must end with. None may move the counter
    // from 1.
    const QStringList cases[] = {
        {QStringLiteral("ik (1,'9999-12-31',1,100)\nupdate version set cur=2\n"), t[1041]},
        {QStringLiteral("ik (1,'2026-01-02',1,1e-300)\n"), t[1040]},
        {QStringLiteral("ik (1,'2026-01-02',1,100)\nupdate version set cur=999999999\n"), t[1042]},
        {QStringLiteral("update version set cur=2\n"), t[1043]},
    };
    announce(2);
    for (const QStringList& c2 : cases) {
        SCOPED_TRACE(c2[0].toStdString());
        server.serve(QStringLiteral("/r/0002.qxc"), c2[0].toLatin1());
        page->Button3->click();
        EXPECT_TRUE(c.prompter().last().text.startsWith(t[813]));
        EXPECT_TRUE(c.prompter().last().text.endsWith(c2[1]));
        EXPECT_EQ(counter(), 1);
    }
    // One byte over the download limit. The message adds a number and the file name, and nothing
    // is applied.
    server.serve(QStringLiteral("/r/0002.qxc"), QByteArray(MaxRatesDownloadBytes + 1, ' '));
    page->Button3->click();
    EXPECT_EQ(c.prompter().last().text, t[1044] + QStringLiteral(" 8\n0002.qxc"));
    EXPECT_EQ(counter(), 1);
}

TEST_F(CurrencyPageUpdateTest, TheCentralBankUpdateIsCancelledFromItsProgressWindow)
{
    // A server that trickles a byte every 20 ms for 10 s, past any silence timeout.
    TricklingHttpServer trickle(" ", 20, 500);
    c.ctx().settings.BankRatesAddress = trickle.base() + QStringLiteral("/scripts");
    const int before = c.db().scalar(QStringLiteral("select count(*) from kurs")).toInt();
    TOptionsForm form(c.ctx(), nullptr, &keyring);
    // Answers the modal progress dialog and presses its Cancel button after 100 ms, while the
    // trickling reply is still coming in.
    ModalScript script{[](QWidget* shown) {
        auto* progress = qobject_cast<QProgressDialog*>(shown);
        ASSERT_NE(progress, nullptr);
        // The user waits for the request to start, then presses Cancel.
        QTimer::singleShot(100, progress, [progress] { progress->findChild<QPushButton*>()->click(); });
    }};
    form.CurrencyPanel->BankButton->click();
    EXPECT_EQ(script.remaining(), 0);
    // A single request was made, no message was shown, and kurs kept its row count.
    EXPECT_EQ(trickle.requests, 1);
    EXPECT_TRUE(c.prompter().shown.isEmpty()) << c.prompter().last().text.toStdString();
    EXPECT_EQ(c.db().scalar(QStringLiteral("select count(*) from kurs")).toInt(), before);
    EXPECT_TRUE(form.Button4->isEnabled());
}

TEST_F(CurrencyPageUpdateTest, UsesTheProxyOnTheProxyPage)
{
    // An address under the reserved .invalid domain cannot resolve, so the update can only succeed
    // through the proxy. The local server acts as the proxy and sees the absolute URL in its
    // request line.
    WriteOption(c.ctx().iniPath(), QStringLiteral("UpdateServer"),
                QStringLiteral("http://rates.quorvex.invalid"));
    announce(2);
    server.serve(QStringLiteral("/r/0002.qxc"), "ik (1,'2026-01-02',1,100)\nupdate version set cur=2\n");
    TOptionsForm form(c.ctx(), nullptr, &keyring);
    form.ProxyPanel->UseProxyCheckBox->setChecked(true);
    form.ProxyPanel->ProxyAddrEdit->setText(QStringLiteral("127.0.0.1"));
    form.ProxyPanel->ProxyPortEdit->setText(QString::number(server.port()));
    form.CurrencyPanel->Button3->click();
    EXPECT_TRUE(c.prompter().errors().isEmpty()) << c.prompter().last().text.toStdString();
    EXPECT_EQ(counter(), 2);
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_TRUE(server.requests[0].startsWith(QStringLiteral("GET http://rates.quorvex.invalid/")));
}
} // namespace

TEST_F(CurrencyPageUpdateTest, CentralBankFileButtonImportsAndShowsTheDay)
{
    TOptionsForm form(c.ctx(), nullptr, &keyring);
    CurrencyPage* page = form.CurrencyPanel;
    // The file dialog is answered from the prompter's queue with a stored daily rates file.
    c.prompter().files.enqueue(
        QDir(SourceDir()).filePath(QStringLiteral("tests/data/bankrates/daily-2010-03-05.xml")));
    page->DateTimePicker1->setDate(QDate(2010, 3, 5));
    page->BankFileButton->click();
    // The message ends with " 1", and the day's block is found by its date.
    EXPECT_EQ(c.prompter().last().text, c.ctx().text(843) + QStringLiteral(" 1"));
    EXPECT_EQ(c.events().rates, 1);
    EXPECT_EQ(c.ctx().rates.blockFor(QDate(2010, 3, 5))->date, QDate(2010, 3, 5));
    EXPECT_GT(page->CurrGrid->rowCount(), 0);
}
