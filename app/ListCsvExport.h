#pragma once

struct AppContext;

// Asks for a file and writes the listed bets to it as CSV, the same bytes `quorvex-cli list`
// prints for the same selection; then says where the file went. A failure is shown as an error.
// False when nothing was written (cancelled, no list or failed).
bool ExportListCsv(AppContext& ctx);
