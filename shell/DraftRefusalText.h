/*
 * Maps each draft refusal to the index of the language text a window shows for it, through one
 * switch that keeps no state. The stake refusal picks its text by bet type. The two name refusals
 * borrow NameRefusalText, so bet drafts and plain name fields show the same words.
 */
#pragma once

#include "journal/BetCodes.h"
#include "journal/BetDraft.h"
#include "shell/NameRefusalText.h"

// The language text a window shows for a refused bet draft of that type (a bonus's stake is
// its amount).
inline int DraftRefusalText(DraftRefusal refusal, int type)
{
    // None, and any value the switch does not name, falls through to text 1 at the end.
    switch (refusal) {
    case DraftRefusal::None:
        break;
    case DraftRefusal::InvalidShape:
        return 895;
    case DraftRefusal::BetNotFound:
        return 5;
    case DraftRefusal::MissingProfile:
        return 269;
    case DraftRefusal::MissingBookie:
        return 218;
    case DraftRefusal::MissingAccount:
        return 219;
    case DraftRefusal::MissingExchangeSide:
        return 264;
    case DraftRefusal::StakeOutOfRange:
        // Only a bonus gets its own wording; every other type shares 890.
        return type == BetBonus ? 894 : 890;
    case DraftRefusal::LiabilityOutOfRange:
        return 893;
    case DraftRefusal::PaymentOutOfRange:
        return 1081;
    case DraftRefusal::CombinedOddsOutOfRange:
        return 1080;
    case DraftRefusal::OddsNotNumber:
        return 222;
    case DraftRefusal::OddsNotAboveOne:
        return 249;
    case DraftRefusal::OddsOutOfRange:
        return 891;
    case DraftRefusal::MissingSport:
        return 223;
    case DraftRefusal::MissingTeam1:
        return 224;
    case DraftRefusal::MissingChamp:
        return 226;
    case DraftRefusal::MissingBase:
        return 268;
    case DraftRefusal::UnknownEventId:
        return 896;
    case DraftRefusal::NameRefused:
        // A control character and a leg separator keep the texts that name fields use.
        return NameRefusalText(NameRefusal::ControlCharacter);
    case DraftRefusal::NameWithLegSeparator:
        return NameRefusalText(NameRefusal::LegSeparator);
    case DraftRefusal::TooFewLegs:
        return 245;
    case DraftRefusal::SystemTooFewLegs:
        return 256;
    case DraftRefusal::SystemTooManyLegs:
        return 885;
    case DraftRefusal::SystemWithoutK:
        return 252;
    case DraftRefusal::SurebetLegWithoutMoney:
        return 271;
    case DraftRefusal::ClosingOddsInvalid:
        return 1342;
    }
    return 1;
}
