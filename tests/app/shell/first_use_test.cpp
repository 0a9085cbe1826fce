// First use, the licence, the update check, tips, help links and uninstall,
// on the real windows with the scripted clock.
#include "app_harness.h"

#include "app/base/links.h"
#include "app/base/settings_panel.h"
#include "app/forms/colour_picker.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"
#include "app/shell/first_use_wizard.h"
#include "app/shell/help_links.h"
#include "app/shell/tips.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace penvox::testing {
namespace {

class FirstUseTest : public AppTest {
protected:
    QPushButton* buttonOf(QWidget* window, const QString& name) { return window->findChild<QPushButton*>(name); }
};

TEST_F(FirstUseTest, TheInstallationSequenceStepByStep) {
    probes.driveWizard = false;
    struct Seen {
        QString loading, note;
        int waitMs;
        QString height, status, colour, first;
    };
    QList<Seen> seen;
    bool timerRunning = false;
    QColor labels;
    platform.whileWaiting = [&](int ms) {
        auto* wizard = qobject_cast<WizardWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        timerRunning = wizard->findChild<QTimer*>(QStringLiteral("时钟1"))->isActive();
        labels = wizard->findChild<QLabel*>(QStringLiteral("加载"))->palette().color(QPalette::WindowText);
        seen.append({wizard->findChild<QLabel*>(QStringLiteral("加载"))->text(),
                     wizard->findChild<QLabel*>(QStringLiteral("加载1"))->text(), ms,
                     setting(QStringLiteral("软件设置"), QStringLiteral("宽度")),
                     setting(QStringLiteral("软件设置"), QStringLiteral("状态栏")),
                     setting(QStringLiteral("文本设置"), QStringLiteral("背景颜色")),
                     setting(QStringLiteral("文本设置"), QStringLiteral("first"))});
    };
    onNextModal(QStringLiteral("许可协议"), [this](QWidget* licence) {
        EXPECT_TRUE(licence->findChild<QPlainTextEdit*>(QStringLiteral("编辑框2"))
                        ->toPlainText()
                        .contains(QStringLiteral("GNU 通用公共许可证")));
        QTest::mouseClick(buttonOf(licence, QStringLiteral("保存设置")), Qt::LeftButton);
    });
    onNextModal(QStringLiteral("第一次使用"), [&](QWidget* wizard) {
        EXPECT_EQ(wizard->size(), QSize(757, 531));
        EXPECT_TRUE(wizard->windowFlags() & Qt::FramelessWindowHint);
        wizard->findChild<ColourPicker*>(QStringLiteral("颜色"))->setColour(33023);
        wizard->findChild<QComboBox*>(QStringLiteral("文本颜色"))->setCurrentIndex(1);
        QTest::mouseClick(buttonOf(wizard, QStringLiteral("保存设置1")), Qt::LeftButton);
    });
    startWindow();

    const QList<Seen> expected = {
        {u"您好"_qs, u"正在准备为您安装"_qs, 1800, {}, {}, {}, {}},
        {{}, u"正在准备为您安装"_qs, 600, {}, {}, {}, {}},
        {u"感谢您使用Penvox"_qs, u"正在准备为您安装"_qs, 900, {}, {}, {}, {}},
        {{}, u"正在准备为您安装"_qs, 600, {}, {}, {}, {}},
        {u"正在初始化运行环境"_qs, u"请不要强行关闭程序"_qs, 2400, u"1119"_qs, {}, {}, {}},
        {{}, u"请不要强行关闭程序"_qs, 600, u"1119"_qs, {}, {}, {}},
        {u"我们有很多令人激动的新功能"_qs, u"正在修改配置信息"_qs, 2000, u"1119"_qs, u"隐藏"_qs, {}, {}},
        {{}, u"正在修改配置信息"_qs, 600, u"1119"_qs, u"隐藏"_qs, {}, {}},
        {u"这不需要很长时间"_qs, u"正在进行个性化设置"_qs, 2400, u"1119"_qs, u"隐藏"_qs, u"33023"_qs, {}},
        {u"这不需要很长时间"_qs, u"即将完成安装"_qs, 2400, u"1119"_qs, u"隐藏"_qs, u"33023"_qs, {}},
        {{}, u"即将完成安装"_qs, 600, u"1119"_qs, u"隐藏"_qs, u"33023"_qs, {}},
        {u"欢迎使用"_qs, {}, 600, u"1119"_qs, u"隐藏"_qs, u"33023"_qs, u"真"_qs},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(seen[i].loading, expected[i].loading);
        EXPECT_EQ(seen[i].note, expected[i].note);
        EXPECT_EQ(seen[i].waitMs, expected[i].waitMs);
        EXPECT_EQ(seen[i].height.isEmpty(), expected[i].height.isEmpty());
        EXPECT_EQ(seen[i].status, expected[i].status);
        EXPECT_EQ(seen[i].colour, expected[i].colour);
        EXPECT_EQ(seen[i].first, expected[i].first);
    }
    EXPECT_TRUE(timerRunning);
    EXPECT_EQ(labels, QColor(Qt::black));  // 深邃黑 was chosen
    EXPECT_EQ(platform.waitedMs, 15500);
    EXPECT_EQ(setting(QStringLiteral("文本设置"), QStringLiteral("文本颜色")), QStringLiteral("1"));
    EXPECT_EQ(platform.registry, runDir.path());
    // The main window appears with the chosen colours.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 128, 0));
}

TEST_F(FirstUseTest, TheFadeGoesFrom254To199InFiftySixTicks) {
    makeWindow();
    WizardWindow wizard(FormContext{window->state(), window->form(), window->editor()}, platform, platform, platform);
    auto* timer = wizard.findChild<QTimer*>(QStringLiteral("时钟1"));
    timer->start(100);
    int ticks = 0;
    while (timer->isActive() && ticks < 1000) {
        wizard.fadeStep();
        ++ticks;
        if (ticks == 1) {
            EXPECT_EQ(wizard.fadeLevel(), 254);
        }
    }
    EXPECT_EQ(ticks, 56);
    EXPECT_EQ(wizard.fadeLevel(), 199);
    EXPECT_EQ(windowAlpha(&wizard), 199);
}

TEST_F(FirstUseTest, WhiteTextGivesWhiteSequenceLabels) {
    probes.driveWizard = false;
    QColor labels;
    platform.whileWaiting = [&](int) {
        labels = QApplication::activeModalWidget()
                     ->findChild<QLabel*>(QStringLiteral("加载1"))
                     ->palette()
                     .color(QPalette::WindowText);
    };
    onNextModal(QStringLiteral("许可协议"), [this](QWidget* licence) {
        QTest::mouseClick(buttonOf(licence, QStringLiteral("保存设置")), Qt::LeftButton);
    });
    onNextModal(QStringLiteral("第一次使用"), [this](QWidget* wizard) {
        wizard->findChild<QComboBox*>(QStringLiteral("文本颜色"))->setCurrentIndex(0);  // 空灵白
        QTest::mouseClick(buttonOf(wizard, QStringLiteral("保存设置1")), Qt::LeftButton);
    });
    startWindow();
    EXPECT_EQ(labels, QColor(Qt::white));
}

TEST_F(FirstUseTest, LeavingTheWizardEndsTheProgramWithoutFirst) {
    for (const bool refuseLicence : {false, true}) {
        SCOPED_TRACE(refuseLicence ? "licence refused" : "×");
        probes.driveWizard = false;
        platform.programEnds = 0;
        onNextModal(QStringLiteral("许可协议"), [this, refuseLicence](QWidget* licence) {
            QTest::mouseClick(
                buttonOf(licence, refuseLicence ? QStringLiteral("保存设置1") : QStringLiteral("保存设置")),
                Qt::LeftButton);
        });
        if (!refuseLicence)
            onNextModal(QStringLiteral("第一次使用"), [](QWidget* wizard) {
                auto* close = wizard->findChild<QLabel*>(QStringLiteral("关闭按钮"));
                QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
            });
        platform.answerNextMessage(Answer::Ok, QStringLiteral("虽然您没有使用，但是也很感谢您支持我"));
        window.reset();
        makeWindow();
        EXPECT_FALSE(window->start());
        EXPECT_EQ(platform.programEnds, 1);
        EXPECT_FALSE(window->isVisible());
        EXPECT_NE(setting(QStringLiteral("文本设置"), QStringLiteral("first")), texts::kTrue);
    }
}

TEST_F(FirstUseTest, AnOlderInstallationsSettingsComeAlongButNeverReplaceAnything) {
    QTemporaryDir older;
    SettingsFile(older.path() + QStringLiteral("/setting.ini")).write({"快捷设置", "0"}, QStringLiteral("旧的常用语"));
    platform.registry = older.path();
    startWindow();
    EXPECT_EQ(setting(QStringLiteral("快捷设置"), QStringLiteral("0")), QStringLiteral("旧的常用语"));
    EXPECT_FALSE(QFile::exists(older.path() + QStringLiteral("/setting.ini")));
    EXPECT_EQ(platform.registry, runDir.path());

    // Settings already here are never replaced.
    window.reset();
    QTemporaryDir another;
    SettingsFile(another.path() + QStringLiteral("/setting.ini")).write({"快捷设置", "0"}, QStringLiteral("别处的"));
    putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kFalse);
    platform.registry = another.path();
    startWindow();
    EXPECT_EQ(setting(QStringLiteral("快捷设置"), QStringLiteral("0")), QStringLiteral("旧的常用语"));
    EXPECT_TRUE(QFile::exists(another.path() + QStringLiteral("/setting.ini")));
}

