#pragma once

#include "journal/BetDraft.h"
#include "journal/BetEntry.h"

#include <QDialog>
#include <QList>
#include <QStringList>

struct AppContext;
enum class EntryField;
class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableWidget;
class QToolButton;
class QWidget;
class UpDownButtons;

// The bet dialog: enters a new bet, edits a stored one or copies it as a new bet. Single bets and
// bonus credits are saved straight from it; express, system and surebet legs are gathered one by
// one in the leg list and saved together. It offers the reference data of the chosen sport in
// cascading lists and creates missing names when a bet is saved.
class TAddBetForm : public QDialog
{
    Q_OBJECT
public:
    // betId "-1" enters a new bet; any other id edits that bet, or with copy set copies it as a
    // new one. A non-empty importText is read by the bet import once the dialog is filled.
    TAddBetForm(AppContext& ctx, const QString& betId, bool copy, const QString& importText,
                QWidget* parent = nullptr);
    ~TAddBetForm() override;

    // Writes the last used bookmaker, account and profile and the completion choice on every close.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Building (TAddBetFormBuild.cpp).
    void buildControls();
    void connectHandlers();

    // Opening.
    void loadBet(bool copy);
    void fillSportList();
    void fillBookieList();
    void fillProfileList();
    // Asks for the name of a first profile when none exists and stores it.
    void offerFirstProfile();

    // Handlers of the single-bet part.
    void TypeComboBoxChange();
    void SportComboBoxChange();
    void ChampComboBoxChange();
    void BookieComboBoxChange();
    void AccountComboBoxChange();
    void UpdateExchangeInfo();
    void UpDown1Click(bool up);
    void UpDown2Click(bool up);
    void OutComboBoxChange();
    void CheckBox1Click();
    void NameBoxKeyUp(QComboBox* box);
    void SpeedButton2Click();
    void SpeedButton1Click();
    void Button1Click();

    // The save routine shared by the save button and the import: checks, then a single bet or
    // bonus credit is saved and the dialog closes, or a leg is added to the leg list.
    bool SaveBet(bool importing);
    // Says each failed check (an error ends the walk, a question may): true when the save goes on.
    bool walkChecks(const QList<EntryCheck>& checks);
    bool saveSingle(const DraftLeg& leg, const DraftMoney& money);
    // Shows why a draft was refused and moves the focus to the field it concerns (the leg list
    // for a leg of a combination being saved).
    void showRefusal(const DraftResult& result, bool fromLegList = false);

    // The bet import (TAddBetFormImport.cpp): fills the dialog from a dropped or pasted text as
    // the entry reads it; the entry adds the legs of a comma-separated express or system.
    void importBetText(const QString& text);
    // Says the checks each imported leg of an express or system fails, then has the entry add
    // the legs that passed, in one transaction.
    void addImportedLegs(const EntryImport& import);
    void pasteBetText();

    // The combination part (TAddBetFormCombo.cpp).
    bool AddLeg(const DraftLeg& leg, const DraftMoney& money);
    void RefreshLegList();
    void EditLeg();
    void RemoveLeg();
    void SaveCombination();
    void SystemComboBoxChange();
    int selectedLegId() const;

    // Helpers.
    int typeCode() const;
    bool editing() const { return m_betId != QLatin1String("-1"); }
    bool exchangeShown() const;
    int exchangeSide() const;
    void showExchangeControls(bool show);
    void setSide(int side);
    QWidget* fieldWidget(EntryField field) const;
    QStringList& namesOfTag(int tag);
    void fillNames(QComboBox* box, const QStringList& names, const QString& preselected);
    void setBoxText(QComboBox* box, const QString& text);
    // Puts an event's names into the six boxes, running the sport and championship changes.
    void setEventNames(const EventNames& names);
    // The probability box as saved: its number when it is shown and not empty, else 0.
    double probabilityValue() const;
    void showError(const QString& text);
    int selectedBookieId() const;
    int selectedAccountId() const;

    AppContext& m_ctx;
    // The entry the dialog's controls are bound to: its lists, checks, saves and import.
    BetEntry m_entry;
    QString m_betId;
    double m_commission = 0;
    double m_editedCommission = -1;
    double m_balance = 0;
    int m_legUnderEdit = -1;
    // The stored odds and stake the leg under edit was shown from: re-added unchanged, it keeps them.
    std::optional<StoredOddsStake> m_legUnderEditShownFrom;
    int m_loadedSystemK = 0;
    // Set while the checks of imported legs are said: the name boxes only show a leg's names, and
    // the name lists are refilled once after the last leg (per leg made a long express slow).
    bool m_addingImportedLegs = false;
    QList<int> m_accountIds;
    QStringList m_sportNames, m_champNames, m_tourNames, m_teamNames, m_baseNames;
    QString m_preSport, m_preChamp, m_preTour, m_preBase, m_preTeam1, m_preTeam2;
    QString m_preBookie, m_preAccount, m_preProfile;
    // The account of the opened bet (0 for a new bet).
    int m_preAccountId = 0;
    QString m_currencySymbol;
    // Above zero while the dialog itself changes the name boxes, so their change handlers stay quiet.
    int m_quiet = 0;
    struct Quiet {
        explicit Quiet(int& counter) : m_counter(counter) { ++m_counter; }
        ~Quiet() { --m_counter; }
        int& m_counter;
    };

    QComboBox* TypeComboBox = nullptr;
    QDateEdit* DateTimePicker = nullptr;
    QComboBox* ProfileComboBox = nullptr;
    QComboBox* SportComboBox = nullptr;
    QComboBox* ChampComboBox = nullptr;
    QComboBox* TourComboBox = nullptr;
    QComboBox* BaseComboBox = nullptr;
    QComboBox* Team1ComboBox = nullptr;
    QComboBox* Team2ComboBox = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    UpDownButtons* UpDown1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QComboBox* ProbComboBox = nullptr;
    QComboBox* BookieComboBox = nullptr;
    QComboBox* AccountComboBox = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLineEdit* Edit4 = nullptr;
    UpDownButtons* UpDown2 = nullptr;
    QComboBox* OutComboBox = nullptr;
    QLineEdit* ResultEdit = nullptr;
    QLineEdit* ClosingEdit = nullptr; // a single's closing odds, optional
    QLineEdit* Edit3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel[3] = {nullptr, nullptr, nullptr};
    QTableWidget* ComboGrid = nullptr;
    QComboBox* SystemComboBox = nullptr;
    QLabel* Panel2 = nullptr;
    QWidget* LegPanel = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr,
           *Label10 = nullptr, *ClosingLabel = nullptr, *Label12 = nullptr, *Label13 = nullptr,
           *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr,
           *Label20 = nullptr;
    QLabel *SportLabel = nullptr, *ChampLabel = nullptr, *TourLabel = nullptr, *BaseLabel = nullptr,
           *Team1Label = nullptr, *Team2Label = nullptr;
};
