// Common phrases and large-font mode: the phrases window saves a slot's
// phrase and Ctrl with its digit inserts it; F2, the menu item and the OK
// action switch the large font, each recording 新手2 at its own moment.
#include "app_harness.h"

#include "app/base/settings_panel.h"
#include "app/forms/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace penvox::testing {
namespace {

class PhrasesAndLargeFontTest : public AppTest {
protected:
    void SetUp() override {
        putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue);
        startWindow();
    }
    QString beginner() const { return setting(QStringLiteral("软件设置"), QStringLiteral("新手2")); }
    int fontSize() { return window->form().editorBox->font().pixelSize(); }
    bool largeBox() { return settingsPanel()->largeFont->isChecked(); }
    bool menuMark() { return menuItem(QStringLiteral("大字号模式（F2）"))->isChecked(); }
};

TEST_F(PhrasesAndLargeFontTest, APhraseSavedUnderCtrl3IsInsertedByCtrl3) {
    menuItem(QStringLiteral("设置常用语"))->trigger();
    QWidget* phrases = openWindow(QStringLiteral("设置常用语 一键输入，如此轻松"));
    ASSERT_NE(phrases, nullptr);
    EXPECT_EQ(phrases->frameGeometry().size(), QSize(480, 65));  // its frame included
    auto* entries = phrases->findChild<QComboBox*>(QStringLiteral("快捷键"));
    auto* phrase = phrases->findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    ASSERT_EQ(entries->count(), 10);
    EXPECT_EQ(entries->itemText(9), QStringLiteral("ctrl+0"));
    EXPECT_EQ(entries->currentIndex(), 0);
    EXPECT_TRUE(phrase->text().isEmpty());  // nothing stored yet

    entries->setCurrentIndex(2);
    emit entries->activated(2);
    phrase->setText(QStringLiteral("你好"));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("保存成功"));
    QTest::mouseClick(phrases->findChild<QPushButton*>(QStringLiteral("保存设置")), Qt::LeftButton);
    EXPECT_EQ(setting(QStringLiteral("快捷设置"), QStringLiteral("2")), QStringLiteral("你好"));

    // Choosing another entry without saving: its stored phrase, the typing lost.
    phrase->setText(QStringLiteral("没有保存"));
    entries->setCurrentIndex(0);
    emit entries->activated(0);
    EXPECT_TRUE(phrase->text().isEmpty());
    entries->setCurrentIndex(2);
    emit entries->activated(2);
    EXPECT_EQ(phrase->text(), QStringLiteral("你好"));

    // The menu again brings the open window to the front, not a second one.
    menuItem(QStringLiteral("设置常用语"))->trigger();
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("设置常用语 一键输入，如此轻松")).size(), 1);

    click(QStringLiteral("开始书写按钮"));
    pressKey(QStringLiteral("编辑框1"), Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(window->editor().unicodeText().endsWith(QStringLiteral("你好")));
}

TEST_F(PhrasesAndLargeFontTest, F2TwiceRecordsTheTaskOnSwitchingOn) {
    click(QStringLiteral("开始书写按钮"));
    ASSERT_EQ(fontSize(), 16);
    pressKey(QStringLiteral("编辑框1"), Qt::Key_F2);
    EXPECT_EQ(fontSize(), 25);
    EXPECT_TRUE(largeBox());
    EXPECT_TRUE(menuMark());
    EXPECT_EQ(beginner(), texts::kTrue);
    pressKey(QStringLiteral("编辑框1"), Qt::Key_F2);
    EXPECT_EQ(fontSize(), 16);
    EXPECT_FALSE(largeBox());
    EXPECT_FALSE(menuMark());
}

TEST_F(PhrasesAndLargeFontTest, TheMenuItemRecordsTheTaskOnSwitchingOff) {
    QAction* item = menuItem(QStringLiteral("大字号模式（F2）"));
    item->trigger();
    EXPECT_EQ(fontSize(), 25);
    EXPECT_TRUE(largeBox());
    EXPECT_TRUE(menuMark());
    EXPECT_TRUE(beginner().isEmpty());  // switched on from the menu: not yet
    item->trigger();
    EXPECT_EQ(fontSize(), 16);
    EXPECT_FALSE(largeBox());
    EXPECT_FALSE(menuMark());
    EXPECT_EQ(beginner(), texts::kTrue);
}

TEST_F(PhrasesAndLargeFontTest, TheOkActionAppliesTheBox) {
    settingsPanel()->largeFont->setChecked(true);
    click(QStringLiteral("保存设置"));
    EXPECT_EQ(fontSize(), 25);
    EXPECT_TRUE(menuMark());
    EXPECT_EQ(beginner(), texts::kTrue);
    // The mode starts off at every start-up, whatever the panel stored.
    window.reset();
    startWindow();
    EXPECT_FALSE(menuMark());
}

}  // namespace
}  // namespace penvox::testing
