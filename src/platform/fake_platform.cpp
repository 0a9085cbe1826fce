#include "platform/fake_platform.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QTimer>

#include <algorithm>

namespace penvox {

namespace {
Answer dismissAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    default: return Answer::Cancel;
    }
}
}  // namespace

void FakePlatform::answerNextMessage(Answer answer, const QString& textContains) {
    answers_.push_back({answer, textContains});
}

void FakePlatform::answerNextOpenDialog(const QString& path) { openAnswers_.push_back(path); }
void FakePlatform::answerNextSaveDialog(const QString& path) { saveAnswers_.push_back(path); }

void FakePlatform::setNow(int year, int month, int day, int hour, int minute, int second) {
    const QDate date(year, month, day);
    now_ = {year, month, day, hour, minute, second, date.dayOfWeek() % 7 + 1};
}

bool FakePlatform::modalOpen() { return openModals_ > 0 || QApplication::activeModalWidget() != nullptr; }

// Runs what the test does while a box or dialog of the program is open.
void FakePlatform::whileOpen(std::deque<std::function<void()>>& actions) {
    if (actions.empty()) return;
    const std::function<void()> action = std::move(actions.front());
    actions.pop_front();
    ++openModals_;
    action();
    --openModals_;
}

Answer FakePlatform::messageBox(QWidget*, const QString& title, const QString& text, Buttons buttons, BoxIcon icon) {
    whileOpen(duringMessage_);
    Message message{title, text, buttons, icon, dismissAnswer(buttons)};
    if (!answers_.empty()) {
        const ScriptedAnswer scripted = answers_.front();
        answers_.pop_front();
        if (!scripted.textContains.isEmpty() && !text.contains(scripted.textContains))
            unexpected << QStringLiteral("message \"%1\" where one containing \"%2\" was expected")
                              .arg(text, scripted.textContains);
        message.answer = scripted.answer;
    } else if (!(acceptPlainMessages_ && buttons == Buttons::Ok)) {
        unexpected << QStringLiteral("unscripted message \"%1\"").arg(text);
    }
    messages << message;
    return message.answer;
}

QString FakePlatform::answerDialog(const QString& kind, const FileDialog& request, std::deque<QString>& answers) {
    whileOpen(duringDialog_);
    if (!duringDialog_.empty()) {
        const std::function<void()> action = std::move(duringDialog_.front());
        duringDialog_.pop_front();
        ++openModals_;
        action();
        --openModals_;
    }
    Dialog dialog{kind, request, {}};
    if (answers.empty())
        unexpected << QStringLiteral("unscripted %1 dialog \"%2\"").arg(kind, request.title);
    else {
        dialog.answer = answers.front();
        answers.pop_front();
    }
    dialogs << dialog;
    return dialog.answer;
}

std::optional<QColor> FakePlatform::chooseColour(QWidget*, const QColor&) {
    Dialog dialog{QStringLiteral("colour"), {}, {}};
    dialogs << dialog;
    if (colourAnswers_.empty()) {
        unexpected << QStringLiteral("unscripted colour dialog");
        return std::nullopt;
    }
    const QColor answer = colourAnswers_.front();
    colourAnswers_.pop_front();
    if (!answer.isValid()) return std::nullopt;
    return answer;
}

QString FakePlatform::openFileName(QWidget*, const FileDialog& request) {
    return answerDialog(QStringLiteral("open"), request, openAnswers_);
}

QString FakePlatform::saveFileName(QWidget*, const FileDialog& request) {
    return answerDialog(QStringLiteral("save"), request, saveAnswers_);
}

int FakePlatform::randomInt(int low, int high) {
    if (randoms_.empty()) return low;
    const int value = randoms_.front();
    randoms_.pop_front();
    return std::clamp(value, low, high);
}

void FakePlatform::waitMs(int ms) {
    if (whileWaiting) whileWaiting(ms);
    waitedMs += ms;
    QDateTime time(QDate(now_.year, now_.month, now_.day), QTime(now_.hour, now_.minute, now_.second));
    time = time.addMSecs(ms);
    setNow(time.date().year(), time.date().month(), time.date().day(), time.time().hour(), time.time().minute(),
           time.time().second());
}

void FakePlatform::httpGet(const QString& url, int timeoutMs, QObject* context,
                           std::function<void(const QByteArray& body)> done) {
    httpRequests << url;
    if (network) {
        network->httpGet(url, timeoutMs, context, std::move(done));
        return;
    }
    if (!http_.contains(url)) {
        pendingHttp_.push_back({context, std::move(done)});
        return;
    }
    const QByteArray body = http_.value(url);
    QTimer::singleShot(0, context, [done, body] { done(body); });
}

void FakePlatform::probeConnection(const QString& url, int timeoutMs, QObject* context,
                                   std::function<void(bool)> done) {
    probes << url;
    if (network) {
        network->probeConnection(url, timeoutMs, context, std::move(done));
        return;
    }
    const bool reachable = reachable_;
    QTimer::singleShot(0, context, [done, reachable] { done(reachable); });
}

void FakePlatform::answerPendingHttp(const QByteArray& body) {
    std::deque<PendingHttp> pending;
    pending.swap(pendingHttp_);
    for (PendingHttp& request : pending)
        if (request.context && request.done) request.done(body);
}

int FakePlatform::registerHotKey(int virtualKey) {
    int id;
    auto scripted = hotKeyResults_.find(virtualKey);
    if (scripted != hotKeyResults_.end() && !scripted->empty()) {
        id = scripted->front();
        scripted->pop_front();
    } else {
        id = heldKeys_.contains(virtualKey) ? 0 : nextHotKeyId_++;
    }
    if (id != 0) heldKeys_[virtualKey] = id;
    hotKeyRegistrations.push_back({virtualKey, id});
    return id;
}

void FakePlatform::pressHotKey(int id) {
    if (hotKeyHandler_) hotKeyHandler_(id);
}

void FakePlatform::pressRegisteredKey(int virtualKey) {
    if (heldKeys_.contains(virtualKey)) pressHotKey(heldKeys_.value(virtualKey));
}

bool FakePlatform::startRecording() {
    if (!microphone) return false;
    ++recordings;
    recording_ = true;
    return true;
}

QByteArray FakePlatform::stopRecording() {
    if (!recording_) return {};
    recording_ = false;
    return capturedPcm;
}

bool FakePlatform::playFile(const QString& path) {
    playedFiles << path;
    return true;
}

bool FakePlatform::printLines(QWidget*, const QStringList& lines) {
    printedJobs << lines;
    return true;
}

}  // namespace penvox
