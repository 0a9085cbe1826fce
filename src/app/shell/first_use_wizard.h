#pragma once
// The first-use wizard "第一次使用", run by start-up while the main window is
// hidden: the licence first, then the colours, then the timed installation
// sequence that writes the first settings and records the installation.
#include "app/base/feature_context.h"

#include <QDialog>
#include <QObject>

class QComboBox;
class QLabel;
class QTimer;

namespace penvox {

class ColourPicker;
class FrameLabel;

class WizardWindow : public QDialog {
    Q_OBJECT
public:
    explicit WizardWindow(FeatureContext context);

    // One tick of the fade timer `时钟1`: the window one step more transparent.
    void fadeStep();
    int fadeLevel() const { return fadeLevel_; }
    // "开始使用": the twelve timed steps, then the installation folder.
    void installationSequence();

private:
    void bringOlderSettings();
    void recordInstallation();
    void setStaysOnTop(bool onTop);

    FeatureContext context_;
    QWidget* group_;
    ColourPicker* colourPicker_;
    QComboBox* textColour_;
    QLabel* loading_;
    QLabel* loadingNote_;
    QTimer* fadeTimer_;
    int fadeLevel_ = 255;
};

class FirstUseWizard : public QObject {
    Q_OBJECT
public:
    explicit FirstUseWizard(FeatureContext context);

    // Runs the wizard modal; true when it finished, false when the user left
    // it (the licence refused, or "×"): the program then ends.
    bool run();

signals:
    void started();

private:
    FeatureContext context_;
};

}  // namespace penvox
