#pragma once
// The network, always in the background: a bounded GET, a bounded POST and a
// probe whether a web server answers at all.
#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

namespace penvox {

class Network {
public:
    virtual ~Network() = default;

    // A GET in the background: `done` receives the body, empty on any failure,
    // once the answer is complete, bounded by timeoutMs and 1 MiB. It is
    // called on the window thread, and not at all once `context` is gone.
    virtual void httpGet(const QString& url, int timeoutMs, QObject* context,
                         std::function<void(const QByteArray& body)> done) = 0;

    // A POST in the background: `body` sent as `contentType` (e.g.
    // "application/json"); `done` receives the answer's body as for httpGet
    // (empty on any failure, an error status included), bounded alike.
    virtual void httpPost(const QString& url, const QByteArray& contentType, const QByteArray& body, int timeoutMs,
                          QObject* context, std::function<void(const QByteArray& body)> done) = 0;

    // Whether a web server answers at `url` at all (any status), in the
    // background, bounded by timeoutMs; `done` as for httpGet.
    virtual void probeConnection(const QString& url, int timeoutMs, QObject* context,
                                 std::function<void(bool reachable)> done) = 0;
};

}  // namespace penvox
