#pragma once
// The window "繁简转换工具v1.0": converts the editor's whole text to
// simplified or traditional characters, character for character.
#include "core/text/chinese_conversion.h"

#include <QWidget>

namespace penvox {

struct AppState;
class EditorAdapter;
class Dialogs;

class ConversionWindow : public QWidget {
    Q_OBJECT
public:
    ConversionWindow(EditorAdapter& editor, const AppState& state, Dialogs& dialogs, QWidget* parent);

    static inline const QString kTitle = QStringLiteral("繁简转换工具v1.0");

    void convert(conversion::Direction direction);

private:
    EditorAdapter& editor_;
    const AppState& state_;
    Dialogs& dialogs_;
};

}  // namespace penvox
