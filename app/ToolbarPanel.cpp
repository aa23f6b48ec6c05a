#include "app/ToolbarPanel.h"

#include "core/LangTexts.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

// Left to right, with the caption and hint index of each button.
const ToolbarPanel::Entry ToolbarPanel::Entries[] = {
    {&ToolbarPanel::AddSpeedButton, 50, 35},        {&ToolbarPanel::CalcSpeedButton, 51, 37},
    {&ToolbarPanel::BookSpeedButton, 52, 44},       {&ToolbarPanel::FinSpeedButton, 53, 38},
    {&ToolbarPanel::AnResSpeedButton, 54, 39},      {&ToolbarPanel::ExportSpeedButton, 55, 40},
    {&ToolbarPanel::CalculatorSpeedButton, 56, 41}, {&ToolbarPanel::OptionsSpeedButton, 57, 42},
    {&ToolbarPanel::EditorSpeedButton, 58, 43},     {&ToolbarPanel::HelpSpeedButton, 59, 45},
    {&ToolbarPanel::AboutSpeedButton, 60, 46},      {&ToolbarPanel::ExitSpeedButton, 61, 47},
};

namespace {
constexpr int ButtonWidth = 78;
constexpr int ButtonHeight = 56;

QStyle::StandardPixmap iconOf(int caption)
{
    switch (caption) {
    case 50: return QStyle::SP_FileIcon;
    case 51: return QStyle::SP_DialogApplyButton;
    case 52: return QStyle::SP_DirHomeIcon;
    case 53: return QStyle::SP_BrowserReload;
    case 54: return QStyle::SP_FileDialogDetailedView;
    case 55: return QStyle::SP_DialogSaveButton;
    case 56: return QStyle::SP_ComputerIcon;
    case 57: return QStyle::SP_FileDialogListView;
    case 58: return QStyle::SP_FileDialogContentsView;
    case 59: return QStyle::SP_DialogHelpButton;
    case 60: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_DialogCloseButton;
    }
}
} // namespace

ToolbarPanel::ToolbarPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    for (const Entry& e : Entries) {
        auto* button = new QToolButton(this);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFixedSize(ButtonWidth, ButtonHeight);
        button->setIcon(style()->standardIcon(iconOf(e.caption)));
        button->setIconSize(QSize(24, 24));
        this->*(e.button) = button;
        layout->addWidget(button);
    }
    layout->addStretch();
}

void ToolbarPanel::applyTexts(const LangTexts& t)
{
    for (const Entry& e : Entries) {
        QToolButton* button = this->*(e.button);
        button->setText(t[e.caption]);
        button->setToolTip(t[e.hint]);
    }
}
