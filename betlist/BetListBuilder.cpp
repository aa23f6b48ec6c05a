#include "betlist/BetListBuilder.h"

#include "core/StoredCodes.h"
#include "core/Numbers.h"
#include "betlist/BetList.h"
#include "betlist/ListCounters.h"
#include "betlist/ListQuery.h"
#include "betlist/ListSource.h"
#include "betlist/FilterFragments.h"
#include "core/Settings.h"
#include "core/LangTexts.h"
#include "db/Database.h"
#include "betlist/MainConverter.h"
#include "betlist/RowHeights.h"
#include "db/RawQuery.h"
#include "db/ReadSnapshot.h"
#include "db/SideReader.h"
#include "betlist/TableRuns.h"
#include "core/MoneyMath.h"
#include "journal/BetRecord.h"
#include "journal/Settlement.h"

#include <algorithm>
#include <future>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

namespace
{

// Records between two progress reports.
constexpr int ProgressStep = 4096;

// A capacity for n records with room for the changes that follow a refresh: a grown vector
// moves every record to fresh memory, which takes as long as reading the list again.
size_t withRoom(size_t n)
{
    return n + n / 64 + 64;
}

// What the fold needs of one scanned `bets` row besides its leg values.
constexpr qint32 NoDay = ListedBet::NoDay;

struct ScanInfo {
    qint32 day = NoDay; // julian day of date_bet
    qint32 id = 0;
    qint32 legNo = 0;
    qint32 at = 0; // its leg in the store
    qint32 note = -1;
    qint32 profile = -1;
    qint16 systemK = 0;
    qint8 type = 0;
    bool listed = false;
};

// The legs of one bet in order: by leg number, rows of one number as they were read.
bool legOrder(const ScanInfo& a, const ScanInfo& b)
{
    return a.legNo != b.legNo ? a.legNo < b.legNo : a.at < b.at;
}

// The end of the bet that starts at row i of the sorted scan: combinations take every
// following row of their id.
size_t betEnd(const std::vector<ScanInfo>& rows, size_t i)
{
    size_t end = i + 1;
    const ScanInfo& r = rows[i];
    if (r.type == BetExpress || r.type == BetSystem || r.type == BetSurebet) {
        while (end < rows.size() && rows[end].id == r.id) {
            ++end;
        }
    }
    return end;
}

// One bet of the sorted scan: what its first row says of the whole bet, and where its legs
// are in the store. The rows go before the bets are made, so the two never take memory
// together.
struct BetHead {
    qint32 day = NoDay;
    qint32 id = 0;
    qint32 firstLeg = 0;
    qint32 note = -1;
    qint32 profile = -1;
    qint16 legs = 1;
    qint16 systemK = 0;
    qint8 type = 0;
};

// A bet with only what names it and its legs, from a head or a listed bet: what the fold fills in
// is left at its start.
template <class Named> ListedBet UnfilledBet(const Named& from)
{
    ListedBet b;
    b.id = from.id;
    b.type = from.type;
    b.day = from.day;
    b.profile = from.profile;
    b.note = from.note;
    b.systemK = from.systemK;
    b.firstLeg = from.firstLeg;
    b.legs = from.legs;
    return b;
}

// The legs of the bet being folded, in leg order.
struct LegSpan {
    std::vector<ListedLeg>& legs;
    int first;
    int count;
    ListedLeg& operator[](int k) const { return legs[static_cast<size_t>(first + k)]; }
};

// Puts legs[base + i] = the former legs[base + order[i]] for every i in place, the legs left
// out of `order` dropped: the legs of a scan put in list order without a second copy of them.
void ArrangeLegs(std::vector<ListedLeg>& legs, size_t base, std::vector<qint32>& order)
{
    const size_t listed = order.size();
    const size_t scanned = legs.size() - base;
    if (listed < scanned) {
        // The legs left out go last, so the order moves every leg somewhere.
        std::vector<bool> used(scanned);
        for (const qint32 at : order) {
            used[static_cast<size_t>(at)] = true;
        }
        for (size_t at = 0; at < scanned; ++at) {
            if (!used[at]) {
                order.push_back(static_cast<qint32>(at));
            }
        }
    }
    // Each cycle of the order is walked once; a place done points at itself.
    ListedLeg* const a = legs.data() + base;
    for (qint32 i = 0; i < static_cast<qint32>(scanned); ++i) {
        if (order[static_cast<size_t>(i)] == i) {
            continue;
        }
        const ListedLeg first = a[i];
        qint32 j = i;
        while (order[static_cast<size_t>(j)] != i) {
            const qint32 next = order[static_cast<size_t>(j)];
            a[j] = a[next];
            order[static_cast<size_t>(j)] = j;
            j = next;
        }
        a[j] = first;
        order[static_cast<size_t>(j)] = j;
    }
    legs.resize(base + listed);
}

// The columns a read takes: the round and the second team show on the cards; the figures need
// them only to match the legs of a combination against a team or round filter.
ScanColumns columnsRead(const ListSource& source, bool full)
{
    if (full) {
        return ScanColumns::All;
    }
    const FilterFragments& filters = source.filters;
    const bool legNames = filters.isSet(FilterTagTeam1, source.lang) ||
                          filters.isSet(FilterTagTeam2, source.lang) ||
                          filters.isSet(FilterTagTour, source.lang);
    return legNames ? ScanColumns::FiguresWithLegNames : ScanColumns::Figures;
}

// A surebet's result rounded to cents as money is, so the result in column 16 and the amount
// the statistics add are one value.
double twoDecimals(double v)
{
    return RoundMoney(v);
}

// What the side connection's read starts from: what the whole read fixed before it, copied so
// that the two threads share nothing they change.
struct SideStart {
    RefNames refs;
    bool firstLegsOnly = false;
    int total = 0; // the whole read's, which bounds the ids it notes
    QVariantList params;
    int rows = 0;
    int firstRun = 0; // taken for it before it starts
};

// Where the side connection's output of one run ends.
struct RunEnd {
    size_t bets = 0;
    size_t legs = 0;
    size_t surebetLegs = 0;
    size_t firstLegFigures = 0;
};

// What the side connection made of the runs it read from the back of the table, with the ids
// it met.
struct SideRuns {
    bool together = true; // each bet's rows lay together: the bets are folded
    std::vector<ListedBet> bets;
    std::vector<ListedLeg> legs; // the bets' firstLeg count from here
    std::vector<SurebetLegFigures> surebetLegs;
    std::vector<FirstLegFigures> firstLegFigures;
    std::vector<RunEnd> runEnds; // in the order read: the last run of the table first
    std::vector<bool> metIds;
    qint32 maxBetId = 0;
    int missingRates = 0;
};

// The runs a large table is read in by two connections: enough that the faster one takes over
// much of what the slower one would have left, few enough that each run's statement is cheap.
constexpr int RunsPerRead = 16;

} // namespace

