#include "app/companions/relay_window.h"

#include "app/base/run_places.h"
#include "app/forms/label_room.h"
#include "app/forms/open_windows.h"
#include "app/forms/placed.h"
#include "app/forms/texts.h"
#include "core/writing/header_lines.h"
#include "core/writing/relay_place.h"
#include "platform/qt_text.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace penvox {

RelayWindow::RelayWindow(EditorTools tools, QWidget* parent)
    : QWidget(parent, Qt::Window), tools_(std::move(tools)), relayFile_(RunPlaces::relayFile()) {
    setUpCompanionWindow(this, QStringLiteral("P穿越 v2.0"), QSize(380, 243));

    status_ = placed<QLabel>(this, QStringLiteral("提示"), QRect(8, 12, 352, 44),
                             QStringLiteral("P穿越是将本软件中的文本共享到其它支持P穿越的软件的一个工具\r\n"
                                            "发送时请注意接收文本的P穿越版本，如果传输的版本选择错误可能会导致乱码"));
    // Its three lines take the height they need, above the two groups.
    giveWrappedTextRoom(status_);
    const auto group = [this](const char16_t* name, const QString& title, QRect place) {
        auto* box = placed<QGroupBox>(this, QString::fromUtf16(name), place, title);
        return box;
    };
    const auto button = [](QWidget* parent, const char16_t* name, const QString& text, QRect place) {
        auto* b = placed<QPushButton>(parent, QString::fromUtf16(name), place, text);
        return b;
    };
    QGroupBox* sending = group(u"分组框1", QStringLiteral("我要发送"), {48, 72, 144, 96});
    QGroupBox* receiving = group(u"分组框2", QStringLiteral("我要接收"), {208, 71, 120, 96});
    QPushButton* sendV1 = button(sending, u"保存设置1", QStringLiteral("跨软件发送（v1系列）"), {8, 24, 128, 24});
    QPushButton* sendV2 = button(sending, u"保存设置2", QStringLiteral("加密发送（v2系列）"), {8, 56, 128, 24});
    QPushButton* receiveV1 = button(receiving, u"保存设置3", QStringLiteral("跨软件接收（v1）"), {8, 24, 104, 24});
    QPushButton* receiveV2 = button(receiving, u"保存设置4", QStringLiteral("解密接收（v2）"), {8, 56, 104, 24});
    placed<QLabel>(this, QStringLiteral("透明标签2"), QRect(10, 177, 184, 40),
                   QStringLiteral("v1：明文传输（编号 P1）\nv2：加密传输（编号 P2）"));
    poll_ = new QTimer(this);
    poll_->setObjectName(QStringLiteral("时钟1"));
    poll_->setInterval(kPollMs);

    connect(sendV1, &QPushButton::clicked, this, [this] { send(relay::Version::V1); });
    connect(sendV2, &QPushButton::clicked, this, [this] { send(relay::Version::V2); });
    connect(receiveV1, &QPushButton::clicked, this, [this] { receive(relay::Version::V1); });
    connect(receiveV2, &QPushButton::clicked, this, [this] { receive(relay::Version::V2); });
    connect(poll_, &QTimer::timeout, this, &RelayWindow::poll);
}

QString RelayWindow::status() const { return status_->text(); }
void RelayWindow::setStatus(const QString& text) { status_->setText(text); }

void RelayWindow::send(relay::Version version) {
    if (!tools_.state.isWriting()) {
        setStatus(QStringLiteral("编辑器可能处于不可用的状态"));
        return;
    }
    // The relay folder must be the user's own; the file is written whole at
    // once, so a receiver never reads half of it, and never through a link.
    std::string reason;
    if (!relay::write(localPath(relayFile_), relay::encode(tools_.editor.text(), version), &reason)) {
        setStatus(fromUtf8(reason));
        return;
    }
    setStatus(QStringLiteral(
        "建立连接成功，请打开接收方的P穿越功能并选择接收。传输结束前不要关闭本窗口。传输失败可以再试一次"));
    poll_->start();
}

void RelayWindow::poll() {
    const relay::Look seen = relay::look(localPath(relayFile_));
    if (seen.state == relay::Look::State::Something) return;
    poll_->stop();
    if (seen.state == relay::Look::State::Refused) {
        setStatus(fromUtf8(seen.reason));
        return;
    }
    setStatus(QStringLiteral("恭喜您，传输完成！"));
    tools_.activities.record(points::Activity::TextRelayed);
}

void RelayWindow::receive(relay::Version version) {
    const bool writing = tools_.state.isWriting();
    const relay::Read read = relay::read(localPath(relayFile_));
    if (read.state == relay::Read::State::Refused) {
        // Nothing that is not the sender's own file goes in; it stays as it is.
        setStatus(fromUtf8(read.reason));
        return;
    }
    if (!writing && read.state == relay::Read::State::Missing) {
        setStatus(QStringLiteral("未发现支持P穿越软件"));
        return;
    }
    const std::optional<std::string> text = relay::decode(read.bytes, version);
    if (!text) {
        // Nothing garbled goes in, and the file stays for the other version.
        setStatus(
            QStringLiteral("收到的内容不是有效的加密文字：发送方可能用了“跨软件发送（v1系列）”，"
                           "请改用“跨软件接收（v1）”接收"));
        return;
    }
    if (!writing) {
        if (auto* title = tools_.mainWindow->findChild<QLineEdit*>(QStringLiteral("章节名称")))
            title->setText(fromUtf8(headers::relayDocument(tools_.state.now())));
        tools_.editor.setText(*text);
        takeAway();
        setStatus(QStringLiteral("完成！"));
        return;
    }
    tools_.state.receiving = true;
    const std::size_t behind = tools_.splice(*text);
    tools_.state.receiving = false;
    takeAway();
    setStatus(QStringLiteral("完成！"));
    const EditorTools tools = tools_;  // the window is gone once closed
    close();
    tools.placeCaret(behind);
}

void RelayWindow::takeAway() {
    std::string reason;
    if (!relay::remove(localPath(relayFile_), &reason)) emit couldNotTakeAway(fromUtf8(reason));
}

void RelayWindow::closeEvent(QCloseEvent* event) {
    // Closing any relay window ends what is under way: the file goes.
    takeAway();
    QWidget::closeEvent(event);
}

}  // namespace penvox
