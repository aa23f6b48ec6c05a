/*
 * A popup of five equal buttons stacked with no gaps, captioned from the language texts. The four
 * action buttons call accept() first and then start their job against the popup's parent widget:
 * the forum post dialog, or an HTML, spreadsheet or PDF report through ExportReport. The fifth
 * button only accepts.
 */
#include "app/TSelectForm.h"

#include "shell/AppContext.h"
#include "export/ExportReport.h"
#include "export/TForumForm.h"
#include "widgets/TabChain.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int ButtonWidth = 241;
constexpr int ButtonHeight = 33;
} // namespace

TSelectForm::TSelectForm(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), m_ctx(ctx)
{
    KeepTabsInReadingOrder(this);
    const LangTexts& t = ctx.lang;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Each button gets a fixed size, its click handler and the next place down the layout, so the
    // order of the add calls is the order on screen.
    auto add = [&](const QString& caption, void (TSelectForm::*handler)()) {
        auto* button = new QPushButton(caption, this);
        button->setFixedSize(ButtonWidth, ButtonHeight);
        connect(button, &QPushButton::clicked, this, handler);
        layout->addWidget(button);
        return button;
    };
    ForumButton = add(t[623], &TSelectForm::ForumButtonClick);
    HtmlButton = add(t[621], &TSelectForm::HtmlButtonClick);
    XlsButton = add(t[620], &TSelectForm::XlsButtonClick);
    PdfButton = add(t[622], &TSelectForm::PdfButtonClick);
    CloseButton = add(t[2], &TSelectForm::accept);
}

void TSelectForm::ForumButtonClick()
{
    // The popup is closed before the modal forum dialog runs. Parenting that dialog to the parent
    // widget keeps it from depending on the popup.
    accept();
    TForumForm form(m_ctx, parentWidget());
    form.exec();
}

void TSelectForm::HtmlButtonClick()
{
    accept();
    ExportReport(m_ctx, ReportFormat::Html, parentWidget());
}

void TSelectForm::XlsButtonClick()
{
    accept();
    ExportReport(m_ctx, ReportFormat::Xlsx, parentWidget());
}

void TSelectForm::PdfButtonClick()
{
    accept();
    ExportReport(m_ctx, ReportFormat::Pdf, parentWidget());
}