// Scans the bets, applies the join and the listing of whole bets, and folds the rows into the
// store, feeding the statistics on the way. A friend of the store it fills.
class BetListBuilder
{
public:
    BetListBuilder(const ListSource& source, int selectBetId, BetList& list, const RefreshProgress& progress,
                   ListDetail detail, int twoReadersFromRows = TwoReadersFromRows)
        : m_source(source), m_selectBetId(selectBetId), m_list(list), m_store(list.rows),
          m_progress(progress), m_full(detail == ListDetail::Full), m_columns(columnsRead(source, m_full)),
          m_twoReadersFromRows(twoReadersFromRows)
    {
    }

    // Reads every row, or with `onlyBets` the rows of those bets alone.
    void scan(const QDate& today, const std::vector<qint32>* onlyBets = nullptr);
    ListSelection fold();
    // Takes the bets `ids` (sorted) out of the list read earlier and puts in what the scan read
    // of them, each in its place: the rows, their legs, the sums of the statistics, the
    // counters and the grid's height. Returns the age (0 = the oldest bet) from which the
    // running balance must be walked again.
    int splice(const std::vector<qint32>& ids);

private:
    int intern(const QByteArray& text);
    // Reads the rows of `q` into the store; false when the folding read met a bet's rows apart.
    bool readRows(RawQuery& q, const std::vector<qint32>* onlyBets);
    // The folding read of a large table in runs shared with a side connection that sees the same
    // state of the file: whether each bet's rows lay together (false: read again sorted); none
    // when the table is read in one statement here.
    std::optional<bool> readInRuns(const QVariantList& params, int rows);
    // Reads and folds run `run` of the table cut at `bounds` with the run statement `sql`.
    bool readRun(const QString& sql, const std::vector<qint64>& bounds, int run, QVariantList params);
    // On a side connection: folds the runs it claims from the back of the table.
    SideRuns foldRunsFromBack(const SideStart& start, const QString& sql, const std::vector<qint64>& bounds,
                              RunClaims& claims);
    // Puts what the side connection folded after the bets of this read, in table order; false
    // when an id was met by both.
    bool takeSideRuns(SideRuns& side);
    void report(int done)
    {
        if (m_progress && done % ProgressStep == 0) {
            m_progress(done, m_total);
        }
    }
    double convert(const ListedLeg& l, const QDate& date, double amount)
    {
        const int currency =
            l.account >= 0 ? m_store.m_refs.accountCurrency[static_cast<size_t>(l.account)] : -1;
        return m_converter->convert(currency, date, amount);
    }
    // The scanned rows of bets listed whole, newest first, with the converter and layout ready.
    void prepareFold();
    // The layout, colours and converter the folding of bets takes from the settings.
    void prepareFolding();
    // Room in the store for what folding `rows` rows keeps, sized once: the room not written to
    // takes no memory.
    void reserveFolded(int rows);
    // The head of the bet made of the sorted rows [i, end) whose first leg is at `firstLeg`,
    // with its surebet legs noted.
    BetHead headOf(const std::vector<ScanInfo>& rows, size_t i, size_t end, qint32 firstLeg);
    // The figures of a whole read: the bet whose rows were just scanned, folded at once. False
    // when its rows are apart in the table; the read then starts again with the sorting fold.
    bool foldScannedBet();
    // Whether this is the first time the scan meets a bet's rows; false also for an id beyond
    // what the scan can note.
    bool firstMeeting(qint32 id);
    // The bets folded by the scan put in list order.
    void finishScannedBets();
    // The sorted rows made into bets: their legs put in list order after the legs held, a surebet
    // leg's own profile noted, one head per bet. The rows are let go.
    std::vector<BetHead> takeHeads();
    // A bet folded from its head and counted into the statistics.
    ListedBet foldBet(const BetHead& head);
    // Folds a listed bet again from its stored legs with `sign` -1: what it added to the
    // statistics is taken back.
    void unfold(const ListedBet& listed);
    void fillBet(ListedBet& b);
    void fillSingle(ListedBet& b, const ListedLeg& l);
    void fillExpress(ListedBet& b, const LegSpan& legs);
    void fillSystem(ListedBet& b, const LegSpan& legs);
    void fillSurebet(ListedBet& b, const LegSpan& legs);
    void fillBonus(ListedBet& b, const ListedLeg& l);
    // A pending one-stake bet: pending colour and state, its whole stake pending.
    void markPending(ListedBet& b);
    // The payment, stake and result of a bet whose first row carries them for the whole bet.
    void takeWholeStake(ListedBet& b, const ListedLeg& first);
    // An express or system into the statistics: championship and sport only when all legs share them.
    void accumulateCombination(const ListedBet& b, const LegSpan& legs);
    // The name all legs share, or empty.
    const QString& sharedName(const LegSpan& legs,
                              const QString& (BetListStore::*name)(const ListedLeg&) const) const;
    // Gives back the room of the legs the view left out, when that is much of it.
    void trimLegs();

