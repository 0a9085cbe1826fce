#include "app/companions/themes.h"

#include "app/base/panel_view.h"
#include "app/forms/button_colours.h"
#include "app/forms/caption_label.h"
#include "app/forms/colours.h"
#include "app/forms/frame_label.h"
#include "app/forms/header_picture.h"
#include "app/forms/texts.h"
#include "core/documents/atomic_file.h"
#include "core/points/points_rules.h"
#include "platform/qt_text.h"

#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace penvox {

namespace {

const Themes::Theme kThemes[] = {
    {u"经典暗色", QColor(0, 0, 0), QColor(236, 236, 236), Qt::black},
    {u"繁盛夏日", QColor(5, 186, 73), QColor(68, 251, 137), Qt::black},
    {u"中国红", QColor(255, 0, 0), QColor(255, 81, 85), Qt::white},
    {u"秋景所感", QColor(250, 194, 5), QColor(221, 243, 22), Qt::black},
    {u"凌动冬日", QColor(87, 171, 255), QColor(155, 205, 255), Qt::black},
    {u"春暖花开", QColor(51, 224, 55), QColor(253, 130, 243), Qt::white},
};

const Themes::TextColour kTextColours[] = {
    {u"空灵白", QColor(255, 255, 255)}, {u"深邃黑", QColor(0, 0, 0)},      {u"凌动蓝", QColor(98, 182, 244)},
    {u"清新绿", QColor(98, 247, 105)},  {u"活力橙", QColor(247, 131, 26)}, {u"激情紫", QColor(128, 0, 255)},
    {u"热血红", QColor(191, 0, 0)},
};

const Themes::HeaderImage kHeaders[] = {
    {u"关闭顶图", "", {}, 0},
    {u"天隙流光", ":/pictures/header1.jpg", QColor(0, 0, 0), 0},
    {u"炫蓝风暴", ":/pictures/header2.jpg", QColor(0, 0, 0), 0},
    {u"三小黄人", ":/pictures/header3.jpg", QColor(255, 255, 255), 1},
    {u"新皎洁月亮", ":/pictures/header4.jpg", QColor(13, 76, 156), 0},
    {u"新梦幻森林", ":/pictures/header5.jpg", QColor(53, 63, 30), 0},
    {u"win10经典蓝白", ":/pictures/header6.png", QColor(255, 255, 255), 1},
    {u"自定义顶图", "", {}, 0},
};

const QColor kDiaryOrange = colourFromValue(33023);

template <typename T, std::size_t N>
const T& row(const T (&table)[N], int index) {
    return table[index >= 0 && static_cast<std::size_t>(index) < N ? static_cast<std::size_t>(index) : 0];
}

void paintBase(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    widget->setPalette(palette);
}

void paintTextRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

}  // namespace

const Themes::Theme& Themes::theme(int index) { return row(kThemes, index); }
const Themes::TextColour& Themes::textColour(int index) { return row(kTextColours, index); }
const Themes::HeaderImage& Themes::headerImage(int index) { return row(kHeaders, index); }

Themes::Themes(FormContext context, Dialogs& dialogs) : context_(context), dialogs_(dialogs) {
    PanelView* panel = context_.form.panel;
    connect(&context_.state.preferences, &Preferences::backgroundColourChanged, this,
            [this] { applyBackgroundColour(); });
    connect(panel, &PanelView::backgroundColourAsked, this, &Themes::chooseBackgroundColour);
    connect(panel, &PanelView::themeChosen, this, &Themes::themeSelected);
    connect(panel, &PanelView::headerImageChosen, this, &Themes::headerImageSelected);
    connect(panel, &PanelView::textColourChosen, this, &Themes::textColourSelected);
}

QColor Themes::currentBackground() const { return colourFromValue(context_.state.preferences.backgroundColour()); }

void Themes::applyBackground(const QColor& colour) {
    MainForm& f = context_.form;
    // Group A: the background alone.
    paintBackground(f.window, colour);
    paintBase(f.editorBox, colour);
    for (QWidget* picture : {static_cast<QWidget*>(f.startButton), static_cast<QWidget*>(f.recordButton),
                             static_cast<QWidget*>(f.writingButton)})
        paintBackground(picture, colour);
    for (QMenu* menu : {f.menus.start, f.menus.voice, f.menus.writing}) paintMenu(menu, colour);
    // The panel's tabs and buttons; the buttons that hover do so in the
    // colour value + 100 (the red part grows by 100 and carries into green).
    f.panel->paintBackground(colour, colourFromValue(valueOfColour(colour) + 100));
    applyTitleBoxColours(context_.state.preferences.theme());
}

