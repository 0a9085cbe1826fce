#include "app/companions/translation_window.h"

#include "app/forms/frame_label.h"
#include "app/forms/licence_window.h"
#include "app/forms/open_windows.h"
#include "app/forms/placed.h"
#include "app/forms/texts.h"
#include "core/text/gbk_codec.h"
#include "core/text/libre_translate.h"
#include "core/text/translation.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

namespace penvox {

namespace {
const QString kHint = QStringLiteral("目前还没有选中的词，在软件中选中词语会自动翻译");
const QString kNoNetwork = QStringLiteral("网络连接失败，请关闭后重试");
const QString kNoServer = QStringLiteral(
    "LibreTranslate 服务器的地址没有填写或无效，请在“设置”的“翻译服务”页填写，例如 http://127.0.0.1:5000");
}  // namespace

TranslationWindow::TranslationWindow(EditorTools tools, Network& network, std::function<TranslationService()> service,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), tools_(std::move(tools)), network_(network), service_(std::move(service)) {
    setUpCompanionWindow(this, QStringLiteral("Penvox划词翻译 v1.3"), QSize(397, 309));

    source_ = placed<QPlainTextEdit>(this, QStringLiteral("编辑框1"), QRect(0, 0, 392, 48), kHint);
    result_ = placed<QPlainTextEdit>(this, QStringLiteral("编辑框2"), QRect(0, 48, 392, 208));
    pairs_ = new QComboBox(this);
    pairs_->setObjectName(QStringLiteral("组合框1"));
    for (const translation::LanguagePair& pair : translation::languagePairs()) pairs_->addItem(fromUtf8(pair.entry));
    pairs_->setGeometry(0, 257, 80, 20);
    // The longer entries do not fit the box; the open list and the tip show them whole.
    pairs_->setToolTip(pairs_->currentText());
    auto* note = new FrameLabel(QStringLiteral("透明标签1"), QStringLiteral("划词翻译使用P穿越功能进行文本传输"), this);
    note->setGeometry(83, 258, 205, 16);
    auto* insert = placed<QPushButton>(this, QStringLiteral("繁简转换按钮"), QRect(292, 254, 97, 24),
                                       QStringLiteral("插入翻译结果"));
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("时钟1"));
    timer_->setInterval(1000);

    connect(timer_, &QTimer::timeout, this, &TranslationWindow::tick);
    connect(pairs_, &QComboBox::currentTextChanged, pairs_, &QComboBox::setToolTip);
    connect(insert, &QPushButton::clicked, this, &TranslationWindow::insertResult);
    connect(note, &FrameLabel::leftPressed, this, [this] { LicenceWindow::openModeless(tools_.mainWindow); });
    timer_->start();
    probe();
}

void TranslationWindow::probe() {
    // The connectivity probe: a short request to the service's host, or to
    // the LibreTranslate server's address.
    const TranslationService service = service_();
    QString url = QStringLiteral("http://%1/").arg(service.host);
    if (service.kind == TranslationService::LibreTranslate) {
        const std::optional<std::string> server = translation::libreServer(service.address.toStdString());
        if (!server) {
            // Said once the window is up, as a failed probe is.
            QTimer::singleShot(0, this, [this] { stop(kNoServer); });
            return;
        }
        url = QString::fromStdString(*server) + QLatin1Char('/');
    }
    network_.probeConnection(url, 5000, this, [this](bool reachable) {
        if (!reachable) stop(kNoNetwork);
    });
}

// The window says why it cannot translate, and stays open doing nothing.
void TranslationWindow::stop(const QString& why) {
    timer_->stop();
    tools_.dialogs.messageBox(this, texts::kProgramTitle, why);
    source_->setPlainText(why);
}

void TranslationWindow::tick() {
    const QString selected = tools_.editorBox->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
    if (!selected.isEmpty()) {
        // The same selection is never sent twice; a request waiting holds the next.
        if (selected == source_->toPlainText() || pending_) return;
        source_->setPlainText(selected);
        translate(selected);
        return;
    }
    if (source_->toPlainText().isEmpty()) source_->setPlainText(QStringLiteral(" ") + kHint);
}

void TranslationWindow::translate(const QString& text) {
    // The result shown belongs to the text shown: the last word's translation
    // is not to be inserted behind this one while its own is on the way.
    result_->clear();
    const TranslationService service = service_();
    if (service.kind == TranslationService::LibreTranslate)
        translateLibre(service, text);
    else
        translateDesigned(service.host, text);
}

void TranslationWindow::translateDesigned(const QString& host, const QString& text) {
    const std::optional<std::string> url = translation::requestUrl(
        host.toStdString(), toGbk(EditorAdapter::toProgramBreaks(text)), pairs_->currentIndex());
    if (!url) return;  // no service for this pair: the result stays empty
    pending_ = true;
    network_.httpGet(QString::fromStdString(*url), boundMs_, this, [this](const QByteArray& answer) {
        pending_ = false;
        showResult(
            translation::resultOf(std::string_view(answer.constData(), static_cast<std::size_t>(answer.size()))));
    });
}

void TranslationWindow::translateLibre(const TranslationService& service, const QString& text) {
    const std::optional<translation::LibreCodes> codes = translation::libreCodes(pairs_->currentIndex());
    const std::optional<std::string> server = translation::libreServer(service.address.toStdString());
    if (!codes || !server) return;  // no request: the result stays empty
    pending_ = true;
    network_.httpPost(QString::fromStdString(translation::libreEndpoint(*server)), "application/json",
                      libreRequest(text, *codes, service.apiKey), boundMs_, this, [this](const QByteArray& answer) {
                          pending_ = false;
                          showResult(gbk::fromUtf8(libreResult(answer)));
                      });
}

void TranslationWindow::showResult(const std::string& gbkResult) {
    result_->setPlainText(EditorAdapter::toEditorBreaks(fromGbk(gbkResult)));
}

void TranslationWindow::insertResult() {
    const QString result = result_->toPlainText();
    if (result.isEmpty()) return;
    const std::string inserted =
        toGbk(QStringLiteral("（") + EditorAdapter::toProgramBreaks(result) + QStringLiteral("【Penvox翻译】)"));
    EditorAdapter& editor = tools_.editor;
    const std::size_t start = editor.selectionStart();
    const std::size_t selected = editor.selectionLength();
    const std::size_t sourceLength = toGbk(EditorAdapter::toProgramBreaks(source_->toPlainText())).size();
    // Behind the translated word, which stays where it is.
    editor.insertAt(start + sourceLength, inserted);
    tools_.placeCaret(start + selected + inserted.size());
}

}  // namespace penvox
