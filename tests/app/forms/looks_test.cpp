// The looks of the windows at their designed sizes: every text shown whole and
// no control over another, in the small windows and on the settings panel's
// pages; the find, replace and phrases windows as large as designed, frame
// included; the settings page's labels beside their lists; 取消 a button like
// 确定; the task list without an empty column; the submenus' arrows on the
// black theme; the caption beside "开始书写" in the narrowest window.
#include "app_harness.h"
#include "text_room.h"

#include "app/base/settings_panel.h"
#include "app/companions/background_window.h"
#include "app/editor/find_window.h"
#include "app/editor/replace_window.h"
#include "app/forms/button_colours.h"
#include "app/forms/caption_label.h"
#include "app/forms/colour_picker.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>

namespace penvox::testing {
namespace {

class LooksTest : public AppTest {
protected:
    void SetUp() override { startWindow(); }
    void startWriting() {
        menuItem(QStringLiteral("临时文本"))->trigger();
        ASSERT_TRUE(window->form().editorBox->isEnabled());
    }
    QWidget* openFromMenu(const QString& item, const QString& title) {
        menuItem(item)->trigger();
        settle();
        QWidget* shown = openWindow(title);
        EXPECT_NE(shown, nullptr) << title.toStdString();
        return shown;
    }
};

TEST_F(LooksTest, TheSmallWindowsShowEveryTextWhole) {
    window->state().pointsTotal = 500;  // the custom background opens from 500 points
    const struct {
        const char* what;
        std::function<QWidget*()> open;
    } windows[] = {
        {"relay", [this] { return openFromMenu(QStringLiteral("P穿越"), QStringLiteral("P穿越 v2.0")); }},
        {"custom background", [this] { return openFromMenu(QStringLiteral("个性背景"), BackgroundWindow::kTitle); }},
        {"common phrases",
         [this] {
             return openFromMenu(QStringLiteral("设置常用语"), QStringLiteral("设置常用语 一键输入，如此轻松"));
         }},
        {"find",
         [this] {
             startWriting();
             return FindWindow::open(window->features().insertions.tools(), window->features().search.memory());
         }},
        {"replace",
         [this] {
             return ReplaceWindow::open(window->features().insertions.tools(), window->features().search.memory());
         }},
    };
    for (const auto& w : windows) {
        QWidget* shown = w.open();
        ASSERT_NE(shown, nullptr) << w.what;
        settle();
        EXPECT_TRUE(showsEveryTextWhole(shown)) << w.what;
    }
}

TEST_F(LooksTest, ThePasswordWindowShowsEveryTextWhole) {
    const QString path = runDir.filePath(QStringLiteral("密.pxt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    onNextModal(QStringLiteral("pxt密码输入"), [](QWidget* w) {
        EXPECT_TRUE(showsEveryTextWhole(w));
        w->close();
    });
    window->features().opening.dropFile(path);
}

TEST_F(LooksTest, TheSettingsPagesShowEveryTextWhole) {
    SettingsPanel* panel = settingsPanel();
    panel->show();
    for (const SettingsPanel::Page page :
         {SettingsPanel::FeaturePage, SettingsPanel::PointsPage, SettingsPanel::SupportPage,
          SettingsPanel::PageLayoutPage, SettingsPanel::TranslationPage}) {
        panel->showPage(page);
        settle();
        EXPECT_TRUE(showsEveryTextWhole(panel)) << "page " << page;
    }
}

// The three windows whose designed sizes are outer sizes: their frame, title
// bar included, is as large as designed, so no empty band lies under their
// controls.
TEST_F(LooksTest, FindReplaceAndPhrasesAreAsLargeAsDesignedFrameIncluded) {
    startWriting();
    const struct {
        const char* what;
        std::function<QWidget*()> open;
        QSize outer;
    } windows[] = {
        {"find",
         [this] { return FindWindow::open(window->features().insertions.tools(), window->features().search.memory()); },
         {346, 126}},
        {"replace",
         [this] {
             return ReplaceWindow::open(window->features().insertions.tools(), window->features().search.memory());
         },
         {387, 176}},
        {"common phrases",
         [this] { return openFromMenu(QStringLiteral("设置常用语"), QStringLiteral("设置常用语 一键输入，如此轻松")); },
         {480, 65}},
    };
    for (const auto& w : windows) {
        QWidget* shown = w.open();
        ASSERT_NE(shown, nullptr) << w.what;
        settle();
        ASSERT_NE(shown->frameGeometry().size(), shown->size()) << w.what << ": the test needs a window frame";
        EXPECT_EQ(shown->frameGeometry().size(), w.outer) << w.what;
        EXPECT_TRUE(showsEveryTextWhole(shown)) << w.what;
    }
}

TEST_F(LooksTest, FeatureLabelsStandBesideTheirLists) {
    window->form().panel->show();
    const struct {
        const char16_t* label;
        const char16_t* list;
    } pairs[] = {
        {u"软件主题颜色标签1", u"顶图类型"}, {u"小提示内容标签1", u"按钮类型"}, {u"软件主题颜色标签", u"颜色"},
        {u"文本颜色标签", u"文本颜色"},      {u"键盘音标签", u"键盘音"},        {u"小提示内容标签", u"提示类型"},
    };
    for (const auto& p : pairs) {
        auto* label = find<QLabel>(QString::fromUtf16(p.label));
        QWidget* list = find(QString::fromUtf16(p.list));
        ASSERT_TRUE(label && list);
        // The line of text stands in the middle of the list's height.
        const QRect text = label->fontMetrics().boundingRect(label->contentsRect(),
                                                             static_cast<int>(label->alignment()), label->text());
        const QPoint labelTextCentre = label->mapTo(window.get(), text.center());
        const QPoint listCentre = list->mapTo(window.get(), list->rect().center());
        EXPECT_LE(std::abs(labelTextCentre.y() - listCentre.y()), 1)
            << QString::fromUtf16(p.label).toStdString() << " at " << labelTextCentre.y() << ", its list at "
            << listCentre.y();
    }
}

TEST_F(LooksTest, CancelIsAButtonLikeOk) {
    SettingsPanel* panel = settingsPanel();
    panel->show();
    auto* ok = find<QPushButton>(QStringLiteral("保存设置"));
    auto* cancel = find<QPushButton>(QStringLiteral("透明标签1"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
    EXPECT_EQ(cancel->height(), ok->height());
    EXPECT_EQ(cancel->y(), ok->y());
    EXPECT_FALSE(cancel->geometry().intersects(ok->geometry()));
    EXPECT_TRUE(panel->rect().contains(cancel->geometry()));
    // The theme colours both alike, whichever it is.
    for (const int theme : {0, 2}) {
        panel->themeCombo->setCurrentIndex(theme);
        emit panel->themeCombo->activated(theme);
        const ButtonColours a = buttonColours(ok), b = buttonColours(cancel);
        EXPECT_TRUE(a.background.isValid());
        EXPECT_EQ(a.background, b.background) << "theme " << theme;
        EXPECT_EQ(a.text, b.text) << "theme " << theme;
        EXPECT_EQ(ok->styleSheet(), cancel->styleSheet()) << "theme " << theme;
    }
    EXPECT_TRUE(showsEveryTextWhole(panel));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(LooksTest, TheTaskListHasNoEmptyColumn) {
    auto* list = find<QTreeWidget>(QStringLiteral("超级列表框1"));
    ASSERT_NE(list, nullptr);
    click(QStringLiteral("刷新任务按钮"));
    ASSERT_GT(list->topLevelItemCount(), 0);
    EXPECT_EQ(list->columnCount(), 1);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("任务"));
}

// Counts the pixels of `area` that stand out from `background`.
int inkIn(const QImage& image, const QRect& area, QRgb background) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int distance = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                                 std::abs(qBlue(p) - qBlue(background));
            if (distance > 150) ++ink;
        }
    return ink;
}

// The start menu (also the tray's) and its submenus on the black theme: the
// menus are black, and an item that opens a submenu shows its arrow.
TEST_F(LooksTest, SubmenuArrowsShowOnTheBlackTheme) {
    const StartMenus& menus = window->form().menus;
    ASSERT_EQ(settingsPanel()->colourPicker->colour(), 0);  // a first start's black
    const struct {
        QMenu* menu;
        QMenu* submenu;
    } items[] = {{menus.start, menus.newMenu}, {menus.start, menus.toolsMenu}, {menus.editMenu, menus.insertMenu}};
    for (const auto& item : items) {
        item.menu->popup(QPoint(100, 100));
        settle();
        const QImage shot = item.menu->grab().toImage();
        const QRect row = item.menu->actionGeometry(item.submenu->menuAction());
        const QRgb background = shot.pixel(row.left() + 2, row.center().y());
        EXPECT_LT(qGray(background), 40) << item.submenu->title().toStdString();
        // The arrow stands at the right end of the row; the title at its left.
        const QRect arrow(row.right() - row.height(), row.top(), row.height(), row.height());
        const QRect title(row.left(), row.top(), row.width() / 2, row.height());
        EXPECT_GE(inkIn(shot, arrow, background), 4) << item.submenu->title().toStdString();
        EXPECT_GE(inkIn(shot, title, background), 20) << item.submenu->title().toStdString();
        item.menu->hide();
    }
}

// At its narrowest the window keeps the caption beside "开始书写": the
// button covers none of it, and what does not fit ends in an ellipsis.
TEST_F(LooksTest, TheNarrowestWindowKeepsTheCaptionBesideTheButton) {
    auto* caption = qobject_cast<CaptionLabel*>(window->form().captionLabel);
    ASSERT_NE(caption, nullptr);
    QWidget* button = window->form().startWritingButton;
    const auto shownWidth = [caption] { return caption->fontMetrics().horizontalAdvance(caption->shownText()); };
    EXPECT_EQ(caption->shownText().toStdString(), caption->text().toStdString());  // the designed width holds it whole
    for (const int width : {400, 600, 1118}) {
        window->resize(width, 839);
        settle();
        // The text ends before the button begins.
        EXPECT_LT(caption->x() + caption->contentsRect().left() + shownWidth(), button->x()) << width;
        EXPECT_TRUE(caption->shownText().startsWith(QStringLiteral("Penvox Pro"))) << width;
        if (caption->shownText() != caption->text()) {
            EXPECT_TRUE(caption->shownText().endsWith(QChar(0x2026))) << width;
        }
    }
    window->resize(400, 839);
    settle();
    EXPECT_NE(caption->shownText().toStdString(), caption->text().toStdString());
}

}  // namespace
}  // namespace penvox::testing
