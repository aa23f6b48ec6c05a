/*
 * Checks the main window's shell after a successful start-up: toolbar and view-bar texts,
 * switching view panels, the bet list and its scroll restore, exit confirmation, dropped text,
 * help pages, the export chooser, the About box, hints, activation by a second start, the wait
 * window and greyed-out buttons. Each test builds a StartedForm, which starts the window on a
 * fresh program folder and shows it. Modal dialogs are driven by ModalScript steps that inspect
 * the dialog and then close it, and UrlCatcher records URLs of the listed schemes. Expected texts
 * come from ProgramFolder::text, the same source that wrote the language file.
 */
#include "MainFormFixture.h"
#include "UrlCatcher.h"
#include "support/ModalScript.h"

#include "app/HintFilter.h"
#include "shell/OpenHelp.h"
#include "app/TAboutBox.h"
#include "app/TMyHintWindow.h"
#include "app/TSelectForm.h"
#include "app/TWaitForm.h"
#include "app/ToolbarPanel.h"
#include "app/ViewModeBar.h"
#include "support/ModalScript.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
struct StartedForm : MainFormHarness {
    StartedForm()
    {
        // A failed start-up is only an EXPECT here, so the test goes on and reports what else is
        // wrong.
        EXPECT_TRUE(startUp());
        form->show();
    }
};

// Sends a drag-enter and then a drop carrying plain text straight to the window at a point inside
// it; the drop is only sent once the enter is accepted, as a real drag would deliver no drop
// otherwise.
void drop(TMainForm& form, const QString& text)
{
    QMimeData mime;
    mime.setText(text);
    // As a drag does: the window accepts the text on entering, then takes the drop.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &event);
}
} // namespace

TEST(MainFormShell, ToolbarTakesItsTextsAndOnlyFinishedDialogsAreOn)
{
    StartedForm s;
    // Captions and hints are language-file indexes, and the expected tooltip is the hint text plus
    // keys: the Add button's hint 35 gives "T35 (Ctrl+N, Ins)".
    ToolbarPanel& bar = *s.form->Panel1;
    struct Row {
        QToolButton* button;
        int caption;
        int hint;
        bool enabled;
        // The keyboard shortcut the hint names after the text.
        const char* keys = "";
    };
    const Row rows[] = {
        {bar.AddSpeedButton, 50, 35, true, " (Ctrl+N, Ins)"},
        {bar.CalcSpeedButton, 51, 37, true, " (Ctrl+E)"},
        {bar.BookSpeedButton, 52, 44, true},
        {bar.FinSpeedButton, 53, 38, true},
        {bar.AnResSpeedButton, 54, 39, true},
        {bar.ExportSpeedButton, 55, 40, true},
        {bar.CalculatorSpeedButton, 56, 41, true},
        {bar.OptionsSpeedButton, 57, 42, true},
        {bar.EditorSpeedButton, 58, 43, true},
        {bar.HelpSpeedButton, 59, 45, true, " (F1)"},
        {bar.AboutSpeedButton, 60, 46, true},
        {bar.ExitSpeedButton, 61, 47, true, " (Ctrl+Q)"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.button->text(), ProgramFolder::text(r.caption));
        EXPECT_EQ(r.button->toolTip(), ProgramFolder::text(r.hint) + QLatin1String(r.keys));
        // The caption index is streamed so a failing row can be told apart.
        EXPECT_EQ(r.button->isEnabled(), r.enabled) << r.caption;
    }
    ViewModeBar& views = *s.form->ViewBar;
    // Indexes 77, 78, 79, 726 and 846 are not in Texts, so each view button shows the "T" form.
    EXPECT_EQ(views.ViewSpeedButton->text(), "T77");
    EXPECT_EQ(views.AnalSpeedButton->text(), "T78");
    EXPECT_EQ(views.Anal2SpeedButton->text(), "T79");
    EXPECT_EQ(views.Anal3SpeedButton->text(), "T726");
    EXPECT_EQ(views.Anal4SpeedButton->text(), "T846");
    EXPECT_FALSE(views.Anal4SpeedButton->icon().isNull());
}

