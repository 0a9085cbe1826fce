#include "app/editor/key_commands.h"

#include "app/editor/caret_insertions.h"
#include "app/editor/find_replace.h"
#include "app/editor/large_font.h"

#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace penvox {

KeyCommands::KeyCommands(FormContext context, Sound& sound, CaretInsertions& insertions, FindReplace& search,
                         LargeFont& largeFont)
    : context_(context), sound_(sound), insertions_(insertions), search_(search), largeFont_(largeFont) {
    context_.form.editorBox->installEventFilter(this);
}

bool KeyCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == context_.form.editorBox && event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent*>(event));
    if (watched == context_.form.editorBox && event->type() == QEvent::InputMethod)
        inputMethodText(static_cast<const QInputMethodEvent*>(event));
    return QObject::eventFilter(watched, event);
}

void KeyCommands::inputMethodText(const QInputMethodEvent* event) {
    const QString& committed = event->commitString();
    if (!committed.isEmpty()) {
        // A character a key: the sound starts over for each (surrogate pairs count once).
        for (qsizetype i = 0; i < committed.size(); ++i)
            if (!committed[i].isLowSurrogate()) playKeySound();
    } else if (event->preeditString() != composing_) {
        playKeySound();
    }
    composing_ = event->preeditString();
}

void KeyCommands::playKeySound() {
    static const char* const kSounds[] = {nullptr, ":/sounds/classic.wav", ":/sounds/apple.wav", ":/sounds/drop.wav"};
    const int index = context_.state.preferences.keySound();
    if (index < 1 || index > 3) return;
    QByteArray& image = keySounds_[index - 1];
    if (image.isEmpty()) {
        QFile file(QString::fromLatin1(kSounds[index]));
        if (file.open(QIODevice::ReadOnly)) image = file.readAll();
    }
    if (!image.isEmpty()) sound_.playSound(image);
}

bool KeyCommands::keyPressed(QKeyEvent* event) {
    playKeySound();  // every key, before any command
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_A:
            context_.form.editorBox->setFocus();
            context_.form.editorBox->selectAll();
            return true;
        case Qt::Key_L: insertions_.dividerCommand(); return true;
        case Qt::Key_M: insertions_.calculationCommand(); return true;
        case Qt::Key_F: search_.openFind(); return true;
        case Qt::Key_H: search_.openReplace(); return true;
        default:
            if (key >= Qt::Key_1 && key <= Qt::Key_9) {
                insertions_.phraseCommand(key - Qt::Key_1);
                return true;
            }
            if (key == Qt::Key_0) {
                insertions_.phraseCommand(9);
                return true;
            }
        }
    }
    if (key == Qt::Key_F2) {
        largeFont_.keyboardSwitch();
        return true;
    }
    if (key == Qt::Key_F5) {
        insertions_.timeStampCommand(false);
        return true;
    }
    return false;
}

}  // namespace penvox
