#include "app/writing/password_window.h"

#include "app/base/main_form.h"
#include "app/forms/caption_label.h"
#include "app/forms/colours.h"
#include "app/forms/frame_label.h"
#include "app/forms/label_room.h"
#include "app/forms/placed.h"

#include <QLineEdit>
#include <QPushButton>

namespace penvox {

PasswordWindow::PasswordWindow(QWidget* parent, const QString& password, const QColor& background,
                               const QColor& labelText)
    : QDialog(parent) {
    setObjectName(QStringLiteral("pxt密码输入"));
    setWindowTitle(QStringLiteral("pxt密码输入"));
    setFixedSize(380, 250);
    paintBackground(this, background);

    const auto label = [this, &labelText](const char16_t* name, const QString& text, QRect place) {
        auto* result = new FrameLabel(QString::fromUtf16(name), text, this);
        result->setGeometry(place);
        QPalette colours = result->palette();
        colours.setColor(QPalette::WindowText, labelText);
        result->setPalette(colours);
        return result;
    };
    label(u"透明标签2", QStringLiteral("请输入Pxt文件密码"), {8, 8, 352, 16});
    // The two-line labels take the height their lines need; the window grows
    // under the last one.
    giveWrappedTextRoom(label(u"透明标签1",
                              QStringLiteral("请输入文件密码，适用于打开和保存文件。\r\n打开文件时密码错误会产生乱码"),
                              {74, 64, 232, 24}));
    giveWrappedTextRoom(
        label(u"透明标签3",
              QStringLiteral(
                  "pxt不支持找回密码，设置密码请谨慎。推荐不设置密码\r\n使用pxt文件之前请保证阅读了pxt文件的许可协议"),
              {38, 223, 304, 24}));

    passwordBox_ = placed<QLineEdit>(this, QStringLiteral("编辑框1"), QRect(56, 104, 264, 32), password);
    auto* confirmButton =
        placed<QPushButton>(this, QStringLiteral("信息2"), QRect(136, 176, 97, 24), QStringLiteral("确认"));
    confirmButton->setAutoDefault(false);
    growToHold(this, 4);

    connect(confirmButton, &QPushButton::clicked, this, &PasswordWindow::confirm);
    connect(passwordBox_, &QLineEdit::returnPressed, this, &PasswordWindow::confirm);
    passwordBox_->setFocus();
}

void PasswordWindow::confirm() {
    confirmed_ = passwordBox_->text();
    accept();
}

std::optional<QString> PasswordWindow::ask(QWidget* parent, const QString& password, const QColor& background,
                                           const QColor& labelText) {
    PasswordWindow window(parent, password, background, labelText);
    window.exec();
    return window.confirmed();
}

std::optional<QString> PasswordWindow::askOver(const MainForm& form, const QString& password) {
    return ask(form.window, password, form.window->palette().color(QPalette::Window),
               form.captionLabel->palette().color(QPalette::WindowText));
}

}  // namespace penvox
