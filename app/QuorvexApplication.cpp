/*
 * Turns an exception thrown from any event handler into a reported message, so the event loop
 * keeps running.
 */
#include "app/QuorvexApplication.h"

#include "db/DbError.h"

#include <exception>

QuorvexApplication::QuorvexApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuorvexApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void QuorvexApplication::report(const QString& text)
{
    if (m_errorHandler) {
        m_errorHandler(text);
    } else {
        qWarning("%s", qPrintable(text));
    }
}