    const ListSource& m_source;
    const int m_selectBetId;
    BetList& m_list;
    BetListStore& m_store;
    const RefreshProgress& m_progress;
    // False for the figures alone: no series, breakdowns, heights or selection.
    const bool m_full;
    const ScanColumns m_columns;
    const int m_twoReadersFromRows;
    // The conversions without a rate of the runs folded on a side connection.
    int m_sideMissingRates = 0;
    std::vector<ScanInfo> m_rows;
    // The figures of a whole read fold each bet while the scan goes on, when a bet's rows come
    // together in the table, as the program writes them: no rows or heads are kept for a sort,
    // only the bets are put in order. m_group holds the rows of the bet being scanned.
    bool m_folding = false;
    std::vector<ScanInfo> m_group;
    std::vector<bool> m_metIds;
    // Where the legs of this scan begin in the store: the legs held before it stay where they are.
    size_t m_legBase = 0;
    // Keyed by the raw bytes: std::hash is several times cheaper than qHash here, where every
    // scanned row looks up its result and note. Short keys stay inside std::string.
    std::unordered_map<std::string, int> m_textIndex;
    std::unique_ptr<MainConverter> m_converter;
    int m_total = 0;
    int m_layout = 1;
    // +1 while bets are added to the statistics, -1 while changed ones are taken back out.
    int m_sign = 1;
};

int BetListBuilder::intern(const QByteArray& text)
{
    if (text.isEmpty()) {
        return -1;
    }
    std::string key(text.constData(), static_cast<size_t>(text.size()));
    const auto it = m_textIndex.find(key);
    if (it != m_textIndex.end()) {
        return it->second;
    }
    const int at = m_store.m_texts.size();
    m_store.m_texts.append(QString::fromUtf8(text));
    m_textIndex.emplace(std::move(key), at);
    return at;
}

void BetListBuilder::scan(const QDate& today, const std::vector<qint32>* onlyBets)
{
    Database& db = m_source.db;
    // Only a first whole read of the figures folds while scanning; a read started again does not.
    const bool restarted = m_folding;
    m_folding = !m_full && !onlyBets && !restarted;
    if (!onlyBets) {
        m_store.m_refs = RefNames::load(db);
        const LangTexts& lang = m_source.lang;
        m_store.m_rowTexts = {lang[111], lang[112], lang[113], lang[114], lang[118], lang[712]};
    }
    QVariantList params = ListParameters(m_source.view, today);
    int rows = 0;
    if (onlyBets) {
        for (const qint32 id : *onlyBets) {
            params << id;
        }
    } else {
        // Every row is read once and folded once; the count also sizes the buffers.
        rows = toInt(db.scalar(QStringLiteral("select count(*) from bets")));
        m_total = 2 * rows;
        if (m_progress) {
            m_progress(0, m_total);
        }
    }
    if (m_folding) {
        prepareFolding();
        // What the figures read of a bet's legs after it is folded: the first leg (a single's
        // odds, a payment), every leg of a surebet (its pending stake), and every leg of a
        // combination only when the panel counts its matching legs. The pass keeps no more.
        m_store.m_firstLegsOnly =
            !CountsCombinationLegs(m_source.filters, m_source.lang, m_source.settings.ComboLineBreak);
        reserveFolded(rows);
    } else {
        m_rows.reserve(static_cast<size_t>(rows));
        if (!onlyBets) {
            m_store.m_legs.reserve(withRoom(static_cast<size_t>(rows)));
        }
    }
    m_legBase = m_store.m_legs.size();
    bool together;
    if (const std::optional<bool> inRuns = m_folding ? readInRuns(params, rows) : std::nullopt) {
        together = *inRuns;
    } else {
        RawQuery q(db,
                   BetListScanStatement(m_source.view, m_source.filters, m_columns,
                                        onlyBets ? static_cast<int>(onlyBets->size()) : 0),
                   params);
        together = readRows(q, onlyBets) && (!m_folding || foldScannedBet());
    }
    if (together) {
        return;
    }
    // A bet's rows apart: what was folded goes, and the rows are read again to be sorted.
    m_store.m_firstLegsOnly = false;
    m_store.m_legs.clear();
    m_store.m_bets.clear();
    m_store.m_surebetLegs.clear();
    m_store.m_firstLegFigures.clear();
    m_store.m_maxBetId = 0;
    m_sideMissingRates = 0;
    m_group.clear();
    std::vector<bool>().swap(m_metIds);
    scan(today);
}

bool BetListBuilder::readRows(RawQuery& q, const std::vector<qint32>* onlyBets)
{
    Database& db = m_source.db;
    RefNames& refs = m_store.m_refs;
    const bool legNames = m_columns != ScanColumns::Figures;
    int done = 0;
    bool namesReadAgain = false;
    while (q.next()) {
        report(++done);
        ListedLeg l;
        qint32 profile = -1;
        using namespace ScanCol;
        // The join: the row's references must exist, except the round and the second team,
        // and so must its account's currency.
        auto join = [&] {
            l.sport = refs.sports.find(q.integer(Sport));
            l.champ = refs.champs.find(q.integer(Champ));
            l.team1 = refs.teams.find(q.integer(Team1));
            l.base = refs.bases.find(q.integer(Base));
            l.bookie = refs.bookies.find(q.integer(Bookie));
            l.account = refs.accounts.find(q.integer(Account));
            profile = refs.profiles.find(q.integer(Profile));
            return l.sport >= 0 && l.champ >= 0 && l.team1 >= 0 && l.base >= 0 && l.bookie >= 0 &&
                   l.account >= 0 && profile >= 0 &&
                   refs.accountCurrency[static_cast<size_t>(l.account)] >= 0;
        };
        bool joined = join();
        if (!joined && onlyBets && !namesReadAgain) {
            // A changed bet may name what was created with it, after the names were read.
            refs.addNew(db);
            namesReadAgain = true;
            joined = join();
        }
        if (!joined) {
            continue;
        }
        if (legNames) {
            l.tour = refs.tours.find(q.integer(Tour));
            l.team2 = refs.teams.find(q.integer(Team2));
        }
        // Reading a column is much of a scan's cost: the figures leave the shown-only ones unread.
        if (m_full) {
            l.prob = q.real(Prob);
            l.result = intern(q.bytes(Result));
            l.live = q.integer(Live) != 0;
        }
        l.odds = q.real(Odds);
        l.stake = q.real(Stake);
        l.outcome = q.real(ScanCol::Outcome);
        l.calc = q.integer(Calc) != 0;
        l.side = static_cast<qint8>(q.integer(Side));
        l.hasPayment = l.calc && !q.isNull(Payment);
        l.payment = l.hasPayment ? q.real(Payment) : 0.0;
        ScanInfo r;
        r.id = q.integer(Id);
        const QDate date = q.date(Date);
        r.day = date.isValid() ? static_cast<qint32>(date.toJulianDay()) : NoDay;
        r.type = static_cast<qint8>(q.integer(Type));
        r.profile = profile;
        if (m_full) {
            r.note = intern(q.bytes(Note));
            r.systemK = static_cast<qint16>(q.integer(Param1));
        }
        r.legNo = q.integer(Leg);
        r.listed = q.integer(Matches) != 0;
        if (m_folding && !m_group.empty() && m_group.front().id != r.id && !foldScannedBet()) {
            return false;
        }
        r.at = static_cast<qint32>(m_store.m_legs.size());
        m_store.m_legs.push_back(l);
        (m_folding ? m_group : m_rows).push_back(r);
    }
    return true;
}

