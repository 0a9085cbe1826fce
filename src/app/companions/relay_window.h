#pragma once
// The relay window "P穿越 v2.0": hands the editor's text to another running
// program through the relay file, in either protocol version, and takes a
// text from it. Its label `提示` is the status line. Closing it deletes the
// relay file, which ends a transfer still waiting. The relay folder and file
// are checked on every use (core/writing/relay_place): what the relay refuses
// is said in the status line.
#include "app/base/editor_tools.h"
#include "core/writing/relay_file.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace penvox {

class RelayWindow : public QWidget {
    Q_OBJECT
public:
    RelayWindow(EditorTools tools, QWidget* parent);

    static constexpr int kPollMs = 500;

    void send(relay::Version version);
    void receive(relay::Version version);
    QString status() const;

signals:
    // What stands at the relay file's name could not be taken away.
    void couldNotTakeAway(const QString& reason);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void poll();
    void setStatus(const QString& text);
    void takeAway();

    EditorTools tools_;
    QString relayFile_;
    QLabel* status_;
    QTimer* poll_;
};

}  // namespace penvox
