/*
 * Keeps ctx.view in step with the main window's preset list and back/forward buttons. A combo
 * choice goes through ApplyPresetChoice, which pushes the view in force onto the back history,
 * loads the chosen preset's values, stores the choice and emits viewChanged. The buttons go
 * through StepViewHistory, which takes a view from ViewHistory and either reloads its preset by
 * name or shows the own-settings entry. updateButtons follows each history change, so a button is
 * enabled only while its stack holds a view.
 */
#include "analysis/PresetBar.h"

#include "analysis/PresetBox.h"
#include "analysis/Presets.h"
#include "shell/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

PresetBar::PresetBar(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    BackButton = new QToolButton(this);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    BackButton->setArrowType(Qt::LeftArrow);
    ForwButton = new QToolButton(this);
    ForwButton->setObjectName(QStringLiteral("ForwButton"));
    ForwButton->setArrowType(Qt::RightArrow);
    PresetComboBox = new QComboBox(this);
    PresetComboBox->setObjectName(QStringLiteral("PresetComboBox"));
    PresetComboBox->setMinimumContentsLength(18);
    PresetComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(PresetComboBox);
    layout->addWidget(BackButton);
    layout->addWidget(ForwButton);
    // Both stacks are empty here, so both buttons start disabled.
    updateButtons();

    connect(PresetComboBox, &QComboBox::currentIndexChanged, this, [this] { ApplyPresetChoice(false); });
    connect(BackButton, &QToolButton::clicked, this, [this] { StepViewHistory(ViewHistory::Back); });
    connect(ForwButton, &QToolButton::clicked, this, [this] { StepViewHistory(ViewHistory::Forward); });
}

void PresetBar::applyTexts(const LangTexts& t)
{
    BackButton->setToolTip(t[48]);
    ForwButton->setToolTip(t[49]);
    if (PresetComboBox->count() > 0) {
        // Blocked so that renaming entry 0 does not reach ApplyPresetChoice.
        const QSignalBlocker block(PresetComboBox);
        PresetComboBox->setItemText(0, t[711]);
    }
}

void PresetBar::LoadPresetList(const QString& name)
{
    const QString wanted = name == QLatin1String("0") ? DefaultPresetName : name;
    FillPresetBox(PresetComboBox, m_ctx, wanted);
    ApplyPresetChoice(true);
}

void PresetBar::ApplyPresetChoice(bool forced)
{
    const QString chosen = PresetComboBox->currentText();
    // Compares with the name of the view in force, not with the combo's previous entry.
    if (!forced && chosen == m_ctx.view.PresetName) {
        return;
    }
    if (!forced) {
        // The view goes into history before it is replaced, so Back returns to it.
        PushViewHistory(ViewHistory::Back, m_ctx.view);
    }
    m_ctx.view.PresetName = chosen;
    // The own-settings entry keeps the values in force.
    if (chosen != m_ctx.lang[711]) {
        try {
            // When no stored values come back, or a DbError is reported, the current values stay,
            // but the view still takes the preset's name and the choice is still saved and
            // signalled.
            if (std::optional<ViewSettings> view = LoadViewSettings(m_ctx.db, chosen)) {
                m_ctx.view = *view;
            }
        } catch (const DbError& e) {
            m_ctx.prompter->error(e.message());
        }
        m_ctx.settings.PresetName = chosen;
        WriteOption(m_ctx.iniPath(), QStringLiteral("Preset"), chosen);
    }
    Q_EMIT viewChanged();
}

void PresetBar::PushViewHistory(ViewHistory::Stack stack, const ViewSettings& view)
{
    m_history.push(stack, view);
    updateButtons();
}

void PresetBar::StepViewHistory(ViewHistory::Stack from)
{
    const std::optional<ViewSettings> view = m_history.step(from, m_ctx.view);
    if (!view) {
        return;
    }
    m_ctx.view = *view;
    updateButtons();
    const QString& name = m_ctx.view.PresetName;
    if (!name.isEmpty() && name != m_ctx.lang[711]) {
        // The preset's values as the database holds them now.
        LoadPresetList(name);
        return;
    }
    selectOwnSettings();
    Q_EMIT viewChanged();
}

void PresetBar::selectOwnSettings()
{
    // Blocked so that the index change does not call ApplyPresetChoice and push the view into
    // history.
    const QSignalBlocker block(PresetComboBox);
    PresetComboBox->setCurrentIndex(0);
}

void PresetBar::updateButtons()
{
    BackButton->setEnabled(!m_history.isEmpty(ViewHistory::Back));
    ForwButton->setEnabled(!m_history.isEmpty(ViewHistory::Forward));
}