std::optional<bool> BetListBuilder::readInRuns(const QVariantList& params, int rows)
{
    Database& db = m_source.db;
    if (rows < m_twoReadersFromRows || std::thread::hardware_concurrency() < 2 || db.path().isEmpty()) {
        return std::nullopt;
    }
    // Held until every run is read: no program commits between the two connections' reads.
    const ReadSnapshot snapshot(db);
    if (!snapshot.held()) {
        return std::nullopt;
    }
    const std::vector<qint64> bounds = CutBetsTable(db, RunsPerRead);
    if (bounds.empty()) {
        return std::nullopt;
    }
    const int runs = static_cast<int>(bounds.size()) - 1;
    const QString sql = BetListScanRunStatement(m_source.view, m_source.filters, m_columns);
    RunClaims claims(runs);
    // The side connection's first run is the last one, taken now: it has a run to read however
    // late its thread starts.
    const SideStart start{m_store.m_refs, m_store.m_firstLegsOnly, m_total, params, rows, *claims.fromBack()};
    SideRuns side;
    // It must not wait for a writer that waits for this connection's read to end.
    SideReader reader(db.path(), LockWait::Never, [&](Database& sideDb) {
        // The settings, texts, rates, view and filters are only read, by both threads.
        const ListSource sideSource{sideDb,         m_source.settings, m_source.lang,
                                    m_source.rates, m_source.view,     m_source.filters};
        BetList sideList;
        const RefreshProgress none;
        BetListBuilder sideBuilder(sideSource, 0, sideList, none, ListDetail::Figures);
        side = sideBuilder.foldRunsFromBack(start, sql, bounds, claims);
    });
    // Whatever ends this read, the side connection takes no further run.
    const struct CloseClaims {
        RunClaims& claims;
        ~CloseClaims() { claims.close(); }
    } closeClaims{claims};
    while (const std::optional<int> run = claims.fromFront()) {
        if (!readRun(sql, bounds, *run, params)) {
            return false;
        }
    }
    if (!reader.succeeded()) {
        // The side connection could not read (the file was moved, a writer is about to commit):
        // the runs it took are read here, in the same state of the file.
        for (int run = claims.frontEnd(); run < runs; ++run) {
            if (!readRun(sql, bounds, run, params)) {
                return false;
            }
        }
        return true;
    }
    return side.together && takeSideRuns(side);
}

bool BetListBuilder::readRun(const QString& sql, const std::vector<qint64>& bounds, int run,
                             QVariantList params)
{
    const size_t at = static_cast<size_t>(run);
    params << bounds[at] << bounds[at + 1];
    RawQuery q(m_source.db, sql, params);
    return readRows(q, nullptr) && foldScannedBet();
}

SideRuns BetListBuilder::foldRunsFromBack(const SideStart& start, const QString& sql,
                                          const std::vector<qint64>& bounds, RunClaims& claims)
{
    m_folding = true;
    m_store.m_refs = start.refs;
    m_store.m_firstLegsOnly = start.firstLegsOnly;
    m_total = start.total;
    prepareFolding();
    // Room for any share of the rows.
    reserveFolded(start.rows);
    SideRuns side;
    for (std::optional<int> run = start.firstRun; run; run = claims.fromBack()) {
        if (!readRun(sql, bounds, *run, start.params)) {
            side.together = false;
            claims.close();
            break;
        }
        side.runEnds.push_back({m_store.m_bets.size(), m_store.m_legs.size(), m_store.m_surebetLegs.size(),
                                m_store.m_firstLegFigures.size()});
    }
    side.bets = std::move(m_store.m_bets);
    side.legs = std::move(m_store.m_legs);
    side.surebetLegs = std::move(m_store.m_surebetLegs);
    side.firstLegFigures = std::move(m_store.m_firstLegFigures);
    side.metIds = std::move(m_metIds);
    side.maxBetId = m_store.m_maxBetId;
    side.missingRates = m_converter->missing();
    return side;
}

bool BetListBuilder::takeSideRuns(SideRuns& side)
{
    // An id met by both connections is a bet whose rows lie apart.
    const size_t both = std::min(m_metIds.size(), side.metIds.size());
    for (size_t id = 0; id < both; ++id) {
        if (m_metIds[id] && side.metIds[id]) {
            return false;
        }
    }
    // Each run's output in table order, and how far its legs move.
    struct Span {
        RunEnd from, to;
        qint32 legShift = 0;
        qint32 figuresShift = 0;
    };
    std::vector<Span> spans;
    RunEnd from;
    for (const RunEnd& to : side.runEnds) {
        spans.push_back({from, to, 0, 0});
        from = to;
    }
    std::reverse(spans.begin(), spans.end());
    size_t legsAt = m_store.m_legs.size();
    size_t figuresAt = m_store.m_firstLegFigures.size();
    for (Span& span : spans) {
        span.legShift = static_cast<qint32>(legsAt) - static_cast<qint32>(span.from.legs);
        span.figuresShift = static_cast<qint32>(figuresAt) - static_cast<qint32>(span.from.firstLegFigures);
        legsAt += span.to.legs - span.from.legs;
        figuresAt += span.to.firstLegFigures - span.from.firstLegFigures;
    }
    // The copies go to memory not touched before, whose first touch costs more than the copying:
    // the bets are copied here and what their legs keep beside them, on a thread of its own (or
    // here after the bets when no thread can be started).
    BetListStore& store = m_store;
    std::future<void> legsCopied =
        std::async(std::launch::async | std::launch::deferred, [&store, &side, &spans] {
            for (const Span& span : spans) {
                const auto at = [](auto& from, size_t place) {
                    return from.begin() + static_cast<std::ptrdiff_t>(place);
                };
                store.m_legs.insert(store.m_legs.end(), at(side.legs, span.from.legs),
                                    at(side.legs, span.to.legs));
                store.m_firstLegFigures.insert(store.m_firstLegFigures.end(),
                                               at(side.firstLegFigures, span.from.firstLegFigures),
                                               at(side.firstLegFigures, span.to.firstLegFigures));
                for (size_t i = span.from.surebetLegs; i < span.to.surebetLegs; ++i) {
                    SurebetLegFigures f = side.surebetLegs[i];
                    f.leg += span.legShift;
                    store.m_surebetLegs.push_back(f);
                }
            }
            std::vector<ListedLeg>().swap(side.legs);
        });
    std::vector<ListedBet>& bets = m_store.m_bets;
    for (const Span& span : spans) {
        const size_t at = bets.size();
        bets.insert(bets.end(), side.bets.begin() + static_cast<std::ptrdiff_t>(span.from.bets),
                    side.bets.begin() + static_cast<std::ptrdiff_t>(span.to.bets));
        for (size_t i = at; i < bets.size(); ++i) {
            bets[i].firstLeg += bets[i].has(ListedBet::FirstLegOnly) ? span.figuresShift : span.legShift;
        }
    }
    m_store.m_maxBetId = std::max(m_store.m_maxBetId, side.maxBetId);
    m_sideMissingRates += side.missingRates;
    legsCopied.get();
    return true;
}