TEST_F(FirstUseTest, TheNextStartGoesStraightToTheMainWindowWithItsSize) {
    startWindow();
    EXPECT_EQ(probes.wizardRuns, 1);
    window->resize(1000, 700);
    settle();
    window->close();
    window.reset();
    startWindow();
    EXPECT_EQ(probes.wizardRuns, 0);
    EXPECT_EQ(window->size(), QSize(1000, 700));
}

// ---------------------------------------------------------------------------

class ShellTest : public AppTest {
protected:
    void SetUp() override { putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue); }
    QString pane2() { return window->form().statusBar->paneText(2); }
};

TEST_F(ShellTest, TheUpdateCheckNeverHoldsUpStartUpAndFillsThePageWhenItAnswers) {
    startWindow();  // nothing answers: the window is up at once
    ASSERT_EQ(platform.httpRequests, QStringList{QString::fromLatin1(links::kAnnouncements)});
    auto* latest = find<QLabel>(QStringLiteral("最新版本显示"));
    EXPECT_EQ(latest->text(), QStringLiteral("获取最新版本失败"));
    platform.answerPendingHttp();  // it failed
    EXPECT_EQ(latest->text(), QStringLiteral("最新版本号："));
    EXPECT_TRUE(find<QPlainTextEdit>(QStringLiteral("公告"))->toPlainText().isEmpty());

    window.reset();
    platform.httpRequests.clear();
    platform.setHttpAnswer(QString::fromLatin1(links::kAnnouncements),
                           QStringLiteral("<P>最新版本为：8.2</P><P>软件公告：春节快乐（换行）记得备份</P>").toUtf8());
    startWindow();
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("最新版本显示"))->text(), QStringLiteral("最新版本号：8.2"));
    EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("公告"))->toPlainText(), QStringLiteral("春节快乐\n记得备份"));

    // Switched off: no request, the label keeps its designed text.
    window.reset();
    platform.httpRequests.clear();
    putSetting(QStringLiteral("软件设置"), QStringLiteral("检查更新"), texts::kFalse);
    startWindow();
    EXPECT_TRUE(platform.httpRequests.isEmpty());
    EXPECT_EQ(find<QLabel>(QStringLiteral("最新版本显示"))->text(), QStringLiteral("获取最新版本失败"));
}

