#pragma once

#include <QSet>
#include <QWidget>
#include <array>

struct AppContext;
class LangTexts;
class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;
class QToolButton;

// The filter bar under the bet list: nine editable lists (sport, championship, round, market,
// first team, second team, bookmaker, account, profile) whose texts narrow the list, the
// matching switch and the clear button. It keeps ctx.filters and asks for a list reload with
// filtersChanged(); a burst of keystrokes is taken together after a short pause.
class FilterBar : public QWidget
{
    Q_OBJECT
public:
    // The pause after the last keystroke before the lists' texts are applied.
    static constexpr int KeystrokePauseMs = 150;

    explicit FilterBar(AppContext& ctx, QWidget* parent = nullptr);

    void applyTexts(const LangTexts& t);

    // Recomputes the list's condition from its text, refills the lists its cascade empties. The
    // caller reloads the bet list. False when the lookup failed (said to the user).
    bool ApplyFilterText(int tag);
    // Rebuilds the list's entries; with keep its text stays, and a text equal to an entry is
    // applied again. True when a condition was applied.
    bool RefillFilterList(int tag, bool keep);
    // Refills all nine lists; with clear every text and condition is emptied first. True when
    // a condition was applied again.
    bool ResetFilterBar(bool clear);
    // Applies the texts typed since the last pause now (the pause timer does it otherwise).
    void applyPending();
    bool hasPending() const { return !m_pending.isEmpty(); }

    // The list of a tag 1..9.
    QComboBox* list(int tag) const { return m_lists[static_cast<size_t>(tag)]; }

    QComboBox* SportComboBox;
    QComboBox* BookieComboBox;
    QComboBox* AccountComboBox;
    QComboBox* Team1ComboBox;
    QComboBox* Team2ComboBox;
    QComboBox* ChampComboBox;
    QComboBox* TourComboBox;
    QComboBox* BaseComboBox;
    QComboBox* ProfileComboBox;
    QCheckBox* SubCheckBox;
    QToolButton* ClearSpeedButton;
    QTimer* KeystrokeTimer;

Q_SIGNALS:
    // The conditions changed: the bet list is to be read again.
    void filtersChanged();

private:
    void listTextEdited(int tag);
    // An entry chosen from the list: it is taken at once, matching that entry exactly.
    void entryPicked(int tag, int index);
    // Whether the list's text is matched exactly: the switch is on, or the text was picked.
    bool exactFor(int tag) const;
    void ClearSpeedButtonClick();
    void SubCheckBoxClick();
    QString allText() const;

    AppContext& m_ctx;
    std::array<QComboBox*, 10> m_lists{};
    std::array<QLabel*, 10> m_captions{};
    // Lists typed into since the last pause, in the order they were first touched.
    QList<int> m_pending;
    // Lists whose text was picked from their entries (and not typed into since).
    std::array<bool, 10> m_picked{};
};
