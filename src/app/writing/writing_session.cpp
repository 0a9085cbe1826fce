#include "app/writing/writing_session.h"

#include "app/forms/colour_picker.h"
#include "app/forms/colours.h"
#include "app/forms/frame_label.h"
#include "app/forms/keyboard_focus.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/pictures.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"
#include "app/writing/backup.h"
#include "app/writing/document_saving.h"
#include "core/writing/header_lines.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace penvox {

namespace {

const QString kRefuseNewKind = QStringLiteral("当前正在编辑文档呢，您可以保存或清空当前编辑来创建临时文本");

}  // namespace

WritingSession::WritingSession(FormContext context, Dialogs& dialogs, Backup& backup, ActivityLog& activities)
    : context_(context), dialogs_(dialogs), backup_(backup), activities_(activities) {
    MainForm& f = context_.form;
    connect(f.startWritingButton, &QPushButton::clicked, this, &WritingSession::startCommand);
    connect(f.startWritingButton, &QWidget::customContextMenuRequested, this, [this] {
        if (!context_.state.writing) context_.form.menus.writing->popup(QCursor::pos());
    });
    connect(f.titleBox, &QLineEdit::returnPressed, this, [this] {
        startCommand();
        giveKeyboardTo(context_.form.editorBox);
    });
    // The writing picture saves while writing; idle, it offers the start-writing menu just below itself.
    connect(f.writingButton, &FrameLabel::leftPressed, this, [this] {
        MainForm& form = context_.form;
        if (!context_.state.writing) {
            const QPoint below =
                form.window->pos() + form.writingButton->pos() + QPoint(0, form.writingButton->height() + 3);
            form.menus.writing->popup(below);
            return;
        }
        form.titlePrompt->setText(texts::kTitlePrompt);
        saveNow();
    });

    const struct {
        MenuItem item;
        void (WritingSession::*command)();
    } commands[] = {
        {MenuItem::WriteTemporary, &WritingSession::temporaryTextCommand},
        {MenuItem::WriteArticle, &WritingSession::articleCommand},
        {MenuItem::WriteDiary, &WritingSession::diaryCommand},
        {MenuItem::WriteSchedule, &WritingSession::scheduleCommand},
        {MenuItem::WriteShopping, &WritingSession::shoppingListCommand},
        {MenuItem::NewTemporary, &WritingSession::temporaryTextCommand},
        {MenuItem::NewArticle, &WritingSession::articleCommand},
        {MenuItem::NewDiary, &WritingSession::diaryCommand},
        {MenuItem::NewSchedule, &WritingSession::scheduleCommand},
        {MenuItem::NewShopping, &WritingSession::shoppingListCommand},
        {MenuItem::Clear, &WritingSession::clearCommand},
    };
    for (const auto& c : commands) connect(f.menu(c.item), &QAction::triggered, this, c.command);
}

void WritingSession::saveNow() {
    if (saving_) saving_->saveNow();
}

void WritingSession::showWritingState(bool writing) {
    MainForm& f = context_.form;
    if (writing && !context_.state.writing) ++context_.state.writingSession;  // a new text
    context_.state.writing = writing;
    f.titleBox->setEnabled(!writing);
    f.editorBox->setEnabled(writing);
    f.startWritingButton->setText(writing ? QStringLiteral("立刻保存") : QStringLiteral("开始书写"));
    f.writingButton->setPixmap(
        pictures::pixmap(writing ? QStringLiteral("floppy") : QStringLiteral("pen"), QSize(32, 32)));
    f.menu(MenuItem::OpenFile)->setEnabled(!writing);
    f.menu(MenuItem::New)->setEnabled(!writing);
}

void WritingSession::moveCaretToEnd() { context_.form.editorBox->moveCursor(QTextCursor::End); }

bool WritingSession::refusedWhileWriting() {
    if (!context_.state.isWriting()) return false;
    dialogs_.messageBox(context_.form.window, texts::kProgramTitle, kRefuseNewKind);
    return true;
}

void WritingSession::startCommand() {
    MainForm& f = context_.form;
    AppState& s = context_.state;
    // A title typed (or a document's name) is an article; without one, a temporary text.
    if (!s.writing && !s.inDiary())
        s.writingKind = f.titleBox->text().isEmpty() ? WritingKind::Temporary : WritingKind::Article;
    if (f.titleBox->text().isEmpty()) f.titleBox->setText(fromUtf8(headers::temporaryText(s.now())));
    if (s.writing) {
        f.titlePrompt->setText(texts::kTitlePrompt);
        saveNow();
        giveKeyboardTo(f.editorBox);
        return;
    }
    showWritingState(true);
    f.menu(MenuItem::Edit)->setEnabled(true);
    if (!s.loading) {
        context_.editor.setUnicodeText(f.titleBox->text() + QStringLiteral("\r\n"));
        moveCaretToEnd();
    }
    f.menu(MenuItem::Print)->setEnabled(true);
    emit backgroundToRepaint();
    giveKeyboardTo(f.editorBox);
}

void WritingSession::temporaryTextCommand() {
    if (refusedWhileWriting()) return;
    MainForm& f = context_.form;
    f.titleBox->setText(fromUtf8(headers::temporaryText(context_.state.now())));
    showWritingState(true);
    if (!context_.state.loading) {
        context_.editor.setUnicodeText(f.titleBox->text() + QStringLiteral("\r\n"));
        moveCaretToEnd();
    }
    giveKeyboardTo(f.editorBox);
    f.titlePrompt->setText(texts::kTitlePrompt);
}

