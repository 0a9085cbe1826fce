// Two real program processes on one machine hand a text across the relay and
// back: this test's process sends with version 2, a second process of the
// same test program (sharing only the runtime folder) receives it while
// writing, then answers with version 1.
#include "app_harness.h"

#include "app/base/run_places.h"
#include "app/companions/relay_window.h"
#include "platform/qt_text.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

namespace penvox::testing {
namespace {

const QString kRelayTitle = QStringLiteral("P穿越 v2.0");
const QString kDone = QStringLiteral("恭喜您，传输完成！");
const QString kSent = QStringLiteral("第一章\r\n夜里下了雪。");
const QString kAnswer = QStringLiteral("——收到，谢谢！");
constexpr int kPatienceMs = 60000;  // a process under the sanitizers starts slowly

class RelayProcesses : public AppTest {
protected:
    void SetUp() override {
        startWindow();
        menuItem(QStringLiteral("临时文本"))->trigger();
        ASSERT_TRUE(window->form().editorBox->isEnabled());
    }
    RelayWindow* relayWindow() const { return window->findChild<RelayWindow*>(kRelayTitle); }
    static void press(QWidget* relay, const QString& name) {
        auto* button = relay->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    static QString status(QWidget* relay) { return relay->findChild<QLabel*>(QStringLiteral("提示"))->text(); }
};

TEST_F(RelayProcesses, ATextGoesAcrossAndBack) {
    QFile::remove(RunPlaces::relayFile());
    window->editor().setText(toGbk(kSent));
    window->editor().setSelection(toGbk(kSent).size(), 0);
    menuItem(QStringLiteral("P穿越"))->trigger();
    RelayWindow* relay = relayWindow();
    ASSERT_NE(relay, nullptr);
    press(relay, QStringLiteral("保存设置2"));
    ASSERT_TRUE(QFile::exists(RunPlaces::relayFile()));

    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PENVOX_TEST_RUNTIME_DIR"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("PENVOX_RELAY_PEER"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    peer.setProcessEnvironment(environment);
    peer.setProcessChannelMode(QProcess::MergedChannels);
    peer.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=RelayPeer.ReceivesWhileWritingAndAnswers")});
    ASSERT_TRUE(peer.waitForStarted());
    const auto peerOutput = [&peer] { return peer.readAll().toStdString(); };

    // The peer takes the file: the transfer is complete here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status(relay) == kDone; }, kPatienceMs)) << peerOutput();
    // Its answer comes; this window, still open, takes it at the caret.
    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(RunPlaces::relayFile()); }, kPatienceMs)) << peerOutput();
    press(relay, QStringLiteral("保存设置3"));
    EXPECT_EQ(window->editor().unicodeText(), kSent + kAnswer);
    EXPECT_FALSE(QFile::exists(RunPlaces::relayFile()));

    ASSERT_TRUE(peer.waitForFinished(kPatienceMs));
    const std::string output = peerOutput();
    EXPECT_EQ(peer.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
}

// The other side, run only as the peer of the test above.
class RelayPeer : public RelayProcesses {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("PENVOX_RELAY_PEER")) GTEST_SKIP() << "runs as the peer of RelayProcesses";
        RelayProcesses::SetUp();
    }
};

TEST_F(RelayPeer, ReceivesWhileWritingAndAnswers) {
    window->editor().setText(toGbk(QStringLiteral("AB")));
    window->editor().setSelection(1, 0);
    // The main tick brings the relay window up as soon as the file is there.
    ASSERT_TRUE(QTest::qWaitFor([this] { return relayWindow() != nullptr; }, kPatienceMs));
    press(relayWindow(), QStringLiteral("保存设置4"));
    EXPECT_EQ(window->editor().unicodeText(), QStringLiteral("A") + kSent + QStringLiteral("B"));

    // A moment later, as a writer would, the answer goes back with version 1.
    QTest::qWait(1500);
    window->editor().setText(toGbk(kAnswer));
    menuItem(QStringLiteral("P穿越"))->trigger();
    ASSERT_NE(relayWindow(), nullptr);
    press(relayWindow(), QStringLiteral("保存设置1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return relayWindow() && status(relayWindow()) == kDone; }, kPatienceMs));
}

}  // namespace
}  // namespace penvox::testing
