// The scripted dialogs the application tests stand on: what a test does
// behind a dialog runs at that dialog alone, while it counts as open.
#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

namespace penvox {
namespace {

TEST(FakeDialogs, EachDialogRunsOnlyTheActionQueuedForItWhileItIsOpen) {
    FakeDialogs dialogs;
    QStringList seen;
    const auto note = [&](const QString& name) {
        seen << name + (dialogs.modalOpen() ? QStringLiteral(" while open") : QStringLiteral(" while closed"));
    };
    dialogs.duringNextDialog([&] { note(QStringLiteral("first")); });
    dialogs.duringNextDialog([&] { note(QStringLiteral("second")); });
    dialogs.answerNextOpenDialog(QStringLiteral("/a.txt"));
    dialogs.answerNextSaveDialog(QStringLiteral("/b.txt"));

    EXPECT_EQ(dialogs.openFileName(nullptr, {}), QStringLiteral("/a.txt"));
    EXPECT_EQ(seen.join(u'|').toStdString(), "first while open");
    EXPECT_EQ(dialogs.saveFileName(nullptr, {}), QStringLiteral("/b.txt"));
    EXPECT_EQ(seen.join(u'|').toStdString(), "first while open|second while open");
    EXPECT_FALSE(dialogs.modalOpen());
    EXPECT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join(u'\n').toStdString();
}

}  // namespace
}  // namespace penvox
