#pragma once
// The translation window "Penvox划词翻译 v1.3": once a second it looks at the
// editor's selection, sends a new one to the translation service with the
// chosen language pair and shows the answer; "插入翻译结果" puts the
// translation behind the selected word. The service is the designed one or a
// LibreTranslate server, as the settings say at each request. Requests run
// in the background (10 s, 1 MiB); while one is pending no new one is sent.
#include "app/base/editor_tools.h"
#include "app/companions/translation_service.h"
#include "platform/network.h"

#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QPlainTextEdit;
class QTimer;

namespace penvox {

class TranslationWindow : public QWidget {
    Q_OBJECT
public:
    // `service` says where the requests go; it is asked when the window
    // opens (for the connectivity probe) and at every request.
    TranslationWindow(EditorTools tools, Network& network, std::function<TranslationService()> service,
                      QWidget* parent);

    static constexpr int kTimeoutMs = 10000;
    // How long a request may take (kTimeoutMs unless a test shortens it).
    void setRequestBound(int ms) { boundMs_ = ms; }

    void tick();
    void insertResult();
    bool requestPending() const { return pending_; }

private:
    void probe();
    void stop(const QString& why);
    void translate(const QString& text);
    void translateDesigned(const QString& host, const QString& text);
    void translateLibre(const TranslationService& service, const QString& text);
    // The result box shows a translation in the program's text (GBK).
    void showResult(const std::string& gbkResult);

    EditorTools tools_;
    Network& network_;
    std::function<TranslationService()> service_;
    QPlainTextEdit* source_;
    QPlainTextEdit* result_;
    QComboBox* pairs_;
    QTimer* timer_;
    bool pending_ = false;
    int boundMs_ = kTimeoutMs;
};

}  // namespace penvox
