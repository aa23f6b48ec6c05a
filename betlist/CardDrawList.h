#pragma once

#include "betlist/CardItem.h"
#include "betlist/CardLayouts.h"
#include "betlist/CardText.h"

class BetRows;
class LangTexts;
struct Settings;

// Decides what the card of a listed bet draws: every text with its position, size, style and
// colour, the separators, the fold sign, the selection frame and the row's bottom line. The
// list's painter only paints these steps; tests read them.
class CardDrawList
{
public:
    // gridLayout is the settings' GridLayout (any value selects a table as CardLayoutNumber does).
    CardDrawList(const Settings& settings, const LangTexts& lang, int gridLayout, TextMeasure measure);

    int layout() const { return m_layout; }
    // The drawing steps of the card of a row (from 0), in painting order. A card wider than
    // CardWidth spreads its texts over the width (see StretchedCardLayout).
    CardItems build(const BetRows& rows, int row, bool selected, int width = CardWidth) const;

private:
    const Settings& m_settings;
    const LangTexts& m_lang;
    int m_layout;
    TextMeasure m_measure;
};

// The signed text of an amount cell: the value (either decimal separator) rounded with the
// precision, "+" before a positive value, "0" for zero, "?" before a text that is no number.
QString SignedAmountText(const QString& cell, int precision);
// The same without the "+" (stakes).
QString RoundedAmountText(const QString& cell, int precision);
