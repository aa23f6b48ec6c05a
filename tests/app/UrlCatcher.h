#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes the addresses the program hands to the desktop for the given schemes, so that tests
// see them and no browser starts.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    explicit UrlCatcher(const QStringList& schemes);
    ~UrlCatcher() override;

    QList<QUrl> urls;

public Q_SLOTS:
    void take(const QUrl& url) { urls << url; }

private:
    QStringList m_schemes;
};
