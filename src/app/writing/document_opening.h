#pragma once
// Opening documents: the open routine behind "打开文件" and file drops, text
// drops, and a second program window.
#include "app/base/activity_log.h"
#include "app/base/form_context.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

#include <QObject>
#include <optional>
#include <string>

class QDragEnterEvent;
class QDropEvent;

namespace penvox {

class WritingSession;

class DocumentOpening : public QObject {
    Q_OBJECT
public:
    DocumentOpening(FormContext context, Dialogs& dialogs, Desktop& desktop, WritingSession& writing,
                    ActivityLog& activities);

    // The open dialog's filter to show first.
    enum OpenFilter { AllSupported = 0, WavFiles = 5 };
    // Opens `path`, or the file the open dialog gives when it is empty.
    void openRoutine(const QString& path, int filterIndex = AllSupported);
    void dropFile(const QString& path);
    void dropText(const QString& text);
    void openNewWindow();

    // The main window's own drag and drop events.
    void dragEnter(QDragEnterEvent* event);
    void drop(QDropEvent* event);

signals:
    // A sound file was chosen or dropped: the player opens it.
    void soundFileChosen(const QString& path);

private:
    // Reads a file for opening; shows why and returns nothing when it cannot.
    std::optional<std::string> readForOpening(const QString& path);
    void enterLoadedDocument(const QString& path, const QString& title);
    void loadText(const std::string& text);

    FormContext context_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    WritingSession& writing_;
    ActivityLog& activities_;
};

}  // namespace penvox
