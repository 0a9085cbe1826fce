// The writing calendar in the window: what is typed while writing counts for
// its day (an opened document does not), the record file is added to, the
// daily goal is told once a day, and the calendar window shows the figures.
#include "app_harness.h"

#include "app/companions/calendar_window.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/texts.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>

namespace penvox::testing {
namespace {

class WritingCalendarTest : public AppTest {
protected:
    void SetUp() override {
        putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue);
        platform.setNow(2026, 12, 13, 21, 0, 0);
    }
    QString recordFile() const { return runDir.path() + QStringLiteral("/写作记录.csv"); }
    QString recordText() const {
        QFile file(recordFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void type(const QString& text) {
        auto* editor = find<QPlainTextEdit>(QStringLiteral("编辑框1"));
        editor->moveCursor(QTextCursor::End);
        typeText(editor, text);
    }
    // Today's pane, as the next second of the tick shows it.
    QString todayPane() {
        window->features().calendar.showToday();
        return window->form().statusBar->paneText(3);
    }
    // What earlier copies wrote, in the record file.
    void writeRecord(const char* text) const {
        QFile file(recordFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(WritingCalendarTest, TypingCountsForItsDayAndAnOpenedDocumentDoesNot) {
    // An earlier copy already wrote today, and yesterday.
    writeRecord("日期,字数,分钟\n2026-12-12,800,30\n2026-12-13,100,5\n");
    startWindow();
    EXPECT_EQ(todayPane(), QStringLiteral("今日 100/3000"));

    click(QStringLiteral("开始书写按钮"));
    type(QStringLiteral("夜里下了雪"));
    EXPECT_EQ(todayPane(), QStringLiteral("今日 105/3000"));
    // Deleting takes off; the minute of writing counts.
    auto* editor = find<QPlainTextEdit>(QStringLiteral("编辑框1"));
    QTextCursor caret = editor->textCursor();
    caret.movePosition(QTextCursor::End);
    caret.deletePreviousChar();
    EXPECT_EQ(todayPane(), QStringLiteral("今日 104/3000"));
    for (int i = 0; i < 60; ++i) window->features().calendar.second();  // also the minute's flush
    EXPECT_EQ(recordText(), QStringLiteral("日期,字数,分钟\n2026-12-12,800,30\n2026-12-13,104,6\n"));

    // Past midnight the writing goes to the new day.
    platform.setNow(2026, 12, 14, 0, 0, 5);
    type(QStringLiteral("天亮"));
    EXPECT_EQ(todayPane(), QStringLiteral("今日 2/3000"));
    window->features().calendar.flush();
    EXPECT_TRUE(recordText().endsWith(QStringLiteral("2026-12-13,104,6\n2026-12-14,2,0\n")))
        << recordText().toStdString();

    // A text file dropped while idle opens without counting.
    platform.answerNextMessage(Answer::No);  // no save of the text being written
    window->features().writing.endWriting();
    const QString path = runDir.path() + QStringLiteral("/旧稿.txt");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old text of a chapter, long enough to count");
    old.close();
    window->features().opening.dropFile(path);
    ASSERT_TRUE(window->state().writing);
    EXPECT_EQ(todayPane(), QStringLiteral("今日 2/3000"));
}

TEST_F(WritingCalendarTest, TheGoalIsToldOnceADayWithoutAQuestion) {
    startWindow();
    find<QSpinBox>(QStringLiteral("每日目标"))->setValue(100);
    EXPECT_EQ(todayPane(), QStringLiteral("今日 0/100"));
    click(QStringLiteral("开始书写按钮"));
    const qsizetype soundsBefore = platform.playedSounds.size();
    type(QString(99, QChar(u'字')));
    EXPECT_EQ(platform.playedSounds.size(), soundsBefore);
    type(QStringLiteral("完"));
    EXPECT_EQ(window->form().statusBar->paneText(2), QStringLiteral("今日目标达成：100 字"));
    EXPECT_EQ(platform.playedSounds.size(), soundsBefore + 1);
    EXPECT_TRUE(platform.dialogs.isEmpty());  // no message box takes the keyboard
    type(QStringLiteral("又"));
    EXPECT_EQ(platform.playedSounds.size(), soundsBefore + 1);
    // Another start the same day does not tell it again.
    window->features().calendar.flush();
    window.reset();
    startWindow();
    click(QStringLiteral("开始书写按钮"));
    type(QStringLiteral("再"));
    EXPECT_NE(window->form().statusBar->paneText(2), QStringLiteral("今日目标达成：100 字"));
}

TEST_F(WritingCalendarTest, TheWindowShowsTheFigures) {
    writeRecord("日期,字数,分钟\n2026-11-30,4000,60\n2026-12-11,500,9\n2026-12-12,800,30\n");
    startWindow();
    click(QStringLiteral("开始书写按钮"));
    type(QStringLiteral("今天写的"));
    menuItem(QStringLiteral("写作日历"))->trigger();
    auto* calendar = qobject_cast<CalendarWindow*>(openWindow(QStringLiteral("写作日历")));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->windowTitle(), QStringLiteral("写作日历"));
    EXPECT_EQ(calendar->figuresText(),
              QStringLiteral("今日 4 字　连续写作 3 天　最多的一天 4000 字（2026年11月30日）　本月 "
                             "1304 字　今年 5304 字"));
    // Opening it wrote the record file.
    EXPECT_TRUE(recordText().endsWith(QStringLiteral("2026-12-13,4,0\n")));
}

}  // namespace
}  // namespace penvox::testing
