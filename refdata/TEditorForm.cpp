#include "refdata/TEditorForm.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "refdata/EditorPage.h"
#include "widgets/TabChain.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
// The texts of each page: caption; add prompt, duplicate, rename prompt; in use, delete
// question; merge prompt, too few, target is an alias (two parts), entry is a target (two
// parts), merge question (two parts); spaced alias message; No ends the merge.
const EditorPageTexts SportTexts{280, 286, 630, 287, 288, 289, 295,  311,
                                 344, 345, 631, 632, 298, 299, true, false};
const EditorPageTexts ChampTexts{290, 317, 633, 318, 319, 320, 322,   321,
                                 346, 347, 634, 635, 323, 324, false, true};
const EditorPageTexts RoundTexts{282, 325, 636, 326, 327, 328, 330,   329,
                                 348, 349, 637, 638, 331, 332, false, true};
const EditorPageTexts TeamTexts{291, 302, 639, 303, 304, 305, 296,   301,
                                496, 497, 640, 641, 309, 310, false, true};
const EditorPageTexts MarketTexts{292, 307, 642, 308, 297, 312, 314,   313,
                                  498, 499, 643, 644, 315, 316, false, true};
const EditorPageTexts ProfileTexts{333, 334, 645, 335, 336, 337, 339,   338,
                                   342, 343, 646, 647, 340, 341, false, false};
} // namespace

TEditorForm::TEditorForm(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    KeepTabsInReadingOrder(this);
    setWindowTitle(ctx.lang[293]);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto page = [&](Vocabulary vocabulary, const EditorPageTexts& texts, const char* name,
                    const EditorPage::Names& names) {
        auto* p = new EditorPage(ctx, vocabulary, texts, names, PageControl1);
        p->setObjectName(QLatin1String(name));
        PageControl1->addTab(p, ctx.lang[texts.caption]);
        return p;
    };
    TabSheet1 = page(Vocabulary::Sports, SportTexts, "TabSheet1",
                     {"CheckListBox1", "Edit1", "Button1", "Button2", "Button3", "Button5"});
    TabSheet2 = page(Vocabulary::Championships, ChampTexts, "TabSheet2",
                     {"CheckListBox4", "Edit4", "Button14", "Button15", "Button16", "Button17", "ComboBox3"});
    TabSheet5 = page(
        Vocabulary::Rounds, RoundTexts, "TabSheet5",
        {"CheckListBox5", "Edit5", "Button18", "Button19", "Button20", "Button21", "ComboBox4", "ComboBox5"});
    TabSheet3 = page(Vocabulary::Teams, TeamTexts, "TabSheet3",
                     {"CheckListBox2", "Edit2", "Button6", "Button7", "Button8", "Button9", "ComboBox1"});
    TabSheet4 = page(Vocabulary::Markets, MarketTexts, "TabSheet4",
                     {"CheckListBox3", "Edit3", "Button10", "Button11", "Button12", "Button13", "ComboBox2"});
    TabSheet6 = page(Vocabulary::Profiles, ProfileTexts, "TabSheet6",
                     {"CheckListBox6", "Edit6", "Button22", "Button23", "Button24", "Button25"});

    Button4 = new QPushButton(ctx.lang[7], this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setAutoDefault(false);
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Button4);
    layout->addLayout(bottom);
    resize(560, 460);

    // Every fill of the sports list (its search included) offers the same sports on the other
    // pages, with none chosen and their lists empty.
    connect(TabSheet1, &EditorPage::filled, this, [this](const QList<RefEntry>& sports) {
        for (EditorPage* p : {TabSheet2, TabSheet5, TabSheet3, TabSheet4}) {
            p->setSports(sports);
        }
    });
    // Championships added, renamed, merged or deleted are offered at once on the rounds page.
    connect(TabSheet2, &EditorPage::filled, TabSheet5, &EditorPage::championshipsChanged);
    try {
        TabSheet1->fill();
        TabSheet6->fill();
    } catch (const DbError& e) {
        ctx.prompter->error(e.message());
    }
    PageControl1->setCurrentWidget(TabSheet1);
}
