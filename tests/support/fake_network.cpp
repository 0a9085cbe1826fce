#include "support/fake_network.h"

#include <QTimer>

namespace penvox {

void FakeNetwork::httpGet(const QString& url, int timeoutMs, QObject* context,
                          std::function<void(const QByteArray& body)> done) {
    httpRequests << url;
    if (network) {
        network->httpGet(url, timeoutMs, context, std::move(done));
        return;
    }
    if (!http_.contains(url)) {
        pendingHttp_.push_back({context, std::move(done)});
        return;
    }
    const QByteArray body = http_.value(url);
    QTimer::singleShot(0, context, [done, body] { done(body); });
}

void FakeNetwork::httpPost(const QString& url, const QByteArray& contentType, const QByteArray& body, int timeoutMs,
                           QObject* context, std::function<void(const QByteArray& body)> done) {
    posts.append({url, contentType, body});
    if (network) {
        network->httpPost(url, contentType, body, timeoutMs, context, std::move(done));
        return;
    }
    pendingHttp_.push_back({context, std::move(done)});
}

void FakeNetwork::probeConnection(const QString& url, int timeoutMs, QObject* context, std::function<void(bool)> done) {
    probes << url;
    if (network) {
        network->probeConnection(url, timeoutMs, context, std::move(done));
        return;
    }
    const bool reachable = reachable_;
    QTimer::singleShot(0, context, [done, reachable] { done(reachable); });
}

void FakeNetwork::answerPendingHttp(const QByteArray& body) {
    std::deque<PendingHttp> pending;
    pending.swap(pendingHttp_);
    for (PendingHttp& request : pending)
        if (request.context && request.done) request.done(body);
}

}  // namespace penvox
