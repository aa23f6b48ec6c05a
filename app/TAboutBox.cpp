#include "app/TAboutBox.h"

#include "shell/AppContext.h"
#include "shell/OpenUrl.h"
#include "core/Version.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

const QString TAboutBox::WebPage = QStringLiteral("https://quorvex.app");
const QString TAboutBox::SupportAddress = QStringLiteral("mailto:support@quorvex.app");

namespace
{
QLabel* linkLabel(const QString& address, const QString& shown, QWidget* parent)
{
    // Both the address and the shown text are HTML-escaped, so quotes or angle brackets in them
    // cannot break the link markup.
    auto* label =
        new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff; text-decoration:underline;\">"
                                  "%2</a>")
                       .arg(address.toHtmlEscaped(), shown.toHtmlEscaped()),
                   parent);
    label->setTextFormat(Qt::RichText);
    // Off, so a click only emits linkActivated and the address goes through OpenUrl.
    label->setOpenExternalLinks(false);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}
} // namespace

TAboutBox::TAboutBox(const AppContext& ctx, QWidget* parent) : QDialog(parent)
{
    const LangTexts& t = ctx.lang;
    setWindowTitle(t[480]);
    setModal(true);

    ProgramIcon = new QLabel(this);
    const QPixmap picture(QStringLiteral(":/splash.png"));
    // A missing or unreadable resource leaves the icon label empty rather than failing.
    if (!picture.isNull()) {
        ProgramIcon->setPixmap(picture.scaledToHeight(64, Qt::SmoothTransformation));
    }
    ProductName = new QLabel(QStringLiteral("Quorvex"), this);
    QFont big = ProductName->font();
    big.setBold(true);
    // The name shows four points above the label's default size.
    big.setPointSize(big.pointSize() + 4);
    ProductName->setFont(big);
    Version = new QLabel(t[776] + QLatin1Char(' ') + VersionText(), this);
    Copyright = new QLabel(QStringLiteral("\u00A9 Quorvex"), this);
    WebLabel = linkLabel(WebPage, QStringLiteral("quorvex.app"), this);
    // The support link shows its address without the mailto: prefix.
    MailLabel = linkLabel(SupportAddress, QString(SupportAddress).remove(QStringLiteral("mailto:")), this);
    connect(WebLabel, &QLabel::linkActivated, this, &TAboutBox::LinkClick);
    connect(MailLabel, &QLabel::linkActivated, this, &TAboutBox::LinkClick);
    OKButton = new QPushButton(t[6], this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    const QList<QWidget*> lines{ProductName, Version, Copyright, WebLabel, MailLabel};
    for (QWidget* w : lines) {
        texts->addWidget(w);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::LinkClick(const QString& address)
{
    OpenUrl(address);
}
