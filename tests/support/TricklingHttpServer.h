#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// An HTTP server on 127.0.0.1 that answers every GET with a 200 status line and then trickles
// its body: `chunk` every `intervalMs`, with no length announced, ending the reply only after
// `chunks` chunks. A slow server keeps a client's silence timeout from firing; a fast one with
// large chunks sends more than a client takes in.
class TricklingHttpServer
{
public:
    TricklingHttpServer(QByteArray chunk, int intervalMs, int chunks)
        : m_chunk(std::move(chunk)), m_intervalMs(intervalMs), m_chunks(chunks)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Requests answered so far.
    int requests = 0;

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
                socket->setProperty("request", request);
                if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) {
                    return;
                }
                socket->setProperty("answered", true);
                ++requests;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
                auto* timer = new QTimer(socket);
                QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer] {
                    int sent = timer->property("sent").toInt();
                    if (sent >= m_chunks) {
                        timer->stop();
                        socket->disconnectFromHost();
                        return;
                    }
                    socket->write(m_chunk);
                    timer->setProperty("sent", sent + 1);
                });
                timer->start(m_intervalMs);
            });
        }
    }

    QTcpServer m_server;
    QByteArray m_chunk;
    int m_intervalMs;
    int m_chunks;
};