bool BetListBuilder::firstMeeting(qint32 id)
{
    const size_t at = static_cast<size_t>(id);
    if (id < 0 || at > static_cast<size_t>(m_total) * 16 + 65536) {
        return false;
    }
    if (at >= m_metIds.size()) {
        m_metIds.resize(std::max(at + 1, 2 * m_metIds.size()));
    }
    if (m_metIds[at]) {
        return false;
    }
    m_metIds[at] = true;
    return true;
}

bool BetListBuilder::foldScannedBet()
{
    if (m_group.empty()) {
        return true;
    }
    if (!firstMeeting(m_group.front().id)) {
        return false;
    }
    const size_t base = static_cast<size_t>(m_group.front().at);
    // A bet is listed whole when any of its rows passes the conditions.
    if (std::none_of(m_group.begin(), m_group.end(), [](const ScanInfo& r) { return r.listed; })) {
        m_store.m_legs.resize(base);
        m_group.clear();
        return true;
    }
    // Legs in order, as the sorting fold puts them.
    if (!std::is_sorted(m_group.begin(), m_group.end(), legOrder)) {
        std::sort(m_group.begin(), m_group.end(), legOrder);
        std::vector<qint32> order;
        for (const ScanInfo& r : m_group) {
            order.push_back(r.at - static_cast<qint32>(base));
        }
        ArrangeLegs(m_store.m_legs, base, order);
    }
    for (size_t i = 0; i < m_group.size();) {
        const size_t end = betEnd(m_group, i);
        m_store.m_bets.push_back(foldBet(headOf(m_group, i, end, static_cast<qint32>(base + i))));
        i = end;
    }
    // The legs go once the bet is folded, its first leg's figures kept, unless what is counted
    // reads them. Of the rare two bets under one id, all legs stay.
    ListedBet& folded = m_store.m_bets.back();
    if (m_store.m_firstLegsOnly && folded.firstLeg == static_cast<qint32>(base) &&
        folded.type != BetSurebet) {
        const ListedLeg& first = m_store.m_legs[base];
        m_store.m_firstLegFigures.push_back({first.odds, first.hasPayment});
        folded.firstLeg = static_cast<qint32>(m_store.m_firstLegFigures.size() - 1);
        folded.set(ListedBet::FirstLegOnly);
        m_store.m_legs.resize(base);
    }
    m_store.m_maxBetId = std::max(m_store.m_maxBetId, m_group.front().id);
    m_group.clear();
    return true;
}

void BetListBuilder::finishScannedBets()
{
    m_store.m_layout = m_layout;
    m_store.m_precision = m_source.settings.Precision;
    // The store's order, oldest first; of two bets under one id, the one of the later legs
    // first, as the sorting fold leaves them.
    auto older = [](const ListedBet& a, const ListedBet& b) {
        if (a.day != b.day) {
            return a.day < b.day;
        }
        return a.id != b.id ? a.id < b.id : a.firstLeg > b.firstLeg;
    };
    std::vector<ListedBet>& bets = m_store.m_bets;
    if (!std::is_sorted(bets.begin(), bets.end(), older)) {
        std::sort(bets.begin(), bets.end(), older);
    }
    if (m_progress) {
        m_progress(m_total, m_total);
    }
    m_list.gridHeight = 0;
    m_list.missingRates = m_converter->missing() + m_sideMissingRates;
}

const QString& BetListBuilder::sharedName(const LegSpan& legs,
                                          const QString& (BetListStore::*name)(const ListedLeg&) const) const
{
    static const QString none;
    const QString& first = (m_store.*name)(legs[0]);
    for (int k = 1; k < legs.count; ++k) {
        if ((m_store.*name)(legs[k]) != first) {
            return none;
        }
    }
    return first;
}

void BetListBuilder::takeWholeStake(ListedBet& b, const ListedLeg& first)
{
    b.mainStake = convert(first, b.date(), first.stake);
    if (first.hasPayment) {
        b.profit = convert(first, b.date(), first.payment);
    }
}

void BetListBuilder::accumulateCombination(const ListedBet& b, const LegSpan& legs)
{
    if (!m_full) {
        return;
    }
    const ListedLeg& first = legs[0];
    m_list.stats.AccumulateBet(b.type, !b.has(ListedBet::Pending), m_store.refs().profiles.name(b.profile),
                               m_store.bookieName(first), sharedName(legs, &BetListStore::champName),
                               sharedName(legs, &BetListStore::sportName), b.mainStake, b.date(), b.profit,
                               m_sign);
}

void BetListBuilder::markPending(ListedBet& b)
{
    b.set(ListedBet::HasColour);
    b.set(ListedBet::Pending);
}

