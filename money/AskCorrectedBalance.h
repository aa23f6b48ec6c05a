#pragma once

#include <QString>
#include <optional>

struct AppContext;

// A balance the user types to correct a purse or account: asks whether to correct it at all,
// then for the figure (offering `current`), and refuses a text that is no number or lies beyond
// the balance limits. Empty when the user gave none or it was refused (after saying why).
struct CorrectedBalance {
    double value = 0;
    QString typed; // as the user wrote it, shown until the grid is refilled
};
std::optional<CorrectedBalance> AskCorrectedBalance(AppContext& ctx, const QString& current);
