#include "app/companions/background_window.h"

#include "app/base/app_state.h"
#include "app/forms/label_room.h"
#include "app/forms/open_windows.h"
#include "app/forms/placed.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace penvox {

BackgroundWindow::BackgroundWindow(AppState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), dialogs_(dialogs) {
    setUpCompanionWindow(this, kTitle, QSize(380, 150));

    auto* label =
        placed<QLabel>(this, QStringLiteral("文本颜色标签"), QRect(8, 8, 56, 24), QStringLiteral("背景图片："));
    giveTextWidth(label);
    // The path box begins after the label and ends where designed.
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("编辑框1"));
    const int pathLeft = std::max(64, label->geometry().right() + 1);
    path_->setGeometry(pathLeft, 8, 64 + 256 - pathLeft, 24);
    auto* browse =
        placed<QPushButton>(this, QStringLiteral("保存设置1"), QRect(328, 8, 40, 24), QStringLiteral("浏览"));
    solid_ = placed<QCheckBox>(this, QStringLiteral("纯色选项"), QRect(8, 48, 248, 24),
                               QStringLiteral("使用纯色背景（响应更快，使用更流畅）"));
    auto* ok = placed<QPushButton>(this, QStringLiteral("保存设置"), QRect(264, 48, 97, 24), QStringLiteral("确定"));
    auto* warning = placed<QLabel>(
        this, QStringLiteral("透明标签1"), QRect(6, 80, 360, 40),
        QStringLiteral("使用图片背景将对软件的快速响应能力造成不可估计的影响，您可能会遭遇到很大程度上的卡顿"
                       "和部分功能无法使用。如果您放弃个性而使用最快的纯色界面，您将获得更加舒心畅快的体验。"));
    giveWrappedTextRoom(warning);

    const QString stored = state_.settings.text(keys::kEditorBackground);
    path_->setText(stored);
    solid_->setChecked(stored.isEmpty());

    connect(solid_, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) path_->clear();
    });
    connect(browse, &QPushButton::clicked, this, &BackgroundWindow::browse);
    connect(ok, &QPushButton::clicked, this, &BackgroundWindow::confirm);
}

void BackgroundWindow::browse() {
    FileDialog dialog;
    dialog.title = QStringLiteral("选择一个图片文件");
    dialog.directory = state_.dialogFolder();
    dialog.filters = {{QStringLiteral("图片文件"), QStringLiteral("*.png;*.jpg;*.bmp;*.gif")}};
    const QString chosen = dialogs_.openFileName(this, dialog);
    if (chosen.isEmpty()) return;
    path_->setText(chosen);
    solid_->setChecked(false);
}

void BackgroundWindow::confirm() {
    state_.settings.write(keys::kEditorBackground, solid_->isChecked() ? QString() : path_->text());
    close();
    emit chosen();
}

}  // namespace penvox
