/*
 * Builds the forum-post dialog: ten template line edits, four colour boxes, a starting bet number
 * with up/down buttons, an output text area and a row of buttons. Templates move between the
 * widgets and a ForumTemplates value through templates() and showTemplates(). The constructor
 * shows the defaults first, then lets the saved template file replace them. Generating a post
 * checks the starting number, starts a numbering from it and fills the output. done() writes the
 * next number to the ini file only when a post has been generated since the last write.
 */
#include "export/TForumForm.h"

#include "shell/AppContext.h"
#include "shell/OpenHelp.h"
#include "shell/SavedFileNotice.h"
#include "betlist/ListedRecords.h"
#include "betlist/BetList.h"
#include "core/Prompter.h"
#include "export/ForumTemplateFile.h"
#include "widgets/UpDownButtons.h"
#include "widgets/TabChain.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace
{
// Bounds for the starting bet number: stepNumber clamps to them and Button1Click refuses any
// number outside them.
constexpr int MinBetNumber = 1;
constexpr int MaxBetNumber = 32000;

// Built once on the first call and returned by reference; both the open and the save dialog use
// it.
const QString& templateFilter()
{
    static const QString filter = QStringLiteral("Quorvex templates (*.qxt)");
    return filter;
}

// A small swatch of a named colour; "No color" is an empty box with a cross.
QIcon swatch(const QString& name)
{
    // 20×12 pixels, so the cross and the frame end at pixel 19, 11, the last column and row.
    QPixmap pixmap(20, 12);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    // The name is parsed lower-cased; a name Qt cannot parse gets the cross, like the no-colour
    // name.
    const QColor colour(name.toLower());
    if (name != NoColourName() && colour.isValid()) {
        p.fillRect(pixmap.rect(), colour);
    } else {
        p.drawLine(0, 0, 19, 11);
        p.drawLine(0, 11, 19, 0);
    }
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 19, 11);
    return QIcon(pixmap);
}
} // namespace

