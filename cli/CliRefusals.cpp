/*
 * Maps refusal codes from bet drafts and central-bank rate lists to the fixed English texts the
 * command line prints. Each function is one switch over its enumeration with no default branch. A
 * listed code returns its sentence; None, and any value outside the listed ones, falls out of the
 * switch to an empty string. Draft texts are whole phrases. Rate-list texts finish a sentence
 * begun by the caller, so they begin in lower case and carry no final stop.
 */
#include "cli/CliRefusals.h"

#include "money/BoundedGet.h"

QString DraftRefusalText(DraftRefusal refusal)
{
    switch (refusal) {
    case DraftRefusal::None:
        // No refusal has no text; the empty string comes from the return after the switch.
        break;
    case DraftRefusal::InvalidShape:
        return QStringLiteral("the bet is not complete");
    case DraftRefusal::BetNotFound:
        return QStringLiteral("the bet is not stored");
    case DraftRefusal::MissingProfile:
        // The texts for missing profile, bookmaker and account name the command option that
        // chooses one.
        return QStringLiteral("no such profile (name one with --profile)");
    case DraftRefusal::MissingBookie:
        return QStringLiteral("no such bookmaker (name one with --bookie)");
    case DraftRefusal::MissingAccount:
        return QStringLiteral("the bookmaker has no such account (name one with --account)");
    case DraftRefusal::MissingExchangeSide:
        // An exchange bet needs a side; the text names the two options that give it.
        return QStringLiteral("the bookmaker is an exchange: say --back or --lay");
    case DraftRefusal::StakeOutOfRange:
        return QStringLiteral("the stake is below one cent or above the largest stake");
    case DraftRefusal::LiabilityOutOfRange:
        return QStringLiteral("the liability of the lay bet is above the largest stake");
    case DraftRefusal::PaymentOutOfRange:
        return QStringLiteral("the bet would pay more than one bet may");
    case DraftRefusal::CombinedOddsOutOfRange:
        return QStringLiteral("the combined odds are beyond the largest");
    case DraftRefusal::OddsNotNumber:
        return QStringLiteral("the odds are no number");
    case DraftRefusal::OddsNotAboveOne:
        return QStringLiteral("the odds are not above 1");
    case DraftRefusal::OddsOutOfRange:
        return QStringLiteral("the odds are beyond the largest offered");
    case DraftRefusal::MissingSport:
        return QStringLiteral("no sport");
    case DraftRefusal::MissingTeam1:
        return QStringLiteral("no first team");
    case DraftRefusal::MissingChamp:
        return QStringLiteral("no championship");
    case DraftRefusal::MissingBase:
        return QStringLiteral("no market");
    case DraftRefusal::UnknownEventId:
        return QStringLiteral("an event name is not stored");
    case DraftRefusal::NameRefused:
        return QStringLiteral("a name holds a control character");
    case DraftRefusal::NameWithLegSeparator:
        // The mark is quoted in the text as it stands, so the user can find it in the name.
        return QStringLiteral("a name holds the leg mark \"|=|\"");
    case DraftRefusal::TooFewLegs:
        return QStringLiteral("fewer than 2 legs");
    case DraftRefusal::SystemTooFewLegs:
        return QStringLiteral("a system of fewer than 3 legs");
    case DraftRefusal::SystemTooManyLegs:
        return QStringLiteral("a system of more legs than can be settled");
    case DraftRefusal::SystemWithoutK:
        return QStringLiteral("the system's legs per combination are not given");
    case DraftRefusal::SurebetLegWithoutMoney:
        return QStringLiteral("a leg without bookmaker, account or stake");
    case DraftRefusal::ClosingOddsInvalid:
        return QStringLiteral("the closing odds are no odds a bet may have");
    }
    // Reached for None and for any value not listed above.
    return QString();
}

QString BankRatesRefusalText(BankRatesRefusal refusal)
{
    switch (refusal) {
    case BankRatesRefusal::Malformed:
        return QStringLiteral("the rate list is damaged or cut off");
    case BankRatesRefusal::UnknownEncoding:
        return QStringLiteral("the rate list is in an encoding this program cannot read");
    case BankRatesRefusal::NotRates:
        return QStringLiteral("this is not a rate list of the central bank");
    case BankRatesRefusal::InvalidRate:
        return QStringLiteral(
            "the rate list holds a rate of zero or below, or far beyond any currency's value");
    case BankRatesRefusal::FutureDate:
        return QStringLiteral("the rate list is dated after tomorrow");
    case BankRatesRefusal::EarlyDate:
        return QStringLiteral("the rate list is dated before 1992, when the bank's lists begin");
    case BankRatesRefusal::TooLarge:
        // The size is given in whole megabytes by integer division, so a limit of 5.5 MB would
        // read as 5 MB.
        return QStringLiteral("the rate list is larger than %1 MB, the most this program takes in")
            .arg(MaxRatesDownloadBytes / (1024 * 1024));
    case BankRatesRefusal::None:
        break;
    }
    return QString();
}