void Themes::applyBackgroundColour() { applyBackground(currentBackground()); }

void Themes::applyTitleBoxColours(int index) {
    const Theme& t = theme(index);
    QLineEdit* titleBox = context_.form.titleBox;
    paintBase(titleBox, t.titleBackground);
    paintTextRole(titleBox, QPalette::Text, t.titleText);
}

void Themes::applyTextColour(int index) {
    QColor colour = textColour(index).colour;
    if (!points::textColourAllowed(index, context_.state.pointsTotal)) {
        dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                            QString::fromUtf8(points::textColourRefusal(index)));
        context_.state.preferences.setTextColour(0);
        colour = Qt::white;
    }
    paintText(colour);
}

void Themes::paintText(const QColor& colour) {
    MainForm& f = context_.form;
    paintTextRole(f.editorBox, QPalette::Text, colour);
    for (QWidget* label : {static_cast<QWidget*>(f.titlePrompt), static_cast<QWidget*>(f.minimiseLabel),
                           static_cast<QWidget*>(f.closeLabel), static_cast<QWidget*>(f.captionLabel)})
        paintTextRole(label, QPalette::WindowText, colour);
    f.panel->paintText(colour);
}

void Themes::applyHeaderImage(int index) {
    HeaderPicture* strip = context_.form.headerPicture;
    if (index == kCustomHeader) {
        if (!points::customHeaderAllowed(context_.state.pointsTotal)) {
            dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                                QString::fromUtf8(points::kCustomHeaderRefusal));
            return;  // the strip stays as it was
        }
        // A missing file, or one that is not a picture, leaves the strip empty.
        // Read as a regular file only (nothing waits on a FIFO), its kind told by its content.
        const std::optional<std::string> bytes =
            files::readAll(localPath(context_.state.places.runDir + QStringLiteral("/背景.jpg")), nullptr);
        const QImage picture =
            bytes ? QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()))
                  : QImage();
        strip->setPicture(picture, HeaderPicture::Fit::Cover);
        strip->show();
        return;
    }
    const HeaderImage& header = headerImage(index);
    if (index <= 0 || index > 6) {
        strip->hide();
        return;
    }
    const QImage picture(QString::fromLatin1(header.resource));
    // The blue-and-white band is one column wide: it is repeated across the strip.
    strip->setPicture(picture, picture.width() < 64 ? HeaderPicture::Fit::Tile : HeaderPicture::Fit::Cover);
    strip->show();
    strip->lower();
}

void Themes::applyDiaryLook() {
    MainForm& f = context_.form;
    paintBackground(f.window, kDiaryOrange);
    for (QWidget* picture : {static_cast<QWidget*>(f.startButton), static_cast<QWidget*>(f.writingButton),
                             static_cast<QWidget*>(f.recordButton)})
        paintBackground(picture, kDiaryOrange);
    paintBase(f.editorBox, kDiaryOrange);
    paintTextRole(f.editorBox, QPalette::Text, Qt::white);
}

void Themes::themeSelected(int index) {
    Preferences& preferences = context_.state.preferences;
    preferences.setBackgroundColour(valueOfColour(theme(index).background));
    applyBackgroundColour();
    preferences.setTextColour(0);
    applyTextColour(0);
}

void Themes::headerImageSelected(int index) {
    Preferences& preferences = context_.state.preferences;
    if (index >= 1 && index <= 6) {
        if (dialogs_.messageBox(context_.form.window, texts::kProgramTitle, QStringLiteral("是否使用推荐背景颜色？"),
                                Buttons::YesNo) == Answer::Yes) {
            const HeaderImage& header = headerImage(index);
            preferences.setBackgroundColour(valueOfColour(header.recommendedBackground));
            preferences.setTextColour(header.recommendedText);
            applyBackgroundColour();
        }
    } else if (index == kCustomHeader) {
        dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                            QStringLiteral("请将图片放置在本软件所在目录并且命名为 背景.jpg"));
    }
    applyTextColour(context_.state.preferences.textColour());
    applyHeaderImage(index);
}

void Themes::textColourSelected(int index) { applyTextColour(index); }

void Themes::chooseBackgroundColour() {
    if (const std::optional<QColor> chosen = dialogs_.chooseColour(context_.form.window, currentBackground()))
        context_.state.preferences.setBackgroundColour(valueOfColour(*chosen));
}

}  // namespace penvox
