/*
 * Shows the licence text in a fixed-size dialog with a read-only text box and two buttons, which
 * close it as accepted or as rejected. askToAccept runs the dialog modally and reports whether the
 * user accepted. openModeless shows a copy that does not block, reusing one already shown under
 * the same parent.
 */
#include "app/forms/licence_window.h"

#include "app/forms/on_screen.h"
#include "app/forms/placed.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace penvox {

// The last paragraph names both buttons by their captions, so the text must change with them.
QString LicenceWindow::agreementText() {
    return QStringLiteral(
        "Penvox 许可协议\n"
        "\n"
        "一、Penvox 是什么\n"
        "Penvox 是一款面向中文写作者的桌面写作助手：在一个编辑框里书写临时文本、文章、日记、日程和购物清单，"
        "读写 GBK 纯文本、加密文档（.pxt）和 Word 文档，提供字数统计、查找替换、快捷插入、自动备份、"
        "积分任务、P穿越、划词翻译、录音、简繁转换、主题和打印等功能。\n"
        "\n"
        "二、许可\n"
        "Penvox 是自由软件。您可以依据自由软件基金会发布的 GNU 通用公共许可证（GPL）第 3 版，"
        "或（由您选择）任何更新的版本，重新发布和/或修改它。发布 Penvox 是希望它有用，但不提供任何担保，"
        "甚至不包括适销性或适用于特定用途的默示担保。详见随程序提供的 LICENSE 文件，"
        "或 https://www.gnu.org/licenses/gpl-3.0.html 。\n"
        "\n"
        "三、加密文档的密码无法找回\n"
        "加密文档（.pxt）只用您设置的密码加密，文件中不保存密码，也不保存任何提示。"
        "忘记密码后，任何人（包括 Penvox 的作者）都无法恢复文件的内容。请谨慎设置密码，并妥善保管。\n"
        "\n"
        "四、备份文件夹会保存您写下的文字\n"
        "开启“丢稿找回”后，您正在书写的文字会随时复制到 Penvox 文件夹中的“备份”文件夹，"
        "较早的版本保存在“备份/历史”中；每次保存覆盖一个文件之前，原文件的内容也会保存在那里。"
        "加密文档的副本同样加密。这些文件留在您的电脑上，Penvox 不会删除它们；"
        "如果别人也能使用这台电脑，请注意保护这个文件夹。\n"
        "\n"
        "五、网络的用途\n"
        "Penvox 不会把您的文档发送到任何地方。只有以下情况会联网：\n"
        "1. 勾选“打开前检查更新”时，启动后在后台读取一个公告网页，显示最新版本号和公告；\n"
        "2. 使用“划词翻译”时，把您选中的文字发送给翻译服务；\n"
        "3. 点击帮助和链接按钮时，用您的浏览器打开相应网页。\n"
        "使用手册随程序安装，不联网也能阅读。\n"
        "\n"
        "点击“我接受”表示您已阅读并同意以上条款；点击“拒绝”将退出第一次使用。\n");
}

LicenceWindow::LicenceWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("许可协议"));
    setWindowTitle(QStringLiteral("许可协议"));
    // The size is fixed because the controls are placed at set positions.
    setFixedSize(588, 377);
    auto* text = placed<QPlainTextEdit>(this, QStringLiteral("编辑框2"), QRect(0, 0, 584, 311), agreementText());
    text->setReadOnly(true);
    auto* accept =
        placed<QPushButton>(this, QStringLiteral("保存设置"), QRect(170, 320, 90, 28), QStringLiteral("我接受"));
    auto* refuse =
        placed<QPushButton>(this, QStringLiteral("保存设置1"), QRect(328, 320, 90, 28), QStringLiteral("拒绝"));
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(refuse, &QPushButton::clicked, this, &QDialog::reject);
}

bool LicenceWindow::askToAccept(QWidget* parent) {
    // The dialog lives on the stack: exec blocks until it closes, and it is destroyed when the
    // function returns.
    LicenceWindow window(parent);
    // Over its window when that is up, else in the middle of the screen.
    if (!parent || !parent->isVisible()) centreOnScreen(&window);
    return window.exec() == QDialog::Accepted;
}

LicenceWindow* LicenceWindow::openModeless(QWidget* parent) {
    // Only direct children are searched, so a licence window under another parent is not found.
    auto* window = parent->findChild<LicenceWindow*>(QString(), Qt::FindDirectChildrenOnly);
    // Only a window found visible is reused; otherwise a new one is made, and it is deleted when
    // it is closed.
    if (!window || !window->isVisible()) {
        window = new LicenceWindow(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setModal(false);
    }
    // No exec here, so the caller goes on at once; raise and activateWindow bring a reused window
    // to the front.
    window->QDialog::show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace penvox
