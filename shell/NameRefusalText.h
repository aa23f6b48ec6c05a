#pragma once

#include "core/TypedNames.h"

// The language text a window shows for a refused name; 0 for none.
inline int NameRefusalText(NameRefusal refusal)
{
    switch (refusal) {
    case NameRefusal::ControlCharacter:
        return 870;
    case NameRefusal::LegSeparator:
        return 1120;
    case NameRefusal::None:
        break;
    }
    return 0;
}
