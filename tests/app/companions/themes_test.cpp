// Themes, colours and header images on the real window: what each theme
// gives the title box, the hover rule of the themed buttons, the gates of the
// text colours and of the custom header, and the recommended colours.
#include "app_harness.h"

#include "app/base/settings_panel.h"
#include "app/companions/themes.h"
#include "app/forms/button_colours.h"
#include "app/forms/colour_picker.h"
#include "app/forms/colours.h"
#include "app/forms/header_picture.h"
#include "app/forms/texts.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace penvox::testing {
namespace {

class ThemesTest : public AppTest {
protected:
    void SetUp() override {
        putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue);
        startWindow();
    }
    Themes& themes() { return window->features().themes; }
    SettingsPanel* panel() { return settingsPanel(); }
    QColor editorText() { return window->form().editorBox->palette().color(QPalette::Text); }
    // Chooses an entry of a list as the user does.
    void choose(const char16_t* list, int index) {
        auto* box = find<QComboBox>(QString::fromUtf16(list));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};

TEST_F(ThemesTest, EachThemeColoursTheWindowAndTheTitleBox) {
    const struct {
        QColor background, titleBackground, titleText;
    } rows[] = {
        {QColor(0, 0, 0), QColor(236, 236, 236), Qt::black},
        {QColor(5, 186, 73), QColor(68, 251, 137), Qt::black},
        {QColor(255, 0, 0), QColor(255, 81, 85), Qt::white},
        {QColor(250, 194, 5), QColor(221, 243, 22), Qt::black},
        {QColor(87, 171, 255), QColor(155, 205, 255), Qt::black},
        {QColor(51, 224, 55), QColor(253, 130, 243), Qt::white},
    };
    auto* title = find<QLineEdit>(QStringLiteral("章节名称"));
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE(t);
        choose(u"文本颜色", 1);
        choose(u"按钮类型", t);
        EXPECT_EQ(colourFromValue(panel()->colourPicker->colour()), rows[t].background);
        EXPECT_EQ(window->palette().color(QPalette::Window), rows[t].background);
        EXPECT_EQ(window->form().editorBox->palette().color(QPalette::Base), rows[t].background);
        EXPECT_EQ(title->palette().color(QPalette::Base), rows[t].titleBackground);
        EXPECT_EQ(title->palette().color(QPalette::Text), rows[t].titleText);
        // The text colour list goes back to 空灵白, and the text is white.
        EXPECT_EQ(panel()->textColourCombo->currentIndex(), 0);
        EXPECT_EQ(editorText(), QColor(Qt::white));
        EXPECT_EQ(find<QLabel>(QStringLiteral("标题栏"))->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
}

TEST_F(ThemesTest, ThemedButtonsHoverInTheColourValuePlus100) {
    auto* refresh = panel()->refreshTasks;
    auto* ok = panel()->okButton;
    choose(u"按钮类型", 2);  // 中国红
    EXPECT_EQ(buttonColours(refresh).background, QColor(255, 0, 0));
    EXPECT_EQ(buttonColours(refresh).hover, QColor(99, 1, 0));  // 255 + 100 carries into green
    EXPECT_EQ(buttonColours(ok).background, QColor(255, 0, 0));
    EXPECT_FALSE(buttonColours(ok).hover.isValid());  // group B has no hover colour of its own
    choose(u"按钮类型", 0);                           // 经典暗色
    EXPECT_EQ(buttonColours(refresh).hover, QColor(100, 0, 0));
    EXPECT_EQ(tabBackground(panel()->tabs), QColor(0, 0, 0));
    // The text colour reaches the buttons and the tabs as well.
    choose(u"文本颜色", 1);
    EXPECT_EQ(buttonColours(refresh).text, QColor(0, 0, 0));
    EXPECT_EQ(tabText(panel()->tabs), QColor(0, 0, 0));
    // What the button shows: its background painted in the theme.
    const QImage shown = refresh->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, 3), QColor(0, 0, 0));
}

TEST_F(ThemesTest, GatedTextColoursNeedPoints) {
    const struct {
        int index;
        QColor colour;
    } gated[] = {{2, QColor(98, 182, 244)},
                 {3, QColor(98, 247, 105)},
                 {4, QColor(247, 131, 26)},
                 {5, QColor(128, 0, 255)},
                 {6, QColor(191, 0, 0)}};
    for (const auto& g : gated) {
        SCOPED_TRACE(g.index);
        window->state().pointsTotal = 0;
        platform.answerNextMessage(Answer::Ok, g.index == 6 ? QStringLiteral("积分不足，需要达到0积分才能使用")
                                                            : QStringLiteral("积分不足，需要达到500积分才能使用"));
        choose(u"文本颜色", g.index);
        EXPECT_EQ(panel()->textColourCombo->currentIndex(), 0);
        EXPECT_EQ(editorText(), QColor(Qt::white));
        window->state().pointsTotal = 1;
        choose(u"文本颜色", g.index);
        EXPECT_EQ(panel()->textColourCombo->currentIndex(), g.index);
        EXPECT_EQ(editorText(), g.colour);
    }
    choose(u"文本颜色", 1);  // never gated
    EXPECT_EQ(editorText(), QColor(Qt::black));
}

