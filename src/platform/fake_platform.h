#pragma once
// A scripted platform for tests: message boxes and dialogs are answered from
// queues, the clock and the random source are set by the test, and every call
// is recorded. A message box or dialog that the test did not script is
// recorded in `unexpected` (the test fixture fails on it) and answered with
// Cancel (or No, or Ok when that is the only button) / an empty path.
#include "platform/platform.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <deque>
#include <utility>

namespace penvox {

class FakePlatform : public Platform {
public:
    struct Message {
        QString title;
        QString text;
        Buttons buttons = Buttons::Ok;
        BoxIcon icon = BoxIcon::None;
        Answer answer = Answer::Ok;
    };
    struct Dialog {
        QString kind;  // "open" or "save"
        FileDialog request;
        QString answer;
    };

    // --- script -----------------------------------------------------------
    // The next message box is answered with `answer`; when `textContains` is
    // given, a box whose text does not contain it counts as unexpected.
    void answerNextMessage(Answer answer, const QString& textContains = {});
    // Every box with only an OK button is answered OK without scripting.
    void setAcceptPlainMessages(bool accept) { acceptPlainMessages_ = accept; }
    void answerNextOpenDialog(const QString& path);  // empty: cancelled
    void answerNextSaveDialog(const QString& path);
    // The colour the next colour dialog gives (an invalid colour: cancelled).
    void answerNextColour(const QColor& colour) { colourAnswers_.push_back(colour); }
    // Runs `action` while the next message box (or file dialog) is open, as
    // a user pressing keys behind it would; the box is then answered.
    void duringNextMessage(std::function<void()> action) { duringMessage_.push_back(std::move(action)); }
    void duringNextDialog(std::function<void()> action) { duringDialog_.push_back(std::move(action)); }
    void setNow(const LocalDateTime& now) { now_ = now; }
    void setNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
    void queueRandom(int value) { randoms_.push_back(value); }
    // Runs at every wait, before the clock moves on: what a test looks at
    // while the program waits.
    std::function<void(int ms)> whileWaiting;
    // The answer to a GET of `url`, delivered in the background (on the next
    // turn of the event loop). A GET without an answer waits until
    // answerPendingHttp gives one.
    void setHttpAnswer(const QString& url, const QByteArray& body) { http_[url] = body; }
    // Answers every GET still waiting with `body` (empty: they failed).
    void answerPendingHttp(const QByteArray& body = {});
    int pendingHttp() const { return static_cast<int>(pendingHttp_.size()); }
    // Recording: whether an input device is there, and the samples the
    // next stopRecording hands over.
    bool microphone = true;
    QByteArray capturedPcm;
    bool recording() const { return recording_; }
    // What connection probes find (delivered in the background).
    void setReachable(bool reachable) { reachable_ = reachable; }
    // When set, GETs and probes go out through this platform (the real
    // network, e.g. to a local server); they are still recorded here.
    Platform* network = nullptr;
    QStringList probes;
    // The id the next registration of `virtualKey` returns (0: taken). Without a
    // scripted result, registrations return 1, 2, 3 ... in order.
    void setHotKeyResult(int virtualKey, int id) { hotKeyResults_[virtualKey].push_back(id); }
    // Delivers a hot-key press with the given id, as the desktop would.
    void pressHotKey(int id);
    // Delivers the press of a registered key (the id of its latest successful registration).
    void pressRegisteredKey(int virtualKey);

    // --- records ------------------------------------------------------------
    QList<Message> messages;
    QList<Dialog> dialogs;
    QStringList unexpected;
    QStringList openedUrls;
    QList<std::pair<QString, QStringList>> startedPrograms;
    QStringList httpRequests;
    QList<std::pair<int, int>> hotKeyRegistrations;  // (virtual key, id returned)
    QList<QByteArray> playedSounds;
    int recordings = 0;  // captures started
    QStringList playedFiles;
    // Every call to the player after the files: "pause", "resume", "stop".
    QStringList playerCalls;
    QList<QStringList> printedJobs;
    QString clipboard;
    QString registry;
    int waitedMs = 0;
    int programEnds = 0;

    // --- Platform -------------------------------------------------------------
    Answer messageBox(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                      BoxIcon icon) override;
    QString openFileName(QWidget* parent, const FileDialog& dialog) override;
    QString saveFileName(QWidget* parent, const FileDialog& dialog) override;
    bool modalOpen() override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void openUrl(const QString& url) override { openedUrls << url; }
    void startProgram(const QString& program, const QStringList& arguments) override {
        startedPrograms.push_back({program, arguments});
    }
    LocalDateTime now() override { return now_; }
    int randomInt(int low, int high) override;
    QString userName() override { return QStringLiteral("writer"); }
    std::uint64_t cycleCounter() override { return ++cycles_; }
    void waitMs(int ms) override;
    void endProgram() override { ++programEnds; }
    void setOutsideEndingHandler(std::function<void(OutsideEnding)> handler) override {
        outsideEnding = std::move(handler);
    }
    // The program ended from outside, as a signal or the session's end does it.
    void endFromOutside(OutsideEnding how) {
        if (outsideEnding) outsideEnding(how);
    }
    std::function<void(OutsideEnding)> outsideEnding;
    QString registryValue() override { return registry; }
    void setRegistryValue(const QString& value) override { registry = value; }
    void httpGet(const QString& url, int timeoutMs, QObject* context,
                 std::function<void(const QByteArray& body)> done) override;
    void probeConnection(const QString& url, int timeoutMs, QObject* context,
                         std::function<void(bool reachable)> done) override;
    int registerHotKey(int virtualKey) override;
    void setHotKeyHandler(std::function<void(int id)> handler) override { hotKeyHandler_ = std::move(handler); }
    void playSound(const QByteArray& wavImage) override { playedSounds << wavImage; }
    bool startRecording() override;
    QByteArray stopRecording() override;
    bool playFile(const QString& path) override;
    void pausePlayback() override { playerCalls << QStringLiteral("pause"); }
    void resumePlayback() override { playerCalls << QStringLiteral("resume"); }
    void stopPlayback() override { playerCalls << QStringLiteral("stop"); }
    bool printLines(QWidget* parent, const QStringList& lines) override;

private:
    QString answerDialog(const QString& kind, const FileDialog& request, std::deque<QString>& answers);
    void whileOpen(std::deque<std::function<void()>>& actions);
    struct ScriptedAnswer {
        Answer answer;
        QString textContains;
    };
    std::deque<ScriptedAnswer> answers_;
    std::deque<QString> openAnswers_;
    std::deque<QString> saveAnswers_;
    bool acceptPlainMessages_ = false;
    std::deque<std::function<void()>> duringMessage_;
    std::deque<std::function<void()>> duringDialog_;
    int openModals_ = 0;
    std::deque<QColor> colourAnswers_;
    LocalDateTime now_{2026, 12, 11, 10, 30, 0, 6};
    std::deque<int> randoms_;
    QMap<QString, QByteArray> http_;
    struct PendingHttp {
        QPointer<QObject> context;
        std::function<void(const QByteArray&)> done;
    };
    std::deque<PendingHttp> pendingHttp_;
    bool reachable_ = true;
    QMap<int, std::deque<int>> hotKeyResults_;
    QMap<int, int> heldKeys_;  // virtual key -> id
    int nextHotKeyId_ = 1;
    std::function<void(int)> hotKeyHandler_;
    std::uint64_t cycles_ = 0;
    bool recording_ = false;
};

}  // namespace penvox
