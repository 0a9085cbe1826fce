#include "support/fake_dialogs.h"

#include <QApplication>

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

void FakeDialogs::answerNextMessage(Answer answer, const QString& textContains) {
    answers_.push_back({answer, textContains});
}

void FakeDialogs::answerNextOpenDialog(const QString& path) { openAnswers_.push_back(path); }
void FakeDialogs::answerNextSaveDialog(const QString& path) { saveAnswers_.push_back(path); }

bool FakeDialogs::modalOpen() { return openModals_ > 0 || QApplication::activeModalWidget() != nullptr; }

// Runs what the test does while a box or dialog of the program is open.
void FakeDialogs::whileOpen(std::deque<std::function<void()>>& actions) {
    if (actions.empty()) return;
    const std::function<void()> action = std::move(actions.front());
    actions.pop_front();
    ++openModals_;
    action();
    --openModals_;
}

Answer FakeDialogs::messageBox(QWidget*, const QString& title, const QString& text, Buttons buttons, BoxIcon icon) {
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

QString FakeDialogs::answerDialog(const QString& kind, const FileDialog& request, std::deque<QString>& answers) {
    whileOpen(duringDialog_);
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

std::optional<QColor> FakeDialogs::chooseColour(QWidget*, const QColor&) {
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

QString FakeDialogs::openFileName(QWidget*, const FileDialog& request) {
    return answerDialog(QStringLiteral("open"), request, openAnswers_);
}

QString FakeDialogs::saveFileName(QWidget*, const FileDialog& request) {
    return answerDialog(QStringLiteral("save"), request, saveAnswers_);
}

}  // namespace penvox
