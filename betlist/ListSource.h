#pragma once

class Database;
class LangTexts;
class RatesCursor;
struct FilterFragments;
struct Settings;
struct ViewSettings;

// What the bet list is read and counted with: the journal, the settings and language texts in
// force, the dated rates and the view with the filter bar's conditions.
struct ListSource {
    Database& db;
    const Settings& settings;
    const LangTexts& lang;
    const RatesCursor& rates;
    const ViewSettings& view;
    const FilterFragments& filters;
};
