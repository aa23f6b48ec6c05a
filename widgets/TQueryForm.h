#pragma once

#include <QDialog>
#include <QStringList>

class LangTexts;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The one-line input dialog: a prompt above either a text of at most 250 characters or, when
// given choices, a list that cannot be typed into. OK gives the text, cancel gives "-1".
class TQueryForm : public QDialog
{
    Q_OBJECT
public:
    TQueryForm(const LangTexts& lang, const QStringList& choices, const QString& initial,
               const QString& prompt, const QString& caption, QWidget* parent = nullptr);

    // The answer once the dialog closed: the text or the chosen entry after OK, "-1" after cancel.
    QString answer() const { return m_answer; }

    // Shows the dialog modally and returns its answer.
    static QString ask(const LangTexts& lang, const QStringList& choices, const QString& initial,
                       const QString& prompt, const QString& caption, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    void OkButtonClick();
    void CancelButtonClick();

    bool m_withChoices;
    QString m_answer = QStringLiteral("-1");
};
