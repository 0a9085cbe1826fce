// The settings panel at work: its open command, the OK action's writes and
// what it applies, cancel, and the small handlers of its boxes.
#include "app_harness.h"

#include "app/base/preferences.h"
#include "app/base/settings_panel.h"
#include "app/forms/colour_picker.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace penvox::testing {
namespace {

class SettingsPanelTest : public AppTest {
protected:
    void SetUp() override {
        putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue);
        startWindow();
    }
    SettingsPanel* panel() { return settingsPanel(); }
    QCheckBox* box(const char16_t* name) { return find<QCheckBox>(QString::fromUtf16(name)); }
    QComboBox* combo(const char16_t* name) { return find<QComboBox>(QString::fromUtf16(name)); }
};

TEST_F(SettingsPanelTest, TheOpenCommandShowsOrHidesAndF8OnlyShows) {
    QAction* open = menuItem(QStringLiteral("设置（F8）"));
    panel()->showPage(SettingsPanel::SupportPage);
    open->trigger();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->tabs->currentIndex(), 0);  // page 0, whatever was shown before
    // The tasks were refreshed on showing.
    EXPECT_EQ(find<QTreeWidget>(QStringLiteral("超级列表框1"))->topLevelItemCount(), 15);
    open->trigger();  // shown: the menu hides it
    EXPECT_FALSE(panel()->isVisible());

    platform.pressRegisteredKey(vk::F8);
    EXPECT_TRUE(panel()->isVisible());
    platform.pressRegisteredKey(vk::F8);  // F8 while shown leaves it shown
    EXPECT_TRUE(panel()->isVisible());
    platform.pressRegisteredKey(vk::F1);
    EXPECT_EQ(panel()->tabs->currentIndex(), 2);
}

TEST_F(SettingsPanelTest, OpeningFromTheMenuDropsAlwaysOnTop) {
    platform.pressRegisteredKey(vk::F10);
    ASSERT_TRUE(isAlwaysOnTop(window.get()));
    menuItem(QStringLiteral("设置（F8）"))->trigger();
    EXPECT_FALSE(box(u"总在最前选择")->isChecked());
    EXPECT_FALSE(isAlwaysOnTop(window.get()));
    EXPECT_TRUE(isAlwaysOnTop(window->form().stats.get()));  // the statistics window waits for the next OK
}

TEST_F(SettingsPanelTest, TheOkActionWritesEveryKeyItOwnsAndAppliesThem) {
    window->state().pointsTotal = 100;
    panel()->colourPicker->setColour(255);
    box(u"自动保存")->setChecked(false);
    box(u"显示统计")->setChecked(true);
    box(u"大字体")->setChecked(true);
    box(u"积分系统")->setChecked(false);
    box(u"P服务")->setChecked(true);
    box(u"是否检查更新")->setChecked(false);
    box(u"状态栏选择")->setChecked(false);
    box(u"总在最前选择")->setChecked(true);
    combo(u"按钮类型")->setCurrentIndex(2);
    combo(u"提示类型")->setCurrentIndex(0);
    combo(u"顶图类型")->setCurrentIndex(4);
    combo(u"文本颜色")->setCurrentIndex(3);
    combo(u"键盘音")->setCurrentIndex(1);
    panel()->show();
    click(QStringLiteral("保存设置"));

    const struct {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } written[] = {
        {u"文本设置", u"背景颜色", u"255"},  {u"软件设置", u"自动保存", u"假"},   {u"软件设置", u"显示统计", u"真"},
        {u"文本设置", u"大字体模式", u"真"}, {u"软件设置", u"积分系统00", u"假"}, {u"软件设置", u"P服务", u"真"},
        {u"软件设置", u"检查更新", u"假"},   {u"软件设置", u"状态栏", u"显示"},   {u"软件设置", u"按钮类型", u"2"},
        {u"软件设置", u"小提示类型", u"0"},  {u"软件设置", u"顶图类型", u"4"},    {u"文本设置", u"文本颜色", u"3"},
        {u"软件设置", u"键盘音", u"1"},      {u"软件设置", u"新手2", u"真"},
    };
    for (const auto& w : written)
        EXPECT_EQ(setting(QString::fromUtf16(w.section), QString::fromUtf16(w.key)), QString::fromUtf16(w.value))
            << QString::fromUtf16(w.key).toStdString();

    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(find(QStringLiteral("状态条1"))->isVisible());
    EXPECT_EQ(window->form().editorBox->height(), window->height() - 85);
    EXPECT_FALSE(panel()->tabs->isTabVisible(SettingsPanel::PointsPage));
    EXPECT_EQ(window->form().editorBox->font().pixelSize(), 25);
    EXPECT_TRUE(menuItem(QStringLiteral("大字号模式（F2）"))->isChecked());
    EXPECT_TRUE(isAlwaysOnTop(window.get()));
    EXPECT_TRUE(isAlwaysOnTop(window->form().stats.get()));
    EXPECT_TRUE(window->form().stats->isVisible());
    EXPECT_EQ(window->form().statusBar->paneText(2), QStringLiteral("本软件由writer与Mossbeacon共同打造"));

    // The other way round: the status bar hidden (the editor 20 pixels
    // taller), page 1 back, normal font, the statistics window hidden.
    box(u"状态栏选择")->setChecked(true);
    box(u"积分系统")->setChecked(true);
    box(u"大字体")->setChecked(false);
    box(u"显示统计")->setChecked(false);
    box(u"总在最前选择")->setChecked(false);
    click(QStringLiteral("保存设置"));
    EXPECT_EQ(setting(QStringLiteral("软件设置"), QStringLiteral("状态栏")), texts::kHidden);
    EXPECT_FALSE(find(QStringLiteral("状态条1"))->isVisible());
    EXPECT_EQ(window->form().editorBox->height(), window->height() - 65);
    EXPECT_TRUE(panel()->tabs->isTabVisible(SettingsPanel::PointsPage));
    EXPECT_EQ(window->form().editorBox->font().pixelSize(), 16);
    EXPECT_FALSE(window->form().stats->isVisible());
    EXPECT_FALSE(isAlwaysOnTop(window.get()));
}