void BetListBuilder::fillSingle(ListedBet& b, const ListedLeg& l)
{
    takeWholeStake(b, l);
    const double o = l.outcome;
    // Every single is coloured by its outcome; a half win has no state flag of its own.
    b.set(ListedBet::HasColour);
    switch (DecodeOutcome(o, l.odds)) {
    case Outcome::Pending:
        b.set(ListedBet::Pending);
        break;
    case Outcome::Loss:
        b.set(ListedBet::Lost);
        break;
    case Outcome::HalfLoss:
        b.set(ListedBet::HalfLost);
        break;
    case Outcome::Return:
        b.set(ListedBet::Returned);
        break;
    case Outcome::Win:
        b.set(ListedBet::Won);
        break;
    case Outcome::HalfWin:
    case Outcome::Unknown:
        break;
    }
    if (l.hasPayment) {
        b.mainReturned = convert(l, b.date(), l.stake + l.payment);
        b.set(ListedBet::HasReturned);
    } else if (const std::optional<RowPayment> p = SettleRow(SettledRow{l.stake, o, l.odds, l.side, 0})) {
        // Decided, not booked yet: it counts with what the settlement pass will book.
        b.profit = convert(l, b.date(), p->profit);
        b.mainReturned = b.mainStake + b.profit;
        b.set(ListedBet::HasReturned);
    }
    if (!m_full) {
        return;
    }
    m_list.stats.AccumulateBet(b.type, !b.has(ListedBet::Pending), m_store.refs().profiles.name(b.profile),
                               m_store.bookieName(l), m_store.champName(l), m_store.sportName(l), b.mainStake,
                               b.date(), b.profit, m_sign);
}

void BetListBuilder::fillExpress(ListedBet& b, const LegSpan& legs)
{
    const ListedLeg& first = legs[0];
    LegTally tally{b.legs, 0, 0, first.hasPayment};
    bool allReturned = true;
    QList<double> outcomes;
    for (int k = 0; k < b.legs; ++k) {
        const double o = legs[k].outcome;
        const Outcome decoded = DecodeOutcome(o, legs[k].odds);
        tally.pending += decoded == Outcome::Pending ? 1 : 0;
        tally.lost += decoded == Outcome::Loss ? 1 : 0;
        allReturned = allReturned && decoded == Outcome::Return;
        outcomes << o;
    }
    takeWholeStake(b, first);
    if (!BetCountsSettled(b.type, tally)) {
        markPending(b);
    } else {
        const bool lost = tally.lost > 0;
        b.set(ListedBet::HasColour);
        b.set(lost ? ListedBet::Lost : allReturned ? ListedBet::Returned : ListedBet::Won);
        if (!first.hasPayment) {
            // Decided, not booked yet (a lost leg decides while others still wait): it counts with
            // what the settlement will book, a lost express its whole stake.
            const std::optional<double> profit =
                lost ? std::optional<double>(-first.stake) : SettleExpress(first.stake, outcomes);
            b.profit = convert(first, b.date(), profit.value_or(0));
        }
        // The amount returned is the stake and the profit the balance adds, so the statistics'
        // profit and the running balance are one sum.
        b.mainReturned = b.mainStake + b.profit;
        b.set(ListedBet::HasReturned);
    }
    accumulateCombination(b, legs);
}

void BetListBuilder::fillSystem(ListedBet& b, const LegSpan& legs)
{
    const ListedLeg& first = legs[0];
    takeWholeStake(b, first);
    // Colour and state follow the payment's text: empty, "0", "-…", anything else.
    LegTally tally{b.legs, 0, 0, first.hasPayment};
    if (!BetCountsSettled(b.type, tally)) {
        markPending(b);
    } else {
        b.set(ListedBet::HasColour);
        b.set(first.payment == 0  ? ListedBet::Returned
              : first.payment < 0 ? ListedBet::Lost
                                  : ListedBet::Won);
        b.mainReturned = convert(first, b.date(), first.stake + first.payment);
        b.set(ListedBet::HasReturned);
    }
    accumulateCombination(b, legs);
}

void BetListBuilder::fillSurebet(ListedBet& b, const LegSpan& legs)
{
    LegTally tally{b.legs, 0, 0, true};
    for (int k = 0; k < b.legs; ++k) {
        tally.pending += IsPendingOutcome(legs[k].outcome) ? 1 : 0;
        tally.booked = tally.booked && legs[k].hasPayment;
    }
    // Until every leg is decided the surebet has no result: its decided legs add nothing yet.
    const bool settled = BetCountsSettled(b.type, tally);
    double total = 0;
    const size_t own = m_store.surebetLegsAt(b);
    for (int k = 0; k < b.legs; ++k) {
        const ListedLeg& l = legs[k];
        SurebetLegFigures& mine = m_store.m_surebetLegs[own + static_cast<size_t>(k)];
        mine.mainStake = convert(l, b.date(), l.stake);
        b.mainStake += mine.mainStake;
        double payment = 0;
        if (settled) {
            std::optional<RowPayment> p;
            if (l.hasPayment) {
                p = RowPayment{l.payment, l.stake + l.payment};
            } else {
                p = SettleRow(SettledRow{l.stake, l.outcome, l.odds, l.side, 0});
            }
            if (p) {
                // Each leg in whole cents, so its share in the series and breakdowns adds up to
                // the surebet's result.
                payment = twoDecimals(convert(l, b.date(), p->profit));
                total += payment;
                b.mainReturned += convert(l, b.date(), p->credit);
                b.set(ListedBet::HasReturned);
            }
        }
        if (m_full) {
            m_list.stats.AccumulateBet(b.type, settled, m_store.refs().profiles.name(mine.profile),
                                       m_store.bookieName(l), m_store.champName(l), m_store.sportName(l),
                                       mine.mainStake, b.date(), payment, m_sign);
        }
    }
    b.profit = twoDecimals(total);
    if (settled) {
        // The statistics' amount returned and the running balance add the same rounded result.
        b.mainReturned = b.mainStake + b.profit;
    }
    if (!settled) {
        b.set(ListedBet::Pending);
    } else {
        b.set(b.profit == 0 ? ListedBet::Returned : b.profit < 0 ? ListedBet::Lost : ListedBet::Won);
    }
}

