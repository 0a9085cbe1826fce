#pragma once
// Themes, colours and header images: the tables behind the settings panel's
// lists `按钮类型`, `顶图类型`, `文本颜色` and the colour picker `颜色`, and the
// four apply routines that recolour the main window's controls.
#include "app/base/form_context.h"
#include "platform/dialogs.h"

#include <QColor>
#include <QObject>

namespace penvox {

class Themes : public QObject {
    Q_OBJECT
public:
    Themes(FormContext context, Dialogs& dialogs);

    struct Theme {
        const char16_t* name;
        QColor background, titleBackground, titleText;
    };
    struct TextColour {
        const char16_t* name;
        QColor colour;
    };
    struct HeaderImage {
        const char16_t* name;
        const char* resource;  // empty for none (0) and for the custom picture (7)
        QColor recommendedBackground;
        int recommendedText;
    };
    static const Theme& theme(int index);  // rows 0..5; an unknown index is row 0
    static const TextColour& textColour(int index);
    static const HeaderImage& headerImage(int index);
    static constexpr int kCustomHeader = 7;

    // Apply background: groups A, B and C take the colour (C's buttons hover
    // in colour value + 100), then the title box takes the current theme's.
    void applyBackground(const QColor& colour);
    // The colour picker's changed action.
    void applyBackgroundColour();
    void applyTitleBoxColours(int theme);
    // Gated entries are refused below their points: the refusal, the list
    // back to "空灵白", white text.
    void applyTextColour(int index);
    // The custom header is refused at 500 points or less.
    void applyHeaderImage(int index);
    // The diary's own look: orange behind the window's controls, white text in the editor.
    void applyDiaryLook();

    // The settings panel's handlers.
    void themeSelected(int index);
    void headerImageSelected(int index);
    void textColourSelected(int index);
    void chooseBackgroundColour();

private:
    void paintText(const QColor& colour);
    QColor currentBackground() const;

    FormContext context_;
    Dialogs& dialogs_;
};

}  // namespace penvox