void WritingSession::articleCommand() {
    if (!context_.form.titleBox->text().isEmpty())
        startCommand();
    else
        dialogs_.messageBox(context_.form.window, texts::kProgramTitle, QStringLiteral("请输入文章标题后开始书写文章"));
}

void WritingSession::diaryCommand() {
    MainForm& f = context_.form;
    if (!f.titleBox->text().isEmpty()) {
        dialogs_.messageBox(f.window, texts::kProgramTitle,
                            QStringLiteral("写日记时您不需要在标题栏中输入任何内容哦，我们会自动帮您填写"));
        return;
    }
    f.titleBox->setText(fromUtf8(headers::diary(context_.state.now())));
    f.titlePrompt->setText(QStringLiteral("日记时间："));
    context_.state.writingKind = WritingKind::Diary;
    emit diaryBegins();
    f.menu(MenuItem::Edit)->setEnabled(true);
    startCommand();
    giveKeyboardTo(f.editorBox);
    f.tipTimer->stop();
    f.statusBar->setPaneText(2, QStringLiteral("日记模式"));
    dialogs_.messageBox(f.window, texts::kProgramTitle,
                        QStringLiteral("您已经进入了专属的写日记模式，在写日记模式中，您拥有以下功能：\r\n"
                                       "①靓丽的背景颜色（不能更换）\r\n②标题提示等各个地方优化"));
    emit backgroundToRepaint();
}

void WritingSession::scheduleCommand() {
    if (refusedWhileWriting()) return;
    MainForm& f = context_.form;
    AppState& s = context_.state;
    s.writingKind = WritingKind::Schedule;
    f.titleBox->setText(fromUtf8(headers::schedule(s.now())));
    showWritingState(true);
    if (!s.loading) {
        context_.editor.setUnicodeText(f.titleBox->text() + QStringLiteral("\r\n") +
                                       QString::fromUtf8(headers::kScheduleInvite));
        moveCaretToEnd();
    }
    f.menu(MenuItem::Edit)->setEnabled(true);
    giveKeyboardTo(f.editorBox);
    f.titlePrompt->setText(texts::kTitlePrompt);
    activities_.record(points::Activity::ScheduleTried);
    emit backgroundToRepaint();
}

void WritingSession::shoppingListCommand() {
    if (refusedWhileWriting()) return;
    MainForm& f = context_.form;
    AppState& s = context_.state;
    s.writingKind = WritingKind::Shopping;
    f.titleBox->setText(fromUtf8(headers::shoppingList(s.now())));
    activities_.record(points::Activity::ShoppingListStarted);
    showWritingState(true);
    if (!s.loading) {
        context_.editor.setUnicodeText(f.titleBox->text() + QStringLiteral("\r\n") +
                                       QString::fromUtf8(headers::kShoppingInvite));
        moveCaretToEnd();
    }
    f.menu(MenuItem::Edit)->setEnabled(true);
    giveKeyboardTo(f.editorBox);
    f.titlePrompt->setText(texts::kTitlePrompt);
    emit shoppingListBegins();
    emit backgroundToRepaint();
}

void WritingSession::endWriting() {
    MainForm& f = context_.form;
    AppState& s = context_.state;
    // The copy of the text still waiting goes to the backup with the text
    // as the writer left it.
    backup_.writingEnds();
    s.writing = false;  // from here on the editor's text is no longer the writer's
    f.titleBox->setEnabled(true);
    context_.editor.setUnicodeText(QStringLiteral("感谢您的使用"));
    f.titleBox->clear();
    // The document goes, its password last, once the diary's end below is done.
    const QString password = s.document.password;
    s.document = {};
    s.document.password = password;
    showWritingState(false);
    const bool diary = s.inDiary();
    s.writingKind = WritingKind::Temporary;
    f.menu(MenuItem::Edit)->setEnabled(false);
    f.menu(MenuItem::Print)->setEnabled(false);
    if (diary) {
        s.preferences.setBackgroundColour(s.settings.integer(keys::kBackgroundColour));
        emit diaryEnds();
        f.tipTimer->start(7500);
        activities_.record(points::Activity::DiaryWritten);
        emit settingsToApply();
    }
    s.document.password.clear();
    setAlwaysOnTop(f.window, context_.state.preferences.alwaysOnTop());
}

void WritingSession::clearCommand() {
    MainForm& f = context_.form;
    setAlwaysOnTop(f.window, false);
    if (!context_.state.isWriting()) {
        dialogs_.messageBox(f.window, texts::kProgramTitle, QStringLiteral("还没有开始书写"));
        return;
    }
    if (dialogs_.messageBox(f.window, texts::kProgramTitle,
                            QStringLiteral("警告！该操作将会删除所有内容！清空当前软件编辑，但是不影响原文件"),
                            Buttons::OkCancel) != Answer::Ok)
        return;
    if (dialogs_.messageBox(f.window, texts::kProgramTitle, QStringLiteral("警告！您真的接受初始化软件的一切后果么？"),
                            Buttons::OkCancel) != Answer::Ok)
        return;
    endWriting();
}

}  // namespace penvox
