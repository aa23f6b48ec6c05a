/*
 * Keeps the pending-event rows it is given, plus a parallel list of decisions with one entry per
 * row. Each decision starts from the row's stored score and note, with outcome 0 and an empty
 * close. Views read and edit the decisions through data and setData, while the event column is
 * built from the row itself and never edits. The owner calls unreadableClosingRow before choices,
 * because choices turns each non-blank close into decimal odds through TypedClosingOdds in the
 * settings' odds format. The row colours are read from the settings once, at construction.
 */
#include "calc/EventCalcModel.h"

#include "betlist/BetRows.h"
#include "core/LangTexts.h"
#include "core/Settings.h"
#include "journal/ClosingOdds.h"

#include <QBrush>
#include <utility>

namespace
{
// The number of outcome choices; setData refuses any choice outside it, so a choice always indexes
// m_colors and the outcome texts.
constexpr int OutcomeChoices = 6;
} // namespace

EventCalcModel::EventCalcModel(PendingEventRows rows, const LangTexts& lang, const Settings& settings,
                               QObject* parent)
    : QAbstractTableModel(parent), m_rows(std::move(rows)),
      m_lang(lang), m_colors{ColorFromWin(settings.PenColor),  ColorFromWin(settings.WinColor),
                             ColorFromWin(settings.LosColor),  ColorFromWin(settings.RetColor),
                             ColorFromWin(settings.Win2Color), ColorFromWin(settings.Los2Color)},
      m_oddsFormat(settings.OddsType)
{
    // m_decisions stays index-aligned with m_rows for the model's whole life, and every lookup by
    // row relies on that.
    m_decisions.resize(m_rows.count());
    for (int i = 0; i < m_rows.count(); ++i) {
        m_decisions[i].result = m_rows.Item(i).result;
        m_decisions[i].note = m_rows.Item(i).note;
    }
}

int EventCalcModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: indexes have no children.
    return parent.isValid() ? 0 : m_rows.count();
}

int EventCalcModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QStringList EventCalcModel::outcomeTexts() const
{
    QStringList texts;
    for (int c = 0; c < OutcomeChoices; ++c) {
        // Choice c shows text 173 + c, the same offset data uses, so the list handed to the editor
        // is in numeric choice order.
        texts << m_lang[173 + c];
    }
    return texts;
}

QString EventCalcModel::eventText(int row) const
{
    const PendingEvent& e = m_rows.Item(row);
    QString market = e.market;
    // Rows with any other side show the market alone.
    if (e.side == SideBack) {
        market += QStringLiteral(" (BACK)");
    } else if (e.side == SideLay) {
        market += QStringLiteral(" (LAY)");
    }
    // Always five lines, which is what the calculator dialog sizes its fixed row height for.
    return QStringList{e.sport + QStringLiteral("   ") + ListDateText(e.date), e.team1, e.team2, market,
                       e.bookmaker}
        .join(QLatin1Char('\n'));
}

QVariant EventCalcModel::data(const QModelIndex& index, int role) const
{
    // Rows past the decisions return an empty variant instead of reading out of range.
    if (!index.isValid() || index.row() >= m_decisions.size()) {
        return {};
    }
    const Decision& d = m_decisions[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case EventColumn:
            return eventText(index.row());
        case OutcomeColumn:
            return m_lang[173 + d.choice];
        case ScoreColumn:
            return d.result;
        case NoteColumn:
            return d.note;
        case ClosingColumn:
            return d.closing;
        default:
            return {};
        }
    case Qt::EditRole:
        switch (index.column()) {
        case OutcomeColumn:
            // Editing gets the choice number, while display gets its text.
            return d.choice;
        case ScoreColumn:
            return d.result;
        case NoteColumn:
            return d.note;
        case ClosingColumn:
            return d.closing;
        default:
            return {};
        }
    case Qt::BackgroundRole:
        // The whole row takes the colour of its chosen outcome, as the list draws settled bets.
        return QBrush(m_colors[size_t(d.choice)]);
    case Qt::ForegroundRole:
        // Dark outcome colours (the default win green, the half-loss maroon) take white text.
        return QBrush(m_colors[size_t(d.choice)].lightness() < 128 ? Qt::white : Qt::black);
    case Qt::TextAlignmentRole:
        // Only the multi-line event cell is centred vertically; the other cells sit at the top of
        // the tall row.
        return index.column() == EventColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                             : QVariant(Qt::AlignLeft | Qt::AlignTop);
    default:
        return {};
    }
}

bool EventCalcModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the edit role changes anything; display-role writes are refused.
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_decisions.size()) {
        return false;
    }
    Decision& d = m_decisions[index.row()];
    switch (index.column()) {
    case OutcomeColumn: {
        const int choice = value.toInt();
        // For example, 6 or -1 is refused and the row keeps its previous choice.
        if (choice < 0 || choice >= OutcomeChoices) {
            return false;
        }
        d.choice = choice;
        // The colour changes along the whole row.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
        return true;
    }
    // Score, note and close accept any text; a close is checked only later, by
    // unreadableClosingRow.
    case ScoreColumn:
        d.result = value.toString();
        break;
    case NoteColumn:
        d.note = value.toString();
        break;
    case ClosingColumn:
        d.closing = value.toString();
        break;
    default:
        return false;
    }
    // These edits change one cell's text and not the row colour, so only that cell is reported.
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags EventCalcModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The event text comes from the stored row and stays read-only.
    if (index.column() != EventColumn) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant EventCalcModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case OutcomeColumn:
        return m_lang[279];
    case ScoreColumn:
        return m_lang[171];
    case NoteColumn:
        return m_lang[172];
    case ClosingColumn:
        return m_lang[1343];
    default:
        // The event column has no heading.
        return QString();
    }
}

QList<EventChoice> EventCalcModel::choices() const
{
    QList<EventChoice> list;
    list.reserve(m_decisions.size());
    for (int i = 0; i < m_decisions.size(); ++i) {
        const PendingEvent& e = m_rows.Item(i);
        const Decision& d = m_decisions[i];
        // closing stays empty unless a close was typed; blank or space-only text means none.
        EventChoice c{e.betId, e.leg, d.choice, d.note, d.result, std::nullopt};
        if (!d.closing.trimmed().isEmpty()) {
            c.closing = TypedClosingOdds(d.closing, m_oddsFormat);
        }
        list.append(c);
    }
    return list;
}

int EventCalcModel::unreadableClosingRow() const
{
    for (int i = 0; i < m_decisions.size(); ++i) {
        const QString& typed = m_decisions[i].closing;
        // A blank close is not unreadable; the scan stops only at non-blank text that
        // TypedClosingOdds rejects.
        if (!typed.trimmed().isEmpty() && !TypedClosingOdds(typed, m_oddsFormat)) {
            return i;
        }
    }
    return -1;
}

bool EventCalcModel::hasChanges() const
{
    for (int i = 0; i < m_decisions.size(); ++i) {
        const PendingEvent& e = m_rows.Item(i);
        const Decision& d = m_decisions[i];
        // A note typed and then put back to its stored text is not a change, but any non-blank
        // close is, since every row starts with none.
        if (d.choice != 0 || d.result != e.result || d.note != e.note || !d.closing.trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}