TEST(MainFormShell, ViewModesShowOnePanelAndCarryTheStatistics)
{
    StartedForm s;
    TMainForm& form = *s.form;
    ViewPanels& panels = *form.Panels;
    // Before any click the bet view is on and the statistics panel sits inside the bet panel.
    EXPECT_TRUE(form.ViewBar->ViewSpeedButton->isChecked());
    EXPECT_EQ(panels.currentWidget(), panels.BetPanel);
    EXPECT_EQ(form.statPanel()->parentWidget(), panels.BetPanel);

    struct Step {
        QToolButton* button;
        QWidget* shown;
        QWidget* statisticsIn;
    };
    // All analysis views share AnalPanel as the statistics host; only the bet view moves it back
    // to BetPanel, and ending on that view checks the way back.
    const Step steps[] = {
        {form.ViewBar->AnalSpeedButton, panels.AnalPanel, panels.AnalPanel},
        {form.ViewBar->Anal2SpeedButton, panels.Anal2Panel, panels.AnalPanel},
        {form.ViewBar->Anal3SpeedButton, panels.Anal3Panel, panels.AnalPanel},
        {form.ViewBar->Anal4SpeedButton, panels.Anal4Panel, panels.AnalPanel},
        {form.ViewBar->ViewSpeedButton, panels.BetPanel, panels.BetPanel},
    };
    for (const Step& step : steps) {
        step.button->click();
        EXPECT_TRUE(step.button->isChecked());
        EXPECT_EQ(panels.currentWidget(), step.shown);
        EXPECT_EQ(form.statPanel()->parentWidget(), step.statisticsIn);
        // Being the stack's current widget is not enough; the panel must also be visible.
        EXPECT_TRUE(step.shown->isVisible());
    }
}

TEST(MainFormShell, BetListGoesIntoTheBetPanelAndGetsItsScrollPositionBack)
{
    StartedForm s;
    auto* list = new QScrollArea;
    auto* content = new QWidget;
    // A 5000-pixel-high content makes a scroll position of 120 reachable.
    content->setFixedSize(200, 5000);
    list->setWidget(content);
    s.form->setBetListWidget(list);
    EXPECT_TRUE(s.form->Panels->BetPanel->isAncestorOf(list));
    EXPECT_TRUE(WaitUntil([&] { return list->isVisible(); }));

    // Timer3 takes the position from the context; the wait for it to go inactive expects it to
    // fire once and move the scroll bar to 120.
    s.ctx.ListScrollPos = 120;
    s.form->Timer3->start();
    EXPECT_TRUE(WaitUntil([&] { return !s.form->Timer3->isActive(); }));
    EXPECT_EQ(list->verticalScrollBar()->value(), 120);
}

TEST(MainFormShell, ExitAsksOnlyWhenTheSettingSaysSo)
{
    struct Case {
        bool exitQuestion;
        bool answer;
        bool closes;
    };
    // No question closes at once; a question answered no keeps the window; answered yes closes it.
    // Each case gets its own window, so the prompter's history starts empty.
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        StartedForm s;
        s.ctx.settings.ExitQuestion = c.exitQuestion;
        // The answer is queued even when no question is expected; shown must then stay empty.
        s.prompter.answers << c.answer;
        s.form->Panel1->ExitSpeedButton->click();
        EXPECT_EQ(s.closed, c.closes);
        if (c.exitQuestion) {
            ASSERT_EQ(s.prompter.shown.size(), 1);
            EXPECT_EQ(s.prompter.last().kind, "ask");
            // Text 751 and caption 3 reach the prompter through the language file.
            EXPECT_EQ(s.prompter.last().text, "Leave?");
            EXPECT_EQ(s.prompter.last().caption, "Question");
        } else {
            EXPECT_TRUE(s.prompter.shown.isEmpty());
        }
    }
}

