// Recording and the WAV player over the real main window: the record
// button's menu and its two pictures, the start of a recording (its sound and
// stamp), the save dialog and what it writes, a cancel, no microphone; the
// player's window, its states and its open button.
#include "app_harness.h"

#include "app/companions/player_window.h"
#include "app/companions/recorder.h"
#include "app/forms/frame_label.h"
#include "app/forms/pictures.h"
#include "app/forms/texts.h"
#include "core/documents/wav_file.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace penvox::testing {
namespace {

const QString kSoftware = QStringLiteral("软件设置");

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray resource(const QString& path) { return readFile(path); }

class RecordingTest : public AppTest {
protected:
    void SetUp() override {
        platform.setNow(2017, 5, 1, 9, 30, 0);
        startWindow();
    }
    FrameLabel* button() const { return find<FrameLabel>(QStringLiteral("录音按钮")); }
    QImage buttonPicture() const { return button()->pixmap().toImage(); }
    static QImage picture(const QString& name) { return pictures::pixmap(name, QSize(24, 24)).toImage(); }
    QMenu* voiceMenu() const { return window->form().menus.voice; }
    void pressButton() { QTest::mouseClick(button(), Qt::LeftButton); }
    void startRecording() {
        platform.capturedPcm = QByteArray("\x10\x00\x20\x00\xF0\xFF", 6);
        menuItem(QStringLiteral("开始录音"))->trigger();
    }
    QString at(const QString& name) const { return runDir.filePath(name); }
};

TEST_F(RecordingTest, TheButtonOpensTheVoiceMenuWhileIdleAndNothingElse) {
    // Well inside the screen, so the menu need not move to stay on it.
    window->move(0, 0);
    window->resize(620, 460);
    settle();
    pressButton();
    ASSERT_TRUE(voiceMenu()->isVisible());
    EXPECT_EQ(voiceMenu()->title(), QStringLiteral("语音服务"));
    // Its left edge at the button's, its top 3 pixels below the button.
    EXPECT_EQ(voiceMenu()->pos(), button()->mapToGlobal(QPoint(0, button()->height() + 3)));
    const QList<QAction*> items = voiceMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("开始录音"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("WAV播放器"));
    voiceMenu()->hide();
    EXPECT_FALSE(window->features().recorder.isRecording());
    EXPECT_EQ(platform.recordings, 0);
    EXPECT_TRUE(platform.dialogs.isEmpty());
    EXPECT_TRUE(setting(kSoftware, QStringLiteral("录音")).isEmpty());
}

TEST_F(RecordingTest, ARecordingStartsWithItsSoundAndStampAndIsSavedAsWav) {
    EXPECT_EQ(buttonPicture(), picture(QStringLiteral("microphone")));
    startRecording();
    EXPECT_TRUE(window->features().recorder.isRecording());
    EXPECT_EQ(platform.recordings, 1);
    ASSERT_FALSE(platform.playedSounds.isEmpty());
    EXPECT_EQ(platform.playedSounds.last(), resource(QStringLiteral(":/sounds/record_start.wav")));
    EXPECT_EQ(buttonPicture(), picture(QStringLiteral("recording")));
    EXPECT_EQ(setting(kSoftware, QStringLiteral("录音")), QStringLiteral("201751"));

    const QString saved = at(QStringLiteral("2017年5月1日by：Penvox录音.wav"));
    platform.answerNextSaveDialog(saved);
    pressButton();
    EXPECT_FALSE(voiceMenu()->isVisible());
    ASSERT_EQ(platform.dialogs.size(), 1);
    const FileDialog& asked = platform.dialogs[0].request;
    EXPECT_EQ(platform.dialogs[0].kind, QStringLiteral("save"));
    EXPECT_EQ(asked.directory, documentsDir.path());
    EXPECT_EQ(asked.fileName, QStringLiteral("2017年5月1日by：Penvox录音"));
    ASSERT_EQ(asked.filters.size(), 1);
    EXPECT_EQ(asked.filters[0].description, QStringLiteral("Penvox录音（*.wav）"));
    EXPECT_EQ(asked.filters[0].patterns, QStringLiteral("*.wav"));
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("wav"));  // the data is WAV, so is a typed name

