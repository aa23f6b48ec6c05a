#pragma once

struct AppContext;
struct MoneySummaryTexts;

// Recomputes the money figures at today's rates and returns the texts for the statistics panel.
MoneySummaryTexts UpdateMoneySummary(AppContext& ctx);
