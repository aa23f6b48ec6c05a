#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A small HTTP server on 127.0.0.1 for tests: answers GET by the request's path and query with
// a fixed body (404 for any other), and records every request line. It also serves as a proxy:
// a request line that carries an absolute address is answered by that address's path.
class LocalHttpServer
{
public:
    LocalHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    quint16 port() const { return m_server.serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }
    // Answers `target` (path with query, e.g. "/cgi-bin/update.cgi?&v=1.2.0") with the body.
    void serve(const QString& target, const QByteArray& body) { m_bodies.insert(target, body); }
    // Stops listening: later requests fail to connect.
    void close() { m_server.close(); }
    // The request lines received, in order ("GET /path HTTP/1.1").
    QStringList requests;

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto* buffer = new QByteArray;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (!buffer->contains("\r\n\r\n")) {
                    return;
                }
                const QByteArray line = buffer->left(buffer->indexOf("\r\n"));
                requests << QString::fromLatin1(line);
                QString target = QString::fromLatin1(line.split(' ').value(1));
                if (target.startsWith(QLatin1String("http://"))) {
                    const QUrl url(target);
                    target = url.path() + (url.hasQuery() ? QLatin1Char('?') + url.query() : QString());
                }
                const auto it = m_bodies.constFind(target);
                QByteArray answer;
                if (it == m_bodies.constEnd()) {
                    answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                } else {
                    answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                             QByteArray::number(it.value().size()) + "\r\nConnection: close\r\n\r\n" +
                             it.value();
                }
                buffer->clear();
                socket->write(answer);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                delete buffer;
                socket->deleteLater();
            });
        }
    }

    QTcpServer m_server;
    QMap<QString, QByteArray> m_bodies;
};
