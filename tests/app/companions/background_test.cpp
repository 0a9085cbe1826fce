// The custom background picture over the real main window: the 500-point
// gate, the window's choices and what OK stores, the picture behind the
// window, and the see-through editor: its text area shows exactly the part
// of the picture under it, after a writing start, a new layout and a scroll.
#include "app_harness.h"

#include "app/base/settings_panel.h"
#include "app/companions/background_window.h"
#include "app/forms/texts.h"
#include "app/shell/settings_panel_controller.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace penvox::testing {
namespace {

const QString kSoftware = QStringLiteral("软件设置");
const QString kGate = QStringLiteral(
    "很抱歉，本功能是个历史遗留问题，目前仅对500积分以上用户体验，使用本功能可能会造成\r\n"
    "软件卡顿和各种不稳定的可能，我们可能在未来尝试修复该功能，如果无法修复\r\n就会删除本功能。");

// A picture whose every pixel tells where it is, so that a part shown at the
// wrong place cannot pass for the right one.
QImage pattern() {
    QImage image(1500, 1100, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 251, y % 241, (x / 251 * 40 + y / 241 * 7) % 256));
    return image;
}

// Collects the area of the paint events a widget receives.
struct PaintedArea : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion region;
};

class BackgroundTest : public AppTest {
protected:
    void SetUp() override {
        picturePath = runDir.filePath(QStringLiteral("背景图.png"));
        ASSERT_TRUE(pattern().save(picturePath));
        startWindow();
        window->state().pointsTotal = 500;
    }
    BackgroundWindow* open() {
        menuItem(QStringLiteral("个性背景"))->trigger();
        return window->findChild<BackgroundWindow*>(BackgroundWindow::kTitle);
    }
    static void press(QWidget* w, const QString& name) {
        QTest::mouseClick(w->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    static QCheckBox* solid(QWidget* w) { return w->findChild<QCheckBox*>(QStringLiteral("纯色选项")); }
    static QLineEdit* path(QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("编辑框1")); }
    void choosePicture() {
        BackgroundWindow* background = open();
        ASSERT_NE(background, nullptr);
        platform.answerNextOpenDialog(picturePath);
        press(background, QStringLiteral("保存设置1"));
        press(background, QStringLiteral("保存设置"));
    }
    QWidget* viewport() const { return window->form().editorBox->viewport(); }
    // The share of pixels of the editor's text area (its right half, where
    // short lines leave no text) that differ from the picture under it.
    double mismatch() const {
        const QImage shown = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint origin = viewport()->mapTo(window.get(), QPoint(0, 0));
        const QImage expected = pattern();
        int differing = 0, total = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = shown.width() / 2; x < shown.width(); ++x) {
                ++total;
                if (shown.pixel(x, y) != expected.pixel(origin.x() + x, origin.y() + y)) ++differing;
            }
        }
        return total ? static_cast<double>(differing) / total : 1.0;
    }
    static void writeText(const QString& file) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("not a picture at all");
    }
    QString picturePath;
};

TEST_F(BackgroundTest, BelowFiveHundredPointsTheWindowRefuses) {
    window->state().pointsTotal = 499;
    platform.answerNextMessage(Answer::Ok, QStringLiteral("很抱歉"));
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("信息："));
    EXPECT_EQ(platform.messages[0].text, kGate);
    EXPECT_EQ(openWindow(BackgroundWindow::kTitle), nullptr);

    window->state().pointsTotal = 500;
    BackgroundWindow* background = open();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->isVisible());
    EXPECT_EQ(background->windowTitle(), QStringLiteral("个性化 v1.2"));
    EXPECT_EQ(background->size(), QSize(380, 150));
    // Nothing stored: an empty path and the solid colour checked.
    EXPECT_TRUE(path(background)->text().isEmpty());
    EXPECT_TRUE(solid(background)->isChecked());
}

TEST_F(BackgroundTest, AChosenPictureShowsBehindTheWindowAndThroughTheEditor) {
    choosePicture();
    EXPECT_EQ(setting(kSoftware, QStringLiteral("编辑框背景")), picturePath);
    EXPECT_TRUE(window->features().background.active());
    EXPECT_EQ(openWindow(BackgroundWindow::kTitle), nullptr);
    // The window's own background, wherever no control covers it, is the
    // picture from its top-left corner.
    const QImage whole = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = pattern();
    int uncovered = 0, matching = 0;
    for (int y = 0; y < window->height(); y += 7) {
        for (int x = 0; x < window->width(); x += 7) {
            QWidget* child = window->childAt(x, y);
            if (child && child->isVisible()) continue;
            ++uncovered;
            matching += whole.pixel(x, y) == expected.pixel(x, y);
        }
    }
    ASSERT_GT(uncovered, 0);
    EXPECT_EQ(matching, uncovered);
    window->form().editorBox->setPlainText(QString());
    EXPECT_LT(mismatch(), 0.001);

    // Writing starts: the editor shows the picture under it, text above it.
    click(QStringLiteral("开始书写按钮"));
    ASSERT_TRUE(window->form().editorBox->isEnabled());
    EXPECT_GE(probes.backgroundRepaints, 2);
    EXPECT_LT(mismatch(), 0.01);

    // A new size moves and stretches the editor: the layout builds the brush again.
    window->resize(window->width() - 137, window->height() - 91);
    settle();
    EXPECT_LT(mismatch(), 0.01);

    // A scroll moves the text, never the picture.
    QStringList lines;
    for (int i = 0; i < 300; ++i) lines << QStringLiteral("行%1").arg(i);
    window->form().editorBox->setPlainText(lines.join(QLatin1Char('\n')));
    QScrollBar* bar = window->form().editorBox->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    settle();
    // One line further: without care only the newly shown line would be painted.
    PaintedArea painted;
    viewport()->installEventFilter(&painted);
    bar->setValue(bar->value() + 1);
    settle();
    EXPECT_TRUE(painted.region.contains(viewport()->rect())) << "the whole text area is painted again";
    EXPECT_LT(mismatch(), 0.01);
}

