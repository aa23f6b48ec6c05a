#pragma once

struct AppContext;
enum class ReadOnlyReason;

// Says at start-up why the journal was opened for reading only, and makes a change tried later
// refused with the same words rather than SQLite's. Nothing is said for a writable journal.
// Always true: reading goes on.
bool noticeReadOnly(AppContext& ctx, ReadOnlyReason reason);
