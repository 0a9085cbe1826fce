#pragma once
// The first-use wizard "第一次使用", run by start-up while the main window is
// hidden: the licence first, then the colours, then the timed installation
// sequence that writes the first settings and records the installation.
#include "app/base/form_context.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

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
    WizardWindow(FormContext context, Dialogs& dialogs, Desktop& desktop, Clock& clock);

    // One tick of the fade timer `时钟1`: the window one step more transparent.
    void fadeStep();
    int fadeLevel() const { return fadeLevel_; }
    // "开始使用": the twelve timed steps, then the installation folder.
    void installationSequence();

private:
    void bringOlderSettings();
    void recordInstallation();
    void setStaysOnTop(bool onTop);

    FormContext context_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    Clock& clock_;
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
    FirstUseWizard(FormContext context, Dialogs& dialogs, Desktop& desktop, Clock& clock);

    // Runs the wizard modal; true when it finished, false when the user left
    // it (the licence refused, or "×"): the program then ends.
    bool run();

signals:
    void started();

private:
    FormContext context_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    Clock& clock_;
};

}  // namespace penvox