void BetListBuilder::fillBonus(ListedBet& b, const ListedLeg& l)
{
    // The credit has no stake of its own: its amount comes back whole.
    takeWholeStake(b, l);
    b.mainStake = 0;
    if (l.hasPayment) {
        b.mainReturned = b.profit;
        b.set(ListedBet::HasReturned);
    }
    if (!m_full) {
        return;
    }
    m_list.stats.AccumulateBet(b.type, l.calc, m_store.refs().profiles.name(b.profile), m_store.bookieName(l),
                               m_store.champName(l), m_store.sportName(l), 0.0, b.date(), b.profit, m_sign);
}

void BetListBuilder::prepareFold()
{
    // A bet is listed whole when any of its rows passes the conditions.
    const bool allListed =
        std::all_of(m_rows.begin(), m_rows.end(), [](const ScanInfo& r) { return r.listed; });
    if (!allListed) {
        std::vector<qint32> matched;
        for (const ScanInfo& r : m_rows) {
            if (r.listed) {
                matched.push_back(r.id);
            }
        }
        std::sort(matched.begin(), matched.end());
        matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
        m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                    [&matched](const ScanInfo& r) {
                                        return !std::binary_search(matched.begin(), matched.end(), r.id);
                                    }),
                     m_rows.end());
    }
    // Newest first: date and id descending, legs in order.
    std::sort(m_rows.begin(), m_rows.end(), [](const ScanInfo& a, const ScanInfo& b) {
        if (a.day != b.day) {
            return a.day > b.day;
        }
        return a.id != b.id ? a.id > b.id : legOrder(a, b);
    });
    prepareFolding();
}

void BetListBuilder::reserveFolded(int rows)
{
    const size_t room = withRoom(static_cast<size_t>(rows));
    m_store.m_bets.reserve(room);
    m_store.m_legs.reserve(room);
    m_store.m_firstLegFigures.reserve(room);
    m_store.m_surebetLegs.reserve(room);
}

void BetListBuilder::prepareFolding()
{
    const Settings& s = m_source.settings;
    m_layout = s.GridLayout == 3 || s.GridLayout == 2 ? s.GridLayout : 1;
    m_store.m_colours = {s.PenColor, s.WinColor, s.Win2Color, s.RetColor, s.Los2Color, s.LosColor};
    m_converter = std::make_unique<MainConverter>(m_source.rates, s.MainCurrency, m_store.m_refs.currencies);
}

namespace
{
// Whether bet a is listed above bet b: newer date, then higher id; an unread date goes last.
bool listedAbove(const ListedBet& a, const ListedBet& b)
{
    return a.day != b.day ? a.day > b.day : a.id > b.id;
}
} // namespace

void BetListBuilder::fillBet(ListedBet& b)
{
    const LegSpan legs{m_store.m_legs, b.firstLeg, b.legs};
    switch (b.type) {
    case BetExpress:
        fillExpress(b, legs);
        break;
    case BetSystem:
        fillSystem(b, legs);
        break;
    case BetSurebet:
        fillSurebet(b, legs);
        break;
    case BetBonus:
        fillBonus(b, legs[0]);
        break;
    default:
        fillSingle(b, legs[0]);
        break;
    }
}

std::vector<BetHead> BetListBuilder::takeHeads()
{
    std::vector<ListedLeg>& legs = m_store.m_legs;
    // The listed legs in list order, as places among the legs of this scan.
    std::vector<qint32> order;
    order.reserve(legs.size() - m_legBase);
    for (const ScanInfo& r : m_rows) {
        order.push_back(r.at - static_cast<qint32>(m_legBase));
        m_store.m_maxBetId = std::max(m_store.m_maxBetId, r.id);
    }
    const qint32 orderBase = static_cast<qint32>(m_legBase);
    size_t bets = 0;
    for (size_t i = 0; i < m_rows.size(); i = betEnd(m_rows, i)) {
        ++bets;
    }
    std::vector<BetHead> heads;
    heads.reserve(bets);
    for (size_t i = 0; i < m_rows.size();) {
        const size_t end = betEnd(m_rows, i);
        heads.push_back(headOf(m_rows, i, end, orderBase + static_cast<qint32>(i)));
        i = end;
    }
    // Assigning {} would keep the capacity: the rows' memory is let go only by a swap.
    std::vector<ScanInfo>().swap(m_rows);
    ArrangeLegs(legs, m_legBase, order);
    return heads;
}

BetHead BetListBuilder::headOf(const std::vector<ScanInfo>& rows, size_t i, size_t end, qint32 firstLeg)
{
    const ScanInfo& r = rows[i];
    BetHead h;
    h.day = r.day;
    h.id = r.id;
    h.firstLeg = firstLeg;
    h.note = r.note;
    // The bet's profile is its first row's.
    h.profile = r.profile;
    h.legs = static_cast<qint16>(end - i);
    h.systemK = r.systemK;
    h.type = r.type;
    if (r.type == BetSurebet) {
        // By place in the store; later legs go after: the entries stay sorted.
        for (size_t k = i; k < end; ++k) {
            m_store.m_surebetLegs.push_back({firstLeg + static_cast<qint32>(k - i), rows[k].profile, 0.0});
        }
    }
    return h;
}

ListedBet BetListBuilder::foldBet(const BetHead& head)
{
    ListedBet b = UnfilledBet(head);
    fillBet(b);
    if (m_full) {
        b.height = static_cast<qint16>(RowHeight(m_layout, b.type, b.legs));
        b.foldedHeight = FoldedRowHeight;
    }
    return b;
}

void BetListBuilder::unfold(const ListedBet& listed)
{
    ListedBet b = UnfilledBet(listed);
    m_sign = -1;
    fillBet(b);
    m_sign = 1;
}

