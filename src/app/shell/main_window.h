#pragma once
// The main window `窗口`: borderless, drawing its own frame from ordinary
// controls around the title box and the editor. It owns the program-wide
// state, its form and the features; its own Qt events hand over to them.
// start() is the window's created event (start-up); closing it runs shut-down.
#include "app/base/app_state.h"
#include "app/base/editor_adapter.h"
#include "app/base/main_form.h"
#include "platform/platform.h"

#include <QWidget>
#include <memory>

namespace penvox {

struct Features;
class ShutDown;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(Platform& platform, const RunPlaces& places);
    ~MainWindow() override;

    // The created event: the whole start-up sequence. False when the program
    // is to end at once (the first-use wizard was left).
    bool start();

    AppState& state() { return state_; }
    MainForm& form() { return form_; }
    EditorAdapter& editor() { return editor_; }
    Features& features() { return *features_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Platform& platform_;
    AppState state_;
    MainForm form_;
    EditorAdapter editor_;
    std::unique_ptr<Features> features_;
    std::unique_ptr<ShutDown> shutDown_;
};

}  // namespace penvox
