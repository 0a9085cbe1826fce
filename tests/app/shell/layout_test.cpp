// The layout for every size, the recorded size, docking of the statistics
// window and the transparency switch.
#include "app_harness.h"

#include "app/base/settings_panel.h"
#include "app/forms/on_screen.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>

namespace penvox::testing {
namespace {

const QString kSoftware = QStringLiteral("软件设置");

class LayoutTest : public AppTest {
protected:
    void SetUp() override {
        putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue);
        putSetting(kSoftware, QStringLiteral("宽度"), QStringLiteral("1118"));
        putSetting(kSoftware, QStringLiteral("高度"), QStringLiteral("839"));
        startWindow();
    }
    QRect place(const QString& name) { return find(name)->geometry(); }
    void resizeTo(int w, int h) {
        window->resize(w, h);
        settle();
    }
};

TEST_F(LayoutTest, FrameFollowsTheWindowSize) {
    resizeTo(1000, 700);
    EXPECT_EQ(place(QStringLiteral("标题栏")).width(), 1000 - 88);
    EXPECT_EQ(window->form().statusBar->paneWidth(2), 1000 - 360 - 150);
    EXPECT_EQ(window->form().statusBar->paneWidth(3), 150);  // today's writing
    EXPECT_EQ(setting(kSoftware, QStringLiteral("高度")), QStringLiteral("700"));
    EXPECT_EQ(setting(kSoftware, QStringLiteral("宽度")), QStringLiteral("1000"));
    EXPECT_EQ(place(QStringLiteral("关于")).topLeft(), QPoint(500 - 296, 350 - 184));
    EXPECT_EQ(place(QStringLiteral("背景")).width(), 1000);
    EXPECT_EQ(place(QStringLiteral("关闭按钮")).x(), 975);
    EXPECT_EQ(place(QStringLiteral("最小化按钮1")).x(), 951);
    EXPECT_EQ(place(QStringLiteral("编辑框1")), QRect(2, 64, 996, 700 - 85));
    EXPECT_EQ(place(QStringLiteral("上调节器")).width(), 1000);
    EXPECT_EQ(place(QStringLiteral("左侧调节器")).height(), 700);
    EXPECT_EQ(place(QStringLiteral("左下调节器")).y(), 692);
    EXPECT_EQ(place(QStringLiteral("下调节器")).y(), 695);
    EXPECT_EQ(place(QStringLiteral("下调节器")).width(), 1000);
    EXPECT_EQ(place(QStringLiteral("右下调节器")).topLeft(), QPoint(992, 692));
    EXPECT_EQ(place(QStringLiteral("右调节器")).x(), 995);
    EXPECT_EQ(place(QStringLiteral("右调节器")).height(), 700);
    EXPECT_EQ(place(QStringLiteral("章节名称")).width(), 825);
    EXPECT_EQ(place(QStringLiteral("书写")).x(), 104 + 825 + 5);
    EXPECT_EQ(place(QStringLiteral("录音按钮")).x(), 104 + 825 + 5 + 24 + 5);
    // The status bar docks along the bottom edge, below the editor.
    const QRect bar = place(QStringLiteral("状态条1"));
    EXPECT_EQ(bar.bottom(), 699);
    EXPECT_GE(bar.top(), place(QStringLiteral("编辑框1")).bottom());
}

TEST_F(LayoutTest, TooSmallEndsAtTheMinimumAndRecordsIt) {
    resizeTo(300, 839);
    EXPECT_EQ(window->width(), 400);
    EXPECT_EQ(setting(kSoftware, QStringLiteral("宽度")), QStringLiteral("400"));
    resizeTo(800, 200);
    EXPECT_EQ(window->height(), 400);
    EXPECT_EQ(setting(kSoftware, QStringLiteral("高度")), QStringLiteral("400"));
}

TEST_F(LayoutTest, OddWidthCentresThePanelWithTruncation) {
    resizeTo(1119, 839);
    EXPECT_EQ(place(QStringLiteral("关于")).x(), 263);  // 559.5 - 296, cut toward zero
}

TEST_F(LayoutTest, HiddenStatusBarMakesTheEditorTwentyPixelsTaller) {
    const int shown = place(QStringLiteral("编辑框1")).height();
    putSetting(kSoftware, QStringLiteral("状态栏"), texts::kHidden);
    window->features().layout.run();
    EXPECT_EQ(place(QStringLiteral("编辑框1")).height(), shown + 20);
}

TEST_F(LayoutTest, StatisticsWindowDocksOnEveryMoveButNotOnResize) {
    find<QAction>(QStringLiteral("字数统计"))->trigger();  // the statistics window on
    window->move(120, 80);
    settle();
    StatsWindow* stats = window->form().stats.get();
    ASSERT_TRUE(stats->isVisible());
    // No window manager frames it here: the frame it is placed with is the
    // one a window manager's would be.
    const QMargins frame = frameMarginsOf(stats);
    const QRect docked = stats->geometry() + frame;
    EXPECT_EQ(docked.topLeft(), QPoint(120 + 1118, 80 + 839 - docked.height()));

    resizeTo(900, 600);
    EXPECT_EQ((stats->geometry() + frame).topLeft(), docked.topLeft());

    // Moved where the screen cannot hold it beside the main window: just inside the screen.
    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.right() - 950, 100);
    settle();
    EXPECT_EQ((stats->geometry() + frame).right(), screen.right());
    EXPECT_EQ((stats->geometry() + frame).bottom(), window->frameGeometry().bottom());
}

