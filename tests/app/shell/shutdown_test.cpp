// Shut-down: the diary stamp, unsaved writing, the read-only settings file,
// and the next start making it writable again.
#include "app_harness.h"

#include "app/forms/colour_picker.h"
#include "app/forms/texts.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace penvox::testing {
namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ShutdownTest : public AppTest {
protected:
    void SetUp() override {
        putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue);
        putSetting(QStringLiteral("软件设置"), QStringLiteral("宽度"), QStringLiteral("900"));
        putSetting(QStringLiteral("软件设置"), QStringLiteral("高度"), QStringLiteral("600"));
    }
    bool settingsWritable() const {
        return QFileInfo(settingsPath()).isWritable() && (QFile::permissions(settingsPath()) & QFile::WriteOwner);
    }
};

TEST_F(ShutdownTest, ClosingLeavesTheFileReadOnlyAndTheNextStartRestores) {
    MainWindow& w = startWindow();
    EXPECT_TRUE(settingsWritable());
    w.resize(1000, 700);
    settle();
    click(QStringLiteral("关闭按钮"));
    settle();
    EXPECT_EQ(platform.programEnds, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(QFile::permissions(settingsPath()) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));

    // A write while the program is not running does not reach the file.
    putSetting(QStringLiteral("软件设置"), QStringLiteral("宽度"), QStringLiteral("500"));
    EXPECT_EQ(setting(QStringLiteral("软件设置"), QStringLiteral("宽度")), QStringLiteral("1000"));

    window.reset();
    MainWindow& next = startWindow();
    EXPECT_TRUE(settingsWritable());
    EXPECT_EQ(next.size(), QSize(1000, 700));
}

TEST_F(ShutdownTest, QuitMenuItemRunsShutDown) {
    MainWindow& w = startWindow();
    menuItem(QStringLiteral("退出"))->trigger();
    settle();
    EXPECT_EQ(platform.programEnds, 1);
    EXPECT_FALSE(w.form().stats.get()->isVisible());
}

TEST_F(ShutdownTest, DiaryInProgressIsStampedAtShutDown) {
    MainWindow& w = startWindow();
    w.state().writingKind = WritingKind::Diary;
    w.close();
    EXPECT_EQ(setting(QStringLiteral("日记"), QStringLiteral("最后一次日记")), QStringLiteral("20261211"));
}

// Two copies at once: the one that ends first leaves the file writable, so
// the other's settings keep reaching it; the last one makes it read-only.
TEST_F(ShutdownTest, OnlyTheLastCopyToEndLeavesTheFileReadOnly) {
    MainWindow& first = startWindow();
    FakePlatform otherPlatform;
    otherPlatform.setAcceptPlainMessages(true);
    auto second =
        std::make_unique<MainWindow>(otherPlatform, RunPlaces{runDir.path(), workDir.path(), documentsDir.path()});
    second->start();
    second->show();
    settle();
    second->close();
    EXPECT_EQ(otherPlatform.programEnds, 1);
    EXPECT_TRUE(settingsWritable());
    first.resize(900, 650);
    settle();
    EXPECT_EQ(setting(QStringLiteral("软件设置"), QStringLiteral("宽度")), QStringLiteral("900"));
    first.close();
    EXPECT_FALSE(settingsWritable());
    second.reset();
}

// Ended from outside (SIGTERM at a shut-down, the session's end), with
// manuscript recovery off: the unsaved text is kept as a version of its
// title without a question, and the next start says where it is.
TEST_F(ShutdownTest, AnEndingFromOutsideKeepsTheUnsavedTextAndTheNextStartSaysWhere) {
    MainWindow& w = startWindow();
    ASSERT_FALSE(find<QCheckBox>(QStringLiteral("自动保存"))->isChecked());
    find<QLineEdit>(QStringLiteral("章节名称"))->setText(QStringLiteral("夜航"));
    click(QStringLiteral("开始书写按钮"));
    w.editor().insertAt(w.editor().text().size(), toGbk(QStringLiteral("\r\n船在雾里走。")));

    // The session ends: the text is kept, and the program goes on (a logout can be cancelled).
    platform.endFromOutside(OutsideEnding::SessionEnd);
    const QDir history(runDir.filePath(QStringLiteral("备份/历史/夜航")));
    ASSERT_EQ(history.entryList(QDir::Files).size(), 1);
    EXPECT_EQ(platform.programEnds, 0);
    EXPECT_TRUE(w.state().writing);

    // Then SIGTERM: nothing is asked, nothing new to keep, and the program ends.
    w.editor().insertAt(w.editor().text().size(), toGbk(QStringLiteral("灯塔亮了。")));
    platform.endFromOutside(OutsideEnding::Signal);
    EXPECT_EQ(platform.programEnds, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
    const QStringList versions = history.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(versions.size(), 2);
    const QString newest = history.filePath(versions.last());
    EXPECT_TRUE(fromGbk(readFile(newest).toStdString()).endsWith(QStringLiteral("船在雾里走。灯塔亮了。")));
    EXPECT_FALSE(QFile::permissions(settingsPath()) & QFile::WriteOwner) << "left as no copy runs";

    window.reset();
    platform.answerNextMessage(Answer::Ok, QStringLiteral("上次未保存的文字已保存在"));
    startWindow();
    settle();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].text.contains(newest));
    EXPECT_TRUE(setting(QStringLiteral("软件设置"), QStringLiteral("未保存文字")).isEmpty()) << "told once";
}

// Nothing unsaved, nothing kept: an opened document left as it was.
TEST_F(ShutdownTest, AnEndingFromOutsideWithNothingUnsavedKeepsNothing) {
    startWindow();
    QFile file(runDir.filePath(QStringLiteral("旧文.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(toGbk(QStringLiteral("写好了")).c_str());
    file.close();
    window->features().opening.dropFile(file.fileName());
    ASSERT_TRUE(window->state().writing);
    platform.endFromOutside(OutsideEnding::Signal);
    EXPECT_EQ(platform.programEnds, 1);
    EXPECT_FALSE(QDir(runDir.filePath(QStringLiteral("备份/历史"))).exists());
    EXPECT_TRUE(setting(QStringLiteral("软件设置"), QStringLiteral("未保存文字")).isEmpty());
}

}  // namespace
}  // namespace penvox::testing
