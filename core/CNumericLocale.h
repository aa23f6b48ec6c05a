#pragma once

#include <clocale>
#include <locale.h>
#if defined(_WIN32)
#include <string>
#endif

// While alive, this thread prints and reads numbers the C way ("8.5"), whatever the user's
// locale: a library that writes numbers with printf (the spreadsheet writer) then writes the
// point its file format requires. The program's own number texts never depend on it.
class CNumericLocale
{
public:
    CNumericLocale()
    {
#if defined(_WIN32)
        m_previousMode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        m_previous = previous ? previous : "C";
        std::setlocale(LC_NUMERIC, "C");
#else
        m_c = newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE));
        if (m_c) {
            m_previous = uselocale(m_c);
        }
#endif
    }
    ~CNumericLocale()
    {
#if defined(_WIN32)
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        _configthreadlocale(m_previousMode);
#else
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
#endif
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
#if defined(_WIN32)
    int m_previousMode = 0;
    std::string m_previous;
#else
    locale_t m_c = nullptr;
    locale_t m_previous = nullptr;
#endif
};
