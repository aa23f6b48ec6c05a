#pragma once

#include "export/ForumPost.h"

#include <QString>

// Template files (*.qxt): an INI file with section [Template], keys Template0 … Template9 (the
// line templates) and Color1 … Color4 (the colour names).

// Reads a template file. Missing keys, and every key of a file that cannot be read, give empty
// templates and "Black". The names are returned as written; the dialog keeps its selection for
// a name it does not offer.
ForumTemplates LoadTemplateFile(const QString& path);
// Writes the templates and colours to the file; false (with the reason) when it cannot be written.
bool SaveTemplateFile(const QString& path, const ForumTemplates& templates, QString* error = nullptr);

// [Options] BetNumber of the settings file: the number of the first bet of the next post,
// "1" when absent. Kept as text: the dialog's edit shows it as it stands.
QString ReadBetNumberOption(const QString& iniPath);
bool WriteBetNumberOption(const QString& iniPath, int number);
// Remembers the template file loaded last ([Options] Template).
bool WriteForumTemplateOption(const QString& iniPath, const QString& path);
