#include "app/writing/conversion_window.h"

#include "app/base/app_state.h"
#include "app/base/editor_adapter.h"
#include "app/forms/open_windows.h"
#include "app/forms/placed.h"
#include "app/forms/texts.h"
#include "platform/dialogs.h"

#include <QPushButton>

namespace penvox {

ConversionWindow::ConversionWindow(EditorAdapter& editor, const AppState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), state_(state), dialogs_(dialogs) {
    setUpCompanionWindow(this, kTitle, QSize(265, 86));
    auto* simplified =
        placed<QPushButton>(this, QStringLiteral("转化为简体"), QRect(24, 16, 97, 24), QStringLiteral("转化为简体"));
    auto* traditional =
        placed<QPushButton>(this, QStringLiteral("转化为繁体"), QRect(128, 16, 97, 24), QStringLiteral("转化为繁体"));
    connect(simplified, &QPushButton::clicked, this, [this] { convert(conversion::Direction::ToSimplified); });
    connect(traditional, &QPushButton::clicked, this, [this] { convert(conversion::Direction::ToTraditional); });
}

void ConversionWindow::convert(conversion::Direction direction) {
    if (!state_.isWriting()) {
        dialogs_.messageBox(this, texts::kProgramTitle, QStringLiteral("可能还没有开始书写呢"));
        return;
    }
    std::string reason;
    const conversion::CharacterTable* table = conversion::CharacterTable::installed(direction, &reason);
    if (!table) {
        dialogs_.messageBox(
            this, texts::kProgramTitle,
            QStringLiteral("找不到简繁转换的字典，文字没有改动。\r\n%1").arg(QString::fromStdString(reason)));
        return;
    }
    const std::string text = editor_.text();
    const std::string converted = table->convert(text);
    if (converted != text) editor_.replaceAllKeepingPlace(converted);
    dialogs_.messageBox(this, texts::kProgramTitle, QStringLiteral("完成"));
}

}  // namespace penvox
