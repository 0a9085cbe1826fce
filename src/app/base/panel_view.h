#pragma once
// What the rest of the program sees of the settings panel (`关于`): its
// pages, the choices that act the moment they are made, the texts it shows
// and the colours it takes from the theme. The settings themselves are in
// the settings object the panel is bound to; the panel's controls stay its own.
#include "app/base/points_page.h"

#include <QGroupBox>

class QColor;

namespace penvox {

class Preferences;

class PanelView : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    // The settings panel, built inside `window` and hidden.
    static PanelView* build(QWidget* window);

    enum Page { FeaturePage = 0, PointsPage = 1, SupportPage = 2, PageLayoutPage = 3, TranslationPage = 4 };
    virtual void showPage(Page page) = 0;
    virtual void setPageVisible(Page page, bool visible) = 0;

    // Shows and edits `preferences`: it first takes what the panel shows,
    // then each control and its setting follow each other.
    virtual void bind(Preferences& preferences) = 0;

    // The points page as the points ledger fills it.
    virtual PointsPageView pointsPageView() const = 0;
    // The support page's version line, and what the update check found.
    virtual void showVersion(const QString& version) = 0;
    virtual void showLatestVersion(const QString& versionLine, const QString& announcement) = 0;

    // The background colour and the header picture cannot be chosen while a diary lasts.
    virtual void setLookChoicesEnabled(bool enabled) = 0;
    // The panel's tabs and buttons in the window's colours: the background
    // (with the hover colour of the buttons that have one), and the text.
    virtual void paintBackground(const QColor& colour, const QColor& hover) = 0;
    virtual void paintText(const QColor& colour) = 0;

signals:
    void okClicked();
    // The background colour's swatch was clicked to choose a colour.
    void backgroundColourAsked();
    void themeChosen(int index);
    void headerImageChosen(int index);
    void textColourChosen(int index);
    // Clicks on the switches that say or do something at once.
    void alwaysOnTopClicked(bool checked);
    void autoSaveClicked(bool checked);
    void transparencyClicked(bool checked);
};

}  // namespace penvox