    EXPECT_FALSE(window->features().recorder.isRecording());
    EXPECT_FALSE(platform.recording());
    EXPECT_EQ(buttonPicture(), picture(QStringLiteral("microphone")));
    const std::string file = readFile(saved).toStdString();
    const std::optional<wav::Format> format = wav::readFormat(file);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->sampleRate, 8000u);
    EXPECT_EQ(format->bitsPerSample, 16);
    EXPECT_EQ(file.substr(format->dataOffset), platform.capturedPcm.toStdString());

    // The next press opens the menu again.
    pressButton();
    EXPECT_TRUE(voiceMenu()->isVisible());
    voiceMenu()->hide();
}

TEST_F(RecordingTest, CancellingTheSaveDialogDropsTheRecording) {
    startRecording();
    platform.answerNextSaveDialog(QString());
    pressButton();
    EXPECT_FALSE(window->features().recorder.isRecording());
    EXPECT_EQ(buttonPicture(), picture(QStringLiteral("microphone")));
    EXPECT_TRUE(QDir(runDir.path()).entryList({QStringLiteral("*.wav")}).isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(RecordingTest, SavingOverARecordingKeepsTheOldOneAndAFailedSaveAsksAgain) {
    const QString saved = at(QStringLiteral("采访.wav"));
    {
        QFile old(saved);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the earlier recording");
    }
    startRecording();
    // First a folder that does not exist: the reason, then the dialog again.
    platform.answerNextSaveDialog(at(QStringLiteral("没有这个文件夹/采访.wav")));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("录音无法保存到"));
    platform.answerNextSaveDialog(saved);
    pressButton();
    ASSERT_EQ(platform.dialogs.size(), 2);
    EXPECT_EQ(platform.dialogs[1].request.fileName, QStringLiteral("采访.wav"));
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("请另选一个位置")));
    EXPECT_TRUE(wav::readFormat(readFile(saved).toStdString()));
    const QDir history(runDir.filePath(QStringLiteral("备份/历史/采访")));
    const QStringList kept = history.entryList({QStringLiteral("*.wav")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readFile(history.filePath(kept[0])), QByteArray("the earlier recording"));
}

TEST_F(RecordingTest, WithoutAMicrophoneTheWriterIsToldOnceAndNothingStarts) {
    platform.microphone = false;
    platform.answerNextMessage(Answer::Ok, Recorder::kNoMicrophone);
    menuItem(QStringLiteral("开始录音"))->trigger();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, texts::kProgramTitle);
    EXPECT_FALSE(window->features().recorder.isRecording());
    EXPECT_EQ(buttonPicture(), picture(QStringLiteral("microphone")));
    EXPECT_TRUE(platform.playedSounds.isEmpty());
    EXPECT_TRUE(setting(kSoftware, QStringLiteral("录音")).isEmpty());
    // The button still opens the menu: there is nothing to stop.
    pressButton();
    EXPECT_TRUE(voiceMenu()->isVisible());
    voiceMenu()->hide();
    EXPECT_EQ(platform.messages.size(), 1);
}

TEST_F(RecordingTest, ARecordingRunningAtShutDownIsOfferedForSaving) {
    startRecording();
    const QString saved = at(QStringLiteral("最后.wav"));
    platform.answerNextSaveDialog(saved);
    window->close();
    EXPECT_EQ(platform.programEnds, 1);
    EXPECT_TRUE(wav::readFormat(readFile(saved).toStdString()));
}

// --- the player ----------------------------------------------------------------