TEST_F(BackgroundTest, TheSolidColourStoresTheEmptyTextAndComesBackAtOnce) {
    choosePicture();
    BackgroundWindow* background = open();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(path(background)->text(), picturePath);
    EXPECT_FALSE(solid(background)->isChecked());
    QTest::mouseClick(solid(background), Qt::LeftButton, Qt::NoModifier, QPoint(6, solid(background)->height() / 2));
    EXPECT_TRUE(solid(background)->isChecked());
    EXPECT_TRUE(path(background)->text().isEmpty());
    press(background, QStringLiteral("保存设置"));
    EXPECT_TRUE(setting(kSoftware, QStringLiteral("编辑框背景")).isEmpty());
    EXPECT_FALSE(window->features().background.active());
    window->form().editorBox->setPlainText(QString());
    EXPECT_GT(mismatch(), 0.9) << "the picture is gone from under the editor";

    // OK with the box unchecked and no path stores the empty text too.
    background = open();
    platform.answerNextOpenDialog(picturePath);
    press(background, QStringLiteral("保存设置1"));
    path(background)->clear();
    press(background, QStringLiteral("保存设置"));
    EXPECT_TRUE(setting(kSoftware, QStringLiteral("编辑框背景")).isEmpty());
    EXPECT_FALSE(window->features().background.active());
}

// A file that is not a picture, chosen after a picture: the editor stops
// showing the old picture at once, without a restart.
TEST_F(BackgroundTest, AFileThatIsNotAPictureTakesTheOldPictureAway) {
    choosePicture();
    click(QStringLiteral("开始书写按钮"));
    window->form().editorBox->setPlainText(QString());
    ASSERT_LT(mismatch(), 0.01);
    const QString notAPicture = runDir.filePath(QStringLiteral("说明.txt"));
    writeText(notAPicture);
    BackgroundWindow* background = open();
    ASSERT_NE(background, nullptr);
    platform.answerNextOpenDialog(notAPicture);
    press(background, QStringLiteral("保存设置1"));
    press(background, QStringLiteral("保存设置"));
    window->form().editorBox->setPlainText(QString());
    EXPECT_GT(mismatch(), 0.9) << "the old picture still shows under the editor";
}

TEST_F(BackgroundTest, AMissingPictureKeepsThePictureModeWithNothingShown) {
    putSetting(kSoftware, QStringLiteral("编辑框背景"), runDir.filePath(QStringLiteral("不见了.jpg")));
    EXPECT_TRUE(window->features().background.apply());
    EXPECT_TRUE(window->features().background.picture().isNull());
    menuItem(QStringLiteral("临时文本"))->trigger();
    window->form().editorBox->setPlainText(QString());
    EXPECT_GT(mismatch(), 0.9);
    // The editor keeps its own colour rather than a grey sheet.
    const QImage shown = viewport()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(shown.width() - 2, shown.height() - 2)),
              window->form().editorBox->palette().color(QPalette::Base));
}

TEST_F(BackgroundTest, APictureStoredBeforeStartUpIsThereFromTheStartAndKeepsTheSettingsPanelShut) {
    putSetting(kSoftware, QStringLiteral("编辑框背景"), picturePath);
    window.reset();
    startWindow();
    EXPECT_TRUE(window->features().background.active());
    EXPECT_EQ(window->editor().unicodeText(), texts::kPictureWelcome);
    window->form().editorBox->setPlainText(QString());
    EXPECT_LT(mismatch(), 0.001);
    // The settings panel does not open over the picture while idle.
    platform.answerNextMessage(Answer::Ok,
                               QStringLiteral("在有自定义背景的情况下不能在没有开始书写的情况下打开设置界面"));
    window->features().panel.openCommand();
    EXPECT_FALSE(window->form().panel->isVisible());
    EXPECT_EQ(platform.messages.size(), 1);
}

}  // namespace
}  // namespace penvox::testing