TEST_F(SettingsPanelTest, CancelKeepsTheChangeForTheNextOk) {
    panel()->show();
    click(QStringLiteral("透明标签1"));  // 取消
    EXPECT_FALSE(panel()->isVisible());
    panel()->show();
    box(u"P服务")->setChecked(true);
    click(QStringLiteral("透明标签1"));
    EXPECT_TRUE(box(u"P服务")->isChecked());
    EXPECT_EQ(setting(QStringLiteral("软件设置"), QStringLiteral("P服务")), texts::kFalse);
    panel()->show();
    click(QStringLiteral("保存设置"));
    EXPECT_EQ(setting(QStringLiteral("软件设置"), QStringLiteral("P服务")), texts::kTrue);

    // And the next start-up finds it.
    window.reset();
    startWindow();
    EXPECT_TRUE(box(u"P服务")->isChecked());
}

TEST_F(SettingsPanelTest, TheTranslationServiceIsChosenKeptAndReadBack) {
    // Nothing chosen: the designed service, and the server's boxes wait for a server.
    QComboBox* service = combo(u"翻译服务选择");
    auto* server = find<QLineEdit>(QStringLiteral("翻译服务器地址"));
    auto* key = find<QLineEdit>(QStringLiteral("翻译服务密钥"));
    EXPECT_EQ(window->state().preferences.translationService(), Preferences::DesignedTranslation);
    EXPECT_EQ(service->currentText(), QStringLiteral("微软翻译（默认）"));
    EXPECT_FALSE(server->isEnabled());
    EXPECT_FALSE(key->isEnabled());
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);

    panel()->show();
    panel()->showPage(SettingsPanel::TranslationPage);
    EXPECT_EQ(panel()->tabs->tabText(SettingsPanel::TranslationPage), QStringLiteral("翻译服务"));
    service->setCurrentIndex(1);
    EXPECT_EQ(service->currentText(), QStringLiteral("LibreTranslate 服务器"));
    EXPECT_TRUE(server->isEnabled());
    typeInto(QStringLiteral("翻译服务器地址"), QStringLiteral("http://127.0.0.1:5000"));
    typeInto(QStringLiteral("翻译服务密钥"), QStringLiteral("k3y-42"));
    EXPECT_EQ(window->state().preferences.translationServer(), QStringLiteral("http://127.0.0.1:5000"));
    click(QStringLiteral("保存设置"));
    EXPECT_EQ(setting(QStringLiteral("翻译服务"), QStringLiteral("服务")), QStringLiteral("1"));
    EXPECT_EQ(setting(QStringLiteral("翻译服务"), QStringLiteral("服务器地址")),
              QStringLiteral("http://127.0.0.1:5000"));
    EXPECT_EQ(setting(QStringLiteral("翻译服务"), QStringLiteral("API密钥")), QStringLiteral("k3y-42"));

    // The next start-up reads them back, into the object and the panel.
    window.reset();
    startWindow();
    const Preferences& read = window->state().preferences;
    EXPECT_EQ(read.translationService(), Preferences::LibreTranslateServer);
    EXPECT_EQ(read.translationServer(), QStringLiteral("http://127.0.0.1:5000"));
    EXPECT_EQ(read.translationApiKey(), QStringLiteral("k3y-42"));
    EXPECT_EQ(combo(u"翻译服务选择")->currentIndex(), 1);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("翻译服务器地址"))->text(), QStringLiteral("http://127.0.0.1:5000"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("翻译服务密钥"))->text(), QStringLiteral("k3y-42"));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("翻译服务器地址"))->isEnabled());

    // A stored choice the list does not have gives the designed service.
    window.reset();
    putSetting(QStringLiteral("翻译服务"), QStringLiteral("服务"), QStringLiteral("7"));
    startWindow();
    EXPECT_EQ(window->state().preferences.translationService(), Preferences::DesignedTranslation);
    EXPECT_EQ(combo(u"翻译服务选择")->currentIndex(), 0);
}

TEST_F(SettingsPanelTest, StatisticsMenuAndBoxFollowEachOtherAndAlwaysOnTopExplainsItself) {
    menuItem(QStringLiteral("字数统计"))->trigger();
    EXPECT_TRUE(box(u"显示统计")->isChecked());
    EXPECT_TRUE(window->form().stats->isVisible());
    EXPECT_EQ(setting(QStringLiteral("软件设置"), QStringLiteral("显示统计")), texts::kTrue);
    menuItem(QStringLiteral("字数统计"))->trigger();
    EXPECT_FALSE(box(u"显示统计")->isChecked());
    EXPECT_FALSE(window->form().stats->isVisible());

    panel()->show();
    panel()->showPage(SettingsPanel::FeaturePage);
    settle();
    platform.answerNextMessage(Answer::Ok, QStringLiteral("使用总在最前之后进入设置界面自动取消总在最前"));
    click(QStringLiteral("总在最前选择"));  // checked now: explained
    click(QStringLiteral("总在最前选择"));  // unchecked: nothing said
    EXPECT_EQ(platform.messages.size(), 1);
}

}  // namespace
}  // namespace penvox::testing