TEST_F(ShellTest, TipsFromTheTipsFile) {
    putSetting(QStringLiteral("软件设置"), QStringLiteral("小提示类型"), QStringLiteral("1"));
    const QString file = runDir.path() + QStringLiteral("/自定义.txt");
    // Missing: created with its first content, and the writer is told.
    platform.answerNextMessage(Answer::Ok, QStringLiteral("您是第一次使用自定义小提示功能"));
    startWindow();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(pane2(), QStringLiteral("小提示：您还没有添加自定义信息，请到客户端所在目录找到自定义.txt文件，"
                                      "文件内容为小提示的内容。一行一条"));
    const struct {
        const char* what;
        QString content;
        QStringList tips;
    } cases[] = {
        // One tip a line, however the editor ended the lines.
        {"CR LF", QStringLiteral("一\r\n二"), {QStringLiteral("一"), QStringLiteral("二")}},
        {"LF", QStringLiteral("一\n二"), {QStringLiteral("一"), QStringLiteral("二")}},
        {"a lone CR", QStringLiteral("一\r二"), {QStringLiteral("一"), QStringLiteral("二")}},
        {"mixed",
         QStringLiteral("一\r\n二\n三\r四"),
         {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四")}},
        // A final break starts no further tip.
        {"each line ended by CR LF", QStringLiteral("一\r\n二\r\n"), {QStringLiteral("一"), QStringLiteral("二")}},
        {"each line ended by LF", QStringLiteral("一\n二\n"), {QStringLiteral("一"), QStringLiteral("二")}},
        {"each line ended by CR", QStringLiteral("一\r二\r"), {QStringLiteral("一"), QStringLiteral("二")}},
        // An empty line between two breaks is a tip of its own.
        {"an empty line between, CR LF",
         QStringLiteral("一\r\n\r\n三"),
         {QStringLiteral("一"), QString(), QStringLiteral("三")}},
        {"an empty line between, LF",
         QStringLiteral("一\n\n三\n"),
         {QStringLiteral("一"), QString(), QStringLiteral("三")}},
        {"LF then CR is two breaks",
         QStringLiteral("一\n\r三"),
         {QStringLiteral("一"), QString(), QStringLiteral("三")}},
        {"a break alone", QStringLiteral("\n"), {QString()}},
        {"empty", QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tips::tipsOf(c.content), c.tips);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(toGbk(c.content)));
        out.close();
        const int last = std::max(0, int(c.tips.size()) - 1);
        platform.queueRandom(last);
        window->features().tips.showTip();  // a tick of the tip timer
        EXPECT_EQ(pane2(), QStringLiteral("小提示：") + c.tips.value(last));
    }
}

TEST_F(ShellTest, TheCreditLineNamesTheUserAndTheTimerRunsEvery7500Ms) {
    startWindow();
    EXPECT_EQ(window->form().tipTimer->interval(), 7500);
    EXPECT_TRUE(window->form().tipTimer->isActive());
    EXPECT_EQ(pane2(), QStringLiteral("本软件由writer与Mossbeacon共同打造"));  // the OK action showed it
}

TEST_F(ShellTest, SupportButtonsOpenTheirPagesAndTheManualShipsWithTheProgram) {
    startWindow();
    const struct {
        const char16_t* button;
        const char* address;
    } pages[] = {{u"博客渠道更新按钮", links::kProductSite}, {u"开源按钮", links::kOpenSource},
                 {u"联系作者按钮", links::kContact},         {u"官方博客按钮", links::kBlog},
                 {u"邮箱订阅按钮", links::kMailingList},     {u"使用帮助按钮1", links::kSurvey}};
    for (const auto& page : pages) {
        find<QPushButton>(QString::fromUtf16(page.button))->click();
        EXPECT_EQ(platform.openedUrls.last(), QString::fromLatin1(page.address));
    }
    find<QPushButton>(QStringLiteral("使用帮助按钮"))->click();
    const QUrl manual(platform.openedUrls.last());
    ASSERT_TRUE(manual.isLocalFile());
    QFile html(manual.toLocalFile());
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(content.contains(QStringLiteral("Penvox 使用手册")));
    EXPECT_TRUE(content.contains(QStringLiteral("至尊等级 写作帝王 Lv.11")));  // the titles table
    find<QPushButton>(QStringLiteral("称号说明按钮"))->click();
    EXPECT_EQ(QUrl(platform.openedUrls.last()).fragment(), QStringLiteral("titles"));
    EXPECT_TRUE(content.contains(QStringLiteral("id=\"titles\"")));

    find<QPushButton>(QStringLiteral("许可协议按钮"))->click();
    QWidget* licence = openWindow(QStringLiteral("许可协议"));
    ASSERT_NE(licence, nullptr);
    EXPECT_FALSE(licence->isModal());
    EXPECT_EQ(licence->size(), QSize(588, 377));
    licence->close();
}

TEST_F(ShellTest, UninstallAsksThenResetsFirstUseAndEnds) {
    startWindow();
    platform.answerNextMessage(Answer::Cancel, QStringLiteral("卸载不可逆，您确定要卸载Penvox么？"));
    find<QPushButton>(QStringLiteral("卸载按钮"))->click();
    EXPECT_EQ(setting(QStringLiteral("文本设置"), QStringLiteral("first")), texts::kTrue);
    EXPECT_EQ(platform.programEnds, 0);

    platform.answerNextMessage(Answer::Ok, QStringLiteral("卸载不可逆，您确定要卸载Penvox么？"));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("卸载完成，请手动移动或删除安装文件。"));
    find<QPushButton>(QStringLiteral("卸载按钮"))->click();
    EXPECT_EQ(platform.programEnds, 1);
    EXPECT_EQ(setting(QStringLiteral("文本设置"), QStringLiteral("first")), texts::kFalse);
    EXPECT_TRUE(QFile::exists(settingsPath()));  // nothing is deleted
}

}  // namespace
}  // namespace penvox::testing
