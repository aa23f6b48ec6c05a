#pragma once

#include "analysis/ViewHistory.h"

#include <QWidget>

struct AppContext;
class LangTexts;
class QComboBox;
class QToolButton;

// The preset list and the back/forward buttons of the main window. Choosing a preset loads its
// view (the current one goes into the back history); the buttons step through the views used
// before. It changes ctx.view and asks for a list reload with viewChanged().
class PresetBar : public QWidget
{
    Q_OBJECT
public:
    explicit PresetBar(AppContext& ctx, QWidget* parent = nullptr);

    void applyTexts(const LangTexts& t);

    // Refills the preset list and makes the named preset current ("0" means "Default"; the
    // own-settings entry when not found), then applies that choice in forced mode.
    void LoadPresetList(const QString& name);
    // The preset list's change handler: outside forced mode nothing happens when the choice is
    // the preset in force; otherwise the view is pushed into the back history first.
    void ApplyPresetChoice(bool forced = false);
    // Puts the view on the stack and enables its button.
    void PushViewHistory(ViewHistory::Stack stack, const ViewSettings& view);
    // One step back or forward through the history; nothing when that stack is empty.
    void StepViewHistory(ViewHistory::Stack from);
    // Shows the own-settings entry without applying anything (the view was changed elsewhere).
    void selectOwnSettings();

    const ViewHistory& history() const { return m_history; }

    QComboBox* PresetComboBox;
    QToolButton* BackButton;
    QToolButton* ForwButton;

Q_SIGNALS:
    // The view changed: the bet list is to be read again.
    void viewChanged();

private:
    void updateButtons();

    AppContext& m_ctx;
    ViewHistory m_history;
};
