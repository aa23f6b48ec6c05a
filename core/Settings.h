#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The font of the bet list as the settings keep it: "face,size,colour,bold,italic,underline,strike".
struct FontSpec {
    QString face = QStringLiteral("Courier New");
    int size = 10;
    int color = 0; // Windows colour value
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    static FontSpec fromText(const QString& text);
    QString toText() const;
    QFont toFont() const;
    QColor qcolor() const;
};

// A Windows colour value (blue * 65536 + green * 256 + red) as a QColor, and back.
QColor ColorFromWin(int value);
int ColorToWin(const QColor& color);

// Every key of [Options] that the main window reads at start-up, with its default.
struct Settings {
    QString LanguageName = QStringLiteral("English");
    QString DatabasePath; // set from DefaultDatabaseName() when the key is absent
    QString MainCurrency = QStringLiteral("USD");
    QString LastBookie;
    QString LastProfile;
    QString LastAccount;
    int OddsType = 0;
    int Precision = 0;
    int PenColor = 16777215;
    int WinColor = 32768;
    int LosColor = 255;
    int RetColor = 65535;
    int Win2Color = 16711680;
    int Los2Color = 128;
    int CursorColor = 8421376;
    bool ContrastCursor = false;
    bool TeamChamp = false;
    bool ShowWizard = true;
    bool UseProxy = false;
    QString ForumTemplate;
    QString ProxyAddr;
    QString ProxyPort;
    QString ProxyUser;
    QString ProxyPass;
    // Where the central bank publishes its rate lists (its XML scripts folder).
    QString BankRatesAddress = QStringLiteral("https://www.cbr.ru/scripts/");
    QString DefaultOdds = QStringLiteral("1");
    QString PresetName = QStringLiteral("Default");
    int MainW = 1012;
    int MainH = 575;
    bool ComboLineBreak = true;
    bool ExitQuestion = false;
    int GridLayout = 1;
    FontSpec GridFont;
    int MainX = -1;
    int MainY = -1;
    // False until the window has written its size: the first start picks one from the screen.
    bool MainSizeStored = false;

    // The ranges values are brought into when read: a hand-edited or damaged file must not make
    // every figure "nan", refuse every bet or put the window far off any screen.
    static constexpr int MinPrecision = -3;
    static constexpr int MaxPrecision = 3;
    static constexpr int MaxWindowSide = 10000;
    static constexpr int MaxWindowOffset = 10000;

    // Reads every key in start-up order; missing or malformed values give the defaults and
    // out-of-range ones are clamped (an unknown odds format reads as decimal). `unreadable` is
    // set when the file exists but could not be read whole (all values are then the defaults).
    static Settings load(const QString& iniPath, const QString& defaultDatabase, bool* unreadable = nullptr);
};

// The name of the database file when the settings name none.
QString DefaultDatabaseName();
