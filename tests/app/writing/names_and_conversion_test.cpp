// The random names window and the simplified/traditional conversion over the
// real main window: the names made as the window opens and on request, the
// points gate, what is copied; the conversion's idle refusal, its "完成" and
// its single undo step.
#include "app_harness.h"

#include "app/forms/texts.h"
#include "app/writing/conversion_window.h"
#include "app/writing/names_window.h"
#include "core/writing/random_names.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace penvox::testing {
namespace {

const QString kClosed = QStringLiteral("0积分开启本功能");
const QString kGate = QStringLiteral("您需要达到15积分才可以随机更换哦。");

// Whether every character of a GBK name lies in rows B0–DA of GB 2312.
bool drawnCharacters(const std::string& gbk) {
    if (gbk.size() % 2 != 0) return false;
    for (const char byte : gbk) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0xB0 || b > 0xDA) return false;
    }
    return true;
}

class NamesTest : public AppTest {
protected:
    void SetUp() override { startWindow(); }
    NamesWindow* open() {
        menuItem(QStringLiteral("随机取名"))->trigger();
        auto* names = window->findChild<NamesWindow*>(NamesWindow::kTitle);
        EXPECT_NE(names, nullptr);
        return names;
    }
    static QLineEdit* box(QWidget* names, const QString& name) { return names->findChild<QLineEdit*>(name); }
    static void press(QWidget* names, const QString& name) {
        QTest::mouseClick(names->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    static std::string gbkOf(QLineEdit* box) { return toGbk(box->text()); }
};

TEST_F(NamesTest, TheWindowFollowsItsDesign) {
    NamesWindow* names = open();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->windowTitle(), QStringLiteral("随机取名v2.1"));
    EXPECT_EQ(names->size(), QSize(582, 320));
    auto* tabs = names->findChild<QTabWidget*>(QStringLiteral("高级选择夹2"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("人物取名"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("地点取名"));
    EXPECT_EQ(names->findChild<QLabel*>(QStringLiteral("透明标签10"))->text(),
              QStringLiteral("哇！一个超给力的名字！这个名字是："));
    EXPECT_EQ(names->findChild<QPushButton*>(QStringLiteral("保存设置8"))->text(), QStringLiteral("太奇葩了，换一个"));
    EXPECT_EQ(names->findChild<QPushButton*>(QStringLiteral("保存设置14"))->text(), QStringLiteral("就是TA了！"));
    auto* suffixes = names->findChild<QComboBox*>(QStringLiteral("组合框1"));
    ASSERT_EQ(suffixes->count(), 57);
    EXPECT_EQ(suffixes->currentIndex(), 0);
    EXPECT_EQ(suffixes->itemText(0), QStringLiteral("山"));
    EXPECT_EQ(suffixes->itemText(41), QStringLiteral("里 "));
    EXPECT_TRUE(suffixes->itemText(56).isEmpty());
}

TEST_F(NamesTest, OpeningMakesANameOfEachKindAndEachPressAnother) {
    platform.queueRandom(2);  // a two-character given name
    platform.queueRandom(3);  // a three-character place
    NamesWindow* names = open();
    const std::string person = gbkOf(box(names, QStringLiteral("编辑框4")));
    ASSERT_EQ(person.size(), 6u);
    const std::string surnames(names::surnames());
    bool listed = false;
    for (std::size_t i = 0; i < surnames.size(); i += 2) listed = listed || surnames.compare(i, 2, person, 0, 2) == 0;
    EXPECT_TRUE(listed) << "the surname comes from the list";
    EXPECT_TRUE(drawnCharacters(person.substr(2)));
    const std::string place = gbkOf(box(names, QStringLiteral("编辑框5")));
    ASSERT_EQ(place.size(), 8u);
    EXPECT_TRUE(drawnCharacters(place.substr(0, 6)));
    EXPECT_EQ(fromGbk(place.substr(6)), QStringLiteral("山"));  // the first suffix is chosen

    // Another person: one given character now (the random source's low end).
    press(names, QStringLiteral("保存设置8"));
    EXPECT_EQ(gbkOf(box(names, QStringLiteral("编辑框4"))).size(), 4u);
    // Another place, with the blank-ended and the empty suffix.
    auto* suffixes = names->findChild<QComboBox*>(QStringLiteral("组合框1"));
    suffixes->setCurrentIndex(41);
    press(names, QStringLiteral("保存设置13"));
    EXPECT_TRUE(box(names, QStringLiteral("编辑框5"))->text().endsWith(QStringLiteral("里 ")));
    suffixes->setCurrentIndex(56);
    press(names, QStringLiteral("保存设置13"));
    const std::string bare = gbkOf(box(names, QStringLiteral("编辑框5")));
    EXPECT_EQ(bare.size(), 2u);
    EXPECT_TRUE(drawnCharacters(bare));
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(NamesTest, TheCopyTakesExactlyWhatTheBoxShows) {
    NamesWindow* names = open();
    box(names, QStringLiteral("编辑框4"))->setText(QStringLiteral("欧阳 锋"));  // edited by hand
    platform.answerNextMessage(Answer::Ok, QStringLiteral("复制成功"));
    press(names, QStringLiteral("保存设置9"));
    EXPECT_EQ(platform.clipboard, QStringLiteral("欧阳 锋"));
    const QString place = box(names, QStringLiteral("编辑框5"))->text();
    platform.answerNextMessage(Answer::Ok, QStringLiteral("复制成功"));
    press(names, QStringLiteral("保存设置14"));
    EXPECT_EQ(platform.clipboard, place);
    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[1].title, texts::kProgramTitle);
}

TEST_F(NamesTest, OnlyANegativeTotalClosesTheGate) {
    window->state().pointsTotal = -1;
    platform.answerNextMessage(Answer::Ok, kGate);
    platform.answerNextMessage(Answer::Ok, kGate);
    NamesWindow* names = open();
    EXPECT_EQ(platform.messages.size(), 2);  // once per generator
    EXPECT_EQ(box(names, QStringLiteral("编辑框4"))->text(), kClosed);
    EXPECT_EQ(box(names, QStringLiteral("编辑框5"))->text(), kClosed);
    platform.answerNextMessage(Answer::Ok, kGate);
    press(names, QStringLiteral("保存设置8"));
    EXPECT_EQ(box(names, QStringLiteral("编辑框4"))->text(), kClosed);

    // At 0 points both work, although the texts speak of 15.
    window->state().pointsTotal = 0;
    press(names, QStringLiteral("保存设置8"));
    press(names, QStringLiteral("保存设置13"));
    EXPECT_NE(box(names, QStringLiteral("编辑框4"))->text(), kClosed);
    EXPECT_NE(box(names, QStringLiteral("编辑框5"))->text(), kClosed);
    EXPECT_EQ(platform.messages.size(), 3);
}

// Choosing 随机取名 while the window is open brings that window up: its names
// stay as they are and the refusal is not shown again.
TEST_F(NamesTest, ChoosingItAgainOnlyBringsTheOpenWindowUp) {
    NamesWindow* names = open();
    const QString person = box(names, QStringLiteral("编辑框4"))->text();
    const QString place = box(names, QStringLiteral("编辑框5"))->text();
    EXPECT_EQ(open(), names);
    EXPECT_EQ(box(names, QStringLiteral("编辑框4"))->text(), person);
    EXPECT_EQ(box(names, QStringLiteral("编辑框5"))->text(), place);
    EXPECT_EQ(window->findChildren<NamesWindow*>().size(), 1);

    names->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->state().pointsTotal = -1;
    platform.answerNextMessage(Answer::Ok, kGate);
    platform.answerNextMessage(Answer::Ok, kGate);
    names = open();
    EXPECT_EQ(platform.messages.size(), 2);
    open();
    EXPECT_EQ(platform.messages.size(), 2) << "the refusal came again for the window already open";
}

// --- simplified and traditional conversion --------------------------------------

class ConversionTest : public AppTest {
protected:
    void SetUp() override { startWindow(); }
    ConversionWindow* open() { return window->features().conversion.open(); }
    static void press(QWidget* conversion, const QString& name) {
        QTest::mouseClick(conversion->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    QString text() const { return window->editor().unicodeText(); }
};

TEST_F(ConversionTest, IdleBothButtonsRefuseAndChangeNothing) {
    EXPECT_FALSE(menuItem(QStringLiteral("编辑"))->isEnabled());  // the item is out of reach while idle
    ConversionWindow* conversion = open();
    ASSERT_NE(conversion, nullptr);
    EXPECT_EQ(conversion->windowTitle(), QStringLiteral("繁简转换工具v1.0"));
    EXPECT_EQ(conversion->size(), QSize(265, 86));
    const QString before = text();
    for (const QString& button : {QStringLiteral("转化为简体"), QStringLiteral("转化为繁体")}) {
        platform.answerNextMessage(Answer::Ok, QStringLiteral("可能还没有开始书写呢"));
        press(conversion, button);
        EXPECT_EQ(text(), before);
    }
    EXPECT_EQ(platform.messages.size(), 2);
}

TEST_F(ConversionTest, BothWaysCharacterForCharacterAsOneUndoStep) {
    menuItem(QStringLiteral("临时文本"))->trigger();
    const QString simplified = QStringLiteral("他们学习汉字。\r\nABC 123");
    window->editor().setUnicodeText(simplified);
    window->editor().setSelection(4, 4);  // "学习"
    menuItem(QStringLiteral("简体繁体转换"))->trigger();
    auto* conversion = window->findChild<ConversionWindow*>(ConversionWindow::kTitle);
    ASSERT_NE(conversion, nullptr);

    platform.answerNextMessage(Answer::Ok, QStringLiteral("完成"));
    press(conversion, QStringLiteral("转化为繁体"));
    EXPECT_EQ(text(), QStringLiteral("他們學習漢字。\r\nABC 123"));
    EXPECT_EQ(toGbk(text()).size(), toGbk(simplified).size());
    EXPECT_EQ(window->editor().selectionStart(), 4u);  // the place is kept
    EXPECT_EQ(window->editor().selectionLength(), 4u);

    platform.answerNextMessage(Answer::Ok, QStringLiteral("完成"));
    press(conversion, QStringLiteral("转化为简体"));
    EXPECT_EQ(text(), simplified);
    // One undo takes back one conversion.
    window->form().editorBox->undo();
    EXPECT_EQ(text(), QStringLiteral("他們學習漢字。\r\nABC 123"));
    window->form().editorBox->undo();
    EXPECT_EQ(text(), simplified);

    // Only ASCII: nothing changes, and it is still done.
    window->editor().setUnicodeText(QStringLiteral("Chapter 7"));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("完成"));
    press(conversion, QStringLiteral("转化为繁体"));
    EXPECT_EQ(text(), QStringLiteral("Chapter 7"));
    EXPECT_EQ(platform.messages.size(), 3);
    EXPECT_EQ(platform.messages[2].title, texts::kProgramTitle);
}

}  // namespace
}  // namespace penvox::testing
