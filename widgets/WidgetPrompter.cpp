/*
 * Implements each Prompter question with a modal Qt dialog parented to m_parent. A cancel comes
 * back as an empty path from openFile and saveFile, "-1" from input, false from ask and
 * offerFolder, and nullopt from color and font.
 */
#include "widgets/WidgetPrompter.h"

#include "core/LangTexts.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/TQueryForm.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

WidgetPrompter::WidgetPrompter(const LangTexts& lang, QWidget* parent) : m_lang(lang), m_parent(parent) {}

void WidgetPrompter::error(const QString& text, const QString& caption)
{
    // An empty caption falls back to language text 1; inform has no such fallback.
    QMessageBox::critical(m_parent, caption.isEmpty() ? m_lang[1] : caption, text);
}

void WidgetPrompter::inform(const QString& text, const QString& caption)
{
    QMessageBox::information(m_parent, caption, text);
}

bool WidgetPrompter::ask(const QString& text, const QString& caption, bool defaultNo)
{
    // An empty caption falls back to language text 3; defaultNo picks the button that Enter
    // presses.
    const auto answer = QMessageBox::question(m_parent, caption.isEmpty() ? m_lang[3] : caption, text,
                                              QMessageBox::Yes | QMessageBox::No,
                                              defaultNo ? QMessageBox::No : QMessageBox::Yes);
    return answer == QMessageBox::Yes;
}

QString WidgetPrompter::input(const QString& caption, const QString& prompt, const QString& initial,
                              const QStringList& choices)
{
    return TQueryForm::ask(m_lang, choices, initial, prompt, caption, m_parent);
}

QString WidgetPrompter::openFile(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, dir, filter);
}

QString WidgetPrompter::saveFile(const QString& caption, const QString& dir, const QString& filter)
{
    return SaveFileDialog::ask(m_parent, caption, dir, filter);
}

bool WidgetPrompter::offerFolder(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, m_parent);
    // The extra button carries language text 1221. Only a click on it returns true: OK, Escape or
    // closing the window return false.
    QPushButton* open = box.addButton(m_lang[1221], QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == open;
}

std::optional<QColor> WidgetPrompter::color(const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, m_parent);
    // getColor returns an invalid colour when the dialog is cancelled.
    if (!c.isValid()) {
        return std::nullopt;
    }
    return c;
}

std::optional<QFont> WidgetPrompter::font(const QFont& initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, m_parent);
    // ok, not the font, tells a cancel apart, since getFont then returns the initial font.
    if (!ok) {
        return std::nullopt;
    }
    return f;
}

void WidgetPrompter::beep()
{
    QApplication::beep();
}
