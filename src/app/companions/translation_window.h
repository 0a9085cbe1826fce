#pragma once
// The translation window "Penvox划词翻译 v1.3": once a second it looks at the
// editor's selection, sends a new one to the translation service with the
// chosen language pair and shows the answer; "插入翻译结果" puts the
// translation behind the selected word. Requests run in the background
// (10 s, 1 MiB); while one is pending no new one is sent.
#include "app/base/editor_tools.h"
#include "platform/network.h"

#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QTimer;

namespace penvox {

class TranslationWindow : public QWidget {
    Q_OBJECT
public:
    // `host` is the translation service's host.
    TranslationWindow(EditorTools tools, Network& network, QString host, QWidget* parent);

    static constexpr int kTimeoutMs = 10000;
    // How long a request may take (kTimeoutMs unless a test shortens it).
    void setRequestBound(int ms) { boundMs_ = ms; }

    void tick();
    void insertResult();
    bool requestPending() const { return pending_; }

private:
    void translate(const QString& text);

    EditorTools tools_;
    Network& network_;
    QString host_;
    QPlainTextEdit* source_;
    QPlainTextEdit* result_;
    QComboBox* pairs_;
    QTimer* timer_;
    bool pending_ = false;
    int boundMs_ = kTimeoutMs;
};

}  // namespace penvox