// The widgets are created before showTemplates runs, because it writes straight into Edits and
// ColourBoxes. The defaults are shown before the saved file is loaded, so when a path is set the
// file's templates replace them.
TForumForm::TForumForm(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    KeepTabsInReadingOrder(this);
    setObjectName(QStringLiteral("TForumForm"));
    setWindowTitle(ctx.text(539));
    auto* layout = new QVBoxLayout(this);

    auto* grid = new QGridLayout;
    // Text ids of the captions, one per template line in the order of Edits; the array size ties
    // them to LineCount.
    static constexpr int captions[ForumTemplates::LineCount] = {555, 540, 541, 551, 542,
                                                                552, 553, 554, 556, 561};
    for (int i = 0; i < ForumTemplates::LineCount; ++i) {
        auto* label = new QLabel(ctx.text(captions[i]), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i));
        edit->setMinimumWidth(620);
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        // The index in Edits is the index of the template line that templates() and
        // showTemplates() use.
        Edits[static_cast<size_t>(i)] = edit;
    }
    layout->addLayout(grid);

    auto* colours = new QHBoxLayout;
    static constexpr int colourCaptions[ForumTemplates::ColourCount] = {557, 558, 559, 560};
    for (int i = 0; i < ForumTemplates::ColourCount; ++i) {
        auto* box = new QComboBox(this);
        // The object names count from 1 while ColourBoxes counts from 0.
        box->setObjectName(QStringLiteral("ComboBoxEx%1").arg(i + 1));
        // Every box offers the same names, and showTemplates selects among them by exact text.
        for (const QString& name : ForumColourNames()) {
            box->addItem(swatch(name), name);
        }
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(ctx.text(colourCaptions[i]), this));
        column->addWidget(box);
        colours->addLayout(column);
        ColourBoxes[static_cast<size_t>(i)] = box;
    }
    auto* numberColumn = new QVBoxLayout;
    numberColumn->addWidget(new QLabel(ctx.text(562), this));
    auto* numberRow = new QHBoxLayout;
    Edit10 = new QLineEdit(this);
    Edit10->setObjectName(QStringLiteral("Edit10"));
    Edit10->setMaximumWidth(80);
    // Only digits can be typed; the range is checked when the post is made.
    Edit10->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), Edit10));
    // Both buttons step through stepNumber, which clamps the result, so the arrows can never leave
    // the allowed range.
    UpDown1 = new UpDownButtons(QStringLiteral("UpDown1"), this);
    connect(UpDown1, &UpDownButtons::up, this, [this] { stepNumber(1); });
    connect(UpDown1, &UpDownButtons::down, this, [this] { stepNumber(-1); });
    numberRow->addWidget(Edit10);
    numberRow->addWidget(UpDown1);
    numberRow->addStretch();
    numberColumn->addLayout(numberRow);
    colours->addLayout(numberColumn);
    layout->addLayout(colours);

    OutputMemo = new QPlainTextEdit(this);
    OutputMemo->setObjectName(QStringLiteral("OutputMemo"));
    OutputMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSize(9);
    OutputMemo->setFont(mono);
    OutputMemo->setMinimumHeight(220);
    layout->addWidget(OutputMemo, 1);

    auto* buttons = new QHBoxLayout;
    // Buttons are not auto-default, so Enter does not press whichever button has focus; only
    // Button1 is made the default.
    auto button = [&](const QString& name, int caption, void (TForumForm::*handler)()) {
        auto* b = new QPushButton(ctx.text(caption), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    Button1 = button(QStringLiteral("Button1"), 546, &TForumForm::Button1Click);
    Button1->setDefault(true);
    Button2 = button(QStringLiteral("Button2"), 547, &TForumForm::Button2Click);
    Button3 = button(QStringLiteral("Button3"), 548, &TForumForm::Button3Click);
    Button4 = button(QStringLiteral("Button4"), 549, &TForumForm::Button4Click);
    Button5 = button(QStringLiteral("Button5"), 550, &TForumForm::Button5Click);
    buttons->addStretch();
    Button7 = button(QStringLiteral("Button7"), 744, &TForumForm::Button7Click);
    // Built by hand because it connects to QDialog::accept, not to a member handler; accepting
    // goes through done(), which stores the next number.
    Button6 = new QPushButton(ctx.text(7), this);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button6->setAutoDefault(false);
    connect(Button6, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(Button6);
    layout->addLayout(buttons);

    showTemplates(DefaultForumTemplates());
    if (!ctx.settings.ForumTemplate.isEmpty()) {
        LoadTemplateFile(ctx.settings.ForumTemplate);
    }
    Edit10->setText(ReadBetNumberOption(ctx.iniPath()));
}

// Reads each edit and each box's current text in index order; the arrays have the same sizes as
// the ForumTemplates arrays.
ForumTemplates TForumForm::templates() const
{
    ForumTemplates t;
    for (size_t i = 0; i < t.lines.size(); ++i) {
        t.lines[i] = Edits[i]->text();
    }
    for (size_t i = 0; i < t.colours.size(); ++i) {
        t.colours[i] = ColourBoxes[i]->currentText();
    }
    return t;
}

void TForumForm::showTemplates(const ForumTemplates& t)
{
    for (size_t i = 0; i < t.lines.size(); ++i) {
        Edits[i]->setText(t.lines[i]);
        Edits[i]->setCursorPosition(0); // long templates show their beginning
    }
    for (size_t i = 0; i < t.colours.size(); ++i) {
        // A whole-string, case-sensitive match: a name that differs only in case selects nothing.
        const int at = ColourBoxes[i]->findText(t.colours[i], Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (at >= 0) {
            ColourBoxes[i]->setCurrentIndex(at);
        }
    }
}

void TForumForm::LoadTemplateFile(const QString& path)
{
    // The leading :: calls the free loader, not this member, so there is no recursion.
    showTemplates(::LoadTemplateFile(path));
}

// Example: "7" with +1 gives "8", and "32000" with +1 stays "32000". Empty or unreadable text
// gives 1 whatever the delta. The validator allows "99999", which steps down to 32000.
void TForumForm::stepNumber(int delta)
{
    bool ok = false;
    const int number = Edit10->text().trimmed().toInt(&ok);
    Edit10->setText(QString::number(qBound(MinBetNumber, ok ? number + delta : MinBetNumber, MaxBetNumber)));
}

void TForumForm::Button1Click()
{
    bool ok = false;
    const int first = Edit10->text().trimmed().toInt(&ok);
    // On a bad number the field is focused and selected, and the output is left as it was.
    if (!ok || first < MinBetNumber || first > MaxBetNumber) {
        m_ctx.prompter->error(m_ctx.text(1222));
        Edit10->setFocus();
        Edit10->selectAll();
        return;
    }
    // The numbering is rebuilt from the field's text before every generation; done() later stores
    // PostBetNumber + 1 from this object.
    m_numbering = StartForumNumbering(Edit10->text());
    OutputMemo->clear();
    QStringList post;
    if (m_ctx.list) {
        post =
            GenerateForumPost(ReadListedBets(m_ctx.list->rows), templates(), m_ctx.lang, m_ctx.list->summary,
                              m_ctx.list->figures.marked, m_numbering, m_ctx.settings.OddsType);
    } else {
        // With no list open, the output is just the text of the First template line.
        post = {Edits[ForumTemplates::First]->text()};
    }
    OutputMemo->setPlainText(post.join(QLatin1Char('\n')));
    // Marks that done() must store the next bet number.
    m_generated = true;
}

void TForumForm::Button2Click()
{
    const QString path = m_ctx.prompter->openFile(
        m_ctx.text(547), QFileInfo(m_ctx.settings.ForumTemplate).path(), templateFilter());
    if (path.isEmpty()) {
        return;
    }
    LoadTemplateFile(path);
    // Kept in the settings and the ini file, so the next dialog loads this file in its
    // constructor.
    m_ctx.settings.ForumTemplate = path;
    WriteForumTemplateOption(m_ctx.iniPath(), path);
}

void TForumForm::Button3Click()
{
    QString path = m_ctx.prompter->saveFile(m_ctx.text(548), QFileInfo(m_ctx.settings.ForumTemplate).path(),
                                            templateFilter());
    if (path.isEmpty()) {
        return;
    }
    // ".qxt" is added only when no suffix was typed: "posts" becomes "posts.qxt", but "posts.txt"
    // stays as it is.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".qxt");
    }
    QString error;
    if (!SaveTemplateFile(path, templates(), &error)) {
        // The message gives the caption, the native path and the error detail, and the saved-file
        // notice is skipped.
        m_ctx.prompter->error(m_ctx.text(945) + QLatin1Char('\n') + QDir::toNativeSeparators(path) +
                              QLatin1Char('\n') + error);
        return;
    }
    TellFileSaved(m_ctx, path);
}

void TForumForm::Button4Click()
{
    // Selecting first makes copy() take the whole output; the text stays selected afterwards.
    OutputMemo->selectAll();
    OutputMemo->copy();
}

void TForumForm::Button5Click()
{
    OutputMemo->clear();
}

void TForumForm::Button7Click()
{
    const QString page = QStringLiteral("forum-templates.html");
    // True means the page was opened, and nothing more is shown.
    if (OpenHelpPage(m_ctx.paths.dataDir, page)) {
        return;
    }
    // Without a program that opens it (or without the file) the user is told where the help lives.
    const QString path = QDir(m_ctx.paths.dataDir).filePath(QStringLiteral("help/") + page);
    m_ctx.prompter->inform(m_ctx.text(887) + QLatin1Char('\n') + QDir::toNativeSeparators(path),
                           m_ctx.text(59));
}

void TForumForm::done(int result)
{
    // Accepting, rejecting and closing all reach done(), so the number is saved however the dialog
    // ends. Clearing the flag stops a second done() from writing again.
    if (m_generated) {
        WriteBetNumberOption(m_ctx.iniPath(), m_numbering.PostBetNumber + 1);
        m_generated = false;
    }
    QDialog::done(result);
}