TEST(MainFormShell, DroppedTextOpensTheBetDialogOnlyAboveTenCharacters)
{
    StartedForm s;
    // Exactly ten characters are stored but start no timer.
    drop(*s.form, "0123456789");
    EXPECT_EQ(s.form->droppedText(), "0123456789");
    EXPECT_FALSE(s.form->Timer2->isActive());

    bool dialogOpened = false;
    // The one step expects the bet dialog and rejects it, so the test is not held by a modal.
    ModalScript script({[&](QWidget* dialog) {
        dialogOpened = dialog->inherits("TAddBetForm");
        static_cast<QDialog*>(dialog)->reject();
    }});
    drop(*s.form, "0123456789A");
    EXPECT_EQ(s.form->droppedText(), "0123456789A");
    // Eleven characters start Timer2 at 50 ms; the dialog comes after the drop has returned, once
    // the timer fires.
    EXPECT_TRUE(s.form->Timer2->isActive());
    EXPECT_EQ(s.form->Timer2->interval(), 50);
    // Waits until the script's one step has run and the timer has stopped.
    EXPECT_TRUE(WaitUntil([&] { return script.remaining() == 0 && !s.form->Timer2->isActive(); }));
    EXPECT_TRUE(dialogOpened);
    // Handed to the bet dialog, and cleared when it closed.
    EXPECT_EQ(s.form->droppedText(), "");
}

TEST(MainFormShell, F1AndTheHelpButtonOpenTheHelpPagesBesideTheProgram)
{
    StartedForm s;
    // File URLs are recorded here instead of being opened.
    UrlCatcher catcher({"file"});
    // Without the pages nothing opens.
    s.form->Panel1->HelpSpeedButton->click();
    // No help index exists yet, so the button opens nothing.
    EXPECT_TRUE(catcher.urls.isEmpty());

    QDir(s.folder.dir()).mkpath("help");
    // HelpIndexPath names the page the window looks for; an empty HTML file is enough.
    QFile page(HelpIndexPath(s.folder.dir()));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();

    EXPECT_EQ(s.form->HelpKey->key(), QKeySequence(Qt::Key_F1));
    // Emitting activated stands for pressing F1; with the button click that makes two opens, both
    // of the same page.
    Q_EMIT s.form->HelpKey->activated();
    s.form->Panel1->HelpSpeedButton->click();
    ASSERT_EQ(catcher.urls.size(), 2);
    for (const QUrl& url : catcher.urls) {
        // cleanPath on both sides keeps separators and dot segments from mattering.
        EXPECT_EQ(QDir::cleanPath(url.toLocalFile()), QDir::cleanPath(HelpIndexPath(s.folder.dir())));
    }
}

TEST(MainFormShell, ExportChooserHasItsButtonsAndCloses)
{
    StartedForm s;
    bool checked = false;
    // The chooser is checked inside the step because it only lives while its dialog runs.
    ModalScript script{[&](QWidget* w) {
        auto* chooser = qobject_cast<TSelectForm*>(w);
        ASSERT_NE(chooser, nullptr);
        // Each export button with its text index: forum 623, HTML 621, XLS 620, PDF 622, all the
        // same 241x33 size.
        const std::pair<QPushButton*, int> buttons[] = {{chooser->ForumButton, 623},
                                                        {chooser->HtmlButton, 621},
                                                        {chooser->XlsButton, 620},
                                                        {chooser->PdfButton, 622}};
        for (const auto& [button, text] : buttons) {
            EXPECT_EQ(button->text(), ProgramFolder::text(text));
            EXPECT_TRUE(button->isEnabled());
            EXPECT_EQ(button->size(), QSize(241, 33));
        }
        EXPECT_EQ(chooser->CloseButton->text(), "Cancel");
        EXPECT_TRUE(chooser->windowFlags().testFlag(Qt::FramelessWindowHint));
        checked = true;
        // Closing through Cancel ends the modal, so the toolbar click below returns.
        chooser->CloseButton->click();
    }};
    s.form->Panel1->ExportSpeedButton->click();
    // No step left means the chooser did open and was checked.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(checked);
}

TEST(MainFormShell, AboutBoxShowsTheVersionAndOpensItsLinks)
{
    StartedForm s;
    // Catches the two schemes the About box's links use.
    UrlCatcher catcher({"https", "mailto"});
    ModalScript script{[&](QWidget* w) {
        auto* about = qobject_cast<TAboutBox*>(w);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), "About");
        EXPECT_EQ(about->Version->text(), "Version 1.2.0");
        EXPECT_EQ(about->OKButton->text(), "OK");
        // Emitting linkActivated with each label's link stands for clicking it; the catcher must
        // see them in this order.
        Q_EMIT about->WebLabel->linkActivated(TAboutBox::WebPage);
        Q_EMIT about->MailLabel->linkActivated(TAboutBox::SupportAddress);
        about->OKButton->click();
    }};
    s.form->Panel1->AboutSpeedButton->click();
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls.at(0), QUrl("https://quorvex.app"));
    EXPECT_EQ(catcher.urls.at(1), QUrl("mailto:support@quorvex.app"));
}

