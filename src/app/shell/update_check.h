#pragma once
// The update check: the newest version and the announcement on the page
// "技术支持", read from the project's announcement page. The request runs in
// the background (5 s, 1 MiB at most): start-up does not wait for the network,
// and the two controls are filled when the answer comes.
#include "app/base/form_context.h"
#include "platform/network.h"

#include <QByteArray>
#include <QObject>

namespace penvox {

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    UpdateCheck(FormContext context, Network& network);

    static constexpr int kTimeoutMs = 5000;

    // Sends the request; the answer fills `最新版本显示` and `公告`.
    void run();
    // What an answer (empty on any failure) shows.
    void show(const QByteArray& page);

signals:
    void started();
    void answered();

private:
    FormContext context_;
    Network& network_;
};

}  // namespace penvox
