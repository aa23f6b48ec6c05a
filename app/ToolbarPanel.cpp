/*
 * Builds the main toolbar from the static Entries table. Each entry links a button member to a
 * caption index and a hint index, and its position in the table sets the order of the buttons from
 * left to right. The constructor creates fixed-size tool buttons with a standard style icon chosen
 * by the caption index. It gives each icon its own greyed disabled image and makes disabled
 * caption text grey. applyTexts goes over the same table to set the captions and tooltips, and it
 * can be called again after the texts change.
 */
#include "app/ToolbarPanel.h"

#include "core/LangTexts.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

// Left to right, with the caption and hint index of each button.
const ToolbarPanel::Entry ToolbarPanel::Entries[] = {
    {&ToolbarPanel::AddSpeedButton, 50, 35},        {&ToolbarPanel::CalcSpeedButton, 51, 37},
    {&ToolbarPanel::BookSpeedButton, 52, 44},       {&ToolbarPanel::FinSpeedButton, 53, 38},
    {&ToolbarPanel::AnResSpeedButton, 54, 39},      {&ToolbarPanel::ExportSpeedButton, 55, 40},
    {&ToolbarPanel::ImportSpeedButton, 1351, 1352}, {&ToolbarPanel::CalculatorSpeedButton, 56, 41},
    {&ToolbarPanel::OptionsSpeedButton, 57, 42},    {&ToolbarPanel::EditorSpeedButton, 58, 43},
    {&ToolbarPanel::HelpSpeedButton, 59, 45},       {&ToolbarPanel::AboutSpeedButton, 60, 46},
    {&ToolbarPanel::ExitSpeedButton, 61, 47},
};

namespace
{
constexpr int ButtonWidth = 78;
constexpr int ButtonHeight = 56;

// Chooses a style icon by caption index. Every index without a case, including 61 for the exit
// button, gets the close icon.
QStyle::StandardPixmap iconOf(int caption)
{
    switch (caption) {
    case 50:
        return QStyle::SP_FileIcon;
    case 51:
        return QStyle::SP_DialogApplyButton;
    case 52:
        return QStyle::SP_DirHomeIcon;
    case 53:
        return QStyle::SP_BrowserReload;
    case 54:
        return QStyle::SP_FileDialogDetailedView;
    case 55:
        return QStyle::SP_DialogSaveButton;
    case 1351:
        return QStyle::SP_DialogOpenButton;
    case 56:
        return QStyle::SP_ComputerIcon;
    case 57:
        return QStyle::SP_FileDialogListView;
    case 58:
        return QStyle::SP_FileDialogContentsView;
    case 59:
        return QStyle::SP_DialogHelpButton;
    case 60:
        return QStyle::SP_MessageBoxInformation;
    default:
        return QStyle::SP_DialogCloseButton;
    }
}
// The icon with a disabled look of its own: grey and faint. Some styles draw a disabled icon
// as it is, so a button that cannot be pressed would look like one that can.
QIcon withGreyedDisabled(const QIcon& icon, const QSize& size)
{
    const QPixmap normal = icon.pixmap(size);
    // The conversion ensures each scan line can be read as 32-bit QRgb values.
    QImage grey = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // The grey value falls in 110..237: black gives 110 and white gives 110 + 127 = 237.
            // Alpha drops to two fifths, so a fully opaque pixel ends at 102.
            const int v = 110 + qGray(line[x]) / 2;
            line[x] = qRgba(v, v, v, qAlpha(line[x]) * 2 / 5);
        }
    }
    QIcon result;
    // The normal pixmap is taken at the button's icon size, so the icon has no other resolution.
    result.addPixmap(normal, QIcon::Normal);
    result.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    return result;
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
        button->setIconSize(QSize(24, 24));
        button->setIcon(withGreyedDisabled(style()->standardIcon(iconOf(e.caption)), button->iconSize()));
        // The entry's member pointer stores the new button in the matching public field.
        this->*(e.button) = button;
        layout->addWidget(button);
    }
    // The stretch keeps the buttons packed at the left when the panel is wider than they are.
    layout->addStretch();
    // Captions of buttons that cannot be pressed are grey whatever the style's palette says.
    QPalette greyed = palette();
    // The grey is the palette's Mid colour of the active group, so it follows the current style's
    // shades.
    const QColor grey = greyed.color(QPalette::Active, QPalette::Mid);
    greyed.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
    greyed.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    greyed.setColor(QPalette::Disabled, QPalette::Text, grey);
    setPalette(greyed);
}

void ToolbarPanel::applyTexts(const LangTexts& t)
{
    for (const Entry& e : Entries) {
        QToolButton* button = this->*(e.button);
        // The caption and hint indices are looked up in the texts given, so the texts must hold
        // every index in Entries.
        button->setText(t[e.caption]);
        button->setToolTip(t[e.hint]);
    }
}
