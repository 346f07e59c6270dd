#pragma once
// A small HTTP server on 127.0.0.1 for the update tests. It answers a fixed table of paths,
// serves at most a bounded number of requests and closes itself after a time limit, so a test
// that goes wrong never leaves it listening.

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tesseron::testing {

class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders;         // e.g. "Location: /x\r\n"
        bool stallAfterHeaders = false;  // send the headers and part of the body, then nothing
        qint64 advertisedLength = -1;    // Content-Length to claim instead of the body's size;
                                         // kNoLength: none, the end of the body is the close
    };

    static constexpr qint64 kNoLength = -2;

    explicit LocalHttpServer(int requestLimit = 40, int lifetimeMilliseconds = 120000) : requestsLeft_(requestLimit) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { Accept(); });
        lifetime_.setSingleShot(true);
        QObject::connect(&lifetime_, &QTimer::timeout, [this] { server_.close(); });
        lifetime_.start(lifetimeMilliseconds);
    }

    void Serve(const QByteArray& path, Answer answer) { answers_[path] = std::move(answer); }
    void Serve(const QByteArray& path, const QByteArray& body) { answers_[path] = Answer{200, body, {}, false, -1}; }

    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    bool IsListening() const { return server_.isListening(); }
    int RequestsServed() const { return served_; }

private:
    void Accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(&server_);
            auto* request = new QByteArray;
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
                delete request;
                socket->deleteLater();
            });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                const qsizetype end = request->indexOf("\r\n\r\n");
                if (end < 0) return;
                const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                request->clear();
                Respond(socket, words.size() >= 2 ? words[1] : QByteArray("/"));
            });
        }
    }

    void Respond(QTcpSocket* socket, const QByteArray& path) {
        if (requestsLeft_-- <= 0) {
            server_.close();
            socket->abort();
            return;
        }
        ++served_;
        const auto found = answers_.constFind(path);
        const Answer answer = found != answers_.constEnd() ? *found : Answer{404, "not found", {}, false, -1};
        const qint64 length = answer.advertisedLength == -1 ? answer.body.size() : answer.advertisedLength;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + Reason(answer.status) + "\r\n" +
                          (length >= 0 ? "Content-Length: " + QByteArray::number(length) + "\r\n" : QByteArray()) +
                          "Content-Type: application/octet-stream\r\nConnection: close\r\n" + answer.extraHeaders +
                          "\r\n";
        if (answer.stallAfterHeaders) {
            socket->write(head + answer.body.left(answer.body.size() / 2));
            return;  // nothing more until the client gives up
        }
        socket->write(head + answer.body);
        socket->disconnectFromHost();
    }

    static QByteArray Reason(int status) {
        switch (status) {
            case 200: return "OK";
            case 301: return "Moved Permanently";
            case 302: return "Found";
            case 404: return "Not Found";
            default: return "Status";
        }
    }

    QTcpServer server_;
    QTimer lifetime_;
    QMap<QByteArray, Answer> answers_;
    int requestsLeft_;
    int served_ = 0;
};

}  // namespace tesseron::testing
