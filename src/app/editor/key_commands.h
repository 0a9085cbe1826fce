#pragma once
// The editor's key-pressed handler: every key plays the chosen key sound
// first, then the Ctrl and function keys run their commands. Text from an
// input method (Chinese typed through pinyin) never arrives as key presses:
// each character it commits plays the key sound, and so does each change of
// the text being composed, the only trace of the keys the writer presses.
#include "app/base/form_context.h"
#include "platform/sound.h"

#include <QByteArray>
#include <QObject>

class QInputMethodEvent;
class QKeyEvent;

namespace penvox {

class CaretInsertions;
class FindReplace;
class LargeFont;

class KeyCommands : public QObject {
    Q_OBJECT
public:
    KeyCommands(FormContext context, Sound& sound, CaretInsertions& insertions, FindReplace& search,
                LargeFont& largeFont);

    // True when the key ran a command (the editor then does not see it).
    bool keyPressed(QKeyEvent* event);
    // Text composed or committed by an input method.
    void inputMethodText(const QInputMethodEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void playKeySound();

    FormContext context_;
    Sound& sound_;
    CaretInsertions& insertions_;
    FindReplace& search_;
    LargeFont& largeFont_;
    QByteArray keySounds_[3];
    QString composing_;  // the input method's text being composed
};

}  // namespace penvox
