// The looks of the small windows at their designed sizes: every text shown
// whole, inside its window, and no control over another; the find, replace
// and phrases windows as large as designed, frame included.
#include "app_harness.h"
#include "text_room.h"

#include "app/companions/background_window.h"
#include "app/editor/find_window.h"
#include "app/editor/replace_window.h"

#include <QFile>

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

}  // namespace
}  // namespace penvox::testing
