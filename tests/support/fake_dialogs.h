#pragma once
// Dialogs answered from a script. Every box and dialog is recorded; one the
// test did not script is recorded in `unexpected` (the test fixture fails on
// it) and answered as closing it would (Cancel, or No, or Ok when that is the
// only button; an empty path; no colour).
#include "platform/dialogs.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>

namespace penvox {

class FakeDialogs : public virtual Dialogs {
public:
    struct Message {
        QString title;
        QString text;
        Buttons buttons = Buttons::Ok;
        BoxIcon icon = BoxIcon::None;
        Answer answer = Answer::Ok;
    };
    struct Dialog {
        QString kind;  // "open", "save" or "colour"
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

    // --- records ------------------------------------------------------------
    QList<Message> messages;
    QList<Dialog> dialogs;
    QStringList unexpected;

    // --- Dialogs --------------------------------------------------------------
    Answer messageBox(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                      BoxIcon icon) override;
    QString openFileName(QWidget* parent, const FileDialog& dialog) override;
    QString saveFileName(QWidget* parent, const FileDialog& dialog) override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    bool modalOpen() override;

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
};

}  // namespace penvox
