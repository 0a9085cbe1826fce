// 最近打开: the documents last opened or saved, newest first, in a submenu of
// the start menu; a gone one is dropped with a message; the next start's
// file dialogs begin where the last one was.
#include "document_fixture.h"

#include <QMenu>

namespace penvox::testing {
namespace {

class RecentMenuTest : public DocumentsTest {
protected:
    QStringList listed() {
        auto* menu = window->findChild<QMenu*>(QStringLiteral("最近打开"));
        EXPECT_NE(menu, nullptr);
        if (!menu) return {};
        emit menu->aboutToShow();
        QStringList paths;
        for (QAction* action : menu->actions())
            if (action->isEnabled()) paths << action->objectName();
        return paths;
    }
    void openAndEnd(const QString& name) {
        writeFile(at(name), gbk(name));
        window->features().opening.dropFile(at(name));
        ASSERT_TRUE(window->state().writing);
        window->features().writing.endWriting();
    }
};

TEST_F(RecentMenuTest, OpenedAndSavedDocumentsNewestFirstAndAGoneOneDropped) {
    EXPECT_TRUE(listed().isEmpty());
    openAndEnd(QStringLiteral("一.txt"));
    openAndEnd(QStringLiteral("二.txt"));
    openAndEnd(QStringLiteral("一.txt"));
    EXPECT_EQ(listed(), (QStringList{at(QStringLiteral("一.txt")), at(QStringLiteral("二.txt"))}));

    // A saved new text goes in front.
    click(QStringLiteral("开始书写按钮"));
    platform.answerNextSaveDialog(at(QStringLiteral("三.txt")));
    click(QStringLiteral("开始书写按钮"));
    EXPECT_EQ(listed().value(0), at(QStringLiteral("三.txt")));

    // Chosen: it opens. Gone: it is dropped and the writer told.
    window->features().recent.choose(at(QStringLiteral("二.txt")));
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(title(), QStringLiteral("二"));
    window->features().writing.endWriting();
    QFile::remove(at(QStringLiteral("一.txt")));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("已从“最近打开”中去掉"));
    window->features().recent.choose(at(QStringLiteral("一.txt")));
    EXPECT_FALSE(window->state().writing);
    EXPECT_FALSE(listed().contains(at(QStringLiteral("一.txt"))));

    // The next start: the list is still there, and file dialogs begin beside the newest.
    window.reset();
    startWindow();
    EXPECT_EQ(listed().value(0), at(QStringLiteral("二.txt")));
    platform.answerNextOpenDialog(QString());
    menuItem(QStringLiteral("打开文件"))->trigger();
    EXPECT_EQ(platform.dialogs.back().request.directory, docs);
}

}  // namespace
}  // namespace penvox::testing