ListSelection BetListBuilder::fold()
{
    if (m_folding) {
        finishScannedBets();
        return {};
    }
    prepareFold();
    m_store.m_layout = m_layout;
    m_store.m_precision = m_source.settings.Precision;
    const std::vector<BetHead> heads = takeHeads();
    m_store.m_bets.reserve(withRoom(heads.size()));
    ListSelection selection;
    int offset = 0;
    int done = m_total / 2;
    for (const BetHead& head : heads) {
        const int row = static_cast<int>(m_store.m_bets.size());
        ListedBet b = foldBet(head);
        if (m_full) {
            offset += 1;
            if (m_selectBetId != 0 && b.id == m_selectBetId && selection.row < 0) {
                selection.row = row;
                selection.scrollPos = offset;
            }
            offset += LoadedRowHeight(m_layout, b.type, b.legs);
        }
        m_store.m_bets.push_back(b);
        for (int k = 0; k < head.legs; ++k) {
            report(++done);
        }
    }
    std::reverse(m_store.m_bets.begin(), m_store.m_bets.end());
    if (m_progress) {
        m_progress(m_total, m_total);
    }
    m_list.gridHeight = offset;
    m_list.missingRates = m_converter->missing();
    if (m_full) {
        // The figures are read once and dropped: their room is not worth a copy.
        trimLegs();
    }
    return selection;
}

int BetListBuilder::splice(const std::vector<qint32>& ids)
{
    prepareFold();
    // The store's bets oldest first: position = age.
    std::vector<ListedBet>& bets = m_store.m_bets;
    auto rowAt = [&bets](size_t age) { return static_cast<int>(bets.size() - 1 - age); };
    auto listedBelow = [](const ListedBet& a, const ListedBet& b) { return listedAbove(b, a); };
    const ListCounting counting(m_source.filters, m_source.lang, m_source.settings.ComboLineBreak);
    const int layout = m_store.m_layout;
    // The oldest bet taken out or put in: the running balance is walked again from there.
    std::optional<ListedBet> oldest;
    auto noteOldest = [&oldest](const ListedBet& b) {
        if (!oldest || listedAbove(*oldest, b)) {
            oldest = b;
        }
    };
    // Out: what each changed bet added is taken back; its export mark stays with its id (it
    // comes back folded, as after a refresh).
    QHash<qint32, quint16> kept;
    constexpr quint16 keptFlags = ListedBet::Marked;
    // Looked for from the newest, where changes mostly are, until every changed bet that may be
    // held is found; ids above every held one are bets saved since.
    size_t sought = static_cast<size_t>(
        std::count_if(ids.begin(), ids.end(), [this](qint32 id) { return id <= m_store.m_maxBetId; }));
    std::vector<size_t> gone; // newest first
    for (size_t age = bets.size(); sought > 0 && age-- > 0;) {
        const ListedBet& b = bets[age];
        if (!std::binary_search(ids.begin(), ids.end(), b.id)) {
            continue;
        }
        --sought;
        counting.count(m_store, rowAt(age), m_list.figures, -1);
        unfold(b);
        kept.insert(b.id, b.flags & keptFlags);
        m_list.gridHeight -= 1 + LoadedRowHeight(layout, b.type, b.legs);
        noteOldest(b);
        gone.push_back(age);
    }
    // The conversions of the bets taken out that found no rate are no longer missing.
    const int missingOut = m_converter->missing();
    // From the newest, so each erase moves only the few bets after it. The legs of a bet taken
    // out stay unreferenced until the next refresh; a surebet's own leg figures go now.
    for (const size_t age : gone) {
        const ListedBet& b = bets[age];
        if (b.type == BetSurebet) {
            std::vector<SurebetLegFigures>& own = m_store.m_surebetLegs;
            const auto first = own.begin() + static_cast<std::ptrdiff_t>(m_store.surebetLegsAt(b));
            own.erase(first, first + b.legs);
        }
        bets.erase(bets.begin() + static_cast<std::ptrdiff_t>(age));
    }
    // In: each bet read anew goes to its place, its legs after the legs held.
    for (const BetHead& head : takeHeads()) {
        ListedBet b = foldBet(head);
        const auto it = kept.constFind(b.id);
        if (it != kept.constEnd()) {
            b.flags = static_cast<quint16>((b.flags & ~keptFlags) | it.value());
        }
        const auto at = bets.insert(std::lower_bound(bets.begin(), bets.end(), b, listedBelow), b);
        counting.count(m_store, rowAt(static_cast<size_t>(at - bets.begin())), m_list.figures, 1);
        m_list.gridHeight += 1 + LoadedRowHeight(layout, b.type, b.legs);
        noteOldest(b);
    }
    const int missingIn = m_converter->missing() - missingOut;
    m_list.missingRates += missingIn - missingOut;
    if (!oldest) {
        return static_cast<int>(bets.size());
    }
    // The oldest change, or where it was: every bet from there on walks again.
    return static_cast<int>(std::lower_bound(bets.begin(), bets.end(), *oldest, listedBelow) - bets.begin());
}

void BetListBuilder::trimLegs()
{
    std::vector<ListedLeg>& legs = m_store.m_legs;
    if (legs.size() >= legs.capacity() / 2) {
        return;
    }
    std::vector<ListedLeg> kept;
    kept.reserve(withRoom(legs.size()));
    kept.assign(legs.begin(), legs.end());
    legs.swap(kept);
}

ListSelection BuildBetList(const ListSource& source, int selectBetId, const QDate& today, BetList& list,
                           const RefreshProgress& progress, ListDetail detail, int twoReadersFromRows)
{
    if (!source.filters.isSafe()) {
        throw DbError(QStringLiteral("A filter condition holds more than ids and column names."));
    }
    BetListBuilder builder(source, selectBetId, list, progress, detail, twoReadersFromRows);
    builder.scan(today);
    ListSelection selection = builder.fold();
    ListStatistics& stats = list.stats;
    stats.computePeriodBalances();
    stats.computeRunningBalance(list.rows);
    return selection;
}

void UpdateBuiltList(const ListSource& source, const std::vector<qint32>& betIds, const QDate& today,
                     BetList& list)
{
    if (!source.filters.isSafe()) {
        throw DbError(QStringLiteral("A filter condition holds more than ids and column names."));
    }
    std::vector<qint32> ids = betIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // The builder keeps a reference to the progress callback: it must outlive the builder.
    const RefreshProgress noProgress;
    BetListBuilder builder(source, 0, list, noProgress, ListDetail::Full);
    // The scan reads before anything changes: a database error leaves the list as it was.
    builder.scan(today, &ids);
    const int fromAge = builder.splice(ids);
    list.stats.computePeriodBalances();
    list.stats.computeRunningBalance(list.rows, fromAge);
}