class PlayerTest : public RecordingTest {
protected:
    PlayerWindow* player() const { return window->findChild<PlayerWindow*>(PlayerWindow::kTitle); }
    QString shown() const { return player()->findChild<QLabel*>(QStringLiteral("wav地址"))->text(); }
    void press(const QString& name) { QTest::mouseClick(player()->findChild<QPushButton*>(name), Qt::LeftButton); }
    QString wavFile(const QString& name) const {
        const QString path = at(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(QByteArray::fromStdString(wav::fromPcm16Mono({}, 8000)));
        return path;
    }
};

TEST_F(PlayerTest, AnOpenedWavPlaysInThePlayerWindow) {
    const QString path = wavFile(QStringLiteral("talk.b.wav"));
    window->features().opening.dropFile(path);
    ASSERT_NE(player(), nullptr);
    EXPECT_TRUE(player()->isVisible());
    EXPECT_EQ(player()->windowTitle(), QStringLiteral("录音播放器 v2.0"));
    EXPECT_EQ(player()->size(), QSize(380, 120));
    EXPECT_EQ(platform.playedFiles, QStringList{path});
    EXPECT_EQ(player()->state(), PlayerWindow::State::Playing);
    EXPECT_EQ(shown(), QStringLiteral("talk"));  // cut before the first "."
    const struct {
        const char16_t* name;
        const char16_t* text;
    } buttons[] = {{u"音乐相关1", u"打开"}, {u"音乐相关2", u"播放/暂停"}, {u"音乐相关3", u"停止播放"}};
    for (const auto& b : buttons)
        EXPECT_EQ(player()->findChild<QPushButton*>(QString::fromUtf16(b.name))->text(), QString::fromUtf16(b.text));

    // Play/pause four times: pause, resume, pause, resume.
    for (int i = 0; i < 4; ++i) press(QStringLiteral("音乐相关2"));
    EXPECT_EQ(platform.playerCalls, (QStringList{QStringLiteral("pause"), QStringLiteral("resume"),
                                                 QStringLiteral("pause"), QStringLiteral("resume")}));
    EXPECT_EQ(player()->state(), PlayerWindow::State::Playing);

    // Stop closes the file; play/pause then plays nothing and the label stays.
    platform.playerCalls.clear();
    press(QStringLiteral("音乐相关3"));
    EXPECT_EQ(platform.playerCalls, QStringList{QStringLiteral("stop")});
    EXPECT_EQ(shown(), QStringLiteral("wav文件未打开"));
    press(QStringLiteral("音乐相关2"));
    EXPECT_EQ(shown(), QStringLiteral("wav文件未打开"));
    EXPECT_EQ(platform.playedFiles.size(), 1);

    // A second file plays in the same window.
    const QString second = wavFile(QStringLiteral("第二段.wav"));
    window->features().opening.dropFile(second);
    EXPECT_EQ(window->findChildren<PlayerWindow*>().size(), 1);
    EXPECT_EQ(platform.playedFiles.last(), second);
    EXPECT_EQ(shown(), QStringLiteral("第二段"));
}

TEST_F(PlayerTest, TheOpenButtonTakesOnlyALowerCaseWavExtension) {
    window->features().opening.dropFile(wavFile(QStringLiteral("first.wav")));
    ASSERT_NE(player(), nullptr);
    const struct {
        const char16_t* chosen;
        bool plays;
        const char16_t* shown;
    } cases[] = {
        {u"talk.WAV", false, u"first"},    {u"notes.txt", false, u"first"},
        {u"noextension", false, u"first"}, {u"", false, u"first"},  // cancelled
        {u"a.b.wav", true, u"a"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.chosen);
        SCOPED_TRACE(name.toStdString());
        const int before = static_cast<int>(platform.playedFiles.size());
        platform.answerNextOpenDialog(name.isEmpty() ? QString() : at(name));
        press(QStringLiteral("音乐相关1"));
        EXPECT_EQ(platform.playedFiles.size() - before, c.plays ? 1 : 0);
        EXPECT_EQ(shown(), QString::fromUtf16(c.shown));
    }
    const FileDialog& asked = platform.dialogs.last().request;
    ASSERT_EQ(asked.filters.size(), 1);
    EXPECT_EQ(asked.filters[0].description, QStringLiteral("音乐文件（*.wav）"));
}

TEST_F(PlayerTest, TheMenuItemOpensTheOpenDialogOnWavFiles) {
    const QString path = wavFile(QStringLiteral("菜单.wav"));
    platform.answerNextOpenDialog(path);
    menuItem(QStringLiteral("WAV播放器"))->trigger();
    ASSERT_EQ(platform.dialogs.size(), 1);
    const FileDialog& asked = platform.dialogs[0].request;
    EXPECT_EQ(asked.filters[asked.filterIndex].patterns, QStringLiteral("*.wav"));
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(platform.playedFiles, QStringList{path});
    // Closing the window ends the sound.
    QPointer<PlayerWindow> shown = player();
    shown->close();
    EXPECT_EQ(platform.playerCalls.last(), QStringLiteral("stop"));
}

}  // namespace
}  // namespace penvox::testing
