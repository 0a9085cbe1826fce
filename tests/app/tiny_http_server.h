#pragma once
// A tiny HTTP server on 127.0.0.1 answering each path with a canned response,
// standing in for the web services the program talks to.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <map>

namespace penvox::testing {

struct CannedResponse {
    QByteArray statusLine = "200 OK";
    QByteArray extraHeaders;
    QByteArray body;
    bool sendLength = true;  // false: the body ends when the connection closes
    bool silent = false;     // never answers at all
    int delayMs = 0;         // how long the answer takes
};

class TinyHttpServer {
public:
    TinyHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(&server_);
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, &server_, [this] { ++closedConnections; });
            }
        });
    }
    // A path without a query also answers requests to it with any query.
    void route(const QByteArray& path, CannedResponse response) { routes_[path] = std::move(response); }
    QString url(const QString& path) const { return QStringLiteral("http://%1%2").arg(host(), path); }
    // "127.0.0.1:port"
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    bool listening() const { return server_.isListening(); }
    // Every request target received (path and query), in order.
    QList<QByteArray> requests;
    // Connections accepted, and those the other side has closed since.
    int connections = 0;
    int closedConnections = 0;

private:
    void serve(QTcpSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QByteArray target = request.split(' ').value(1);
        request.clear();
        requests << target;
        auto found = routes_.find(target);
        if (found == routes_.end()) found = routes_.find(target.left(target.indexOf('?')));
        CannedResponse response;
        if (found != routes_.end())
            response = found->second;
        else
            response = CannedResponse{"404 Not Found", {}, "nothing here", true, false};
        if (response.silent) return;
        QByteArray head = "HTTP/1.1 " + response.statusLine + "\r\n" + response.extraHeaders;
        if (response.sendLength) head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        const QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, socket, [guard, reply = head + response.body] {
            if (!guard) return;
            guard->write(reply);
            guard->disconnectFromHost();
        });
    }

    QTcpServer server_;
    std::map<QByteArray, CannedResponse> routes_;
    std::map<QTcpSocket*, QByteArray> pending_;
};

}  // namespace penvox::testing
