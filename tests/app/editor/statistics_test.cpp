// The statistics handler on the real window: pane 0, the statistics window's
// breakdown or gate message, and the day's milestones.
#include "app_harness.h"

#include "app/forms/pane_status_bar.h"
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace penvox::testing {
namespace {

const QString kSoftware = QStringLiteral("软件设置");

class StatisticsTest : public AppTest {
protected:
    void SetUp() override {
        putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue);
        platform.setNow(2017, 5, 1, 9, 5, 3);
        startWindow();
        click(QStringLiteral("开始书写按钮"));
    }
    void setText(const QString& text) { window->editor().setUnicodeText(text); }
    QString pane0() { return window->form().statusBar->paneText(0); }
    QString breakdown() { return find<QPlainTextEdit>(QStringLiteral("高级字数统计"))->toPlainText(); }
    QString milestone(const char16_t* key) { return setting(kSoftware, QString::fromUtf16(key)); }
};

TEST_F(StatisticsTest, TypingUpdatesPaneZeroAndTheBreakdown) {
    setText(QString());
    typeInto(QStringLiteral("编辑框1"), QStringLiteral("你好，world!"));
    pressKey(QStringLiteral("编辑框1"), Qt::Key_Return);
    EXPECT_EQ(pane0(), QStringLiteral("当前字数：  6"));
    EXPECT_EQ(breakdown(),
              QStringLiteral("字数统计\n汉字数量：3\n英文数量：5\n符号数量：2\n数字数量：0\n段落数：1\n当前字数：  6"));

    setText(QString());
    EXPECT_EQ(pane0(), QStringLiteral("当前字数：  0"));
    EXPECT_EQ(breakdown(),
              QStringLiteral("字数统计\n汉字数量：0\n英文数量：0\n符号数量：0\n数字数量：0\n段落数：0\n当前字数：  0"));
}

TEST_F(StatisticsTest, TheBreakdownReplacesOnlyChangedLinesAndKeepsNoUndo) {
    StatsWindow stats;
    // Line counts that differ, that match, and unchanged text, with every
    // kind of line end: the window shows what setPlainText would.
    const QString texts[] = {
        QStringLiteral("字数统计\r\n汉字数量：3\r\n当前字数：  6"),
        QStringLiteral("字数统计\r\n汉字数量：4\r\n当前字数：  7"),
        QStringLiteral("字数统计\r\n汉字数量：4\r\n当前字数：  7"),
        QStringLiteral("一行"),
        QStringLiteral("a\rb\nc\r\n"),
        QStringLiteral("x\ny\nz\n"),
        QString(),
    };
    QPlainTextEdit reference;
    for (const QString& text : texts) {
        stats.showText(text);
        reference.setPlainText(text);
        EXPECT_EQ(stats.breakdown->toPlainText(), reference.toPlainText()) << text.toStdString();
    }
    EXPECT_FALSE(stats.breakdown->document()->isUndoAvailable());
}

TEST_F(StatisticsTest, NegativeTotalShowsTheGateButStillCountsAndRecords) {
    window->state().pointsTotal = -1;
    setText(QString(1001, QLatin1Char('a')) + QString(501, QChar(0x4E2D)));
    EXPECT_EQ(breakdown(), QStringLiteral("您需要积分达到0点才能有资格使用详细的文字统计"));
    EXPECT_EQ(pane0(), QStringLiteral("当前字数：  1001"));
    EXPECT_EQ(milestone(u"1000字"), QStringLiteral("201751"));
}

TEST_F(StatisticsTest, MilestonesAsTheCountPassesEachThreshold) {
    struct Case {
        QString text;
        bool k1000, k8000, k20000, k100000;
    } cases[] = {
        {QString(1000, QChar(0x4E2D)), false, false, false, false},  // exactly 1000
        {QString(1001, QChar(0x4E2D)), true, false, false, false},
        // 999 characters on three lines: two breaks add two.
        {QString(333, QChar(0x4E2D)) + QStringLiteral("\r\n") + QString(333, QChar(0x4E2D)) + QStringLiteral("\r\n") +
             QString(333, QChar(0x4E2D)),
         true, false, false, false},
        {QString(2001, QChar(0x4E2D)), true, false, false, false},  // the twenty-thousand key waits
        {QString(8001, QChar(0x4E2D)), true, true, false, false},
        {QString(20001, QChar(0x4E2D)), true, true, true, false},
    };
    for (const Case& c : cases) {
        QFile::remove(settingsPath());
        setText(c.text);
        EXPECT_EQ(!milestone(u"1000字").isEmpty(), c.k1000) << c.text.size();
        EXPECT_EQ(!milestone(u"8000字").isEmpty(), c.k8000) << c.text.size();
        EXPECT_EQ(!milestone(u"20000字").isEmpty(), c.k20000) << c.text.size();
        EXPECT_EQ(!milestone(u"100000字").isEmpty(), c.k100000) << c.text.size();
    }
}

TEST_F(StatisticsTest, YesterdaysStampIsReplacedAndOpenedDocumentsEarnNothing) {
    putSetting(kSoftware, QStringLiteral("1000字"), QStringLiteral("2017430"));
    setText(QString(1001, QChar(0x4E2D)));
    EXPECT_EQ(milestone(u"1000字"), QStringLiteral("201751"));

    QFile::remove(settingsPath());
    window->state().document.opened = true;
    setText(QString(100001, QChar(0x4E2D)));
    EXPECT_TRUE(milestone(u"1000字").isEmpty());
    EXPECT_EQ(pane0(), QStringLiteral("当前字数：  100001"));
}

// A click on the count's pane (or the tips') shows the statistics window; the
// writing clock's pane and today's open the writing calendar instead.
TEST_F(StatisticsTest, StatusBarClickShowsTheStatisticsWindow) {
    auto* bar = find(QStringLiteral("状态条1"));
    for (const int x : {20, 190}) {
        window->form().stats.get()->hide();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
        EXPECT_EQ(window->form().stats.get()->isVisible(), x == 20) << x;
        EXPECT_EQ(openWindow(QStringLiteral("写作日历")) != nullptr, x == 190) << x;
    }
}

}  // namespace
}  // namespace penvox::testing
