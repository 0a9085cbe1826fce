// The writing state and the five kinds of writing: the start command, the
// kind commands, end writing and the clear command.
#include "app/colour_picker.h"
#include "app/colours.h"
#include "app/frame_label.h"
#include "app/main_window.h"
#include "app/pane_status_bar.h"
#include "app/pictures.h"
#include "app/settings_panel.h"
#include "app/texts.h"
#include "app/window_flags.h"
#include "core/header_lines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace penvox {

namespace {

// Section of the settings file where the schedule and shopping commands record their 新手4 and 新手6
// marks.
const QString kSoftware = QStringLiteral("软件设置");
// Refusal shown by the temporary-text, schedule and shopping commands when the editor is already
// enabled, that is, while something is being written.
const QString kRefuseNewKind = QStringLiteral("当前正在编辑文档呢，您可以保存或清空当前编辑来创建临时文本");
// The diary's fixed colour for the window, the three pictures and the editor's base. It is built
// once here rather than on each diary start.
const QColor kDiaryOrange = colourFromValue(33023);

// Copies the platform's local time, field by field, into the moment the header builders take.
headers::Moment momentOf(const LocalDateTime& now) {
    return {now.year, now.month, now.day, now.hour, now.minute, now.second, now.weekday};
}
// The header builders return std::string; QString::fromStdString reads it as UTF-8.
QString utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Wires the start button, the title box, the writing picture and the menu items to the writing
// commands. Each command's own checks decide what a click does in the current state.
void MainWindow::connectWriting() {
    connect(startWritingButton, &QPushButton::clicked, this, &MainWindow::startCommand);
    // Right-clicking the start button offers the start-writing menu only while idle. While
    // writing, the right-click does nothing.
    connect(startWritingButton, &QWidget::customContextMenuRequested, this, [this] {
        if (!state_.writing) menus_->writing->popup(QCursor::pos());
    });
    // Enter in the title box goes through startCommand: it starts writing when idle and saves when
    // already writing. Focus then moves to the editor either way.
    connect(titleBox, &QLineEdit::returnPressed, this, [this] {
        startCommand();
        editorBox->setFocus();
    });
    // The writing picture: saves while writing (idle, it offers the start-writing menu).
    connect(writingButton, &FrameLabel::leftPressed, this, [this] {
        if (!state_.writing) return;
        titlePrompt->setText(texts::kTitlePrompt);
        saveNow();
    });

    // Connects the menu item found by its text to a member command.
    const auto on = [this](const QString& item, void (MainWindow::*command)()) {
        connect(menus_->item(item), &QAction::triggered, this, command);
    };
    on(QStringLiteral("书写临时文件"), &MainWindow::temporaryTextCommand);
    on(QStringLiteral("开始写文章"), &MainWindow::articleCommand);
    on(QStringLiteral("开始写日记"), &MainWindow::diaryCommand);
    on(QStringLiteral("开始写日程"), &MainWindow::scheduleCommand);
    on(QStringLiteral("列购物清单"), &MainWindow::shoppingListCommand);
    // The 新建 sub-menu's items are matched by position. The first item is temporary text, then
    // article, diary, schedule and shopping list. Only the first five are connected, so reordering
    // that sub-menu changes which command each item runs.
    const QList<QAction*> kinds = menus_->newMenu->actions();
    void (MainWindow::*newCommands[])() = {&MainWindow::temporaryTextCommand, &MainWindow::articleCommand,
                                           &MainWindow::diaryCommand, &MainWindow::scheduleCommand,
                                           &MainWindow::shoppingListCommand};
    for (int i = 0; i < kinds.size() && i < 5; ++i) connect(kinds[i], &QAction::triggered, this, newCommands[i]);
    on(QStringLiteral("清空正在编辑（F9）"), &MainWindow::clearCommand);
    // Every item with the recovery text, in either the start-writing menu or the tools menu, runs
    // the recovery.
    for (QAction* recovery : menus_->writing->actions() + menus_->toolsMenu->actions())
        if (recovery->text() == QStringLiteral("丢稿找回"))
            connect(recovery, &QAction::triggered, this, [this] { runManuscriptRecovery(); });
    // Opens through openRoutine with an empty argument.
    connect(menus_->item(QStringLiteral("打开文件")), &QAction::triggered, this, [this] { openRoutine({}); });
    connect(menus_->item(QStringLiteral("打开新窗口")), &QAction::triggered, this, &MainWindow::openNewWindow);
}

// Switches the writing flag and the controls that follow it. The title is locked and the editor
// unlocked while writing, and open and new are disabled. Several commands treat
// editorBox->isEnabled() as "writing is under way".
void MainWindow::showWritingState(bool writing) {
    state_.writing = writing;
    titleBox->setEnabled(!writing);
    editorBox->setEnabled(writing);
    startWritingButton->setText(writing ? QStringLiteral("立刻保存") : QStringLiteral("开始书写"));
    writingButton->setPixmap(
        pictures::pixmap(writing ? QStringLiteral("floppy") : QStringLiteral("pen"), QSize(32, 32)));
    menus_->item(QStringLiteral("打开文件"))->setEnabled(!writing);
    menus_->item(QStringLiteral("新建"))->setEnabled(!writing);
}

void MainWindow::moveCaretToEnd() { editorBox->moveCursor(QTextCursor::End); }

// The diary mode has no flag of its own. diaryCommand disables the colour picker and endWriting
// enables it again, so any other code that disables the picker would read as diary mode here.
bool MainWindow::inDiary() const { return !panel_->colourPicker->isEnabled(); }

// Fills an empty title with the temporary-text header. While writing, it only saves. Otherwise it
// enters writing and seeds the editor with the title and a line break, for example title "abc"
// gives "abc\r\n" with the caret after it.
void MainWindow::startCommand() {
    if (titleBox->text().isEmpty()) titleBox->setText(utf8(headers::temporaryText(momentOf(state_.platform.now()))));
    if (state_.writing) {
        titlePrompt->setText(texts::kTitlePrompt);
        saveNow();
        editorBox->setFocus();
        return;
    }
    showWritingState(true);
    menus_->item(QStringLiteral("编辑"))->setEnabled(true);
    // With loadingFlag at 1 the editor keeps the text it already has, so a document that was just
    // loaded is not overwritten.
    if (state_.loadingFlag != 1) {
        editorAdapter_.setUnicodeText(titleBox->text() + QStringLiteral("\r\n"));
        moveCaretToEnd();
    }
    menus_->item(QStringLiteral("打印文本"))->setEnabled(true);
    repaintCustomBackground();
    editorBox->setFocus();
}

// Unlike startCommand, this always replaces the title with a fresh temporary-text header, even
// when the user has already typed one.
void MainWindow::temporaryTextCommand() {
    if (editorBox->isEnabled()) {
        state_.platform.messageBox(this, texts::kProgramTitle, kRefuseNewKind);
        return;
    }
    titleBox->setText(utf8(headers::temporaryText(momentOf(state_.platform.now()))));
    showWritingState(true);
    if (state_.loadingFlag != 1) {
        editorAdapter_.setUnicodeText(titleBox->text() + QStringLiteral("\r\n"));
        moveCaretToEnd();
    }
    editorBox->setFocus();
    titlePrompt->setText(texts::kTitlePrompt);
}

// An article needs a title typed first. When writing is already under way, startCommand saves
// instead of starting.
void MainWindow::articleCommand() {
    if (!titleBox->text().isEmpty())
        startCommand();
    else
        state_.platform.messageBox(this, texts::kProgramTitle, QStringLiteral("请输入文章标题后开始书写文章"));
}

// The diary header is built here, so a typed title is refused. Because the title is no longer
// empty, startCommand will not replace it with a temporary header.
void MainWindow::diaryCommand() {
    if (!titleBox->text().isEmpty()) {
        state_.platform.messageBox(this, texts::kProgramTitle,
                                   QStringLiteral("写日记时您不需要在标题栏中输入任何内容哦，我们会自动帮您填写"));
        return;
    }
    titleBox->setText(utf8(headers::diary(momentOf(state_.platform.now()))));
    titlePrompt->setText(QStringLiteral("日记时间："));
    // The colours go on before the picker is disabled and before writing starts. Disabling the
    // picker is what later makes inDiary true.
    applyDiaryColours();
    panel_->colourPicker->setEnabled(false);
    panel_->headerImageCombo->setEnabled(false);
    menus_->item(QStringLiteral("编辑"))->setEnabled(true);
    startCommand();
    editorBox->setFocus();
    // The tip timer stays stopped for the whole diary. endWriting restarts it at 7500 ms, the same
    // interval start-up uses.
    tipTimer->stop();
    statusBar->setPaneText(2, QStringLiteral("日记模式"));
    state_.platform.messageBox(this, texts::kProgramTitle,
                               QStringLiteral("您已经进入了专属的写日记模式，在写日记模式中，您拥有以下功能：\r\n"
                                              "①靓丽的背景颜色（不能更换）\r\n②标题提示等各个地方优化"));
    repaintCustomBackground();
}

void MainWindow::scheduleCommand() {
    if (editorBox->isEnabled()) {
        state_.platform.messageBox(this, texts::kProgramTitle, kRefuseNewKind);
        return;
    }
    // The flag is set before the editor is seeded and stays at 1 until endWriting clears it.
    state_.scheduleModeFlag = 1;
    titleBox->setText(utf8(headers::schedule(momentOf(state_.platform.now()))));
    showWritingState(true);
    if (state_.loadingFlag != 1) {
        // Seeds the title line followed by the schedule's invitation text, unless a document is
        // being loaded.
        editorAdapter_.setUnicodeText(titleBox->text() + QStringLiteral("\r\n") +
                                      QString::fromUtf8(headers::kScheduleInvite));
        moveCaretToEnd();
    }
    menus_->item(QStringLiteral("编辑"))->setEnabled(true);
    editorBox->setFocus();
    titlePrompt->setText(texts::kTitlePrompt);
    state_.settings.write(kSoftware, QStringLiteral("新手4"), texts::kTrue);
    repaintCustomBackground();
}

void MainWindow::shoppingListCommand() {
    if (editorBox->isEnabled()) {
        state_.platform.messageBox(this, texts::kProgramTitle, kRefuseNewKind);
        return;
    }
    // Like the schedule flag, this one is cleared only by endWriting.
    state_.shoppingModeFlag = 1;
    titleBox->setText(utf8(headers::shoppingList(momentOf(state_.platform.now()))));
    state_.settings.write(kSoftware, QStringLiteral("新手6"), texts::kTrue);
    showWritingState(true);
    if (state_.loadingFlag != 1) {
        editorAdapter_.setUnicodeText(titleBox->text() + QStringLiteral("\r\n") +
                                      QString::fromUtf8(headers::kShoppingInvite));
        moveCaretToEnd();
    }
    menus_->item(QStringLiteral("编辑"))->setEnabled(true);
    editorBox->setFocus();
    titlePrompt->setText(texts::kTitlePrompt);
    // F6 opens the shopping item window throughout this kind. A registration
    // that fails (the key is already ours) keeps the id from start-up.
    if (const int id = state_.platform.registerHotKey(vk::F6)) state_.hotKeys.f6 = id;
    repaintCustomBackground();
}

// Resets every per-document field and the schedule and shopping flags. It then returns the window
// to idle.
void MainWindow::endWriting() {
    state_.writing = false;  // from here on the editor's text is no longer the writer's
    titleBox->setEnabled(true);
    editorAdapter_.setUnicodeText(QStringLiteral("感谢您的使用"));
    titleBox->clear();
    state_.openedDocumentFlag = 0;
    state_.documentPath.clear();
    state_.documentEncoding = documents::Encoding::Gbk;
    state_.passwordSuspect = false;
    showWritingState(false);
    state_.scheduleModeFlag = 0;
    menus_->item(QStringLiteral("编辑"))->setEnabled(false);
    state_.shoppingModeFlag = 0;
    menus_->item(QStringLiteral("打印文本"))->setEnabled(false);
    // showWritingState leaves the colour picker alone, so the diary test still holds at this
    // point.
    if (inDiary()) {
        panel_->colourPicker->setEnabled(true);
        panel_->headerImageCombo->setEnabled(true);
        // The picker is reset from the saved 文本设置/背景颜色 before restoreNormalColours reads it back.
        // Swapping these steps would repaint with the diary-time value.
        panel_->colourPicker->setColour(
            state_.settings.integer(QStringLiteral("文本设置"), QStringLiteral("背景颜色")));
        restoreNormalColours();
        applyBackgroundColourToThemedControls();
        tipTimer->start(7500);
        // The day a diary ends is recorded under 日记/最后一次日记.
        state_.settings.write(QStringLiteral("日记"), QStringLiteral("最后一次日记"), state_.todayStamp());
        runSettingsOkAction();
    }
    state_.documentPassword.clear();
    // Always-on-top returns to what the panel's checkbox says. This undoes the switch-off made by
    // clearCommand.
    setAlwaysOnTop(this, panel_->alwaysOnTop->isChecked());
}

// Always-on-top is turned off first. On the early returns below it stays off, and only endWriting
// restores it.
void MainWindow::clearCommand() {
    setAlwaysOnTop(this, false);
    Platform& platform = state_.platform;
    if (!editorBox->isEnabled()) {
        platform.messageBox(this, texts::kProgramTitle, QStringLiteral("还没有开始书写"));
        return;
    }
    // Two confirmations are required, and any answer other than Ok at either one leaves the text
    // untouched.
    if (platform.messageBox(this, texts::kProgramTitle,
                            QStringLiteral("警告！该操作将会删除所有内容！清空当前软件编辑，但是不影响原文件"),
                            Buttons::OkCancel) != Answer::Ok)
        return;
    if (platform.messageBox(this, texts::kProgramTitle, QStringLiteral("警告！您真的接受初始化软件的一切后果么？"),
                            Buttons::OkCancel) != Answer::Ok)
        return;
    endWriting();
}

// The diary's own look: orange behind the window, the editor and the
// pictures, white text in the editor.
void MainWindow::applyDiaryColours() {
    paintBackground(this, kDiaryOrange);
    for (QWidget* picture : {static_cast<QWidget*>(startButton), static_cast<QWidget*>(writingButton),
                             static_cast<QWidget*>(recordButton)})
        paintBackground(picture, kDiaryOrange);
    QPalette editorColours = editorBox->palette();
    editorColours.setColor(QPalette::Base, kDiaryOrange);
    editorColours.setColor(QPalette::Text, Qt::white);
    editorBox->setPalette(editorColours);
}

// Back to the look the settings give: the window's background colour, and
// the pictures and the editor as the window paints them.
void MainWindow::restoreNormalColours() {
    // The window gets the picker's colour. The pictures and the editor drop their painted palettes
    // and fall back to Qt's defaults.
    paintBackground(this, colourFromValue(panel_->colourPicker->colour()));
    for (QWidget* picture : {static_cast<QWidget*>(startButton), static_cast<QWidget*>(writingButton),
                             static_cast<QWidget*>(recordButton)}) {
        picture->setAutoFillBackground(false);
        picture->setPalette(QPalette());
    }
    editorBox->setPalette(QPalette());
}

}  // namespace penvox
