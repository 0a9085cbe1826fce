#pragma once
// A network answering from a script, in the background (on the next turn of
// the event loop), or passing requests on to a real one; every GET, POST and
// probe is recorded.
#include "platform/network.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <deque>

namespace penvox {

class FakeNetwork : public virtual Network {
public:
    // The answer to a GET of `url`. A GET without an answer waits until
    // answerPendingHttp gives one.
    void setHttpAnswer(const QString& url, const QByteArray& body) { http_[url] = body; }
    // Answers every GET and POST still waiting with `body` (empty: they
    // failed). A POST always waits for this.
    void answerPendingHttp(const QByteArray& body = {});
    int pendingHttp() const { return static_cast<int>(pendingHttp_.size()); }
    // What connection probes find.
    void setReachable(bool reachable) { reachable_ = reachable; }
    // When set, GETs and probes go out through this network (the real one,
    // e.g. to a local server); they are still recorded here.
    Network* network = nullptr;

    QStringList httpRequests;
    QStringList probes;
    struct Post {
        QString url;
        QByteArray contentType;
        QByteArray body;
    };
    QList<Post> posts;

    void httpGet(const QString& url, int timeoutMs, QObject* context,
                 std::function<void(const QByteArray& body)> done) override;
    void httpPost(const QString& url, const QByteArray& contentType, const QByteArray& body, int timeoutMs,
                  QObject* context, std::function<void(const QByteArray& body)> done) override;
    void probeConnection(const QString& url, int timeoutMs, QObject* context,
                         std::function<void(bool reachable)> done) override;

private:
    QMap<QString, QByteArray> http_;
    struct PendingHttp {
        QPointer<QObject> context;
        std::function<void(const QByteArray&)> done;
    };
    std::deque<PendingHttp> pendingHttp_;
    bool reachable_ = true;
};

}  // namespace penvox
