// The relay window over the real main window: what each of its four buttons
// does with the relay file, the editor and the title box, in and out of the
// writing state; the main tick's writing clock, its hour of writing and the
// relay window it brings up.
#include "app_harness.h"

#include "../support/fifo_rescue.h"

#include "app/base/run_places.h"
#include "app/base/settings_panel.h"
#include "app/companions/relay_window.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/texts.h"
#include "core/writing/relay_file.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>

namespace penvox::testing {
namespace {

const QString kRelayTitle = QStringLiteral("P穿越 v2.0");
const QString kConnected =
    QStringLiteral("建立连接成功，请打开接收方的P穿越功能并选择接收。传输结束前不要关闭本窗口。传输失败可以再试一次");
const QString kSoftware = QStringLiteral("软件设置");

QByteArray readRelayFile() {
    QFile file(RunPlaces::relayFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString relayFolder() { return QFileInfo(RunPlaces::relayFile()).absolutePath(); }

// The relay folder as a send makes it: the user's own, closed to others.
void makeRelayFolder() {
    ASSERT_TRUE(QDir().mkpath(relayFolder()));
    ASSERT_TRUE(QFile::setPermissions(relayFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void writeRelayFile(const QByteArray& bytes) {
    makeRelayFolder();
    QFile file(RunPlaces::relayFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

bool relayFileExists() { return QFile::exists(RunPlaces::relayFile()); }

class RelayTest : public AppTest {
protected:
    void SetUp() override {
        QDir(relayFolder()).removeRecursively();
        platform.setNow(2018, 3, 4, 21, 7, 9);
        startWindow();
    }
    void TearDown() override {
        QDir(relayFolder()).removeRecursively();
        AppTest::TearDown();
    }
    void startWriting() {
        menuItem(QStringLiteral("临时文本"))->trigger();
        ASSERT_TRUE(window->form().editorBox->isEnabled());
    }
    RelayWindow* relayWindow() const { return window->findChild<RelayWindow*>(kRelayTitle); }
    RelayWindow* openRelay() {
        menuItem(QStringLiteral("P穿越"))->trigger();
        RelayWindow* relay = relayWindow();
        EXPECT_NE(relay, nullptr);
        EXPECT_NE(openWindow(kRelayTitle), nullptr);
        return relay;
    }
    static void press(QWidget* relay, const QString& name) {
        auto* button = relay->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    static QString status(QWidget* relay) { return relay->findChild<QLabel*>(QStringLiteral("提示"))->text(); }
    void setText(const QString& text, std::size_t caret) {
        window->editor().setText(toGbk(text));
        window->editor().setSelection(caret, 0);
    }
    QString text() const { return window->editor().unicodeText(); }
    QLineEdit* title() const { return find<QLineEdit>(QStringLiteral("章节名称")); }
};

TEST_F(RelayTest, TheWindowFollowsItsDesignAndOpensOnce) {
    RelayWindow* relay = openRelay();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->windowTitle(), kRelayTitle);
    EXPECT_EQ(relay->size(), QSize(380, 243));
    EXPECT_EQ(status(relay), QStringLiteral("P穿越是将本软件中的文本共享到其它支持P穿越的软件的一个工具\r\n"
                                            "发送时请注意接收文本的P穿越版本，如果传输的版本选择错误可能会导致乱码"));
    const struct {
        const char16_t* name;
        const char16_t* text;
    } buttons[] = {{u"保存设置1", u"跨软件发送（v1系列）"},
                   {u"保存设置2", u"加密发送（v2系列）"},
                   {u"保存设置3", u"跨软件接收（v1）"},
                   {u"保存设置4", u"解密接收（v2）"}};
    for (const auto& b : buttons) {
        auto* button = relay->findChild<QPushButton*>(QString::fromUtf16(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf16(b.text));
    }
    EXPECT_FALSE(relay->findChild<QTimer*>(QStringLiteral("时钟1"))->isActive());
    // The menu item a second time brings the same window up, also from the taskbar.
    relay->showMinimized();
    menuItem(QStringLiteral("P穿越"))->trigger();
    EXPECT_EQ(window->findChildren<RelayWindow*>().size(), 1);
    EXPECT_FALSE(relay->isMinimized());
}

TEST_F(RelayTest, SendingVersionOneWritesTheGbkBytesAndWaitsForTheReceiver) {
    startWriting();
    setText(QStringLiteral("你好"), 0);
    RelayWindow* relay = openRelay();
    press(relay, QStringLiteral("保存设置1"));
    EXPECT_EQ(readRelayFile(), QByteArray("\xC4\xE3\xBA\xC3"));
    EXPECT_EQ(status(relay), kConnected);
    auto* poll = relay->findChild<QTimer*>(QStringLiteral("时钟1"));
    EXPECT_TRUE(poll->isActive());
    EXPECT_EQ(poll->interval(), 500);

    // While the file is there the poll waits.
    QTest::qWait(650);
    EXPECT_EQ(status(relay), kConnected);
    EXPECT_TRUE(setting(kSoftware, QStringLiteral("新手3")).isEmpty());
    // Anyone taking the file completes the transfer on the next poll.
    QFile::remove(RunPlaces::relayFile());
    EXPECT_TRUE(QTest::qWaitFor([&] { return status(relay) == QStringLiteral("恭喜您，传输完成！"); }, 2000));
    EXPECT_EQ(setting(kSoftware, QStringLiteral("新手3")), texts::kTrue);
    EXPECT_FALSE(poll->isActive());
}

TEST_F(RelayTest, SendingOrReceivingWithoutWritingSaysSoAndTouchesNothing) {
    RelayWindow* relay = openRelay();
    for (const char16_t* send : {u"保存设置1", u"保存设置2"}) {
        press(relay, QString::fromUtf16(send));
        EXPECT_EQ(status(relay), QStringLiteral("编辑器可能处于不可用的状态"));
        EXPECT_FALSE(relayFileExists());
    }
    const QString before = text();
    for (const char16_t* receive : {u"保存设置3", u"保存设置4"}) {
        press(relay, QString::fromUtf16(receive));
        EXPECT_EQ(status(relay), QStringLiteral("未发现支持P穿越软件"));
        EXPECT_EQ(text(), before);
        EXPECT_TRUE(title()->text().isEmpty());
    }
}

TEST_F(RelayTest, ReceivingWhileWritingSplicesAtTheCaretAndCloses) {
    startWriting();
    setText(QStringLiteral("AB"), 1);
    writeRelayFile("xyz");
    QPointer<QWidget> relay = openRelay();
    press(relay, QStringLiteral("保存设置3"));
    EXPECT_EQ(text(), QStringLiteral("AxyzB"));
    EXPECT_EQ(window->editor().selectionStart(), 4u);
    EXPECT_FALSE(relayFileExists());
    EXPECT_TRUE(closedAndGone(relay));

    // Without a file nothing goes in, and the window still reports and closes.
    relay = openRelay();
    press(relay, QStringLiteral("保存设置3"));
    EXPECT_EQ(text(), QStringLiteral("AxyzB"));
    EXPECT_TRUE(closedAndGone(relay));
}

TEST_F(RelayTest, ReceivingWhileIdleFillsTheEditorUnderTheHeaderAndStays) {
    writeRelayFile(QByteArray("\xC4\xE3\xBA\xC3\r\n", 6) + QByteArray("tail", 4));
    RelayWindow* relay = openRelay();
    platform.setNow(2019, 1, 2, 3, 4, 5);
    press(relay, QStringLiteral("保存设置3"));
    EXPECT_EQ(title()->text(), QStringLiteral("P穿越文档  产生于：2019年1月2日3时4分5秒    by：Penvox"));
    EXPECT_EQ(text(), QStringLiteral("你好\r\ntail"));
    EXPECT_FALSE(window->form().editorBox->isEnabled());  // not writing
    EXPECT_EQ(status(relay), QStringLiteral("完成！"));
    EXPECT_TRUE(relay->isVisible());
    EXPECT_FALSE(relayFileExists());
}

TEST_F(RelayTest, VersionTwoRoundTripsAlsoWithZeroBytesInTheCipher) {
    // A text whose cipher holds a zero byte.
    const QString alphabet = QStringLiteral("春眠不觉晓处闻啼鸟夜来风雨声花落知多少abc123");
    QString sent;
    for (int shift = 0; shift < 400 && sent.isEmpty(); ++shift) {
        QString candidate;
        for (int i = 0; i < 24; ++i) candidate += alphabet[(i * 7 + shift) % alphabet.size()];
        if (relay::encode(toGbk(candidate), relay::Version::V2).find('\0') != std::string::npos) sent = candidate;
    }
    ASSERT_FALSE(sent.isEmpty());

    startWriting();
    setText(sent, 0);
    RelayWindow* sender = openRelay();
    press(sender, QStringLiteral("保存设置2"));
    const QByteArray file = readRelayFile();
    EXPECT_EQ(file.size(), qsizetype(toGbk(sent).size()));
    EXPECT_TRUE(file.contains('\0'));
    EXPECT_NE(file, QByteArray::fromStdString(toGbk(sent)));

    // The same program receives it (idle, so the window stays).
    window->features().writing.endWriting();
    press(sender, QStringLiteral("保存设置4"));
    EXPECT_EQ(text(), sent);
    EXPECT_EQ(status(sender), QStringLiteral("完成！"));
}

TEST_F(RelayTest, AVersionOneFileReceivedAsVersionTwoIsRefusedAndKept) {
    startWriting();
    setText(QStringLiteral("AB"), 1);
    writeRelayFile(QByteArray::fromStdString(toGbk(QStringLiteral("一段普通的文字，用第一版发送。"))));
    RelayWindow* relay = openRelay();
    press(relay, QStringLiteral("保存设置4"));
    EXPECT_EQ(text(), QStringLiteral("AB"));
    EXPECT_TRUE(status(relay).contains(QStringLiteral("跨软件接收（v1）")));
    EXPECT_TRUE(relayFileExists());
    // The right button then takes it.
    press(relay, QStringLiteral("保存设置3"));
    EXPECT_EQ(text(), QStringLiteral("A一段普通的文字，用第一版发送。B"));
}

TEST_F(RelayTest, APipeAtTheRelayFileIsRefusedWithoutWaitingOnIt) {
    startWriting();
    setText(QStringLiteral("AB"), 1);
    const QString folder = QFileInfo(RunPlaces::relayFile()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    ::chmod(localPath(folder).c_str(), 0700);
    ASSERT_EQ(::mkfifo(localPath(RunPlaces::relayFile()).c_str(), 0600), 0);
    const FifoRescue rescue(localPath(RunPlaces::relayFile()));
    RelayWindow* relay = openRelay();
    press(relay, QStringLiteral("保存设置3"));
    EXPECT_TRUE(status(relay).contains(QStringLiteral("P穿越文件不是普通文件"))) << status(relay).toStdString();
    EXPECT_EQ(text(), QStringLiteral("AB"));
}

TEST_F(RelayTest, ClosingAnyRelayWindowDeletesTheFile) {
    startWriting();
    setText(QStringLiteral("稿"), 0);
    RelayWindow* relay = openRelay();
    press(relay, QStringLiteral("保存设置1"));
    ASSERT_TRUE(relayFileExists());
    relay->close();
    EXPECT_FALSE(relayFileExists());
}

TEST_F(RelayTest, TheSwitchedOffServiceRefusesTheWindow) {
    settingsPanel()->relayDisabled->setChecked(true);
    platform.answerNextMessage(Answer::Ok, QStringLiteral("P穿越服务被关闭，请在设置中打开才能使用"));
    menuItem(QStringLiteral("P穿越"))->trigger();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, texts::kProgramTitle);
    EXPECT_EQ(relayWindow(), nullptr);
    EXPECT_EQ(openWindow(kRelayTitle), nullptr);
    // Nor does the main tick bring it up, nor ask once a second.
    startWriting();
    writeRelayFile("x");
    window->features().mainTick.tick();
    EXPECT_EQ(relayWindow(), nullptr);
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(relayFileExists());
}

TEST_F(RelayTest, AFolderOpenToOthersIsRefusedInTheStatusLineAndNothingGoesThroughIt) {
    // Another user made the relay folder open to all and linked the relay
    // file to the writer's novel.
    QTemporaryDir elsewhere;
    const QString novel = elsewhere.filePath(QStringLiteral("小说.txt"));
    {
        QFile file(novel);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the novel");
    }
    ASSERT_TRUE(QDir().mkpath(relayFolder()));
    ASSERT_TRUE(QFile::setPermissions(relayFolder(), QFile::Permissions(0x7777)));
    ASSERT_TRUE(QFile::link(novel, RunPlaces::relayFile()));

    startWriting();
    setText(QStringLiteral("AB"), 1);
    RelayWindow* relay = openRelay();
    const QString refusal =
        QStringLiteral("P穿越文件夹“%1”的权限是 777，别的用户也能访问它；为安全起见，P穿越不使用它").arg(relayFolder());
    for (const char16_t* button : {u"保存设置1", u"保存设置2", u"保存设置3", u"保存设置4"}) {
        press(relay, QString::fromUtf16(button));
        EXPECT_TRUE(status(relay).startsWith(refusal)) << status(relay).toStdString();
        EXPECT_FALSE(relay->findChild<QTimer*>(QStringLiteral("时钟1"))->isActive());
    }
    EXPECT_EQ(text(), QStringLiteral("AB"));
    QFile file(novel);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the novel"));
    // Nor does the main tick take what waits there for a relay file.
    relay->close();
    EXPECT_TRUE(QFileInfo(RunPlaces::relayFile()).isSymLink()) << "closing touched the folder it does not use";
    window->features().mainTick.tick();
    EXPECT_EQ(openWindow(kRelayTitle), nullptr);
}

TEST_F(RelayTest, AFileNotTheSendersOwnIsNotReceived) {
    makeRelayFolder();
    QTemporaryDir elsewhere;
    const QString novel = elsewhere.filePath(QStringLiteral("小说.txt"));
    {
        QFile file(novel);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the novel");
    }
    ASSERT_TRUE(QFile::link(novel, RunPlaces::relayFile()));
    RelayWindow* relay = openRelay();
    press(relay, QStringLiteral("保存设置3"));
    EXPECT_EQ(status(relay),
              QStringLiteral("P穿越文件是一个符号链接，不是发送方写下的文件；为安全起见，P穿越不读取它"));
    EXPECT_NE(text(), QStringLiteral("the novel"));
    EXPECT_TRUE(title()->text().isEmpty());
}

// --- the main tick -------------------------------------------------------------

TEST_F(RelayTest, TheMainTickRunsEverySecondFromStartUp) {
    auto* tick = window->findChild<QTimer*>(QStringLiteral("时钟2"));
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isActive());
    EXPECT_EQ(tick->interval(), 1000);
}

TEST_F(RelayTest, TheWritingClockCountsOnlyWritingSecondsAndMarksTheHour) {
    MainTick& tick = window->features().mainTick;
    auto* bar = window->form().statusBar;
    const QString idlePane = bar->paneText(1);
    for (int i = 0; i < 5; ++i) tick.tick();  // not writing: nothing counts
    EXPECT_EQ(bar->paneText(1), idlePane);

    startWriting();
    tick.tick();
    EXPECT_EQ(bar->paneText(1), QStringLiteral("你已经连续书写：00:00:01"));
    for (int i = 1; i < 3600; ++i) tick.tick();
    EXPECT_EQ(bar->paneText(1), QStringLiteral("你已经连续书写：01:00:00"));
    EXPECT_EQ(setting(kSoftware, QStringLiteral("60min")), QStringLiteral("201834"));
    // A pause does not reset it; the hour goes on being marked each tick.
    window->features().writing.endWriting();
    platform.setNow(2018, 3, 5, 0, 0, 1);
    tick.tick();
    EXPECT_EQ(setting(kSoftware, QStringLiteral("60min")), QStringLiteral("201835"));
    startWriting();
    for (int i = 0; i < 61; ++i) tick.tick();
    EXPECT_EQ(bar->paneText(1), QStringLiteral("你已经连续书写：01:01:01"));
}

TEST_F(RelayTest, ARelayFileBringsTheWindowUpOnlyWhileWriting) {
    writeRelayFile("xyz");
    window->features().mainTick.tick();
    EXPECT_EQ(relayWindow(), nullptr);  // idle: nothing opens

    startWriting();
    window->features().mainTick.tick();
    RelayWindow* relay = relayWindow();
    ASSERT_NE(relay, nullptr);
    EXPECT_TRUE(relay->isVisible());
    // Ticking on brings the same window up, never a second.
    relay->showMinimized();
    window->features().mainTick.tick();
    EXPECT_FALSE(relay->isMinimized());
    EXPECT_EQ(window->findChildren<RelayWindow*>().size(), 1);
}

TEST_F(RelayTest, TheSendersOwnWindowIsBroughtUpWhileItsSendIsPending) {
    startWriting();
    setText(QStringLiteral("正文"), 0);
    RelayWindow* relay = openRelay();
    press(relay, QStringLiteral("保存设置1"));
    for (int second = 0; second < 3; ++second) {
        relay->showMinimized();
        window->features().mainTick.tick();
        EXPECT_FALSE(relay->isMinimized()) << second;
        EXPECT_EQ(status(relay), kConnected);
    }
    EXPECT_EQ(window->findChildren<RelayWindow*>().size(), 1);
    QFile::remove(RunPlaces::relayFile());
    relay->showMinimized();
    window->features().mainTick.tick();
    EXPECT_TRUE(relay->isMinimized());  // nothing pending: left alone
}

TEST_F(RelayTest, WhatCannotBeTakenAwayIsReportedOnceAndNotBroughtUpAgain) {
    // A folder where the relay file should be: no close can remove it.
    makeRelayFolder();
    ASSERT_TRUE(QDir().mkdir(RunPlaces::relayFile()));
    startWriting();
    MainTick& tick = window->features().mainTick;
    tick.tick();
    QPointer<QWidget> relay = relayWindow();
    ASSERT_NE(relay, nullptr);  // something waits: the writer is shown it once
    press(relay, QStringLiteral("保存设置3"));
    EXPECT_EQ(status(relay), QStringLiteral("P穿越文件的位置上是一个文件夹，不是文件，P穿越无法读取它"));

    platform.answerNextMessage(Answer::Ok, QStringLiteral("不会再自动打开"));
    relay->close();
    settle();
    for (int second = 0; second < 5; ++second) {
        tick.tick();
        EXPECT_EQ(openWindow(kRelayTitle), nullptr) << "brought up again after " << second << " s";
        if (QWidget* again = openWindow(kRelayTitle)) again->close();
    }
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, texts::kProgramTitle);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("P穿越文件“%1”的位置上是一个文件夹，无法删除。\n在它被移走之前，P穿越窗口不会再自动打开。")
                  .arg(RunPlaces::relayFile()));
    // Opened and closed by hand, it is not reported a second time.
    relay = openRelay();
    relay->close();
    settle();
    tick.tick();
    EXPECT_EQ(openWindow(kRelayTitle), nullptr);
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(QFileInfo(RunPlaces::relayFile()).isDir()) << "the folder was touched";

    // Once the folder is gone, a relay file that turns up is brought up again.
    ASSERT_TRUE(QDir().rmdir(RunPlaces::relayFile()));
    writeRelayFile("xyz");
    tick.tick();
    EXPECT_NE(openWindow(kRelayTitle), nullptr);
}

}  // namespace
}  // namespace penvox::testing
