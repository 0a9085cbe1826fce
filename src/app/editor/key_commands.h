#pragma once
// The editor's key-pressed handler: every key plays the chosen key sound
// first, then the Ctrl and function keys run their commands.
#include "app/shell/feature_context.h"

#include <QByteArray>
#include <QObject>

class QKeyEvent;

namespace penvox {

class CaretInsertions;
class FindReplace;
class LargeFont;

class KeyCommands : public QObject {
    Q_OBJECT
public:
    KeyCommands(FeatureContext context, CaretInsertions& insertions, FindReplace& search, LargeFont& largeFont);

    // True when the key ran a command (the editor then does not see it).
    bool keyPressed(QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void playKeySound();

    FeatureContext context_;
    CaretInsertions& insertions_;
    FindReplace& search_;
    LargeFont& largeFont_;
    QByteArray keySounds_[3];
};

}  // namespace penvox