TEST_F(ThemesTest, TheCustomHeaderNeedsMoreThan500Points) {
    QImage picture(200, 40, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(picture.save(runDir.path() + QStringLiteral("/背景.jpg"), "JPG"));
    auto* strip = window->form().headerPicture;
    platform.answerNextMessage(Answer::No, QStringLiteral("是否使用推荐背景颜色？"));
    choose(u"顶图类型", 1);
    const QImage before = strip->picture();
    ASSERT_FALSE(before.isNull());

    window->state().pointsTotal = 500;
    platform.answerNextMessage(Answer::Ok, QStringLiteral("请将图片放置在本软件所在目录并且命名为 背景.jpg"));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("自定义顶图失败，您的积分可能不足500。"));
    choose(u"顶图类型", Themes::kCustomHeader);
    EXPECT_EQ(strip->picture(), before);  // the strip stays as it was

    window->state().pointsTotal = 501;
    platform.answerNextMessage(Answer::Ok, QStringLiteral("请将图片放置在本软件所在目录并且命名为 背景.jpg"));
    choose(u"顶图类型", Themes::kCustomHeader);
    EXPECT_TRUE(strip->isVisible());
    const QImage shown = strip->rendered();
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_LT(std::abs(middle.green() - 200), 12);
    EXPECT_LT(std::abs(middle.red() - 10), 12);
}

TEST_F(ThemesTest, AHeaderOffersItsRecommendedColours) {
    auto* strip = window->form().headerPicture;
    // 三小黄人, Yes: a white background, 深邃黑 text, its picture in the strip.
    platform.answerNextMessage(Answer::Yes, QStringLiteral("是否使用推荐背景颜色？"));
    choose(u"顶图类型", 3);
    EXPECT_EQ(colourFromValue(panel()->colourPicker->colour()), QColor(255, 255, 255));
    EXPECT_EQ(panel()->textColourCombo->currentIndex(), 1);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(editorText(), QColor(Qt::black));
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->picture(), QImage(QStringLiteral(":/pictures/header3.jpg")));
    // 天隙流光, No: the colours stay; the picture changes; the text colour is applied again.
    platform.answerNextMessage(Answer::No, QStringLiteral("是否使用推荐背景颜色？"));
    choose(u"顶图类型", 1);
    EXPECT_EQ(colourFromValue(panel()->colourPicker->colour()), QColor(255, 255, 255));
    EXPECT_EQ(editorText(), QColor(Qt::black));
    EXPECT_EQ(strip->picture(), QImage(QStringLiteral(":/pictures/header1.jpg")));
    // The band of row 6 is repeated across the strip; 关闭顶图 hides it.
    platform.answerNextMessage(Answer::No, QStringLiteral("是否使用推荐背景颜色？"));
    choose(u"顶图类型", 6);
    EXPECT_EQ(strip->fit(), HeaderPicture::Fit::Tile);
    choose(u"顶图类型", 0);
    EXPECT_FALSE(strip->isVisible());
}

TEST_F(ThemesTest, TheColourPickerAsksForAColourAndAppliesIt) {
    platform.answerNextColour(QColor(20, 40, 60));
    click(QStringLiteral("颜色"));
    EXPECT_EQ(colourFromValue(panel()->colourPicker->colour()), QColor(20, 40, 60));
    EXPECT_EQ(window->form().editorBox->palette().color(QPalette::Base), QColor(20, 40, 60));
    platform.answerNextColour(QColor());  // cancelled
    click(QStringLiteral("颜色"));
    EXPECT_EQ(colourFromValue(panel()->colourPicker->colour()), QColor(20, 40, 60));
}

// The picture boxes of the frame show their picture on the window's colour,
// each time only the picture they show now: the writing button's pen gives
// way to the floppy and back, the record button's red picture to the idle
// microphone.
TEST_F(ThemesTest, PictureBoxesShowTheirPictureOnTheBackgroundColour) {
    // What a picture box shows: its picture alone, drawn on the colour.
    const auto expected = [](const QWidget* box, const QColor& colour) {
        QImage image(box->size(), QImage::Format_RGB32);
        image.fill(colour);
        QPainter painter(&image);
        const auto* label = static_cast<const QLabel*>(box);
        const QPixmap picture = label->pixmap();
        if (label->hasScaledContents())  // as the label scales it
            painter.drawPixmap(0, 0, picture.scaled(box->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        else
            painter.drawPixmap(QPoint((box->width() - picture.width()) / 2, (box->height() - picture.height()) / 2),
                               picture);
        return image;
    };
    const auto shown = [this](const QWidget* box) {
        return window->grab(QRect(box->pos(), box->size())).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto check = [&](const char* when, const QColor& colour) {
        for (const char16_t* name : {u"开始按钮", u"书写", u"录音按钮"}) {
            const QWidget* box = find(QString::fromUtf16(name));
            EXPECT_EQ(shown(box), expected(box, colour)) << when << ": " << QString::fromUtf16(name).toStdString();
        }
    };
    choose(u"按钮类型", 1);  // 繁盛夏日
    window->repaint();
    check("the summer theme", QColor(5, 186, 73));
    click(QStringLiteral("开始书写按钮"));  // the pen becomes the floppy
    window->repaint();
    check("writing", QColor(5, 186, 73));
    choose(u"按钮类型", 2);  // 中国红
    window->repaint();
    check("the red theme", QColor(255, 0, 0));
}

}  // namespace
}  // namespace penvox::testing