TEST(MainFormShell, EveryHintOfTheWindowGoesThroughTheHintWindow)
{
    StartedForm s;
    QToolButton* add = s.form->Panel1->AddSpeedButton;
    // A ToolTip help event is what asks for a hint; sent by hand to the Add button, it must show
    // the window's own hint window.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), add->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(add, &event);
    TMyHintWindow* hint = s.form->hints()->window();
    EXPECT_TRUE(hint->isVisible());
    // One line: text 35 with the shortcut appended, the same text as the tooltip.
    EXPECT_EQ(hint->lines(), QStringList{ProgramFolder::text(35) + " (Ctrl+N, Ins)"});
}

TEST(MainFormShell, SecondStartRestoresAMinimisedWindow)
{
    StartedForm s;
    s.form->showMinimized();
    ASSERT_TRUE(s.form->isMinimized());
    // Stands for another launch handing over to the running window.
    s.form->activateFromSecondStart();
    EXPECT_FALSE(s.form->isMinimized());
    EXPECT_TRUE(s.form->isVisible());
}

TEST(MainFormShell, WaitWindowCentresOverTheMainWindow)
{
    StartedForm s;
    // The window is moved from its start-up place, so centring must follow the current frame.
    s.form->move(100, 80);
    TWaitForm* wait = s.form->waitForm();
    wait->show();
    EXPECT_EQ(wait->size(), QSize(250, 53));
    EXPECT_EQ(wait->Label1->text(), "Please wait");
    const QRect main = s.form->frameGeometry();
    // Centred on the frame, title bar included, rounding down: a frame at left 100 and 1012 wide
    // puts the 250-wide wait window at x = 100 + 381 = 481.
    EXPECT_EQ(wait->pos(),
              QPoint(main.left() + (main.width() - 250) / 2, main.top() + (main.height() - 53) / 2));
    wait->setProgress(40);
    EXPECT_EQ(wait->ProgressBar1->value(), 40);
    wait->setProgress(140);
    // Values above 100 are capped at 100.
    EXPECT_EQ(wait->ProgressBar1->value(), 100);
    wait->hide();
}

TEST(MainFormShell, ButtonsThatCannotBePressedLookGreyed)
{
    StartedForm s;
    ToolbarPanel& bar = *s.form->Panel1;
    // Every dialog exists now; a button switched off still has to look it.
    bar.OptionsSpeedButton->setEnabled(false);
    for (QToolButton* off : {bar.OptionsSpeedButton}) {
        ASSERT_FALSE(off->isEnabled());
        // Both icon modes are rendered at the button's icon size and compared.
        const QImage disabled = off->icon().pixmap(off->iconSize(), QIcon::Disabled).toImage();
        const QImage normal = off->icon().pixmap(off->iconSize(), QIcon::Normal).toImage();
        ASSERT_FALSE(disabled.isNull());
        EXPECT_NE(disabled, normal);
        int visible = 0;
        for (int y = 0; y < disabled.height(); ++y) {
            for (int x = 0; x < disabled.width(); ++x) {
                const QRgb p = disabled.pixel(x, y);
                // Transparent pixels are skipped; each other pixel must be grey (equal red, green
                // and blue) with alpha at most 255 * 2 / 5 + 1 = 103.
                if (qAlpha(p) == 0) {
                    continue;
                }
                ++visible;
                EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
                EXPECT_LE(qAlpha(p), 255 * 2 / 5 + 1);
            }
        }
        // At least one visible pixel, so an empty icon cannot pass.
        EXPECT_GT(visible, 0);
        // Drawn on screen, the disabled button differs from the same button enabled.
        const QImage greyed = off->grab().toImage();
        // The button is switched back off afterwards, leaving it as it was for the palette check.
        off->setEnabled(true);
        const QImage pressable = off->grab().toImage();
        off->setEnabled(false);
        EXPECT_NE(greyed, pressable) << off->text().toStdString();
    }
    // The toolbar's palette must also give disabled button text its own colour.
    EXPECT_NE(bar.palette().color(QPalette::Disabled, QPalette::ButtonText),
              bar.palette().color(QPalette::Active, QPalette::ButtonText));
}
