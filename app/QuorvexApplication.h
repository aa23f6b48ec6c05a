#pragma once

#include <QApplication>
#include <functional>

// The application object. An error that escapes an event handler (a database failure, say) is
// shown to the user instead of ending the program.
class QuorvexApplication : public QApplication
{
    Q_OBJECT
public:
    QuorvexApplication(int& argc, char** argv);

    // Shows the text of an escaped error; without one the error is written to the log.
    void setErrorHandler(std::function<void(const QString&)> handler) { m_errorHandler = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(const QString& text);

    std::function<void(const QString&)> m_errorHandler;
};
