#pragma once
// A LibreTranslate-compatible server on 127.0.0.1, run for a test by the
// project's script tests/support/libretranslate_stand_in.py: it answers
// POST /translate as the documented API does, errors included. It ends with
// the test (its input closes).
#include <QProcess>
#include <QString>
#include <QStringList>

namespace penvox::testing {

class LibreTranslateStandIn {
public:
    // `apiKey`: the key the server demands; empty: none.
    explicit LibreTranslateStandIn(const QString& apiKey = {}) {
        QStringList arguments{QStringLiteral(PENVOX_LIBRETRANSLATE_STAND_IN)};
        if (!apiKey.isEmpty()) arguments << QStringLiteral("--api-key") << apiKey;
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("python3"), arguments);
        if (!process_.waitForStarted(5000)) return;
        // The first line it prints is its port.
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {}
        port_ = process_.readLine().trimmed().toUShort();
    }
    ~LibreTranslateStandIn() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
    LibreTranslateStandIn(const LibreTranslateStandIn&) = delete;
    LibreTranslateStandIn& operator=(const LibreTranslateStandIn&) = delete;

    bool running() const { return port_ != 0; }
    // "http://127.0.0.1:port"
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

private:
    QProcess process_;
    quint16 port_ = 0;
};

}  // namespace penvox::testing