TEST(StatsWindowDocking, BesideTheMainWindowAndAlwaysOnTheScreen) {
    const QRect main(120, 80, 1118, 839);
    const QSize own(276, 217);
    const struct {
        const char* what;
        QRect mainFrame, screen;
        QPoint expected;
    } cases[] = {
        {"wide screen: against the right edge, bottoms aligned", main, QRect(0, 0, 1920, 1080), QPoint(1238, 702)},
        {"window moved off to the right: just inside the screen's right edge", main.translated(900, 0),
         QRect(0, 0, 1920, 1080), QPoint(1920 - 276, 702)},
        {"window moved down past the bottom: just inside the bottom edge", main.translated(0, 300),
         QRect(0, 0, 1920, 1080), QPoint(1238, 1080 - 217)},
        {"narrow screen: just inside its right edge", main, QRect(0, 0, 1280, 1024), QPoint(1280 - 276, 702)},
        {"narrow second screen to the right", main.translated(1920, 0), QRect(1920, 0, 1280, 1024),
         QPoint(1920 + 1280 - 276, 702)},
        {"narrow screen, window pushed left so both fit", main.translated(-600, 0), QRect(0, 0, 1280, 1024),
         QPoint(638, 702)},
        {"a screen smaller than the window itself: its top-left corner", main, QRect(0, 0, 200, 200), QPoint(0, 0)},
        {"no screen known", main, QRect(), QPoint(1238, 702)},
    };
    for (const auto& c : cases) EXPECT_EQ(StatsWindow::dockedPlace(c.mainFrame, own, c.screen), c.expected) << c.what;
}

TEST_F(LayoutTest, TransparencySwitchSetsAlphaAndRecordsIt) {
    find(QStringLiteral("关于"))->show();
    find<QWidget>(QStringLiteral("高级选择夹1"));
    auto* box = find<QCheckBox>(QStringLiteral("透明化选择"));
    box->click();
    EXPECT_EQ(windowAlpha(window.get()), 220);
    EXPECT_EQ(setting(kSoftware, QStringLiteral("透明化")), texts::kTrue);
    EXPECT_EQ(setting(kSoftware, QStringLiteral("新手3")), texts::kTrue);
    box->click();
    EXPECT_EQ(windowAlpha(window.get()), 255);
    EXPECT_EQ(setting(kSoftware, QStringLiteral("透明化")), texts::kFalse);
}

TEST_F(LayoutTest, TheCaptionMovesTheWindowOnlyOnceThePointerTravels) {
    window->move(100, 100);
    settle();
    QWidget* caption = find(QStringLiteral("标题栏"));
    const QPoint at = caption->rect().center();
    const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, caption->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(caption, &event);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    // A hand's tremble between the two clicks of a double click is no move.
    send(QEvent::MouseMove, at + QPoint(1, 0), Qt::LeftButton);
    EXPECT_EQ(window->pos(), QPoint(100, 100));
    send(QEvent::MouseMove, at + QPoint(40, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPoint(40, 30), Qt::NoButton);
    EXPECT_EQ(window->pos(), QPoint(140, 130));
}

TEST_F(LayoutTest, DoubleClickOnTheCaptionMaximisesAndRestores) {
    doubleClick(QStringLiteral("标题栏"));
    settle();
    EXPECT_TRUE(window->isMaximized());
    // A maximised window is laid out but its size is not recorded.
    EXPECT_EQ(setting(kSoftware, QStringLiteral("宽度")), QStringLiteral("1118"));
    doubleClick(QStringLiteral("标题栏"));
    settle();
    EXPECT_FALSE(window->isMaximized());
}

}  // namespace
}  // namespace penvox::testing
