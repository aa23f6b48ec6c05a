#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One copy of the program per user. The first start listens on a local socket; a later start
// finds it there, asks it to come to the front and ends. A socket file left by a crashed copy
// answers nothing and is replaced.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // key names the socket and its lock file; defaultKey() is the program's own.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The program's key: its name and the user's, so that users of one machine do not meet.
    static QString defaultKey();

    // True when this is the first copy (it now listens); false when another copy answered and
    // was asked to activate itself.
    bool start();

Q_SIGNALS:
    // A later start asked this copy to come to the front.
    void activationRequested();

private:
    bool askRunningCopy();
    void onNewConnection();

    QString m_key;
    QLocalServer* m_server = nullptr;
};
