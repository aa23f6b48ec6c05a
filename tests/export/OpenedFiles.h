#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the files the program hands to the desktop to open, so that tests see them and no
// program starts.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    OpenedFiles();
    ~OpenedFiles() override;

    QList<QUrl> urls;

public Q_SLOTS:
    void take(const QUrl& url) { urls << url; }
};
